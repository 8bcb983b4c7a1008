// The synchronism window of a two-axis card: both actual positions, their
// difference, the internal command position and both analog outputs, read
// as fast as the link answers and written only where a shown value changed.
#include "analysis/Gleichlauf.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "platform/Ui.h"
#include "resources/live.h"

#include <cmath>

namespace gleichlauffenster
{
namespace
{

// The opening request and the repeated ones in lauf both use this range, so the loop refreshes
// what the window started with.
constexpr int ERSTER_SLOT = 12;
constexpr int ANZAHL_SLOTS = 6;
constexpr int FARBE_GEDIMMT = 0xA0A0A0;
constexpr int FARBE_NORMAL = 0x000000;

struct Text {
    int ctrl;
    Text3 text;
};
constexpr Text titel{0, {"Gleichlaufdaten (Online)", "Axis values (online)", "Valeurs d'axe (online)"}};
constexpr Text beschriftungen[] = {
    {P_GLDATEN_SOLLWERT,
     {"Soll Position\nintern", "Command Position\ninternal", "Position de la consigne\ninterne"}},
    {P_GLDATEN_ISTWERT_0, {"Ist Position Achse1", "Actual Position Axis1", "Position réelle 1"}},
    {P_GLDATEN_ISTWERT_1, {"Ist Position Achse2", "Actual Position Axis2", "Position réelle 2"}},
    {P_GLDATEN_REGDIFF,
     {"Gleichlaufdifferenz\n(Achse1-Achse2)", "Synchronism diff.\n(Axis1-Axis2)",
      "Différence de synchr.\n(Axe 1-Axe 2)"}},
    {P_GLDATEN_ANAAUS_0, {"Analogausgang 1", "Analog output 1", "Sortie analogique 1"}},
    {P_GLDATEN_ANAAUS_1, {"Analogausgang 2", "Analog output 2", "Sortie analogique 2"}},
    {P_GLDATEN_OK_TASTE, {"__Schliessen", "__Close", "__Fermer"}},
};
constexpr Text inhalte[] = {
    {P_GLDATEN_ACHSNAMEN, {"Achsname", "Axis name", "Nom d'axe"}},
    {P_GLDATEN_MESSWERTE, {"Messwerte", "Measuring values", "Valeurs de mesure"}},
    {P_GLDATEN_ACHSE0, {"Achse1 :", "Axis1 :", "Axe1 :"}},
    {P_GLDATEN_ACHSE1, {"Achse2 :", "Axis2 :", "Axe2 :"}},
};
// The order must match GLEICHLAUF_WERTE and gleichlaufSchritt, because lauf uses one index for all
// three: index 3 is the difference, its step 0.001 and P_GLDATEN_REGDIFF.
constexpr std::array<int, GLEICHLAUF_WERTE_ANZAHL> wertCtrl = {P_GLDATEN_SOLLWERT,  P_GLDATEN_ISTWERT_0,
                                                               P_GLDATEN_ISTWERT_1, P_GLDATEN_REGDIFF,
                                                               P_GLDATEN_ANAAUS_0,  P_GLDATEN_ANAAUS_1};

// Buttons and value fields carry their text as a label attribute, while plain text fields take it
// as their value, hence the two tables and two loops.
void beschriften(int panel)
{
    SetPanelAttribute(panel, Attr::Title, TXT(titel.text));
    for (const Text &t : beschriftungen)
        SetCtrlAttribute(panel, t.ctrl, Attr::Label, TXT(t.text));
    SetCtrlAttribute(panel, P_GLDATEN_SOLLWERT, Attr::TextJustify, JUSTIFY_CENTRE);
    for (const Text &t : inhalte)
        SetCtrlVal(panel, t.ctrl, TXT(t.text));
    SetCtrlVal(panel, P_GLDATEN_ACHSNAME0, achsname[0].sv());
    SetCtrlVal(panel, P_GLDATEN_ACHSNAME1, achsname[1].sv());
    // The units are those of the card selected when the window opens. The command position shares
    // the unit of axis 1, because its value is data_sollpos[0].
    const GleichlaufEinheiten e = GLEICHLAUF_EINHEITEN(QM4_nummer);
    SetCtrlVal(panel, P_GLDATEN_SOLLWERT_T1, e.achse1);
    SetCtrlVal(panel, P_GLDATEN_ISTWERT0_T1, e.achse1);
    SetCtrlVal(panel, P_GLDATEN_ISTWERT1_T1, e.achse2);
    SetCtrlVal(panel, P_GLDATEN_REGDIFF_T1, e.differenz);
    SetCtrlVal(panel, P_GLDATEN_ANAAUS_T1, "[V]");
    SetCtrlVal(panel, P_GLDATEN_ANAAUS_T2, "[V]");
}

void dimmen(int panel, bool an)
{
    for (int c : wertCtrl)
        SetCtrlAttribute(panel, c, Attr::TextColour, an ? FARBE_GEDIMMT : FARBE_NORMAL);
}

// Runs until the close button is committed. Each pass draws what the measured values hold now,
// then handles one event or, when none is waiting, asks for new data.
void lauf(int panel)
{
    std::array<double, GLEICHLAUF_WERTE_ANZAHL> gezeigt;
    // NAN compares unequal to everything, itself included, so the first pass writes all six
    // fields, even those whose value is 0.
    gezeigt.fill(NAN);
    // Holds the state the colours were last set for, so that the attributes are written again only
    // when the card goes off or on line.
    bool gedimmt = !karteOnline();
    dimmen(panel, gedimmt);
    for (;;) {
        const auto werte = GLEICHLAUF_WERTE();
        for (std::size_t i = 0; i < werte.size(); ++i) {
            const double r = PARAMETER_RUNDEN(werte[i], gleichlaufSchritt[i]);
            // The rounded values are compared, so noise below the step causes no redraw: 5.0001
            // and 5.0004 both give 5.000.
            if (!(r == gezeigt[i])) {
                gezeigt[i] = r;
                SetCtrlVal(panel, wertCtrl[i], r);
            }
        }
        // A card that dropped off keeps its last values, dimmed.
        if (gedimmt != !karteOnline()) {
            gedimmt = !karteOnline();
            dimmen(panel, gedimmt);
        }
        int p = 0, c = 0;
        const int ev = GetUserEvent(0, &p, &c);
        if (ev == EV_NONE) {
            // Data is requested only when no event is waiting, which keeps the close button
            // responsive. Off line nothing is requested, but the loop keeps polling for events and
            // for the card's return.
            if (karteOnline())
                DATEN_EINLESEN(1, ERSTER_SLOT, ANZAHL_SLOTS, DATEN_MESSWERTE);
            continue;
        }
        if (ev == EV_COMMIT && p == panel && c == P_GLDATEN_OK_TASTE)
            return;
    }
}

} // namespace
} // namespace gleichlauffenster

int GLEICHLAUFDATEN_STAND_ALONE()
{
    // The panel stays loaded after closing, so the texts, names and units are written again on
    // each opening to follow the current language and card.
    const int panel = KeepPanelLoaded(panel_P_GLDATEN, "live.uir", P_GLDATEN);
    if (panel < 0)
        return 0;
    gleichlauffenster::beschriften(panel);
    InstallPopup(panel);
    SetActiveCtrl(panel, P_GLDATEN_OK_TASTE);
    // The data requests come in a fixed order: 0 before the loop, 1 inside it and 2 after it. The
    // early return above lies before the first of them and so needs no closing call.
    DATEN_EINLESEN(0, gleichlauffenster::ERSTER_SLOT, gleichlauffenster::ANZAHL_SLOTS, DATEN_MESSWERTE);
    gleichlauffenster::lauf(panel);
    DATEN_EINLESEN(2, 0, 0, 0);
    RemovePopup(panel);
    return 0;
}
