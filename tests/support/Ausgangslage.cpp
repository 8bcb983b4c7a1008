/*
 * Sets the shared card, axis and network globals to fixed values, then rebuilds the profile store
 * and the axis tables from them. A test that changes the axis counts afterwards must call
 * INIT_NETZ_ACHSEN again, as Grenzwertlage does.
 */
#include "Ausgangslage.h"

#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"

void AUSGANGSLAGE()
{
    INIT_PAR_INDEX();
    netzBetrieb = netzOnline = 0;
    netzKonfig = "";
    QM4_nummer = nrAktiveAchse = nrAktA = 0;
    drIstGruppe = regParGruppe = drRegParGruppe = b_busWahl = sigAufzKanal = trigKanal = profilNr = 0;
    sprache = 0;
    anzHwAchsen.fill(0);
    achsAktiv.fill(0);
    achsAnzahl.fill(0);
    kartentypNr.fill('0');
    versionNr.fill(';');
    onlineFlag.fill('0');
    aufloesungSchritt.fill(0.001);
    achsDezimalen.fill(3);
    for (int s = 0; s < ANZ_KARTEN; ++s) {
        // Index 10 is '2', a two-axis card, although anzHwAchsen stays 0.
        hwKonfig[s] = "010100111A20XXXX";
        kartentyp[s] = "";
        reglertyp[s] = {'0', '0'};
    }
    for (auto &n : achsname) {
        n = "";
    }
    INIT_PROFILE();
    INIT_NETZ_ACHSEN();
}
