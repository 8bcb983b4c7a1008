// The joystick curve's points and segments, and the digital I/O rules,
// without windows.
#include "dialogs/Digitallogik.h"
#include "dialogs/Joystkennlinie.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace joystkennlinie_test
{

// Checks the curve calculation and the digital I/O rules as plain functions, with no card or
// dialog. Curves are turned into strings, so one comparison covers all points or segment flags of
// a row and a failure prints the whole curve. The digital tests work on images with one character
// per input or output, where '2' means free and '0' or '1' means forced.
std::string punkte(const Kennlinie &k)
{
    std::string s;
    for (const KennPunkt &p : k.p)
        s += fmt::format("({},{})", p.x, p.y);
    return s;
}

// Flag i belongs to the line from point i to point i+1. "0111110" therefore leaves out the first
// and last segments, which have no length when the band is 0.
std::string segmente(const Kennlinie &k)
{
    std::string s;
    for (bool b : k.segment)
        s += b ? '1' : '0';
    return s;
}

// Positions and sizes are in tenths of a percent, with the stick's travel running from 0 to 1000
// and its centre at 500 plus the offset. geklemmt is expected only where the inputs themselves
// exceed their limits, not where points move to a band edge.
struct Fall {
    const char *was;
    int offset, x, y, tot, band;
    const char *punkte;
    const char *segmente;
    bool geklemmt;
};

TEST(Joystkennlinie, PointsAndSegments)
{
    // In the first row the centre is 500, so a dead band of 20 gives 480 and 520, and X of 100
    // puts the fine points at 380 and 620 with height 400. For offset -500 the centre is 0:
    // segment 4 runs from (20,0) to (120,500), and at the band edge 50 its height is 30/100 of
    // 500, which is 150. In the clamped row offset 900 counts as 500, X 600 as 500 and Y 2000 as
    // 1000.
    const std::vector<Fall> faelle = {
        {"centred, no band", 0, 100, 400, 20, 0,
         "(0,1000)(0,1000)(380,400)(480,0)(520,0)(620,400)(1000,1000)(1000,1000)", "0111110", false},
        {"cable band: flat at 100 % up to 5 % and from 95 %", 0, 100, 400, 20, 50,
         "(0,1000)(50,1000)(380,400)(480,0)(520,0)(620,400)(950,1000)(1000,1000)", "1111111", false},
        {"no fine range when X is 0, even with Y", 0, 0, 400, 20, 0,
         "(0,1000)(0,1000)(480,0)(480,0)(520,0)(520,0)(1000,1000)(1000,1000)", "0101010", false},
        {"no fine range when Y is 0", 0, 100, 0, 20, 0,
         "(0,1000)(0,1000)(480,0)(480,0)(520,0)(520,0)(1000,1000)(1000,1000)", "0101010", false},
        {"no dead band", 0, 100, 400, 0, 0,
         "(0,1000)(0,1000)(400,400)(500,0)(500,0)(600,400)(1000,1000)(1000,1000)", "0110110", false},
        // P4 at 20 lies in the band 0..50: it moves along segment 4 to x 50.
        {"offset -50 % pushes the dead band into the left band", -500, 100, 500, 20, 50,
         "(0,150)(50,150)(-120,500)(-20,0)(50,150)(120,500)(950,1000)(1000,1000)", "1000111", false},
        {"offset +50 % the mirror image", 500, 100, 500, 20, 50,
         "(0,1000)(50,1000)(880,500)(950,150)(1020,0)(1120,500)(950,150)(1000,150)", "1110001", false},
        {"only P2 inside the left band", -420, 100, 500, 20, 50,
         "(0,50)(50,50)(50,50)(60,0)(100,0)(200,500)(950,1000)(1000,1000)", "1011111", false},
        {"inputs clamped for the drawing", 900, 600, 2000, 20, 0,
         "(0,1000)(0,1000)(480,1000)(980,0)(1000,0)(1520,1000)(1000,0)(1000,0)", "0111000", true},
        {"dead band reaching the bands: flat at 0", 0, 100, 400, 450, 50,
         "(0,0)(50,0)(-50,400)(50,0)(950,0)(1050,400)(950,0)(1000,0)", "1001001", false},
    };
    for (const Fall &f : faelle) {
        const Kennlinie k = JOYST_KENNLINIE(f.offset, f.x, f.y, f.tot, f.band);
        EXPECT_EQ(punkte(k), f.punkte) << f.was;
        EXPECT_EQ(segmente(k), f.segmente) << f.was;
        EXPECT_EQ(k.geklemmt, f.geklemmt) << f.was;
    }
}

TEST(Digitallogik, ForcedInputsAndOutputs)
{
    struct F {
        const char *ein;
        int nEin;
        const char *aus;
        int nAus;
        int erwartet;
    };
    // The result adds 1 for a forced input and 2 for a forced output, so both give 3. Characters
    // past nEin or nAus are ignored: in "222221" with five inputs the forced sixth does not count.
    const std::vector<F> faelle = {
        {"222222", 6, "22", 2, 0},
        {"221222", 6, "22", 2, 1},
        {"222222", 6, "20", 2, 2},
        {"022222", 6, "12", 2, 3},
        {"222221", 5, "221", 2, 0}, // beyond the card's counts
        {"22", 6, "", 2, 0},        // a short image is free
    };
    for (const F &f : faelle)
        EXPECT_EQ(DIGEA_ERZWUNGEN(f.ein, f.nEin, f.aus, f.nAus), f.erwartet) << f.ein << " / " << f.aus;
}

// Checks both sides of each step to the next code character: inputs change between index 17 and
// 18, outputs between 5 and 6.
TEST(Digitallogik, TheValueThatCarriesAnInputOrOutput)
{
    EXPECT_EQ(DIGEIN_CODE(0), ' ');
    EXPECT_EQ(DIGEIN_CODE(17), ' ');
    EXPECT_EQ(DIGEIN_CODE(18), '!');
    EXPECT_EQ(DIGEIN_CODE(25), '!');
    EXPECT_EQ(DIGAUS_CODE(5), ' ');
    EXPECT_EQ(DIGAUS_CODE(6), '!');
}

// Only the first four characters count, so a difference in the fifth is no change. A missing
// character compares as '2', which is why "22" equals "2222" but differs from "2221".
TEST(Digitallogik, ImagesCompareOnlyTheCardsCharacters)
{
    EXPECT_FALSE(DIGEA_ANDERS("2212", "2212", 4));
    EXPECT_TRUE(DIGEA_ANDERS("2212", "2202", 4));
    EXPECT_FALSE(DIGEA_ANDERS("22120", "22121", 4));
    EXPECT_FALSE(DIGEA_ANDERS("22", "2222", 4)) << "missing characters are free";
    EXPECT_TRUE(DIGEA_ANDERS("22", "2221", 4));
}

} // namespace joystkennlinie_test
