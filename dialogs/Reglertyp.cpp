// The controller-type dialog: card by card the kind of control (position,
// synchronism master-slave or average value, pressure) and the additional
// function 0, edited live. A type change decides the axes of the card, so
// an on-line card is rewritten from the parameter set or read again at once.
#include "analysis/Aufzpuffer.h"
#include "communication/Abbruch.h"
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Konfig.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parnamen.h"
#include "parameter/Parwerttexte.h"
#include "parameter/Partest.h"
#include "parameter/Parzeiger.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/konfig.h"

#include <algorithm>
#include <array>

namespace
{

// Lets the user change the controller type and additional function of a card, with edits going to
// the global parameter arrays and to the card at once. The constructor of the dialog takes entry
// copies; the event loop in ausfuehren() then sends a choice to typWechsel() or
// zusaetzeSchreiben(), and beschr() redraws as much as its mode asks for. The methods work on the
// globally selected card and axis, so QM4_nummer, nrAktiveAchse and nrAktA must agree before they
// are called. The written cards are noted, and OK stores them while Cancel restores the globals
// and makes those cards reload.
constexpr int GRUPPE_A = 192;
// The dialog shows only function 0, but these five per card are copied, checked and compared
// together.
constexpr int ZUSATZ = 5;
using Zusaetze = std::array<std::array<int, ZUSATZ>, ANZ_KARTEN>;

constexpr std::array<Text3, 3> txtNetzRegelung = {{
    {"Keine Netzregelung", "No network control", "Pas de régulation par réseau"},
    {"Netz-Master-Slave (Local Bus)", "Net-Master-Slave (Local bus)", "Maître-Esclave par réseau (Bus local)"},
    {"Netz-Gleichlauf Mittelwert (Local Bus)", "Net synchronism average value (Local bus)",
     "Synchronisme par réseau, val. moyenne (Bus local)"},
}};
// Indexed by the controller type 0 to 3; both synchronism types share one picture, so the repeated
// entry has to stay.
constexpr std::array<const char *, 4> bilder = {"LAGEREG.BMP", "GLREGMIT.BMP", "GLREGMIT.BMP", "DRUCKREG.BMP"};
constexpr Text3 txtOfflineFrage = {
    "Wenn Sie OK drücken, so wird der betreffende Achsregler in\n'Off Line' geschaltet. Ansonsten wird der "
    "Reglertyp zurückgesetzt.",
    "If you leave by OK, the appropriate axis controller\nwill be switched into 'Off Line'. Otherwise\nthe "
    "regulator typ will be reset.",
    "Si vous quittez par OK, le régulateur choisi est\ntransmis en 'Off Line'. Autrement le type du\nrégulateur "
    "sera remis."};
constexpr Text3 txtNeuProgrammieren = {
    "Bitte programmieren Sie den Achsregler neu (Datei On Line/Off Line)",
    "Please reprogram the axis controller (File On Line/Off Line)",
    "Veuillez programmer le régulateur de nouveau (Fichier On Line/Off Line)"};

// The clamp to 1 or 2 keeps loops inside the two-element type copies and keeps the modulo in
// typSenden() from dividing by zero. A stored count of 0 gives 1, and 4 gives 2.
int hwAchsen(int slot)
{
    return std::clamp(int(anzHwAchsen[slot]), 1, 2);
}

// Turns the stored digit into a number, so '2' gives 2. The mask maps the axis number to one of
// the two entries.
int typVon(int slot, int achse)
{
    return reglertyp[slot][std::size_t(achse & 1)] - '0';
}

// The type on every hardware axis of the card, and the axes it controls.
void typSetzen(int slot, int typ)
{
    for (int a = 0; a < hwAchsen(slot); ++a)
        reglertyp[slot][std::size_t(a)] = char('0' + typ);
    // Types 1 and 2 control both axes of the card together, giving count 2 and mask 3 (binary 11).
    // Types 0 and 3 give count 1 and mask 1, the first axis alone.
    const bool gleichlauf = typ == 1 || typ == 2;
    achsAnzahl[slot] = gleichlauf ? 2 : 1;
    achsAktiv[slot] = gleichlauf ? 3 : 1;
}

// The entry copies of every slot.
struct Eingang {
    Eingang()
    {
        for (int s = 0; s < ANZ_KARTEN; ++s) {
            anzahl[s] = achsAnzahl[s];
            aktiv[s] = achsAktiv[s];
            // Both entries are copied whatever the card has, while zurueck() writes back only the
            // hardware axes present.
            for (int a = 0; a < 2; ++a)
                typ[s][std::size_t(a)] = reglertyp[s][std::size_t(a)];
            // Any character other than '1' counts as off, so zurueck() writes a plain '0' for it.
            for (int k = 0; k < ZUSATZ; ++k)
                zusatz[s][std::size_t(k)] = regzufkt[s][std::size_t(k)] == '1' ? 1 : 0;
        }
    }
    // Restores the globals only. Network axes and parameter pointers that depend on them have to
    // be set up again by the caller, and the cards have to be told separately.
    void zurueck() const
    {
        for (int s = 0; s < ANZ_KARTEN; ++s) {
            achsAnzahl[s] = anzahl[s];
            achsAktiv[s] = aktiv[s];
            for (int a = 0; a < hwAchsen(s); ++a)
                reglertyp[s][std::size_t(a)] = typ[s][std::size_t(a)];
            for (int k = 0; k < ZUSATZ; ++k)
                regzufkt[s][std::size_t(k)] = zusatz[s][std::size_t(k)] ? '1' : '0';
        }
    }
    // Compares against the entry state, so a type changed and then changed back does not count.
    // Axis count and mask are not compared, because typSetzen() derives them from the type.
    bool geaendert(int s) const
    {
        for (int a = 0; a < hwAchsen(s); ++a)
            if (reglertyp[s][std::size_t(a)] != typ[s][std::size_t(a)])
                return true;
        for (int k = 0; k < ZUSATZ; ++k)
            if ((regzufkt[s][std::size_t(k)] == '1') != (zusatz[s][std::size_t(k)] != 0))
                return true;
        return false;
    }
    ProKarte<int> anzahl{}, aktiv{};
    std::array<std::array<char, 2>, ANZ_KARTEN> typ{};
    Zusaetze zusatz{};
};

class Reglertypdialog
{
  public:
    void ausfuehren();

  private:
    int beschr(int modus);
    void beschriften();
    bool typRing();
    int achsRing(int modus);
    void zusaetzeSenden();
    void zusaetzeSchreiben(int erste, int anzahl);
    void typSenden();
    void typWechsel(int neu);
    bool behalten();
    void ersteVorhandeneAchse();
    void ringNeu();
    bool ok();
    void abbruch();

    int panel = 0;
    Eingang eingang;
    // Holds the function values as last sent and decides whether a new write is needed. It is
    // initialised from eingang and therefore has to stay declared after it.
    Zusaetze gesendet = eingang.zusatz;
    // The link state last shown; the event loop compares it with onlineFlag to notice a card going
    // on or off line.
    ProKarte<char> online = onlineFlag;
    // The cards that got a write: OK stores and Cancel reloads each of them.
    ProKarte<bool> geschrieben{};
};

void Reglertypdialog::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(Text3{"Reglertyp - Konfiguration", "Controller type - Configuration",
                                                    "Type du régulateur - Configuration"}));
    SetCtrlAttribute(panel, P_REGLTYP_REGTYP, Attr::Label,
                     TXT(Text3{"Reglertyp", "Controller type", "Type du régulateur"}));
    SetCtrlVal(panel, P_REGLTYP_TEXT_BLOCKDIA, TXT(Text3{"Blockdiagramm", "Diagram", "Diagramme"}));
    SetCtrlAttribute(panel, P_REGLTYP_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, P_REGLTYP_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    // Without a network there is no axis to choose, so the axis ring and network text are hidden,
    // the other controls move to new positions and the panel gets its matching height. The labels
    // further down belong to the hidden controls, hence the return.
    if (!netzBetrieb) {
        SetCtrlAttribute(panel, P_REGLTYP_ACHSE, Attr::Visible, 0);
        SetCtrlAttribute(panel, P_REGLTYP_REGNET, Attr::Visible, 0);
        const std::pair<int, int> oben[] = {{P_REGLTYP_REGTYP, 54},       {P_REGLTYP_OK_TASTE, 46},
                                            {P_REGLTYP_ABBR_TASTE, 86},   {P_REGLTYP_TEXT_BLOCKDIA, 94},
                                            {P_REGLTYP_DECORATION, 119}, {P_REGLTYP_BLOCKDIA, 128},
                                            {P_REGLTYP_ZUSATZF_0, 158}};
        for (auto [c, t] : oben)
            SetCtrlAttribute(panel, c, Attr::Top, t);
        SetPanelAttribute(panel, Attr::Height, 425);
        return;
    }
    SetCtrlAttribute(panel, P_REGLTYP_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel, P_REGLTYP_REGNET, Attr::Label,
                     TXT(Text3{"Multi-Achsen\nGleichlauf", "Multi axes\nsynchronism", "Synchronisme\nmulti-axes"}));
    // The network kind is a digit character; values outside 0 to 2 show the invalid text instead
    // of indexing past the table.
    const int art = netzKonfig[16] - '0';
    SetCtrlVal(panel, P_REGLTYP_REGNET,
               art >= 0 && art < 3 ? TXT(txtNetzRegelung[std::size_t(art)])
                                   : TXT(Text3{"Ungültig", "Invalid", "Non-valable"}));
}

// The offered types; a type not offered is replaced by the first offered
// one (not sent). true when that changed the card's axes.
bool Reglertypdialog::typRing()
{
    const int slot = QM4_nummer;
    SetCtrlAttribute(panel, P_REGLTYP_ZUSATZF_0, Attr::Label,
                     kartentypNr[slot] == '3' ? "Compliance Control" : TXT(txtZusatzFunktion[0]));
    ClearListCtrl(panel, P_REGLTYP_REGTYP);
    for (int t = 0; t < 4; ++t)
        InsertListItem(panel, P_REGLTYP_REGTYP, -1, TXT(txtReglerTyp[std::size_t(t)]), t);
    // The index is looked up by value because it stops matching the type once entries are gone:
    // with type 1 deleted, type 2 sits at index 1. Reading an index as a type would be wrong for
    // the same reason.
    for (int t = 3; t >= 0; --t) {
        int index = -1;
        if (TEST_REGLERTYP(char('0' + t), 0) != 0 && GetIndexFromValue(panel, P_REGLTYP_REGTYP, &index, t) >= 0)
            DeleteListItem(panel, P_REGLTYP_REGTYP, index, 1);
    }
    int index = -1;
    if (GetIndexFromValue(panel, P_REGLTYP_REGTYP, &index, typVon(slot, nrAktiveAchse)) >= 0) {
        SetCtrlVal(panel, P_REGLTYP_REGTYP, typVon(slot, nrAktiveAchse));
        return false;
    }
    int erster = 0;
    GetValueFromIndex(panel, P_REGLTYP_REGTYP, 0, &erster);
    SetCtrlVal(panel, P_REGLTYP_REGTYP, erster);
    // The mask tells whether the set of controlled axes changed. Going from type 2 to 0 turns 3
    // into 1, so the network axes are set up again and the caller rebuilds the axis ring; from
    // type 1 to 2 the mask stays 3 and nothing more is needed.
    const int maske = achsAktiv[slot];
    typSetzen(slot, erster);
    if (achsAktiv[slot] == maske)
        return false;
    INIT_NETZ_ACHSEN();
    return true;
}

// 2 when the card has no present network axis left.
int Reglertypdialog::achsRing(int modus)
{
    ACHSLISTE(panel, P_REGLTYP_ACHSE, 1);
    int index = -1;
    // The current axis stays selected as long as the rebuilt list still contains it.
    if (GetIndexFromValue(panel, P_REGLTYP_ACHSE, &index, nrAktA) >= 0) {
        SetCtrlVal(panel, P_REGLTYP_ACHSE, nrAktA);
        return 0;
    }
    const int slot = QM4_nummer;
    short erste = -1;
    // Fetches only the card's first network axis; the null pointers leave out the results not
    // wanted. The loop then takes the first axis of this card that is reported present with 1.
    QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0);
    bool gefunden = false;
    for (int a = 0; a < hwAchsen(slot) && !gefunden; ++a)
        if (QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, erste + a, 0) == 1) {
            nrAktA = erste + a;
            gefunden = true;
        }
    // The selection is left on the card's first axis in a consistent state, and the 2 makes
    // typWechsel() take the type back.
    if (!gefunden) {
        nrAktA = erste;
        nrAktiveAchse = 0;
        QM4_nummer = slot;
        return 2;
    }
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    SetCtrlVal(panel, P_REGLTYP_ACHSE, nrAktA);
    // In mode 2 the axis change is left to typWechsel(), which ends with ringNeu() after it has
    // decided whether the type stays.
    if (modus != 2) {
        gewaehlteAchse = -1;
        ACHS_WECHSEL(0);
    }
    return 0;
}

// The additional functions not admitted are cleared; the changed ones go
// to the card in one write.
void Reglertypdialog::zusaetzeSenden()
{
    const int slot = QM4_nummer;
    int erste = -1, letzte = -1;
    for (int k = 0; k < ZUSATZ; ++k) {
        // Cleared before the comparison, so a function that a new type no longer admits is also
        // switched off on the card.
        if (TEST_ZUSATZFUNKTION(k, 0) != 0)
            regzufkt[slot][std::size_t(k)] = '0';
        const int v = regzufkt[slot][std::size_t(k)] == '1' ? 1 : 0;
        if (v != gesendet[slot][std::size_t(k)]) {
            gesendet[slot][std::size_t(k)] = v;
            // One write covers the span from the first to the last change. If functions 1 and 3
            // changed, erste is 1, letzte is 3 and three values go out, with the unchanged
            // function 2 among them.
            erste = erste < 0 ? k : erste;
            letzte = k;
        }
    }
    if (erste >= 0)
        zusaetzeSchreiben(erste, letzte - erste + 1);
}

// Elements erste.. of the current card's additional functions, to that
// card whatever the link addressed last.
void Reglertypdialog::zusaetzeSchreiben(int erste, int anzahl)
{
    // Marked before the selection is tried, so the card is included in the store or reload at the
    // end even if the selection is broken off.
    geschrieben[std::size_t(QM4_nummer)] = true;
    // The first byte of the group is the type, as typSenden() uses it, so function k has the code
    // ERSTER_BYTE_CODE + 1 + k.
    if (ACHSE_ANWAEHLEN() != 2)
        WERTE_SENDEN(GRUPPE_A, anzahl, ERSTER_BYTE_CODE + 1 + erste);
}

// The type to every hardware axis of the card, the current axis last.
void Reglertypdialog::typSenden()
{
    AuswahlSicherung sicherung;
    const int slot = QM4_nummer, start = nrAktA;
    short erste = -1;
    QM4_NR_ACHS_NR(nullptr, nullptr, &erste, start, 0);
    geschrieben[std::size_t(slot)] = true;
    int achse = start;
    do {
        // Steps round the axes of the card beginning after the current one. With erste 4, two axes
        // and start 4 the order is 5, 4; with start 5 it is 4, 5. The start axis must be one of
        // the card's axes, because reaching it is what ends the loop.
        achse = erste + (achse + 1 - erste) % hwAchsen(slot);
        int karte = -1;
        // In a do-while loop continue goes to the condition, so an axis that is skipped still
        // counts towards the end.
        if (QM4_NR_ACHS_NR(&karte, nullptr, nullptr, achse, 0) < 0 || karte != slot)
            continue;
        nrAktA = achse;
        nrAktiveAchse = achse - erste;
        // A selection broken off leaves the card off line: nothing more to it.
        if (ACHSE_ANWAEHLEN() == 2)
            return;
        WERTE_SENDEN(GRUPPE_A, 1, ERSTER_BYTE_CODE);
    } while (achse != start);
}

// Mode 0 draws the whole panel, 1 follows a change of axis, 2 follows a change of type and also
// sends it, and 3 only refreshes the two values. A 2 from achsRing() is passed on to the caller.
int Reglertypdialog::beschr(int modus)
{
    if (modus <= 0)
        beschriften();
    // In mode 2 the offered types are not filtered again, since the type was just picked from that
    // list.
    const bool maske = modus <= 1 && typRing();
    int r = 0;
    if (modus <= 2) {
        SetCtrlAttribute(panel, P_REGLTYP_ZUSATZF_0, Attr::Visible, TEST_ZUSATZFUNKTION(0, 0) == 0 ? 1 : 0);
        // The clamp keeps the picture index valid even when the stored character is not a digit
        // from 0 to 3.
        r = DisplayDrawing(panel, P_REGLTYP_BLOCKDIA, "blockbilder.uir",
                           bilder[std::size_t(std::clamp(typVon(QM4_nummer, nrAktiveAchse), 0, 3))], sprache);
        // After a mere change of axis the ring is rebuilt only if typRing() altered the controlled
        // axes. Leaving here skips both sends below, so a type that leaves the card without a
        // present axis is not written.
        if ((modus != 1 || maske) && achsRing(modus) == 2)
            return 2;
        zusaetzeSenden();
        if (modus == 2)
            typSenden();
    }
    SetCtrlVal(panel, P_REGLTYP_REGTYP, typVon(QM4_nummer, nrAktiveAchse));
    SetCtrlVal(panel, P_REGLTYP_ZUSATZF_0, regzufkt[QM4_nummer][0] == '1' ? 1 : 0);
    return r;
}

// Whether a type change of the current card stays: an on-line card is
// rewritten or read again, and a set the check corrects takes it off line.
bool Reglertypdialog::behalten()
{
    const int slot = QM4_nummer;
    // An off-line card has nothing to compare or rewrite, so the change stays at once.
    if (onlineFlag[slot] != '1')
        return true;
    int befund = 0;
    // With '0' the parameter set held here counts: it is checked first and written to the card if
    // there is no finding. Otherwise the card is read first, because the check needs its values. A
    // 2 from either hook means the transfer failed, and the type is taken back.
    if (datNeuLesen[std::size_t(slot)] == '0') {
        befund = TEST_PAR_TOTAL(1);
        if (befund == 0)
            return dialogHaken.karteNeuSchreiben(1) != 2;
    } else {
        if (dialogHaken.karteNeuLesen(1) == 2)
            return false;
        befund = TEST_PAR_TOTAL(1);
    }
    if (befund == 0)
        return true;
    // Answer 2 is OK. Anything else returns false, and typWechsel() restores the former type.
    if (MELDUNGS_FENSTER(1, 1, 0, TXT(txtMeldungsTitel), TXT(txtOfflineFrage), sprache) != 2)
        return false;
    KOMM_ABBRUCH_WAHL(2);
    MELDUNGS_FENSTER(0, 0, 1, TXT(txtMeldungsTitel), TXT(txtNeuProgrammieren), sprache);
    return true;
}

void Reglertypdialog::ringNeu()
{
    ACHS_WECHSEL(0);
    ACHSLISTE(panel, P_REGLTYP_ACHSE, 1);
    SetCtrlVal(panel, P_REGLTYP_ACHSE, nrAktA);
}

void Reglertypdialog::typWechsel(int neu)
{
    // The former state is taken before typSetzen() overwrites it, since type, count, mask and axis
    // are all needed to go back.
    const int slot = QM4_nummer, alt = typVon(slot, nrAktiveAchse);
    const int anzahl = achsAnzahl[slot], aktiv = achsAktiv[slot], achse = nrAktA;
    typSetzen(slot, neu);
    INIT_NETZ_ACHSEN();
    const int gemerkt = nrAktA;
    geschrieben[std::size_t(slot)] = true; // rewritten or read again as well
    // The order matters: beschr(2) clears functions not admitted and sends the type, and
    // behalten() runs only when a present axis is left.
    const bool bleibt = beschr(2) != 2 && behalten();
    if (!bleibt) {
        typSetzen(slot, alt);
        // Count and mask return to the saved values, not to those typSetzen() has just derived
        // from the former type.
        achsAnzahl[slot] = anzahl;
        achsAktiv[slot] = aktiv;
        nrAktA = achse;
        QM4_nummer = slot;
        INIT_NETZ_ACHSEN();
        // Mode 2 once more, so that the former type is also sent back to the card.
        beschr(2);
    } else if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, gemerkt, 0) == 1) {
        nrAktA = gemerkt;
    }
    ringNeu();
}

bool Reglertypdialog::ok()
{
    // Recorded data is discarded only after the user agrees; a refusal returns before anything is
    // closed or stored, and the loop keeps the dialog open.
    if (aufzStatus > 1) {
        if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtAufzDatenLoeschen), sprache) != 2)
            return false;
        dialogHaken.aufzeichnungInit();
    }
    RemovePopup(panel);
    BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
    // Derives card and hardware axis again from nrAktA after the cards have been addressed, and
    // falls back to another axis of the card if this one is not present.
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) != 1)
        ersteVorhandeneAchse();
    // Marks only cards that differ from the entry state. A card whose type was changed and put
    // back has been written and is stored, yet is not marked.
    for (int s = 0; s < ANZ_KARTEN; ++s)
        if (eingang.geaendert(s))
            datenGeaendert[s] = '1';
    return true;
}

// The first present axis of the current card, else its first axis.
void Reglertypdialog::ersteVorhandeneAchse()
{
    const int slot = QM4_nummer;
    short erste = -1;
    QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0);
    if (erste < 0)
        erste = short(std::max(NR_NETZ_ACHSE(slot, 0, 0), 0));
    // Set first as the fallback, so the selection is valid even when the loop finds no present
    // axis.
    nrAktA = erste;
    nrAktiveAchse = 0;
    for (int a = 0; a < hwAchsen(slot); ++a)
        if (QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, erste + a, 0) == 1) {
            nrAktA = erste + a;
            nrAktiveAchse = a;
            break;
        }
    QM4_nummer = slot;
    gewaehlteAchse = -1;
    ACHS_WECHSEL(0);
}

void Reglertypdialog::abbruch()
{
    // The globals come first because the network axes and parameter pointers are set up again from
    // them. The written cards then reload, which drops the live edits that were not stored.
    eingang.zurueck();
    INIT_NETZ_ACHSEN();
    INIT_PAR_ZEIGER();
    RemovePopup(panel);
    BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) != 1)
        ersteVorhandeneAchse();
}

void Reglertypdialog::ausfuehren()
{
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    panel = LoadPanel(0, "konfig.uir", P_REGLTYP);
    if (panel <= 0)
        return;
    beschr(0);
    InstallPopup(panel);
    for (bool offen = true; offen;) {
        int p = 0, ctrl = 0;
        const int ereignis = GetUserEvent(0, &p, &ctrl);
        if (online != onlineFlag) {
            online = onlineFlag;
            ACHSLISTE(panel, P_REGLTYP_ACHSE, 1);
            SetCtrlVal(panel, P_REGLTYP_ACHSE, nrAktA);
        }
        // Idle turns pause briefly so the loop does not use up the processor, and they skip the
        // refresh at the end.
        if (ereignis != EV_COMMIT || p != panel) {
            Delay(0.01);
            continue;
        }
        if (ctrl == P_REGLTYP_REGTYP) {
            int neu = 0;
            GetCtrlVal(panel, P_REGLTYP_REGTYP, &neu);
            // Picking the type already set does nothing, so no question or transfer follows.
            if (neu != typVon(QM4_nummer, nrAktiveAchse))
                typWechsel(neu);
        } else if (ctrl == P_REGLTYP_ACHSE) {
            GetCtrlVal(panel, P_REGLTYP_ACHSE, &nrAktA);
            QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
            // The new card first: what the description clears on it goes to it.
            ACHS_WECHSEL(0);
            beschr(1);
            // Repeated because beschr(1) may have replaced the type and moved nrAktA to another
            // axis of the card.
            ACHS_WECHSEL(0);
        } else if (ctrl == P_REGLTYP_ZUSATZF_0) {
            int v = 0;
            GetCtrlVal(panel, P_REGLTYP_ZUSATZF_0, &v);
            regzufkt[QM4_nummer][0] = v ? '1' : '0';
            if (v != gesendet[QM4_nummer][0]) {
                zusaetzeSchreiben(0, 1);
                gesendet[QM4_nummer][0] = v;
            }
        } else if (ctrl == P_REGLTYP_OK_TASTE) {
            offen = !ok();
        } else if (ctrl == P_REGLTYP_ABBR_TASTE) {
            abbruch();
            offen = false;
        }
        if (offen)
            beschr(3);
    }
    DiscardPanel(panel);
}

} // namespace

void REGLERTYP()
{
    Reglertypdialog dialog;
    dialog.ausfuehren();
}
