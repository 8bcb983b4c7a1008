// The paced card's answers: never before their last byte would be complete
// on the wire, and a stop ends an answer still waiting for its time.
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace emu;

// The last stretch of the wait for an answer's time is spent on the clock:
// it must end at that time, not before it. Timed from this side, from
// before the request is written to after its answer is read.
TEST(PunctualCard, NoAnswerComesBeforeTheWireCouldCarryIt)
{
    for (long baud : {9600L, 19200L}) {
        EmulatorPort link(EmulatorPort::paced(baud));
        ASSERT_EQ(link.open(baud), 0);
        const double perByte = 10.0 / double(baud);
        double start = Timer();
        ASSERT_EQ(link.exchange(MC_ON), MC_ON);
        EXPECT_GE(Timer() - start, 2 * perByte);
        ASSERT_EQ(link.exchange(0xE0), 0xE0);
        for (int i = 0; i < 20; ++i) {
            start = Timer();
            ASSERT_EQ(ComWrtByte(link.port, 0x2A), 1); // the check slot
            std::string text;
            ComRdTerm(link.port, text, 40, '\t');
            const double took = Timer() - start;
            ASSERT_EQ(text, "1998");
            // The request, the text, its TAB.
            EXPECT_GE(took, double(1 + text.size() + 1) * perByte) << baud << " baud";
        }
    }
}

TEST(PunctualCard, StopEndsAnAnswerStillWaitingForItsTime)
{
    EmulatorPort link(EmulatorPort::paced(19200, 3600.0));
    ASSERT_EQ(link.open(19200), 0);
    ASSERT_EQ(ComWrtByte(link.port, MC_ON), 1);
    while (link.emu.fromPc().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    link.emu.stop(); // would wait out the hour
    EXPECT_FALSE(link.emu.running());
    EXPECT_TRUE(link.emu.toPc().empty());
}
