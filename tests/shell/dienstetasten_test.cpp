// The hidden service keys: the trace stays locked without the service
// code, toggles once unlocked, the measured-value trace only under it, and
// the status polls switch off and on.
#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "shell/Dienstetasten.h"
#include "shell/Shelldienste.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <array>

using namespace uitest;

namespace
{

class Dienstetasten : public UiTest
{
  protected:
    void TearDown() override
    {
        // These flags are globals and would carry over into the next test, where an unlocked or
        // running trace would change what the keys do.
        testAusgabeFrei = testAusgabeEin = 0;
        testAusgabe = testAusgabePar = testAusgabeData = testAusgabeAufz = 0;
        statusAbfrageAus = 0;
        ShowTraceWindow(0);
        UiTest::TearDown();
    }
    // Calls the key's callback directly with a commit event, as a press would; the other arguments
    // are zero or null.
    static void druecken(int (*taste)(int, int, int, void *, int, int)) { taste(0, 0, EV_COMMIT, nullptr, 0, 0); }
    // The order is testAusgabe, Par, Data, Aufz; the arrays expected below are to be read that
    // way.
    static std::array<int, 4> flags() { return {testAusgabe, testAusgabePar, testAusgabeData, testAusgabeAufz}; }
};

TEST_F(Dienstetasten, WithoutTheServiceCodeTheTraceStaysOff)
{
    // The code entry is cancelled each time.
    ScriptAnswers({Press("ABBR_TASTE").On("P_KENNW"), Press("ABBR_TASTE").On("P_KENNW")});
    // Each press asks for the code again, so two cancels are scripted and none may be left over.
    druecken(TEST_PRINT);
    druecken(TEST_PRINT);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(testAusgabeFrei, 0);
    EXPECT_EQ(flags(), (std::array<int, 4>{0, 0, 0, 0}));
    druecken(TEST_PRINT_DATA);
    EXPECT_EQ(testAusgabeData, 0) << "the measured-value key does nothing while the trace is off";
}

TEST_F(Dienstetasten, OnceUnlockedTheKeysToggle)
{
    testAusgabeFrei = 1;
    ClearTrace();
    // TEST_PRINT switches the first two flags together, TEST_PRINT_DATA the last two. Four presses
    // end with the trace off, so one more is needed before the data key can take effect.
    const std::array<std::array<int, 4>, 4> erwartet = {{{1, 1, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}}};
    for (const auto &e : erwartet) {
        druecken(TEST_PRINT);
        EXPECT_EQ(flags(), e);
    }
    EXPECT_NE(TraceContents().find("-- Testausgabe eingeschaltet --"), std::string::npos);
    EXPECT_NE(TraceContents().find("-- Testausgabe ausgeschaltet --"), std::string::npos);
    druecken(TEST_PRINT);
    druecken(TEST_PRINT_DATA);
    EXPECT_EQ(flags(), (std::array<int, 4>{1, 1, 1, 1}));
    druecken(TEST_PRINT_DATA);
    EXPECT_EQ(flags(), (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(Dienstetasten, TheStatusPollsSwitchOffAndOn)
{
    druecken(STATUS_ABFRAGE_EIN_AUS);
    EXPECT_EQ(statusAbfrageAus, 1);
    // The flag counts the other way round, 1 meaning that the polls are off. The trace is switched
    // on and emptied before the second press, so the text found comes from that press.
    testAusgabe = 1;
    ClearTrace();
    druecken(STATUS_ABFRAGE_EIN_AUS);
    EXPECT_EQ(statusAbfrageAus, 0);
    EXPECT_NE(TraceContents().find("-- QM4Status/Netzstatus-Abfrage eingeschaltet --"), std::string::npos);
    // Called directly, since druecken sends nothing but a commit.
    STATUS_ABFRAGE_EIN_AUS(0, 0, EV_RIGHT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(statusAbfrageAus, 0) << "only a press counts";
}

} // namespace
