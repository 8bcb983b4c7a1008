// The individual analysis window: as many live displays as the card
// describes values, read as fast as the link answers.
#include "analysis/Analysewerte.h"

#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Deskriptor.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "communication/Statusabfrage.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/analysewerte.h"

#include <cmath>
#include <string>

namespace analysewertefenster
{
namespace
{

constexpr Text3 txtKeineWerte = {"Der Achsregler weist keine\nindividuellen Analyseparameter auf !",
                                 "The axis controller doesn't have any\nindividual analyzing parameters !",
                                 "Le régulateur d'axe ne possède pas\nde paramètres d'analyse individuels !"};
constexpr Text3 txtTitel = {"Achsreglerdaten individuell (Online)",
                            "Axis controller individual values (online)",
                            "Valeurs individuelles du régulateur d'axe (online)"};
constexpr Text3 txtMessFehler = {"Messwerte oder Kommunikation fehlerhaft !",
                                 "Error in measure values or communication !",
                                 "Erreur dans les valeurs de mesure ou dans la communication !"};

constexpr int ANZEIGE_FARBE = 0xFFFFFF;

// Relies on consecutive control ids in the resource. Value 3 goes to display 11, the second row of
// the right column.
int wertCtrl(int i)
{
    return P_DATEN_IN_WERT_0 + ANALYSE_ANZEIGE(i);
}

int einheitCtrl(int i)
{
    return P_DATEN_IN_EINH_0 + ANALYSE_ANZEIGE(i);
}

// The card counts as on line while the window is open; afterwards it
// gets back the state it had (off line when a network error ended it).
class OnlineWaehrend
{
  public:
    // The slot is used as an index at once, so it must be checked before the object is created.
    explicit OnlineWaehrend(int slot) : slot_(slot), vorher_(onlineFlag[slot]) { onlineFlag[slot] = '1'; }
    ~OnlineWaehrend()
    {
        // Restores the old state just when the flag is still '1'; a change made meanwhile is kept.
        if (onlineFlag[slot_] == '1')
            onlineFlag[slot_] = vorher_;
    }
    OnlineWaehrend(const OnlineWaehrend &) = delete;
    OnlineWaehrend &operator=(const OnlineWaehrend &) = delete;
    // Replaces the remembered state; the flag itself changes when the object is destroyed.
    void nachherOffline() { vorher_ = '0'; }

  private:
    int slot_;
    char vorher_;
};

// The stream of the card's values: stopped on leaving.
void streamSchliessen()
{
    // The pauses block the program for about a second, hence the wait cursor.
    SetWaitCursor(1);
    Delay(0.5);
    Delay(0.5);
    OPEN_COM(3);
    DATEN_EINLESEN(2, 0, 0, 0);
    SetWaitCursor(0);
}

void SYSTEM_FARBEN_ACHSD_IND(int panel)
{
    for (int i = 0; i < ANALYSE_ANZEIGEN; ++i)
        SetCtrlAttribute(panel, P_DATEN_IN_WERT_0 + i, Attr::BackColour, ANZEIGE_FARBE);
}

// Hides the whole set of displays, shortens the panel to the rows needed, then shows and labels
// one display per value.
void einrichten(int panel, const Analyseplan &plan, int slot)
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_DATEN_IN_OK_TASTE, Attr::Label, TXT(txtSchliessen));
    for (int d = 0; d < ANALYSE_ANZEIGEN; ++d) {
        SetCtrlAttribute(panel, P_DATEN_IN_WERT_0 + d, Attr::Visible, 0);
        SetCtrlAttribute(panel, P_DATEN_IN_EINH_0 + d, Attr::Visible, 0);
    }
    int oben0 = 0, oben1 = 0, okOben = 0, hoehe = 0;
    GetCtrlAttribute(panel, P_DATEN_IN_WERT_0, Attr::Top, &oben0);
    GetCtrlAttribute(panel, P_DATEN_IN_WERT_1, Attr::Top, &oben1);
    GetCtrlAttribute(panel, P_DATEN_IN_OK_TASTE, Attr::Top, &okOben);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    // Displays 0 and 1 lie in neighbouring rows, so their distance is one row. Five values need 3
    // of 10 rows; at a distance of 30 the button moves up and the panel shrinks by 7 * 30 = 210.
    const int weg = ANALYSE_SCHRUMPF(plan.anzahl) * (oben1 - oben0);
    SetCtrlAttribute(panel, P_DATEN_IN_OK_TASTE, Attr::Top, okOben - weg);
    SetPanelAttribute(panel, Attr::Height, hoehe - weg);
    for (int i = 0; i < plan.anzahl; ++i) {
        const AnalyseKanalInfo &k = analyseKanal[static_cast<std::size_t>(slot)][static_cast<std::size_t>(i)];
        SetCtrlAttribute(panel, wertCtrl(i), Attr::Visible, 1);
        SetCtrlAttribute(panel, einheitCtrl(i), Attr::Visible, 1);
        SetCtrlAttribute(panel, wertCtrl(i), Attr::Label, k.Messwertname.sv());
        SetCtrlAttribute(panel, wertCtrl(i), Attr::Precision, plan.praezision[static_cast<std::size_t>(i)]);
        // Agrees with the zeros in Lauf::gezeigt, which anzeigen compares against.
        SetCtrlVal(panel, wertCtrl(i), 0.0);
        SetCtrlVal(panel, einheitCtrl(i), k.Messwerteinheit.sv());
    }
}

// State of the open window. werte holds a whole answer including the status words, gezeigt just
// the card's own values. The plan is held by reference and must outlive this object.
struct Lauf {
    const Analyseplan &plan;
    int panel;
    std::vector<double> werte, gezeigt;
    // Tells ANALYSE_DATA_LESEN that this is the first call.
    bool erste = true;
    // Cleared after a failed start or reading; the window then stays open without further
    // readings.
    bool lesen = true;
};

// Writes a display when its rounded value differs from the one shown.
void anzeigen(Lauf &l)
{
    for (int i = 0; i < l.plan.anzahl; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double v = PARAMETER_RUNDEN(l.werte[k], l.plan.schritt[k]);
        if (v != l.gezeigt[k]) {
            SetCtrlVal(l.panel, wertCtrl(i), v);
            l.gezeigt[k] = v;
        }
    }
}

// true: the card reported a network error (the window closes).
bool statusWorte(Lauf &l)
{
    // The status words follow the card's values without gaps. With 5 values the network status is
    // at index 5 and the card status at 6, or at 5 when there is no network status.
    std::size_t n = static_cast<std::size_t>(l.plan.anzahl);
    if (l.plan.netz) {
        const int netz = static_cast<int>(std::lround(l.werte[n++]));
        if (netz != 0) {
            // The stream is ended before the network error is handled; the caller then closes the
            // window without ending it again.
            streamSchliessen();
            data_netzstatus = netz;
            NETZWERK_FEHLER(1);
            return true;
        }
    }
    if (l.plan.status) {
        data_qm4status = static_cast<int>(std::lround(l.werte[n]));
        // The status display is refreshed on a change, not with each answer.
        if (data_qm4status != qm4_status) {
            qm4_status = data_qm4status;
            linkHaken.statusAnzeige(3);
        }
    }
    return false;
}

void lesen(Lauf &l)
{
    // Reading into a separate vector keeps the last good values when the answer fails.
    std::vector<double> neu(l.werte.size(), 0.0);
    const int r = ANALYSE_DATA_LESEN(neu, l.erste ? 1 : 0, l.plan.antwort, l.plan.faktor);
    l.erste = false;
    if (r == BLOCK_GELESEN) {
        l.werte = std::move(neu);
        return;
    }
    // One failure ends the reading for good, so the message appears once and the last values stay
    // visible until the window is closed.
    l.lesen = false;
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtMessFehler), sprache);
}

// The loop; false when a network error closed it.
bool schleife(Lauf &l)
{
    // Each pass shows the values and evaluates the status before looking for an event. Reading
    // happens when no event is pending, so the close button is served first.
    for (;;) {
        anzeigen(l);
        if (statusWorte(l))
            return false;
        int p = 0, c = 0;
        const int ev = GetUserEvent(0, &p, &c);
        if (ev == EV_NONE) {
            if (l.lesen)
                lesen(l);
            continue;
        }
        if (ev == EV_COMMIT && p == l.panel && c == P_DATEN_IN_OK_TASTE) {
            streamSchliessen();
            return true;
        }
    }
}

} // namespace
} // namespace analysewertefenster

// Makes sure the channel descriptions are present, builds the plan, and runs the window for the
// current slot.
void ACHSDATEN_IND()
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return;
    // Declared before the first reading so that each return below puts the online flag back.
    analysewertefenster::OnlineWaehrend online(slot);
    const auto s = static_cast<std::size_t>(slot);
    if (analyseKanalGelesen[s] == '0')
        WERTE_LESEN(ANALYSE_CONFIG_TO_PC, 1, 0, 0);
    // The flag is tested again because the reading may have failed; without descriptions no window
    // opens.
    if (analyseKanalGelesen[s] == '0')
        return;
    const Analyseplan plan = ANALYSE_PLAN(analyseKanal[s], anzAnalyseKanal[s], hwKonfig[s][12], versionNr[s]);
    if (plan.anzahl == 0) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(analysewertefenster::txtKeineWerte), sprache);
        return;
    }
    const int panel = LoadPanel(0, "analysewerte.uir", P_DATEN_IN);
    if (panel < 0)
        return;
    analysewertefenster::SYSTEM_FARBEN_ACHSD_IND(panel);
    SetWaitCursor(1);
    analysewertefenster::einrichten(panel, plan, slot);
    SetWaitCursor(0);
    InstallPopup(panel);
    SetActiveCtrl(panel, P_DATEN_IN_OK_TASTE);
    int p = 0, c = 0;
    // Takes one pending event out of the queue before the loop starts.
    GetUserEvent(0, &p, &c);
    analysewertefenster::Lauf l{plan, panel, std::vector<double>(static_cast<std::size_t>(plan.antwort), 0.0),
                                std::vector<double>(static_cast<std::size_t>(plan.anzahl), 0.0)};
    // A start that fails still opens the window, with zeros and no reading.
    l.lesen = DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE) == 0;
    kommTimeout = 1.0;
    const bool offen = analysewertefenster::schleife(l);
    RemovePopup(panel);
    DiscardPanel(panel);
    // Has to happen before the function ends, because the destructor of online writes the state
    // back there.
    if (!offen)
        online.nachherOffline();
}
