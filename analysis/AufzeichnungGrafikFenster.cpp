// The recording window's chart: the time scale, the rows drawn as they
// arrive, the progress line, the cursor and the values at it.
#include "analysis/AufzeichnungFensterIntern.h"

#include "analysis/Aufzanzeige.h"
#include "analysis/Aufzeichnung.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "platform/UiGraph.h"
#include "resources/aufzeichnung.h"

#include <span>

#include <fmt/core.h>

namespace aufzeichnunggrafikfenster
{
namespace
{

void zeigeWerte()
{
    for (int k = 0, j = 0; k < AUFZ_SPALTEN; ++k) {
        if (aufzKanalAktiv[static_cast<std::size_t>(k)] == 0)
            continue;
        SetCtrlVal(aufzeichnungfenster::fenster->panel,
                   aufzeichnungfenster::wertAnzeigen[static_cast<std::size_t>(k)],
                   AUFZ_ABLESEN(aufzeichnungfenster::fenster->ablesung,
                                aufzeichnungfenster::fenster->cursorZeile, j++));
    }
}

} // namespace
} // namespace aufzeichnunggrafikfenster

// The cursor from the time control (art 0 and 1), from the graph's cursor
// (art 3); art 1 first derives the row scale from the time scale.
int GRAPH_CURSOR(int panel, int art)
{
    if (!aufzeichnungfenster::fenster)
        return 0;
    double t = 0;
    if (art == 3) {
        double x = 0, y = 0;
        GraphGetCursor(panel, P_SIGAUFZ_GRAPH, 1, &x, &y);
        t = x * aufzeichnungfenster::fenster->gesamtZeit / AUFZ_ZEILEN;
    } else {
        GetCtrlVal(panel, P_SIGAUFZ_NUMERIC, &t);
    }
    const aufzanzeige::CursorLage c =
        aufzanzeige::CURSOR_LAGE(t, aufzeichnungfenster::fenster->gesamtZeit, sigAufzSTime);
    aufzeichnungfenster::fenster->cursorZeile = c.zeile;
    GraphSetCursor(panel, P_SIGAUFZ_GRAPH, 1, c.zeile, 3.0);
    SetCtrlVal(panel, P_SIGAUFZ_NUMERIC, c.zeit);
    aufzeichnunggrafikfenster::zeigeWerte();
    return c.zeile;
}

namespace aufzeichnungfenster
{

void fortschritt()
{
    SetCtrlVal(fenster->panel, P_SIGAUFZ_FORTSCHRITT,
               aufzanzeige::FORTSCHRITT_TEXT(aufzLeseIndex, fenster->t.modus));
}

// The cursor follows a committed time only: the field reports every
// keystroke as a change, and rewriting it then would spoil the typing.
int CURSOR(int panel, int control, int event, void *, int, int)
{
    (void)control;
    if (event == EV_COMMIT)
        GRAPH_CURSOR(panel, 0);
    return 0;
}

// Mouse on the chart: the cursor follows it.
int GRAFIK_CURSOR(int panel, int control, int event, void *, int, int)
{
    (void)control;
    if (event == EV_LEFT_CLICK || event == EV_VAL_CHANGED || event == EV_COMMIT)
        GRAPH_CURSOR(panel, 3);
    return event == EV_COMMIT ? 1 : 0;
}

void zeitSkala()
{
    const int p = fenster->panel;
    fenster->gesamtZeit = AUFZ_ZEILEN * sigAufzSTime;
    SetCtrlAttribute(p, P_SIGAUFZ_STRIPCHART, Attr::XMin, 0.0);
    SetCtrlAttribute(p, P_SIGAUFZ_STRIPCHART, Attr::XMax, fenster->gesamtZeit);
    SetCtrlAttribute(p, P_SIGAUFZ_NUMERIC, Attr::Max, fenster->gesamtZeit);
    SetCtrlAttribute(p, P_SIGAUFZ_NUMERIC, Attr::Increment, sigAufzSTime);
    SetCtrlAttribute(p, P_SIGAUFZ_NUMERIC, Attr::Precision, ANZ_DEZ_STELLEN(sigAufzSTime));
    SetCtrlVal(p, P_SIGAUFZ_NUMERIC, 0.0);
    GRAPH_CURSOR(p, 1);
}

void neuZeichnen()
{
    StripClear(fenster->panel, P_SIGAUFZ_STRIPCHART);
    aufzGraphIndex = 0;
}

// Rows waiting for more than 10 turns, or more than 10 rows, go to the chart in one call.
void zeichnen(bool sofort)
{
    const int warten = aufzLeseIndex - aufzGraphIndex;
    if (warten <= 0 || fenster->t.kanalZahl <= 0)
        return;
    if (!sofort && ++fenster->runden <= 10 && warten <= 10)
        return;
    const int n = fenster->t.kanalZahl;
    const std::span<const double> alle(aufzPuffer[0].data(), AUFZ_ZEILEN * AUFZ_SPALTEN);
    StripAppend(fenster->panel, P_SIGAUFZ_STRIPCHART,
                alle.subspan(static_cast<std::size_t>(aufzGraphIndex) * AUFZ_SPALTEN), warten * n,
                AUFZ_SPALTEN - n);
    if (testAusgabe)
        TracePrint(fmt::format("\naufzLeseIndex={}\taufzGraphIndex={}\tDiff={}", aufzLeseIndex,
                               aufzGraphIndex, warten));
    const bool cursorNeu = fenster->cursorZeile >= aufzGraphIndex && fenster->cursorZeile < aufzLeseIndex;
    aufzGraphIndex = aufzLeseIndex;
    fenster->runden = 0;
    if (cursorNeu)
        aufzeichnunggrafikfenster::zeigeWerte();
    fortschritt();
}

} // namespace aufzeichnungfenster
