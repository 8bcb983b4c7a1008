// The card side of the measured-value mode with raw bytes: measured values
// by slot, the check value, the status words and their announcements, the
// compact numbers of the blocks and the recording memory.
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace emu;

namespace
{

constexpr int KARTE = Emulator::WIRED;
using Texte = std::vector<std::string>;

// The tests set the card's state directly through link.emu and then ask for it with raw request
// bytes, so what is checked is the text on the wire and not a decoded value.
class CardLiveData : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_EQ(link.open(), 0); }
    // Writes a request byte and reads count texts back.
    Texte ask(int byte, int count)
    {
        ComWrtByte(link.port, byte);
        Texte texts;
        for (int i = 0; i < count; ++i) {
            // A new string each round, so a text that fails to come cannot show the one before.
            // The result has count entries either way.
            std::string t;
            ComRdTerm(link.port, t, 29, '\t');
            texts.push_back(t);
        }
        return texts;
    }
    std::string one(int byte) { return ask(byte, 1)[0]; }

    EmulatorPort link;
};

TEST(CardNumbers, CompactNumbers)
{
    EXPECT_EQ(compactNumber(0), "+0");
    EXPECT_EQ(compactNumber(-1), "-1");
    // After the sign come digits to base 128, each sent as 0x30 plus its value, the lowest first.
    // 127 is the single digit 0x30 + 0x7F = 0xAF.
    EXPECT_EQ(compactNumber(127), "+\xAF");
    // 16385 = 1 + 0 * 128 + 1 * 16384, hence the digits 1, 0, 1. For -128 below they are 0, then
    // 1.
    EXPECT_EQ(compactNumber(16385), "+101");
    EXPECT_EQ(compactNumber(-128), "-01");
}

TEST_F(CardLiveData, MeasuredValuesBySlotAndTheCheckValue)
{
    // Slots count from 1 and the request bytes from 0x20, so slot 3 is asked for with 0x22.
    link.emu.setMeasured(KARTE, 0, MEASURE_COMMAND, 3, "-250");
    link.emu.setMeasured(KARTE, 0, DIAGNOSIS_COMMAND, 1, "17");
    ASSERT_TRUE(link.openTransfer(MEASURE_COMMAND));
    EXPECT_EQ(one(0x22), "-250");
    // 1998 is the check value until one is set. It belongs to the card, so the new one also
    // answers under the other command below.
    EXPECT_EQ(one(0x2A), "1998");
    link.emu.setCheckValue(KARTE, "1997");
    EXPECT_EQ(one(0x2A), "1997");
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    ASSERT_TRUE(link.openTransfer(DIAGNOSIS_COMMAND));
    EXPECT_EQ(one(0x20), "17");
    EXPECT_EQ(one(0x2A), "1997");
}

TEST_F(CardLiveData, StatusChangesAreAnnouncedOnceBeforeACommandEcho)
{
    link.emu.setCardStatus(KARTE, 5);
    EXPECT_EQ(link.exchange(MC_ON), 0x13);
    EXPECT_EQ(ComRdByte(link.port), MC_ON);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF);
    link.emu.setCardStatus(KARTE, 5);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON) << "no change, no announcement";
    link.emu.setNetworkStatus(KARTE, 3);
    link.emu.setCardStatus(KARTE, 6);
    // Two pending changes are told by one prefix, 0x14, where the card status alone gave 0x13.
    EXPECT_EQ(link.exchange(MEASURE_COMMAND), 0x14);
    EXPECT_EQ(ComRdByte(link.port), MEASURE_COMMAND);
    EXPECT_EQ(one(0x38), "3");
    EXPECT_EQ(one(0x3A), "6");
}

TEST_F(CardLiveData, BlockOfNumbersWithAValueMissing)
{
    link.emu.setBlockNumbers(KARTE, 0x39, {16385, std::nullopt, -1});
    ASSERT_TRUE(link.openTransfer(MEASURE_COMMAND));
    // The missing value is sent as "$", which keeps the values after it in their places.
    EXPECT_EQ(ask(0x39, 3), (Texte{"+101", "$", "-1"}));
}

TEST_F(CardLiveData, RowsOfTheRecordingMemory)
{
    Recording r;
    r.rows = {{1, -2}, {3}};
    r.firstIndex = 5;
    r.withCardStatus = true;
    r.memoryFull = true;
    link.emu.setRecording(KARTE, r);
    link.emu.setCardStatus(KARTE, 7);
    // Drops the announcement raised by the new card status, which would otherwise come before the
    // first echo of openTransfer.
    link.emu.setStatusPrefix(0);
    ASSERT_TRUE(link.openTransfer(MEASURE_COMMAND));
    // A row starts with its index, then its values, and the card status comes last: 5, then 1 and
    // -2, then 7.
    EXPECT_EQ(ask(RECORD_START, 4), (Texte{"+5", "+1", "-2", "+7"}));
    EXPECT_EQ(ask(RECORD_START, 4), (Texte{"+5", "+1", "-2", "+7"})) << "not taken yet: the same row";
    // RECORD_NEXT takes the current row and sends the following one without an index. RECORD_START
    // then shows that row with its index, 5 + 1 = 6.
    EXPECT_EQ(ask(RECORD_NEXT, 2), (Texte{"+3", "+7"}));
    EXPECT_EQ(ask(RECORD_START, 3), (Texte{"+6", "+3", "+7"}));
    EXPECT_EQ(ask(RECORD_NEXT, 2), (Texte{"!", "!"})) << "memory full";
    // The second RECORD_NEXT took the last row even though it had no further one to send.
    EXPECT_EQ(link.emu.recording(KARTE)->taken, 2);

    link.emu.withCard(KARTE, [](Card &c) { c.recording.memoryFull = false; });
    EXPECT_EQ(ask(RECORD_NEXT, 2), (Texte{"$", "$"})) << "no further row yet";
}

} // namespace
