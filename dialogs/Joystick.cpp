// The joystick dialog: centre offset, knee point of the fine range and the
// cable monitoring of each network axis (group C, tenths of a percent),
// with the characteristic curve drawn on the graph after every change.
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Joystkennlinie.h"
#include "dialogs/Paramet.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Netzachsen.h"
#include "platform/UiGraph.h"
#include "resources/zuordnung.h"

#include <utility>

namespace joystick
{
namespace
{

constexpr int GRUPPE_C = 194;
constexpr int TOTBAND = 20;    // the dead band either side of the centre
constexpr int KABELBAND = 50;  // the band of a broken cable, with monitoring on
constexpr double SKALA = 0.1;  // tenths of a percent to the graph's percent
constexpr int KEINER = -1000;  // no line drawn yet
constexpr int FARBE_GRAU = 0x808080, FARBE_KURVE = 0x000080;

constexpr Text3 txtTitel = {"Joystick Parameter", "Joystick Parameters", "Paramètres Joystick"};
constexpr Text3 txtXAchse = {"Joystick-Signal [%]", "Joystick signal [%]", "Signal Joystick [%]"};
constexpr Text3 txtYAchse = {"Stellgrösse [%]", "Actuating [%]", "Ajustage [%]"};
constexpr std::array<Text3, 2> txtAusEin = {{{"aus", "off", "arrêt"}, {"ein", "on", "marche"}}};
constexpr Beschriftung texte[] = {
    {P_JOYSTPAR_KABTEST,
     {"__Kabelsignal-\nüberwachung", "__Cable signal monitoring", "Surveillance du\nsignal de __câble"}},
    {P_JOYSTPAR_OFFSET,
     {"Mittelstellung\n__Offset", "Central position\n__offset", "__Offset de la\nposition centrale"}},
    {P_JOYSTPAR_X, {"Feinsteuer-\nbereich __X", "Fine control\nrange __X", "Gamme de réglage\nprécis __X"}},
    {P_JOYSTPAR_Y, {"Feinsteuer-\nbereich __Y", "Fine control\nrange __Y", "Gamme de réglage\nprécis __Y"}},
};

// What is drawn on the one graph, kept between calls.
struct KurvenZustand {
    int offset = KEINER, band = KEINER;
    int mitte = 0;
    std::array<int, 2> bandLinien{};
    std::array<int, 7> segmente{}; // plot handles, 0 not drawn
};
KurvenZustand kurve;

int senkrechte(int panel, int graph, double x, LineStyle stil)
{
    return GraphPlotLine(panel, graph, x, 0, x, 1000 * SKALA, PlotLook{FARBE_GRAU, 1, stil});
}

class Joystick : public Editierrahmen
{
  public:
    Joystick()
    {
        felder = {{P_JOYSTPAR_ACHSE, FELD_INT},
                  {P_JOYSTPAR_KABTEST, FELD_INT, 43},
                  {P_JOYSTPAR_OFFSET, FELD_DOUBLE, 40, P_JOYSTPAR_OFFSET_EINH, 0, 500, 0.1, 10},
                  {P_JOYSTPAR_X, FELD_DOUBLE, 41, P_JOYSTPAR_X_EINH, 0, 500, 0.1, 10},
                  {P_JOYSTPAR_Y, FELD_DOUBLE, 42, P_JOYSTPAR_Y_EINH, 0, 500, 0.1, 10},
                  {P_JOYSTPAR_OK_TASTE, FELD_SONST},
                  {P_JOYSTPAR_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_JOYSTPAR_ACHSE, P_JOYSTPAR_OK_TASTE, P_JOYSTPAR_ABBR_TASTE);
        aenderungen = {{GRUPPE_C, 10, 4, 13}};
        for (int b = 9; b <= 13; ++b)
            dezimalen[std::size_t(b)] = 1;
        zeitLimit = true;
        // Not in the frame's table of this dialog, but a card that comes
        // on line needs its send lists (see onlineGeaendert).
        onlineWache = true;
        for (auto *a : {&joystOff, &joystX, &joystY})
            kopien.achsweise(*a);
        kopien.achsweise(joystKabelTe);
    }

  protected:
    int laden() override { return LoadPanel(0, "zuordnung.uir", P_JOYSTPAR); }
    void beschriften() override;
    void aktual(int modus) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &) override { kennlinie(); }
    // A card that came on line, or one addressed for the first time, gets
    // the send lists of its axes (else its changes would never go out).
    void onlineGeaendert() override { listenBauen(); }

  private:
    void kennlinie()
    {
        const std::size_t a = std::size_t(nrAktA);
        PLOT_JOYST_KENN_LINIE(panel, P_JOYSTPAR_GRAPH, joystOff[a], joystX[a], joystY[a], TOTBAND,
                              joystKabelTe[a] == '1' ? KABELBAND : 0, SKALA, 1);
    }
};

void Joystick::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_JOYSTPAR_GRAPH, Attr::XName, TXT(txtXAchse));
    SetCtrlAttribute(panel, P_JOYSTPAR_GRAPH, Attr::YName, TXT(txtYAchse));
    BESCHRIFTEN(panel, texte);
    for (int i = 0; i < 2; ++i)
        ReplaceListItem(panel, P_JOYSTPAR_KABTEST, i, TXT(txtAusEin[std::size_t(i)]), i);
    SetCtrlAttribute(panel, P_JOYSTPAR_Y, Attr::Precision, 1);
    for (int c : {P_JOYSTPAR_OFFSET_EINH, P_JOYSTPAR_X_EINH, P_JOYSTPAR_Y_EINH})
        SetCtrlVal(panel, c, txtEinheitProzent);
    SetActiveCtrl(panel, P_JOYSTPAR_OFFSET);
    PLOT_JOYST_KENN_LINIE(panel, P_JOYSTPAR_GRAPH, 0, 0, 0, 0, 0, SKALA, 0);
}

void Joystick::aktual(int modus)
{
    if (modus == 0) {
        SetActiveCtrl(panel, ctrlAbbr);
        modus = 1;
    }
    if (modus == 1) {
        Editierrahmen::aktual(1);
        kennlinie();
    }
    SetCtrlVal(panel, P_JOYSTPAR_KABTEST, joystKabelTe[std::size_t(nrAktA)] == '1' ? 1 : 0);
}

void Joystick::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    Editierrahmen::grenzen(f, min, max, modus, schritt);
    min /= f.faktor;
    max /= f.faktor;
}

} // namespace
} // namespace joystick

int PLOT_JOYST_KENN_LINIE(int panel, int graph, int offset, int kneeX, int kneeY, int deadBand, int cableBand,
                          double scale, int mode)
{
    if (mode == 0) {
        GraphDeletePlot(panel, graph, -1);
        joystick::kurve = joystick::KurvenZustand{};
        return 0;
    }
    const Kennlinie k = JOYST_KENNLINIE(offset, kneeX, kneeY, deadBand, cableBand);
    if (k.offset != joystick::kurve.offset) {
        if (joystick::kurve.mitte > 0)
            GraphDeletePlot(panel, graph, joystick::kurve.mitte);
        joystick::kurve.mitte = joystick::senkrechte(panel, graph, (k.offset + 500) * scale, LineStyle::Dash);
        joystick::kurve.offset = k.offset;
    }
    if (k.band != joystick::kurve.band) {
        for (int &h : joystick::kurve.bandLinien)
            if (h > 0)
                GraphDeletePlot(panel, graph, std::exchange(h, 0));
        if (k.band > 0) {
            joystick::kurve.bandLinien[0] =
                joystick::senkrechte(panel, graph, k.band * scale, LineStyle::Dot);
            joystick::kurve.bandLinien[1] =
                joystick::senkrechte(panel, graph, (1000 - k.band) * scale, LineStyle::Dot);
        }
        joystick::kurve.band = k.band;
    }
    for (std::size_t i = 0; i < joystick::kurve.segmente.size(); ++i) {
        if (joystick::kurve.segmente[i] > 0)
            GraphDeletePlot(panel, graph, std::exchange(joystick::kurve.segmente[i], 0));
        if (k.segment[i])
            joystick::kurve.segmente[i] =
                GraphPlotLine(panel, graph, k.p[i].x * scale, k.p[i].y * scale, k.p[i + 1].x * scale,
                              k.p[i + 1].y * scale, PlotLook{joystick::FARBE_KURVE, 2});
    }
    return k.geklemmt ? 1 : 0;
}

void JOYST_PAR()
{
    joystick::Joystick dialog;
    dialog.ausfuehren();
}
