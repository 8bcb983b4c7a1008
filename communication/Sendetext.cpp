/*
 * Converts texts between the program's UTF-8 and the card's Windows-1252, cutting lengths only on
 * the single-byte side, where one byte is one character.
 */
#include "communication/Sendetext.h"

#include "parameter/Wertpuffer.h"
#include "parameter/Zeichensatz.h"

#include <algorithm>

namespace
{
constexpr std::size_t WERT_ZEICHEN = WERT_LAENGE - 1;
} // namespace

std::string SENDETEXT_BEREINIGEN(std::string_view text, std::size_t feldLaenge)
{
    std::string s = UTF8_ZU_WINDOWS(text);
    s.resize(std::min({s.size(), feldLaenge, WERT_ZEICHEN}));
    // The cast matters: as a signed char, 'é' (0xE9) would compare as negative and become a blank.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return s;
}

std::string EMPFANGSTEXT(std::string_view karte)
{
    return WINDOWS_ZU_UTF8(karte);
}

std::string EMPFANGSTEXT(std::string_view karte, std::size_t zeichen)
{
    return WINDOWS_ZU_UTF8(karte.substr(0, std::min(karte.size(), zeichen)));
}
