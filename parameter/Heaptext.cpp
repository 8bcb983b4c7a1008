#include "parameter/Heaptext.h"

namespace
{
// Beyond this the text grows on demand instead of reserving up front.
constexpr int MAX_RESERVE = 4096;
constexpr int MAX_SPACE = 80;
} // namespace

std::string MAKE_STRING(int groesse)
{
    std::string text;
    if (groesse > 0 && groesse <= MAX_RESERVE) {
        text.reserve(static_cast<std::size_t>(groesse));
    }
    return text;
}

std::string &COPY_STRING(std::string &variable, std::string_view text)
{
    std::string kopie(text); // before the old text goes: text may lie inside it
    variable.swap(kopie);
    return variable;
}

void DEL_STRING(std::string &text)
{
    std::string().swap(text);
}

std::string SPACE(int anzahl)
{
    if (anzahl < 0 || anzahl > MAX_SPACE) {
        return {};
    }
    return std::string(static_cast<std::size_t>(anzahl), ' ');
}
