#include "communication/Sendetext.h"

#include "parameter/Wertpuffer.h"

#include <algorithm>

namespace
{
constexpr std::size_t WERT_ZEICHEN = WERT_LAENGE - 1;

bool folgeByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character that lead byte c starts; 1 for any other byte.
std::size_t zeichenLaenge(unsigned char c)
{
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// A cut at n that would split a UTF-8 character moves to its start.
std::size_t schnittStelle(std::string_view s, std::size_t n)
{
    if (n >= s.size() || !folgeByte(static_cast<unsigned char>(s[n])))
        return n;
    for (std::size_t start = n; start > 0 && n - start < 3;) {
        --start;
        auto c = static_cast<unsigned char>(s[start]);
        if (!folgeByte(c))
            return start + zeichenLaenge(c) > n ? start : n;
    }
    return n;
}
} // namespace

std::string SENDETEXT_BEREINIGEN(std::string_view text, std::size_t feldLaenge)
{
    std::string s(text.substr(0, schnittStelle(text, std::min(feldLaenge, WERT_ZEICHEN))));
    std::replace_if(
        s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return s;
}
