// Ramps, cuts, times and arrival speeds of single sequences, and the
// warning about the current one.
#include "parameter/Grenzwerte.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Kinematik.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace
{

// Checks the motion formulas against numbers that can be worked out by hand. Each table row goes
// through CALC_SEQUENZ_V_S, which fills the two middle points and may change the ramps, and its
// results then feed CALC_SEQUENZ_ZEIT, so the time rests on the ramps as corrected. Further tests
// take the ramp end, the parabola cut and the arrival speed of linked records one by one. The
// warning tests depend on globals instead: the record buffer, the axis limits and the language,
// which their fixture sets anew each time.
struct SequenzFall {
    const char *name;
    // The deceleration is signed: a negative value slows a forward move, a positive one speeds it
    // up towards the end speed.
    double x0, x3, v0, v3, vmax, acc, dec;
    int ergebnis;
    std::array<double, 4> x, v;
    // The ramps after the call, which differ from those above where the end speed could not be
    // reached with them: going from 0 to 10 over a way of 1 needs 100 / 2 = 50.
    double accNach, decNach;
    double zeit;
};

// Peak speed of the triangle over a way of 4 with ramps of 10: the ramps meet at 2, and v² = 2 ·
// 10 · 2 = 40. It must stand above the table, since namespace-scope objects initialised at run
// time are set up in the order of their definition.
const double W40 = std::sqrt(40.0);

// One sequence each: the four points, the effective ramps and its time.
const SequenzFall faelle[] = {
    {"RestToRestTrapezoid", 0, 100, 0, 0, 10, 10, -10, KIN_WIE_PROGRAMMIERT, {0, 5, 95, 100}, {0, 10, 10, 0}, 10,
     -10, 11},
    {"OverlappingRampsMakeATriangle", 0, 4, 0, 0, 10, 10, -10, KIN_DREIECK, {0, 2, 2, 4}, {0, W40, W40, 0}, 10,
     -10, 2 * W40 / 10},
    {"ReverseMoveCarriesNegativeSpeeds", 0, -100, 0, 0, 10, 10, -10, KIN_WIE_PROGRAMMIERT, {0, -5, -95, -100},
     {0, -10, -10, 0}, 10, -10, 11},
    {"NoTravel", 7, 7, 0, 0, 10, 10, -10, KIN_OHNE_WEG, {7, 7, 7, 7}, {0, 0, 0, 0}, 0, 0, 0},
    // The end speed is reached only by a steeper final ramp, made positive.
    {"FinalRampRaisedToReachTheEndSpeed", 0, 1, 0, 10, 10, 10, -10, KIN_VERZ_HOEHER, {0, 0, 1, 1},
     {0, 0, 10, 10}, 10, 50, 0.2},
    // Without a final ramp the acceleration alone must reach the end speed.
    {"AccelerationRaisedWithoutDeceleration", 0, 2, 0, 10, 10, 10, 0, KIN_BESCHL_HOEHER, {0, 0, 2, 2},
     {0, 0, 10, 10}, 25, 0, 0.4},
    // Arriving faster than the top speed: the final ramp accelerates.
    {"ArrivalAboveTopSpeed", 0, 100, 0, 20, 10, 10, -10, KIN_WIE_PROGRAMMIERT, {0, 5, 85, 100},
     {0, 10, 10, 20}, 10, 10, 10},
    // No acceleration: the sequence never gets going (speed 0 over the way).
    {"ZeroAcceleration", 0, 100, 0, 0, 10, 0, -10, KIN_VERZ_NIEDRIGER, {0, 0, 100, 100}, {0, 0, 0, 0}, 0, 0,
     KIN_ZEIT_UNENDLICH},
};

class Sequenzen : public ::testing::TestWithParam<SequenzFall>
{
};

TEST_P(Sequenzen, PointsRampsAndTime)
{
    const SequenzFall &f = GetParam();
    // Five slots, because the time calculation below takes the next sequence's start as point 4,
    // while the first call sees only points 0 to 3.
    std::array<double, 5> x = {f.x0, 0, 0, f.x3, 0}, v = {f.v0, 0, 0, f.v3, 0};
    // Copies, as the call changes both ramps and the table row must stay as it is.
    double acc = f.acc, dec = f.dec;
    EXPECT_EQ(CALC_SEQUENZ_V_S(std::span(x).first<4>(), std::span(v).first<4>(), f.vmax, acc, dec), f.ergebnis);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i], f.x[i], 1e-12) << "x[" << i << "]";
        EXPECT_NEAR(v[i], f.v[i], 1e-12) << "v[" << i << "]";
    }
    EXPECT_DOUBLE_EQ(acc, f.accNach);
    EXPECT_DOUBLE_EQ(dec, f.decNach);
    // With point 4 equal to point 3 nothing follows the target. For the first row the time is then
    // 1 for the ramp up, 90 / 10 = 9 at speed and 1 for the ramp down, 11 in all.
    x[4] = x[3];
    v[4] = v[3];
    EXPECT_NEAR(CALC_SEQUENZ_ZEIT(v, x, acc, dec, 0.0, false), f.zeit, 1e-12);
}

// The row names become part of the test names, so GoogleTest needs them unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Kinematik, Sequenzen, ::testing::ValuesIn(faelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Kinematik, RampEndAndCut)
{
    double a = 10.0, x = 0.0;
    EXPECT_EQ(CALC_X1_X2(a, 3.0, x, 4.0, 4.0), 0);
    EXPECT_EQ(x, 3.0) << "no speed change, no ramp";
    a = 0.0;
    EXPECT_EQ(CALC_X1_X2(a, 3.0, x, 0.0, 4.0), 1) << "a change without a ramp";
    a = -2.0;
    // The ramp turns to 2 first, and the end is then 10 + (4 - 36) / 4 = 2.
    EXPECT_EQ(CALC_X1_X2(a, 10.0, x, 6.0, 2.0), 0);
    EXPECT_EQ(a, 2.0) << "negated whenever the speed falls, whatever its sign";
    EXPECT_EQ(x, 10.0 + (4.0 - 36.0) * 0.5 / 2.0);

    // Only the two ends are given, start 0 and target 4, both at rest. With ramps 10 and 20 the
    // parabolas meet at 8, past the target; with 20 and 10 at -4, where v² would be negative; with
    // 10 and -10 at 2. The good case comes last because its points are checked afterwards.
    std::array<double, 4> px = {0, 0, 0, 4}, pv = {0, 0, 0, 0};
    EXPECT_EQ(CALC_SCHNITT_PARABOL(px, pv, 0.0, -10.0), 4);
    EXPECT_EQ(CALC_SCHNITT_PARABOL(px, pv, 10.0, 10.0), 2);
    EXPECT_EQ(CALC_SCHNITT_PARABOL(px, pv, 10.0, 20.0), 1) << "the cut lies beyond the target";
    EXPECT_EQ(CALC_SCHNITT_PARABOL(px, pv, 20.0, 10.0), 3) << "no real cut";
    EXPECT_EQ(CALC_SCHNITT_PARABOL(px, pv, 10.0, -10.0), 0);
    EXPECT_EQ(px[1], 2.0);
    EXPECT_EQ(pv[2], W40);
}

TEST(Kinematik, StoredTimesAndTheStandstillJump)
{
    // Trapezoid over 0..100 starting at t0 = 5: the speeds become the times of the points.
    std::array<double, 5> s = {0, 10, 10, 0, 0}, x = {0, 5, 95, 100, 100};
    // The result is the duration, 1 + 9 + 1 = 11, while the stored times count from the start at 5
    // and end at 16.
    EXPECT_DOUBLE_EQ(CALC_SEQUENZ_ZEIT(s, x, 10, -10, 5.0, true), 11.0);
    EXPECT_EQ(s, (std::array<double, 5>{5, 6, 15, 16, 0})) << "point 4 belongs to the next sequence";

    std::array<double, 5> steht = {0, 0, 0, 0, 0}, weg = {0, 0, 50, 50, 50};
    // The start time is taken off, so start plus duration gives exactly the sentinel and not a
    // value beyond it.
    EXPECT_DOUBLE_EQ(CALC_SEQUENZ_ZEIT(steht, weg, 10, -10, 3.0, false), KIN_ZEIT_UNENDLICH - 3.0)
        << "a standstill over a distance jumps to the absolute sentinel";
}

TEST(Kinematik, ArrivalSpeed)
{
    Sequenz ende; // an end record links to itself
    ende.naechste = &ende;
    struct Fall {
        const char *name;
        Sequenz satz, naechster;
        int dir;
        double erwartet;
    };
    // The last two numbers are the direction of the move so far and the expected speed. The
    // reversal and the unknown direction both go from 100 to 50; only with direction 1 does that
    // count as turning round and force a stop.
    const Fall faelle[] = {
        {"a stop time", SATZ(100, 10, 10, 10, 0.5), SATZ(200, 20, 10, 10), 1, 0},
        {"a faster record on", SATZ(100, 10, 10, 10), SATZ(200, 20, 10, 10), 1, 20},
        {"a reversal", SATZ(100, 10, 10, 10), SATZ(50, 20, 10, 10), 1, 0},
        {"the next record at speed 0", SATZ(100, 10, 10, 10), SATZ(200, 0, 10, 10), 1, 0},
        {"no deceleration: its own speed", SATZ(100, 10, 10, 0), SATZ(200, 20, 10, 10), 1, 10},
        {"no ramps at all: the next speed", SATZ(100, 10, 10, 0), SATZ(200, 20, 0, 10), 1, 20},
        {"direction not known yet", SATZ(100, 10, 10, 10), SATZ(50, 20, 10, 10), -1, 20},
        {"the same target keeps the direction", SATZ(100, 10, 10, 10), SATZ(100, 20, 10, 10), 0, 20},
    };
    for (const Fall &f : faelle) {
        // The rows are const, so each is copied before linking. The second record needs its own
        // link to the end record, or it would be taken for the end itself.
        Sequenz r = f.satz, n = f.naechster;
        r.naechste = &n;
        n.naechste = &ende;
        EXPECT_DOUBLE_EQ(ZIEL_GESCHW(r, r.sollPos, f.dir), f.erwartet) << f.name;
    }
    Sequenz letzter = SATZ(100, 10, 10, 10);
    letzter.naechste = &ende;
    EXPECT_EQ(ZIEL_GESCHW(letzter, 100, 1), 0.0) << "the last record stops";
}

class Warnung : public ::testing::Test
{
  protected:
    Meldungsmitschrift meldungen;

    void SetUp() override
    {
        sprache = 0;
        nrAktA = 0;
        aufloesungSchritt.fill(0.001);
        agesch[3] = 100.0;
        abesch[3] = 500.0;
        // Speed and ramps sit exactly on the limits of axis 3, so a test has to raise only one
        // value to trigger one code.
        sequenz = SATZ(10, 100, 500, 500);
    }
    void TearDown() override
    {
        sequenz = Sequenz{};
    }
};

TEST_F(Warnung, CodesInTheirOrder)
{
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 500, -500), 0) << "on the limits";
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 501, -500), 3);
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 501, 501), 5) << "the deceleration test comes later";
    sequenz.geschw = 100.004;
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 501, 501), 5) << "within half an input step";
    sequenz.geschw = 100.01;
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 501, 501), 1) << "a full step above overrides the rest";
    sequenz.geschw = 50;
    sequenz.verz = -1;
    EXPECT_EQ(SEQUENZ_WARNCODE(0, 3, 0, 0), 1) << "a negative ramp";
}

TEST_F(Warnung, MessagesByCode)
{
    const struct {
        int effAcc, effDec;
        double geschw;
        const char *anfang;
    } faelle[] = {
        {0, 0, 100.01, "WARNING: One or more parameters are out of\nthe range"},
        {600, 0, 100, "WARNING: The terminal speed causes an effective\nacceleration greater than the limit"},
        {0, 600, 100, "WARNING: The terminal speed causes an effective\ndeceleration greater than the limit"},
    };
    sprache = 1;
    for (const auto &f : faelle) {
        // Emptied for each row, so that the last message found below can only come from this row's
        // call.
        Meldungsmitschrift::leeren();
        Meldungsmitschrift::antworten({ANTWORT_OK});
        // Rows two and three set the speed back to the limit; left at 100.01 it would give code 1
        // and hide the ramp messages.
        sequenz.geschw = f.geschw;
        EXPECT_EQ(SEQUENZ_WARNUNG(0, 3, f.effAcc, f.effDec), 1);
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(Meldungsmitschrift::letzte()->text.rfind(f.anfang, 0), 0u) << Meldungsmitschrift::letzte()->text;
        EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 4);
        EXPECT_EQ(Meldungsmitschrift::letzte()->title, "VEXO QM4/QM5 Message");
    }
    Meldungsmitschrift::leeren();
    sequenz.geschw = 100.004;
    EXPECT_EQ(SEQUENZ_WARNUNG(2, 3, 0, 0), 0) << "codes without a text show nothing";
    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty());
}

} // namespace
