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
            // A card the link could not select gets nothing: the command
            // would reach the card still addressed.
            const int r = ACHSE_ANWAEHLEN();
            gewechselt = gewechselt || r >= 0;
            if (r == 0 || r == 1)
                BEFEHL_SENDEN(befehl, mitInfo);
        }
    }
    // The link addressed another card meanwhile: the current one again.
    if (gewechselt && ACHSE_ANWAEHLEN() == 2)
        return;
    BEFEHL_SENDEN(befehl, mitInfo);
}
