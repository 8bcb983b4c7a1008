// The start address of a firmware file and the check of every record.
#include "parameter/Hexdatei.h"

#include "parameter/Hilfsfkt.h"
#include "parameter/Zeilenquelle.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::size_t ZEILENBREITE = 529;
constexpr std::size_t MIN_LAENGE = 15;

// Line 1: the base record; line 2: its load address.
int startAdresse(ZeilenQuelle &quelle)
{
    std::string zeile1;
    if (int n = quelle.lesen(zeile1, ZEILENBREITE); n < 0)
        return n;
    if (zeile1.empty() || zeile1[0] != ':')
        return H86_KEIN_HEX;
    if (zeile1.size() < MIN_LAENGE || zeile1.compare(0, 8, ":0200000") != 0)
        return H86_FEHLERHAFT;
    const char typ = zeile1[8];
    std::string zeile2;
    if (int n = quelle.lesen(zeile2, ZEILENBREITE); n < 0)
        return n;
    if (zeile2.size() < MIN_LAENGE || zeile2[0] != ':')
        return H86_KEIN_HEX;
    int basis = 0;
    int adresse = 0;
    if (HEX_STRING_TO_INT(std::string_view(zeile1).substr(9, 4), &basis) != 0 ||
        HEX_STRING_TO_INT(std::string_view(zeile2).substr(3, 4), &adresse) != 0)
        return H86_FEHLERHAFT;
    // 64-bit, so that a base of 0x8000 and above cannot wrap into a status code.
    std::int64_t start = 0;
    if (typ == '4')
        start = std::int64_t{basis} * 65536 + adresse;
    else if (typ == '2')
        start = std::int64_t{basis} * 16 + adresse;
    else
        return H86_KEIN_HEX;
    return start > INT32_MAX ? H86_ADRESSE_ZU_GROSS : static_cast<int>(start);
}

constexpr std::array<std::int8_t, 256> hexWerte = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 10; ++i)
        t[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(10 + i);
        t[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(10 + i);
    }
    return t;
}();

constexpr std::uint64_t ADRESSRAUM = std::uint64_t{1} << 24;

// State across the records of one file.
using Pruefung = HexPruefung::Stand;

// Pairs of hex digits into bytes; the count of bytes or -1 for a bad character.
int bytesLesen(std::string_view ziffern, std::array<std::uint8_t, 260> &bytes)
{
    const std::size_t n = ziffern.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const int hoch = hexWerte[static_cast<unsigned char>(ziffern[2 * i])];
        const int tief = hexWerte[static_cast<unsigned char>(ziffern[2 * i + 1])];
        if (hoch < 0 || tief < 0)
            return -1;
        bytes[i] = static_cast<std::uint8_t>(hoch * 16 + tief);
    }
    return static_cast<int>(n);
}

int typPruefen(Pruefung &p, int typ, int anzahl, const std::uint8_t *daten, unsigned adresse)
{
    switch (typ) {
    case 0:
        if (anzahl == 0)
            return HEX_DATEN_LAENGE;
        if (p.basis + adresse + static_cast<unsigned>(anzahl) > ADRESSRAUM)
            return HEX_UEBER_24_BIT;
        p.daten = true;
        return HEX_OK;
    case 1:
        if (anzahl != 0)
            return HEX_ENDE_LAENGE;
        p.ende = true;
        return HEX_OK;
    case 2:
        if (anzahl != 2)
            return HEX_SEGMENT_LAENGE;
        p.basis = (std::uint64_t{daten[0]} << 8 | daten[1]) << 4;
        return HEX_OK;
    case 3:
        return anzahl == 4 ? HEX_OK : HEX_SEGMENT_LAENGE;
    case 4:
        if (anzahl != 2)
            return HEX_LINEAR_LAENGE;
        p.basis = (std::uint64_t{daten[0]} << 8 | daten[1]) << 16;
        return HEX_OK;
    case 5:
        return anzahl == 4 ? HEX_OK : HEX_LINEAR_LAENGE;
    default:
        return HEX_UNBEKANNTER_TYP;
    }
}

int satzPruefen(Pruefung &p, std::string_view zeile)
{
    if (p.ende)
        return HEX_UNGUELTIG;
    if (zeile.empty() || zeile[0] != ':')
        return HEX_KEIN_DOPPELPUNKT;
    if (zeile.size() < 11)
        return HEX_ZU_KURZ;
    const int n = bytesLesen(zeile.substr(1), p.bytes);
    if (n < 0 || zeile.size() % 2 == 0)
        return HEX_FALSCHES_ZEICHEN;
    const int anzahl = p.bytes[0];
    if (n < anzahl + 5)
        return HEX_ZU_KURZ;
    if (n > anzahl + 5)
        return HEX_ZU_VIELE_DATEN;
    unsigned summe = 0;
    for (int i = 0; i < n; ++i)
        summe += p.bytes[static_cast<std::size_t>(i)];
    if ((summe & 0xFF) != 0)
        return HEX_PRUEFSUMME;
    const unsigned adresse = unsigned{p.bytes[1]} << 8 | p.bytes[2];
    return typPruefen(p, p.bytes[3], anzahl, &p.bytes[4], adresse);
}


constexpr std::size_t SATZ_MAX = 1 + 2 * 260; // the longest record line
constexpr std::size_t BEHALTEN = SATZ_MAX + 2; // kept of a line: enough to judge it

bool nurZeichen(std::string_view z, std::string_view zeichen)
{
    return z.find_first_not_of(zeichen) == std::string_view::npos;
}

} // namespace

// What is kept of the current line: its first characters, and for a
// longer line only whether its rest holds more than blanks.
void HexPruefung::anhaengen(std::string_view stueck)
{
    const std::size_t platz = lang_ ? 0 : std::min(stueck.size(), BEHALTEN - zeile_.size());
    zeile_.append(stueck.substr(0, platz));
    if (platz == stueck.size())
        return;
    lang_ = true;
    for (const char c : stueck.substr(platz)) {
        // A CR counts as a character unless it ends the line.
        if (crOffen_)
            restNichtLeer_ = true;
        crOffen_ = c == '\r';
        if (c != ' ' && c != '\t' && c != '\r')
            restNichtLeer_ = restNichtWeiss_ = true;
    }
}

// A blank line is allowed only where nothing but blank lines follow it;
// up to then it stands as the error it would be.
void HexPruefung::zeileFertig()
{
    ++nr_;
    std::string_view z = zeile_;
    if (!lang_ && !z.empty() && z.back() == '\r')
        z.remove_suffix(1);
    const bool zuLang = lang_ || z.size() > SATZ_MAX;
    const bool leer = nurZeichen(z, " \t") && !(lang_ && restNichtLeer_);
    const bool weiss = nurZeichen(z, " \t\r") && !(lang_ && restNichtWeiss_);
    if (nr_ <= 2)
        anfang_ += zeile_ + '\n';
    if (leerNr_ > 0 && !weiss) {
        befund_ = {leerCode_, leerNr_};
    } else if (leerNr_ == 0 && leer) {
        leerNr_ = nr_;
        leerCode_ = zuLang ? HEX_ZU_VIELE_DATEN : p_.ende ? HEX_UNGUELTIG : HEX_KEIN_DOPPELPUNKT;
    } else if (leerNr_ == 0 && zuLang) {
        befund_ = {HEX_ZU_VIELE_DATEN, nr_};
    } else if (leerNr_ == 0) {
        if (const int code = satzPruefen(p_, z); code != HEX_OK)
            befund_ = {code, nr_};
    }
    zeile_.clear();
    lang_ = crOffen_ = restNichtLeer_ = restNichtWeiss_ = false;
}

bool HexPruefung::weiter(std::string_view stueck)
{
    while (befund_.code == HEX_OK && !stueck.empty()) {
        const std::size_t nl = stueck.find('\n');
        anhaengen(stueck.substr(0, nl));
        if (nl == std::string_view::npos) {
            // A line too long for a record that is not blank decides at once,
            // whatever follows: no need to read a line of 240 MiB to its end.
            if (lang_ && (restNichtWeiss_ || !nurZeichen(zeile_, " \t\r")))
                befund_ = leerNr_ > 0 ? HexBefund{leerCode_, leerNr_} : HexBefund{HEX_ZU_VIELE_DATEN, nr_ + 1};
            break;
        }
        zeileFertig();
        stueck.remove_prefix(nl + 1);
    }
    return befund_.code == HEX_OK;
}

HexBefund HexPruefung::schluss()
{
    if (befund_.code == HEX_OK && (!zeile_.empty() || lang_))
        zeileFertig();
    if (befund_.code != HEX_OK)
        return befund_;
    if (!p_.ende || !p_.daten)
        return {HEX_UNGUELTIG, 0};
    ZeilenQuelle quelle(anfang_);
    if (startAdresse(quelle) < 0)
        return {HEX_UNGUELTIG, 1};
    return {};
}

namespace
{

constexpr std::size_t LESEBLOCK = 1 << 20;

// Block after block through the check; the progress hook hears of each.
HexBefund pruefenAus(int fd, std::uint64_t groesse, const HexFortschritt &fortschritt)
{
    HexPruefung p;
    std::string block(LESEBLOCK, '\0');
    std::uint64_t gelesen = 0;
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {HEX_LESEFEHLER, 0};
        if (n == 0)
            return p.schluss();
        gelesen += static_cast<std::uint64_t>(n);
        // A file that grows while it is read is still held to the bound.
        if (gelesen > HEX_DATEI_MAX)
            return {HEX_ZU_GROSS, 0};
        if (!p.weiter(std::string_view(block.data(), static_cast<std::size_t>(n))))
            return p.schluss();
        if (fortschritt && !fortschritt(gelesen, std::max(gelesen, groesse)))
            return {HEX_ABGEBROCHEN, 0};
    }
}

} // namespace

int READ_H86_START_ADRESSE(const std::filesystem::path &pfad)
{
    // Only a file: a FIFO would block the open, a device never end.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return H86_NICHT_OFFEN;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> datei(fd >= 0 ? ::fdopen(fd, "r") : nullptr, std::fclose);
    if (!datei) {
        if (fd >= 0)
            ::close(fd);
        return H86_NICHT_OFFEN;
    }
    ZeilenQuelle quelle(datei.get());
    return startAdresse(quelle);
}

HexBefund HEX_TEXT_PRUEFEN(std::string_view text)
{
    HexPruefung p;
    p.weiter(text);
    return p.schluss();
}

bool HEX_DATEI_ZU_GROSS(const std::filesystem::path &pfad)
{
    std::error_code fehler;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    return !fehler && groesse > HEX_DATEI_MAX;
}

HexBefund HEX_DATEI_PRUEFEN(const std::filesystem::path &pfad, const HexFortschritt &fortschritt)
{
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler))
        return {HEX_NICHT_GEFUNDEN, 0};
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {HEX_LESEFEHLER, 0};
    struct stat st {};
    HexBefund b{HEX_LESEFEHLER, 0};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        b = static_cast<std::uint64_t>(st.st_size) > HEX_DATEI_MAX
                ? HexBefund{HEX_ZU_GROSS, 0}
                : pruefenAus(fd, static_cast<std::uint64_t>(st.st_size), fortschritt);
    }
    ::close(fd);
    return b;
}
