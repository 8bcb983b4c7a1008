// The default name of an axis.
#include "parameter/Achsname.h"

#include "parameter/Texte.h"

#include <fmt/core.h>

namespace
{

// Joins the word for an axis in the current language with a one-based axis number, on request
// after the zero-based slot.
constexpr Text3 txtAchse = {"Achse", "Axis", "Axe"};

} // namespace

int ACHS_NAME_DEFAULT(std::string &name, int slot, int axisOnCard, int withSlot)
{
    // Emptied before the range check, so a refused call leaves no old name behind.
    name.clear();
    if (slot < 0 || slot > 15 || axisOnCard < 0 || axisOnCard > 1) {
        return 1;
    }
    name = withSlot ? fmt::format("{}{}.{}", TXT(txtAchse), slot, axisOnCard + 1)
                    : fmt::format("{}{}", TXT(txtAchse), axisOnCard + 1);
    return 0;
}
