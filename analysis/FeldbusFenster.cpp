// The fieldbus diagnosis window: opening, the tab pages, filling and
// enabling, and the loop with OK and Cancel.
#include "analysis/Feldbus.h"
#include "analysis/FeldbusIntern.h"
#include "analysis/FeldbusTabelle.h"
#include "analysis/Feldbuslisten.h"

#include "analysis/Busstandard.h"
#include "communication/Abbruch.h"
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiTable.h"
#include "resources/feldbus.h"

#include <cstdlib>
#include <string>

namespace feldbusfenster
{
namespace
{

// Runs the diagnosis window from opening to OK or Cancel. InitBusDiagnose notes the values held at
// entry, lets oeffnen refresh the lists if the card is online, builds the panels and stays in
// schleife until the user leaves. The parts work together through shared variables: busDiagBus
// selects the bus, nrAktA the axis, and busDiagAktiveSeite the page that is refreshed.
// WriteBusDiagnose(0) refills the window, whereas mode 1 just updates what is enabled.
constexpr Text3 txtTitel[2] = {{" Interner Bus", " Internal Bus", " Bus interne"},
                               {" Externer Bus", " External Bus", " Bus externe"}};
constexpr Text3 txtKeinKnoten[2] = {
    {"Die angeschlossene Karte verfügt über keinen internen Busknoten",
     "The connected axis controller doesn't provide an internal bus port",
     "Le régulateur d'axe connecté ne possède pas de port bus interne"},
    {"Die angeschlossene Karte verfügt über keinen externen Busknoten",
     "The connected axis controller doesn't provide an external bus port",
     "Le régulateur d'axe connecté ne possède pas de port bus externe"}};
constexpr Text3 txtSeiteEinst = {"Bus Einstellungen", "Bus Adjustments", "Ajustements Bus"};
constexpr Text3 txtSeiteZustand = {"Bus Zustand", "Bus State", "Etat de Bus"};
constexpr Text3 txtSeiteDaten = {"Bus Daten", "Bus Values", "Valeurs de Bus"};
constexpr Text3 txtKnoten = {"Knoten Adresse", "Bus Node Adress", "Adresse Jonction"};
constexpr Text3 txtTelegramm = {"Telegramm Typ", "Telegram type", "Type de télégramme"};
constexpr Text3 txtTabelle = {"PZD-Daten", "PZD-Values", "Valeurs PZD"};
constexpr Text3 txtSpalten[3] = {
    {"Name", "Name", "Nom"}, {"Wert", "Value", "Valeur"}, {"Einheit", "Unit", "Unité"}};
constexpr Text3 txtSchliesst = {"Das Fenster \"Bus-Diagnose\" wird geschlossen!",
                                "The window \"Bus-Diagnostic\" will be closed!",
                                "La fenêtre \"Bus-Diagnostic\" sera fermée!"};

// Values for busDiagAktiveSeite. They are not the page handles panel_EINST, panel_ZUSTAND and
// panel_DATEN, which the tab calls take.
constexpr int SEITE_EINST = 1, SEITE_ZUSTAND = 2, SEITE_DATEN = 3;

// Used unchecked as an array index, so busDiagBus must be 0 or 1; InitBusDiagnose turns other
// values away before setting it.
std::size_t busIndex()
{
    return static_cast<std::size_t>(busDiagBus);
}

// Must hold before the slot indexes hwKonfig, b_adresse or b_baudRate, which the functions here do
// without checking again.
bool kartePfad()
{
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN;
}

// The lowest bit of nrAktiveAchse picks one of the two axis lists, so axis 2 uses list 0 and axis
// 3 list 1.
int pzdAnzahl()
{
    const auto a = static_cast<std::size_t>(nrAktiveAchse & 1);
    return busEintraege(anzBusPzd[busIndex()][a], busPzdKonfig[busIndex()][a]);
}

// A dimmed state is written only when it differs.
void dimmen(int panel, int ctrl, bool an)
{
    // freigaben runs after each loop turn that does not leave the window; comparing first avoids
    // setting an unchanged attribute over and over.
    int jetzt = 0;
    GetCtrlAttribute(panel, ctrl, Attr::Dimmed, &jetzt);
    if ((jetzt != 0) != an)
        SetCtrlAttribute(panel, ctrl, Attr::Dimmed, an ? 1 : 0);
}

// The same compare-then-write as dimmen, but for a tab page, whose attributes are reached through
// the tab control.
void seiteDimmen(int page, bool an)
{
    int jetzt = 0;
    TabGetPageAttribute(panel_BUS_DIAG, busDiagTab, page, Attr::Dimmed, &jetzt);
    if ((jetzt != 0) != an)
        TabSetPageAttribute(panel_BUS_DIAG, busDiagTab, page, Attr::Dimmed, an ? 1 : 0);
}

// Brings the enabled state in line with the connection and the lists. It is safe to repeat, and
// has to be, because the card can go offline while the window is open.
void freigaben()
{
    const bool an = karteOnline();
    if (!an) {
        seiteDimmen(panel_DATEN, true);
        seiteDimmen(panel_ZUSTAND, true);
        // Offline, the data and state displays are ended and the page variable is reset, so the
        // loop's next refresh goes to the settings page.
        if (busDiagAktiveSeite != SEITE_EINST) {
            ShowPZD(0);
            ShowZustand(0);
            busDiagAktiveSeite = SEITE_EINST;
        }
        // The tab really shown is asked for separately, as busDiagAktiveSeite may already say
        // settings. Switching just when they differ leaves a correct tab alone.
        int aktiv = 0;
        TabGetActivePage(panel_BUS_DIAG, busDiagTab, &aktiv);
        if (aktiv != panel_EINST)
            TabSetActivePage(panel_BUS_DIAG, busDiagTab, panel_EINST);
        dimmen(panel_EINST, EINST_BAUDRATE1, true);
        dimmen(panel_EINST, EINST_TELEGRAMMTYP1, true);
        return;
    }
    // A page whose list has no entries has nothing to show, so it is dimmed even though the card
    // is online.
    seiteDimmen(panel_DATEN, pzdAnzahl() == 0);
    seiteDimmen(panel_ZUSTAND, busEintraege(anzBusZustand[busIndex()], busZustandKonfig[busIndex()]) == 0);
    // Without a node-address range the baud-rate and telegram controls are dimmed too, in both
    // their variants, whichever one is visible at the moment.
    const bool ohneBereich = busEintraege(anzBusAdr[busIndex()], busAdrBereich[busIndex()]) == 0;
    for (int c : {EINST_BAUDRATE, EINST_BAUDRATE1, EINST_TELEGRAMMTYP, EINST_TELEGRAMMTYP1})
        dimmen(panel_EINST, c, ohneBereich);
}

// Makes a new value table and discards the previous one, since changing the axis comes through
// here again. The handle in pzdTabelle changes with it, so no copy of the old one may be kept.
void tabelleAnlegen()
{
    if (pzdTabelle > 0)
        DiscardCtrl(panel_DATEN, pzdTabelle);
    std::array<RowDef, 8> zeilen{};
    std::array<ColumnDef, 3> spalten = {{{TXT(txtSpalten[0]), 84, 1, 2, TAB_LINKS},
                                         {TXT(txtSpalten[1]), 120, 1, 2, TAB_MITTE},
                                         {TXT(txtSpalten[2]), 50, 1, 2, TAB_RECHTS}}};
    TableDef d;
    d.panel = panel_DATEN;
    d.label = "PZD - Daten";
    d.top = 100;
    d.left = 6;
    d.height = 177;
    d.width = 296;
    d.numColumns = 3;
    d.numRows = 8;
    d.scrollBars = 2;
    d.rows = zeilen;
    d.columns = spalten;
    pzdTabelle = CreateTable(d);
}

// Writes the labels in the current language. The table must already exist, as the last line labels
// it through pzdTabelle.
void texte()
{
    SetPanelAttribute(panel_BUS_DIAG, Attr::Title, TXT(txtTitel[busIndex()]));
    TabSetPageAttribute(panel_BUS_DIAG, busDiagTab, panel_EINST, Attr::Label, TXT(txtSeiteEinst));
    TabSetPageAttribute(panel_BUS_DIAG, busDiagTab, panel_ZUSTAND, Attr::Label, TXT(txtSeiteZustand));
    TabSetPageAttribute(panel_BUS_DIAG, busDiagTab, panel_DATEN, Attr::Label, TXT(txtSeiteDaten));
    SetCtrlAttribute(panel_BUS_DIAG, BUS_DIAG_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel_BUS_DIAG, BUS_DIAG_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(panel_EINST, EINST_KNOTADRESSE, Attr::Label, TXT(txtKnoten));
    SetCtrlAttribute(panel_EINST, EINST_BAUDRATE, Attr::Label, "Baudrate");
    SetCtrlAttribute(panel_EINST, EINST_BAUDRATE1, Attr::Label, "Baudrate");
    SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP, Attr::Label, TXT(txtTelegramm));
    SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP1, Attr::Label, TXT(txtTelegramm));
    SetCtrlAttribute(panel_EINST, EINST_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel_DATEN, DATEN_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel_DATEN, pzdTabelle, Attr::Label, TXT(txtTabelle));
}

// Fills the choice lists and selects the current values. It runs again on an axis change, so each
// list is cleared before it is filled; otherwise its entries would pile up.
void ringe()
{
    const std::size_t b = busIndex();
    const int slot = QM4_nummer;
    // With 'C' at this position the selectable baud-rate list is shown; any other character shows
    // EINST_BAUDRATE1 in its place, and the list is not filled.
    const bool can = hwKonfig[slot][9] == 'C';
    SetCtrlAttribute(panel_EINST, EINST_BAUDRATE, Attr::Visible, can ? 1 : 0);
    SetCtrlAttribute(panel_EINST, EINST_BAUDRATE1, Attr::Visible, can ? 0 : 1);
    if (can) {
        ClearListCtrl(panel_EINST, EINST_BAUDRATE);
        for (int i = 0; i < busEintraege(anzBusBaud[b], busBaudListe[b]); ++i) {
            const int baud = busBaudListe[b][static_cast<std::size_t>(i)];
            // The label is for reading and the number is the item's value: 1500000 appears as "1.5
            // MBaud". The SetCtrlVal after the loop therefore selects by the plain rate.
            InsertListItem(panel_EINST, EINST_BAUDRATE, -1, FormatBaudRateAuswahl(baud), baud);
        }
        SetCtrlVal(panel_EINST, EINST_BAUDRATE, b_baudRate[slot][b]);
    }
    const int sichtbar = busTelegrammAktiv ? 1 : 0;
    SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP, Attr::Visible, sichtbar);
    SetCtrlAttribute(panel_EINST, EINST_TELEGRAMMTYP1, Attr::Visible, sichtbar);
    if (busTelegrammAktiv) {
        ClearListCtrl(panel_EINST, EINST_TELEGRAMMTYP);
        for (int i = 0; i < busEintraege(anzBusTelegramm[b], busTelegrammListe[b]); ++i) {
            const int typ = busTelegrammListe[b][static_cast<std::size_t>(i)];
            InsertListItem(panel_EINST, EINST_TELEGRAMMTYP, -1, std::to_string(typ), typ);
        }
        // The list is matched by magnitude, so a stored type of -2 selects entry 2. oeffnen
        // compares types in the same way.
        SetCtrlVal(panel_EINST, EINST_TELEGRAMMTYP, std::abs(telegrammTyp()));
    }
    // The axis can be chosen on two pages, and both lists are set to nrAktA so that they agree
    // after a change on either one.
    for (auto [p, c] : {std::pair{panel_EINST, EINST_ACHSE}, std::pair{panel_DATEN, DATEN_ACHSE}}) {
        ACHSLISTE(p, c, 1);
        SetCtrlVal(p, c, nrAktA);
    }
}

// Fills in what comes from the configuration lists: the labels of the state fields, and the names
// and units in the table.
void felderUndTabelle()
{
    const std::size_t b = busIndex();
    const int felder = busEintraege(anzBusZustand[b], busZustandKonfig[b]);
    if (felder > 0) {
        // All eight fields are hidden first, so that a shorter list leaves no field of a longer
        // one visible. This counts on the eight control numbers following each other from
        // ZUSTAND_FELD1.
        for (int i = 0; i < 8; ++i)
            SetCtrlAttribute(panel_ZUSTAND, ZUSTAND_FELD1 + i, Attr::Visible, 0);
        for (int i = 0; i < std::min(felder, 8); ++i) {
            SetCtrlAttribute(panel_ZUSTAND, ZUSTAND_FELD1 + i, Attr::Label, busZustandKonfig[b][std::size_t(i)].sv());
            SetCtrlAttribute(panel_ZUSTAND, ZUSTAND_FELD1 + i, Attr::Visible, 1);
        }
    }
    ResetTableCells(panel_DATEN, pzdTabelle);
    const auto a = static_cast<std::size_t>(nrAktiveAchse & 1);
    for (int i = 0; i < pzdAnzahl(); ++i) {
        const BusPzdInfo &e = busPzdKonfig[b][a][static_cast<std::size_t>(i)];
        // Table rows and columns count from 1, so entry 0 goes to row 1. Columns 1 and 3 take name
        // and unit; the value column between them is left empty here.
        SetTableValue(panel_DATEN, pzdTabelle, i + 1, 1, std::string(e.Messwertname.sv()));
        SetTableValue(panel_DATEN, pzdTabelle, i + 1, 3, std::string(e.Messwerteinheit.sv()));
    }
}

void SYSTEM_FARBEN_BUS_DIAG()
{
    for (int p : {panel_BUS_DIAG, panel_EINST, panel_ZUSTAND, panel_DATEN})
        SetPanelAttribute(p, Attr::BackColour, -1);
}

// Opening: the bus choice, the telegram types and the configuration lists.
void oeffnen(int bus)
{
    const int slot = QM4_nummer;
    const std::size_t b = static_cast<std::size_t>(bus);
    b_busWahl = bus;
    // A non-zero result counts as failure, and the steps below are then skipped up to the abort
    // choice at the end.
    bool fehler = WERTE_SENDEN(0xBC, 1, ' ') != 0;
    bool geaendert = false;
    if (!fehler && busTelegrammAktiv) {
        // telegrammTyp() looks at the axis in nrAktA, so each of at most two axes has to be
        // selected in turn to read and compare its type. The user's axis is kept here and selected
        // again afterwards, even if a read failed.
        const int gewesen = nrAktA;
        for (int a = 0; a < achsAnzahl[slot] && a < 2 && !fehler; ++a) {
            nrAktA = NR_NETZ_ACHSE(slot, a, 0);
            ACHSE_ANWAEHLEN();
            fehler = WERTE_LESEN(0xBB, 1, 0, 0) != 0;
            geaendert = geaendert || std::abs(telegrammTyp()) != busTelTypGelesen[std::size_t(a)];
        }
        nrAktA = gewesen;
        ACHSE_ANWAEHLEN();
    }
    // The lists are read again on the first use of this bus, on request, after a telegram type
    // changed, or when the card now has more axes than the lists cover: lists read for one axis
    // are not enough once achsAnzahl is 2.
    if (!fehler && (busKonfigErstmals[b] || busKonfigNeuLesen || geaendert || busKonfigAchsen[b] < achsAnzahl[slot])) {
        fehler = ReadBusConfig(0) != 0;
        if (!fehler) {
            // The flags are cleared after a successful read and not before, so a failed one leaves
            // the next opening to try again.
            busKonfigNeuLesen = 0;
            busKonfigErstmals[b] = 0;
            busKonfigAchsen[b] = achsAnzahl[slot];
            SetResetFlag(1);
        }
    }
    if (fehler)
        KOMM_ABBRUCH_WAHL(2);
}

// Loads the panel and its three pages, fills them and only then shows the window. The handles have
// to be set first, because WriteBusDiagnose writes through them.
bool aufbauen()
{
    panel_BUS_DIAG = LoadPanel(0, "feldbus.uir", BUS_DIAG);
    if (panel_BUS_DIAG < 0)
        return false;
    busDiagTab = BUS_DIAG_CANVAS;
    panel_EINST = TabAddPage(panel_BUS_DIAG, busDiagTab, "feldbus.uir", EINST);
    panel_ZUSTAND = TabAddPage(panel_BUS_DIAG, busDiagTab, "feldbus.uir", ZUSTAND);
    panel_DATEN = TabAddPage(panel_BUS_DIAG, busDiagTab, "feldbus.uir", DATEN);
    SetPanelAttribute(panel_BUS_DIAG, Attr::CloseCtrl, BUS_DIAG_ABBR_TASTE);
    TabSetActivePage(panel_BUS_DIAG, busDiagTab, panel_EINST);
    // No table exists on the fresh page yet. Zero keeps tabelleAnlegen from discarding a handle
    // that belongs to an earlier window.
    pzdTabelle = 0;
    SYSTEM_FARBEN_BUS_DIAG();
    WriteBusDiagnose(0);
    InstallPopup(panel_BUS_DIAG);
    busDiagAktiveSeite = SEITE_EINST;
    ShowEinstellungen(1);
    return true;
}

// The settings as they were when the window was opened, for Cancel to put back. Address and baud
// rate exist once per card and bus, the telegram type once per axis.
struct Eintritt {
    int adresse, baud;
    std::array<int, 2> telegramm;
};

// Leaves the window and undoes its changes: the displays are ended, the stored settings go back to
// the entry values, and command 165 goes to the card. The caller still has to discard the panel.
void abbrechen(const Eintritt &e)
{
    RemovePopup(panel_BUS_DIAG);
    ShowPZD(0);
    ShowZustand(0);
    const std::size_t b = busIndex();
    b_adresse[QM4_nummer][b] = e.adresse;
    b_baudRate[QM4_nummer][b] = e.baud;
    // Axes without a valid network number are passed over, by the same test InitBusDiagnose uses
    // when it saves them.
    for (int a = 0; a < 2; ++a)
        if (int n = NR_NETZ_ACHSE(QM4_nummer, a, 0); n >= 0 && n < ANZ_NETZACHSEN)
            b_telTyp[n][b] = e.telegramm[std::size_t(a)];
    busKonfigNeuLesen = 1; // what the card reloads may differ from the lists read
    BEFEHL_SENDEN(165, 0);
}

// Handles a committed control on the settings page. ignorieren is the loop's flag that makes the
// next OK press count for nothing; a changed setting updates it, an unchanged one leaves it alone.
void einstellungEreignis(int ctrl, int &ignorieren)
{
    const int slot = QM4_nummer;
    const std::size_t b = busIndex();
    // A new axis brings its own telegram type and table entries, so the window is refilled after
    // the axis has been selected.
    if (ctrl == EINST_ACHSE) {
        GetCtrlVal(panel_EINST, EINST_ACHSE, &nrAktA);
        ACHSE_ANWAEHLEN();
        WriteBusDiagnose(0);
        ShowEinstellungen(1);
    } else if (ctrl == EINST_KNOTADRESSE) {
        // The limits are read back from the control, where WriteBusDiagnose put the bus's address
        // range, so the entry is checked against what the field itself allows.
        double lo = 0, hi = 0;
        GetCtrlAttribute(panel_EINST, EINST_KNOTADRESSE, Attr::Min, &lo);
        GetCtrlAttribute(panel_EINST, EINST_KNOTADRESSE, Attr::Max, &hi);
        const int vorher = b_adresse[slot][b];
        int aus = 0;
        b_adresse[slot][b] = INTEGER_EINLESEN(panel_EINST, EINST_KNOTADRESSE, &aus, int(lo), int(hi), 0, 1);
        if (b_adresse[slot][b] != vorher) {
            // With aus set, the cursor goes back to the field and the next OK is swallowed, so the
            // window does not close over an entry that needs another look.
            ignorieren = aus != 0;
            if (aus)
                SetActiveCtrl(panel_EINST, EINST_KNOTADRESSE);
            WERTE_SENDEN(0xBC, 1, '"');
        }
    } else if (ctrl == EINST_BAUDRATE) {
        const int vorher = b_baudRate[slot][b];
        GetCtrlVal(panel_EINST, EINST_BAUDRATE, &b_baudRate[slot][b]);
        // Picking the same rate again sends nothing.
        if (b_baudRate[slot][b] != vorher) {
            ignorieren = 0;
            WERTE_SENDEN(0xBC, 1, '#');
        }
    } else if (ctrl == EINST_TELEGRAMMTYP) {
        // telegrammTyp() returns a reference, so GetCtrlVal writes straight into the stored type;
        // the old one has to be copied first.
        const int vorher = telegrammTyp();
        GetCtrlVal(panel_EINST, EINST_TELEGRAMMTYP, &telegrammTyp());
        if (telegrammTyp() != vorher) {
            ignorieren = 0;
            WERTE_SENDEN(0xBC, 1, '$');
            // The choice is sent while it is stored, then the previous type is put back and the
            // page shown afresh. Restoring it before the send would leave the new type out of the
            // stored value at that moment.
            telegrammTyp() = vorher;
            ShowEinstellungen(1);
        }
    }
}

// Waits for events until OK, Cancel or a close request ends the window. Turns that do not leave
// end by updating the enabled controls.
void schleife(const Eintritt &e)
{
    int ignorieren = 0;
    for (;;) {
        // A request to close is looked at before waiting again. It is answered like Cancel after a
        // message, and the flag is cleared so that the next window does not close at once.
        if (busDiagSchliessen == 1) {
            MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtSchliesst), sprache);
            busDiagSchliessen = 0;
            abbrechen(e);
            return;
        }
        int p = 0, c = 0;
        // The settings page's next read is the loop's only due time: till
        // then it waits for the user without turning.
        const double faellig = busDiagAktiveSeite == SEITE_EINST ? EinstellungenFaellig() : 0;
        const int ev = faellig > 0 ? GetUserEventUntil(faellig, &p, &c) : GetUserEvent(0, &p, &c);
        // No event means it is time to refresh, and just the page in front is refreshed.
        if (ev == EV_NONE) {
            busDiagAktiveSeite == SEITE_DATEN     ? ShowPZD(2)
            : busDiagAktiveSeite == SEITE_ZUSTAND ? ShowZustand(2)
                                                  : ShowEinstellungen(2);
        } else if (ev == EV_COMMIT && p == panel_BUS_DIAG && c == BUS_DIAG_OK_TASTE) {
            // After an address entry that set ignorieren, the first OK merely clears it; a second
            // press closes the window.
            if (ignorieren) {
                ignorieren = 0;
            } else {
                RemovePopup(panel_BUS_DIAG);
                ShowPZD(0);
                ShowZustand(0);
                // OK keeps the edited settings and sends command 164, where Cancel restores the
                // old ones and sends 165.
                BEFEHL_SENDEN(164, 1);
                return;
            }
        } else if (ev == EV_COMMIT && p == panel_BUS_DIAG && c == BUS_DIAG_ABBR_TASTE) {
            abbrechen(e);
            return;
        } else if (ev == EV_COMMIT && p == panel_EINST) {
            einstellungEreignis(c, ignorieren);
        } else if (ev == EV_COMMIT && p == panel_DATEN && c == DATEN_ACHSE) {
            // The display is ended before the switch because WriteBusDiagnose(0) discards the
            // table it uses; it starts again on the new table once the new axis is filled in.
            ShowPZD(0);
            GetCtrlVal(panel_DATEN, DATEN_ACHSE, &nrAktA);
            ACHSE_ANWAEHLEN();
            WriteBusDiagnose(0);
            ShowPZD(1);
        }
        WriteBusDiagnose(1);
    }
}

// Tells whether the card lacks the chosen bus, and says so to the user. An address of -1 means no
// node on either bus; beyond that, bus 0 needs '1' at position 12 and bus 1 anything but 'A' at
// position 9.
bool abgelehnt(int bus)
{
    const int slot = QM4_nummer;
    const std::size_t b = static_cast<std::size_t>(bus);
    const bool ohne = b_adresse[slot][b] == -1 || (bus == 0 ? hwKonfig[slot][12] != '1' : hwKonfig[slot][9] == 'A');
    if (ohne)
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtKeinKnoten[b]), sprache);
    return ohne;
}

// Called when the tab changes. The page being left is ended before the new one starts, and
// busDiagAktiveSeite is set first so that the loop refreshes the right page from then on.
int RunActivTab(int, int, int event, void *, int gezeigt, int verlassen)
{
    if (event != EV_TAB_CHANGED)
        return 0;
    if (verlassen == panel_ZUSTAND)
        ShowZustand(0);
    else if (verlassen == panel_DATEN)
        ShowPZD(0);
    if (gezeigt == panel_ZUSTAND) {
        busDiagAktiveSeite = SEITE_ZUSTAND;
        ShowZustand(1);
    } else if (gezeigt == panel_DATEN) {
        busDiagAktiveSeite = SEITE_DATEN;
        ShowPZD(1);
    } else {
        busDiagAktiveSeite = SEITE_EINST;
        ShowEinstellungen(1);
    }
    return 0;
}

} // namespace
} // namespace feldbusfenster

// The telegram type of the selected axis on the current bus, as a reference to read or write. With
// nrAktA out of range it gives a spare variable, reset to 0 on each such call, so a write there is
// lost and does not land outside b_telTyp.
int &telegrammTyp()
{
    static int keins = 0;
    if (nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN)
        return keins = 0;
    return b_telTyp[nrAktA][feldbusfenster::busIndex()];
}

// Mode 0 refills the whole window and is needed after a change of axis; other modes just update
// the enabled state, which is cheap enough for each loop turn.
void WriteBusDiagnose(int mode)
{
    if (mode == 0) {
        const int slot = QM4_nummer;
        const std::size_t b = feldbusfenster::busIndex();
        // The table comes first, since texte labels it and felderUndTabelle fills it.
        feldbusfenster::tabelleAnlegen();
        feldbusfenster::texte();
        SetCtrlVal(panel_EINST, EINST_KNOTADRESSE, b_adresse[slot][b]);
        // The first range alone sets the limits. With no range in the list the field keeps the
        // limits it had.
        if (busEintraege(anzBusAdr[b], busAdrBereich[b]) > 0) {
            SetCtrlAttribute(panel_EINST, EINST_KNOTADRESSE, Attr::Min, double(busAdrBereich[b][0].min));
            SetCtrlAttribute(panel_EINST, EINST_KNOTADRESSE, Attr::Max, double(busAdrBereich[b][0].max));
        }
        feldbusfenster::ringe();
        feldbusfenster::felderUndTabelle();
    }
    feldbusfenster::freigaben();
}

// The steps depend on their order: bus and slot are checked before they index anything, the entry
// values are saved before the card is spoken to, and the panel is built before the loop runs.
void InitBusDiagnose(int bus, int telegramFlag)
{
    if (!feldbusfenster::kartePfad() || (bus != 0 && bus != 1))
        return;
    // Registered before aufbauen loads the panel, so the name is already known by then.
    RegisterCallback("RunActivTab", feldbusfenster::RunActivTab);
    busDiagBus = bus;
    busTelegrammAktiv = telegramFlag != 0 ? 1 : 0;
    if (feldbusfenster::abgelehnt(bus))
        return;
    const int slot = QM4_nummer;
    const std::size_t b = static_cast<std::size_t>(bus);
    // Taken before oeffnen, which reads from the card and may change the stored values; Cancel
    // thus returns to the state before the window opened.
    feldbusfenster::Eintritt e{b_adresse[slot][b], b_baudRate[slot][b], {0, 0}};
    for (int a = 0; a < 2; ++a)
        if (int n = NR_NETZ_ACHSE(slot, a, 0); n >= 0 && n < ANZ_NETZACHSEN)
            e.telegramm[std::size_t(a)] = b_telTyp[n][b];
    // Offline, the window still opens, with the lists already in memory.
    if (karteOnline())
        feldbusfenster::oeffnen(bus);
    if (!feldbusfenster::aufbauen())
        return;
    feldbusfenster::schleife(e);
    DiscardPanel(panel_BUS_DIAG);
    // The discarded panel takes its pages and table with it, so the handles are cleared and cannot
    // be mistaken for live ones.
    panel_BUS_DIAG = panel_EINST = panel_ZUSTAND = panel_DATEN = pzdTabelle = 0;
}
