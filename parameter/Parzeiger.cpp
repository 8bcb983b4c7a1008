// Builds the parameter pointer cache through the dictionary.
#include "parameter/Parzeiger.h"

#include "parameter/Netzachsen.h"
#include "parameter/Auswahlsicherung.h"

namespace
{

// Fills the cache with the set selectors at 0; the number of axes cached.
int cacheFuellen()
{
    AuswahlSicherung auswahl;
    SatzwahlSicherung saetze;
    // The dictionary gives the address for the selected set, so the selectors must be 0 here:
    // achseRunden adds the set number to the cached address.
    drIstGruppe = regParGruppe = drRegParGruppe = b_busWahl = 0;
    if (trigKanal < 0 || trigKanal >= ANZ_AUFZ_KANAELE) {
        trigKanal = 0;
    }
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        const ParEintrag *e = PAR_EINTRAG(parNummern[i]);
        parTyp[i] = e ? e->typ : -1;
        // Cleared for every axis first, so axes after the break below stay null.
        parZeiger[i].fill(nullptr);
    }
    int a = 0;
    for (; a < ANZ_NETZACHSEN; ++a) {
        short erste = 0;
        int karte = -1;
        if (QM4_NR_ACHS_NR(&karte, nullptr, &erste, a, 0) < 0) {
            break;
        }
        QM4_nummer = karte;
        // Position on the card: network axis 3 on a card whose first is 2 gives 1.
        nrAktiveAchse = a - erste;
        nrAktA = a;
        sigAufzKanal = 0;
        for (int i = 0; i < ANZ_PARAMETER; ++i) {
            parZeiger[i][a] = SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNummern[i], 0);
        }
    }
    return a;
}

} // namespace

int INIT_PAR_ZEIGER()
{
    int a = cacheFuellen();
    // Set after cacheFuellen has returned, when its saving objects are already destroyed and can
    // no longer change it.
    sigAufzKanal = 0;
    return a;
}
