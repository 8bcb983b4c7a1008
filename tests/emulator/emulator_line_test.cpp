// The emulator's line: pacing at the baud rate, turnaround, a PC at the
// wrong rate, and the byte log.
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace emu;

namespace
{

// Seconds for n bytes of 10 bits at the rate.
double wireTime(int bytes, long baud)
{
    // Ten bits are a start bit, eight data bits and a stop bit. 54 bytes at 4800 baud give 540 /
    // 4800 = 0.1125 s.
    return bytes * 10.0 / static_cast<double>(baud);
}

} // namespace

TEST(CardLine, AnswersTakeTheirWireTimeAtTheRateThePcSet)
{
    EmulatorPort link(EmulatorPort::paced(4800));
    ASSERT_EQ(link.open(4800), 0);
    ASSERT_EQ(link.exchange(MC_ON), MC_ON);
    ASSERT_EQ(link.exchange(0xC2), 0xC2);
    const std::string value(20, '7');
    // The clock starts after the transfer is open, so only the bytes of the write frame are
    // measured.
    double start = Timer();
    EXPECT_EQ(link.writeValue(0x20, value), value);
    double took = Timer() - start;
    // F1 TAB, code TAB, F1 TAB, value TAB: each way.
    const int bytes = 2 * (6 + 21);
    // Only a lower bound is checked, as a busy machine may take longer. For 54 bytes it is about
    // 0.107 s.
    EXPECT_GE(took, 0.95 * wireTime(bytes, 4800)) << "took " << took;
}

TEST(CardLine, TurnaroundLatencyComesBeforeEachAnswer)
{
    EmulatorPort link(EmulatorPort::paced(19200, 0.05));
    ASSERT_EQ(link.open(19200), 0);
    double start = Timer();
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(link.exchange(MC_OFF), MC_OFF);
    // Each exchange waits for its answer, so the four delays add up to 0.2 s. Eight bytes at 19200
    // baud take only about 4 ms, so pacing alone could not reach the bound.
    EXPECT_GE(Timer() - start, 4 * 0.05);
}

TEST(CardLine, ACardAtAnotherRateHearsNothingUntilThePcMatchesIt)
{
    // The lambda sets the card's rate in the settings before the emulator is built from them.
    EmulatorPort link([] {
        auto s = EmulatorPort::unpaced();
        s.cardBaud = 19200;
        return s;
    }());
    ASSERT_EQ(link.open(9600, 0.2), 0);
    EXPECT_EQ(link.exchange(MC_OFF), COM_ERR_TIMEOUT);
    EXPECT_NE(link.emu.logText().find("line differs (PC 9600 baud, card 19200)"), std::string::npos);
    ASSERT_EQ(OpenComConfig(link.port, "", 4800, 0, 8, 1, 512, 512), 0);
    EXPECT_EQ(link.exchange(MC_OFF), COM_ERR_TIMEOUT);
    // The third rate tried is the first that fits. The bytes sent at 9600 and 4800 must leave
    // nothing behind that would disturb this echo.
    ASSERT_EQ(OpenComConfig(link.port, "", 19200, 0, 8, 1, 512, 512), 0);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF) << "the scan found the card's rate";

    // The rate changes on the running card, and 4800, which met silence above, now gets an answer.
    link.emu.setCardBaud(4800);
    ASSERT_EQ(OpenComConfig(link.port, "", 4800, 0, 8, 1, 512, 512), 0);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF);
}

TEST(CardLog, EveryByteBothWaysInOrderAndToAFile)
{
    const std::string file = ::testing::TempDir() + "qm-emulator-log.txt";
    // A file left by an earlier run could satisfy the searches at the end.
    std::remove(file.c_str());
    {
        // The inner block destroys the emulator before the file is read, so its log is finished by
        // then.
        EmulatorPort link([&] {
            auto s = EmulatorPort::unpaced();
            s.logFile = file;
            return s;
        }());
        ASSERT_EQ(link.open(), 0);
        link.emu.setValue(0, 0, 0xD2, 0x20, "5");
        ASSERT_TRUE(link.openTransfer(0xD2));
        EXPECT_EQ(link.readValue(0x20), "5");
        EXPECT_EQ(link.emu.fromPc(), "\xA2\xD2\xF1\x20\xF0");
        // The literal is split because a hex escape takes every hex digit that follows: "\x205"
        // would be one escape, not a space code and a 5.
        EXPECT_EQ(link.emu.toPc(), "\xA2\xD2\xF1\x20"
                                   "5\t");
        auto log = link.emu.log();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0].dir, LogEntry::Dir::FromPc);
        EXPECT_EQ(log[1].dir, LogEntry::Dir::ToPc);
        // Equal times are allowed, since both entries may fall on the same clock reading.
        EXPECT_LE(log[0].time, log[1].time);
        // This empties the log in memory only; the entries written to the file are still searched
        // below.
        link.emu.clearLog();
        EXPECT_TRUE(link.emu.log().empty());
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("PC 0xA2"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("QM 0x09"), std::string::npos) << text.str();
    std::remove(file.c_str());
}
