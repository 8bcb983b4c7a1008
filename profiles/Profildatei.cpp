// The profiles of a parameter file taken into the profile store.
#include "profiles/Profilspeicher.h"

#include "parameter/Kartendaten.h"
#include "parameter/Pardatei.h"

#include <cstddef>

int PARDATEI_PROFILE_UEBERNEHMEN(const ParDateiInhalt &inhalt)
{
    const int slot = QM4_nummer;
    int ergebnis = 0;
    for (std::size_t p = 0; p < inhalt.profile.size() && p < ANZ_PROFILE && ergebnis == 0; ++p) {
        profilNr = static_cast<int>(p);
        profilAchse[p] = inhalt.profile[p].achse;
        // A profile of an axis the card does not control goes to its first axis.
        if (slot >= 0 && slot < ANZ_KARTEN && achsAktiv[slot] != 0 &&
            !(achsAktiv[slot] & (1 << profilAchse[p]))) {
            for (int a = 0; a < anzHwAchsen[slot]; ++a) {
                if (achsAktiv[slot] & (1 << a)) {
                    profilAchse[p] = a;
                    break;
                }
            }
        }
        Sequenz *satz = profilListe[p];
        for (const Sequenz &s : inhalt.profile[p].saetze) {
            SEQUENZ_IN_PUFFER(s);
            Sequenz *genommen = satz ? SEQUENZ_UEBERNEHMEN(satz) : nullptr;
            if (genommen == nullptr) {
                ergebnis = 1;
                break;
            }
            satz = genommen->naechste;
        }
    }
    profilNr = 0;
    return ergebnis;
}
