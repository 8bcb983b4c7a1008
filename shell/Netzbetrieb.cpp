// The transitions between single-card operation, network operation and
// the connected network, and what each one does.
#include "shell/Netzbetrieb.h"

#include "communication/Abbruch.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Netzkonfig.h"
#include "communication/Status.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parzeiger.h"
#include "parameter/Texte.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenlink.h"
#include "shell/KartenlinkTexte.h"

#include <string>

namespace netzbetrieb
{
namespace
{

// NETZBETRIEB_SETZEN compares the result with -1 directly, so this value cannot be changed here
// alone.
constexpr int ABGELEHNT = -1;
constexpr int CODE_NETZKONFIG = 0x25;

constexpr Text3 txtNetzAbbruch = {"Die Verbindung zum Netz wird abgebrochen !",
                                  "The network connection will be interrupted !",
                                  "La connexion avec le réseau sera interrompue !"};
constexpr Text3 txtErstOffline = {"Bitte schalten Sie zuerst in OffLine Modus,\n(Menü 'Datei_On Line/Off Line')",
                                  "Please first switch into offline mode,\n(Menu 'File_On Line/Off Line').",
                                  "Veuillez d'abord changer en mode offline,\n(menu 'Fichier_On Line/Off Line')"};
constexpr Text3 txtErstTrennen = {
    "Bitte schalten Sie zuerst die Netzverbindung aus,\nund verlassen Sie das Menü mit 'OK'\nSchalten Sie "
    "im zweiten Schritt den Netzbetrieb aus.",
    "Please switch off the network connection first,\nand quit the menu by 'OK'\nIn a second step swich "
    "off the network service.",
    "Veuillez d'abord interrompre la connexion réseau,\net quitter le menu par 'OK'\nAprès veuillez "
    "terminer le service réseau."};
constexpr Text3 txtUngueltig = {"Ungültige Netzeinrichtung !", "Net configuration not valid !",
                                "Configuration réseau invalable !"};
constexpr Text3 txtNichtAktiv = {"Dieser Uebergang ist momentan nicht aktiv !",
                                 "This state transition isn't active at the moment !",
                                 "Cette transformation n'est pas actuellement active !"};
constexpr Text3 txtKeinMaster = {"Es ist kein Master angeschlossen !", "No Master connected !",
                                 "Pas de Maître connecté !"};
constexpr Text3 txtKeinNetzbetrieb = {
    "Es ist kein On-Line Netzbetrieb möglich !\nFür mehr Information wählen Sie das\nMenü "
    "'Konfiguration_Netz'.",
    "No On Line Net Service possible !\nMore details in menu 'Configuration_Menu'",
    "Pas de service réseau on-line possible !\nPour plus d'informations voir le menu\n'Configuration_Réseau'."};
constexpr Text3 txtGeaendert = {"Ihre Netzeinstellungen werden geändert !",
                                "Your network settings will be changed !",
                                "Vos ajustements de réseau seront changés !"};

// Returns the user's answer. With art 1 the text is a question and 2 means consent; with art 0 it
// is a plain notice and the callers ignore the result.
int melden(int art, int icon, const Text3 &text)
{
    return MELDUNGS_FENSTER(art, icon, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// The range is tested first because masterSlot may hand in -1, which would index outside
// onlineFlag. Any character but '0' counts as on line.
bool online(int slot)
{
    return slot >= 0 && slot < ANZ_KARTEN && onlineFlag[slot] != '0';
}

// The position in netzKonfig is the slot number, and the lowest slot marked '3' wins. hwKonfig
// marks the master differently, with '2' at index 12, so the two characters must not be mixed up.
// Without a master the result is -1, which online() takes as not on line.
int masterSlot()
{
    for (int k = 0; k < ANZ_KARTEN; ++k)
        if (netzKonfig[static_cast<std::size_t>(k)] == '3')
            return k;
    return -1;
}

void neuNummerieren()
{
    // Called for its effect alone: the result is dropped and the last argument is 1, where
    // ersteAchse passes 0 and evaluates the result.
    QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 0, 1);
    NR_NETZ_ACHSE(0, 0, 1);
    INIT_PAR_ZEIGER();
}

// The first present network axis becomes current; false when there is none.
bool ersteAchse()
{
    for (int n = 0; n < ANZ_NETZACHSEN; ++n)
        if (QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, n, 0) == 1) {
            nrAktA = n;
            return true;
        }
    // Without any present axis nrAktA still gets a valid index; the false result makes verbinden
    // refuse.
    nrAktA = 0;
    return false;
}

// Reads the network configuration from the connected master and checks
// it; the configuration before is kept for every refusal.
bool konfigurationLesen(int code)
{
    // Index 12 holds the card's network role, '2' being the master. This comes before any
    // transfer, so netzKonfig needs no restoring on this exit.
    if (hwKonfig[QM4_nummer][12] != '2') {
        melden(0, 4, txtKeinMaster);
        return false;
    }
    // A real copy, not the view from sv(), because the read below overwrites the text that view
    // refers to.
    const std::string vorher(netzKonfig.sv());
    if (WERTE_LESEN(VERSION_TO_PC, 1, CODE_NETZKONFIG, 0) != 0) {
        netzKonfig = vorher;
        return false;
    }
    // Any nonzero result refuses here, while loading a file rejects only NETZKONFIG_UNGUELTIG.
    if (TEST_NETZ_KONFIG(netzKonfig.sv(), 1) != 0) {
        netzKonfig = vorher;
        melden(0, 0, txtKeinNetzbetrieb);
        return false;
    }
    // Only code 6, connecting from within network operation, asks before the settings change; code
    // 56, coming from single-card operation, takes the master's configuration without a question.
    // The conditions run left to right, so an unchanged configuration raises no question either.
    if (code == 6 && netzKonfig.sv() != vorher && melden(1, 3, txtGeaendert) != 2) {
        netzKonfig = vorher;
        return false;
    }
    return true;
}

int verbinden(int code)
{
    // The dialog has already set netzOnline to 1. It goes back to 0 while the link is being made
    // and becomes 1 again only once that has worked.
    netzOnline = 0;
    nrAktiveAchse = 0;
    QM4_nummer = 0;
    gewaehlteKarte = gewaehlteAchse = -1;
    const int r = VERBINDUNG_HERSTELLEN();
    // Two conditions for a working link: the call must succeed and the network message status must
    // be '0'.
    if (r != 0 || statusZeichen[SZ_NETZ_MELDUNG] != '0') {
        KOMM_ABBRUCH_WAHL(1);
        netzOnline = 0;
        MENUPUNKTE_FREIGEBEN(0);
        return ABGELEHNT;
    }
    netzOnline = 1;
    // netzOnline is already 1 while the configuration is read and is taken back if that is
    // refused. KOMM_ABBRUCH_WAHL gets 2 only on acceptance; the refusals here and trennen pass 1.
    const bool angenommen = konfigurationLesen(code);
    if (angenommen) {
        KOMM_ABBRUCH_WAHL(2);
        neuNummerieren();
    } else {
        KOMM_ABBRUCH_WAHL(1);
        netzOnline = 0;
    }
    // Runs after a refusal as well, so that nrAktA is settled before the menu is recomputed.
    const bool achse = ersteAchse();
    MENUPUNKTE_FREIGEBEN(0);
    // An accepted configuration without a present axis still counts as refused, and the caller
    // then puts the flags back.
    return angenommen && achse ? 0 : ABGELEHNT;
}

int trennen(bool nummerieren)
{
    // Asked before anything is touched: without consent (2) the link stays up, and the -1 makes
    // the dialog restore its flags.
    if (melden(1, 3, txtNetzAbbruch) != 2)
        return ABGELEHNT;
    KOMM_ABBRUCH_WAHL(1);
    // Only code 14 renumbers, as it ends network operation too; after 7 and 11 network operation
    // goes on.
    if (nummerieren)
        neuNummerieren();
    MENUPUNKTE_FREIGEBEN(0);
    return 0;
}

int ausfuehren(int code)
{
    // The codes come from NETZ_ZUSTAND_UEBERGANG. Of these, 9, 10, 15, 16, 17 and -1 only show why
    // the change is impossible and alter nothing.
    switch (code) {
    case 0:
        return 0;
    case 5:
        neuNummerieren();
        MENUPUNKTE_FREIGEBEN(0);
        return 0;
    case 6:
    case 56:
        return verbinden(code);
    case 7:
    case 11:
        return trennen(false);
    // Network operation ends without a connection to close: the first axis is selected before the
    // axes are renumbered.
    case 8:
        nrAktA = 0;
        ACHS_WECHSEL(0);
        neuNummerieren();
        MENUPUNKTE_FREIGEBEN(0);
        return 0;
    case 9:
    case 10:
        melden(0, 3, txtErstOffline);
        return ABGELEHNT;
    case 14:
        return trennen(true);
    case 15:
    case 16:
    case 17:
        melden(0, 3, txtErstTrennen);
        return ABGELEHNT;
    case -1:
        melden(0, 4, txtUngueltig);
        return ABGELEHNT;
    default:
        melden(0, 3, txtNichtAktiv);
        return ABGELEHNT;
    }
}

} // namespace
} // namespace netzbetrieb

int NETZ_ZUSTAND_UEBERGANG(int neuBetrieb, int neuOnline, int altBetrieb, int altOnline)
{
    if (neuBetrieb == altBetrieb && neuOnline == altOnline)
        return 0;
    const bool karte = netzbetrieb::online(QM4_nummer);
    // From single-card operation. With a card on line both targets are refused (9, 10). Otherwise
    // (0,0) to (1,0) gives 5, and (0,0) to (1,1) gives 56.
    if (altBetrieb == 0) {
        if (neuBetrieb == 0)
            return -1;
        if (neuOnline == 0)
            return karte ? 10 : 5;
        return karte ? 9 : 56;
    }
    if (neuBetrieb == 0) {
        if (altOnline == 0)
            return 8;
        const int m = netzbetrieb::masterSlot();
        const bool master = netzbetrieb::online(m);
        // 14 is the only way out of a connected network that ausfuehren carries out: no master is
        // configured, or neither the card nor the master is on line. Otherwise 15 means only the
        // master is on line, 16 only the card, 17 both.
        if (m < 0 || (!karte && !master))
            return 14;
        if (!karte)
            return 15;
        return master ? 17 : 16;
    }
    // Network operation is on before and after, and equal pairs have left at the top, so only the
    // connection can differ here.
    if (neuOnline == 1)
        return 6;
    return karte ? 11 : 7;
}

int NETZ_BETRIEB_MUT(int code)
{
    const int r = netzbetrieb::ausfuehren(code);
    // Read after the transition, not before, because verbinden sets QM4_nummer to 0.
    const int slot = QM4_nummer;
    // '0' for a slot out of range matches neither role tested below.
    const char rolle = slot >= 0 && slot < ANZ_KARTEN ? hwKonfig[slot][12] : '0';
    // Also evaluated after a refusal. While the network is connected, NETZBETRIEB_SETZEN
    // afterwards replaces the phase '2' by '0'.
    if (netzOnline == 1 || (netzbetrieb::online(slot) && (rolle == '1' || rolle == '2'))) {
        statusZeichen[SZ_PHASE] = '2';
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
    }
    return r;
}
