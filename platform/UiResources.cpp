// The resource files: the definitions built into the program, looked up
// by file name and id (ids follow from the sorted panel names), parsed once.
#include "platform/UiCore.h"
#include "platform/UiEmbedded.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <optional>

namespace ui
{

namespace
{

// Turns JSON texts into panel, menu bar and drawing definitions and hands out copies of them by id
// or name. The Find functions go through Lookup, which reduces the file name to its base name and
// parses the text on first use. A registered test text comes before the built-in one, but the
// cache is asked before either, so whoever changes the test texts must also drop the cached entry.
struct UirFile {
    bool damaged = false;
    std::vector<QJsonObject> panels;   // sorted by name: index + 1 is the id
    std::vector<QJsonObject> menuBars; // likewise
    std::vector<QJsonObject> drawings; // by name
};

std::map<std::string, std::string> &TestTexts()
{
    static std::map<std::string, std::string> texts;
    return texts;
}

// Map entries keep their address when others are added, so a pointer from Lookup holds until its
// own entry is erased.
std::map<std::string, UirFile> &Cache()
{
    static std::map<std::string, UirFile> cache;
    return cache;
}

// The order decides the panel ids: "MAIN" and "ABOUT" give ABOUT id 1 and MAIN id 2, and a new
// name shifts all ids behind it. Comparing UTF-8 bytes keeps the order independent of the locale,
// with ASCII capitals before small letters.
std::vector<QJsonObject> SortedByName(const QJsonArray &items)
{
    std::vector<QJsonObject> v;
    for (const auto &item : items)
        v.push_back(item.toObject());
    std::sort(v.begin(), v.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("name").toString().toUtf8() < b.value("name").toString().toUtf8();
    });
    return v;
}

UirFile Parse(const std::string &text)
{
    UirFile f;
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &err);
    // Text that does not parse, or whose top level is no object, is damaged; a missing list merely
    // comes out empty.
    if (!doc.isObject()) {
        f.damaged = true;
        return f;
    }
    f.panels = SortedByName(doc.object().value("panels").toArray());
    f.menuBars = SortedByName(doc.object().value("menubars").toArray());
    f.drawings = SortedByName(doc.object().value("drawings").toArray());
    return f;
}

std::optional<std::string> SourceText(const std::string &base)
{
    if (auto it = TestTexts().find(base); it != TestTexts().end())
        return it->second;
    for (int i = 0; i < embeddedUirCount; ++i)
        if (FileBaseName(embeddedUirFiles[i].name) == base)
            return std::string(embeddedUirFiles[i].data, std::size_t(embeddedUirFiles[i].size));
    return std::nullopt;
}

int Lookup(std::string_view file, const UirFile **out)
{
    std::string base = FileBaseName(file);
    auto it = Cache().find(base);
    if (it == Cache().end()) {
        // An unknown name is not cached, so a test text registered later is still found. A damaged
        // file is cached and keeps reporting its error without being parsed again.
        std::optional<std::string> text = SourceText(base);
        if (!text)
            return UI_ERR_RESOURCE;
        it = Cache().emplace(base, Parse(*text)).first;
    }
    if (it->second.damaged)
        return UI_ERR_DAMAGED;
    *out = &it->second;
    return UI_OK;
}

} // namespace

// "res/meldung.uir" becomes "meldung". The folder goes first, so a dot in its name does no harm;
// only the last extension is cut, and "a.b.uir" gives "a.b".
std::string FileBaseName(std::string_view file)
{
    std::size_t slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos)
        file = file.substr(0, dot);
    return std::string(file);
}

int FindPanelDef(std::string_view file, int panelId, QJsonObject *def)
{
    const UirFile *f;
    if (int err = Lookup(file, &f); err < 0)
        return err;
    // Ids count from 1, so id 1 is the first panel in name order.
    if (panelId < 1 || panelId > int(f->panels.size()))
        return UI_ERR_PANEL_ID;
    *def = f->panels[std::size_t(panelId - 1)];
    return UI_OK;
}

// The definition of that name among defs, else notFound.
static int DefNamed(const std::vector<QJsonObject> &defs, const std::string &name, QJsonObject *def, int notFound)
{
    for (const auto &d : defs)
        if (d.value("name").toString().toStdString() == name) {
            *def = d;
            return UI_OK;
        }
    return notFound;
}

int FindMenuBarDefByName(std::string_view file, const std::string &name, QJsonObject *def)
{
    const UirFile *f;
    if (int err = Lookup(file, &f); err < 0)
        return err;
    return DefNamed(f->menuBars, name, def, UI_ERR_MENU);
}

int FindDrawingDef(std::string_view file, const std::string &name, QJsonObject *def)
{
    const UirFile *f;
    if (int err = Lookup(file, &f); err < 0)
        return err;
    return DefNamed(f->drawings, name, def, UI_ERR_VALUE);
}

// "#RRGGBB" or a number; dflt when absent.
int ColourFrom(const QJsonValue &v, int dflt)
{
    if (v.isDouble())
        return v.toInt();
    if (v.isString() && v.toString().startsWith('#')) {
        bool ok;
        // "#FF8000" gives 255 * 65536 + 128 * 256 = 16744448. Digits that are not hexadecimal, or
        // none at all, give dflt.
        int c = v.toString().mid(1).toInt(&ok, 16);
        return ok ? c : dflt;
    }
    return dflt;
}

} // namespace ui

void RegisterTestResource(std::string_view file, std::string_view json)
{
    std::string base = ui::FileBaseName(file);
    ui::TestTexts()[base] = std::string(json);
    // Without this, a file already parsed would go on serving its old definitions.
    ui::Cache().erase(base);
}

void ClearTestResources()
{
    // The test texts' keys tell which entries to drop, so they are cleared only afterwards; the
    // next lookup parses the built-in text again.
    for (auto &[base, text] : ui::TestTexts())
        ui::Cache().erase(base);
    ui::TestTexts().clear();
}
