// Connecting to the card and the whole card read: the repeat question,
// the switch into network operation when the wired card is a network
// master, and the checks and scaling after the read.
#include "shell/Kartenlink.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Mutationen.h"
#include "communication/Netzkonfig.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "communication/Werttext.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "parameter/Satzsicherung.h"
#include "platform/Ui.h"
#include "profiles/Profilspeicher.h"
#include "shell/KartenlinkIntern.h"
#include "shell/KartenlinkTexte.h"
#include "shell/Slotvorgaben.h"
#include "shell/Zeitgeber.h"

#include <array>
#include <string_view>

namespace kartenlinkhaupt
{
namespace
{

constexpr std::string_view netzAbgelehnt = "44444444444444440";
constexpr char ROLLE_MASTER = '3';
constexpr char SONDERREGLER = '7';
constexpr int NETZKONFIG_FEHLERHAFT = 1;
constexpr int NETZ_ABGELEHNT = 4;
constexpr int SONDERREGLER_GEFUNDEN = 2;
constexpr int KEINE_ACHSE = 1;

int satzGelesen = 0;

int masterSlot()
{
    for (int k = 0; k < ANZ_KARTEN; ++k)
        if (netzKonfig[static_cast<std::size_t>(k)] == ROLLE_MASTER)
            return k;
    return -1;
}

// The connected card answered from another slot than the configuration's
// master: its identification goes to the master slot, which becomes current.
void zumMaster(int gefunden)
{
    const int master = masterSlot();
    if (master < 0 || master == gefunden)
        return;
    QM4_SW_Version[master] = QM4_SW_Version[gefunden];
    softwareVersion[master] = softwareVersion[gefunden];
    kartentyp[master] = kartentyp[gefunden];
    hwKonfig[master] = hwKonfig[gefunden];
    onlineFlag[master] = '1';
    onlineFlag[gefunden] = '0';
    QM4_nummer = master;
}

// The wired card is a network master: the network's configuration read
// from it and, when valid, the network connected with every card off line
// and holding its defaults. 0 connected; NETZ_ABGELEHNT for a malformed
// configuration; a failed read of the configuration gives its failure
// (the link already broken off) and leaves network operation off.
int netzEinschalten()
{
    netzBetrieb = 1;
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        hwKonfig[k][10] = '2';
        anzHwAchsen[k] = 2;
        achsAktiv[k] = 1;
    }
    if (int r = WERTE_LESEN(VERSION_TO_PC, 1, 0x25, 0); r != 0) {
        netzBetrieb = 0;
        INIT_NETZ_ACHSEN();
        return r;
    }
    int r = 0;
    if (TEST_NETZ_KONFIG(netzKonfig.sv(), 1) == NETZKONFIG_FEHLERHAFT) {
        netzKonfig = netzAbgelehnt;
        netzOnline = 0;
        r = NETZ_ABGELEHNT;
        KOMM_ABBRUCH_WAHL(1);
        LINK_MELDUNG(LinkMeldung::KeinNetzbetrieb);
    } else {
        netzOnline = 1;
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '2';
        zumMaster(QM4_nummer);
        if (statusZeichen[SZ_NETZ_MELDUNG] != '0')
            NETZ_STATUS_ABFRAGE(1);
    }
    KOMM_ABBRUCH_WAHL(2);
    NETZ_VORGABEN();
    return r;
}

enum class Weiter { Nein, Lesen, Wiederholen };

// What a failed connection leads to: the repeat question only after a
// link failure; the other failures have told the user already.
Weiter verbindungFehlgeschlagen(int r, int slot)
{
    switch (r) {
    case NICHT_WIEDERHOLT:
    case HWKONFIG_UNGUELTIG:
    case FLASH_UNVOLLSTAENDIG_1:
    case FLASH_UNVOLLSTAENDIG_2:
    case KEIN_MASTER:
    case NETZADRESSE_FALSCH:
        achsGelesen[slot] = 0;
        return Weiter::Nein;
    case VERSION_UNBEKANNT:
        LINK_MELDUNG(LinkMeldung::VerbindungAbgebrochen);
        achsGelesen[slot] = 0;
        KOMM_ABBRUCH_WAHL(2);
        return Weiter::Nein;
    default:
        if (LINK_MELDUNG(LinkMeldung::Wiederholen) != 2) {
            LINK_MELDUNG(LinkMeldung::KeineKommunikation);
            KOMM_ABBRUCH_WAHL(2);
            return Weiter::Nein;
        }
        onlineFlag[slot] = '/';
        return Weiter::Wiederholen;
    }
}

// One connection attempt with its progress window; a network master
// connects the network (its cards then off line: netzGestartet).
int verbinden(bool &netzGestartet)
{
    STATUS_UEBERTRAGUNG(TXT(txtInitialisierung), 0, 100, FORTSCHRITT_OHNE_ABBRUCH);
    int r = VERBINDUNG_HERSTELLEN();
    const int slot = QM4_nummer;
    netzGestartet = false;
    if (r == 0 && hwKonfig[slot][12] == '2' && statusZeichen[SZ_NETZ_MELDUNG] == '0') {
        r = netzEinschalten();
        netzGestartet = r == 0;
    }
    STATUS_UEBERTRAGUNG(TXT(txtInitialisierung), 100, 100, FORTSCHRITT_SCHLIESSEN);
    return r;
}

// After the parameters were read: the controller types of the two axes
// made consistent, resolutions and scaling, and the whole set validated.
int pruefen(int slot)
{
    if (REGLER_TYP_VERGLEICHEN(1) == 1) {
        LINK_MELDUNG(LinkMeldung::NeuProgrammieren);
        return TEST_PAR_TOTAL(1);
    }
    CALC_AUFL_SOLL_IST();
    PARAMETER_SKALIEREN();
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    return TEST_PAR_TOTAL(1);
}

// The first controlled axis of the card with a network axis becomes the
// current one and is selected on the card. 0, or KEINE_ACHSE.
int achseWaehlen(int slot)
{
    int r = 0;
    int achse = -1;
    for (int a = 0; a < anzHwAchsen[slot] && achse < 0; ++a)
        if (NR_NETZ_ACHSE(slot, a, 0) >= 0 && (achsAktiv[slot] & (1 << a)) != 0)
            achse = a;
    if (achse < 0) {
        achse = 0;
        r = KEINE_ACHSE;
    }
    nrAktiveAchse = achse;
    nrAktA = NR_NETZ_ACHSE(slot, achse, 0);
    if (kartenlink::achseAnwaehlen() != 0)
        r = KEINE_ACHSE;
    return r;
}

// The digital images just read count as sent.
void bilderAlsGesendet()
{
    std::array<int, ANZ_WERTE> flags{};
    int letzte = 0;
    for (int befehl : {PARA_GRP_K_TO_MC, PARA_GRP_M_TO_MC})
        SENDEWERT_VERSIONEN(&befehl, flags, &letzte, 1);
}

// Reads the connected card of `slot`: its parameters, then the checks.
// A read that failed or was cancelled ends the whole read with its result:
// such a set is neither validated nor taken as the card's.
int lesen(int slot)
{
    anzHwAchsen[slot] = hwKonfig[slot][10] == '1' ? 1 : 2;
    INIT_NETZ_ACHSEN();
    int r = SONDERREGLER_GEFUNDEN;
    if (kartentypNr[slot] != SONDERREGLER) {
        r = QM4_PARAMETER_LESEN(0);
        satzGelesen = r == 0 ? 1 : 0;
        int p = 0, c = 0;
        GetUserEvent(0, &p, &c); // a click made during the read has no effect
        seqNr = 0;
        profilNr = 0;
        if (r == 0) {
            datenGeaendert[slot] = '0';
            LIMITEN(slot, 0);
            r = pruefen(slot);
        }
    }
    if (r != 0) {
        nrAktiveAchse = 0;
        KOMM_ABBRUCH_WAHL(2);
        return r;
    }
    r = achseWaehlen(slot);
    if (karteOnline(slot))
        bilderAlsGesendet();
    return r;
}

} // namespace
} // namespace kartenlinkhaupt

void NETZ_VORGABEN()
{
    INIT_NETZ_ACHSEN();
    const int aktuell = QM4_nummer;
    for (QM4_nummer = 0; QM4_nummer < ANZ_KARTEN; ++QM4_nummer)
        DEFAULT_WERTE();
    QM4_nummer = aktuell;
    INIT_NETZ_ACHSEN();
}

int VERBINDUNG_HERSTELLEN()
{
    const int slot = QM4_nummer;
    if (!slotGueltig(slot) || NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) == ABFRAGE_WARTEN_ABGELEHNT)
        return KEINE_VERBINDUNG;
    onlineFlag[slot] = '1';
    int r = 0;
    if (netzOnline) {
        r = KOMMUNIKATION_TEST(TEST_IM_NETZ, 1);
    } else {
        if (modemVerbindung == 0)
            openModemWindow();
        if (modemVerbindung == 0) {
            LINK_MELDUNG(LinkMeldung::KeineModemVerbindung);
            KOMM_ABBRUCH_WAHL(0);
            r = NICHT_WIEDERHOLT;
        } else {
            r = KOMMUNIKATION_TEST(modemVerbindung == 1 ? TEST_IM_NETZ : TEST_OHNE_NETZ, 1);
        }
    }
    statusZeichen[SZ_PHASE] = '2';
    return r;
}

int ACHSREGLER_SATZ_GELESEN()
{
    return kartenlinkhaupt::satzGelesen;
}

int ACHSREGLER_LESEN(int verbinden_)
{
    kartenlinkhaupt::satzGelesen = 0;
    if (!slotGueltig(QM4_nummer))
        return KEINE_VERBINDUNG;
    SanduhrZustand sanduhr;
    SetWaitCursor(1);
    AbfrageSperre sperre;
    int r = 0;
    for (;;) {
        bool netzGestartet = false;
        if (verbinden_ == 1)
            r = kartenlinkhaupt::verbinden(netzGestartet);
        const int slot = QM4_nummer;
        if (r != 0) {
            if (kartenlinkhaupt::verbindungFehlgeschlagen(r, slot) == kartenlinkhaupt::Weiter::Wiederholen)
                continue;
            break;
        }
        if (verbinden_ == 1 && !netzOnline) {
            // Read over the defaults of the card's own type, as a take-over
            // reads it, so that what the card does not hold is the same
            // whichever road read it; a set that did not come in whole is
            // put back.
            const Satzsicherung satz;
            DEFAULT_WERTE();
            r = kartenlinkhaupt::lesen(slot);
            if (r != 0 && kartenlinkhaupt::satzGelesen == 0)
                satz.zurueck();
        } else {
            r = kartenlinkhaupt::lesen(slot);
        }
        // The network start-up took the master off line on purpose: that
        // its read found it off line is no failure of the start-up.
        if (netzGestartet && r == LESEN_OFFLINE)
            r = 0;
        break;
    }
    kartenlink::abfragenEinschalten();
    return r;
}
