// The store or reload of every card a dialog wrote to.
#include "dialogs/Kartenbefehl.h"

#include "communication/Achswechsel.h"
#include "communication/Befehlsenden.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Netzachsen.h"

void BEFEHL_AN_KARTEN(int befehl, int mitInfo, const ProKarte<bool> &geschrieben)
{
    bool gewechselt = false;
    {
        AuswahlSicherung sicherung;
        const int aktuell = QM4_nummer;
        for (int s = 0; s < ANZ_KARTEN; ++s) {
            const auto k = std::size_t(s);
            const int achse = NR_NETZ_ACHSE(s, 0, 0);
            if (s == aktuell || !geschrieben[k] || onlineFlag[k] != '1' || achse < 0)
                continue;
            nrAktA = achse;
            if (ACHS_WECHSEL(0) >= 0) {
                gewechselt = true;
                BEFEHL_SENDEN(befehl, mitInfo);
            }
        }
    }
    // The link addressed another card meanwhile: the current one again.
    if (gewechselt)
        ACHS_WECHSEL(0);
    BEFEHL_SENDEN(befehl, mitInfo);
}
