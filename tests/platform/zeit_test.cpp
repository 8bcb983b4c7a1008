#include "platform/Zeit.h"
#include "tests/support/Kurzpausen.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Zeit, DelayAdvancesTheTimer)
{
    double start = Timer();
    Delay(0.05);
    EXPECT_GE(Timer() - start, 0.049);
}

TEST(Zeit, DateIsMonthFirstAndTimeIsClockTime)
{
    EXPECT_TRUE(std::regex_match(DateStr(), std::regex(R"((0[1-9]|1[0-2])-[0-3][0-9]-[0-9]{4})")));
    EXPECT_TRUE(std::regex_match(TimeStr(), std::regex(R"([0-2][0-9]:[0-5][0-9]:[0-5][0-9])")));
}

// A test that shortens the pauses still sees them at their real length
// where it bounds how long something takes, and gets the real ones back.
TEST(Zeit, ShortenedPausesAreCountedAtTheirRealLength)
{
    const double vorher = DelayRequested();
    {
        const KurzePausen kurz;
        const EchteDauer dauer;
        const double start = Timer();
        Delay(0.25);
        const double wirklich = Timer() - start;
        EXPECT_GE(wirklich, 0.049);
        EXPECT_LT(wirklich, 0.2);
        EXPECT_GE(dauer.sekunden(), 0.25);
    }
    EXPECT_DOUBLE_EQ(DelayScale(), 1.0);
    EXPECT_DOUBLE_EQ(DelayRequested() - vorher, 0.25);
    SetDelayScale(0.0);
    EXPECT_DOUBLE_EQ(DelayScale(), 1.0) << "no pause shortened to nothing";
}

// A slowed clock goes on from where it stood, never back, and at real time
// again it is the layers' own clock.
TEST(Zeit, ASlowedClockRunsAtItsFactorAndCatchesUpAfterwards)
{
    const double vorher = Timer();
    double start = 0, langsam = 0, echt = 0;
    {
        const LangsameUhr uhr(0.1);
        start = Timer();
        EXPECT_GE(start, vorher);
        const double echtStart = SteadySeconds();
        Delay(0.2);
        langsam = Timer() - start;
        echt = SteadySeconds() - echtStart;
    }
    EXPECT_GE(echt, 0.2);
    EXPECT_NEAR(langsam, echt * 0.1, 0.005);
    EXPECT_DOUBLE_EQ(ClockScale(), 1.0);
    EXPECT_GE(Timer(), start + langsam);
    EXPECT_NEAR(Timer(), SteadySeconds(), 0.005);
    SetClockScale(0.0);
    EXPECT_DOUBLE_EQ(ClockScale(), 1.0) << "no clock stopped";
}
