// The modem window (panel P_MODEM of "modem.uir"): dial, hang up, free AT
// commands into the log box, the line check.
#include "communication/Modem.h"

#include "communication/Abbruch.h"
#include "communication/Linkglobals.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/modem.h"

#include <string>
#include <vector>

namespace
{

// Pairs a control of the panel with its caption in the three languages; TXT picks the one to show.
struct Beschriftung {
    int ctrl;
    Text3 text;
};

constexpr Text3 txtTitel = {"Modem Fenster", "Modem window", "Fenêtre modem"};
// beschriften walks this table, so a new control needs just a row here. P_MODEM_BEFEHL has none
// and keeps what the panel resource gives it.
constexpr Beschriftung beschriftungen[] = {
    {P_MODEM_NUMMER, {"Telefon __Nummer", "Phone __number", "__Numéro de téléphone"}},
    {P_MODEM_ONLINE_TASTE, {"__Wählen", "__Dial", "F__ormer"}},
    {P_MODEM_OFFLINE_TASTE, {"__Trennen", "D__isconnect", "__Rupture"}},
    {P_MODEM_EDITOR, {"AT Befehls __Editor", "AT command __editor", "__Éditeur de commandes AT"}},
    {P_MODEM_TEST_TASTE, {"__Prüfen", "C__heck", "__Vérifier"}},
    {P_MODEM_TONWAHL, {"T__onwahl", "__Tone Dial", "Numérotation en f__réquences"}},
    {P_MODEM_PULSWAHL, {"P__ulswahl", "__Pulse Dial", "Numérotation par i__mpulsions"}},
    {P_MODEM_CLOSE_TASTE, {"__Schliessen", "__Close", "__Fermer"}},
};
constexpr Text3 txtNummerFehlt = {"Bitte geben Sie zuerst eine Telefonnummer ein!", "Please insert first a phone number!",
                                  "Veuillez s.v.p. introduire d'abord le numéro de téléphone!"};
// The characters named here mirror the list in waehlnummerGueltig; change both together.
constexpr Text3 txtNummerUngueltig = {
    "Die Telefonnummer darf nur Ziffern, Leerzeichen\nund die Wählzeichen * # , ! @ W T P - ( ) enthalten.",
    "The phone number may hold only digits, blanks\nand the dial characters * # , ! @ W T P - ( ).",
    "Le numéro de téléphone ne peut contenir que des chiffres,\ndes espaces et les caractères de numérotation * # , ! @ W T P - ( )."};
constexpr Text3 txtPruefen = {"Die Modemverbindung wird geprüft.\nBitte warten.",
                              "The modem connection is tested.\nPlease wait.",
                              "La liaison du modem est vérifiée.\nVeuillez patienter."};
constexpr Text3 txtUnterbrochen = {"Die Modemverbindung ist unterbrochen!", "The modem connection is interrupted!",
                                   "La liaison avec le modem est interrompue!"};
constexpr Text3 txtVorhanden = {"Die Modemverbindung ist vorhanden!", "The modem connection is ok!",
                                "La liaison avec le modem est présente!"};
constexpr std::size_t MAX_ZEILEN = 20;

// The log box keeps the newest lines.
std::vector<std::string> protokoll;

// Has the signature of modemZeileAnhaengen: while the window is open, sendATBefehl delivers its
// lines here. The box text is rebuilt from protokoll each time, so dropped lines vanish from the
// display too.
void anhaengen(int panel, int control, std::string_view zeile)
{
    protokoll.emplace_back(zeile);
    // One line comes in per call, so dropping one is enough: the 21st pushes out the first.
    if (protokoll.size() > MAX_ZEILEN)
        protokoll.erase(protokoll.begin());
    std::string text;
    for (const auto &z : protokoll)
        text += z + "\n";
    ResetTextBox(panel, control, text);
}

// The French dial choices are too long for their place beside the
// buttons: each as wide as its mark and caption, side by side from the
// number field's left edge on.
void waehlartenLinks(int panel)
{
    int links = 0;
    GetCtrlAttribute(panel, P_MODEM_NUMMER, Attr::Left, &links);
    for (int c : {P_MODEM_TONWAHL, P_MODEM_PULSWAHL}) {
        // All three values are read before Left is set, so that the caption's offset is measured
        // at the old position.
        int vorher = 0, beschriftung = 0, breite = 0;
        GetCtrlAttribute(panel, c, Attr::Left, &vorher);
        GetCtrlAttribute(panel, c, Attr::LabelLeft, &beschriftung);
        GetCtrlAttribute(panel, c, Attr::LabelWidth, &breite);
        // Distance from mark to caption, plus the caption, plus 8 spare. With the control at 200,
        // its caption at 220 and 90 wide, this gives 118, and the next control starts 134 further
        // right.
        breite += beschriftung - vorher + 8;
        SetCtrlAttribute(panel, c, Attr::Left, links);
        SetCtrlAttribute(panel, c, Attr::Width, breite);
        links += breite + 16;
    }
}

void beschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    for (const auto &b : beschriftungen)
        SetCtrlAttribute(panel, b.ctrl, Attr::Label, TXT(b.text));
    // Has to follow the captions: the widths measured there are those of the French texts.
    if (sprache == 2)
        waehlartenLinks(panel);
    SetCtrlVal(panel, P_MODEM_NUMMER, telefonNummer);
}

// Runs before every wait for an event, so the handlers just change modemVerbindung and tonwahl and
// leave the controls alone.
void zustand(int panel)
{
    // States 0 and -1 look the same here: dialling stays possible even when start-up found no
    // modem.
    const bool verbunden = modemVerbindung == 1;
    SetCtrlAttribute(panel, P_MODEM_ONLINE_TASTE, Attr::Dimmed, verbunden);
    SetCtrlAttribute(panel, P_MODEM_NUMMER, Attr::Dimmed, verbunden);
    SetCtrlAttribute(panel, P_MODEM_OFFLINE_TASTE, Attr::Dimmed, !verbunden);
    SetCtrlAttribute(panel, P_MODEM_TEST_TASTE, Attr::Dimmed, !verbunden);
    SetCtrlVal(panel, P_MODEM_TONWAHL, tonwahl);
    // The two dial choices are separate controls; writing both from tonwahl keeps exactly one set.
    SetCtrlVal(panel, P_MODEM_PULSWAHL, tonwahl ? 0 : 1);
}

void waehlen(int panel)
{
    // Goes straight into the global, so even a refused number is there again when the window is
    // next opened.
    GetCtrlVal(panel, P_MODEM_NUMMER, &telefonNummer);
    if (telefonNummer.empty()) {
        MELDUNGS_FENSTER(0, 3, 0, "", TXT(txtNummerFehlt), sprache);
        SetActiveCtrl(panel, P_MODEM_NUMMER);
        return;
    }
    if (!waehlnummerGueltig(telefonNummer)) {
        MELDUNGS_FENSTER(0, 3, 0, "", TXT(txtNummerUngueltig), sprache);
        SetActiveCtrl(panel, P_MODEM_NUMMER);
        return;
    }
    // konfigTelNummer overwrites its argument, hence the copy. With tone dialling "0123" becomes
    // "atdt0w123".
    std::string befehl = telefonNummer;
    konfigTelNummer(befehl, tonwahl);
    std::string reply;
    // Result 0 just means that some line came back, "BUSY" for instance; the line counts as
    // connected only if the reply begins with CONNECT, as "CONNECT 9600" does.
    if (sendATBefehl(befehl, reply, 2, panel, P_MODEM_EDITOR) == 0 && atBeginntMit(reply, "CONNECT"))
        modemVerbindung = 1;
}

void trennen(int panel)
{
    std::string reply;
    // On a connected line the modem passes characters on as data, so the escape must come first.
    // Without an answer to it "ath" is not sent and the state stays as it was.
    if (sendATBefehl("+++", reply, 2, panel, P_MODEM_EDITOR) == 0 &&
        sendATBefehl("ath", reply, 2, panel, P_MODEM_EDITOR) == 0)
        modemVerbindung = 0;
}

void freierBefehl(int panel)
{
    std::string befehl;
    GetCtrlVal(panel, P_MODEM_BEFEHL, &befehl);
    SetCtrlVal(panel, P_MODEM_BEFEHL, "");
    if (befehl.empty()) {
        SetActiveCtrl(panel, P_MODEM_BEFEHL);
        return;
    }
    // The command is logged here and sent with echo mode 1; mode 2 would show it twice.
    anhaengen(panel, P_MODEM_EDITOR, befehl);
    std::string reply;
    // A dial command typed by hand can connect as well, so the reply is examined as in waehlen.
    if (sendATBefehl(befehl, reply, 1, panel, P_MODEM_EDITOR) == 0 && atBeginntMit(reply, "CONNECT"))
        modemVerbindung = 1;
}

void pruefen()
{
    const int sanduhr = GetWaitCursorState();
    SANDUHR(1);
    MELDUNGS_FENSTER(-1, 0, 0, TXT(txtMeldungsTitel), TXT(txtPruefen), sprache);
    // On a lost line this has already set modemVerbindung to 0, so the next zustand offers
    // dialling again.
    const int r = checkModemError();
    MELDUNGS_FENSTER(-2, 0, 0, TXT(txtMeldungsTitel), TXT(txtPruefen), sprache);
    if (r == 1) {
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtMeldungsTitel), TXT(txtUnterbrochen), sprache);
        KOMM_ABBRUCH(0);
    } else {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtVorhanden), sprache);
    }
    SANDUHR(sanduhr);
}

} // namespace

int openModemWindow()
{
    const int panel = LoadPanel(0, "modem.uir", P_MODEM);
    // Without a panel the caller still gets the line state, as after a normal close.
    if (panel < 0)
        return checkKommunikation();
    beschriften(panel);
    const int sanduhr = GetWaitCursorState();
    SANDUHR(0);
    // protokoll outlives the window; each opening starts with an empty log.
    protokoll.clear();
    modemZeileAnhaengen = anhaengen;
    InstallPopup(panel);
    for (bool offen = true; offen;) {
        zustand(panel);
        int p = 0, c = 0;
        // Anything but a commit on this panel just leads to another pass.
        if (GetUserEvent(1, &p, &c) != EV_COMMIT || p != panel)
            continue;
        switch (c) {
        case P_MODEM_NUMMER:
            SetActiveCtrl(panel, P_MODEM_ONLINE_TASTE);
            break;
        case P_MODEM_ONLINE_TASTE:
            waehlen(panel);
            break;
        case P_MODEM_OFFLINE_TASTE:
            trennen(panel);
            break;
        case P_MODEM_BEFEHL:
            freierBefehl(panel);
            break;
        case P_MODEM_TEST_TASTE:
            pruefen();
            break;
        case P_MODEM_TONWAHL:
        case P_MODEM_PULSWAHL:
            // Set from the control that was hit, not from its value: hitting the active choice
            // again leaves it active.
            tonwahl = c == P_MODEM_TONWAHL ? 1 : 0;
            break;
        case P_MODEM_CLOSE_TASTE:
            offen = false;
            break;
        default:
            break;
        }
    }
    // Unhooked before the panel goes, since commands sent later, by checkModemError for example,
    // must not write to a discarded panel.
    modemZeileAnhaengen = nullptr;
    RemovePopup(panel);
    DiscardPanel(panel);
    SANDUHR(sanduhr);
    writeModemStatus("", modemVerbindung);
    // With state 0 this also breaks off the link; 1 and -1 are passed through.
    return checkKommunikation();
}
