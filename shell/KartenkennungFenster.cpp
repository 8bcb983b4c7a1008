// The card identification window (panel P_ACHSID of "hilfe.uir").
#include "shell/Kartenkennung.h"

#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Kartenversion.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "shell/Hauptmenue.h"
#include "shell/Kartenidentitaet.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprofil.h"
#include "shell/Servicecode.h"

#include <string>

namespace kartenkennungfenster
{
namespace
{

// Shows type, versions and hardware configuration of the current card in a modal popup, and lets
// type and configuration be edited for an offline card in service mode outside network operation.
// KARTENVERSION chooses the way: bearbeiten connects the card first and then runs the same zeigen
// that the plain display uses. A Kennung carries the window's state through the event loop, while
// the card data stays in globals per slot, which the field handlers change and send at once. OK
// then sends the save command, Cancel the reload. Captions must be set before the layout, and the
// layout before the values.
constexpr Text3 txtTitel = {"Achsregler Identifikation", "Axis controller Identification",
                            "Identification du régulateur d'axe"};
constexpr Text3 txtTyp = {"Achsreglertyp", "Axis Controller type", "Type du régulateur"};
constexpr Text3 txtSoftware = {"Software Version", "Software version", "Version du Logiciel"};
constexpr Text3 txtFirmware = {"Firmware Version", "Firmware version", "Version du Firmware"};
constexpr Text3 txtHardware = {"Hardware Konfiguration", "Hardware Configuration", "Configuration du Hardware"};
constexpr Text3 txtNetzOffline = {"Im Modus 'Netz Off Line' ist dieser Menüpunkt nicht aktiv !",
                                  "In mode 'Network Off Line' this menu isn't active !",
                                  "En mode 'Réseau Off Line' ce menu n'est pas actif !"};
constexpr Text3 txtUngueltigGelesen = {
    "Der gelesenen Kartentyp oder die gelesene Kartenversion\nsind ungültig. Möglicherweise werden Kartentyp und\n"
    "Hardwarekonfiguration falsch gelesen oder gesendet !",
    "The card type or the card version read\nare not valid. Card type and hardware configuration\n"
    "may be read or sent wrongly !",
    "Le type ou la version de la carte lus\nsont invalables. Le type et la configuration du matériel\n"
    "peuvent être lus ou envoyés faussement !"};
constexpr Text3 txtNichtAenderbar = {
    "Die HW Konfiguration und der Achsreglertyp sind\nin dieser Kartenversion nicht änderbar !",
    "The hardware configuration and the axis controller type\ncannot be changed in this card version !",
    "La configuration du matériel et le type du régulateur\nne sont pas modifiables dans cette version !"};
constexpr Text3 txtHwUngueltig = {"Die eingegebene Hardware Konfiguration ist ungültig !",
                                  "Hardware configuration input not valid !",
                                  "La Configuration du matériel\nintroduite est invalable !"};
constexpr Text3 txtTypUngueltig = {"Der eingegebene Achsreglertyp enthält unzulässige Zeichen !",
                                   "The axis controller type input contains characters not allowed !",
                                   "Le type du régulateur introduit contient des caractères non admis !"};

constexpr int OK_LINKS_ZWEI = 77;  // OK beside Cancel
constexpr int OK_LINKS_ALLEIN = 150; // OK alone, centred
constexpr int ERSTES_BYTE = 0x20;
constexpr int HW_BYTE = 0x23;

std::size_t slot()
{
    return static_cast<std::size_t>(QM4_nummer);
}

void warnen(const Text3 &text, int icon = 4)
{
    MELDUNGS_FENSTER(0, icon, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

void texte(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetPanelAttribute(panel, Attr::Sizable, 0);
    SetPanelAttribute(panel, Attr::CanMinimize, 0);
    SetPanelAttribute(panel, Attr::CanMaximize, 0);
    // The starting height for the layout step: hochruecken later takes its shifts off this value,
    // so setting the captions after the layout would undo the shrinking.
    SetPanelAttribute(panel, Attr::Height, 298);
    SetCtrlAttribute(panel, P_ACHSID_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, P_ACHSID_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(panel, P_ACHSID_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel, P_ACHSID_ACHSREGTYP, Attr::Label, TXT(txtTyp));
    SetCtrlAttribute(panel, P_ACHSID_SW_VER, Attr::Label, TXT(txtSoftware));
    SetCtrlAttribute(panel, P_ACHSID_FW_VER, Attr::Label, TXT(txtFirmware));
    SetCtrlAttribute(panel, P_ACHSID_HW_KONF, Attr::Label, TXT(txtHardware));
    SetCtrlAttribute(panel, P_ACHSID_ACHSREGTYP, Attr::MaxLength, KARTENTYP_MAX);
    SetCtrlAttribute(panel, P_ACHSID_HW_KONF, Attr::MaxLength, 16);
    // Both fields start as display only. verbinden makes them editable once the connected card's
    // stage is known, so this has to run before it.
    SetCtrlAttribute(panel, P_ACHSID_ACHSREGTYP, Attr::CtrlMode, MODE_INDICATOR);
    SetCtrlAttribute(panel, P_ACHSID_HW_KONF, Attr::CtrlMode, MODE_INDICATOR);
    ACHSLISTE(panel, P_ACHSID_ACHSE, 1);
    SetCtrlVal(panel, P_ACHSID_ACHSE, nrAktA);
}

int oben(int panel, int ctrl)
{
    int t = 0;
    GetCtrlAttribute(panel, ctrl, Attr::Top, &t);
    return t;
}

// Moves controls von..bis and the panel's lower edge up by weg.
void hochruecken(int panel, int von, int bis, int weg)
{
    // Goes by control number, so everything numbered between von and bis moves. The callers depend
    // on the resource numbers of these controls following one another.
    for (int c = von; c <= bis; ++c)
        SetCtrlAttribute(panel, c, Attr::Top, oben(panel, c) - weg);
    int hoehe = 0;
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    SetPanelAttribute(panel, Attr::Height, hoehe - weg);
}

// Shifts are relative to the present positions, so a second call on the same panel would move the
// controls again. It should run once for each loaded panel.
void anordnen(int panel, int editable)
{
    if (!netzBetrieb) {
        SetCtrlAttribute(panel, P_ACHSID_ACHSE, Attr::Visible, 0);
        // The shift is the hidden axis selector's own top. With that at 20, the controls move up
        // by 20 and the panel shrinks from 298 to 278.
        hochruecken(panel, P_ACHSID_ACHSREGTYP, P_ACHSID_ABBR_TASTE, oben(panel, P_ACHSID_ACHSE));
    }
    if (kommStufe[slot()] < '2') {
        SetCtrlAttribute(panel, P_ACHSID_HW_KONF, Attr::Visible, 0);
        // The distance between the two version fields serves as the height of one row. With tops
        // of 80 and 120, the buttons move up by 40 to close the gap the hidden field leaves.
        const int zeile = oben(panel, P_ACHSID_FW_VER) - oben(panel, P_ACHSID_SW_VER);
        hochruecken(panel, P_ACHSID_OK_TASTE, P_ACHSID_ABBR_TASTE, zeile);
    }
    SetCtrlAttribute(panel, P_ACHSID_ABBR_TASTE, Attr::Visible, editable ? 1 : 0);
    SetCtrlAttribute(panel, P_ACHSID_OK_TASTE, Attr::Left, editable ? OK_LINKS_ZWEI : OK_LINKS_ALLEIN);
}

void werte(int panel, int editable)
{
    const std::size_t s = slot();
    std::string_view typ, sw, fw, hw;
    // For an offline card outside the service edit the four views stay empty, which clears the
    // fields, so that old values do not pass for those of a connected card.
    if (editable || onlineFlag[s] == '1') {
        typ = kartentyp[s].sv();
        // A leading '@' is dropped for display only: "@AB" is shown as "AB". In the edit it has to
        // stay, because typGeaendert compares the field with kartentyp and would take the
        // shortened text for a change.
        if (!editable && !typ.empty() && typ.front() == '@')
            typ.remove_prefix(1);
        sw = softwareVersion[s].sv();
        fw = firmwareVersion[s].sv();
        hw = hwKonfig[s].sv();
    }
    SetCtrlVal(panel, P_ACHSID_ACHSREGTYP, typ);
    SetCtrlVal(panel, P_ACHSID_SW_VER, sw);
    SetCtrlVal(panel, P_ACHSID_FW_VER, fw);
    SetCtrlVal(panel, P_ACHSID_HW_KONF, hw);
}

std::string feld(int panel, int ctrl)
{
    std::string t;
    GetCtrlVal(panel, ctrl, &t);
    return t;
}

// The state of one identification window.
struct Kennung {
    int panel = 0;
    bool bearbeiten = false;  // service edit of an offline card
    bool speichern = false;   // the card can store type and configuration
    bool hwUngueltig = false; // an invalid configuration waits for correction
    // Filled by verbinden only where it sets speichern; zuruecknehmen reads them under the same
    // condition.
    std::string typVorher, hwVorher;
    // The online flags of all slots as they were when schleife last looked; a difference makes it
    // rebuild the axis list.
    decltype(onlineFlag) onlineGesehen{};
};

// Connects the offline card and reads its identification; false ends the
// window before it is shown.
bool verbinden(Kennung &k)
{
    const std::size_t s = slot();
    // Asked before any flag or the link is touched, so a refused password leaves nothing to undo
    // but what bearbeiten resets anyway.
    if (KENNWORT_EINGABE(KENNWORT_KARTEN_ID, 0) != 1)
        return false;
    onlineFlag[s] = '1';
    const int r = VERBINDUNG_HERSTELLEN();
    NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0);
    // No link at all (1) is as final as giving up (2): there is no card to read.
    if (r == 1 || r == 2)
        return false;
    // Set once more after the connection attempt, so that the slot counts as online whatever the
    // attempt left in the flag.
    onlineFlag[s] = '1';
    if (r >= 3 && r <= 6) {
        if (r == 3)
            warnen(txtUngueltigGelesen);
        // Results 3 to 6 go on, but with the stage that belongs to version 1.8. The checks below
        // then decide by that stage whether the fields can be edited and how much is read.
        kommStufe[s] = QM4_KOMM_NUMMER("1.8", ' ');
    }
    if (kommStufe[s] >= '4') {
        SetCtrlAttribute(k.panel, P_ACHSID_ACHSREGTYP, Attr::CtrlMode, MODE_HOT);
        SetCtrlAttribute(k.panel, P_ACHSID_HW_KONF, Attr::CtrlMode, MODE_HOT);
    }
    OPEN_COM(1);
    // Below stage '2' the read is called with 3 instead of 4, the same limit at which anordnen
    // hides the hardware field.
    WERTE_LESEN(VERSION_TO_PC, kommStufe[s] < '2' ? 3 : 4, ERSTES_BYTE, 0);
    if (kommStufe[s] < '4') {
        warnen(txtNichtAenderbar);
        k.speichern = false;
    } else {
        k.speichern = true;
        // Taken after the read and before the window is shown, so that Cancel goes back to the
        // values read and not to what the slot held before connecting.
        k.typVorher = kartentyp[s].sv();
        k.hwVorher = hwKonfig[s].sv();
    }
    return true;
}

// A commit without a change sends nothing. Text that is not allowed is replaced by the stored type
// and the field made active again, so kartentyp never takes it. Allowed text goes into the slot
// and to the card at once; OK only adds the save command.
void typGeaendert(Kennung &k)
{
    const std::size_t s = slot();
    const std::string t = feld(k.panel, P_ACHSID_ACHSREGTYP);
    if (t == kartentyp[s].sv())
        return;
    if (!KARTENTYP_ZULAESSIG(t)) {
        warnen(txtTypUngueltig);
        SetCtrlVal(k.panel, P_ACHSID_ACHSREGTYP, kartentyp[s].sv());
        SetActiveCtrl(k.panel, P_ACHSID_ACHSREGTYP);
        return;
    }
    kartentyp[s] = t;
    WERTE_SENDEN(VERSION_TO_MC, 1, ERSTES_BYTE);
}

// Unlike a wrong type, a wrong configuration stays in the field for correction, and hwUngueltig
// keeps OK from closing the window. A valid entry clears the mark, as does typing the stored value
// again, which sends nothing.
void hwGeaendert(Kennung &k)
{
    const std::size_t s = slot();
    const std::string t = feld(k.panel, P_ACHSID_HW_KONF);
    if (t == hwKonfig[s].sv()) {
        k.hwUngueltig = false;
        return;
    }
    if (TEST_HWKONFIG(t) != 0) {
        warnen(txtHwUngueltig);
        SetActiveCtrl(k.panel, P_ACHSID_HW_KONF);
        k.hwUngueltig = true;
        return;
    }
    k.hwUngueltig = false;
    hwKonfig[s] = t;
    WERTE_SENDEN(VERSION_TO_MC, 1, HW_BYTE);
}

// Puts back what the card held when the window read it.
void zuruecknehmen(Kennung &k)
{
    const std::size_t s = slot();
    if (k.speichern) {
        kartentyp[s] = k.typVorher;
        hwKonfig[s] = k.hwVorher;
        SetCtrlVal(k.panel, P_ACHSID_ACHSREGTYP, k.typVorher);
        SetCtrlVal(k.panel, P_ACHSID_HW_KONF, k.hwVorher);
        // The field handlers have already sent their changes, and only OK sends SAVE_TO_EEPROM.
        // Resetting the globals is therefore not enough; the card itself has to load its stored
        // values again.
        BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0);
    }
}

void achseGewaehlt(Kennung &k)
{
    // Starts as the current axis, so a read that leaves n alone counts as no change.
    int n = nrAktA;
    GetCtrlVal(k.panel, P_ACHSID_ACHSE, &n);
    if (n == nrAktA)
        return;
    nrAktA = n;
    ACHS_WECHSEL(1);
    // Comes after the axis change because werte looks up the slot through QM4_nummer when it is
    // called.
    KARTENVER_BESCHRIFTUNG(k.panel, k.bearbeiten ? 1 : 0, KENNUNG_WERTE);
}

// One control's event; true when the window ends.
bool behandeln(Kennung &k, int ctrl)
{
    switch (ctrl) {
    case P_ACHSID_ACHSE:
        achseGewaehlt(k);
        return false;
    case P_ACHSID_ACHSREGTYP:
        typGeaendert(k);
        return false;
    case P_ACHSID_HW_KONF:
        hwGeaendert(k);
        return false;
    case P_ACHSID_OK_TASTE:
        // The wrong text is still in the field but was never stored or sent, so closing now would
        // drop the entry without the user noticing.
        if (k.hwUngueltig) {
            warnen(txtHwUngueltig);
            SetActiveCtrl(k.panel, P_ACHSID_HW_KONF);
            return false;
        }
        RemovePopup(k.panel);
        // serviceFreigabe is still set here during an edit, since bearbeiten clears it only after
        // zeigen has returned.
        if (serviceFreigabe && k.speichern)
            BEFEHL_SENDEN(SAVE_TO_EEPROM, 0);
        return true;
    case P_ACHSID_ABBR_TASTE:
        zuruecknehmen(k);
        RemovePopup(k.panel);
        return true;
    default:
        return false;
    }
}

// The events pending now, at most two, as controls of this panel.
std::vector<int> anstehend(const Kennung &k)
{
    std::vector<int> c;
    for (int i = 0; i < 2; ++i) {
        int p = 0, ctrl = 0;
        if (GetUserEvent(0, &p, &ctrl) != EV_COMMIT)
            break;
        // An event from another panel is used up without being handled, yet counts towards the
        // two.
        if (p == k.panel)
            c.push_back(ctrl);
    }
    return c;
}

void schleife(Kennung &k)
{
    for (;;) {
        // A change in any slot's flag rebuilds the list, and the selection is set again after it.
        // In the edit this happens on the first pass, because verbinden sets the flag after
        // KARTENVERSION took its copy.
        if (k.onlineGesehen != onlineFlag) {
            k.onlineGesehen = onlineFlag;
            ACHSLISTE(k.panel, P_ACHSID_ACHSE, 1);
            SetCtrlVal(k.panel, P_ACHSID_ACHSE, nrAktA);
        }
        // A changed field and the button clicked to leave it can be pending together. With type
        // and Cancel pending, only Cancel comes back, so the new type is not sent first; with type
        // and OK, the type is sent and then saved.
        for (int ctrl : KENNUNG_EREIGNISSE(anstehend(k), P_ACHSID_ABBR_TASTE))
            if (behandeln(k, ctrl))
                return;
    }
}

void zeigen(Kennung &k)
{
    // A card that was connected but cannot store its type gets the plain layout with OK alone.
    const int editable = k.bearbeiten && k.speichern ? 1 : 0;
    if (!editable) {
        // Cancel is hidden in this layout, so the close box and Escape have to lead to OK. In the
        // edit, closing acts as Cancel and takes the changes back.
        SetPanelAttribute(k.panel, Attr::CloseCtrl, P_ACHSID_OK_TASTE);
        SetCtrlAttribute(k.panel, P_ACHSID_OK_TASTE, Attr::Shortcut, "Escape");
    } else {
        SetPanelAttribute(k.panel, Attr::CloseCtrl, P_ACHSID_ABBR_TASTE);
    }
    KARTENVER_BESCHRIFTUNG(k.panel, editable, KENNUNG_ANORDNUNG);
    InstallPopup(k.panel);
    // Passes bearbeiten and not editable: in a service connection the type is shown as stored,
    // with its '@', even where it cannot be changed.
    KARTENVER_BESCHRIFTUNG(k.panel, k.bearbeiten ? 1 : 0, KENNUNG_WERTE);
    schleife(k);
}

// The service edit: connects the offline card for the time of the window
// and leaves the slot as it was.
void bearbeiten(Kennung &k)
{
    // Must exist before verbinden overwrites the slot's flag, stage and texts. Its destructor runs
    // at the end of this function, after the link is closed, on the failed way as well, and puts
    // the old values back over the '0' set below.
    const KartenIdentitaetSicherung identitaet(QM4_nummer);
    if (verbinden(k))
        zeigen(k);
    onlineFlag[slot()] = '0';
    OPEN_COM(0);
    serviceFreigabe = 0;
}

} // namespace
} // namespace kartenkennungfenster

// The captions come first because they set the base height, and the layout runs once because it
// shifts by differences. The values may be written as often as needed, as after an axis change. An
// unknown part changes nothing and gives -1.
int KARTENVER_BESCHRIFTUNG(int panel, int editable, int part)
{
    switch (part) {
    case KENNUNG_TEXTE:
        kartenkennungfenster::texte(panel);
        return 0;
    case KENNUNG_ANORDNUNG:
        kartenkennungfenster::anordnen(panel, editable);
        return 0;
    case KENNUNG_WERTE:
        kartenkennungfenster::werte(panel, editable);
        return 0;
    default:
        return -1;
    }
}

int KARTENVERSION()
{
    // Comes first so that no status poll is using the link when the window opens; if one still
    // holds it, nothing has been loaded yet.
    if (NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0) != 0)
        return -1;
    if (serviceFreigabe && netzBetrieb && !netzOnline) {
        kartenkennungfenster::warnen(kartenkennungfenster::txtNetzOffline, 3);
        return 0;
    }
    kartenkennungfenster::Kennung k;
    k.panel = LoadPanel(0, "hilfe.uir", P_ACHSID);
    if (k.panel < 0)
        return -1;
    // Only a slot whose flag is '0' qualifies, which is why bearbeiten can end by setting '0'
    // again.
    k.bearbeiten = !netzBetrieb && onlineFlag[kartenkennungfenster::slot()] == '0' && serviceFreigabe;
    k.onlineGesehen = onlineFlag;
    KARTENVER_BESCHRIFTUNG(k.panel, 0, KENNUNG_TEXTE);
    if (k.bearbeiten)
        kartenkennungfenster::bearbeiten(k);
    else
        kartenkennungfenster::zeigen(k);
    DiscardPanel(k.panel);
    statusZeichen[SZ_PHASE] = '2';
    return 0;
}
