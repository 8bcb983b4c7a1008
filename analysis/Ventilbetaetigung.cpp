// The drive words and the slider of the valve-actuation window.
#include "analysis/Ventilbetaetigung.h"

namespace
{
constexpr Text3 txtStrom = {"Strom [%]", "Current [%]", "Courant [%]"};
constexpr Text3 txtSpannung = {"Spannung [%]", "Voltage [%]", "Tension [%]"};
constexpr int VOLLAUSSTEUERUNG = 1024;
} // namespace

int VENT_ANSTEUERWORT(int prozent)
{
    // The product is formed before the division, so 33 gives 33792 / 100 = 337 and -33 gives -337;
    // dividing first would leave 0 for percentages below 100.
    return static_cast<int>(static_cast<short>(prozent)) * VOLLAUSSTEUERUNG / 100;
}

VentilWorte VENT_WORTE(int prozent, int spule)
{
    const int wort = VENT_ANSTEUERWORT(prozent);
    // A spule other than 0 drives b, so 50 % at spule 1 gives {0, 512}.
    return spule == 0 ? VentilWorte{wort, 0} : VentilWorte{0, wort};
}

VentilSchieber VENT_SCHIEBER(char ventiltyp)
{
    if (ventiltyp == '0')
        return {0, 100, txtStrom};
    return {-100, 100, txtSpannung};
}
