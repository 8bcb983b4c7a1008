// Shared parts of the validation tests.
#include "parameter/PartestIntern.h"

#include "parameter/Achsname.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Partest.h"
#include "parameter/Texte.h"

#include <algorithm>

// Turns the global card number into an index callers may use on the per-card arrays; -1 stands for
// no card.
int partestSlot()
{
    return (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) ? QM4_nummer : -1;
}

int partestAchsen(int slot)
{
    // Slot -1 gives 0 without reading the array, so loops over the axes do not run; a stored count
    // of 5 becomes 2.
    return slot < 0 ? 0 : std::clamp<int>(achsAnzahl[slot], 0, 2);
}

int partestNetzAchse(int a)
{
    int slot = partestSlot();
    int n = slot < 0 ? -1 : NR_NETZ_ACHSE(slot, a, 0);
    return (n >= 0 && n < ANZ_NETZACHSEN) ? n : -1;
}

int BEFUND_ZEIGEN(int kind, int icon, int escAllowed, std::string_view title, std::string_view text)
{
    return MELDUNGS_FENSTER(kind, icon, escAllowed, title, text, sprache);
}

std::string ACHS_TITEL(int netAxis, int axisOnCard)
{
    std::string titel;
    // The -1 from partestNetzAchse may be passed in: it fails this range test before achsname is
    // indexed and gets the default name.
    if (netAxis >= 0 && netAxis < ANZ_NETZACHSEN && achsname[netAxis].sv() != "<<DEFAULT>>") {
        titel = achsname[netAxis].sv();
    } else {
        ACHS_NAME_DEFAULT(titel, QM4_nummer, axisOnCard, netzBetrieb);
    }
    return titel;
}

std::string MIT_ZEILE(std::string_view text, std::string_view zeile)
{
    std::string t(text);
    if (!zeile.empty() && TEXT_ZEILEN(text) < MELDUNG_ZEILEN) {
        t += '\n';
        t += zeile;
    }
    return t;
}
