// Windows-1252 to UTF-8 and back.
#include "parameter/Zeichensatz.h"

#include <array>
#include <cstdint>

namespace
{

// Code points of the bytes 0x80..0x9F; the undefined ones keep their number.
constexpr std::array<char16_t, 32> obereZeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes and has no four-byte form. The largest value it is given is 0x2122,
// from the table above, so three are enough.
void anhaengen(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // 0x20AC gives 0xE2 from its top four bits, then 0x82 and 0xAC from six bits each.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char windowsZeichen(char32_t c)
{
    // These numbers mean the same character in both sets. Code points 0x80..0x9F must go through
    // the table: 0x81 is found there, 0x80 is not and ends as '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < obereZeichen.size(); ++i) {
        if (obereZeichen[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

bool IN_WINDOWS_1252(char32_t c)
{
    // '?' is both the fallback and a real character, so only a '?' that was asked for counts as
    // present.
    return windowsZeichen(c) != '?' || c == '?';
}

namespace
{

bool folgeByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point at text[i] and its length; length 1 with 0xFFFD for a
// byte that starts no valid sequence.
char32_t dekodieren(std::string_view text, std::size_t i, std::size_t &laenge)
{
    const auto b = static_cast<unsigned char>(text[i]);
    laenge = 1;
    if (b < 0x80) {
        return b;
    }
    std::size_t n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // A continuation byte in leading position (n is 0) or a sequence cut off by the end of the
    // text is refused before text[i + k] could read past it.
    if (n == 0 || i + n > text.size()) {
        return 0xFFFD;
    }
    // Drops the length bits of the lead byte: for n = 3 the mask is 0x0F, so 0xE2 leaves 2.
    char32_t c = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto f = static_cast<unsigned char>(text[i + k]);
        if (!folgeByte(f)) {
            return 0xFFFD;
        }
        c = (c << 6) | (f & 0x3F);
    }
    // Set only once every continuation byte has passed. After a failure the length stays 1, so the
    // caller moves on by one byte and tries again at the next.
    laenge = n;
    return c;
}

} // namespace

std::string WINDOWS_ZU_UTF8(std::string_view windows)
{
    std::string out;
    out.reserve(windows.size());
    for (char z : windows) {
        const auto b = static_cast<unsigned char>(z);
        anhaengen(out, b >= 0x80 && b < 0xA0 ? obereZeichen[b - 0x80] : b);
    }
    return out;
}

std::string UTF8_ZU_WINDOWS(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t laenge = 1;
        out += windowsZeichen(dekodieren(utf8, i, laenge));
        i += laenge;
    }
    return out;
}
