// The fieldbus node window (panels P_BUSINFO and P_MELD_OK of "hilfe.uir").
#include "shell/Busknoten.h"
#include "shell/BusknotenIntern.h"

#include "communication/Abbruch.h"
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Auswahl.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/EingabeFenster.h"
#include "parameter/EreignishaltenFenster.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"

#include <string>

namespace
{

constexpr Text3 txtTitelExtern = {"Bus extern", "External Bus", "Bus externe"};
constexpr Text3 txtTitelIntern = {"Interner ZOR Bus", "Internal ZOR Bus", "Bus ZOR interne"};
constexpr Text3 txtBustyp = {"Bustyp", "Bus Type", "Type de\nbus"};
constexpr Text3 txtAdresse = {"Knoten Adresse", "Bus Node Adress", "Adresse Jonction"};
constexpr Text3 txtIdNr = {"ID-Nr.", "ID-Nr.", "No. ID"};
constexpr Text3 txtWd = {"WD-Status", "WD-Status", "Status WD"};
constexpr Text3 txtDp = {"DP-Status", "DP-Status", "Status DP"};
constexpr Text3 txtBusstatus = {"Busstatus", "Bus Status", "Etat Bus"};
constexpr Text3 txtNetzId = {"Netz ID Nr.", "Net ID Nr.", "No. ID Réseau"};
constexpr Text3 txtSenden = {"__Senden", "__Send", "__Transmettre"};
constexpr Text3 txtLesen = {"__Lesen", "__Read", "__Lire"};
// Refusal for the internal bus when an on-line card's version is below '2'; higher versions
// lacking the bus get txtKeinInternerBus instead.
constexpr Text3 txtKeinKnoten = {"Die angeschlossene Karte unterstützt keinen Busknoten",
                                 "The connected axis controller doesn't support a bus port",
                                 "Le régulateur d'axe connecté ne soutien pas de port bus"};
// Refusal for the external bus, whether the card is on line or not.
constexpr Text3 txtKeinAnschluss = {"Die angeschlossene Karte verfügt über keinen Busknoten",
                                    "The connected axis controller doesn't provide a bus port",
                                    "Le régulateur d'axe connecté ne possède pas de port bus"};

// Geometry of the rows: a field's caption stands above it.
constexpr int ZEILE = 46;
// A control stands this far below the top of its row, which leaves room for the caption: a row at
// 14 puts its control at 32.
constexpr int BESCHRIFTUNG = 18;
constexpr int TASTENZEILE = 40;
// Left edges of the two columns, so a row holds at most two fields.
constexpr int LINKS = 20, RECHTS = 210;
constexpr int LIVE_BYTE = 0x27; // the watchdog state, then the DP state and the baud rate

// The current card's index. It follows QM4_nummer, so a copy taken before achseGewaehlt switches
// the card still points at the previous slot.
std::size_t slot()
{
    return static_cast<std::size_t>(QM4_nummer);
}

// Why the window does not open for the current slot; nullptr when it does.
const Text3 *abgelehnt(int bus)
{
    // The versions are compared as characters. For the internal bus, '1' gives txtKeinKnoten, '5'
    // gives txtKeinInternerBus, and '9' passes only with '1' or '2' at character 12. An off-line
    // card is not checked for that bus, so its values can be prepared without a card.
    const std::size_t s = slot();
    const char klasse = versionNr[s];
    if (bus == 0) {
        if (onlineFlag[s] != '1')
            return nullptr;
        if (klasse < '2')
            return &txtKeinKnoten;
        const char rolle = hwKonfig[s][12];
        if (klasse <= '8' || (rolle != '1' && rolle != '2'))
            return &txtKeinInternerBus;
        return nullptr;
    }
    const char extern_ = hwKonfig[s][9];
    // The two generations are told apart differently: below '8' an address of -1 means there is no
    // external bus and character 9 is not looked at; from '8' on character 9 must be 'B' or 'C'
    // and the address does not matter.
    if (klasse < '8' ? b_adresse[s][1] == -1 : extern_ != 'B' && extern_ != 'C')
        return &txtKeinAnschluss;
    return nullptr;
}

void zeigen(int panel, int ctrl, bool sichtbar)
{
    SetCtrlAttribute(panel, ctrl, Attr::Visible, sichtbar ? 1 : 0);
}

void setzen(int panel, int ctrl, int top, int left)
{
    SetCtrlAttribute(panel, ctrl, Attr::Top, top);
    SetCtrlAttribute(panel, ctrl, Attr::Left, left);
}

// Which controls show and where, with no gap between the rows shown.
void anordnen(const Busfenster &f)
{
    // The rows are stacked by the running y, so a hidden row takes no space. Internal bus, no
    // network, card off line: bus type at 32, network ID at 78, Send and Read at 116, OK and
    // Cancel at 156, panel height 196.
    const int p = f.panel;
    const bool extern_ = f.bus == 1;
    // The axis can be chosen only in network operation and only for the internal bus;
    // BUSKNOTEN_INFO_BESCHR uses the same condition for the initial focus.
    const bool ring = netzBetrieb && !extern_;
    zeigen(p, P_BUSINFO_ACHSE, ring);
    zeigen(p, P_BUSINFO_QM4_ID_NR, !extern_);
    for (int c : {P_BUSINFO_ID_NR, P_BUSINFO_WD_STAT, P_BUSINFO_DP_STAT, P_BUSINFO_BAUDRATE,
                  P_BUSINFO_DECORATION, P_BUSINFO_BUS_STATUS})
        zeigen(p, c, extern_);
    const bool sendenLesen = BUSKNOTEN_SENDEN_SICHTBAR(f.bus);
    zeigen(p, P_BUSINFO_SENDEN_TASTE, sendenLesen);
    zeigen(p, P_BUSINFO_LESEN_TASTE, sendenLesen);
    int y = 14;
    if (ring) {
        setzen(p, P_BUSINFO_ACHSE, y + BESCHRIFTUNG, LINKS);
        y += ZEILE;
    }
    setzen(p, P_BUSINFO_BUSTYP, y + BESCHRIFTUNG, LINKS);
    setzen(p, P_BUSINFO_KNOTADRESSE, y + BESCHRIFTUNG, RECHTS);
    y += ZEILE;
    if (extern_) {
        setzen(p, P_BUSINFO_BUS_STATUS, y, LINKS);
        setzen(p, P_BUSINFO_DECORATION, y + 20, LINKS - 10);
        // The status heading is only text, so it takes 24 instead of a whole row; its frame starts
        // 20 below it and 10 further left.
        y += 24;
        setzen(p, P_BUSINFO_ID_NR, y + BESCHRIFTUNG, LINKS);
        setzen(p, P_BUSINFO_WD_STAT, y + BESCHRIFTUNG, RECHTS);
        y += ZEILE;
        setzen(p, P_BUSINFO_DP_STAT, y + BESCHRIFTUNG, LINKS);
        setzen(p, P_BUSINFO_BAUDRATE, y + BESCHRIFTUNG, RECHTS);
        y += ZEILE + 10;
    } else {
        setzen(p, P_BUSINFO_QM4_ID_NR, y + BESCHRIFTUNG, LINKS);
        y += ZEILE;
    }
    y += 10;
    if (sendenLesen) {
        SetCtrlAttribute(p, P_BUSINFO_SENDEN_TASTE, Attr::Top, y);
        SetCtrlAttribute(p, P_BUSINFO_LESEN_TASTE, Attr::Top, y);
        y += TASTENZEILE;
    }
    SetCtrlAttribute(p, P_BUSINFO_OK_TASTE, Attr::Top, y);
    SetCtrlAttribute(p, P_BUSINFO_ABBR_TASTE, Attr::Top, y);
    // The height comes last because it depends on the rows shown: for the external bus y ends at
    // 196, which gives 236.
    SetPanelAttribute(p, Attr::Height, y + TASTENZEILE);
    // Address and ID of an on-line card in a connected network are the network's.
    const int modus = !extern_ && onlineFlag[slot()] == '1' && netzOnline ? MODE_INDICATOR : MODE_HOT;
    // The mode depends on the slot's on-line state, so it has to be set again when the axis choice
    // moves to another card; BUSKNOTEN_INFO_BESCHR does that with part 1.
    SetCtrlAttribute(p, P_BUSINFO_KNOTADRESSE, Attr::CtrlMode, modus);
    SetCtrlAttribute(p, P_BUSINFO_QM4_ID_NR, Attr::CtrlMode, modus);
}

void externeTexte(const Busfenster &f)
{
    const std::size_t s = slot();
    const int p = f.panel;
    // Cards from version '8' on name their bus type through character 9 of the hardware
    // configuration and leave the four status fields empty. Older cards fill those fields from the
    // texts read over the link, and their bus type stays blank here until externLesen sets it.
    const bool neu = versionNr[s] >= '8';
    const char art = hwKonfig[s][9];
    SetCtrlVal(p, P_BUSINFO_BUSTYP, !neu ? "" : art == 'B' ? "Profibus DP" : art == 'C' ? "CAN Open" : "");
    const bool alt = !neu;
    SetCtrlVal(p, P_BUSINFO_ID_NR, alt ? b_idNr.sv() : "");
    SetCtrlVal(p, P_BUSINFO_WD_STAT, alt ? b_wdStat.sv() : "");
    SetCtrlVal(p, P_BUSINFO_DP_STAT, alt ? b_dpStat.sv() : "");
    SetCtrlVal(p, P_BUSINFO_BAUDRATE, alt ? b_baudString.sv() : "");
}

void beschriften(const Busfenster &f)
{
    const int p = f.panel;
    SetCtrlAttribute(p, P_BUSINFO_BUSTYP, Attr::Label, TXT(txtBustyp));
    SetCtrlAttribute(p, P_BUSINFO_KNOTADRESSE, Attr::Label, TXT(txtAdresse));
    SetCtrlAttribute(p, P_BUSINFO_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(p, P_BUSINFO_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(p, P_BUSINFO_SENDEN_TASTE, Attr::Label, TXT(txtSenden));
    SetCtrlAttribute(p, P_BUSINFO_LESEN_TASTE, Attr::Label, TXT(txtLesen));
    // The captions of controls that exist for one bus only are set in that bus's branch; anordnen
    // hides the others.
    if (f.bus == 1) {
        SetPanelAttribute(p, Attr::Title, TXT(txtTitelExtern));
        SetCtrlAttribute(p, P_BUSINFO_ID_NR, Attr::Label, TXT(txtIdNr));
        SetCtrlAttribute(p, P_BUSINFO_WD_STAT, Attr::Label, TXT(txtWd));
        SetCtrlAttribute(p, P_BUSINFO_DP_STAT, Attr::Label, TXT(txtDp));
        SetCtrlAttribute(p, P_BUSINFO_BAUDRATE, Attr::Label, "Baudrate");
        SetCtrlVal(p, P_BUSINFO_BUS_STATUS, TXT(txtBusstatus));
        externeTexte(f);
    } else {
        SetPanelAttribute(p, Attr::Title, TXT(txtTitelIntern));
        SetCtrlAttribute(p, P_BUSINFO_QM4_ID_NR, Attr::Label, TXT(txtNetzId));
        SetCtrlVal(p, P_BUSINFO_BUSTYP, "ZOR-CAN");
        // The axis list is filled only in network operation, the only case in which anordnen shows
        // it.
        if (netzBetrieb) {
            SetCtrlAttribute(p, P_BUSINFO_ACHSE, Attr::Label, TXT(txtAchse));
            ACHSLISTE(p, P_BUSINFO_ACHSE, 1);
        }
    }
}

// The three live states of an older card's external bus, on idle turns.
void liveLesen(const Busfenster &f)
{
    const std::size_t s = slot();
    // Cards from version '8' on have no live states here, and without a link there is nothing to
    // ask for.
    if (f.bus != 1 || onlineFlag[s] != '1' || versionNr[s] >= '8')
        return;
    // A failed read leaves the last states on the screen; the next idle turn tries again.
    if (WERTE_LESEN(BUS_INFO_TO_PC, 3 | OHNE_SANDUHR, LIVE_BYTE, 0) != 0)
        return;
    SetCtrlVal(f.panel, P_BUSINFO_WD_STAT, b_wdStat.sv());
    SetCtrlVal(f.panel, P_BUSINFO_DP_STAT, b_dpStat.sv());
    SetCtrlVal(f.panel, P_BUSINFO_BAUDRATE, b_baudString.sv());
}

// A changed address or network ID: the rules, then the card.
void feldGeaendert(Busfenster &f, int ctrl)
{
    // The new value is stored before it is checked, because BUSKNOTEN_TEST judges the slot's
    // stored values. A refused value is therefore taken back from both the slot and the field.
    const std::size_t s = slot();
    const auto b = static_cast<std::size_t>(f.bus);
    const bool adresse = ctrl == P_BUSINFO_KNOTADRESSE;
    // wert refers to the slot's value itself, so an assignment to it changes the card data at
    // once. The address exists once per bus, the network ID once per card.
    int &wert = adresse ? b_adresse[s][b] : b_netzID[s];
    int aus = 0;
    // An external address starts at 1, an internal one at 0; both end at 255. The network ID runs
    // from 0 to 15.
    const int min = adresse && f.bus == 1 ? 1 : 0;
    const int neu = INTEGER_EINLESEN(f.panel, ctrl, &aus, min, adresse ? 255 : 15, 0, 1);
    if (neu == wert)
        return;
    const int alt = wert;
    wert = neu;
    if (BUSKNOTEN_TEST(adresse ? PRUEFE_ADRESSE : PRUEFE_NETZ_ID, BUSKNOTEN_ROLLE()) != 0) {
        wert = alt;
        SetCtrlVal(f.panel, ctrl, alt);
        SetActiveCtrl(f.panel, ctrl);
        // Makes behandeln ignore the next OK, so that the window does not close over a value the
        // user has just seen refused.
        f.verweigert = true;
        return;
    }
    f.verweigert = false;
    // The bus choice goes out in the same selection as the changed value, because the address is
    // kept separately for each bus.
    BUSKNOTEN_AUSWAHL({PARAM_BUSWAHL, adresse ? PARAM_ADRESSE : PARAM_NETZ_ID}, 1);
    // Only a change to an on-line card's internal bus marks the slot as changed; the restart
    // notice then appears once per window, however many values follow.
    if (onlineFlag[s] == '1' && f.bus == 0) {
        datenGeaendert[s] = '1';
        if (!f.mitgeteilt) {
            f.mitgeteilt = true;
            BUSKNOTEN_MITTEILUNG(f.meldPanel, 1);
        }
    }
}

void achseGewaehlt(Busfenster &f)
{
    // n starts as the current axis, so a control that delivers nothing counts as no change.
    int n = nrAktA;
    GetCtrlVal(f.panel, P_BUSINFO_ACHSE, &n);
    if (n == nrAktA)
        return;
    const int vorher = QM4_nummer;
    nrAktA = n;
    // The axis number in the list counts across the network; it is translated into a card and an
    // axis on that card. Both globals must be set before the refresh, which finds its slot through
    // QM4_nummer.
    int karte = QM4_nummer, achse = nrAktiveAchse;
    QM4_NR_ACHS_NR(&karte, &achse, nullptr, n, 0);
    QM4_nummer = karte;
    nrAktiveAchse = achse;
    // Address and network ID belong to the card, so another axis of the same card needs no new
    // layout.
    if (karte != vorher)
        BUSKNOTEN_INFO_BESCHR(f, 1);
    // A selection the card does not confirm is sent once more, then shown
    // and the card broken off: Send and OK never reach the card left behind.
    ACHSE_ANWAEHLEN();
}

// Ends the window with the card storing (OK) or reloading (Cancel) its
// values; a card set up through Send is connected for it and let go after.
void beenden(Busfenster &f, int befehl)
{
    // Without a preceding Send the command goes out directly. After one, the card was let go again
    // and must first be reconnected; if that fails, the command is dropped, but the link is still
    // closed below.
    bool offen = true;
    if (f.eingerichtet) {
        offen = OPEN_COM(1) == 0;
        if (offen)
            onlineFlag[slot()] = '1';
    }
    if (offen)
        BEFEHL_SENDEN(befehl, 0);
    if (f.eingerichtet)
        KOMM_ABBRUCH_WAHL(1);
}

void abbrechen(Busfenster &f)
{
    const auto b = static_cast<std::size_t>(f.bus);
    // Several cards may have been edited through the axis list, so the entry values go back into
    // all slots, not just the current one. Only the address of this window's bus was copied and is
    // restored.
    for (std::size_t s = 0; s < ANZ_KARTEN; ++s) {
        b_adresse[s][b] = f.adresseKopie[s];
        b_netzID[s] = f.idKopie[s];
    }
    BUSKNOTEN_INFO_BESCHR(f, 2);
    beenden(f, LOAD_FROM_EEPROM);
}

// One commit; true when the window ends.
bool behandeln(Busfenster &f, int ctrl)
{
    switch (ctrl) {
    case P_BUSINFO_ACHSE:
        achseGewaehlt(f);
        return false;
    case P_BUSINFO_KNOTADRESSE:
    case P_BUSINFO_QM4_ID_NR:
        feldGeaendert(f, ctrl);
        return false;
    case P_BUSINFO_OK_TASTE:
        // The first OK after a refused value only clears the mark and keeps the window open; the
        // next one stores and closes.
        if (f.verweigert) {
            f.verweigert = false;
            return false;
        }
        beenden(f, SAVE_TO_EEPROM);
        return true;
    case P_BUSINFO_ABBR_TASTE:
        abbrechen(f);
        return true;
    case P_BUSINFO_SENDEN_TASTE:
        BUSKNOTEN_SENDEN(f);
        return false;
    case P_BUSINFO_LESEN_TASTE:
        BUSKNOTEN_LESEN(f);
        return false;
    default:
        return false;
    }
}

void schleife(Busfenster &f)
{
    // A field's rest keeps what the user did meanwhile (the next field, OK).
    const EreignisseHalten halten;
    for (;;) {
        // Compares the on-line flags of all slots with those last seen, so a card going on or off
        // line while the window is open rebuilds the axis list; the current axis is then selected
        // again.
        if (f.onlineGesehen != onlineFlag) {
            f.onlineGesehen = onlineFlag;
            if (netzBetrieb && f.bus == 0) {
                ACHSLISTE(f.panel, P_BUSINFO_ACHSE, 1);
                SetCtrlVal(f.panel, P_BUSINFO_ACHSE, nrAktA);
            }
        }
        int p = 0, c = 0;
        // Events held back during a field's processing come before new ones, which keeps the
        // user's order.
        int typ = GEHALTENES_EREIGNIS(&p, &c);
        if (typ == EV_NONE)
            typ = GetUserEvent(0, &p, &c);
        // Turns without a commit serve for the live states, so the loop never waits for an event.
        if (typ != EV_COMMIT) {
            liveLesen(f);
            continue;
        }
        // Commits from other panels are ignored.
        if (p == f.panel && behandeln(f, c))
            return;
    }
}

void externLesen(const Busfenster &f)
{
    const std::size_t s = slot();
    // Emptied before the read, so that texts of a previously read card cannot pass for this one's.
    b_busTyp = "";
    b_idNr = "";
    b_wdStat = "";
    b_dpStat = "";
    b_baudString = "";
    if (onlineFlag[s] != '1' || versionNr[s] >= '8')
        return;
    if (WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0) != 0)
        return;
    // externeTexte blanks the bus type of an older card, so the type just read must be written
    // after it.
    externeTexte(f);
    SetCtrlVal(f.panel, P_BUSINFO_BUSTYP, b_busTyp.sv());
    SetCtrlVal(f.panel, P_BUSINFO_KNOTADRESSE, b_adresse[s][1]);
}

} // namespace

int BUSKNOTEN_AUSWAHL(std::initializer_list<int> parameter, int senden)
{
    // Starts from an empty selection, so exactly the listed parameters are transferred. PAR_INDEX
    // turns a parameter number into its place in the selection.
    ParAuswahl a;
    AUSWAHL_LOESCHEN(a);
    for (int nr : parameter)
        a.auswahl[static_cast<std::size_t>(PAR_INDEX(nr))] = '1';
    return senden ? AUSWAHL_SENDEN(a, 1) : AUSWAHL_LESEN(a, 1, 0);
}

bool BUSKNOTEN_SENDEN_SICHTBAR(int bus)
{
    return !netzBetrieb && bus == 0 && onlineFlag[slot()] != '1';
}

int BUSKNOTEN_INFO_BESCHR(Busfenster &f, int part)
{
    if (part == 0)
        beschriften(f);
    if (part == 0 || part == 1)
        anordnen(f);
    const std::size_t s = slot();
    const auto b = static_cast<std::size_t>(f.bus);
    if (f.bus == 0) {
        // An off-line slot with network configuration '3' is given address 0 in the card data
        // itself, not only in the display.
        if (netzBetrieb && !netzOnline && netzKonfig[s] == '3')
            b_adresse[s][b] = 0;
        SetCtrlVal(f.panel, P_BUSINFO_QM4_ID_NR, b_netzID[s]);
    }
    SetCtrlVal(f.panel, P_BUSINFO_KNOTADRESSE, b_adresse[s][b]);
    if (part == 0)
        SetActiveCtrl(f.panel, netzBetrieb && f.bus == 0 ? P_BUSINFO_ACHSE : P_BUSINFO_KNOTADRESSE);
    return 0;
}

int BUSKNOTEN_INFO()
{
    Busfenster f;
    // Any value other than 1 opens the window for the internal bus.
    f.bus = b_busWahl == 1 ? 1 : 0;
    if (const Text3 *t = abgelehnt(f.bus)) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(*t), sprache);
        return 1;
    }
    f.panel = LoadPanel(0, "hilfe.uir", P_BUSINFO);
    f.meldPanel = LoadPanel(0, "hilfe.uir", P_MELD_OK);
    // Both panels are needed, since a change can bring up the notice at any time; if one fails to
    // load, neither is kept.
    if (f.panel < 0 || f.meldPanel < 0) {
        DiscardPanel(f.panel);
        DiscardPanel(f.meldPanel);
        return 1;
    }
    f.onlineGesehen = onlineFlag;
    BUSKNOTEN_INFO_BESCHR(f, 0);
    if (netzBetrieb && f.bus == 0)
        SetCtrlVal(f.panel, P_BUSINFO_ACHSE, nrAktA);
    // Taken before the loop can change anything, and for all slots because the axis list can lead
    // to other cards; abbrechen restores from these copies.
    for (std::size_t s = 0; s < ANZ_KARTEN; ++s) {
        f.adresseKopie[s] = b_adresse[s][static_cast<std::size_t>(f.bus)];
        f.idKopie[s] = b_netzID[s];
    }
    InstallPopup(f.panel);
    // Read only after the popup is installed, so the window is already up while the link is busy.
    if (f.bus == 1)
        externLesen(f);
    schleife(f);
    RemovePopup(f.panel);
    DiscardPanel(f.meldPanel);
    return DiscardPanel(f.panel);
}
