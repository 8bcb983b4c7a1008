// The rule for an axis name the card is to store.
#include "dialogs/Konfig.h"
#include "parameter/Zeichensatz.h"

namespace
{

constexpr int MAX_ZEICHEN = 19;

// The next UTF-8 character of s from i (i moved past it); -1 malformed.
long naechstes(std::string_view s, std::size_t &i)
{
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    int folge = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (folge < 0)
        return -1;
    long z = c & (0x3F >> folge);
    for (; folge > 0; --folge) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return -1;
        z = (z << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return z;
}

} // namespace

int ACHSNAME_PRUEFEN(std::string_view eingabe, std::string *name)
{
    std::string s;
    int zeichen = 0;
    for (std::size_t i = 0; i < eingabe.size();) {
        const std::size_t anfang = i;
        const long z = naechstes(eingabe, i);
        // Control characters would end or break the value on the wire; the
        // card holds Windows-1252 and would store another character.
        if (z < 0x20 || (z >= 0x7F && z < 0xA0) || !IN_WINDOWS_1252(static_cast<char32_t>(z)))
            return 1;
        // The card holds 19 characters; the rest is cut.
        if (zeichen < MAX_ZEICHEN) {
            s.append(eingabe.substr(anfang, i - anfang));
            ++zeichen;
        }
    }
    *name = s;
    return 0;
}
