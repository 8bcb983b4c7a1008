// Salted slow hashes of the service codes and their file.
#include "shell/ServicecodeDatei.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace
{

constexpr std::string_view VERFAHREN = "pbkdf2-sha256";
constexpr int HASH_LAENGE = 32;
constexpr int SALZ_LAENGE = 16;

struct Eintrag {
    std::string name;
    int runden = 0;
    QByteArray salz;
    QByteArray gefaltet;
    QByteArray genau;
};

// Overwrites the bytes before they are given back.
void loeschen(std::string &s)
{
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
}
void loeschen(QByteArray &b)
{
    b.fill('\0');
    b.clear();
}

QByteArray hash(const QByteArray &wort, const QByteArray &salz, int runden)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, wort, salz, runden, HASH_LAENGE);
}

QByteArray gefaltet(std::string_view wort)
{
    QString s = QString::fromUtf8(wort.data(), static_cast<qsizetype>(wort.size())).toCaseFolded();
    QByteArray b = s.toUtf8();
    s.fill(QChar(0));
    return b;
}

// Same time for every pair of equal length; hashes always have that.
bool gleich(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

bool nameGut(std::string_view name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::optional<Eintrag> zeileLesen(const std::string &zeile)
{
    std::istringstream in(zeile);
    Eintrag e;
    std::string verfahren, salz, h1, h2;
    if (!(in >> e.name >> verfahren >> e.runden >> salz >> h1 >> h2) || verfahren != VERFAHREN ||
        e.runden < 1 || !nameGut(e.name))
        return std::nullopt;
    e.salz = QByteArray::fromHex(QByteArray::fromStdString(salz));
    e.gefaltet = QByteArray::fromHex(QByteArray::fromStdString(h1));
    e.genau = QByteArray::fromHex(QByteArray::fromStdString(h2));
    if (e.salz.isEmpty() || e.gefaltet.size() != HASH_LAENGE || e.genau.size() != HASH_LAENGE)
        return std::nullopt;
    return e;
}

// Every line of the file; the entries among them are parsed on demand.
std::vector<std::string> zeilen(const std::filesystem::path &datei)
{
    std::vector<std::string> z;
    std::ifstream in(datei);
    for (std::string s; std::getline(in, s);)
        z.push_back(s);
    return z;
}

std::optional<Eintrag> finden(const std::filesystem::path &datei, std::string_view name)
{
    for (const auto &z : zeilen(datei))
        if (auto e = zeileLesen(z); e && e->name == name)
            return e;
    return std::nullopt;
}

int schreiben(const std::filesystem::path &datei, const std::vector<std::string> &inhalt)
{
    std::error_code ordner;
    std::filesystem::create_directories(datei.parent_path(), ordner);
    std::filesystem::path neu = datei;
    neu += ".neu";
    {
        std::ofstream out(neu, std::ios::trunc);
        for (const auto &z : inhalt)
            out << z << '\n';
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(neu, ec);
            return -2;
        }
    }
    std::error_code ec;
    std::filesystem::rename(neu, datei, ec);
    return ec ? -2 : 0;
}

bool istEintrag(const std::string &zeile, std::string_view name)
{
    std::istringstream in(zeile);
    std::string n;
    return (in >> n) && n == name && n[0] != '#';
}

} // namespace

std::filesystem::path SERVICECODE_DATEI()
{
    if (const char *p = std::getenv("VEXO_SERVICECODES"); p && *p)
        return p;
    return "/etc/vexo/service-codes";
}

bool SERVICECODE_GESETZT(std::string_view name)
{
    return finden(SERVICECODE_DATEI(), name).has_value();
}

int SERVICECODE_PRUEFEN(std::string_view name, std::string &wort, int caseSensitive)
{
    const auto e = finden(SERVICECODE_DATEI(), name);
    if (!e) {
        loeschen(wort);
        return -1;
    }
    QByteArray eingabe = caseSensitive ? QByteArray::fromStdString(wort) : gefaltet(wort);
    loeschen(wort);
    QByteArray h = hash(eingabe, e->salz, e->runden);
    loeschen(eingabe);
    const bool ok = gleich(h, caseSensitive ? e->genau : e->gefaltet);
    loeschen(h);
    return ok ? 1 : 0;
}

int SERVICECODE_SETZEN(const std::filesystem::path &datei, std::string_view name, std::string &wort, int runden)
{
    const bool gut = nameGut(name) && !wort.empty() && wort.size() <= SERVICECODE_MAX_LAENGE &&
                     wort.find_first_of("\r\n") == std::string::npos && runden >= 1;
    if (!gut) {
        loeschen(wort);
        return -1;
    }
    std::array<quint32, SALZ_LAENGE / 4> zufall{};
    QRandomGenerator::system()->fillRange(zufall.data(), static_cast<qsizetype>(zufall.size()));
    const QByteArray salz(reinterpret_cast<const char *>(zufall.data()), SALZ_LAENGE);
    QByteArray genau = QByteArray::fromStdString(wort);
    QByteArray falt = gefaltet(wort);
    loeschen(wort);
    const QByteArray h1 = hash(falt, salz, runden).toHex();
    const QByteArray h2 = hash(genau, salz, runden).toHex();
    loeschen(falt);
    loeschen(genau);
    std::vector<std::string> inhalt = zeilen(datei);
    std::erase_if(inhalt, [&](const std::string &z) { return istEintrag(z, name); });
    inhalt.push_back(std::string(name) + " " + std::string(VERFAHREN) + " " + std::to_string(runden) + " " +
                     salz.toHex().toStdString() + " " + h1.toStdString() + " " + h2.toStdString());
    return schreiben(datei, inhalt);
}

int SERVICECODE_LOESCHEN(const std::filesystem::path &datei, std::string_view name)
{
    std::vector<std::string> inhalt = zeilen(datei);
    const auto n = std::erase_if(inhalt, [&](const std::string &z) { return istEintrag(z, name); });
    if (n == 0)
        return 1;
    return schreiben(datei, inhalt);
}
