// The window-independent rules of the digital I/O dialog.
#include "dialogs/Digitallogik.h"

namespace
{

constexpr int EIN_TEIL_1 = 18; // inputs in the first value of group K
constexpr int AUS_TEIL_1 = 6;  // outputs in the first value of group M

char zeichen(std::string_view s, int i)
{
    return i >= 0 && std::size_t(i) < s.size() && s[std::size_t(i)] != '\0' ? s[std::size_t(i)] : '2';
}

bool erzwungen(std::string_view s, int n)
{
    for (int i = 0; i < n; ++i)
        if (zeichen(s, i) != '2')
            return true;
    return false;
}

} // namespace

int DIGEA_ERZWUNGEN(std::string_view digEin, int anzEin, std::string_view digAus, int anzAus)
{
    const int ein = erzwungen(digEin, anzEin) ? 1 : 0;
    if (!erzwungen(digAus, anzAus))
        return ein;
    return ein ? 3 : 2;
}

char DIGEIN_CODE(int i)
{
    return i < EIN_TEIL_1 ? ' ' : '!';
}

char DIGAUS_CODE(int i)
{
    return i < AUS_TEIL_1 ? ' ' : '!';
}

bool DIGEA_ANDERS(std::string_view a, std::string_view b, int n)
{
    for (int i = 0; i < n; ++i)
        if (zeichen(a, i) != zeichen(b, i))
            return true;
    return false;
}
