// What the recording window's files share: the window's state and the
// chart's calls; not for other modules.
#pragma once

#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzpuffer.h"
#include "communication/Aufztransfer.h"
#include "parameter/Aufzkatalog.h"
#include "resources/aufzeichnung.h"

#include <array>

namespace aufzeichnungfenster
{

inline constexpr std::array<int, AUFZ_SPALTEN> wertAnzeigen = {P_SIGAUFZ_VAL_KAN0, P_SIGAUFZ_VAL_KAN1,
                                                               P_SIGAUFZ_VAL_KAN2, P_SIGAUFZ_VAL_KAN3,
                                                               P_SIGAUFZ_VAL_KAN4, P_SIGAUFZ_VAL_KAN5};

inline constexpr int BLINK_A = 0xFF9900;
inline constexpr int BLINK_B = 0xFFCC99;

// The window's state between turns; one window at a time.
struct Fenster {
    int panel = 0;
    AufzTransfer t;
    std::array<int, AUFZ_SPALTEN> kanAnzeige{};
    AufzAblesung ablesung;
    AufzKatalog katalog{};
    int statusGesehen = 0;
    int startWert = 0;
    double letzteAntwort = 0;
    int runden = 0;
    int sendeZaehler = -1;
    std::array<double, AUFZ_SPALTEN> aufl{}, offset{};
    double gesamtZeit = 10.0;
    int cursorZeile = 0;
    bool blinkt = false;
    double blinkEnde = 0, blinkWechsel = 0;
    int blinkFarbe = BLINK_A;
    bool ende = false;
};
extern Fenster *fenster;

// The chart (AufzeichnungGrafikFenster.cpp).
void fortschritt();
int CURSOR(int panel, int control, int event, void *, int, int);
int GRAFIK_CURSOR(int panel, int control, int event, void *, int, int);
void zeitSkala();
void neuZeichnen();
void zeichnen(bool sofort);

} // namespace aufzeichnungfenster

// The cursor and the values at it (AufzeichnungGrafikFenster.cpp).
int GRAPH_CURSOR(int panel, int art);
