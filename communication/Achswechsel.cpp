#include "communication/Achswechsel.h"

#include "communication/Auswahl.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fehlerregel.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"

#include <utility>

namespace achswechsel
{
namespace
{
// The selection parameters: the network node the master relays to, the axis.
constexpr int PAR_KNOTEN = 21;
constexpr int PAR_ACHSE = 22;

// The selection transfer of the node and the axis where they changed: it
// polls the network for an announced change, and it leaves a slave card's
// values out under the network skip rule.
int senden(bool knoten, bool achse)
{
    ParAuswahl auswahl;
    AUSWAHL_LOESCHEN(auswahl);
    for (auto [nr, gewaehlt] : {std::pair{PAR_KNOTEN, knoten}, std::pair{PAR_ACHSE, achse}})
        if (const int index = PAR_INDEX(nr); gewaehlt && index >= 0)
            auswahl.auswahl[static_cast<std::size_t>(index)] = '1';
    return AUSWAHL_SENDEN(auswahl, 1);
}
} // namespace
} // namespace achswechsel

int ACHS_WECHSEL(int)
{
    if (ACHSE_ADRESSIEREN() < 0)
        return -1;
    const int karte = QM4_nummer, achse = nrAktiveAchse;
    bool knoten = false;
    if (netzBetrieb) {
        knoten = karte != gewaehlteKarte;
        if (knoten)
            gewaehlteAchse = -1;
    } else {
        gewaehlteKarte = karte;
    }
    const bool achsWahl = achse != gewaehlteAchse;
    if (!knoten && !achsWahl)
        return 0;
    gewaehlteKarte = karte;
    gewaehlteAchse = achse;
    // Through a connected network the selection goes as to a networked card.
    const char onlineVorher = onlineFlag[karte], stufeVorher = kommStufe[karte];
    if (netzOnline) {
        onlineFlag[karte] = '1';
        kommStufe[karte] = '9';
    }
    int ergebnis = 1;
    if (onlineFlag[karte] == '0') {
        linkHaken.statusAnzeige(1);
    } else {
        const int r = achswechsel::senden(knoten, achsWahl);
        // A selection the card did not confirm is sent again next time.
        if (r != 0) {
            gewaehlteAchse = -1;
            if (netzBetrieb)
                gewaehlteKarte = -1;
        }
        DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
        linkHaken.statusAnzeige(1);
        ergebnis = r != 0 ? 2 : 1;
    }
    if (netzOnline) {
        onlineFlag[karte] = onlineVorher;
        kommStufe[karte] = stufeVorher;
    }
    return ergebnis;
}

int ACHSE_ANWAEHLEN()
{
    int r = 0;
    UNTER_FEHLER_REGEL(nullptr, {}, [&] {
        r = ACHS_WECHSEL(0);
        return r == 2 ? 1 : 0;
    });
    return r;
}
