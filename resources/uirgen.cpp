// Build-time generator: reads the panel definitions (one JSON file per
// resource file), checks them, and writes for each file a header with its
// panel, control and menu constants, plus one source that embeds every
// definition in the program. Ids follow the resource rule: a panel's id is
// its place in the sorted list of the file's panel names (from 1), a
// control's id its place in its panel (from 2); menu bars are numbered like
// panels, their menus and items in order from 2.
//
// usage: uirgen HEADERDIR DATAFILE file.json...
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{

struct Constant {
    std::string name;
    int value;
};

bool failed = false;

void fail(const QString &file, const QString &what)
{
    std::fprintf(stderr, "uirgen: %s: %s\n", qPrintable(file), qPrintable(what));
    failed = true;
}

bool isIdentifier(const QString &s)
{
    static const QRegularExpression re("^[A-Z][A-Z0-9_]*$");
    return re.match(s).hasMatch();
}

// Names of a JSON array of named objects, in order; checks them.
std::vector<QString> namesOf(const QString &file, const QJsonArray &items, const QString &where)
{
    std::vector<QString> names;
    std::set<QString> seen;
    for (const auto &v : items) {
        QString name = v.toObject().value("name").toString();
        if (!isIdentifier(name))
            fail(file, QString("%1: bad or missing name '%2'").arg(where, name));
        else if (!seen.insert(name).second)
            fail(file, QString("%1: name '%2' twice").arg(where, name));
        names.push_back(name);
    }
    return names;
}

// Menus and items in order from `next`, separators included; a submenu
// takes the id after its item.
void menuConstants(const QString &file, const QString &prefix, const QJsonArray &entries, int &next,
                   std::vector<Constant> &out)
{
    for (const auto &v : entries) {
        QJsonObject e = v.toObject();
        int id = next++;
        if (e.value("separator").toBool())
            continue;
        QString name = e.value("name").toString();
        if (!isIdentifier(name)) {
            fail(file, QString("menu entry under %1 without a proper name").arg(prefix));
            continue;
        }
        QString full = prefix + "_" + name;
        out.push_back({full.toStdString(), id});
        QJsonArray children = e.contains("items") ? e.value("items").toArray() : e.value("submenu").toArray();
        if (e.contains("submenu"))
            out.push_back({(full + "_SUBMENU").toStdString(), next++});
        menuConstants(file, full, children, next, out);
    }
}

std::vector<Constant> constantsOf(const QString &file, const QJsonObject &root)
{
    std::vector<Constant> out;
    QJsonArray panels = root.value("panels").toArray();
    std::vector<QString> names = namesOf(file, panels, "panels");
    std::vector<QString> sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    for (std::size_t p = 0; p < names.size(); ++p) {
        int panelId = int(std::find(sorted.begin(), sorted.end(), names[p]) - sorted.begin()) + 1;
        out.push_back({names[p].toStdString(), panelId});
        QJsonArray controls = panels[int(p)].toObject().value("controls").toArray();
        std::vector<QString> ctrlNames = namesOf(file, controls, names[p]);
        for (std::size_t c = 0; c < ctrlNames.size(); ++c)
            out.push_back({(names[p] + "_" + ctrlNames[c]).toStdString(), int(c) + 2});
    }
    QJsonArray bars = root.value("menubars").toArray();
    std::vector<QString> barNames = namesOf(file, bars, "menubars");
    std::vector<QString> barSorted = barNames;
    std::sort(barSorted.begin(), barSorted.end(),
              [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    for (std::size_t b = 0; b < barNames.size(); ++b) {
        int barId = int(std::find(barSorted.begin(), barSorted.end(), barNames[b]) - barSorted.begin()) + 1;
        out.push_back({barNames[b].toStdString(), barId});
        int next = 2;
        menuConstants(file, barNames[b], bars[int(b)].toObject().value("menus").toArray(), next, out);
    }
    std::set<std::string> seen;
    for (const auto &c : out)
        if (!seen.insert(c.name).second)
            fail(file, QString("constant %1 defined twice").arg(QString::fromStdString(c.name)));
    return out;
}

bool writeIfChanged(const QString &path, const QByteArray &text)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return true;
    old.close();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text) == text.size();
}

QByteArray headerFor(const QString &base, const std::vector<Constant> &constants)
{
    QByteArray h =
        "// Generated from resources/" + base.toUtf8() + ".json by uirgen; do not edit.\n#pragma once\n\n";
    for (const auto &c : constants)
        h += "inline constexpr int " + QByteArray::fromStdString(c.name) + " = " +
             QByteArray::number(c.value) + ";\n";
    return h;
}

QByteArray embedded(const std::vector<std::pair<QString, QByteArray>> &files)
{
    QByteArray s = "// Generated by uirgen; do not edit.\n#include \"platform/UiEmbedded.h\"\n\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        s += "static const unsigned char uir" + QByteArray::number(qulonglong(i)) + "[] = {";
        const QByteArray &d = files[i].second;
        for (int k = 0; k < d.size(); ++k) {
            if (k % 20 == 0)
                s += "\n   ";
            s += " " + QByteArray::number(uchar(d[k])) + ",";
        }
        s += " 0};\n";
    }
    s += "\nconst EmbeddedUir embeddedUirFiles[] = {\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        s += "    {\"" + files[i].first.toUtf8() + ".uir\", reinterpret_cast<const char *>(uir" +
             QByteArray::number(qulonglong(i)) + "), " + QByteArray::number(files[i].second.size()) + "},\n";
    s += "};\nconst int embeddedUirCount = " + QByteArray::number(qulonglong(files.size())) + ";\n";
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: uirgen HEADERDIR DATAFILE file.json...\n");
        return 2;
    }
    QString headerDir = QString::fromLocal8Bit(argv[1]);
    QString dataFile = QString::fromLocal8Bit(argv[2]);
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 3; i < argc; ++i) {
        QString path = QString::fromLocal8Bit(argv[i]);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(path, "cannot read");
            continue;
        }
        QByteArray data = f.readAll();
        QJsonParseError err;
        QJsonDocument doc = QJsonDocument::fromJson(data, &err);
        if (!doc.isObject()) {
            fail(path, QString("not a JSON object: %1 at offset %2").arg(err.errorString()).arg(err.offset));
            continue;
        }
        QString base = QFileInfo(path).completeBaseName();
        std::vector<Constant> constants = constantsOf(path, doc.object());
        if (!writeIfChanged(headerDir + "/" + base + ".h", headerFor(base, constants)))
            fail(path, "cannot write its header");
        files.emplace_back(base, data);
    }
    if (!writeIfChanged(dataFile, embedded(files)))
        fail(dataFile, "cannot write");
    return failed ? 1 : 0;
}
