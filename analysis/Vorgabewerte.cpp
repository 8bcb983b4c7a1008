// The default parameter set of a slot.
#include "analysis/Vorgabewerte.h"

#include "analysis/Busstandard.h"
#include "analysis/Analysekanal.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"
#include "parameter/Parzeiger.h"

#include <string_view>

namespace
{

constexpr std::string_view DEFAULT_NAME = "<<DEFAULT>>";

// The default of a parameter at its address for the current selection.
void vorgabe(int parNr, int element = 0)
{
    SELECT_PAR_DEFAULT(SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNr, element), parNr, 0);
}

void vorgaben(int von, int bis)
{
    for (int nr = von; nr <= bis; ++nr) {
        vorgabe(nr);
    }
}

// Values that belong to the card as a whole, set with its first axis only.
bool nurErsteAchse(int nr)
{
    return nr == 10 || nr == 19 || nr == 304 || (nr >= 131 && nr <= 151) || (nr >= 171 && nr <= 190);
}

void achseVorgaben(int k)
{
    for (int i = 7; i < ANZ_PARAMETER; ++i) {
        int nr = parNummern[i];
        // The node and axis selection is the current selection itself.
        if (nr == 21 || nr == 22 || (k == 1 && nurErsteAchse(nr))) {
            continue;
        }
        SELECT_PAR_DEFAULT(parZeiger[i][nrAktA], nr, 0);
    }
}

// Every position of a digital image; the text ends after the last.
void bildVorgaben(int parNr)
{
    char *bild = static_cast<char *>(SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNr, 0));
    if (bild == nullptr) {
        return;
    }
    for (int e = 1; e < 32; ++e) {
        SELECT_PAR_DEFAULT(bild + e, parNr, 0);
    }
    bild[32] = '\0';
}

// Runs f for each axis of the slot as the current axis; both network axes
// of the slot, so that a one-axis card's second block is defined too.
template <class F> void jedeAchse(int slot, F f)
{
    for (int k = 0; k < 2; ++k) {
        int a = NR_NETZ_ACHSE(slot, k, 0);
        if (a < 0 || a >= ANZ_NETZACHSEN) {
            continue;
        }
        nrAktA = a;
        nrAktiveAchse = k;
        f(k);
    }
}

} // namespace

short HW_KONFIG_ACHSEN(int slot)
{
    char z = hwKonfig[slot][10];
    return (z == '1' || z == '2') ? static_cast<short>(z - '0') : 2;
}

int DEFAULT_WERTE()
{
    const int slot = QM4_nummer;
    if (!slotGueltig(slot) || NR_NETZ_ACHSE(slot, 0, 0) < 0) {
        return -1;
    }
    AuswahlSicherung auswahl;
    dateiname.clear();
    mc_dateiname[slot] = "";
    jedeAchse(slot, [](int k) {
        achsname[nrAktA] = DEFAULT_NAME;
        aufloesungSchritt[nrAktA] = 0.001;
        achsDezimalen[nrAktA] = 3;
        achseVorgaben(k);
    });
    // The second bus, sets, elements and channels, which the cache reaches
    // only at 0.
    b_busWahl = 1;
    vorgaben(10, 11);
    jedeAchse(slot, [](int) { vorgabe(12); });
    regParGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(72, 78); });
    drIstGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(63, 67); });
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    nrAktiveAchse = 0;
    for (int e = 1; e < 5; ++e) {
        vorgabe(19, e);
    }
    bildVorgaben(131);
    bildVorgaben(151);
    for (sigAufzKanal = 1; sigAufzKanal < ANZ_AUFZ_KANAELE; ++sigAufzKanal) {
        vorgaben(173, 175);
    }
    drRegParGruppe = 1;
    jedeAchse(slot, [](int) { vorgaben(202, 209); });
    SetDefaultBusConfigValues();

    achsAnzahl[slot] = 1;
    achsAktiv[slot] = 1;
    anzHwAchsen[slot] = HW_KONFIG_ACHSEN(slot);
    drRegParGruppe = sigAufzKanal = drIstGruppe = regParGruppe = b_busWahl = 0;
    anzAnalyseKanal[slot] = -1;
    return 0;
}
