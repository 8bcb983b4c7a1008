// The profile graph as numbers: the point arrays of the current profile
// built from the store and run through the kinematics, the chains of
// sequences, the scaling, the hit test of a click, which sequences a
// change of the current one redraws, and the shapes every sequence, stop
// cross and the start symbol are drawn with. The window draws what these
// give (dialogs/ProfilgraphFenster.cpp).
//
// Diagram types: 0 Speed-Stroke (horizontal X, vertical V), 2 Stroke-Time
// (horizontal the times that replace V, vertical X).
#pragma once

#include <array>
#include <span>
#include <vector>

inline constexpr int DIAGRAMM_V_S = 0;
inline constexpr int DIAGRAMM_S_T = 2;

inline constexpr int GRAPH_MAX_SEQUENZEN = 100; // room of the per-sequence arrays
inline constexpr int GRAPH_MAX_BEWEGUNGEN = 98; // 99 moves and more are not drawn
inline constexpr int GRAPH_MAX_PUNKTE = 4 * GRAPH_MAX_SEQUENZEN + 2;

// Pixels per unit, ranges, and height / width of the graph's plot area.
struct ProfilSkala {
    double proEinheitH = 1.0;
    double proEinheitV = 1.0;
    double bereichH = 1.0;
    double bereichV = 1.0;
    double hoeheDurchBreite = 1.0;
};

struct Achsgrenzen {
    double unten = 0.0;
    double oben = 0.0;
};

// The graph buffers the generator window owns.
struct ProfilGraphPuffer {
    std::array<double, GRAPH_MAX_PUNKTE> X{}; // stroke of the points
    std::array<double, GRAPH_MAX_PUNKTE> V{}; // speed, or time in Stroke-Time
    std::array<double, GRAPH_MAX_SEQUENZEN + 2> acc{}, dec{}, stop{}, T{};
    // Chain of each sequence: the sequence that starts it; -1 beyond the drawn ones.
    std::array<int, GRAPH_MAX_SEQUENZEN + 2> kette{};
    int n = 0;      // last point; 4k + 1 for k sequences, 0 for an empty profile
    int anzahl = 0; // k: sequences drawn after the start record
    bool leer = true;
    int typ = DIAGRAMM_V_S;
    Achsgrenzen grenzeH, grenzeV; // of the last scaling
    ProfilSkala skala;
};

// Builds the arrays of profile `profil` for diagram type typ. 0; -1 with
// nothing usable when the profile has 99 moves or more.
int PROFIL_PUNKTE(ProfilGraphPuffer &g, int profil, int typ);

// The horizontal and vertical values of point i for the diagram type.
double PUNKT_H(const ProfilGraphPuffer &g, int i);
double PUNKT_V(const ProfilGraphPuffer &g, int i);

// Bounds of points 0..n with a tenth of the extent as margin, on the grid of
// the margin's leading power of ten (0.1 when there is no extent).
Achsgrenzen PROFIL_ACHSGRENZEN(std::span<const double> werte, int n);
// Both bounds and the scale record for a plot area of breite x hoehe pixels.
void PROFIL_SKALIEREN(ProfilGraphPuffer &g, int breite, int hoehe);

// Squared distances in screen proportion.
double Q_DISTANZ_XY(double x1, double y1, double x2, double y2, const ProfilSkala &s);
// Cursor (xs, ys) to the segment px[0],py[0] - px[1],py[1].
double Q_DISTANZ_GERADE(double xs, double ys, std::span<const double, 2> px, std::span<const double, 2> py,
                        const ProfilSkala &s, bool clip);
// The sequence number counted from 1 nearest to the cursor; -1 for n 0.
int CLICK_SEQUENZ(const ProfilGraphPuffer &g, double cx, double cy);

// Roles of a sequence against the current one s.
inline constexpr int ROLLE_ANDERE = 0;
inline constexpr int ROLLE_KETTE = 1;
inline constexpr int ROLLE_AKTUELL = 2;
int SEQUENZ_ROLLE(const ProfilGraphPuffer &g, int j, int s);

// What a change of the current sequence from p (chain c) to s redraws;
// voll: right after a full redraw.
struct Hervorhebung {
    std::vector<int> sequenzen; // redrawn, in order
    bool startSymbol = false;
    bool endMarke = false;
};
Hervorhebung PLAN_HERVORHEBUNG(const ProfilGraphPuffer &g, int s, int p, int c, bool voll);

// Colours 0xRRGGBB.
inline constexpr int FARBE_AKTUELL_V_S = 0x0000FF;
inline constexpr int FARBE_AKTUELL_S_T = 0xFF09FF;
inline constexpr int FARBE_SCHWARZ = 0x000000;
inline constexpr int FARBE_STOP = 0xFF0000;

// One shape in graph units.
struct PlotForm {
    enum Art { Linie, Punkt, Oval } art = Linie;
    std::vector<double> x, y; // Linie: the polyline; Punkt: one point; Oval: two corners
    int farbe = FARBE_SCHWARZ;
    int breite = 1;
    bool gepunktet = false;
    bool gefuellt = false; // Punkt: solid; Oval: filled
};

// The curves of sequence j (0 the start record, anzahl + 1 the end marker)
// in its role against the current sequence s.
std::vector<PlotForm> SEQUENZ_FORMEN(const ProfilGraphPuffer &g, int j, int s);
// The stop cross of sequence j; none without a stop.
std::vector<PlotForm> STOP_FORMEN(const ProfilGraphPuffer &g, int j);
// The start symbol at (x, y) in a role.
std::vector<PlotForm> START_FORMEN(const ProfilGraphPuffer &g, double x, double y, int rolle);
// The two corner points that fix the scaling.
std::vector<PlotForm> ECK_FORMEN(const ProfilGraphPuffer &g);
