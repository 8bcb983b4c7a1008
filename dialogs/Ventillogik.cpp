// The valve dialog's rules without a window.
#include "dialogs/Ventillogik.h"
#include "communication/Befehle.h"

#include "communication/Gruppesenden.h"
#include "parameter/Einlesemodus.h"

namespace
{

constexpr int VOLLE_ANSTEUERUNG = 1024; // 100 % of a solenoid
constexpr int REGELVENTIL_BEREICH = 512;

} // namespace

double STROM_UNTERGRENZE(bool hat, double dictMin)
{
    if (!hat)
        return 0;
    // A lower limit of 10 becomes 12, while 0 or a negative limit stays as it is.
    return dictMin > 0 ? dictMin + 2 : dictMin;
}

double STROM_OBERGRENZE(bool hat, double dictMax)
{
    if (!hat)
        return 2002;
    // 1000 becomes 998. Limits up to 2 stay unchanged, so the subtraction cannot reach 0 or below.
    return dictMax > 2 ? dictMax - 2 : dictMax;
}

VentilFeldRegel VENTIL_FELD_REGEL(int parNr)
{
    switch (parNr) {
    case 36:
        return {-20, 20, EINLESEN_OHNE_RUNDUNG};
    case 37:
        return {0, 100, EINLESEN_OHNE_RUNDUNG};
    case 38:
        return {0, 200, EINLESEN_SCHRITT};
    case 39:
        return {20, 250, EINLESEN_FREQUENZ};
    default:
        return {0, 0, EINLESEN_OHNE_RUNDUNG};
    }
}

int VENTIL_BYTECODE(int parNr)
{
    // The codes follow the parameter numbers without gaps: 36 gives '!' + 4, which is '%'.
    return parNr >= 32 && parNr <= 39 ? '!' + parNr - 32 : 0;
}

int STROMFELD_MERKER(int parNr)
{
    switch (parNr) {
    case 32:
    case 36:
        return 0;
    case 33:
    case 37:
        return 1;
    case 34:
        return 2;
    case 35:
        return 3;
    default:
        return -1;
    }
}

StromWort STROM_WORT(int parNr)
{
    // The default also takes numbers that are no current field, so callers must sort those out
    // first with STROMFELD_MERKER.
    switch (parNr) {
    case 32:
        return {0, 1};
    case 33:
        return {0, 0};
    case 34:
        return {1, 1};
    case 35:
        return {1, 0};
    case 36:
        return {2, 1};
    default:
        return {2, 0};
    }
}

std::optional<StromPaar> STROM_PAAR(int parNr)
{
    switch (parNr) {
    case 32:
        return StromPaar{&imin_A, &imax_A, true};
    case 33:
        return StromPaar{&imax_A, &imin_A, false};
    case 34:
        return StromPaar{&imin_B, &imax_B, true};
    case 35:
        return StromPaar{&imax_B, &imin_B, false};
    default:
        return std::nullopt;
    }
}

bool IMIN_IMAX_VERLETZT(double v, double partner, bool istMin)
{
    // Both directions use <=, so 500 against 500 is a violation whichever field was edited.
    return istMin ? partner <= v : v <= partner;
}

int STROM_WERTE_SCHREIBEN(int which, int lowEnd, int doIt)
{
    if (!doIt)
        return 0;
    if (which == 2) {
        // The control valve uses only the A word, so a single value is sent and stromBsend stays
        // untouched.
        stromAsend[nrAktA] = lowEnd ? 0 : REGELVENTIL_BEREICH;
        return WERTE_SENDEN(PRESET_TO_MC, 1, ' ');
    }
    const int wort = lowEnd ? 1 : VOLLE_ANSTEUERUNG;
    // The solenoid not chosen is set to 0 and both words are sent, so an earlier drive of the
    // other side ends with the same write.
    stromAsend[nrAktA] = which == 0 ? wort : 0;
    stromBsend[nrAktA] = which == 1 ? wort : 0;
    return WERTE_SENDEN(PRESET_TO_MC, 2, ' ');
}
