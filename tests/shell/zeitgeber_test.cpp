// The timer's rule for starting a status poll: polls switched on, no
// transfer holding the link, also not from a window that a transfer
// opened, and no poll waiting below.
#include "communication/Status.h"
#include "parameter/Meldfenster.h"
#include "shell/Shelldienste.h"
#include "shell/Zeitgeber.h"
#include "tests/support/UiHarness.h"

#include <string>

using namespace uitest;

namespace
{

class Zeitgeber : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        statusAbfrageAus = 0;
        abfrageSperre = 0;
        for (std::size_t i = 0; i < 7; ++i)
            statusZeichen[i] = "1000000"[i];
    }
};

TEST_F(Zeitgeber, PollsOnlyWhenNothingHoldsTheLink)
{
    struct Fall {
        const char *zeichen;
        int aus;
        int erlaubt;
    };
    const Fall faelle[] = {
        {"1000000", 0, 1}, {"1200002", 0, 1}, // after a transfer
        {"0000000", 0, 1},                    // the polls decide themselves whether they are enabled
        {"1000000", 1, 0},                    // switched off by the hidden key
        {"1100000", 0, 0},                    // an exchange between MC_ON and MC_OFF
        {"1300000", 0, 0},                    // a poll holds the link
        {"1000100", 0, 0},                    // the network poll waits in its own window
        {"1000010", 0, 0},                    // the card poll likewise
    };
    for (const auto &f : faelle) {
        for (std::size_t i = 0; i < 7; ++i)
            statusZeichen[i] = f.zeichen[i];
        statusAbfrageAus = f.aus;
        EXPECT_EQ(ABFRAGE_ERLAUBT(), f.erlaubt) << f.zeichen << " " << f.aus;
    }
}

TEST_F(Zeitgeber, NoPollFromAWindowATransferOpened)
{
    int erlaubtImFenster = -1;
    {
        AbfrageSperre sperre;
        {
            AbfrageSperre innen; // a transfer inside a transfer
            EXPECT_EQ(abfrageSperre, 2);
        }
        // The transfer asks the user; the timer ticks meanwhile.
        ScriptAnswers({Do([&](int) {
                           Pump(0.1);
                           erlaubtImFenster = ABFRAGE_ERLAUBT();
                       }),
                       "TASTE_JA"});
        MELDUNGS_FENSTER(2, 1, 1, "t", "Wiederholen?", 0);
        EXPECT_EQ(ABFRAGE_ERLAUBT(), 0);
    }
    EXPECT_EQ(erlaubtImFenster, 0);
    EXPECT_EQ(abfrageSperre, 0);
    EXPECT_EQ(ABFRAGE_ERLAUBT(), 1);
}

TEST_F(Zeitgeber, OnlyTicksPoll)
{
    for (int ereignis : {EV_TIMER_TICK, EV_COMMIT, EV_GOT_FOCUS})
        EXPECT_EQ(TimerCallback(0, 0, ereignis, nullptr, 0, 0), 0);
    EXPECT_EQ(std::string(statusZeichen.data()), "1000000");
}

} // namespace
