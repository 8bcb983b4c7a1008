// The window of the On Line / Off Line item: take a single card off line,
// or choose between taking the card's set over and programming the card;
// in a network, per card, with bringing a card on line or off line.
#include "parameter/Kartendaten.h"
#include "shell/Kartenprogramm.h"

#include "communication/Abbruch.h"
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fehlerregel.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/meldung.h"
#include "shell/Kartenlink.h"
#include "shell/KartenlinkIntern.h"
#include "shell/KartenlinkTexte.h"
#include "shell/Kartenprofil.h"
#include "shell/Statuszeile.h"

#include <string>

namespace verbindungswahl
{
namespace
{

// A card whose kartentypNr has this value is not programmed; kartenAktion treats the request as
// failed.
constexpr char SONDERREGLER = '7';
// Returned when no window could be loaded, the network is not connected, or the user declined to
// disconnect.
constexpr int NICHTS = -1;
// The single card was taken off line after the confirmation, without opening the window.
constexpr int OHNE_FENSTER = 2;
constexpr int NETZ_VERLOREN = -3;

constexpr Text3 txtTitelNetz = {"Kommunikation mit Achsregler", "Communication with axis controller",
                                "Communication avec le régulateur d'axe"};
constexpr Text3 txtTitelEinzeln = {"Verbindung wieder herstellen", "Restore communication",
                                   "Regénérer la communication"};
constexpr Text3 txtUebernehmen = {"Über__nehmen", "__Receive", "__Importer"};
constexpr Text3 txtProgrammieren = {"Neu __Programmieren", "Re__programming", "Re__programmer"};
constexpr Text3 txtOffLine = {"__OffLine", "__OffLine", "__OffLine"};
constexpr Text3 txtFrageEinzeln = {
    "Möchten Sie die Daten\nvom Achsregler übernehmen\n\noder\n\nden Achsregler neu\nmit den aktuellen "
    "Daten\nprogrammieren?",
    "Do you want to Receive\naxis controller data\n\nor\n\ndo you want to program\nthe axis "
    "controller\nwith the new\nactual data?",
    "Voulez-vous importer les\ndonnées du régulateur d'axe\n\nou\n\nvoulez-vous reprogrammer\nle "
    "régulateur d'axe\navec les nouvelles données\nactuelles?"};
constexpr Text3 txtNetzOnline = {
    "Möchten Sie die Verbindung\nzur gewählten Achse abbrechen\n(OffLine)?",
    "Do you want to disconnect the\ncommunication with the selected axis\n(OffLine)?",
    "Voulez-vous interrompre la communication\navec l'axe selectionné\n(OffLine)?"};
constexpr Text3 txtNetzOffline = {"Verbindung zur gewählten\nAchse wiederherstellen",
                                  "Restore communication with\nselected axis",
                                  "Regénérer la communication\navec l'axe selectionné"};
constexpr Text3 txtKeinNetz = {
    "Bitte stellen Sie zuerst eine Netzverbindung her,\noder schalten Sie den Netzbetrieb aus "
    "!\nMenü 'Datei_Netz'",
    "Please first make a network connection,\nor switch off the network mode !\nMenu 'File_Network'",
    "Veuillez d'abord connecter le réseau,\nou terminer le service réseau !\nMenu 'Fichier_Réseau'"};
constexpr Text3 txtWirdAbgebrochen = {"Die Verbindung mit\ndem Achsregler\nwird abgebrochen!",
                                      "The axis controller\nwill be disconnected!",
                                      "La liaison avec\nle régulateur d'axe\nsera interrompue!"};

// The link state the window shows last: -1 none yet.
int gezeigterZustand = -1;

bool netzVerloren()
{
    return netzBetrieb && !netzOnline;
}

bool abbrechenBestaetigt()
{
    // Only answer 2 counts as consent; any other answer leaves the link alone.
    return MELDUNGS_FENSTER(1, 3, 1, TXT(txtWarnungTitel), TXT(txtWirdAbgebrochen), sprache) == 2;
}

void einzelkarteLayout(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitelEinzeln));
    SetCtrlAttribute(panel, P_ACHS_1_ACHSE, Attr::Visible, 0);
    SetCtrlAttribute(panel, P_ACHS_1_TASTE_OFF, Attr::Visible, 0);
    SetCtrlVal(panel, P_ACHS_1_TEXTMSG, TXT(txtFrageEinzeln));
    SetCtrlAttribute(panel, P_ACHS_1_TEXTMSG, Attr::Top, 30);
    int hoehe = 0;
    // The height is read after the text is set, and the row of keys is placed from it. A text 160
    // high puts the keys at 210 and makes the panel 256 high.
    GetCtrlAttribute(panel, P_ACHS_1_TEXTMSG, Attr::Height, &hoehe);
    const int zeile = 30 + hoehe + 20;
    int links = 60;
    for (int c : {P_ACHS_1_TASTE_UEB, P_ACHS_1_TASTE_PR, P_ACHS_1_TASTE_ABBR}) {
        int breite = 0;
        GetCtrlAttribute(panel, c, Attr::Width, &breite);
        SetCtrlAttribute(panel, c, Attr::Top, zeile);
        SetCtrlAttribute(panel, c, Attr::Left, links);
        links += breite + 16;
    }
    SetPanelAttribute(panel, Attr::Height, zeile + 26 + 20);
}

void fokus(int panel)
{
    if (netzBetrieb)
        SetActiveCtrl(panel, P_ACHS_1_ACHSE);
    else
        SetActiveCtrl(panel, karteOnline() ? P_ACHS_1_TASTE_OFF : P_ACHS_1_TASTE_UEB);
}

// The card profile shown before a take-over or programming, to put back
// when it fails.
struct Kartenprofil {
    std::string typ, version, hw;
};

Kartenprofil profilMerken()
{
    // Copies the texts, because the transfer may change the global profile and the old values are
    // needed afterwards.
    const int s = QM4_nummer;
    return {std::string(kartentyp[s].sv()), std::string(softwareVersion[s].sv()), std::string(hwKonfig[s].sv())};
}

// What a handled event means for the loop in fenster: Weiter keeps the window open, Ende closes it
// with the result so far, and NetzWeg closes it because the network connection is gone.
enum class Schritt { Weiter, Ende, NetzWeg };

Schritt nachAktion(int panel)
{
    // Tested before the refresh, so that no axis list is rebuilt for a lost network.
    if (netzVerloren())
        return Schritt::NetzWeg;
    ACHSR_NEU_JA_NEIN_BESCHR_1(panel, 1);
    VEXO_STATUS_ANZEIGE(1);
    return Schritt::Weiter;
}

// Take over (programmieren false) or programming, with the common tail.
Schritt kartenAktion(int panel, bool programmieren, int &ergebnis)
{
    const bool einzeln = !netzBetrieb;
    // In single-card operation the window goes before the transfer starts, and the action always
    // ends it. In a network it stays open for the next card.
    if (einzeln)
        RemovePopup(panel);
    const Kartenprofil alt = profilMerken();
    // The transfer runs only when the link was made. r carries the first failure on, so one check
    // below covers linking, taking over and programming.
    int r = VERBINDUNG_HERSTELLEN();
    if (r == 0) {
        if (!programmieren)
            r = ACHSREGLER_UEBERNEHMEN();
        else
            r = kartentypNr[QM4_nummer] == SONDERREGLER ? 2 : ACHSREGLER_PROGRAMMIEREN();
    }
    // Any failure puts the old profile back, so the slot does not keep that of a card that was not
    // taken over. Result 1 skips the disconnect here; other failures, including the refused card
    // type with 2, also break the link.
    if (r != 0) {
        KARTEN_PROFIL_RUECKSETZEN(alt.typ, alt.version, alt.hw);
        if (r != 1)
            KOMM_ABBRUCH_WAHL(2);
    }
    ergebnis = r;
    // The online state is asked again because the failure branch may just have taken the card off
    // line.
    if (karteOnline())
        DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
    const auto l = kartenlink::lageVon(QM4_nummer);
    // A connected network is enough by itself; otherwise the card must be online and its slot
    // position must be that of a network card.
    if (netzOnline || (karteOnline() && kartenlink::netzkarte(l))) {
        statusZeichen[SZ_PHASE] = '2';
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
    }
    if (einzeln) {
        VEXO_STATUS_ANZEIGE(1);
        return Schritt::Ende;
    }
    return nachAktion(panel);
}

Schritt achseGewaehlt(int panel)
{
    // Starts with the current axis, so a read that delivers nothing counts as no change.
    int n = nrAktA;
    GetCtrlVal(panel, P_ACHS_1_ACHSE, &n);
    if (n != nrAktA) {
        int karte = QM4_nummer, achse = nrAktiveAchse;
        // Works on local copies. Card, axis and network axis are taken over together and only on
        // result 1, so the three globals never describe different axes.
        if (QM4_NR_ACHS_NR(&karte, &achse, nullptr, n, 0) == 1) {
            QM4_nummer = karte;
            nrAktiveAchse = achse;
            nrAktA = n;
        }
        // Also sets the list back to nrAktA, which undoes the shown choice when the conversion
        // failed.
        ACHSR_NEU_JA_NEIN_BESCHR_1(panel, 1);
    }
    // A selection the card does not confirm is sent once more, then shown
    // and broken off: the window never offers a card it could not reach.
    ACHSE_ANWAEHLEN();
    VEXO_STATUS_ANZEIGE(1);
    return nachAktion(panel);
}

Schritt offLine(int panel)
{
    // Declining leaves the link as it is; the window is refreshed and stays open either way.
    if (abbrechenBestaetigt())
        KOMM_ABBRUCH_WAHL(2);
    return nachAktion(panel);
}

Schritt behandeln(int panel, int ctrl, int &ergebnis)
{
    // Only the take-over and programming keys set ergebnis. Selecting an axis or going off line
    // leaves the result of the last transfer standing.
    switch (ctrl) {
    case P_ACHS_1_ACHSE:
        return netzBetrieb ? achseGewaehlt(panel) : Schritt::Weiter;
    case P_ACHS_1_TASTE_UEB:
        return kartenAktion(panel, false, ergebnis);
    case P_ACHS_1_TASTE_PR:
        return kartenAktion(panel, true, ergebnis);
    case P_ACHS_1_TASTE_OFF:
        return netzBetrieb ? offLine(panel) : Schritt::Weiter;
    case P_ACHS_1_TASTE_ABBR:
        // Only takes the popup down; fenster still discards the panel after its loop.
        RemovePopup(panel);
        return Schritt::Ende;
    default: // the Escape key keeps the window
        return Schritt::Weiter;
    }
}

int fenster()
{
    const int panel = LoadPanel(0, "meldung.uir", P_ACHS_1);
    if (panel < 0)
        return NICHTS;
    ACHSR_NEU_JA_NEIN_BESCHR_1(panel, 0);
    InstallPopup(panel);
    // The online flags can change while the window is open, not only through its keys. Comparing
    // with this copy finds such a change and refreshes the window just once for it.
    auto kopie = onlineFlag;
    int ergebnis = 0;
    for (Schritt s = Schritt::Weiter; s == Schritt::Weiter;) {
        if (onlineFlag != kopie) {
            kopie = onlineFlag;
            ACHSR_NEU_JA_NEIN_BESCHR_1(panel, 1);
        }
        if (netzVerloren()) {
            s = Schritt::NetzWeg;
            break;
        }
        int p = 0, c = 0;
        // Commits from other panels are ignored, since their control numbers could match those of
        // this window.
        if (GetUserEvent(0, &p, &c) == EV_COMMIT && p == panel)
            s = behandeln(panel, c, ergebnis);
        // A lost network replaces the result the transfer has just stored.
        if (s == Schritt::NetzWeg)
            ergebnis = NETZ_VERLOREN;
    }
    DiscardPanel(panel);
    return ergebnis;
}

} // namespace
} // namespace verbindungswahl

// With refresh 0 the labels and layout are set once, before the window is shown; any other value
// only updates the axis list, the link state and the focus.
void ACHSR_NEU_JA_NEIN_BESCHR_1(int panel, int refresh)
{
    if (refresh == 0) {
        // No real state equals -1, so the first network pass below always writes the message and
        // the dimming.
        verbindungswahl::gezeigterZustand = -1;
        SetCtrlAttribute(panel, P_ACHS_1_TASTE_UEB, Attr::Label, TXT(verbindungswahl::txtUebernehmen));
        SetCtrlAttribute(panel, P_ACHS_1_TASTE_PR, Attr::Label, TXT(verbindungswahl::txtProgrammieren));
        SetCtrlAttribute(panel, P_ACHS_1_TASTE_OFF, Attr::Label, TXT(verbindungswahl::txtOffLine));
        SetCtrlAttribute(panel, P_ACHS_1_TASTE_ABBR, Attr::Label, TXT(txtSchliessen));
        // Puts the control far to the right, out of view; its commit ends in the default case of
        // behandeln.
        SetCtrlAttribute(panel, P_ACHS_1_TASTE_ESC, Attr::Left, 2000);
        if (netzBetrieb) {
            SetPanelAttribute(panel, Attr::Title, TXT(verbindungswahl::txtTitelNetz));
            SetCtrlAttribute(panel, P_ACHS_1_ACHSE, Attr::Label, TXT(txtAchse));
        } else {
            verbindungswahl::einzelkarteLayout(panel);
        }
    }
    if (netzBetrieb) {
        ACHSLISTE(panel, P_ACHS_1_ACHSE, 1);
        SetCtrlVal(panel, P_ACHS_1_ACHSE, nrAktA);
        const int zustand = karteOnline() ? 1 : 0;
        // Message and keys are rewritten only when the state changes. Online (1) dims taking over
        // and programming and leaves the off-line key usable; offline (0) does the reverse.
        if (zustand != verbindungswahl::gezeigterZustand) {
            verbindungswahl::gezeigterZustand = zustand;
            SetCtrlVal(panel, P_ACHS_1_TEXTMSG,
                       TXT(zustand ? verbindungswahl::txtNetzOnline : verbindungswahl::txtNetzOffline));
            SetCtrlAttribute(panel, P_ACHS_1_TASTE_UEB, Attr::Dimmed, zustand);
            SetCtrlAttribute(panel, P_ACHS_1_TASTE_PR, Attr::Dimmed, zustand);
            SetCtrlAttribute(panel, P_ACHS_1_TASTE_OFF, Attr::Dimmed, 1 - zustand);
        }
    }
    verbindungswahl::fokus(panel);
}

int ACHSR_NEU_JA_NEIN_1()
{
    SanduhrZustand sanduhr;
    SetWaitCursor(0);
    // Three cases in order: a network that is not connected gets only a message, a single online
    // card is offered disconnecting, and the rest opens the window. The window therefore starts in
    // single-card operation only with the card off line.
    if (netzBetrieb && !netzOnline) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(verbindungswahl::txtKeinNetz), sprache);
        return verbindungswahl::NICHTS;
    }
    if (!netzBetrieb && karteOnline()) {
        if (!verbindungswahl::abbrechenBestaetigt())
            return verbindungswahl::NICHTS;
        KOMM_ABBRUCH_WAHL(2);
        return verbindungswahl::OHNE_FENSTER;
    }
    return verbindungswahl::fenster();
}
