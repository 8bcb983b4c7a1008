// Point arrays, scaling, hit test and highlight plan of the profile graph.
#include "profiles/Profilgraph.h"

#include "parameter/Hilfsfkt.h"
#include "profiles/Kinematik.h"
#include "profiles/Profilspeicher.h"
#include "profiles/Sequenzspeicher.h"

#include <algorithm>
#include <cmath>

namespace profilgraph
{
namespace
{

// Builds the point arrays of one profile, scales them to the plot and answers clicks and
// highlighting from them. PROFIL_PUNKTE comes first and walks the record list, letting the
// kinematics fill four points per move; for Stroke-Time it finally replaces the speeds by times.
// PROFIL_SKALIEREN then sets the limits and factors that the distance functions and CLICK_SEQUENZ
// need. Moves that run on without standstill share a chain number, which decides the roles and
// what has to be redrawn.
constexpr std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// Sequence j of record r, starting at point b = 4j - 3; returns the
// direction of the move after it.
int sequenzEintragen(ProfilGraphPuffer &g, const Sequenz &r, int j, int richtung, int kette)
{
    const int b = 4 * j - 3;
    g.kette[at(j)] = kette;
    g.X[at(b + 3)] = r.sollPos;
    g.V[at(b + 3)] = ZIEL_GESCHW(r, r.sollPos, richtung);
    // No move follows the last record: its stop keeps the direction it came with.
    const bool weiter = !SEQUENZ_ENDE(r.naechste);
    const int danach = weiter ? RICHTUNG(r.sollPos, r.naechste->sollPos, richtung) : richtung;
    g.acc[at(j)] = std::fabs(r.beschl);
    g.dec[at(j)] = -std::fabs(r.verz);
    // A negative stop marks a reverse direction; an unknown one counts as forward.
    g.stop[at(j)] = r.stopZeit > 0.0 ? (danach == 0 ? -r.stopZeit : r.stopZeit) : 0.0;
    // Uses the start speed that the previous sequence copied to point b, so sequences must be
    // entered in ascending order.
    CALC_SEQUENZ_V_S(std::span<double>(g.X).subspan(at(b)).first<4>(),
                     std::span<double>(g.V).subspan(at(b)).first<4>(), r.geschw, g.acc[at(j)], g.dec[at(j)]);
    // Copied after the calculation, which may have changed the sign of the arrival speed. The next
    // move or the closing stop starts here.
    g.X[at(b + 4)] = g.X[at(b + 3)];
    g.V[at(b + 4)] = g.V[at(b + 3)];
    return danach;
}

} // namespace
} // namespace profilgraph

int PROFIL_PUNKTE(ProfilGraphPuffer &g, int profil, int typ)
{
    g = ProfilGraphPuffer{};
    g.typ = typ;
    g.kette.fill(-1);
    g.kette[0] = 0;
    if (profil < 0 || profil >= ANZ_PROFILE)
        return 0;
    const Sequenz *erster = profilListe[profilgraph::at(profil)];
    if (erster == nullptr || SEQUENZ_ENDE(erster))
        return 0;
    g.leer = false;
    g.stop[0] = erster->stopZeit;
    g.X[0] = g.X[1] = erster->sollPos;
    int richtung = RICHTUNG(erster->sollPos, erster->naechste->sollPos, -1);
    // The end record is no target, so the direction becomes unknown again.
    if (SEQUENZ_ENDE(erster->naechste))
        richtung = -1;
    int kette = erster->stopZeit > 0.0 ? 1 : 0;
    int j = 1;
    for (const Sequenz *r = erster->naechste; !SEQUENZ_ENDE(r) && r->geschw != 0.0 && sequenzImSpeicher(r);
         r = r->naechste, ++j) {
        if (j > GRAPH_MAX_BEWEGUNGEN)
            return -1;
        richtung = profilgraph::sequenzEintragen(g, *r, j, richtung, kette);
        // At standstill the next move opens a new chain: if move 1 runs on into 2 and 2 stops,
        // both keep their number and move 3 gets 3. The -0.0 of a reverse move also compares
        // equal.
        if (g.V[profilgraph::at(4 * j + 1)] == 0.0)
            kette = j + 1;
    }
    g.anzahl = j - 1;
    g.n = 4 * g.anzahl + 1;
    // Only now may the speeds go, since the chains above were read from them.
    if (typ == DIAGRAMM_S_T)
        CALC_PROFIL_S_T(g.V, g.X, g.T, g.stop, g.acc, g.dec, g.n);
    return 0;
}

double PUNKT_H(const ProfilGraphPuffer &g, int i)
{
    return g.typ == DIAGRAMM_S_T ? g.V[profilgraph::at(i)] : g.X[profilgraph::at(i)];
}

double PUNKT_V(const ProfilGraphPuffer &g, int i)
{
    return g.typ == DIAGRAMM_S_T ? g.X[profilgraph::at(i)] : g.V[profilgraph::at(i)];
}

Achsgrenzen PROFIL_ACHSGRENZEN(std::span<const double> werte, int n)
{
    const auto bereich = werte.first(profilgraph::at(n + 1));
    const auto [lo, hi] = std::minmax_element(bereich.begin(), bereich.end());
    double rand = 0.1 * (*hi - *lo);
    double p = 0.0;
    MSDIGIT(rand, &p);
    // A margin without a usable step becomes 0.1, so that a flat curve still gets a range to
    // divide by.
    if (p == 0.0)
        rand = p = 0.1;
    // The extra half step moves each limit outwards before rounding, so rounding does not eat into
    // the margin.
    return {PARAMETER_RUNDEN(*lo - rand - p / 2.0, p), PARAMETER_RUNDEN(*hi + rand + p / 2.0, p)};
}

void PROFIL_SKALIEREN(ProfilGraphPuffer &g, int breite, int hoehe)
{
    std::array<double, GRAPH_MAX_PUNKTE> h{}, v{};
    for (int i = 0; i <= g.n; ++i) {
        h[profilgraph::at(i)] = PUNKT_H(g, i);
        v[profilgraph::at(i)] = PUNKT_V(g, i);
    }
    g.grenzeH = PROFIL_ACHSGRENZEN(h, g.n);
    g.grenzeV = PROFIL_ACHSGRENZEN(v, g.n);
    ProfilSkala &s = g.skala;
    s.bereichH = g.grenzeH.oben - g.grenzeH.unten;
    s.bereichV = g.grenzeV.oben - g.grenzeV.unten;
    s.proEinheitH = breite / s.bereichH;
    s.proEinheitV = hoehe / s.bereichV;
    s.hoeheDurchBreite = breite > 0 ? static_cast<double>(hoehe) / breite : 1.0;
}

double Q_DISTANZ_XY(double x1, double y1, double x2, double y2, const ProfilSkala &s)
{
    const double dy = s.proEinheitV * (y2 - y1);
    // Both directions are measured against the plot height: at 800 by 400 pixels the full width
    // counts 400, like the full height.
    const double dx = s.hoeheDurchBreite * s.proEinheitH * (x2 - x1);
    return dy * dy + dx * dx;
}

double Q_DISTANZ_GERADE(double xs, double ys, std::span<const double, 2> px, std::span<const double, 2> py,
                        const ProfilSkala &s, bool clip)
{
    const double a = Q_DISTANZ_XY(xs, ys, px[0], py[0], s);
    const double b = Q_DISTANZ_XY(xs, ys, px[1], py[1], s);
    const double c = Q_DISTANZ_XY(px[0], py[0], px[1], py[1], s);
    // When the squared end distances differ by at least the squared length, the foot of the
    // perpendicular lies outside the piece and the nearer end counts.
    if (clip && (c < 1e-7 || c <= std::fabs(a - b)))
        return std::min(a, b);
    if (c < 1e-7)
        return 1e15;
    // Pythagoras on squares: for a piece from (0, 0) to (10, 0) and the point (3, 4), a is 25, b
    // 65 and c 100, which gives 25 - 3600 / 400 = 16.
    const double d = a - (c + a - b) * (c + a - b) / (4.0 * c);
    return d > 0.0 ? d : 0.0;
}

int CLICK_SEQUENZ(const ProfilGraphPuffer &g, double cx, double cy)
{
    if (g.n == 0)
        return -1;
    auto punkt = [&](int i) { return Q_DISTANZ_XY(cx, cy, PUNKT_H(g, i), PUNKT_V(g, i), g.skala); };
    int best = 0;
    double dmin = punkt(0);
    bool naeher = false;
    for (int i = 0; i < g.n; ++i) {
        const std::array<double, 2> ph = {PUNKT_H(g, i), PUNKT_H(g, i + 1)};
        const std::array<double, 2> pv = {PUNKT_V(g, i), PUNKT_V(g, i + 1)};
        const double d = ph[0] == ph[1] && pv[0] == pv[1] ? punkt(i) : Q_DISTANZ_GERADE(cx, cy, ph, pv, g.skala, true);
        if (d < dmin) {
            dmin = d;
            best = i;
            naeher = true;
        }
    }
    if (best == 0 && !naeher)
        return 1;
    if (best > g.n - 3 && punkt(g.n) < dmin)
        best = g.n;
    // The result is one above the sequence number used elsewhere, with 1 for the start: pieces 1
    // to 3 give 2.
    return best / 4 + 2;
}

int SEQUENZ_ROLLE(const ProfilGraphPuffer &g, int j, int s)
{
    if (j == s)
        return ROLLE_AKTUELL;
    const auto kette = [&](int i) {
        return i >= 0 && i <= GRAPH_MAX_SEQUENZEN ? g.kette[profilgraph::at(i)] : -1;
    };
    // Unused entries hold -1, so without the test for a valid chain they would match each other.
    if (s <= g.anzahl && kette(s) >= 0 && kette(j) == kette(s))
        return ROLLE_KETTE;
    return ROLLE_ANDERE;
}

Hervorhebung PLAN_HERVORHEBUNG(const ProfilGraphPuffer &g, int s, int p, int c, bool voll)
{
    const auto kette = [&](int i) {
        return i >= 0 && i <= GRAPH_MAX_SEQUENZEN ? g.kette[profilgraph::at(i)] : -1;
    };
    const int m = g.anzahl;
    const int ks = kette(s);
    Hervorhebung h;
    for (int j = 1; j <= m; ++j) {
        if (j == s)
            continue;
        const int kj = kette(j);
        // Apart from the previous sequence p, only moves that leave the old chain c or join the
        // new one change their look; if both chains are the same, none do.
        if (j == p || (kj == c && kj != ks) || (kj != c && kj == ks))
            h.sequenzen.push_back(j);
    }
    if (!voll && s >= 1 && s <= m)
        h.sequenzen.push_back(s);
    // The start belongs to chain 0, so it changes its look when that chain was or becomes
    // highlighted.
    h.startSymbol = s < 1 || p < 1 || voll || c == 0 || ks == 0;
    h.endMarke = s == m + 1 || p == m + 1;
    return h;
}
