// The abort choice: how far a given-up transfer takes the link down, and
// the per-card state that a new connection must build again.
#include "communication/Abbruch.h"
#include "communication/Linkhaken.h"

#include "analysis/Busstandard.h"
#include "communication/Auswahl.h"
#include "communication/Betriebsmodus.h"
#include "communication/Deskriptor.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"

namespace
{

constexpr const char *startVersion = "1.8";

// What the current slot learnt in its connection: versions, level, card
// type digit, analysis channels, and a bus address of -1.
void kartenZustandLoeschen()
{
    const int slot = QM4_nummer;
    achsGelesen[slot] = 0;
    softwareVersion[slot] = startVersion;
    versionNr[slot] = static_cast<char>('0' + QM4_VERSION_NUMMER(startVersion));
    kommStufe[slot] = '/';
    kartentypNr[slot] = TEST_KARTENTYP(kartentyp[slot].sv());
    ANAL_MESSPAR_INDIV(0);
    for (int &adresse : b_adresse[slot])
        if (adresse == -1)
            adresse = 1;
}

void betriebsartenZuruecksetzen()
{
    MODUS_WECHSEL(0, digEin, 1);
}

void eineKarte()
{
    if (!slotGueltig(QM4_nummer))
        return;
    onlineFlag[QM4_nummer] = '0';
    for (int achse = 0; achse < 2; ++achse)
        if (int n = NR_NETZ_ACHSE(QM4_nummer, achse, 0); n >= 0 && n < ANZ_NETZACHSEN)
            parGelesen[n].fill('0');
    datNeuLesen[QM4_nummer] = '1';
    kartenZustandLoeschen();
    betriebsartenZuruecksetzen();
}

void alleKarten()
{
    NETZWERK_FEHLER(-1);
    netzOnline = 0;
    onlineFlag.fill('0');
    datNeuLesen.fill('1');
    for (auto &zeile : parGelesen)
        zeile.fill('0');
    betriebsartenZuruecksetzen();
    const int gewesen = QM4_nummer;
    for (QM4_nummer = 0; QM4_nummer < ANZ_KARTEN; ++QM4_nummer)
        kartenZustandLoeschen();
    QM4_nummer = gewesen;
}

void phasenZuruecksetzen()
{
    statusZeichen[SZ_ABFRAGE_ERLAUBT] = '0';
    statusZeichen[SZ_PHASE] = '0';
    statusZeichen[SZ_NETZ_MELDUNG] = '0';
}

// All cards; a modem line stays up.
void vollAbbruch()
{
    phasenZuruecksetzen();
    KOMM_ABBRUCH(modemVerbindung == -1 ? 0 : 2);
}

// Only the current card of the network; the others stay on line.
void knotenAbbruch()
{
    KOMM_ABBRUCH(1);
    statusZeichen[SZ_PHASE] = '2';
}

bool istMaster()
{
    return slotGueltig(QM4_nummer) && netzKonfig[QM4_nummer] == '3';
}

void einzelUebertragungAbbruch()
{
    if (netzOnline == 0) {
        vollAbbruch();
        return;
    }
    // A poll suspended below us (one thread) may not lose its network:
    // only the failed card goes.
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT) {
        KOMM_ABBRUCH(1);
        return;
    }
    if (istMaster() || ComLastError() == COM_ERR_TIMEOUT)
        vollAbbruch();
    else
        knotenAbbruch();
}

} // namespace

int KOMM_ABBRUCH_WAHL(int how)
{
    // The user broke the transfer off: the link did not fail, no card goes.
    if (WaitsBroken())
        return 0;
    BUSPZD_CONFIG_INDIV(0);
    BUSZUSTAND_CONFIG_INDIV(0);
    busKonfigNeuLesen = 1;
    switch (how) {
    case 0:
        phasenZuruecksetzen();
        KOMM_ABBRUCH(0);
        break;
    case 1:
        vollAbbruch();
        break;
    case 2:
        if (netzOnline != 0)
            KOMM_ABBRUCH(1);
        else
            vollAbbruch();
        break;
    case 3:
        einzelUebertragungAbbruch();
        break;
    default:
        return -1;
    }
    linkHaken.statusAnzeige(1);
    return 0;
}

void KOMM_ABBRUCH(int how)
{
    statusZeichen[SZ_NETZ_MELDUNG] = '0';
    statusZeichen[SZ_KARTEN_MELDUNG] = '0';
    statusZeichen[SZ_INKONSISTENZ] = '2';
    if (how == 1) {
        eineKarte();
    } else if (how == 0 || how == 2) {
        if (how == 0)
            OPEN_COM(0);
        alleKarten();
    }
    b_busWahl = 0;
}
