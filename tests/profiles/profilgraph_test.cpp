// The point arrays of whole profiles, their chains and times, the
// scaling, the hit test, the highlight plan and the shapes drawn.
#include "profiles/Profilgraph.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Takes small profiles from the global store through the stages of drawing. PROFIL_PUNKTE turns
// the records into points, chains and times in one buffer, PROFIL_SKALIEREN adds axis bounds and
// pixel factors to it, and the hit test and the shapes read both. The points therefore have to
// come first, and after a change of diagram type both steps run again, since they overwrite the
// same buffer. The fixture empties the store before and after each test, because records are
// appended and would otherwise pile up.
class Profilgraph : public ::testing::Test
{
  protected:
    void SetUp() override { INIT_PROFILE(); }
    void TearDown() override { INIT_PROFILE(); }

    // Appends, so a second call for the same profile lengthens it instead of replacing it.
    static void profil(int p, const std::vector<Sequenz> &saetze) { PROFIL_ANHAENGEN(p, saetze); }
    static std::vector<double> punkte(const std::array<double, GRAPH_MAX_PUNKTE> &a, int n)
    {
        // `n` is the index of the last point, not a count, hence n + 1 values.
        return {a.begin(), a.begin() + n + 1};
    }

    ProfilGraphPuffer g;
};

// Start at 0, a move to 100 that runs on into a faster move to 200, which stops there.
TEST_F(Profilgraph, ChainedMovesRunOnAtTheNextSpeed)
{
    // With ramps of 10 the first move is at speed 10 after 100 / 20 = 5. To arrive at 20 it must
    // speed up over (400 - 100) / 20 = 15, so its final ramp begins at 85. The second move starts
    // at its full speed and brakes from 180.
    profil(0, {SATZ(0, 0), SATZ(100, 10), SATZ(200, 20, 10, 10, 1.0)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_V_S), 0);
    // Each move adds four points to the two of the start, so the last index is 4 · 2 + 1 = 9. Move
    // i starts at point 4i - 3 and reaches its target at point 4i.
    EXPECT_EQ(g.n, 9);
    EXPECT_EQ(g.anzahl, 2);
    EXPECT_EQ(punkte(g.X, 9), (std::vector<double>{0, 0, 5, 85, 100, 100, 100, 180, 200, 200}));
    EXPECT_EQ(punkte(g.V, 9), (std::vector<double>{0, 0, 10, 10, 20, 20, 20, 20, 0, 0}));
    EXPECT_EQ(g.acc[1], 10);
    EXPECT_EQ(g.dec[1], 10) << "the final ramp of the first move accelerates";
    EXPECT_EQ(g.dec[2], -10);
    EXPECT_EQ(g.stop[2], 1.0) << "signed forward: no move follows";
    EXPECT_EQ(g.kette[1], 0);
    EXPECT_EQ(g.kette[2], 0) << "joined by a speed above 0";
    EXPECT_EQ(g.kette[3], -1);

    // For this diagram the same array holds times instead of speeds: 1, then 80 / 10 = 8, then 1
    // make 10; the second move adds 4 and 2, and its stop of 1 leads to 17.
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0);
    EXPECT_EQ(punkte(g.V, 9), (std::vector<double>{0, 0, 1, 9, 10, 10, 10, 14, 16, 17}));
    EXPECT_EQ(g.T[1], 10);
    // The move's own time, 4 + 2, without the stop that follows it.
    EXPECT_EQ(g.T[2], 6);
}

TEST_F(Profilgraph, AReversalStopsAndStartsANewChain)
{
    // The second move goes back to 0, so the first has to brake to rest at 100 and the speeds of
    // the way back are negative.
    profil(0, {SATZ(0, 0), SATZ(100, 10, 10, 10, 0.5), SATZ(0, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_V_S), 0);
    EXPECT_EQ(punkte(g.X, 9), (std::vector<double>{0, 0, 5, 95, 100, 100, 95, 5, 0, 0}));
    EXPECT_EQ(punkte(g.V, 9), (std::vector<double>{0, 0, 10, 10, 0, 0, -10, -10, 0, 0}));
    EXPECT_EQ(g.stop[1], -0.5) << "signed back: the next move reverses";
    // A chain bears the number of its first sequence. Without a stop the first move would belong
    // to chain 0, as in the test above.
    EXPECT_EQ(g.kette[2], 2) << "after an arrival at speed 0";

    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0);
    EXPECT_EQ(punkte(g.V, 9), (std::vector<double>{0, 0, 1, 10, 11, 11.5, 12.5, 21.5, 22.5, 22.5}))
        << "the stop shows between the target and the next start";
}

TEST_F(Profilgraph, FirstRecordStopStartsTheChainAtOne)
{
    // The stop at the start separates the start point from the first move, so the chain begins at
    // 1 and not at 0.
    profil(0, {SATZ(5, 0, 0, 0, 2.0), SATZ(10, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0);
    EXPECT_EQ(g.kette[1], 1);
    EXPECT_EQ(g.V[1], 2.0) << "the first stop time at point 1";
}

TEST_F(Profilgraph, OnlyAFirstRecord)
{
    // The speed 7 of a first record plays no part, as no move leads to it; the drawing stays at
    // speed 0.
    profil(3, {SATZ(42, 7)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 3, DIAGRAMM_V_S), 0);
    EXPECT_EQ(g.n, 1);
    EXPECT_EQ(g.anzahl, 0);
    EXPECT_EQ(g.X[0], 42);
    EXPECT_EQ(g.V[1], 0);
    EXPECT_FALSE(g.leer);

    // An empty profile is no error: the call returns 0 again, and only the flag tells it apart.
    // The buffer still holds profile 3, so this also shows that the old contents are replaced.
    ASSERT_EQ(PROFIL_PUNKTE(g, 4, DIAGRAMM_V_S), 0);
    EXPECT_TRUE(g.leer);
    EXPECT_EQ(g.n, 0);
}

TEST_F(Profilgraph, ASpeedZeroRecordEndsTheDrawing)
{
    // The third record has speed 0, so the first move has to stop at 100, after 1 + 9 + 1 = 11.
    // The move to 200 behind it is not drawn either, although it has a speed.
    profil(0, {SATZ(0, 0), SATZ(100, 10), SATZ(50, 0), SATZ(200, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0);
    EXPECT_EQ(g.anzahl, 1);
    EXPECT_EQ(g.n, 5);
    EXPECT_EQ(g.X[4], 100);
    EXPECT_EQ(g.V[5], 11) << "arrives at rest: nothing drawn follows";
    EXPECT_EQ(g.kette[2], -1);
}

TEST_F(Profilgraph, NinetyNineMovesAreNotDrawn)
{
    std::vector<Sequenz> saetze = {SATZ(0, 0)};
    // With the first record this makes 99 records, but only 98 moves.
    for (int i = 1; i <= GRAPH_MAX_BEWEGUNGEN; ++i)
        saetze.push_back(SATZ(i * 10.0, 10));
    profil(0, saetze);
    EXPECT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0) << "98 moves";
    EXPECT_EQ(g.n, 4 * 98 + 1);
    // One more record on the same profile gives the 99th move. The refusal must also clear the
    // points left by the successful call before.
    profil(0, {SATZ(99 * 10.0, 10)});
    EXPECT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), -1) << "99 moves";
    EXPECT_EQ(g.n, 0);
}

TEST(Profilachsen, BoundsOnTheGridOfTheMargin)
{
    // A tenth of the extent and half a grid step are added on each side, then rounded to the grid.
    // For 0 to 37 that is -3.7 - 0.5 = -4.2, so -4, and 41.2, so 41. The second row has its
    // smallest value in the middle, which first and last values alone would miss. In the last row
    // -305 and 305 lie halfway and go outwards.
    const struct {
        std::vector<double> werte;
        double unten, oben;
    } faelle[] = {
        {{0, 37}, -4, 41},
        {{12, 0, 3}, -2, 14},
        {{5.02, 5.02}, 4.9, 5.2}, // no extent: a margin of 0.1
        {{-250, 250}, -310, 310},
    };
    for (const auto &f : faelle) {
        // The second argument is the index of the last value, hence the size less one.
        const Achsgrenzen a = PROFIL_ACHSGRENZEN(f.werte, static_cast<int>(f.werte.size()) - 1);
        EXPECT_NEAR(a.unten, f.unten, 1e-9);
        EXPECT_NEAR(a.oben, f.oben, 1e-9);
    }
}

class Treffer : public Profilgraph
{
  protected:
    void SetUp() override
    {
        // The base class must empty the store first, or the records would be appended to whatever
        // is in it.
        Profilgraph::SetUp();
        profil(0, {SATZ(0, 0), SATZ(100, 10), SATZ(200, 20, 10, 10, 1.0)});
        ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_V_S), 0);
        PROFIL_SKALIEREN(g, 400, 200);
    }
};

// Positions 0 to 200 and speeds 0 to 20 in a plot of 400 x 200 pixels:
// each axis spans its points with a tenth of their extent and half a grid
// step clear on either side, rounded to the grid (10 for the positions:
// -30 to 230), and its range fills the plot exactly. Else the profile's
// ends would be drawn on the frame or outside, and a click would pick
// the sequence beside the one under the pointer.
TEST_F(Treffer, ScaleRecord)
{
    const auto pixelH = [this](double x) { return (x - g.grenzeH.unten) * g.skala.proEinheitH; };
    const auto pixelV = [this](double v) { return (v - g.grenzeV.unten) * g.skala.proEinheitV; };
    EXPECT_NEAR(g.grenzeH.unten, -30, 1e-9) << "0 - 20 - 5 on the grid of 10";
    EXPECT_NEAR(g.grenzeH.oben, 230, 1e-9) << "200 + 20 + 5 on the grid of 10";
    EXPECT_NEAR(g.skala.bereichH, 260, 1e-9);
    EXPECT_NEAR(g.skala.proEinheitH, 400.0 / 260.0, 1e-12);
    EXPECT_NEAR(pixelH(g.grenzeH.oben), 400, 1e-9) << "the range fills the width";
    EXPECT_NEAR(pixelV(g.grenzeV.oben), 200, 1e-9) << "and the height";
    EXPECT_GT(pixelH(0), 0) << "the start clear of the frame";
    EXPECT_LT(pixelH(200), 400) << "the end clear of the frame";
    EXPECT_GT(pixelV(0), 0);
    EXPECT_LT(pixelV(20), 200);
    // 200 / 400 pixels.
    EXPECT_EQ(g.skala.hoeheDurchBreite, 0.5) << "distances weigh both directions as drawn";
}

TEST_F(Treffer, ClickPicksTheNearestSequence)
{
    // The result counts the start symbol as 1, so move i is reported as i + 1; an empty buffer
    // gives -1. Nearness is judged in pixels: a unit of speed covers more of them than a unit of
    // position here, so a small step up from the start symbol already brings the ramp closer.
    EXPECT_EQ(CLICK_SEQUENZ(g, -3, -0.5), 1) << "next to the start symbol";
    EXPECT_EQ(CLICK_SEQUENZ(g, -1, 0.5), 2) << "above it the first ramp is nearer on screen";
    EXPECT_EQ(CLICK_SEQUENZ(g, 50, 10.5), 2) << "first move's constant piece";
    EXPECT_EQ(CLICK_SEQUENZ(g, 140, 20.3), 3) << "middle of the second move's constant piece";
    EXPECT_EQ(CLICK_SEQUENZ(g, 99, 19), 2) << "the first move's final ramp";
    ProfilGraphPuffer leer;
    EXPECT_EQ(CLICK_SEQUENZ(leer, 0, 0), -1);
}

TEST_F(Treffer, Distances)
{
    // Distances stay squared. The horizontal part is scaled by the height-to-width ratio too: 4 ·
    // 2 · 0.5 = 4 and 1 · 3 = 3 give 16 + 9.
    const ProfilSkala s{2.0, 3.0, 1, 1, 0.5};
    EXPECT_DOUBLE_EQ(Q_DISTANZ_XY(0, 0, 4, 1, s), 9.0 + 16.0);
    const std::array<double, 2> px = {0, 10}, py = {0, 0};
    EXPECT_DOUBLE_EQ(Q_DISTANZ_GERADE(5, 1, px, py, s, true), 9.0) << "above the middle";
    EXPECT_DOUBLE_EQ(Q_DISTANZ_GERADE(12, 0, px, py, s, true), 4.0) << "beyond the end: to the end point";
    EXPECT_NEAR(Q_DISTANZ_GERADE(12, 0, px, py, s, false), 0.0, 1e-12) << "on the line's extension";
    // Two equal points define no line, so the unlimited distance is a huge value that loses
    // against real pieces.
    const std::array<double, 2> punkt = {3, 3};
    EXPECT_EQ(Q_DISTANZ_GERADE(0, 0, punkt, punkt, s, false), 1e15);
}

TEST_F(Profilgraph, HighlightRedrawsOnlyRolesThatChanged)
{
    profil(0, {SATZ(0, 0), SATZ(100, 10, 10, 10, 0.5), SATZ(0, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_V_S), 0);
    // Chains: start and sequence 1 in chain 0, sequence 2 in chain 2.
    Hervorhebung h = PLAN_HERVORHEBUNG(g, 2, 1, 0, false);
    EXPECT_EQ(h.sequenzen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h.startSymbol) << "it leaves chain 0";
    EXPECT_FALSE(h.endMarke);

    // The end record belongs to no chain, so sequence 2 loses its role and sequence 1, already in
    // the other role, is left alone.
    h = PLAN_HERVORHEBUNG(g, 3, 2, 2, false);
    EXPECT_EQ(h.sequenzen, (std::vector<int>{2})) << "to the end record";
    EXPECT_FALSE(h.startSymbol);
    EXPECT_TRUE(h.endMarke);

    h = PLAN_HERVORHEBUNG(g, 2, 2, 2, true);
    EXPECT_TRUE(h.sequenzen.empty()) << "after a full redraw";
    EXPECT_TRUE(h.startSymbol);
    EXPECT_FALSE(h.endMarke);

    profil(1, {SATZ(0, 0), SATZ(100, 10), SATZ(200, 10), SATZ(300, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 1, DIAGRAMM_V_S), 0);
    h = PLAN_HERVORHEBUNG(g, 2, 1, 0, false);
    EXPECT_EQ(h.sequenzen, (std::vector<int>{1, 2})) << "one chain: sequence 3 keeps its role";
}

TEST_F(Profilgraph, ShapesByRole)
{
    profil(0, {SATZ(0, 0), SATZ(100, 10, 10, 10, 0.5), SATZ(0, 10)});
    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_V_S), 0);
    PROFIL_SKALIEREN(g, 400, 200);
    EXPECT_EQ(SEQUENZ_ROLLE(g, 1, 1), ROLLE_AKTUELL);
    EXPECT_EQ(SEQUENZ_ROLLE(g, 0, 1), ROLLE_KETTE);
    EXPECT_EQ(SEQUENZ_ROLLE(g, 2, 1), ROLLE_ANDERE);
    // Its chain entry is -1, which matches no sequence.
    EXPECT_EQ(SEQUENZ_ROLLE(g, 0, 3), ROLLE_ANDERE) << "the end record has no chain";

    auto kurve = SEQUENZ_FORMEN(g, 1, 1);
    ASSERT_EQ(kurve.size(), 1u) << "no stop line in Speed-Stroke";
    EXPECT_EQ(kurve[0].x, (std::vector<double>{0, 5, 95, 100}));
    EXPECT_EQ(kurve[0].farbe, FARBE_AKTUELL_V_S);
    // Widths are compared, not fixed: the current sequence only has to stand out from the others.
    EXPECT_GT(kurve[0].breite, SEQUENZ_FORMEN(g, 2, 1)[0].breite);
    EXPECT_EQ(SEQUENZ_FORMEN(g, 2, 1)[0].farbe, FARBE_SCHWARZ);
    auto ende = SEQUENZ_FORMEN(g, 3, 3);
    ASSERT_EQ(ende.size(), 1u);
    EXPECT_EQ(ende[0].art, PlotForm::Punkt);
    EXPECT_TRUE(ende[0].gefuellt);

    auto kreuz = STOP_FORMEN(g, 1);
    ASSERT_EQ(kreuz.size(), 2u);
    const double mitteY = (kreuz[0].y[0] + kreuz[0].y[1]) / 2;
    // The mark is moved off the target by a hundredth of the vertical range, downwards because the
    // stop time is signed back.
    EXPECT_NEAR(mitteY, -0.01 * g.skala.bereichV, 1e-12) << "below the target: the next move goes back";
    // Half the width is 0.02 of the horizontal range times the height-to-width ratio: on 400 x 200
    // pixels 400 · 0.02 · 0.5 = 4 pixels.
    EXPECT_NEAR(kreuz[0].x[0] - kreuz[0].x[1], 2 * 0.02 * g.skala.bereichH * 0.5, 1e-12);
    EXPECT_EQ(kreuz[0].farbe, FARBE_STOP);
    EXPECT_TRUE(STOP_FORMEN(g, 2).empty());

    auto start = START_FORMEN(g, 0, 0, ROLLE_KETTE);
    ASSERT_EQ(start.size(), 9u);
    EXPECT_EQ(start[0].art, PlotForm::Oval);
    EXPECT_TRUE(start[4].gepunktet) << "the tail P5-P6";
    EXPECT_FALSE(START_FORMEN(g, 0, 0, ROLLE_AKTUELL)[4].gepunktet);

    ASSERT_EQ(PROFIL_PUNKTE(g, 0, DIAGRAMM_S_T), 0);
    // Scaled again, as the horizontal axis now runs over time and the mark sizes follow its range.
    PROFIL_SKALIEREN(g, 400, 200);
    kurve = SEQUENZ_FORMEN(g, 1, 2);
    ASSERT_EQ(kurve.size(), 2u) << "the stop as a line of constant stroke";
    EXPECT_EQ(kurve[1].x, (std::vector<double>{11, 11.5}));
    EXPECT_EQ(kurve[1].y, (std::vector<double>{100, 100}));
    EXPECT_EQ(kurve[0].farbe, FARBE_SCHWARZ);
    kreuz = STOP_FORMEN(g, 1);
    // The middle of the stop, (11 + 11.5) / 2, and not the moment of arrival.
    EXPECT_NEAR((kreuz[0].x[0] + kreuz[0].x[1]) / 2, 11.25, 1e-12);
}


// The start symbol in both diagrams: a circle of radius 100 design units
// around the point, and the two leaders coming in from opposite sides.
TEST_F(Profilgraph, TheStartSymbolIsACircleWithLeadersFromBothSides)
{
    profil(0, {SATZ(0, 0), SATZ(100, 10)});
    for (int typ : {DIAGRAMM_V_S, DIAGRAMM_S_T}) {
        ASSERT_EQ(PROFIL_PUNKTE(g, 0, typ), 0);
        PROFIL_SKALIEREN(g, 400, 200);
        // Deliberately no point of the profile: the symbol has to follow the position handed over,
        // not the stored start.
        const double x = 3.0, y = -2.0;
        // Both come to 4 pixels, 400 · 0.02 · 0.5 across and 200 · 0.02 up, so the oval looks
        // round although the two axes have different units.
        const double u = 0.02 * g.skala.bereichH * g.skala.hoeheDurchBreite, w = 0.02 * g.skala.bereichV;
        const auto formen = START_FORMEN(g, x, y, ROLLE_ANDERE);
        ASSERT_EQ(formen.size(), 9u);
        const PlotForm &oval = formen[0];
        ASSERT_EQ(oval.art, PlotForm::Oval);
        // Absolute values, since the order of the oval's corners does not matter here.
        EXPECT_NEAR(std::abs(oval.x[1] - oval.x[0]), 2 * u, 1e-9) << "typ " << typ;
        EXPECT_NEAR(std::abs(oval.y[1] - oval.y[0]), 2 * w, 1e-9) << "typ " << typ;
        EXPECT_NEAR((oval.x[0] + oval.x[1]) / 2, x, 1e-9) << "centred, typ " << typ;
        EXPECT_NEAR((oval.y[0] + oval.y[1]) / 2, y, 1e-9) << "centred, typ " << typ;
        // Leader tips P3 and P9 (second points of P2-P3 and P8-P9): mirrored through the point.
        const PlotForm &erster = formen[1], &zweiter = formen[5];
        // Equal offsets with opposite signs in both directions, so the two tips lie on one line
        // through the point.
        EXPECT_NEAR(erster.x[1] - x, -(zweiter.x[1] - x), 1e-9) << "typ " << typ;
        EXPECT_NEAR(erster.y[1] - y, -(zweiter.y[1] - y), 1e-9) << "typ " << typ;
        // The first leader comes from the right in Speed-Stroke and from the left in the time
        // diagram.
        EXPECT_EQ(erster.x[1] > x, typ == DIAGRAMM_V_S) << "the first leader's side, typ " << typ;
    }
}

} // namespace
