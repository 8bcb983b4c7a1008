#include "communication/Achswechsel.h"
#include "communication/Linkhaken.h"

#include "communication/Befehle.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "communication/Spaeter.h"
#include "communication/Werttext.h"

#include "parameter/Gruppenbyte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include <tuple>

namespace
{

// The selection send of the two addressing parameters: their texts at
// their wire addresses, one telegram, framed; no retry (the callers
// decide). The general selection transfer takes this over when it lands.
int adresseSenden(bool knoten, bool achse)
{
    WERT_LOESCHEN(1);
    int befehl = 0;
    for (auto [nr, wert, gewaehlt] :
         {std::tuple{21, &QM4_nummer, knoten}, std::tuple{22, &nrAktiveAchse, achse}}) {
        int code = 0;
        if (gewaehlt && GRUPPE_BYTE_NR(nr, 0, &befehl, &code, 1))
            PAR_TO_WERT(wert, TYP_INT, -1.0, 0, code - BYTE_CODE_VERSATZ);
    }
    if (befehl == 0)
        return 0;
    int fehler = STEUER_BEFEHLE(MC_ON, 0);
    SENDEN_GRUPPEN_MELDUNG(befehl);
    if (int r = GRUPPE_SENDEN_1(befehl, 1); r != 0)
        fehler = r;
    if (int r = STEUER_BEFEHLE(MC_OFF, 0); r != 0)
        fehler = r;
    return fehler;
}

} // namespace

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
        const int r = adresseSenden(knoten, achsWahl);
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
