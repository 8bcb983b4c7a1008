// The pace of polling loops: a loop the link answers between its polls
// reads on at the link's rate even when it shows nothing new; with nothing
// on the link and no control changed its polls sleep.
#include "platform/Serial.h"
#include "platform/UiProbe.h"
#include "tests/support/EmulatorPort.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{
class Taktung : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_EQ(link.open(), 0);
        int p = 0, c = 0;
        GetUserEvent(0, &p, &c);
    }
    EmulatorPort link;
};
} // namespace

TEST_F(Taktung, ALoopTheLinkAnswersBetweenPollsIsNotHeldBack)
{
    int p = 0, c = 0;
    const unsigned long vorher = PacedPolls();
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(link.exchange(emu::MC_OFF), emu::MC_OFF);
        EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    }
    EXPECT_EQ(PacedPolls(), vorher) << "no poll after an answer slept";

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    EXPECT_GE(PacedPolls(), vorher + 1) << "without the link the polls sleep again";
}

// A link that is written to but does not answer is no work for the loop.
TEST_F(Taktung, ALinkThatStaysSilentDoesNotKeepTheLoopAwake)
{
    link.emu.addFault({.kind = emu::FaultKind::Silence, .times = -1});
    SetComTime(link.port, 0.0);
    int p = 0, c = 0;
    const unsigned long vorher = PacedPolls();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(link.exchange(emu::MC_OFF), COM_ERR_TIMEOUT);
        EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    }
    EXPECT_GE(PacedPolls(), vorher + 1);
}
