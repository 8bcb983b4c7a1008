// The copy of a card's parameter set between two slots.
#include "communication/Parameterkopie.h"

#include "parameter/Netzachsen.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Modellhaken.h"

#include <cstring>

namespace parameterkopie
{
namespace
{

constexpr std::size_t BILD_ZEICHEN = 33;

// The address of one element for a slot and network axis.
void *wertBei(int parIndex, int slot, int achse, int netzAchse, int element, int *typ)
{
    // Selects slot and axis through the globals, because PARDATEI_WERT is given neither, and
    // leaves them changed: the caller must hold an AuswahlSicherung. The result can be null.
    QM4_nummer = slot;
    nrAktiveAchse = achse;
    nrAktA = netzAchse;
    return const_cast<void *>(PARDATEI_WERT(typ, parNummern[static_cast<std::size_t>(parIndex)], element));
}

// Elements of parameter p copied for axis a: 0 none.
int elemente(int p, int a)
{
    // Values that exist once per card give 0 for axis 1, so they are copied with axis 0 only.
    // Parameter 19 has 5 elements for a = 0 and none for a = 1, while 12 has 2 for both.
    switch (p) {
    case 8: case 13: case 14: case 15: case 16: case 17: case 21: case 22: case 23:
    case 61: case 71: case 171: case 172: case 201:
        return 0;
    case 9: return a == 0 ? 1 : 0;
    case 10: case 11: return a == 0 ? 2 : 0;
    case 12: return 2;
    case 19: return a == 0 ? 5 : 0;
    case 131: case 151: return a == 0 ? 1 : 0;
    default: break;
    }
    if ((p >= 63 && p <= 67) || (p >= 72 && p <= 78) || (p >= 202 && p <= 209)) {
        return 2;
    }
    if (p >= 173 && p <= 175) {
        return a == 0 ? 6 : 0;
    }
    if (p >= 176 && p <= 179) {
        return a == 0 ? 1 : 0;
    }
    // 181 to 190 are left out; a number not named above has one element on each axis.
    return p >= 181 && p <= 190 ? 0 : 1;
}

// Copies a fixed 33 characters without looking for a terminator, so both buffers must hold that
// many. It moves the selection and does not put it back.
void bildKopieren(int parIndex, int destSlot, int e, int srcSlot, int d)
{
    int typ = -1;
    const char *von = static_cast<const char *>(wertBei(parIndex, srcSlot, 0, d, 0, &typ));
    char *nach = static_cast<char *>(wertBei(parIndex, destSlot, 0, e, 0, &typ));
    if (von != nullptr && nach != nullptr) {
        std::memcpy(nach, von, BILD_ZEICHEN);
    }
}

} // namespace
} // namespace parameterkopie

void NUM_PAR_KOPIEREN(int parIndex, int destSlot, int destAxis, int srcSlot, int srcAxis, int element)
{
    if (parIndex < 0 || parIndex >= ANZ_PARAMETER) {
        return;
    }
    AuswahlSicherung auswahl;
    // The axis on the card follows from the distance to the slot's first network axis: with first
    // axis 4, srcAxis 5 gives 1 and 4 gives 0. The destination is read with the same card axis, so
    // destAxis must be its counterpart in destSlot.
    const int achse = srcAxis - NR_NETZ_ACHSE(srcSlot, 0, 0) == 1 ? 1 : 0;
    int typVon = -1, typNach = -1;
    const void *von = parameterkopie::wertBei(parIndex, srcSlot, achse, srcAxis, element, &typVon);
    void *nach = parameterkopie::wertBei(parIndex, destSlot, achse, destAxis, element, &typNach);
    // A missing value or two different types end the copy silently, before a pointer is cast to
    // the wrong type.
    if (von == nullptr || nach == nullptr || typVon != typNach) {
        return;
    }
    switch (typVon) {
    case TYP_DOUBLE: *static_cast<double *>(nach) = *static_cast<const double *>(von); break;
    case TYP_INT: *static_cast<int *>(nach) = *static_cast<const int *>(von); break;
    case TYP_ZEICHEN: *static_cast<char *>(nach) = *static_cast<const char *>(von); break;
    default: break;
    }
}

int PARAMETER_KOPIEREN(int destSlot, int srcSlot)
{
    // Refused slots also return 0. This comes before the hourglass is set, so there is nothing to
    // put back.
    if (destSlot < 0 || destSlot >= ANZ_KARTEN || srcSlot < 0 || srcSlot >= ANZ_KARTEN) {
        return 0;
    }
    const int cursor = modellHaken.sanduhrZustand();
    modellHaken.sanduhrSetzen(1);
    // Needed besides the guard in NUM_PAR_KOPIEREN, since bildKopieren has none of its own.
    AuswahlSicherung auswahl;
    for (int a = 0; a < 2; ++a) {
        const int d = NR_NETZ_ACHSE(srcSlot, a, 0), e = NR_NETZ_ACHSE(destSlot, a, 0);
        // An axis missing on either side is skipped and the other one is still copied. The numbers
        // are indices into achsname, hence the upper bound.
        if (d < 0 || e < 0 || d >= ANZ_NETZACHSEN || e >= ANZ_NETZACHSEN) {
            continue;
        }
        if (a == 0) {
            hwKonfig[destSlot] = hwKonfig[srcSlot];
        }
        achsname[e] = achsname[d];
        // Ends at the first number above 209; entries after it are not looked at, so the table
        // must list the numbers to be copied before any larger one.
        for (int i = 7; i < ANZ_PARAMETER && parNummern[i] <= 209; ++i) {
            const int p = parNummern[i];
            // NUM_PAR_KOPIEREN copies single doubles, integers and characters only, so these two
            // take their own way, once per card.
            if (p == 131 || p == 151) {
                if (a == 0) {
                    parameterkopie::bildKopieren(i, destSlot, e, srcSlot, d);
                }
                continue;
            }
            for (int el = 0; el < parameterkopie::elemente(p, a); ++el) {
                NUM_PAR_KOPIEREN(i, destSlot, e, srcSlot, d, el);
            }
        }
    }
    datenGeaendert[destSlot] = '0';
    modellHaken.sanduhrSetzen(cursor);
    return 0;
}
