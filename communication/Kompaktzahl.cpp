/*
 * Converts an int to and from a short text: a sign, then base-128 digits with the lowest first,
 * each sent as 0x30 plus its value, closed by TEXT_ENDE. Reading reports damaged or too large
 * texts as false, which ZAHL_DEKOMPRIMIEREN turns into 0. The last function reads arbitrary bytes
 * and aborts when an accepted value does not survive writing and reading again.
 */
#include "communication/Kompaktzahl.h"

#include "communication/Befehle.h"

#include <cstdlib>
#include <limits>

namespace
{
constexpr int BASIS = 128;
constexpr int NULL_ZEICHEN = 0x30;
constexpr long long INT_BETRAG_MAX = std::numeric_limits<int>::max();
} // namespace

bool KOMPAKT_ZAHL_LESEN(std::string_view text, int &wert)
{
    text = text.substr(0, text.find(static_cast<char>(TEXT_ENDE)));
    if (text.empty())
        return false;
    // Any other first character counts as plus, and a sign without digits reads as 0.
    const bool negativ = text.front() == '-';
    const std::string_view ziffern = text.substr(1);
    if (ziffern.size() > static_cast<std::size_t>(KOMPAKT_MAX_STELLEN))
        return false;
    long long betrag = 0;
    long long stelle = 1;
    for (char c : ziffern) {
        // Digits reach 0xAF, which a signed char would turn negative, hence the cast.
        const int ziffer = static_cast<unsigned char>(c) - NULL_ZEICHEN;
        if (ziffer < 0 || ziffer >= BASIS)
            return false;
        betrag += ziffer * stelle;
        stelle *= BASIS;
    }
    // The int range: one more below zero than above it.
    if (betrag > INT_BETRAG_MAX + (negativ ? 1 : 0))
        return false;
    wert = static_cast<int>(negativ ? -betrag : betrag);
    return true;
}

int ZAHL_DEKOMPRIMIEREN(std::string_view text)
{
    int wert = 0;
    return KOMPAKT_ZAHL_LESEN(text, wert) ? wert : 0;
}

int ZAHL_KOMPRIMIEREN(int value, std::string &out)
{
    out.assign(1, value < 0 ? '-' : '+');
    // Widened before negating, because the smallest int has no positive counterpart.
    long long betrag = value < 0 ? -static_cast<long long>(value) : value;
    // The loop runs at least once so that 0 gets a digit. 300 is 44 + 2 * 128 and gives '+', 0x5C,
    // 0x32: length 3, end character not counted.
    do {
        out.push_back(static_cast<char>(NULL_ZEICHEN + betrag % BASIS));
        betrag /= BASIS;
    } while (betrag != 0);
    const int laenge = static_cast<int>(out.size());
    out.push_back(static_cast<char>(TEXT_ENDE));
    return laenge;
}

int kompaktZahlPruefen(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    int wert = 0;
    if (!KOMPAKT_ZAHL_LESEN(text, wert))
        return 0;
    std::string wieder;
    int zurueck = 0;
    ZAHL_KOMPRIMIEREN(wert, wieder);
    if (!KOMPAKT_ZAHL_LESEN(wieder, zurueck) || zurueck != wert)
        std::abort();
    return 0;
}
