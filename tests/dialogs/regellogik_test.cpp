// The window-free rules of the controller dialog: the limits of the test
// values, the test-travel image and its restore, the control association
// an axis change keeps, and the look of the test buttons.
#include "dialogs/Regellogik.h"

#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"

#include <gtest/gtest.h>

namespace
{

// Axis 0 starts each test as a connected axis outside a network, so a test changes just the
// globals it is about and compares against that state.
class Regellogik : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The third decimals make rounding visible: 300.006 must come back as 300.01, 120.004 as
        // 120.0, -20.004 as -20.0 and 50.006 as 50.01.
        abesch[0] = 300.006;
        agesch[0] = 120.004;
        negWegBegr[0] = -20.004;
        posWegBegr[0] = 50.006;
        cbegr[0] = 0;
        netzBetrieb = netzOnline = 0;
        onlineFlag[0] = '1';
        hwKonfig[0] = "010100111A20XXXX";
        reglertyp[0] = {'1', '1'};
    }
    // The globals outlive the fixture, so the link, network and card settings are put back for
    // whatever test runs next in the process.
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        netzKonfig = "";
        onlineFlag[0] = '0';
        hwKonfig[0] = "";
        reglertyp[0] = {'0', '0'};
        cbegr[0] = 0;
    }
};

TEST_F(Regellogik, TestValueLimitsFollowTheAxis)
{
    struct Fall {
        int parNr;
        std::optional<double> dictMin, dictMax;
        double min, max;
    };
    const Fall faelle[] = {
        {81, std::nullopt, 5000.0, 0, 300.01},  // the dictionary's maximum never holds
        {82, 1.0, std::nullopt, 1.0, 300.01},
        {85, std::nullopt, std::nullopt, 0, 120.0},
        {83, -400000.0, 400000.0, -400000, 400000},      // no travel limitation
        {84, std::nullopt, std::nullopt, -1000000, 1000000},
    };
    for (const Fall &f : faelle) {
        const auto b = TESTWERT_BEREICH(f.parNr, 0, f.dictMin, f.dictMax);
        ASSERT_TRUE(b) << f.parNr;
        EXPECT_DOUBLE_EQ(b->min, f.min) << f.parNr;
        EXPECT_DOUBLE_EQ(b->max, f.max) << f.parNr;
    }
    // With the limitation on, parameter 83 takes the rounded stroke limits: the same arguments
    // that gave -400000 to 400000 above now give -20.0 to 50.01.
    cbegr[0] = 1;
    const auto b = TESTWERT_BEREICH(83, 0, -400000.0, 400000.0);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->min, -20.0);
    EXPECT_DOUBLE_EQ(b->max, 50.01);
    EXPECT_FALSE(TESTWERT_BEREICH(72, 0, 0.0, 500.0)) << "a gain keeps its own limits";
}

TEST_F(Regellogik, TheTestImageIsForcedAndTakenBack)
{
    Text<32> gespeichert;
    gespeichert = "111111111111111111";
    Text<32> bild = gespeichert;
    // Starting from all ones shows which places are forced to '0': 1, 8 to 11 and 13, counted from
    // 0. With the second argument true, place 8 reads '1' again.
    TESTBILD_EIN(bild, false, 1);
    EXPECT_EQ(bild.sv(), "101111110000101111");
    TESTBILD_EIN(bild, true, 1);
    EXPECT_EQ(bild[8], '1') << "single axis: the axis digit";
    bild[14] = '0'; // not the travel's: stays
    // Only the forced places come back from the saved image. Place 14, changed in between, keeps
    // its '0', so the restore must not copy the whole image.
    TESTBILD_ZURUECK(bild, gespeichert);
    EXPECT_EQ(bild.sv(), "111111111111110111");
}

TEST_F(Regellogik, AnAxisChangeKeepsTheTravelInsideItsAssociation)
{
    struct Fall {
        bool gleicheKarte;
        char alt, neu;
        bool bleibt;
    };
    // Across cards both digits must be '2' or '3': '2' to '3' keeps the association, while '3' to
    // '1' and '1' to '1' lose it.
    const Fall faelle[] = {
        {true, '1', '1', true},  {false, '2', '3', true},  {false, '3', '2', true}, {false, '2', '2', true},
        {false, '1', '1', false}, {false, '3', '1', false}, {false, '1', '2', false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(VERBUND_BLEIBT(f.gleicheKarte, f.alt, f.neu), f.bleibt) << f.alt << f.neu;
}

TEST_F(Regellogik, TheButtonsFollowTheCardAndTheTravel)
{
    TestTasten t = TEST_TASTEN(0, false, false);
    EXPECT_FALSE(t.testGedimmt);
    EXPECT_TRUE(t.startGedimmt) << "no position before the travel is enabled";
    EXPECT_TRUE(t.einzelGedimmt);
    t = TEST_TASTEN(0, true, false);
    EXPECT_FALSE(t.startGedimmt);
    EXPECT_FALSE(t.einzelGedimmt);
    reglertyp[0][0] = '0';
    EXPECT_TRUE(TEST_TASTEN(0, true, false).einzelGedimmt) << "position control has no second axis to leave";
    hwKonfig[0][10] = '1';
    EXPECT_FALSE(TEST_TASTEN(0, true, false).einzelSichtbar) << "a one-axis card";
    onlineFlag[0] = '0';
    EXPECT_TRUE(TEST_TASTEN(0, false, false).testGedimmt);
    // In a network not connected the card's own link does not count.
    netzBetrieb = 1;
    netzKonfig = "2300000000000000";
    EXPECT_TRUE(TEST_TASTEN(0, false, false).testGedimmt);
    // onlineFlag is still '0' here, so the button coming free shows that netzOnline decides in
    // network mode.
    netzOnline = 1;
    EXPECT_FALSE(TEST_TASTEN(0, false, false).testGedimmt);
}

TEST_F(Regellogik, TheDisplayLookNeedsTheAxesTogetherAndAnotherAxis)
{
    // This is the one combination that passes; each later call of the function changes a single
    // condition, the last one the link.
    EXPECT_TRUE(TESTWERTE_ANZEIGEN(true, false, 0, 1, 0));
    EXPECT_FALSE(TESTWERTE_ANZEIGEN(true, false, 0, 0, 0)) << "the display axis itself";
    EXPECT_FALSE(TESTWERTE_ANZEIGEN(true, true, 0, 1, 0)) << "single axis";
    EXPECT_FALSE(TESTWERTE_ANZEIGEN(false, false, 0, 1, 0));
    onlineFlag[0] = '0';
    EXPECT_FALSE(TESTWERTE_ANZEIGEN(true, false, 0, 1, 0));
    EXPECT_EQ(ANZEIGE_EINZUG(125), 9);
}

} // namespace
