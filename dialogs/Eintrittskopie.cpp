// Entry copies of the editing dialogs and the modified flag they give.
#include "dialogs/Eintrittskopie.h"

#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"

void Eintrittskopien::zuruecksetzen() const
{
    for (const auto &k : kopien)
        k->zurueck();
}

// Copies made by kartenweise answer false here through the default in Kopie, so only arrays
// indexed by network axis count.
bool Eintrittskopien::achseGeaendert(int netzAchse) const
{
    for (const auto &k : kopien)
        if (k->achseAnders(netzAchse))
            return true;
    return false;
}

bool Eintrittskopien::karteGeaendert(int karte) const
{
    for (const auto &k : kopien)
        if (k->karteAnders(karte))
            return true;
    return false;
}

void Eintrittskopien::geaendertMarkieren() const
{
    // The slots' own values come first, so the axis pass can skip the comparison for a card
    // already flagged '1'.
    for (int karte = 0; karte < ANZ_KARTEN; ++karte)
        if (karteGeaendert(karte))
            datenGeaendert[karte] = '1';
    for (int achse = 0; achse < ANZ_NETZACHSEN; ++achse) {
        int karte = -1;
        // An axis whose card cannot be determined, or lies outside 0 to ANZ_KARTEN - 1, marks
        // nothing.
        if (QM4_NR_ACHS_NR(&karte, nullptr, nullptr, achse, 0) < 0 || karte < 0 || karte >= ANZ_KARTEN)
            continue;
        if (datenGeaendert[karte] != '1' && achseGeaendert(achse))
            datenGeaendert[karte] = '1';
    }
}
