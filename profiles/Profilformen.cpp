// The shapes of the profile graph in graph units: curves by role, stop
// crosses, the start symbol and the corner points.
#include "profiles/Profilgraph.h"

#include <array>

namespace
{

// Turns the point buffer of the graph into drawable shapes, still in graph units. SEQUENZ_FORMEN
// is the main entry: it picks colour and width from the sequence's role and returns the start
// symbol, the curve of one move or the end mark. Positions come from PUNKT_H and PUNKT_V, so the
// same code serves both diagram types. PROFIL_SKALIEREN must have filled the scale and the limits
// first, because symbol sizes, stop crosses and corner points are derived from them.
constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Half the size of crosses and symbols: 2 % of the graph height, square on screen.
double einheitH(const ProfilGraphPuffer &g)
{
    // The height to width ratio makes both halves equally long on screen: at 800 by 400 pixels
    // with ranges of 100 across and 50 up, each is 1 unit, which is 8 pixels.
    return 0.02 * g.skala.bereichH * g.skala.hoeheDurchBreite;
}

double einheitV(const ProfilGraphPuffer &g)
{
    return 0.02 * g.skala.bereichV;
}

int rollenFarbe(const ProfilGraphPuffer &g, int rolle)
{
    if (rolle == ROLLE_ANDERE)
        return FARBE_SCHWARZ;
    return g.typ == DIAGRAMM_S_T ? FARBE_AKTUELL_S_T : FARBE_AKTUELL_V_S;
}

PlotForm linie(std::vector<double> x, std::vector<double> y, int farbe, int breite, bool gepunktet = false)
{
    PlotForm f;
    f.x = std::move(x);
    f.y = std::move(y);
    f.farbe = farbe;
    f.breite = breite;
    f.gepunktet = gepunktet;
    return f;
}

PlotForm punktForm(double x, double y, int farbe, bool solid)
{
    PlotForm f = linie({x}, {y}, farbe, 1);
    f.art = PlotForm::Punkt;
    f.gefuellt = solid;
    return f;
}

PlotForm zwischen(const ProfilGraphPuffer &g, int von, int bis, int farbe, int breite)
{
    PlotForm f = linie({}, {}, farbe, breite);
    // Both ends are included, so equal indices still give one point.
    for (int i = von; i <= bis; ++i) {
        f.x.push_back(PUNKT_H(g, i));
        f.y.push_back(PUNKT_V(g, i));
    }
    return f;
}

// The design points of the start symbol: P1..P6, P7..P12 their negatives.
constexpr std::array<std::array<double, 2>, 6> startEntwurf = {
    {{100, -100}, {71, -71}, {140, -220}, {220, -140}, {300, -300}, {580, -300}}};

} // namespace

std::vector<PlotForm> START_FORMEN(const ProfilGraphPuffer &g, double x, double y, int rolle)
{
    // The design counts in hundredths of the half size, so a design value of 100 is one full half
    // size.
    const double u = einheitH(g) / 100.0, w = einheitV(g) / 100.0;
    const double spiegel = g.typ == DIAGRAMM_S_T ? -1.0 : 1.0;
    auto P = [&](int k) -> std::array<double, 2> {
        // P7..P12 mirror P1..P6 through the point, after the Stroke-Time mirroring.
        const auto &e = startEntwurf[at((k - 1) % 6)];
        const double seite = k > 6 ? -1.0 : 1.0;
        return {x + seite * spiegel * e[0] * u, y + seite * e[1] * w};
    };
    const int farbe = rollenFarbe(g, rolle);
    const bool aktuell = rolle == ROLLE_AKTUELL;
    const int breite = aktuell ? 2 : 1;
    std::vector<PlotForm> formen;
    // P(1) and P(7) are opposite corners of the box around the point, which centres the circle on
    // it.
    PlotForm oval = linie({P(1)[0], P(7)[0]}, {P(1)[1], P(7)[1]}, farbe, breite);
    oval.art = PlotForm::Oval;
    oval.gefuellt = true;
    formen.push_back(oval);
    // These are numbers for P, counted from 1, not array indices.
    constexpr std::array<std::array<int, 2>, 8> striche = {
        {{2, 3}, {2, 4}, {2, 5}, {5, 6}, {8, 9}, {8, 10}, {8, 11}, {11, 12}}};
    for (const auto &s : striche) {
        const bool schwanz = (s[0] == 5 && s[1] == 6) || (s[0] == 11 && s[1] == 12);
        formen.push_back(
            linie({P(s[0])[0], P(s[1])[0]}, {P(s[0])[1], P(s[1])[1]}, farbe, breite, schwanz && !aktuell));
    }
    return formen;
}

std::vector<PlotForm> SEQUENZ_FORMEN(const ProfilGraphPuffer &g, int j, int s)
{
    const int rolle = SEQUENZ_ROLLE(g, j, s);
    const int farbe = rollenFarbe(g, rolle);
    const int breite = rolle == ROLLE_AKTUELL ? 3 : 1;
    const bool stZeit = g.typ == DIAGRAMM_S_T;
    std::vector<PlotForm> formen;
    // Must be tested before the curves, since no sequence with this number exists; in an empty
    // profile it is 1.
    if (j == g.anzahl + 1) {
        formen.push_back(punktForm(PUNKT_H(g, g.n), PUNKT_V(g, g.n), farbe, rolle == ROLLE_AKTUELL));
        return formen;
    }
    if (j == 0) {
        formen.push_back(punktForm(PUNKT_H(g, 0), PUNKT_V(g, 0), farbe, false));
        if (stZeit && g.stop[0] != 0.0)
            formen.push_back(zwischen(g, 0, 1, farbe, breite));
        // The symbol is appended after the point and the waiting line, so it follows them in the
        // list.
        for (PlotForm &f : START_FORMEN(g, PUNKT_H(g, 0), PUNKT_V(g, 0), rolle))
            formen.push_back(std::move(f));
        return formen;
    }
    // Sequence 2 takes points 5 to 8; point 9 already belongs to the stop after it.
    formen.push_back(zwischen(g, 4 * j - 3, 4 * j, farbe, breite));
    // Waiting shows as a line only over time; over position both points coincide.
    if (stZeit && g.stop[at(j)] != 0.0)
        formen.push_back(zwischen(g, 4 * j, 4 * j + 1, farbe, breite));
    return formen;
}

std::vector<PlotForm> STOP_FORMEN(const ProfilGraphPuffer &g, int j)
{
    const double stop = g.stop[at(j)];
    if (stop == 0.0)
        return {};
    const int p = 4 * j;
    double x = 0.0, y = 0.0;
    if (g.typ == DIAGRAMM_S_T) {
        // Over time the cross sits in the middle of the wait.
        x = (PUNKT_H(g, p) + PUNKT_H(g, p + 1)) / 2.0;
        y = PUNKT_V(g, p);
    } else {
        x = PUNKT_H(g, p);
        // The sign of the stop holds the direction, so the cross moves 1 % of the range off the
        // point to that side.
        y = PUNKT_V(g, p) + (stop > 0.0 ? 0.01 : -0.01) * g.skala.bereichV;
    }
    const double dx = einheitH(g), dy = einheitV(g);
    return {linie({x + dx, x - dx}, {y + dy, y - dy}, FARBE_STOP, 2),
            linie({x + dx, x - dx}, {y - dy, y + dy}, FARBE_STOP, 2)};
}

std::vector<PlotForm> ECK_FORMEN(const ProfilGraphPuffer &g)
{
    return {punktForm(g.grenzeH.unten, g.grenzeV.unten, FARBE_STOP, false),
            punktForm(g.grenzeH.oben, g.grenzeV.oben, FARBE_STOP, false)};
}
