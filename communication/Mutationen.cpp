// Live edits: the snapshot of a group range and the writes of its changes.
#include "communication/Mutationen.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace mutationen
{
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
struct Wert {
    int typ = -1;
    const void *adresse = nullptr;
};

Wert wertVon(int parNr, int element)
{
    int typ = -1, laenge = 0;
    double skal = -1.0;
    const void *a = SELECT_PAR_INFO(&typ, &laenge, &skal, parNr, element);
    return {typ, a};
}

double alsDouble(const Wert &w)
{
    return *static_cast<const double *>(w.adresse);
}

int alsInt(const Wert &w)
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
    // A run is only written to the axis it belongs to.
    if (ACHSE_ANWAEHLEN() == 2)
        return 1;
    return WERTE_SENDEN(befehl, ende - erste + 1, ERSTER_BYTE_CODE + erste - 1);
}

// Whether entry i differs from its slot, for MUTATION_SENDEN_1: a double
// by any difference (a NaN on either side too), an int by value.
bool geaendert1(const ParWert &slot, int parNr, int element)
{
    const Wert w = wertVon(parNr, element);
    if (w.adresse == nullptr)
        return false;
    if (w.typ == TYP_DOUBLE) {
        const double v = alsDouble(w);
        return std::isnan(v) || std::isnan(slot.d) || v != slot.d;
    }
    return w.typ == TYP_INT && alsInt(w) != slot.i;
}

// The slot takes the stored value: the card holds it now.
void uebernehmen1(ParWert &slot, int parNr, int element)
{
    const Wert w = wertVon(parNr, element);
    if (w.adresse != nullptr && w.typ == TYP_DOUBLE)
        slot.d = alsDouble(w);
    else if (w.adresse != nullptr && w.typ == TYP_INT)
        slot.i = alsInt(w);
}

// The value of entry i as MUTATION_SENDEN_2 compares it: a double rounded
// to the decimals of its position.
ParWert vergleichswert2(const Wert &w, int pos, std::span<const int> decimals)
{
    ParWert v{};
    if (w.typ == TYP_DOUBLE) {
        const std::size_t p = static_cast<std::size_t>(std::max(pos, 0));
        v.d = p < decimals.size() ? DEZIMAL_RUNDEN(alsDouble(w), decimals[p]) : alsDouble(w);
    } else {
        v.i = alsInt(w);
    }
    return v;
}

} // namespace
} // namespace mutationen

int INIT_SENDEN(std::span<ParWert> werte, std::span<int> parNr, std::span<int> element, int command,
                int firstPosition, int count)
{
    if (!karteOnline() || !mutationen::gruppenBefehl(command))
        return 0;
    int el = 0;
    int index = GRUPPE_ZU_INDEX(command, firstPosition, &el);
    if (index < 0)
        return 0;
    const std::size_t raum = std::min({werte.size(), parNr.size(), element.size()});
    std::size_t n = 0;
    for (int k = 0; k < count && index < ANZ_PARAMETER && n < raum; ++k) {
        const int nr = parNummern[static_cast<std::size_t>(index)];
        const mutationen::Wert w = mutationen::wertVon(nr, el);
        if (w.adresse != nullptr && w.typ != TYP_TEXT) {
            werte[n] = ParWert{};
            if (w.typ == TYP_DOUBLE)
                werte[n].d = mutationen::alsDouble(w);
            else
                werte[n].i = mutationen::alsInt(w);
            parNr[n] = nr;
            element[n] = el;
            ++n;
        }
        if (++el >= mutationen::elemente(nr, command)) {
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
    const std::size_t n = mutationen::platz(werte, parNr, element, count);
    std::size_t i = 0;
    while (i < n) {
        if (!mutationen::geaendert1(werte[i], parNr[i], element[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && mutationen::geaendert1(werte[j + 1], parNr[j + 1], element[j + 1]))
            ++j;
        // A run the card did not take stays changed: the next comparison sends it again.
        if (const int r = mutationen::laufSenden(command, firstPosition, i, j); r != 0)
            return r;
        for (std::size_t k = i; k <= j; ++k)
            mutationen::uebernehmen1(werte[k], parNr[k], element[k]);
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
    const std::size_t n = mutationen::platz(werte, parNr, element, count);
    std::array<ParWert, SENDELISTE_GROESSE> neu{};
    std::array<bool, SENDELISTE_GROESSE> gilt{};
    for (std::size_t i = 0; i < n && i < neu.size(); ++i) {
        const mutationen::Wert w = mutationen::wertVon(parNr[i], element[i]);
        if (w.adresse == nullptr || w.typ == TYP_TEXT)
            continue;
        const int pos = firstPosition + static_cast<int>(i);
        neu[i] = mutationen::vergleichswert2(w, pos, decimals);
        gilt[i] = true;
        const bool anders = w.typ == TYP_DOUBLE ? !(neu[i].d == werte[i].d) : neu[i].i != werte[i].i;
        if (anders && pos >= 0 && pos <= letzte) {
            flags[static_cast<std::size_t>(pos)] = 1;
            etwas = true;
        }
    }
    // The changes are only written to the axis they belong to.
    if (etwas && ACHSE_ANWAEHLEN() == 2)
        return 1;
    STEUER_BEFEHLE(MC_ON, 0);
    if (testAusgabe && etwas && mutationen::gruppenBefehl(command)) {
        TracePrintf("\n\n-->SENDEN Gruppe {}", gruppenBuchstaben[static_cast<std::size_t>(command - PARA_GRP_A_TO_MC)]);
    }
    const int r = GRUPPE_SENDEN(command, flags, decimals, letzte, 1);
    if (statusZeichen[SZ_NETZ_MELDUNG] != '0')
        NETZ_STATUS_ABFRAGE(1);
    STEUER_BEFEHLE(MC_OFF, 0);
    if (r != 0) {
        // Not taken: told once; the slots keep the card's values, so the
        // next change or OK sends these again.
        KOMMUNIKATION_FEHLERMELDUNG(r);
        return r;
    }
    for (std::size_t i = 0; i < n && i < neu.size(); ++i)
        if (gilt[i])
            werte[i] = neu[i];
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

int LIMITEN(int slot, int programmiert)
{
    if (limitenGerufen)
        limitenGerufen(slot, programmiert);
    return 0;
}
