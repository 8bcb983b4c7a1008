#include "parameter/Datum.h"

#include "platform/Zeit.h"

namespace
{
constexpr std::size_t DATUM_LAENGE = 10;

std::string_view feld(std::string_view text, std::size_t anfang, std::size_t laenge)
{
    return anfang < text.size() ? text.substr(anfang, laenge) : std::string_view();
}

char ersteZiffer(const std::string &zeit)
{
    return zeit.empty() ? '\0' : zeit[0];
}
} // namespace

int MAKE_DATE(std::string &ziel, std::string_view datum)
{
    std::string neu;
    neu.append(feld(datum, 3, 2)).append("-").append(feld(datum, 0, 2)).append("-").append(feld(datum, 6, 4));
    ziel.swap(neu);
    return datum.size() >= DATUM_LAENGE ? 0 : -1;
}

void DATE_TIME(std::string &datum, std::string &zeit, UhrLesen datumLesen, UhrLesen zeitLesen)
{
    // The hour's first digit changes at midnight: when it is the same
    // before and after the date was read, both belong to one day.
    zeit = zeitLesen();
    char vorher = '\0';
    do {
        vorher = ersteZiffer(zeit);
        datum = datumLesen();
        zeit = zeitLesen();
    } while (ersteZiffer(zeit) != vorher);
}

void DATE_TIME(std::string &datum, std::string &zeit)
{
    DATE_TIME(datum, zeit, DateStr, TimeStr);
}
