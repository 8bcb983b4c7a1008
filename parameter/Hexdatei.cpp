// The start address of a firmware file and the check of every record.
#include "parameter/Hexdatei.h"

#include "parameter/Hilfsfkt.h"
#include "parameter/Zeilenquelle.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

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
struct Pruefung {
    std::uint64_t basis = 0;
    bool ende = false;
    bool daten = false;
    std::array<std::uint8_t, 260> bytes{};
};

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

} // namespace

int READ_H86_START_ADRESSE(const std::filesystem::path &pfad)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> datei(std::fopen(pfad.c_str(), "r"), std::fclose);
    if (!datei)
        return H86_NICHT_OFFEN;
    ZeilenQuelle quelle(datei.get());
    return startAdresse(quelle);
}

HexBefund HEX_TEXT_PRUEFEN(std::string_view text)
{
    Pruefung p;
    int nr = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = text.size();
        std::string_view zeile = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        // A file may end in blank lines.
        if (zeile.find_first_not_of(" \t") == std::string_view::npos &&
            text.find_first_not_of(" \t\r\n", pos) == std::string_view::npos)
            break;
        if (zeile.size() > 1 + 2 * p.bytes.size())
            return {HEX_ZU_VIELE_DATEN, nr};
        if (int code = satzPruefen(p, zeile); code != HEX_OK)
            return {code, nr};
    }
    if (!p.ende || !p.daten)
        return {HEX_UNGUELTIG, 0};
    ZeilenQuelle quelle(text);
    if (startAdresse(quelle) < 0)
        return {HEX_UNGUELTIG, 1};
    return {};
}

HexBefund HEX_DATEI_PRUEFEN(const std::filesystem::path &pfad)
{
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler))
        return {HEX_NICHT_GEFUNDEN, 0};
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    std::ifstream datei(pfad, std::ios::binary);
    if (fehler || !datei)
        return {HEX_LESEFEHLER, 0};
    std::string inhalt(static_cast<std::size_t>(groesse), '\0');
    if (!datei.read(inhalt.data(), static_cast<std::streamsize>(inhalt.size())))
        return {HEX_LESEFEHLER, 0};
    return HEX_TEXT_PRUEFEN(inhalt);
}
