// Text helpers: trimming, the card character map, hexadecimal and binary
// texts and the integer field.
#include "parameter/Hilfsfkt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <fmt/core.h>

// Trims texts in place, translates card characters, reads hexadecimal and binary digits and
// formats integers into fields. Both trimming functions first cut to the maximum length here, so
// they judge only what remains. The character map is expanded from a short list of pairs into a
// table indexed by code minus 124. The number readers collect their bits unsigned and convert to
// int at the end.
static void abschneiden(std::string &text, int maxLen)
{
    std::size_t limit = maxLen < 0 ? 0 : static_cast<std::size_t>(maxLen);
    if (text.size() > limit)
        text.resize(limit);
}

int DEL_TRAILING_SPACE(std::string &text, int maxLen)
{
    abschneiden(text, maxLen);
    std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text.empty() ? -1 : static_cast<int>(text.size());
}

int DEL_TRAILING_ZERO(std::string &text, int maxLen)
{
    abschneiden(text, maxLen);
    if (text.empty())
        return -1;
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    std::size_t end = text.find_last_not_of('0');
    // The '.' is itself no zero, so end is never before point. "12.500" ends at the 5 and becomes
    // "12.5"; "12.000" ends at the point and becomes "12".
    if (end > point) {
        text.resize(end + 1);
        return 1;
    }
    text.resize(point);
    if (text.empty())
        text.assign(1, '0');
    return 0;
}

// ---- Card character map ----------------------------------------------------

namespace
{
struct ZeichenPaar {
    unsigned char karte, windows;
};
// Every other card code from 124 on maps to '#'.
constexpr ZeichenPaar zeichenPaare[] = {
    {0x7C, 0xA6}, {0x7D, 0x7D}, {0x7E, 0x7E}, {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2},
    {0x84, 0xE4}, {0x85, 0xE0}, {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8},
    {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6},
    {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9}, {0x98, 0xFF},
    {0x99, 0xD6}, {0x9A, 0xDC}, {0x9B, 0xA2}, {0x9C, 0xA3}, {0x9D, 0xA5}, {0x9F, 0x83}, {0xA0, 0xE1},
    {0xA1, 0xED}, {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA8, 0xBF}, {0xAA, 0xAC}, {0xAB, 0xBD},
    {0xAC, 0xBC}, {0xAD, 0xA1}, {0xAE, 0xAB}, {0xAF, 0xBB}, {0xC4, 0x96}, {0xE6, 0xB5}, {0xED, 0xF8},
    {0xF1, 0xB1}, {0xF6, 0xF7}, {0xF8, 0xBA}, {0xF9, 0xB7}, {0xFD, 0x94},
};
// Stops the build when a pair is added or lost without this count being changed as well.
static_assert(std::size(zeichenPaare) == 54);

constexpr std::array<unsigned char, 132> baueZeichenTabelle()
{
    std::array<unsigned char, 132> tabelle{};
    // The fill must come before the pairs, which then overwrite their own places: card code 0x84
    // is 132, so index 8 receives 0xE4.
    tabelle.fill('#');
    for (const ZeichenPaar &p : zeichenPaare)
        tabelle[p.karte - 124] = p.windows;
    return tabelle;
}
} // namespace

// Computed from constants alone, so it is ready before any dynamic initialisation in other files
// can use it.
const std::array<unsigned char, 132> zeichenTabelle = baueZeichenTabelle();

int ASCII_TO_ANSI(int c)
{
    // Drops the sign extension of a negative char: -124 becomes 0x84 and stays a valid table code.
    int code = c & 0xFF;
    if (code >= 124)
        return zeichenTabelle[code - 124];
    if (code == 0x14)
        return 0xB6;
    if (code == 0x15)
        return 0xA7;
    return code;
}

// ---- Hexadecimal and binary ----------------------------------------------

int IST_HEX_ZEICHEN(char c)
{
    auto code = static_cast<unsigned char>(c);
    if (code >= '0' && code <= '9')
        return 1;
    unsigned char letter = code & ~0xA0u;
    return (letter >= 'A' && letter <= 'F') ? 1 : 0;
}

// Expects a character that IST_HEX_ZEICHEN accepted; others give a meaningless number. Letters use
// their low three bits, which are the same in both cases: 'a' is 0x61, so 1 + 9 = 10, and 'F' is
// 0x46, so 6 + 9 = 15.
int HEX_ZEICHEN_TO_INT(char c)
{
    auto code = static_cast<unsigned char>(c);
    return code <= '9' ? (code & 0x0F) : (code & 7) + 9;
}

int HEX_STRING_TO_INT(std::string_view text, int *value)
{
    // Unsigned, so that eight digits from 0x80000000 on cannot overflow.
    std::uint32_t number = 0;
    int digits = 0;
    int blanks = 0;
    int result = 0;
    for (char c : text) {
        if (c == ' ') {
            ++blanks;
        } else if (!IST_HEX_ZEICHEN(c)) {
            result = -1;
            break;
        } else if (++digits > 8) {
            // Leading zeros count towards the eight digits, too.
            result = -2;
            break;
        } else {
            number = number * 16 + static_cast<std::uint32_t>(HEX_ZEICHEN_TO_INT(c));
        }
    }
    // Blanks may stand between digits: "1 F" gives *value 31 and returns 1. An empty text returns
    // 0 with *value 0.
    if (result == 0)
        result = blanks;
    if (value != nullptr)
        *value = result < 0 ? 0 : static_cast<int>(number);
    return result;
}

static int bitsZuInt(std::uint32_t bits)
{
    return static_cast<int>(bits);
}

int BIN_ARRAY_TO_INT(std::span<const int> flags, int n)
{
    if (n < 1 || n > 32 || static_cast<std::size_t>(n) > flags.size())
        return 0;
    std::uint32_t bits = 0;
    // The first flag is shifted furthest: {1, 0, 1} with n = 3 runs through 1, 2 and 5.
    for (int i = 0; i < n; ++i)
        bits = (bits << 1) | (flags[i] != 0 ? 1u : 0u);
    return bitsZuInt(bits);
}

int BIN_STRING_TO_INT(std::string_view text)
{
    if (text.size() > 32)
        return 0;
    std::uint32_t bits = 0;
    for (char c : text)
        bits = (bits << 1) | (c != '0' ? 1u : 0u);
    return bitsZuInt(bits);
}

int INT_TO_STRING(std::string &out, int value, int plus, int width, int zeroPad, int rightAlign)
{
    // Widened first, because the absolute value of INT_MIN does not fit an int.
    std::string digits = fmt::format("{}", std::llabs(static_cast<long long>(value)));
    std::string sign = value < 0 ? "-" : (plus ? "+" : "");
    if (width <= 0) {
        out = sign + digits;
        return static_cast<int>(out.size());
    }
    std::size_t field = static_cast<std::size_t>(std::min(width, 100));
    std::size_t length = sign.size() + digits.size();
    if (length > field) {
        out.assign(field, '*');
        return 0;
    }
    std::size_t pad = field - length;
    // Left alignment ignores zeroPad, since zeros after the digits would change the number.
    // Right-aligned zeros go between sign and digits: -42 in width 6 gives "-00042".
    if (!rightAlign)
        out = sign + digits + std::string(pad, ' ');
    else if (zeroPad)
        out = sign + std::string(pad, '0') + digits;
    else
        out = std::string(pad, ' ') + sign + digits;
    return static_cast<int>(out.size());
}
