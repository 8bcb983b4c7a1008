// Live edits: the snapshot of a group range and the writes of its changes.
#include "communication/Mutationen.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace
{

bool gruppenBefehl(int befehl)
{
    return befehl >= PARA_GRP_A_TO_MC && befehl <= PARA_GRP_Q_TO_MC;
}

// Elements of the array parameters, each one entry of a range.
int elemente(int parNr, int befehl)
{
    switch (parNr) {
    case 19:
        return 5;
    case 151:
        return 6;
    case 131:
        return befehl == PARA_GRP_K_TO_MC ? 9 : 1;
    default:
        return 1;
    }
}

// The stored value of an entry, as type and address; null when the
// selection gives it none.
struct Mutwert {
    int typ = -1;
    const void *adresse = nullptr;
};

Mutwert wertVon(int parNr, int element)
{
    int typ = -1, laenge = 0;
    double skal = -1.0;
    const void *a = SELECT_PAR_INFO(&typ, &laenge, &skal, parNr, element);
    return {typ, a};
}

double alsDouble(const Mutwert &w)
{
    return *static_cast<const double *>(w.adresse);
}

int alsInt(const Mutwert &w)
{
    return w.typ == TYP_INT ? *static_cast<const int *>(w.adresse)
                            : static_cast<unsigned char>(*static_cast<const char *>(w.adresse));
}

std::size_t platz(std::span<ParWert> werte, std::span<const int> parNr, std::span<const int> element,
                  int count)
{
    return std::min({werte.size(), parNr.size(), element.size(), static_cast<std::size_t>(std::max(count, 0))});
}

// Writes entries von..bis of the range, clipped to the group's positions.
int laufSenden(int befehl, int firstPosition, std::size_t von, std::size_t bis)
{
    const int letzte = GRUPPE_SENDEN_LETZTE(befehl);
    const int erste = firstPosition + static_cast<int>(von);
    const int ende = std::min(firstPosition + static_cast<int>(bis), letzte);
    if (ende < erste)
        return 0;
    ACHS_WECHSEL(0);
    return WERTE_SENDEN(befehl, ende - erste + 1, ERSTER_BYTE_CODE + erste - 1);
}

// Whether entry i changed, for MUTATION_SENDEN_1; a change is copied.
bool geaendert1(ParWert &slot, int parNr, int element)
{
    const Mutwert w = wertVon(parNr, element);
    if (w.adresse == nullptr)
        return false;
    if (w.typ == TYP_DOUBLE) {
        const double v = alsDouble(w);
        const bool anders = std::isnan(v) || std::isnan(slot.d) || v != slot.d;
        if (anders)
            slot.d = v;
        return anders;
    }
    if (w.typ == TYP_INT) {
        const int v = alsInt(w);
        const bool anders = v != slot.i;
        slot.i = v;
        return anders;
    }
    return false;
}

} // namespace

int INIT_SENDEN(std::span<ParWert> werte, std::span<int> parNr, std::span<int> element, int command,
                int firstPosition, int count)
{
    if (!karteOnline() || !gruppenBefehl(command))
        return 0;
    int el = 0;
    int index = GRUPPE_ZU_INDEX(command, firstPosition, &el);
    if (index < 0)
        return 0;
    const std::size_t raum = std::min({werte.size(), parNr.size(), element.size()});
    std::size_t n = 0;
    for (int k = 0; k < count && index < ANZ_PARAMETER && n < raum; ++k) {
        const int nr = parNummern[static_cast<std::size_t>(index)];
        const Mutwert w = wertVon(nr, el);
        if (w.adresse != nullptr && w.typ != TYP_TEXT) {
            werte[n] = ParWert{};
            if (w.typ == TYP_DOUBLE)
                werte[n].d = alsDouble(w);
            else
                werte[n].i = alsInt(w);
            parNr[n] = nr;
            element[n] = el;
            ++n;
        }
        if (++el >= elemente(nr, command)) {
            el = 0;
            ++index;
        }
    }
    return static_cast<int>(n);
}

int MUTATION_SENDEN_1(std::span<ParWert> werte, std::span<const int> parNr, std::span<const int> element,
                      int command, int firstPosition, int count)
{
    if (!karteOnline())
        return 0;
    const std::size_t n = platz(werte, parNr, element, count);
    std::size_t i = 0;
    while (i < n) {
        if (!geaendert1(werte[i], parNr[i], element[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && geaendert1(werte[j + 1], parNr[j + 1], element[j + 1]))
            ++j;
        if (const int r = laufSenden(command, firstPosition, i, j); r != 0)
            return r;
        i = j + 2; // the unchanged entry that ended the run
    }
    return 0;
}

int MUTATION_SENDEN_2(std::span<ParWert> werte, std::span<const int> parNr, std::span<const int> element,
                      int command, int firstPosition, int count, int lastPosition,
                      std::span<const int> decimals)
{
    if (!karteOnline())
        return 0;
    std::array<int, ANZ_WERTE> flags{};
    const int letzte = std::clamp(lastPosition, 0, ANZ_WERTE - 1);
    bool etwas = false;
    const std::size_t n = platz(werte, parNr, element, count);
    for (std::size_t i = 0; i < n; ++i) {
        const Mutwert w = wertVon(parNr[i], element[i]);
        if (w.adresse == nullptr || w.typ == TYP_TEXT)
            continue;
        const int pos = firstPosition + static_cast<int>(i);
        bool anders = false;
        if (w.typ == TYP_DOUBLE) {
            const std::size_t p = static_cast<std::size_t>(std::max(pos, 0));
            const double v = p < decimals.size() ? DEZIMAL_RUNDEN(alsDouble(w), decimals[p]) : alsDouble(w);
            anders = !(v == werte[i].d);
            werte[i].d = v;
        } else {
            const int v = alsInt(w);
            anders = v != werte[i].i;
            werte[i].i = v;
        }
        if (anders && pos >= 0 && pos <= letzte) {
            flags[static_cast<std::size_t>(pos)] = 1;
            etwas = true;
        }
    }
    if (etwas)
        ACHS_WECHSEL(0);
    STEUER_BEFEHLE(MC_ON, 0);
    if (testAusgabe && etwas && gruppenBefehl(command)) {
        TracePrintf("\n\n-->SENDEN Gruppe {}", gruppenBuchstaben[static_cast<std::size_t>(command - PARA_GRP_A_TO_MC)]);
    }
    const int r = GRUPPE_SENDEN(command, flags, decimals, letzte, 1);
    if (statusZeichen[SZ_NETZ_MELDUNG] != '0')
        NETZ_STATUS_ABFRAGE(1);
    STEUER_BEFEHLE(MC_OFF, 0);
    return r;
}

int INIT_SENDEN(SendeListe &liste, int command, int firstPosition, int count)
{
    liste.n = INIT_SENDEN(liste.werte, liste.parNr, liste.element, command, firstPosition, count);
    return liste.n;
}

int MUTATION_SENDEN_1(SendeListe &liste, int command, int firstPosition, int count)
{
    return MUTATION_SENDEN_1(liste.werte, liste.parNr, liste.element, command, firstPosition,
                             std::min(count, liste.n));
}

int MUTATION_SENDEN_2(SendeListe &liste, int command, int firstPosition, int count, int lastPosition,
                      std::span<const int> decimals)
{
    return MUTATION_SENDEN_2(liste.werte, liste.parNr, liste.element, command, firstPosition,
                             std::min(count, liste.n), lastPosition, decimals);
}

int LIMITEN(int, int)
{
    return 0;
}
