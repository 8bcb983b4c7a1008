// Reading numeric controls after the user's change, the accelerated
// integer control and the dither-frequency grid.
#include "parameter/EingabeFenster.h"

#include "parameter/Hilfsfkt.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"

#include <fmt/core.h>

#include <climits>
#include <deque>
#include <limits>
#include <string>

namespace
{

constexpr Text3 txtGrenzwerteSetzen = {
    "Bitte setzen Sie die Grenzwerte im Menü\n'Parameter Antrieb Begrenzungen'",
    "Please set limits in menu 'Drive Parameters limits'",
    "Veuillez introduire la gamme des paramètres de commande\nsous 'Paramètres de commande - limites'"};
constexpr Text3 txtGrenzwerteSetzenGanz = {
    "Bitte setzen Sie die Grenzwerte im Menü\n'Parameter Antrieb Begrenzungen'",
    "Please set limits in menu 'Drive Parameters limits'",
    "Veuillez introduire la gamme des paramètres de commande\nsous 'Paramètres_Commande_Limites'"};

constexpr double RUHE_DOUBLE = 0.1;
constexpr double RUHE_INT = 0.05;
constexpr double RUHE_INT_LANGSAM = 0.5;
constexpr int AENDERUNGEN_JE_STUFE = 51;
constexpr double TOLERANZ = 1e-10;

struct FrequenzZelle {
    double bis; // f below this lies in the cell
    double wert;
    double inkrement;
};
constexpr FrequenzZelle frequenzRaster[] = {
    {30, 20, 20},
    {50, 40, 20},
    {65, 60, 11},
    {75, 70, 10},
    {85, 80, 10},
    {95, 90, 10},
    {105, 100, 10},
    {118, 110, 10},
    {133, 125, 15},
    {153, 140, 15},
    {188, 165, 25},
    {225, 200, 35},
    {std::numeric_limits<double>::infinity(), 250, 50},
};

const FrequenzZelle &zelle(double f)
{
    for (const FrequenzZelle &z : frequenzRaster) {
        if (f < z.bis) {
            return z;
        }
    }
    return frequenzRaster[std::size(frequenzRaster) - 1];
}

double zehnfach(double x)
{
    return x * 10;
}
int zehnfach(int x)
{
    return x > INT_MAX / 10 || x < INT_MIN / 10 ? x : x * 10;
}

// Waits until the control's value has rested `ruhe` seconds and gives it.
// Each read fetches one pending user event (and drops it), so the window
// and the arrow the user holds keep running; every 51 changes raise the
// increment tenfold. The increment on entry is put back. Between two reads
// the loop waits for the rest's end (an event still wakes it), so the rest
// ends when it is due, not at a later paced poll, and nothing spins.
template <class T> T beruhigtLesen(int panel, int ctrl, double ruhe)
{
    T eingangsInkrement{};
    GetCtrlAttribute(panel, ctrl, Attr::Increment, &eingangsInkrement);
    T inkrement = eingangsInkrement;
    T zuletzt{};
    T wert{};
    int aenderungen = 0;
    double letzteAenderung = Timer();
    while (Timer() - letzteAenderung < ruhe) {
        GetCtrlVal(panel, ctrl, &wert);
        int p = 0, c = 0;
        // A value just changed starts its rest at once.
        const double faellig = wert == zuletzt ? letzteAenderung + ruhe : letzteAenderung;
        const int ereignis = GetUserEventUntil(faellig, &p, &c);
        if (ereignis != EV_NONE && ereignisseHalten > 0 && !(p == panel && c == ctrl))
            gehalteneEreignisse().push_back({ereignis, p, c});
        const double jetzt = Timer();
        if (wert != zuletzt) {
            zuletzt = wert;
            letzteAenderung = jetzt;
            if (++aenderungen == AENDERUNGEN_JE_STUFE) {
                inkrement = zehnfach(inkrement);
                SetCtrlAttribute(panel, ctrl, Attr::Increment, inkrement);
                aenderungen = 0;
            }
        }
    }
    SetCtrlAttribute(panel, ctrl, Attr::Increment, eingangsInkrement);
    GetCtrlVal(panel, ctrl, &wert); // an event fetched last may have changed it
    return wert;
}

void bereichMelden(const std::string &bereich, bool grenzenGleich, const Text3 &hinweis)
{
    MELDUNGS_FENSTER(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), bereich, sprache);
    if (grenzenGleich) {
        MELDUNGS_FENSTER(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), TXT(hinweis), sprache);
    }
}

template <class T> T begrenzt(T wert, T min, T max)
{
    if (wert < min) {
        return min;
    }
    return wert > max ? max : wert;
}

void setzeFlag(int *flag, int wert)
{
    if (flag) {
        *flag = wert;
    }
}

} // namespace

std::deque<GehaltenesEreignis> &gehalteneEreignisse()
{
    static std::deque<GehaltenesEreignis> liste;
    return liste;
}

int GEHALTENES_EREIGNIS(int *panel, int *ctrl)
{
    auto &liste = gehalteneEreignisse();
    if (liste.empty())
        return EV_NONE;
    const GehaltenesEreignis e = liste.front();
    liste.pop_front();
    *panel = e.panel;
    *ctrl = e.ctrl;
    return e.typ;
}

void GEHALTENE_VERWERFEN(int panel, int ausser)
{
    auto &liste = gehalteneEreignisse();
    std::erase_if(liste, [&](const GehaltenesEreignis &e) { return !(e.panel == panel && e.ctrl == ausser); });
}

double PARAMETER_EINLESEN(int panel, int ctrl, int *outOfRange, double min, double max, int mode, double step,
                          std::string_view name)
{
    setzeFlag(outOfRange, 0);
    double wert = beruhigtLesen<double>(panel, ctrl, RUHE_DOUBLE);
    const bool unter = COMPARE_DOUBLE(wert, min, TOLERANZ) == 2;
    const bool ueber = COMPARE_DOUBLE(wert, max, TOLERANZ) == 1;
    if (unter || ueber) {
        setzeFlag(outOfRange, 1);
        std::string bereich = fmt::format("{} {:f} ... {:f}", TXT(txtEinstellbereich), min, max);
        if (!name.empty()) {
            bereich = fmt::format("{}\n{}", bereich, name);
        }
        bereichMelden(bereich, min == max, txtGrenzwerteSetzen);
        wert = unter ? min : max;
        SetActiveCtrl(panel, ctrl);
    }
    if (mode == EINLESEN_SCHRITT || mode == EINLESEN_FREQUENZ) {
        if (mode == EINLESEN_SCHRITT) {
            wert = PARAMETER_RUNDEN(wert, step);
        } else {
            double inkrement = 0;
            wert = FREQUENZ_RUNDEN(wert, &inkrement);
            SetCtrlAttribute(panel, ctrl, Attr::Increment, inkrement);
        }
        // A limit off the step's grid must not let the rounded value out,
        // nor leave it off the grid.
        wert = mode == EINLESEN_SCHRITT ? SCHRITT_IM_BEREICH(wert, min, max, step) : begrenzt(wert, min, max);
    }
    SetCtrlVal(panel, ctrl, wert);
    return wert;
}

int INTEGER_EINLESEN(int panel, int ctrl, int *outOfRange, int min, int max, int showMessage, int slow)
{
    setzeFlag(outOfRange, 0);
    int wert = beruhigtLesen<int>(panel, ctrl, slow ? RUHE_INT_LANGSAM : RUHE_INT);
    if (wert < min || wert > max) {
        setzeFlag(outOfRange, 1);
        if (showMessage) {
            bereichMelden(fmt::format("{} {} - {}", TXT(txtEinstellbereich), min, max), min == max,
                          txtGrenzwerteSetzenGanz);
        }
        wert = begrenzt(wert, min, max);
        SetActiveCtrl(panel, ctrl);
    }
    SetCtrlVal(panel, ctrl, wert);
    return wert;
}

int INT_FELD_EINLESEN(int panel, int ctrl, int baseIncrement, int maxIncrement, int reset)
{
    const double jetzt = Timer();
    if (reset) {
        intFeldLetzterAufruf = intFeldPhasenStart = jetzt;
        intFeldInkrement = baseIncrement;
        return 1;
    }
    if (jetzt - intFeldLetzterAufruf > 1.0) {
        // The user paused: start slow again.
        intFeldInkrement = baseIncrement;
        SetCtrlAttribute(panel, ctrl, Attr::Increment, baseIncrement);
        intFeldPhasenStart = jetzt;
    } else if (jetzt - intFeldPhasenStart > 2.0) {
        intFeldPhasenStart = jetzt;
        const long long neu = 10LL * intFeldInkrement;
        if (neu <= maxIncrement) {
            intFeldInkrement = static_cast<int>(neu);
            SetCtrlAttribute(panel, ctrl, Attr::Increment, intFeldInkrement);
        }
    }
    intFeldLetzterAufruf = jetzt;
    return 1;
}

double FREQUENZ_RUNDEN(double f, double *increment)
{
    const FrequenzZelle &z = zelle(f);
    if (increment) {
        *increment = z.inkrement;
    }
    return z.wert;
}

double FREQUENZ_SCHRITT(double f)
{
    return zelle(f).inkrement;
}
