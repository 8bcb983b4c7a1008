// Salted slow hashes of the service codes and their file.
#include "shell/ServicecodeDatei.h"

#include "parameter/Textwert.h"
#include "platform/FileIo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::string_view VERFAHREN = "pbkdf2-sha256";
// The digest length of SHA-256 in bytes, 64 hex digits in the file.
constexpr int HASH_LAENGE = 32;
constexpr int SALZ_LAENGE = 16;
// More rounds than any entry needs: a line asking for them is damaged,
// and would hold the window for minutes.
constexpr int RUNDEN_MAX = 10'000'000;

// One parsed line. Both hashes share salt and rounds: gefaltet is that of the case-folded word,
// genau that of the word as typed.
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

// The cost grows in step with runden, which is why zeileLesen limits the value it accepts from the
// file.
QByteArray hash(const QByteArray &wort, const QByteArray &salz, int runden)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, wort, salz, runden, HASH_LAENGE);
}

// Folds case by the Unicode rules, so "GEHEIM" and "geheim" give the same bytes. The QString in
// between holds the word too and is overwritten before it goes.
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
    // Two empty arrays are not a match, so a hash that could not be computed never passes for a
    // correct word.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    unsigned char d = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// 1 to 40 characters from a-z, 0-9 and '-'. With no blank and no '#', a name is always one field
// of its line and cannot turn it into a comment.
bool nameGut(std::string_view name)
{
    return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Parses one line into an entry, or nothing. Comments, blank lines and damaged entries all end as
// nullopt, so callers simply pass over them.
std::optional<Eintrag> zeileLesen(const std::string &zeile)
{
    std::istringstream in(zeile);
    Eintrag e;
    std::string verfahren, salz, h1, h2;
    // Reading stops at the first field that is missing or, for the rounds, not a number; what
    // follows the sixth field is ignored.
    if (!(in >> e.name >> verfahren >> e.runden >> salz >> h1 >> h2) || verfahren != VERFAHREN ||
        e.runden < 1 || e.runden > RUNDEN_MAX || !nameGut(e.name))
        return std::nullopt;
    e.salz = QByteArray::fromHex(QByteArray::fromStdString(salz));
    e.gefaltet = QByteArray::fromHex(QByteArray::fromStdString(h1));
    e.genau = QByteArray::fromHex(QByteArray::fromStdString(h2));
    // Later code relies on this: an entry that gets through has a salt and two hashes of full
    // length.
    if (e.salz.isEmpty() || e.gefaltet.size() != HASH_LAENGE || e.genau.size() != HASH_LAENGE)
        return std::nullopt;
    return e;
}

// Blank lines and comments are kept as lines of their own, so the writer can put them back.
std::vector<std::string> zeilenVon(std::string_view text)
{
    std::vector<std::string> z;
    std::istringstream in{std::string(text)};
    for (std::string s; std::getline(in, s);)
        z.push_back(s);
    return z;
}

// Every line of the file that counts; none when it does not.
std::vector<std::string> zeilen(const std::filesystem::path &datei)
{
    std::string text;
    return SERVICECODE_DATEI_LESEN(datei, &text) == SC_GESETZT ? zeilenVon(text) : std::vector<std::string>{};
}

// A test id of -1 switches the second half off and leaves root as the one accepted owner.
bool vertraut(uid_t eigner)
{
    return eigner == 0 || (servicecodeEignerTest >= 0 && eigner == static_cast<uid_t>(servicecodeEignerTest));
}

constexpr mode_t FREMD_SCHREIBBAR = S_IWGRP | S_IWOTH;

// Every folder from the root down to the file's own: root's, and no one
// else may write it; above the file's own folder also a sticky one of
// root's (there no one can move another's entry away).
bool ordnerSicher(const std::filesystem::path &echt)
{
    std::filesystem::path weg = "/";
    const std::filesystem::path ordner = echt.parent_path();
    // For /etc/vexo/service-codes this checks "/", then "/etc", then "/etc/vexo", where weg equals
    // ordner and the walk ends. The path must be absolute and free of links, as canonical gives
    // it, since lstat would take a link for something other than a folder.
    for (auto it = std::next(ordner.begin()); ; ++it) {
        struct stat st {};
        if (::lstat(weg.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !vertraut(st.st_uid))
            return false;
        const bool eigener = weg == ordner;
        const bool sticky = (st.st_mode & S_ISVTX) != 0 && st.st_uid == 0;
        if ((st.st_mode & FREMD_SCHREIBBAR) != 0 && (eigener || !sticky))
            return false;
        if (eigener || it == ordner.end())
            return eigener;
        weg /= *it;
    }
}

// The first well-formed entry of that name wins; a damaged line above it does not hide it.
std::optional<Eintrag> finden(const std::filesystem::path &datei, std::string_view name)
{
    for (const auto &z : zeilen(datei))
        if (auto e = zeileLesen(z); e && e->name == name)
            return e;
    return std::nullopt;
}

// The writer (the command, as root) keeps the other lines of the file as
// they are, whoever owns it; what it writes counts only where it may.
std::optional<std::vector<std::string>> bisher(const std::filesystem::path &datei)
{
    std::error_code ec;
    // Looks at the link itself, so a link that points nowhere is not mistaken for a missing file
    // and treated as an empty list.
    if (!std::filesystem::exists(std::filesystem::symlink_status(datei, ec)))
        return std::vector<std::string>{};
    // One byte more than allowed is asked for, so a file of exactly 65536 bytes passes and a
    // longer one is recognised.
    const auto text = DATEI_ANFANG(datei.string(), SERVICECODE_DATEI_MAX + 1);
    if (!text || text->size() > SERVICECODE_DATEI_MAX)
        return std::nullopt;
    return zeilenVon(*text);
}

// Writes the whole list back with one line break per line. A missing folder is made first; an
// existing one keeps its mode.
int schreiben(const std::filesystem::path &datei, const std::vector<std::string> &inhalt)
{
    const std::filesystem::path ordner = datei.parent_path();
    std::error_code ec;
    if (!ordner.empty() && !std::filesystem::exists(ordner, ec)) {
        std::filesystem::create_directories(ordner.parent_path(), ec);
        // Readable by the program, writable by root alone, whatever the umask.
        ::mkdir(ordner.c_str(), 0755);
        ::chmod(ordner.c_str(), 0755);
    }
    std::string text;
    for (const auto &z : inhalt)
        text += z + '\n';
    return DATEI_ERSETZEN(datei.string(), text, 0644) == FILEIO_OK ? 0 : -2;
}

// Looks at the first field alone, so a damaged line that starts with the name is also replaced or
// removed.
bool istEintrag(const std::string &zeile, std::string_view name)
{
    std::istringstream in(zeile);
    std::string n;
    return (in >> n) && n == name && n[0] != '#';
}

} // namespace

std::filesystem::path SERVICECODE_DATEI()
{
    // A variable that is set but empty counts as not set.
    if (const char *p = std::getenv("VEXO_SERVICECODES"); p && *p)
        return p;
    return "/etc/vexo/service-codes";
}

// Decides whether the file counts before its content is read: the resolved path, the kind of file,
// owner and mode, the folders, and last the size. *inhalt is written only on SC_GESETZT, and
// inhalt may be null.
int SERVICECODE_DATEI_LESEN(const std::filesystem::path &datei, std::string *inhalt)
{
    std::error_code ec;
    // Links are resolved first, so owner, mode and folders are tested at the real file and not at
    // a link to it.
    const std::filesystem::path echt = std::filesystem::canonical(datei, ec);
    if (ec)
        return ec == std::errc::no_such_file_or_directory ? SC_KEINER : SC_UNLESBAR;
    struct stat st {};
    if (::lstat(echt.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return SC_UNLESBAR;
    if (!vertraut(st.st_uid) || (st.st_mode & FREMD_SCHREIBBAR) != 0 || !ordnerSicher(echt))
        return SC_UNSICHER;
    // No one but root can change the folders, so the file read is the one checked.
    auto text = DATEI_ANFANG(echt.string(), SERVICECODE_DATEI_MAX + 1);
    if (!text || text->size() > SERVICECODE_DATEI_MAX)
        return SC_UNLESBAR;
    if (inhalt)
        *inhalt = std::move(*text);
    return SC_GESETZT;
}

std::vector<std::string> SERVICECODE_NAMEN(std::string_view inhalt)
{
    std::vector<std::string> namen;
    for (const auto &z : zeilenVon(inhalt))
        if (auto e = zeileLesen(z))
            namen.push_back(e->name);
    return namen;
}

// A refused file reports its own reason; SC_KEINER also covers a file that counts but has no
// well-formed entry of this name.
int SERVICECODE_ZUSTAND(std::string_view name)
{
    std::string text;
    const int lage = SERVICECODE_DATEI_LESEN(SERVICECODE_DATEI(), &text);
    if (lage != SC_GESETZT)
        return lage;
    const auto namen = SERVICECODE_NAMEN(text);
    return std::find(namen.begin(), namen.end(), name) != namen.end() ? SC_GESETZT : SC_KEINER;
}

bool SERVICECODE_GESETZT(std::string_view name)
{
    return SERVICECODE_ZUSTAND(name) == SC_GESETZT;
}

// Reads the file anew on each call, so a changed code takes effect at once. The word is wiped on
// both ways out, and so are its encoded copy and the computed hash.
int SERVICECODE_PRUEFEN(std::string_view name, std::string &wort, int caseSensitive)
{
    const auto e = finden(SERVICECODE_DATEI(), name);
    if (!e) {
        loeschen(wort);
        return -1;
    }
    // The input must be prepared as it was in SERVICECODE_SETZEN, or even the right word would
    // give another hash: folded for gefaltet, untouched for genau.
    QByteArray eingabe = caseSensitive ? QByteArray::fromStdString(wort) : gefaltet(wort);
    loeschen(wort);
    QByteArray h = hash(eingabe, e->salz, e->runden);
    loeschen(eingabe);
    const bool ok = gleich(h, caseSensitive ? e->genau : e->gefaltet);
    loeschen(h);
    return ok ? 1 : 0;
}

// Hashes the word in both forms under a new salt, then swaps the line of that name in the file.
// The word is wiped whatever the result.
int SERVICECODE_SETZEN(const std::filesystem::path &datei, std::string_view name, std::string &wort, int runden)
{
    const bool gut = nameGut(name) && !wort.empty() && UTF8_ANZAHL(wort) <= SERVICECODE_MAX_LAENGE &&
                     wort.find_first_of("\r\n") == std::string::npos && runden >= 1;
    if (!gut) {
        loeschen(wort);
        return -1;
    }
    // Four 32-bit numbers from the system's generator make the 16 bytes of salt. It is drawn anew
    // each time, so setting the same word again gives a different line.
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
    std::optional<std::vector<std::string>> alt = bisher(datei);
    // A file that exists but cannot be read, or is too large, is left alone; writing now would
    // lose its other entries.
    if (!alt)
        return -2;
    std::vector<std::string> &inhalt = *alt;
    // Removes every line of that name, so no older duplicate can win in finden; the new line goes
    // to the end.
    std::erase_if(inhalt, [&](const std::string &z) { return istEintrag(z, name); });
    // The order of the fields is the one zeileLesen reads: the folded hash comes before the exact
    // one.
    inhalt.push_back(std::string(name) + " " + std::string(VERFAHREN) + " " + std::to_string(runden) + " " +
                     salz.toHex().toStdString() + " " + h1.toStdString() + " " + h2.toStdString());
    return schreiben(datei, inhalt);
}

int SERVICECODE_LOESCHEN(const std::filesystem::path &datei, std::string_view name)
{
    std::optional<std::vector<std::string>> alt = bisher(datei);
    if (!alt)
        return -2;
    std::vector<std::string> &inhalt = *alt;
    const auto n = std::erase_if(inhalt, [&](const std::string &z) { return istEintrag(z, name); });
    // Nothing removed means nothing to write, so the file stays untouched; a missing file ends
    // here as well.
    if (n == 0)
        return 1;
    return schreiben(datei, inhalt);
}
