// The axis data window: the measured values and the digital inputs and
// outputs of the current axis, read as fast as the link answers and
// written only where a shown value changed.
#include "analysis/Achsdaten.h"

#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Messwerte.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/live.h"

#include <fmt/core.h>

#include <span>
#include <utility>

namespace
{

constexpr Text3 txtKeineOnline = {"Momentan sind keine Achsregler\nin online Modus !",
                                  "At the moment there are no axis\ncontrollers in online mode !",
                                  "A ce moment il n'y a pas de régulateurs\nd'axe en mode online !"};
constexpr Text3 txtTitel = {"Achsreglerdaten (Online)", "Axis controller values (online)",
                            "Valeurs du régulateur d'axe (online)"};
constexpr Text3 txtEingaenge = {"Digitale Eingänge", "Digital inputs", "Entrées digitales"};
constexpr Text3 txtAusgaenge = {"Digitale Ausgänge", "Digital outputs", "Sorties digitales"};
constexpr Text3 txtDigEin = {"DigEin", "DigInp", "EntrDig"};
constexpr Text3 txtDigAus = {"DigAus", "DigOut", "SortDig"};
constexpr Text3 txtLastdruck = {"Lastdruck", "Load pressure", "Pression de charge"};
constexpr Text3 txtAnalogein = {"Analogeingang", "Analog input", "Entrée analogique"};
constexpr int FARBE_GEDIMMT = 0xA0A0A0;
constexpr int FARBE_NORMAL = 0x000000;

// The value displays and their units: the same ids on both panels.
constexpr std::array<int, ACHSDATEN_WERTE> wertCtrl = {P_DATEN_SPEISSPG, P_DATEN_SOLLWERT, P_DATEN_ISTWERT,
                                                       P_DATEN_REGDIFF,  P_DATEN_ANAEIN,   P_DATEN_STROMA,
                                                       P_DATEN_STROMB,   P_DATEN_ANAAUS};
// The code addresses both panels with the P_DATEN names. These checks stop the build when the
// compared ids of the two resources drift apart.
static_assert(P_DATEN_ANAAUS == P_DATEN_1_ANAAUS && P_DATEN_ANAAUS_T1 == P_DATEN_1_ANAAUS_T1 &&
              P_DATEN_ACHSE == P_DATEN_1_ACHSE);

// The analog input is absent here because its label depends on the load-pressure setting;
// beschriften sets it.
constexpr Beschriftung wertBeschriftung[] = {
    {P_DATEN_SPEISSPG, {"Speisespannung", "Supply voltage", "Tension d'alimentation"}},
    {P_DATEN_SOLLWERT, {"Soll Position\nintern", "Command Position\ninternal", "Position de la consigne\ninterne"}},
    {P_DATEN_ISTWERT, {"Ist Position", "Actual Position", "Position réelle"}},
    {P_DATEN_REGDIFF, {"Regeldifferenz", "Regulation difference", "Différence de régulation"}},
    {P_DATEN_STROMA, {"Magnetstrom A", "Solenoid current A", "Courant bobine A"}},
    {P_DATEN_STROMB, {"Magnetstrom B", "Solenoid current B", "Courant bobine B"}},
    {P_DATEN_ANAAUS, {"Analogausgang", "Analog output", "Sortie analogique"}},
};

// The position in each of these lists is the digit's position in the input or output image, so the
// order must not change.
constexpr int einLampe[] = {P_DATEN_DIGINP0, P_DATEN_DIGINP1, P_DATEN_DIGINP2, P_DATEN_DIGINP3, P_DATEN_DIGINP4, P_DATEN_DIGINP5, P_DATEN_DIGINP6, P_DATEN_DIGINP7, P_DATEN_DIGINP8, P_DATEN_DIGINP9, P_DATEN_DIGINP10, P_DATEN_DIGINP11, P_DATEN_DIGINP12, P_DATEN_DIGINP13, P_DATEN_DIGINP14, P_DATEN_DIGINP15, P_DATEN_DIGINP16, P_DATEN_DIGINP17};
constexpr int einText[] = {P_DATEN_TEXT0, P_DATEN_TEXT1, P_DATEN_TEXT2, P_DATEN_TEXT3, P_DATEN_TEXT4, P_DATEN_TEXT5, P_DATEN_TEXT6, P_DATEN_TEXT7, P_DATEN_TEXT8, P_DATEN_TEXT9, P_DATEN_TEXT10, P_DATEN_TEXT11, P_DATEN_TEXT12, P_DATEN_TEXT13, P_DATEN_TEXT14, P_DATEN_TEXT15, P_DATEN_TEXT16, P_DATEN_TEXT17};
constexpr int ausLampe[] = {P_DATEN_DIGOUT0, P_DATEN_DIGOUT1, P_DATEN_DIGOUT2, P_DATEN_DIGOUT3, P_DATEN_DIGOUT4, P_DATEN_DIGOUT5};
constexpr int ausText[] = {P_DATEN_DIGOUT0_T1, P_DATEN_DIGOUT1_T1, P_DATEN_DIGOUT2_T1, P_DATEN_DIGOUT3_T1, P_DATEN_DIGOUT4_T1, P_DATEN_DIGOUT5_T1};
// The large panel has 28 input lamps, while ACHSDATEN sets 26 inputs for its card type;
// digitalEinrichten hides the last two.
constexpr int einLampe1[] = {P_DATEN_1_DIGINP0, P_DATEN_1_DIGINP1, P_DATEN_1_DIGINP2, P_DATEN_1_DIGINP3, P_DATEN_1_DIGINP4, P_DATEN_1_DIGINP5, P_DATEN_1_DIGINP6, P_DATEN_1_DIGINP7, P_DATEN_1_DIGINP8, P_DATEN_1_DIGINP9, P_DATEN_1_DIGINP10, P_DATEN_1_DIGINP11, P_DATEN_1_DIGINP12, P_DATEN_1_DIGINP13, P_DATEN_1_DIGINP14, P_DATEN_1_DIGINP15, P_DATEN_1_DIGINP16, P_DATEN_1_DIGINP17, P_DATEN_1_DIGINP18, P_DATEN_1_DIGINP19, P_DATEN_1_DIGINP20, P_DATEN_1_DIGINP21, P_DATEN_1_DIGINP22, P_DATEN_1_DIGINP23, P_DATEN_1_DIGINP24, P_DATEN_1_DIGINP25, P_DATEN_1_DIGINP26, P_DATEN_1_DIGINP27};
constexpr int einText1[] = {P_DATEN_1_TEXT0, P_DATEN_1_TEXT1, P_DATEN_1_TEXT2, P_DATEN_1_TEXT3, P_DATEN_1_TEXT4, P_DATEN_1_TEXT5, P_DATEN_1_TEXT6, P_DATEN_1_TEXT7, P_DATEN_1_TEXT8, P_DATEN_1_TEXT9, P_DATEN_1_TEXT10, P_DATEN_1_TEXT11, P_DATEN_1_TEXT12, P_DATEN_1_TEXT13, P_DATEN_1_TEXT14, P_DATEN_1_TEXT15, P_DATEN_1_TEXT16, P_DATEN_1_TEXT17, P_DATEN_1_TEXT18, P_DATEN_1_TEXT19, P_DATEN_1_TEXT20, P_DATEN_1_TEXT21, P_DATEN_1_TEXT22, P_DATEN_1_TEXT23, P_DATEN_1_TEXT24, P_DATEN_1_TEXT25, P_DATEN_1_TEXT26, P_DATEN_1_TEXT27};
constexpr int ausLampe1[] = {P_DATEN_1_DIGOUT0, P_DATEN_1_DIGOUT1, P_DATEN_1_DIGOUT2, P_DATEN_1_DIGOUT3, P_DATEN_1_DIGOUT4, P_DATEN_1_DIGOUT5, P_DATEN_1_DIGOUT6, P_DATEN_1_DIGOUT7, P_DATEN_1_DIGOUT8, P_DATEN_1_DIGOUT9, P_DATEN_1_DIGOUT10, P_DATEN_1_DIGOUT11, P_DATEN_1_DIGOUT12, P_DATEN_1_DIGOUT13};
constexpr int ausText1[] = {P_DATEN_1_DIGOUT0_T1, P_DATEN_1_DIGOUT1_T1, P_DATEN_1_DIGOUT2_T1, P_DATEN_1_DIGOUT3_T1, P_DATEN_1_DIGOUT4_T1, P_DATEN_1_DIGOUT5_T1, P_DATEN_1_DIGOUT6_T1, P_DATEN_1_DIGOUT7_T1, P_DATEN_1_DIGOUT8_T1, P_DATEN_1_DIGOUT9_T1, P_DATEN_1_DIGOUT10_T1, P_DATEN_1_DIGOUT11_T1, P_DATEN_1_DIGOUT12_T1, P_DATEN_1_DIGOUT13_T1};

// Describes what differs between the two panels so that one window class serves both. The lamp and
// text lists of one side need the same length, since one index addresses both.
struct Tafel {
    int panelId;
    std::span<const int> einLampe, einText, ausLampe, ausText;
    int statinp, labout, ok;
    bool eigeneLampentexte; // the large panel keeps the labels of its resource
};

const Tafel klein{P_DATEN,           einLampe,         einText,         ausLampe,        ausText,
                  P_DATEN_STATINP,   P_DATEN_LABOUT,   P_DATEN_OK_TASTE, false};
const Tafel gross{P_DATEN_1,         einLampe1,         einText1,         ausLampe1,       ausText1,
                  P_DATEN_1_STATINP, P_DATEN_1_LABOUT, P_DATEN_1_OK_TASTE, true};

// One slot marked '1' is enough to make this false.
bool keineOnline()
{
    for (char f : onlineFlag)
        if (f == '1')
            return false;
    return true;
}

// Turns the active axis into an index: 1 stays 1, and whatever else the global holds becomes 0.
int achse()
{
    return nrAktiveAchse == 1 ? 1 : 0;
}

// Clears the measured values that the window reads. Of the values kept per axis, just the current
// axis is reset; the supply voltage and the digital images have no axis index and are cleared as a
// whole.
void messwerteLeeren()
{
    const int a = achse();
    data_vcc = 0.0;
    for (auto *w : {&data_sollpos, &data_istpos, &data_regdiff, &data_anaein, &data_maga, &data_magb, &data_anaaus})
        (*w)[static_cast<std::size_t>(a)] = 0.0;
    // 32 digits cover the longest image that bild compares, so a cleared image does not count as
    // missing and dims no lamp.
    const std::string nullen(32, '0');
    data_digein = nullen;
    data_digaus = nullen;
}

// The order has to match wertCtrl and achsdatenSchritt: vergleichen reports a bare index, and that
// index picks both the rounding step and the display.
std::array<double, ACHSDATEN_WERTE> messwerte()
{
    const auto a = static_cast<std::size_t>(achse());
    return {data_vcc,       data_sollpos[a], data_istpos[a], data_regdiff[a],
            data_anaein[a], data_maga[a],    data_magb[a],   data_anaaus[a]};
}

// Runs one opened window. The panel handle must be set first, then oeffnen, then lauf, which
// returns when the close button is pressed. The stand member remembers what is on the screen, so
// anything that writes displays directly must leave them in agreement with it.
class Achsdatenfenster
{
  public:
    explicit Achsdatenfenster(const Tafel &t) : tafel(t) {}
    int panel = 0;
    void oeffnen();
    void lauf();

  private:
    void beschriften();
    void digitalEinrichten(std::span<const int> lampen, std::span<const int> texte, int anzahl, const Text3 &name);
    void dimmen(bool gedimmt);
    void einheiten();
    void anzeigen();
    void ring();
    void achsWechsel();
    const Tafel &tafel;
    AchsdatenStand stand;
    // The online flags as last handled; lauf finds a dropped or returned card by comparing them
    // with onlineFlag.
    ProKarte<char> onlineKopie{};
    // The network axis on display. The ring's selection is read straight into nrAktA, so the
    // earlier axis has to be kept separately to notice a change.
    int gezeigteAchse = 0;
    // Requests one pass of anzeigen even though the card is off line, so that cleared values reach
    // the screen.
    bool erzwingen = true;
    bool gedimmt = false;
};

void Achsdatenfenster::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_DATEN_ACHSE, Attr::Label, TXT(txtAchse));
    SetCtrlAttribute(panel, tafel.ok, Attr::Label, TXT(txtSchliessen));
    for (const Beschriftung &b : wertBeschriftung)
        SetCtrlAttribute(panel, b.ctrl, Attr::Label, TXT(b.text));
    const bool lastdruck = regzufkt[static_cast<std::size_t>(QM4_nummer)][0] == '1';
    SetCtrlAttribute(panel, P_DATEN_ANAEIN, Attr::Label, TXT(lastdruck ? txtLastdruck : txtAnalogein));
}

// Brings one side's lamps to the off state that a new AchsdatenStand assumes. Without this,
// vergleichen would find no difference for a '0' and leave the resource's own state on the screen.
void Achsdatenfenster::digitalEinrichten(std::span<const int> lampen, std::span<const int> texte, int anzahl,
                                         const Text3 &name)
{
    for (std::size_t n = 0; n < lampen.size(); ++n) {
        // Lamps beyond the card's count are hidden but still initialised.
        const bool da = static_cast<int>(n) < anzahl;
        SetCtrlAttribute(panel, lampen[n], Attr::Visible, da ? 1 : 0);
        SetCtrlAttribute(panel, texte[n], Attr::Visible, da ? 1 : 0);
        SetCtrlAttribute(panel, lampen[n], Attr::FillColour, 0xFF0000);
        SetCtrlVal(panel, lampen[n], 0);
        SetCtrlVal(panel, texte[n], "(0)");
        // Digits count from 0 but labels from 1, so digit 0 becomes "DigEin1" in German.
        if (!tafel.eigeneLampentexte)
            SetCtrlAttribute(panel, lampen[n], Attr::Label, fmt::format("{}{}", TXT(name), n + 1));
    }
}

// Marks the values as not live through their text colour and dims the two group headings. Single
// lamps are left alone, because their dimming follows the length of the digital image in
// vergleichen.
void Achsdatenfenster::dimmen(bool an)
{
    gedimmt = an;
    for (int c : wertCtrl)
        SetCtrlAttribute(panel, c, Attr::TextColour, an ? FARBE_GEDIMMT : FARBE_NORMAL);
    SetCtrlAttribute(panel, tafel.statinp, Attr::Dimmed, an ? 1 : 0);
    SetCtrlAttribute(panel, tafel.labout, Attr::Dimmed, an ? 1 : 0);
}

// The texts depend on slot, axis and network axis, so this runs again after an axis change.
void Achsdatenfenster::einheiten()
{
    const AchsdatenEinheiten e = ACHSDATEN_EINHEITEN(QM4_nummer, nrAktiveAchse, nrAktA);
    SetCtrlVal(panel, P_DATEN_SPEISSPG_T1, "[V]");
    SetCtrlVal(panel, P_DATEN_ANAAUS_T1, "[V]");
    for (int c : {P_DATEN_SOLLWERT_T1, P_DATEN_ISTWERT_T1, P_DATEN_REGDIFF_T1})
        SetCtrlVal(panel, c, e.position);
    SetCtrlVal(panel, P_DATEN_ANAEIN_T1, e.anaein);
    SetCtrlVal(panel, P_DATEN_STROMA_T1, "[mA]");
    SetCtrlVal(panel, P_DATEN_STROMB_T1, "[mA]");
}

// The list is rebuilt before the current axis is selected in it. Copying the flags last marks this
// state as handled, so lauf does not rebuild the ring on every idle pass.
void Achsdatenfenster::ring()
{
    ACHSLISTE(panel, P_DATEN_ACHSE, 1);
    SetCtrlVal(panel, P_DATEN_ACHSE, nrAktA);
    onlineKopie = onlineFlag;
}

// Fills the panel completely before InstallPopup shows it, and requests measured values once it is
// up.
void Achsdatenfenster::oeffnen()
{
    SANDUHR(1);
    FENSTER_GROESSE(panel, 90, -1, -1, 0);
    beschriften();
    digitalEinrichten(tafel.einLampe, tafel.einText, anzDigEin[static_cast<std::size_t>(QM4_nummer)], txtDigEin);
    digitalEinrichten(tafel.ausLampe, tafel.ausText, anzDigAus[static_cast<std::size_t>(QM4_nummer)], txtDigAus);
    ring();
    gezeigteAchse = nrAktA;
    dimmen(!karteOnline(QM4_nummer));
    SetCtrlVal(panel, tafel.statinp, TXT(txtEingaenge));
    SetCtrlVal(panel, tafel.labout, TXT(txtAusgaenge));
    einheiten();
    // The zeros match the initial state of stand; a value that rounds to zero gets no later write.
    for (int c : wertCtrl)
        SetCtrlVal(panel, c, 0.0);
    SANDUHR(0);
    InstallPopup(panel);
    SetActiveCtrl(panel, tafel.ok);
    // The first argument follows a fixed sequence in this window: 0 after opening or selecting an
    // axis, 1 on each idle pass, 2 before a change and on leaving.
    DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE);
}

// Carries out the writes that vergleichen reports, so an unchanged set of values costs no access
// to the controls.
void Achsdatenfenster::anzeigen()
{
    const int slot = QM4_nummer;
    for (const AchsdatenAenderung &a :
         stand.vergleichen(messwerte(), data_digein.sv(), data_digaus.sv(), anzDigEin[static_cast<std::size_t>(slot)],
                           anzDigAus[static_cast<std::size_t>(slot)])) {
        if (a.art == AchsdatenAenderung::Wert) {
            SetCtrlVal(panel, wertCtrl[static_cast<std::size_t>(a.index)], a.wert);
            continue;
        }
        const bool ein = a.art == AchsdatenAenderung::Eingang;
        const auto n = static_cast<std::size_t>(a.index);
        // The index is a digit position, and the kind of change decides which pair of lists it
        // refers to.
        const int lampe = (ein ? tafel.einLampe : tafel.ausLampe)[n];
        const int text = (ein ? tafel.einText : tafel.ausText)[n];
        SetCtrlAttribute(panel, lampe, Attr::Dimmed, a.gedimmt ? 1 : 0);
        SetCtrlAttribute(panel, text, Attr::Dimmed, a.gedimmt ? 1 : 0);
        // When just the dimming changed, lamp and text already show the right state.
        if (!a.nurDimmen) {
            SetCtrlVal(panel, lampe, a.wert != 0.0 ? 1 : 0);
            SetCtrlVal(panel, text, a.wert != 0.0 ? "(1)" : "(0)");
        }
    }
}

// Moves the window to the axis in nrAktA. The running transfer is ended first, then the axis is
// selected, and the display state is rebuilt from the globals as they stand after that selection.
void Achsdatenfenster::achsWechsel()
{
    DATEN_EINLESEN(2, 0, 0, 0);
    // A selection the card did not confirm is broken off: no values of
    // the axis left behind shown as this one's.
    ACHSE_ANWAEHLEN();
    gezeigteAchse = nrAktA;
    linkHaken.statusAnzeige(1);
    dimmen(!karteOnline(QM4_nummer));
    // Flag changes caused by the selection are handled here, so lauf must not take them for a card
    // dropping off.
    onlineKopie = onlineFlag;
    einheiten();
    if (karteOnline(QM4_nummer)) {
        DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE);
        return;
    }
    // No reading will replace the old axis's values while the card is off line. They are zeroed,
    // and the next pass is forced to show them.
    messwerteLeeren();
    erzwingen = true;
}

// Alternates between display, events and reading. GetUserEvent does not wait here, and a new
// reading is requested just when no event is pending, so operation goes ahead of measuring.
void Achsdatenfenster::lauf()
{
    for (;;) {
        // While the card is on line the exchange is not evaluated and erzwingen stays set. The
        // first pass after a drop-off therefore still shows the last reading.
        if (karteOnline(QM4_nummer) || std::exchange(erzwingen, false))
            anzeigen();
        int p = 0, c = 0;
        const int ev = GetUserEvent(0, &p, &c);
        if (ev == EV_NONE) {
            // A card that dropped off (break-off, status poll) shows its
            // last values dimmed, in network operation the ring follows.
            if (onlineFlag != onlineKopie) {
                // Both branches bring onlineKopie up to date; otherwise the difference would
                // persist and this block would run on each idle pass.
                if (netzOnline)
                    ring();
                else
                    onlineKopie = onlineFlag;
                dimmen(!karteOnline(QM4_nummer));
            }
            // Checked again after the flag handling, so a card that has gone off line gets no
            // further request.
            if (karteOnline(QM4_nummer))
                DATEN_EINLESEN(1, 1, 10, DATEN_MESSWERTE);
            continue;
        }
        if (ev != EV_COMMIT || p != panel)
            continue;
        if (c == P_DATEN_ACHSE) {
            GetCtrlVal(panel, P_DATEN_ACHSE, &nrAktA);
            // Choosing the axis already shown does not interrupt the transfer.
            if (nrAktA != gezeigteAchse)
                achsWechsel();
        } else if (c == tafel.ok) {
            return;
        }
    }
}

} // namespace

// Checks the preconditions, chooses the panel by card type and runs the window until it is closed.
// In network operation at least one card must be on line; otherwise the window also opens for an
// off-line card, dimmed.
void ACHSDATEN()
{
    if (netzOnline && keineOnline()) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtKeineOnline), sprache);
        return;
    }
    // The slot indexes the card tables below and in the window class, so it is checked before any
    // of them is used.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN)
        return;
    // Values left from an earlier window would otherwise appear on the first pass.
    messwerteLeeren();
    const auto slot = static_cast<std::size_t>(QM4_nummer);
    const bool grossIo = kartentypNr[slot] == '4';
    // These counts are globals which digitalEinrichten and anzeigen read later, so they must be
    // set before oeffnen.
    anzDigEin[slot] = grossIo ? 26 : 18;
    anzDigAus[slot] = grossIo ? 14 : 6;
    const Tafel &t = grossIo ? gross : klein;
    Achsdatenfenster f(t);
    f.panel = LoadPanel(0, "live.uir", t.panelId);
    // No transfer has been requested at this point, so there is nothing to end.
    if (f.panel < 0)
        return;
    f.oeffnen();
    f.lauf();
    DiscardPanel(f.panel);
    DATEN_EINLESEN(2, 0, 0, 0);
}
