// The timer status polls and the network error handling.
#include "communication/Statusabfrage.h"
#include "communication/Linkhaken.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Modem.h"
#include "communication/Status.h"
#include "communication/Textallg.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"

namespace statusabfrage
{
namespace
{

constexpr Text3 txtKeineAntwort = {
    "Der Achsregler reagiert nicht !\nDie Kommunikation wurde abgebrochen.",
    "The axis controller doesn't answer !\nThe communication will be interrupted.",
    "Le régulateur d'axe ne réagit pas !\nLa communication a été interrompue."};
constexpr Text3 txtKommunikationFehlerhaft = {
    "Achsregler oder Kommunikation fehlerhaft !\nDie Kommunikation wurde abgebrochen.",
    "Axis regulator or communication incorrect !\nThe communication will be interrupted.",
    "Régulateur d'axe ou communication défectueuse !\nLa communication a été interrompue."};

constexpr Text3 txtFatalTitel = {"Fataler Netzwerkfehler", "Fatal network error", "Erreur de réseau fatale"};
constexpr Text3 txtFatal = {
    "Ein Netzwerkfehler ist aufgetreten.\nBitte Netz ausschalten, einschalten und Netzverbindung\nwieder "
    "herstellen (Menü 'Datei_Netz, Netz verbinden').",
    "A network error occurred.\nPlease switch off the network and consequently switch on.\nMake network "
    "connection again (Menu 'File_Network, Connect')",
    "Une erreur réseau se manifeste. Veuillez déclancher le réseau,\nensuite le mettre de nouveau en service "
    "et créer\nune connexion réseau (Menu 'Fichier_Réseau, Connecter')"};
constexpr Text3 txtNichtFatalTitel = {"Nicht-fataler Netzwerkfehler", "Non-fatal network error",
                                      "Erreur de réseau non-fatale"};
constexpr Text3 txtNichtFatal = {
    "Der angeschlossene Achsregler meldet einen Netzwerkfehler !\nVielleicht ist jedoch momentan gar kein "
    "Netz in Betrieb.\nDie Kommunikation mit dem angeschlossenen Regler ist weiterhin möglich.",
    "The connected regulator is announcing a network error !\nPerhaps however no network is active.\nThe "
    "communication with the axis regulator keeps possible.",
    "Le régulateur d'axes annonce une erreur réseau !\nTout de même il n'y a peut-être pas de service réseau "
    "à ce moment.\nLa communication avec le régulateur reste possible."};

// Character 12 of the hardware configuration: '1' node, '2' master.
bool hatNetzRolle(int slot)
{
    return slotGueltig(slot) && (hwKonfig[slot][12] == '1' || hwKonfig[slot][12] == '2');
}

void warnung(const Text3 &titel, const Text3 &text)
{
    MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(titel), TXT(text), sprache);
}

// A timer call runs only while polling is allowed; neither call while the
// poll's status flag holds the latch.
bool darfLaufen(bool erzwungen, int meldung)
{
    return (erzwungen || statusZeichen[SZ_ABFRAGE_ERLAUBT] == '1') && statusZeichen[meldung] != '2';
}

// The shared phase: false when this call only steps it on ('2' -> '0') or
// another exchange holds the link; else the poll takes the link ('3').
// A timer call with nothing to ask leaves the turn ('0') to the other
// poll, which would else never ask while this one keeps taking it.
bool phaseNehmen(bool erzwungen, bool zuFragen)
{
    char &phase = statusZeichen[SZ_PHASE];
    if (phase != '0' && !erzwungen) {
        if (phase == '2')
            phase = '0';
        return false;
    }
    if (!erzwungen && !zuFragen)
        return false;
    phase = '3';
    return true;
}

// The network poll asks a connected network, or a single card on line
// that has a network role.
bool netzZuFragen()
{
    const int slot = QM4_nummer;
    return netzOnline != 0 ? slotGueltig(slot) : karteOnline(slot) && hatNetzRolle(slot);
}

// The card poll asks a card on line that reports a status word.
bool karteZuFragen()
{
    const int slot = QM4_nummer;
    return karteOnline(slot) && versionNr[slot] >= ';';
}

// Holds the poll phase while a poll's message is open, so that no other
// poll takes the link from under it; the phase the break-off left comes
// back afterwards.
class PhaseHalten
{
  public:
    PhaseHalten() : vorher_(statusZeichen[SZ_PHASE]) { statusZeichen[SZ_PHASE] = '3'; }
    ~PhaseHalten() { statusZeichen[SZ_PHASE] = vorher_; }
    PhaseHalten(const PhaseHalten &) = delete;
    PhaseHalten &operator=(const PhaseHalten &) = delete;

  private:
    char vorher_;
};

// The short link test. On failure the link is broken off once the running
// mark is released (the break-off waits for it), so the status line shows
// the lost link under the message that tells the user. 0 when the card
// answered.
int verbindungTesten(AbfrageLaeuft &lauf)
{
    const int r = KOMM_KURZ_TEST(0);
    // A test the user broke off says nothing about the card.
    if (r == 0 || WaitsBroken())
        return r;
    // The modem said its line is gone: told as a failed transfer finds it,
    // and every card behind the line goes off line.
    const bool leitungWeg = r == KOMM_FEHLER_MODEM && modemVerbindung == 1;
    if (leitungWeg)
        modemLeitungVerloren();
    lauf.freigeben();
    KOMM_ABBRUCH_WAHL(leitungWeg ? 1 : 3);
    const PhaseHalten halten;
    if (leitungWeg)
        KOMMUNIKATION_FEHLERMELDUNG(r);
    else
        warnung(txtMeldungsTitel, r == COM_ERR_TIMEOUT ? txtKeineAntwort : txtKommunikationFehlerhaft);
    return r;
}

// Reads one status word (slot 20 or 21) and closes the transfer; true
// when both succeeded. A network status found is handled by the read.
bool statusLesen(int slot)
{
    return DATEN_EINLESEN(0, slot, 1, DATEN_MESSWERTE) == 0 && DATEN_EINLESEN(2, 0, 0, 0) == 0;
}

void netzstatusAuswerten()
{
    if (data_netzstatus < 0)
        data_netzstatus = -2;
    if (data_netzstatus != 0)
        NETZWERK_FEHLER(1);
}

// Addresses network axis nrAktA for the poll. Announcements meanwhile are
// dropped: the flag is put back afterwards. It is held at '0', not at the
// latch, so that the skip rule for network nodes does not swallow the
// selection when a node card becomes current again.
int achseWaehlen()
{
    char &meldung = statusZeichen[SZ_NETZ_MELDUNG];
    const char vorher = meldung;
    meldung = '0';
    const int r = ACHS_WECHSEL(0);
    meldung = vorher;
    return r;
}

// The master's network status word, the master addressed for the read and
// the axis found addressed again. true when the read and its close
// succeeded.
bool masterStatusLesen()
{
    const int gefunden = nrAktA;
    int masterKarte = -1;
    const int masterAchse = NR_MASTER_ACHSE_0(&masterKarte);
    if (masterAchse < 0) {
        data_netzstatus = -2;
        return false;
    }
    int gewechselt = 0;
    if (masterKarte != QM4_nummer) {
        nrAktA = masterAchse;
        gewechselt = achseWaehlen();
    }
    bool gelesen = false;
    if ((gewechselt == 0 || gewechselt == 1) && slotGueltig(QM4_nummer)) {
        const int slot = QM4_nummer;
        const char vorher = onlineFlag[slot];
        onlineFlag[slot] = '1';
        gelesen = statusLesen(MESSWERT_NETZSTATUS);
        if (onlineFlag[slot] == '1')
            onlineFlag[slot] = vorher;
    }
    if (nrAktA != gefunden) {
        nrAktA = gefunden;
        achseWaehlen();
    }
    return gelesen;
}

// Connected network: the link test (with the current card marked on line
// for it), then the master's status word when forced or announced during
// the test.
void netzVerbunden(bool erzwungen, AbfrageLaeuft &lauf)
{
    const int slot = QM4_nummer;
    if (!slotGueltig(slot))
        return;
    const char vorher = onlineFlag[slot];
    onlineFlag[slot] = '1';
    statusZeichen[SZ_NETZ_MELDUNG] = '0';
    const int r = erzwungen ? 0 : verbindungTesten(lauf);
    if (onlineFlag[slot] != '0')
        onlineFlag[slot] = vorher;
    if (r != 0 || (!erzwungen && statusZeichen[SZ_NETZ_MELDUNG] != '1'))
        return;
    const bool gelesen = masterStatusLesen();
    if (statusZeichen[SZ_NETZ_MELDUNG] == '1')
        statusZeichen[SZ_NETZ_MELDUNG] = '2';
    if (gelesen)
        netzstatusAuswerten();
}

// A single card on line that has a network role: its own status word.
void einzelKarte(bool erzwungen, AbfrageLaeuft &lauf)
{
    const int slot = QM4_nummer;
    if (!karteOnline(slot) || !hatNetzRolle(slot))
        return;
    if (!erzwungen && verbindungTesten(lauf) != 0)
        return;
    if ((erzwungen || statusZeichen[SZ_NETZ_MELDUNG] == '1') && statusLesen(MESSWERT_NETZSTATUS))
        netzstatusAuswerten();
}

} // namespace
} // namespace statusabfrage

void NETZ_STATUS_ABFRAGE(int force)
{
    AbfrageLaeuft lauf(SZ_NETZ_ABFRAGE);
    const bool erzwungen = force == 1;
    if (!statusabfrage::darfLaufen(erzwungen, SZ_NETZ_MELDUNG) ||
        !statusabfrage::phaseNehmen(erzwungen, statusabfrage::netzZuFragen()))
        return;
    if (netzOnline != 0)
        statusabfrage::netzVerbunden(erzwungen, lauf);
    else
        statusabfrage::einzelKarte(erzwungen, lauf);
    statusZeichen[SZ_PHASE] = '2';
}

int QM4_STATUS_ABFRAGE(int force)
{
    AbfrageLaeuft lauf(SZ_KARTEN_ABFRAGE);
    const bool erzwungen = force == 1;
    if (!statusabfrage::darfLaufen(erzwungen, SZ_KARTEN_MELDUNG) ||
        !statusabfrage::phaseNehmen(erzwungen, statusabfrage::karteZuFragen()))
        return 0;
    if (statusabfrage::karteZuFragen()) {
        if (!erzwungen && statusabfrage::verbindungTesten(lauf) != 0)
            linkHaken.menuepunkteFreigeben(1);
        else if (erzwungen || statusZeichen[SZ_KARTEN_MELDUNG] == '1')
            statusabfrage::statusLesen(MESSWERT_KARTENSTATUS);
    }
    statusZeichen[SZ_PHASE] = '2';
    return 0;
}

int NETZWERK_FEHLER(int code)
{
    if (code == -1 || code == 0) {
        netzFehlerHinweis = '1';
        return 0;
    }
    char &meldung = statusZeichen[SZ_NETZ_MELDUNG];
    if (meldung == '2') // already being handled
        return 0;
    meldung = '2';
    if (data_netzstatus == 0)
        return 0;
    if (netzBetrieb != 0) {
        linkHaken.diagnose(1);
        KOMM_ABBRUCH_WAHL(1);
        statusabfrage::warnung(statusabfrage::txtFatalTitel, statusabfrage::txtFatal);
    } else if (netzFehlerHinweis != '0') {
        linkHaken.diagnose(1);
        statusabfrage::warnung(statusabfrage::txtNichtFatalTitel, statusabfrage::txtNichtFatal);
        netzFehlerHinweis = '0';
    }
    return 0;
}
