// The network-configuration dialog: the role of the card at each network
// ID and the network control mode; reads the configuration of a master
// wired to the PC (or the ID of a slave) and writes one into a master.
// While the PC is connected to the network it only shows the configuration.
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Netzkonfig.h"
#include "communication/Serhand.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Konfig.h"
#include "dialogs/Netzkonflogik.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/netzkonfig.h"

#include <array>
#include <string>

namespace netzkonfdialog
{
namespace
{

// Runs a popup whose rings show a configuration string, one digit per ring, and loops over its
// buttons until OK or Cancel closes it. Read and Send connect to the wired card and borrow the
// global netzKonfig for the transfer; scope guards put it and the slot's identity back, so the
// dialog's own copy konfig carries the data between the steps. OK tests konfig and hands it to
// NETZ_KONFIG_AENDERN, while Cancel returns to the value held on entry. Once a Send has succeeded,
// leaving the dialog also makes the card save or drop what was written.
constexpr int ICON_FRAGE = 1, ICON_WARNUNG = 4;
constexpr int LINKS_SCHLIESSEN = 277; // Close alone, in the middle
constexpr int FARBE_WEISS = UiRgb(255, 255, 255), FARBE_GRAU = UiRgb(192, 192, 192);
// Zero-based index into hwKonfig; NETZKONF_ROLLE takes '1' there as slave and '2' as master.
constexpr std::size_t HW_NETZROLLE = 12;

// The ring table: index = character of `netzKonfig`.
constexpr std::array<int, NETZKONF_RINGE> ringe = {
    P_NETZ_1_ANSCHL_0,  P_NETZ_1_ANSCHL_1,  P_NETZ_1_ANSCHL_2,  P_NETZ_1_ANSCHL_3,  P_NETZ_1_ANSCHL_4,
    P_NETZ_1_ANSCHL_5,  P_NETZ_1_ANSCHL_6,  P_NETZ_1_ANSCHL_7,  P_NETZ_1_ANSCHL_8,  P_NETZ_1_ANSCHL_9,
    P_NETZ_1_ANSCHL_10, P_NETZ_1_ANSCHL_11, P_NETZ_1_ANSCHL_12, P_NETZ_1_ANSCHL_13, P_NETZ_1_ANSCHL_14,
    P_NETZ_1_ANSCHL_15, P_NETZ_1_REGNET};

constexpr Text3 txtTitel = {"Netz Konfiguration", "Network configuration", "Configuration réseau"};
constexpr Text3 txtRegnet = {"Multi-Achsen\nGleichlauf", "Multi axes\nsynchronism", "Synchronisme\nmulti-axes"};
constexpr Text3 txtNetzId = {"Netz ID", "Net ID", "ID Réseau"};
constexpr Text3 txtAnschluss = {"Anschluss", "Connection", "Connexion"};
constexpr Text3 txtLesen = {"__Lesen", "__Read", "__Lire"};
constexpr Text3 txtSenden = {"__Senden", "__Send", "__Transmettre"};
// The index is the ring value and so the digit in the configuration: '3' at position 5 shows
// network ID 5 as master. Reordering the entries would change the meaning of stored
// configurations.
constexpr std::array<Text3, 5> txtRollen = {{
    {"nicht vorhanden", "not present", "non présent"},
    {"nicht im Regelverbund", "not in control association", "pas en cercle régulation"},
    {"Slave", "slave", "esclave"},
    {"Master", "master", "maître"},
    {"Fehler", "error", "erreur"},
}};
// The index is again the digit, here of the last character. NETZ_KONF_BESCHR removes entries 0 and
// 1 from the ring, but they must stay in this table so that the other two keep the values 2 and 3.
constexpr std::array<Text3, 4> txtModi = {{
    {"Keine Netzregelung", "No network control", "Pas de régulation par réseau"},
    {"Master-Slave (Local Bus)", "Master-Slave (Local bus)", "Maître-Esclave (Bus local)"},
    {"Netz-Gleichlauf Mittelwert", "Network synchronism average value", "Synchronisme par réseau, val. moyenne"},
    {"Ungültig", "Invalid", "Invalable"},
}};

constexpr Text3 txtSlave = {"Der angeschlossene Regler ist ein Slave !", "The connected regulator is a slave card ! !",
                            "Le régulateur connecté est du type 'esclave' !"};
constexpr Text3 txtMaster = {"Der angeschlossene Regler ist ein Master !",
                             "The connected regulator is a master card !",
                             "Le régulateur connecté est du type 'maître' !"};
constexpr Text3 txtKeinNetzregler = {"Der angeschlossene Regler ist kein Netzregler !",
                                     "The connected regulator is not a network version !",
                                     "Le régulateur connecté n'est pas du type 'réseau' !"};
constexpr Text3 txtUngueltigeId = {"Der angeschlossene Regler weist eine ungültige Netz-ID auf !",
                                   "The connected regulator has an invalid network ID !",
                                   "Le régulateur connecté possède un ID invalable !"};
constexpr Text3 txtNichtGelesen = {"Die Netzkonfiguration konnte nicht gelesen werden !",
                                   "The network configuration could not be read !",
                                   "La configuration du réseau ne se laisse pas lire !"};
constexpr Text3 txtUeberschreiben = {
    "Möchten Sie die Netzkonfiguration des\nangeschlossenen Masters überschreiben ?",
    "Do you want to overwrite the network\nconfiguration of the connected master ?",
    "Voulez-vous surécrire la configuration\nde réseau du maître connecté ?"};
constexpr Text3 txtNurMaster = {"Die Netzkonfiguration lässt sich nur\nam Master-QM4 setzen !",
                                "The network configuration can only\nbe changed at a Master QM4 !",
                                "La configuration de réseau ne se\nlaisse changer qu'à l'QM4 Maître !"};
constexpr Text3 txtNeustart = {"Bitte schalten Sie das Netz aus\nund wieder ein. Quittieren Sie\nanschliessend mit OK.",
                               "Please switch the network off and on.\nSubsequently click on the OK key.",
                               "Veuillez éteindre et allumer le réseau\nPuis, activer le bouton OK."};

// Hands back the result of the message box; it matters only for the question asked with art 1,
// where senden takes 2 as consent.
int melden(const Text3 &text, int icon, int art = 0)
{
    return MELDUNGS_FENSTER(art, icon, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// The selection and the identity of the current slot, which connecting to
// the card wired to the PC overwrites with that card's.
class Kartenkennung
{
  public:
    // Slot 0 stands in when no valid slot is selected, so the copying below stays in range. slot_
    // is fixed here, and the destructor writes to the same entries even if QM4_nummer has changed
    // by then.
    Kartenkennung() : slot_(slotGueltig() ? std::size_t(QM4_nummer) : 0)
    {
        // The values must follow the member order of Kopie. The two char members would accept each
        // other's value without an error if they were swapped.
        kopie_ = {QM4_SW_Version[slot_], softwareVersion[slot_], kartentyp[slot_], hwKonfig[slot_],
                  kommStufe[slot_],      kartentypNr[slot_],     flash_status};
    }
    // Not copyable, because a second object would write the old identity back once more at its own
    // end of life.
    Kartenkennung(const Kartenkennung &) = delete;
    Kartenkennung &operator=(const Kartenkennung &) = delete;
    ~Kartenkennung()
    {
        // Indexed by slot_ and not by QM4_nummer, which may name another slot after connecting.
        QM4_SW_Version[slot_] = kopie_.swVersion;
        softwareVersion[slot_] = kopie_.kurzVersion;
        kartentyp[slot_] = kopie_.typ;
        hwKonfig[slot_] = kopie_.hw;
        kommStufe[slot_] = kopie_.stufe;
        kartentypNr[slot_] = kopie_.typNr;
        flash_status = kopie_.flash;
    }

  private:
    struct Kopie {
        Text<10> swVersion;
        Text<9> kurzVersion;
        Text<15> typ;
        Text<16> hw;
        char stufe;
        char typNr;
        Text<8> flash;
    };
    // Declared first, so it is constructed before slot_ reads QM4_nummer and destroyed after the
    // destructor body has restored the slot's entries.
    AuswahlSicherung auswahl_;
    std::size_t slot_;
    Kopie kopie_{};
};

// Keeps `netzKonfig` as accepted while a transfer goes through it: what
// the card gives or takes is the dialog's own configuration until OK.
class NetzKonfigSicherung
{
  public:
    // A string of its own, not a view, since netzKonfig is overwritten while this object lives.
    NetzKonfigSicherung() : alt_(netzKonfig.sv()) {}
    NetzKonfigSicherung(const NetzKonfigSicherung &) = delete;
    NetzKonfigSicherung &operator=(const NetzKonfigSicherung &) = delete;
    // Runs on every way out of the scope, early returns included. Whatever a transfer put into
    // netzKonfig must be copied out before then.
    ~NetzKonfigSicherung() { netzKonfig = alt_; }

  private:
    std::string alt_;
};

// The current slot on line at communication level '9' for one command.
class StufeNeun
{
  public:
    // The caller must have checked the slot, as eepromBefehl does; QM4_nummer is used as an index
    // without a test. slot_ has to be declared before stufe_, whose initialiser reads it.
    StufeNeun() : slot_(std::size_t(QM4_nummer)), stufe_(kommStufe[slot_])
    {
        // The destructor puts back kommStufe only, not this flag.
        onlineFlag[slot_] = '1';
        kommStufe[slot_] = '9';
    }
    StufeNeun(const StufeNeun &) = delete;
    StufeNeun &operator=(const StufeNeun &) = delete;
    ~StufeNeun() { kommStufe[slot_] = stufe_; }

  private:
    std::size_t slot_;
    char stufe_;
};

void ringBearbeitbar(int panel, int ctrl, bool ja)
{
    // An indicator ring refuses input from the user but still takes SetCtrlVal, so values can be
    // shown in locked rings too.
    SetCtrlAttribute(panel, ctrl, Attr::CtrlMode, ja ? MODE_NORMAL : MODE_INDICATOR);
    SetCtrlAttribute(panel, ctrl, Attr::BackColour, ja ? FARBE_WEISS : FARBE_GRAU);
}

void ringFuellen(int panel, int ctrl, const std::array<Text3, 5> &texte, std::size_t anzahl)
{
    // Emptied first, otherwise a second filling would list each text twice. anzahl must not exceed
    // the five texts of the array.
    ClearListCtrl(panel, ctrl);
    for (std::size_t i = 0; i < anzahl; ++i)
        InsertListItem(panel, ctrl, -1, TXT(texte[i]), int(i));
}

// The panel follows the system colours; the rings keep none of their own.
void SYSTEM_FARBEN_NETZ_KONF(int panel, const std::array<int, NETZKONF_RINGE> &ctrls)
{
    for (int c : ctrls)
        SetCtrlAttribute(panel, c, Attr::TextColour, -1);
}

void captions(int panel, bool verbunden)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_NETZ_1_REGNET, Attr::Label, TXT(txtRegnet));
    for (int c : {P_NETZ_1_TXT_CAN_1, P_NETZ_1_TXT_CAN_2})
        SetCtrlVal(panel, c, TXT(txtNetzId));
    for (int c : {P_NETZ_1_TXT_ANSCHL_1, P_NETZ_1_TXT_ANSCHL_2})
        SetCtrlVal(panel, c, TXT(txtAnschluss));
    SetCtrlAttribute(panel, P_NETZ_1_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, P_NETZ_1_ABBR_TASTE, Attr::Label, TXT(verbunden ? txtSchliessen : txtAbbrechen));
    SetCtrlAttribute(panel, P_NETZ_1_READ_TASTE, Attr::Label, TXT(txtLesen));
    SetCtrlAttribute(panel, P_NETZ_1_SEND_TASTE, Attr::Label, TXT(txtSenden));
    // While connected, only the Close button stays visible, so Read, Send and OK cannot be
    // clicked.
    for (int c : {P_NETZ_1_OK_TASTE, P_NETZ_1_READ_TASTE, P_NETZ_1_SEND_TASTE})
        SetCtrlAttribute(panel, c, Attr::Visible, verbunden ? 0 : 1);
    if (verbunden)
        SetCtrlAttribute(panel, P_NETZ_1_ABBR_TASTE, Attr::Left, LINKS_SCHLIESSEN);
}

// Mode 0: captions, items and edit states, then the values of the
// configuration k; any other mode only the values.
void NETZ_KONF_BESCHR(int panel, const std::array<int, NETZKONF_RINGE> &ctrls, int mode, std::string_view k)
{
    const bool verbunden = netzOnline != 0;
    if (mode == 0) {
        captions(panel, verbunden);
        for (std::size_t i = 0; i < NETZKONF_MODUSRING; ++i) {
            // The item value equals the index in txtRollen, which lets the value loop below set a
            // ring straight from its digit.
            ringFuellen(panel, ctrls[i], txtRollen, txtRollen.size());
            ringBearbeitbar(panel, ctrls[i], !verbunden);
        }
        // Only average-value synchronism can be chosen; "Invalid" shows a broken mode.
        const int regnet = ctrls[NETZKONF_MODUSRING];
        ClearListCtrl(panel, regnet);
        for (std::size_t i = 0; i < txtModi.size(); ++i)
            InsertListItem(panel, regnet, -1, TXT(txtModi[i]), int(i));
        // Removes two items from position 0 on. The remaining ones keep the values 2 and 3 they
        // were inserted with, so they still match the digit in the configuration.
        DeleteListItem(panel, regnet, 0, 2);
        ringBearbeitbar(panel, regnet, !verbunden);
    }
    // '3' - '0' sets the ring to 3. Positions beyond the end of k show 0, so an empty
    // configuration gives 0 in every ring instead of reading past the string.
    for (std::size_t i = 0; i < ctrls.size(); ++i)
        SetCtrlVal(panel, ctrls[i], i < k.size() ? k[i] - '0' : 0);
}

class NetzKonfDialog
{
  public:
    void ausfuehren();

  private:
    void lesen();
    int rolleLesen(NetzRolle rolle);
    void gelesenZeigen(NetzRolle rolle, const std::string &gelesen);
    void senden();
    void ok();
    void abbruch();
    void ringeLesen();
    void eepromBefehl(int befehl);

    int panel = 0;
    bool closing = false;
    // netzKonfig as it was when the dialog opened: Cancel and a refused OK go back to it.
    std::string eintritt;
    std::string konfig; // what the rings show: taken into `netzKonfig` by OK
    // Set by a successful write and not cleared afterwards, even if a later Send fails. It decides
    // on the EEPROM command and on the restart message at the end.
    bool anMasterGeschrieben = false;
    // Comes from the last slave read and is reset by a master read; NETZKONF_EDITIERBAR turns it
    // into the one ring that may be edited.
    int slaveId = NETZKONF_KEINE_ID;
};

void NetzKonfDialog::ausfuehren()
{
    panel = LoadPanel(0, "netzkonfig.uir", P_NETZ_1);
    if (panel <= 0)
        return;
    // Both start equal; from here on konfig follows Read and the rings while eintritt stays fixed.
    eintritt = konfig = std::string(netzKonfig.sv());
    SYSTEM_FARBEN_NETZ_KONF(panel, ringe);
    NETZ_KONF_BESCHR(panel, ringe, 0, konfig);
    SetActiveCtrl(panel, netzOnline ? P_NETZ_1_ABBR_TASTE : P_NETZ_1_OK_TASTE);
    InstallPopup(panel);
    while (!closing) {
        int ep = 0, ctrl = 0;
        // Other events, and commits from other panels, are passed over, so ctrl is compared only
        // with controls of this panel.
        if (GetUserEvent(1, &ep, &ctrl) != EV_COMMIT || ep != panel)
            continue;
        switch (ctrl) {
        case P_NETZ_1_READ_TASTE:
            lesen();
            break;
        case P_NETZ_1_SEND_TASTE:
            senden();
            break;
        case P_NETZ_1_OK_TASTE:
            ok();
            break;
        case P_NETZ_1_ABBR_TASTE:
            abbruch();
            break;
        default:
            break;
        }
    }
    // Comes after the loop because ok or abbruch must have sent its EEPROM command before the user
    // is told to switch the network off.
    if (anMasterGeschrieben)
        melden(txtNeustart, ICON_FRAGE);
    DiscardPanel(panel);
}

void NetzKonfDialog::ringeLesen()
{
    std::array<int, NETZKONF_RINGE> werte{};
    for (std::size_t i = 0; i < ringe.size(); ++i)
        GetCtrlVal(panel, ringe[i], &werte[i]);
    // Edits live only in the rings until this call, so senden and ok make it before they test
    // konfig. It is the reverse of the value loop in NETZ_KONF_BESCHR.
    konfig = NETZKONF_AUS_RINGEN(werte);
}

// The wired card's role decides what else is read of it: 0 read on, else
// the failing step's result.
int NetzKonfDialog::rolleLesen(NetzRolle rolle)
{
    // Valid only after lesen has checked the slot and connected.
    const std::size_t slot = std::size_t(QM4_nummer);
    switch (rolle) {
    case NetzRolle::Slave: {
        melden(txtSlave, ICON_WARNUNG);
        gewaehlteKarte = QM4_nummer;
        // The ID is requested first and fetched only if the request went through, so r keeps the
        // result of the first step that failed.
        int r = WERTE_SENDEN(BUS_INFO_TO_MC, 1, ' ');
        if (r == 0)
            r = WERTE_LESEN(BUS_INFO_TO_PC, 1, '!', 0);
        if (r == 0) {
            // An ID outside 0..15 is reported but leaves r at 0: the configuration is still read
            // and shown, with no ring editable. ID 5 would open ring 5 alone.
            slaveId = NETZKONF_ID_GUELTIG(b_netzID[slot]) ? b_netzID[slot] : NETZKONF_KEINE_ID;
            if (slaveId == NETZKONF_KEINE_ID)
                melden(txtUngueltigeId, ICON_WARNUNG);
        }
        return r;
    }
    case NetzRolle::Master:
        melden(txtMaster, ICON_WARNUNG);
        // Drops the ID of a slave read earlier in the same dialog.
        slaveId = NETZKONF_KEINE_ID;
        // Undoes the dimming that a card without a network role caused before.
        SetCtrlAttribute(panel, P_NETZ_1_SEND_TASTE, Attr::Dimmed, 0);
        return 0;
    default:
        melden(txtKeinNetzregler, ICON_WARNUNG);
        SetCtrlAttribute(panel, P_NETZ_1_SEND_TASTE, Attr::Dimmed, 1);
        // Nonzero makes lesen skip the configuration and leave the rings unchanged.
        return 1;
    }
}

void NetzKonfDialog::lesen()
{
    NetzRolle rolle = NetzRolle::Keine;
    int r = 1;
    // Declared outside the block below so that it outlives the guards, which put the old
    // netzKonfig back.
    std::string gelesen;
    {
        // Both guards must exist before verbinden, which overwrites what they hold. The block ends
        // before gelesenZeigen, so the display works with the restored selection.
        NetzKonfigSicherung sicherung;
        Kartenkennung kennung;
        if (!slotGueltig() || dialogHaken.verbinden() != 0)
            return;
        // Read after connecting, because only then does hwKonfig describe the wired card.
        rolle = NETZKONF_ROLLE(hwKonfig[std::size_t(QM4_nummer)][HW_NETZROLLE]);
        r = rolleLesen(rolle);
        // The configuration is fetched only when rolleLesen gave 0. The assignment inside the
        // condition stores a read error in r, which then also keeps gelesenZeigen from being
        // called.
        const bool ok = r == 0 && (r = WERTE_LESEN(VERSION_TO_PC, 1, '%', 0)) == 0;
        if (ok)
            gelesen = std::string(netzKonfig.sv());
        // Reached after a failed step too, as failures only set r and do not leave the block.
        KOMM_ABBRUCH_WAHL(1);
        if (ok)
            KOMM_ABBRUCH_WAHL(1);
    }
    if (r == 0)
        gelesenZeigen(rolle, gelesen);
}

// A configuration read is shown unless it is malformed or of a mode this
// version does not run; a refused one leaves the rings as they were.
void NetzKonfDialog::gelesenZeigen(NetzRolle rolle, const std::string &gelesen)
{
    const int t = TEST_NETZ_KONFIG(gelesen, 1);
    if (!NETZKONF_ANZEIGBAR(t)) {
        if (t == NETZKONFIG_UNGUELTIG)
            melden(txtNichtGelesen, ICON_WARNUNG);
        return;
    }
    // Replaced only once the test has passed, so konfig and the rings keep matching after a
    // refused read.
    konfig = gelesen;
    NETZ_KONF_BESCHR(panel, ringe, 1, konfig);
    // Overrides the edit states set at opening: after reading a slave with ID 3 only ring 3 is
    // open and the mode ring is locked, while a later master read opens all.
    const auto editierbar = NETZKONF_EDITIERBAR(rolle, slaveId);
    for (std::size_t i = 0; i < ringe.size(); ++i)
        ringBearbeitbar(panel, ringe[i], editierbar[i]);
}

void NetzKonfDialog::senden()
{
    ringeLesen();
    // Stricter than after a read: warnings, which gelesenZeigen lets through, stop the Send as
    // well.
    if (TEST_NETZ_KONFIG(konfig, 1) != 0)
        return;
    // Built before connecting so that it holds the old identity; it is restored on each way out,
    // also when verbinden fails.
    Kartenkennung kennung;
    if (!slotGueltig() || dialogHaken.verbinden() != 0)
        return;
    // The role is taken from the card connected now, since another one may have been wired since
    // the last Read.
    switch (NETZKONF_ROLLE(hwKonfig[std::size_t(QM4_nummer)][HW_NETZROLLE])) {
    case NetzRolle::Master:
        // nein is created before the question appears and lives until the end of the if statement.
        if (const NeinVorgabe nein; melden(txtUeberschreiben, ICON_FRAGE, 1) == 2) {
            // Sending does not accept the configuration: netzKonfig gets its old value back when
            // this block ends, and only OK takes konfig over.
            NetzKonfigSicherung sicherung;
            netzKonfig = konfig; // the transfer sends it from there
            if (WERTE_SENDEN(VERSION_TO_MC, 1, '%') == 0)
                anMasterGeschrieben = true;
        }
        break;
    case NetzRolle::Slave:
        melden(txtNurMaster, ICON_FRAGE);
        break;
    default:
        melden(txtKeinNetzregler, ICON_FRAGE);
        break;
    }
    // Reached for all roles, and also when the question was declined or the transfer failed.
    KOMM_ABBRUCH_WAHL(1);
}

// The master stores (164) or drops (165) the configuration written into it.
void NetzKonfDialog::eepromBefehl(int befehl)
{
    // StufeNeun indexes with QM4_nummer unchecked, so this test has to come first.
    if (!slotGueltig())
        return;
    OPEN_COM(1);
    // Holds level '9' until the function returns, so the command and the call after it both run
    // with it.
    StufeNeun stufe;
    BEFEHL_SENDEN(befehl, 0);
    KOMM_ABBRUCH_WAHL(1);
}

void NetzKonfDialog::ok()
{
    ringeLesen();
    if (TEST_NETZ_KONFIG(konfig, 1) != 0)
        return;
    // A separate copy, so konfig still matches the rings if the change is refused.
    std::string neu = konfig;
    // A negative result keeps the dialog open with the edited rings, and netzKonfig goes back to
    // its value on entry.
    if (NETZ_KONFIG_AENDERN(neu, eintritt, 1) < 0) {
        netzKonfig = eintritt;
        return;
    }
    closing = true;
    if (anMasterGeschrieben)
        eepromBefehl(SAVE_TO_EEPROM);
}

void NetzKonfDialog::abbruch()
{
    // While connected to the network nothing could be edited, so there is nothing to put back.
    if (!netzOnline) {
        netzKonfig = konfig = eintritt;
        NETZ_KONF_BESCHR(panel, ringe, 1, konfig);
    }
    if (anMasterGeschrieben)
        eepromBefehl(LOAD_FROM_EEPROM);
    else
        Delay(0.5);
    closing = true;
}

} // namespace
} // namespace netzkonfdialog

void NETZ_KONFIGURATION()
{
    // A new object for each call, so no write flag or slave ID carries over from an earlier
    // opening.
    netzkonfdialog::NetzKonfDialog dialog;
    dialog.ausfuehren();
}
