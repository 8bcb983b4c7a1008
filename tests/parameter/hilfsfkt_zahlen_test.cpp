/*
 * Exercises the numeric helpers: rounding, comparing, clamping and taking decimal numbers apart.
 * The tables concentrate on the borders where a conversion to int would overflow or a NaN or
 * infinity would spread. Rounding hands back unchanged what it cannot round, while the digit
 * helpers answer such input with 0. The tests share only the two constants and expectSame.
 */
#include "parameter/Hilfsfkt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace
{
constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

// Equal, or both NaN.
void expectSame(double expected, double actual)
{
    // NaN is not equal even to itself, so the comparison below would fail for two of them.
    // Infinities do compare equal and need no special case.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_DOUBLE_EQ(expected, actual);
}

struct Rundung {
    double value, step, expected;
};

TEST(ParameterRunden, RoundsToTheStepAndLeavesWhatItCannotRound)
{
    // Halves go away from zero, so -2.5 becomes -3. 7.3 / 0.5 is 14.6, rounded to 15 steps, which
    // gives 7.5.
    const Rundung cases[] = {
        {0.123456, 0.001, 0.123},
        {-0.123456, 0.001, -0.123},
        {2.5, 1, 3},
        {-2.5, 1, -3},
        {7.3, 0.5, 7.5},
        {5, 0, 5},                   // step below 1e-15
        {5, -0.1, 5},                // negative step
        {5, nan_, 5},                // step not finite
        {5, inf_, 5},                // would give 0 x inf
        {3e9, 1, 3e9},               // quotient above 2e9
        {-3e9 - 0.4, 1, -3e9 - 0.4}, // quotient below -2e9: beyond int
        {-1e12 + 0.25, 1e-3, -1e12 + 0.25},
        {2.55e16, 1e16, 2.55e16}, // |value| above 1e16
        {-2.55e16, 1e16, -2.55e16},
        {nan_, 0.1, nan_},
        {inf_, 0.1, inf_},
        {-inf_, 0.1, -inf_},
    };
    for (const Rundung &c : cases) {
        // Without the trace a failure would point into expectSame and not tell which row it came
        // from.
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.step);
        expectSame(c.expected, PARAMETER_RUNDEN(c.value, c.step));
    }
}

struct Dezimal {
    double x;
    int n;
    double expected;
};

TEST(DezimalRunden, RoundsToDecimalsAndKeepsLargeValuesWhole)
{
    // Decimals from 0 to 9 are rounded; 10 and -1 leave the value alone. For 3e9 + 0.456 the
    // fraction must be rounded without passing the whole part through an int.
    const Dezimal cases[] = {
        {2.345, 10, 2.345},
        {2.345, -1, 2.345},
        {-1.26, 1, -1.3},
        {1.26, 1, 1.3},
        {0.123456789, 9, 0.123456789},
        {3e9 + 0.456, 2, 3e9 + 0.46}, // whole part beyond int
        {-3e9 - 0.456, 2, -3e9 - 0.46},
        {1e17, 2, 1e17},
        {nan_, 2, nan_},
        {-inf_, 2, -inf_},
    };
    for (const Dezimal &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " n=" << c.n);
        expectSame(c.expected, DEZIMAL_RUNDEN(c.x, c.n));
    }
}

TEST(CompareDouble, UsesTheToleranceOnBothSides)
{
    // 0 means equal within the tolerance, 1 that the first is larger, 2 that the second is. A NaN
    // on either side yields 0, so callers cannot detect it here.
    EXPECT_EQ(0, COMPARE_DOUBLE(1.0, 1.0 + 5e-8, 1e-7));
    EXPECT_EQ(2, COMPARE_DOUBLE(1.0, 1.0 + 2e-7, 1e-7));
    EXPECT_EQ(1, COMPARE_DOUBLE(1.0 + 2e-7, 1.0, 1e-7));
    EXPECT_EQ(0, COMPARE_DOUBLE(nan_, 1.0, 1e-7));
    EXPECT_EQ(0, COMPARE_DOUBLE(1.0, nan_, 1e-7));
}

TEST(MinMaxSign, FollowTheirRules)
{
    EXPECT_EQ(3.0, MAX_FLOAT(2.0, 3.0));
    EXPECT_EQ(2.0, MIN_FLOAT(2.0, 3.0));
    EXPECT_EQ(-1, MAX_INT(-1, -5));
    EXPECT_EQ(-5, MIN_INT(-1, -5));
    // Zero counts as positive; there is no third result.
    EXPECT_EQ(1, SIGN_DOUBLE(0.0));
    EXPECT_EQ(-1, SIGN_DOUBLE(-1e-300));
    EXPECT_EQ(1, SIGN_INT(0));
    EXPECT_EQ(-1, SIGN_INT(-3));
    EXPECT_EQ(2.5, ABS_DOUBLE(-2.5));
    EXPECT_EQ(7, ABS_INT(-7));
    // The magnitude of INT_MIN is one more than int can hold, so the result stops at INT_MAX.
    EXPECT_EQ(INT_MAX, ABS_INT(INT_MIN));
}

TEST(IntWertBegrenzen, ClampsAndTellsWhetherItChanged)
{
    int v = -3;
    EXPECT_EQ(1, INT_WERT_BEGRENZEN(&v, 0, 10));
    EXPECT_EQ(0, v);
    v = 12;
    EXPECT_EQ(1, INT_WERT_BEGRENZEN(&v, 0, 10));
    EXPECT_EQ(10, v);
    v = 5;
    EXPECT_EQ(0, INT_WERT_BEGRENZEN(&v, 0, 10));
    EXPECT_EQ(5, v);
    v = 5; // min above max: below min wins
    // 5 is below 8 and is raised to it; the upper bound of 2 is not applied afterwards.
    EXPECT_EQ(1, INT_WERT_BEGRENZEN(&v, 8, 2));
    EXPECT_EQ(8, v);
}

struct Leitziffer {
    double x, digit, power;
};

TEST(Msdigit, GivesTheLeadingDigitAndItsPower)
{
    // 347 splits into 300 and its power 100, and the digit keeps the sign of the input. Values as
    // small as 1e-16 are treated like zero.
    const Leitziffer cases[] = {
        {347, 300, 100}, {0.0472, 0.04, 0.01}, {10, 10, 1}, {-0.00731, -0.007, 0.001},
        {0.5, 0.5, 0.1}, {1e-16, 0, 0},        {0, 0, 0},   {inf_, 0, 0},
        {-inf_, 0, 0},   {nan_, 0, 0},
    };
    for (const Leitziffer &c : cases) {
        SCOPED_TRACE(c.x);
        // Preset so that the expected power of 0 shows that it is written for zero and non-finite
        // input too.
        double p = -1;
        EXPECT_NEAR(c.digit, MSDIGIT(c.x, &p), 1e-12);
        EXPECT_NEAR(c.power, p, 1e-12);
    }
}

TEST(AnzDezStellen, CountsTheDecimals)
{
    EXPECT_EQ(2, ANZ_DEZ_STELLEN(3.25));
    EXPECT_EQ(0, ANZ_DEZ_STELLEN(3.0));
    EXPECT_EQ(1, ANZ_DEZ_STELLEN(-1.5));
    // The count stops at 10 decimals.
    EXPECT_EQ(10, ANZ_DEZ_STELLEN(0.1234567891234));
    EXPECT_EQ(3, ANZ_DEZ_STELLEN(0.001));
    EXPECT_EQ(0, ANZ_DEZ_STELLEN(1e300));
    EXPECT_EQ(0, ANZ_DEZ_STELLEN(nan_));
}

TEST(SchrittGroesse, IsAPowerOfATenth)
{
    EXPECT_EQ(1.0, SCHRITT_GROESSE(0));
    EXPECT_EQ(1.0, SCHRITT_GROESSE(-4));
    // A tenth has no exact binary form, hence a tolerance instead of equality.
    EXPECT_NEAR(0.001, SCHRITT_GROESSE(3), 1e-18);
    EXPECT_EQ(0.0, SCHRITT_GROESSE(INT_MAX)); // ends once the step has vanished
}
} // namespace
