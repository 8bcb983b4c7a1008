#include "communication/Status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
std::string zeichen()
{
    return std::string(statusZeichen.data(), 7);
}

void setzen(std::string_view text)
{
    for (std::size_t i = 0; i < 7; ++i)
        statusZeichen[i] = text[i];
}

// Taken before any test runs: the program's own start, whatever order the
// tests run in.
const std::string beimStart = zeichen();

TEST(StatusZeichen, StartsWithPollingOffAndNoNotePending)
{
    EXPECT_EQ("0200002", beimStart);
}

class StatusTest : public testing::Test
{
  protected:
    void SetUp() override { setzen(statusZeichenStart); }
};

struct Praefix {
    int byte;
    const char *vorher;
    int result;
    const char *nachher;
};

TEST_F(StatusTest, PrefixesSetFlagsButNotTheLatch)
{
    const Praefix cases[] = {
        {0x14, "0220002", 1, "0221002"}, // only the card flag
        {0x14, "0200002", 1, "0211002"}, {0x12, "0200002", 1, "0210002"}, {0x13, "0200002", 1, "0201002"},
        {0x14, "0202002", 1, "0212002"}, {0x13, "0212002", 1, "0212002"}, {0x11, "0200002", 0, "0200002"},
        {0xA2, "0200002", 0, "0200002"},
    };
    for (const Praefix &c : cases) {
        setzen(c.vorher);
        EXPECT_EQ(c.result, STATUS_PRAEFIX_MERKEN(c.byte)) << std::hex << c.byte;
        EXPECT_EQ(c.nachher, zeichen()) << std::hex << c.byte << " on " << c.vorher;
    }
}

TEST_F(StatusTest, ClearingKeepsTheLatch)
{
    setzen("0211002");
    STATUS_FLAG_LOESCHEN(SZ_NETZ_MELDUNG);
    STATUS_FLAG_LOESCHEN(SZ_KARTEN_MELDUNG);
    EXPECT_EQ("0200002", zeichen());
    setzen("0222002");
    STATUS_FLAG_LOESCHEN(SZ_NETZ_MELDUNG);
    EXPECT_EQ("0222002", zeichen());
    STATUS_FLAG_SETZEN(99); // outside the text: nothing
    EXPECT_EQ("0222002", zeichen());
}

TEST_F(StatusTest, TransferPhaseLeavesARunningPollAlone)
{
    TRANSFER_PHASE_SETZEN('1');
    EXPECT_EQ('1', statusZeichen[SZ_PHASE]);
    statusZeichen[SZ_PHASE] = '3';
    TRANSFER_PHASE_SETZEN('2');
    EXPECT_EQ('3', statusZeichen[SZ_PHASE]);
}

struct Warten {
    int on;
    const char *zeichen;
    int result;
};

TEST_F(StatusTest, PollWaitAnswersAtOnce)
{
    const Warten cases[] = {
        {1, "1311112", 1},
        {5, "0200002", 5},
        {0, "0200002", 0},
        {0, "0200202", 0}, // only '1' marks a running poll
        {0, "0200102", ABFRAGE_WARTEN_ABGELEHNT},
        {0, "0200012", ABFRAGE_WARTEN_ABGELEHNT},
    };
    for (const Warten &c : cases) {
        setzen(c.zeichen);
        EXPECT_EQ(c.result, NETZ_UND_STATUS_ABFRAGE_EIN_AUS(c.on)) << c.on << " " << c.zeichen;
        EXPECT_EQ(c.zeichen, zeichen());
    }
}

// A poll in the shape the timer polls have: it marks itself running and
// shows a message window, whose event loop runs whatever the user does.
void netzAbfrage(const std::function<void()> &imFenster, const std::function<void()> &nachFreigabe)
{
    AbfrageLaeuft marke(SZ_NETZ_ABFRAGE);
    statusZeichen[SZ_PHASE] = '3';
    imFenster();
    marke.freigeben();
    nachFreigabe();
    statusZeichen[SZ_PHASE] = '2';
}

TEST_F(StatusTest, WaitFromInsideAPollsWindowIsRefusedNotEndless)
{
    int imFenster = 99;
    int nachFreigabe = 99;
    netzAbfrage([&] { imFenster = NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0); },
                [&] { nachFreigabe = NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0); });
    EXPECT_EQ(ABFRAGE_WARTEN_ABGELEHNT, imFenster);
    EXPECT_EQ(0, nachFreigabe); // the break-off after a failed link test may go on
    EXPECT_EQ("0200002", zeichen());
}

TEST_F(StatusTest, RunningMarkSurvivesAReenteredPoll)
{
    int danach = 99;
    netzAbfrage(
        [&] {
            // The timer ticks inside the window: both polls are entered again
            // and return at once.
            {
                AbfrageLaeuft netz(SZ_NETZ_ABFRAGE);
            }
            {
                AbfrageLaeuft karte(SZ_KARTEN_ABFRAGE);
            }
            danach = NETZ_UND_STATUS_ABFRAGE_EIN_AUS(0);
        },
        [] {});
    EXPECT_EQ(ABFRAGE_WARTEN_ABGELEHNT, danach);
    EXPECT_EQ("0200002", zeichen());
    {
        AbfrageLaeuft falsch(SZ_PHASE); // not a running mark: ignored
        EXPECT_EQ("0200002", zeichen());
    }
}

} // namespace
