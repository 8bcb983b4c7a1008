// The card side of the byte protocol, driven through our serial layer
// with raw bytes.
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <gtest/gtest.h>

using namespace emu;

namespace
{

// Marker and frame end also exist as one-character strings, because token and writeValue send text
// while exchange sends a single byte.
const std::string F1(1, static_cast<char>(MARKER));
const std::string F2(1, static_cast<char>(FRAME_END));

// GoogleTest builds a new fixture for each test, so every test starts with its own emulator and
// port. A failed open in SetUp is fatal and keeps the test body from running on a dead link.
class CardProtocol : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_EQ(link.open(), 0); }

    EmulatorPort link;
};

} // namespace

TEST_F(CardProtocol, McOffIsEchoedInEveryState)
{
    // Each entry leads the card into a state, then MC_OFF must come back.
    struct Case {
        const char *state;
        std::string lead;
    };
    // Each lead after the empty one opens with 0xA2, because the previous case ended in "idle"
    // through its MC_OFF. The cases share one card, so a case that did not get back to idle would
    // spoil the next one.
    const Case cases[] = {
        {"idle", ""},
        {"open", "\xA2"},
        {"read", "\xA2\xD3"},
        {"read-code", "\xA2\xD3\xF1"},
        {"read-value", "\xA2\xD3\xF1\x21"},
        {"write", "\xA2\xC3\xF1\t"},
        {"measure", "\xA2\xE0"},
        {"resync", "\xA2\xA8"},
    };
    for (const Case &c : cases) {
        ComWrt(link.port, c.lead);
        // The state is read directly from the emulator and not over the line, so the card needs
        // time to work through the lead first.
        Delay(0.05);
        EXPECT_EQ(link.emu.protocolState(), c.state);
        // The lead's own echoes are still queued. Without the flush, exchange would read the first
        // of them, such as the 0xA2 of "open", and take it for the answer to MC_OFF.
        FlushInQ(link.port);
        EXPECT_EQ(link.exchange(MC_OFF), MC_OFF) << c.state;
        EXPECT_EQ(link.emu.protocolState(), "idle");
    }
}

// The same byte 0xD2 is sent before and after MC_ON, so only the open transfer can make the
// difference. The unknown 0x77 does not close the transfer either: 0xA4 right after it is still
// echoed.
TEST_F(CardProtocol, CommandsNeedAnOpenTransfer)
{
    EXPECT_EQ(link.exchange(0xD2), COM_ERR_TIMEOUT) << "idle: a command byte is not answered";
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.exchange(0x77), COM_ERR_TIMEOUT) << "an unknown byte is not answered";
    EXPECT_EQ(link.exchange(0xA4), 0xA4) << "save to EEPROM";
    EXPECT_EQ(link.emu.protocolState(), "open");
}

TEST_F(CardProtocol, ReadFramesAnswerValueByValueAndSeveralFitOneTransfer)
{
    // The arguments are node, axis, group command, code and text. Two groups are filled so that
    // the second frame can be told from the first by its answer.
    link.emu.setValue(0, 0, 0xD2, 0x21, "1.25");
    link.emu.setValue(0, 0, 0xD2, 0x22, "-7");
    link.emu.setValue(0, 0, 0xD5, 0x20, "abc");
    ASSERT_TRUE(link.openTransfer(0xD2));
    EXPECT_EQ(link.readValue(0x21), "1.25");
    EXPECT_EQ(link.requestValue(), "1.25") << "a repeated request gets the same answer";
    EXPECT_EQ(link.readValue(0x22), "-7");
    EXPECT_EQ(link.readValue(0x23), "0") << "a position without a stored text";
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    EXPECT_EQ(link.exchange(0xD5), 0xD5) << "a second frame without a new MC_ON";
    EXPECT_EQ(link.readValue(0x20), "abc");
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF);
}

// A repeated byte must not move the frame on, or a host that resends after a lost echo would get
// out of step. After two markers and two codes, one request still yields the "5" stored at 0x24.
TEST_F(CardProtocol, RepeatedMarkersAndCodesOfAReadFrameAreEchoedAgain)
{
    link.emu.setValue(0, 0, 0xD2, 0x24, "5");
    ASSERT_TRUE(link.openTransfer(0xD2));
    EXPECT_EQ(link.exchange(0xD2), 0xD2) << "the command byte once more";
    EXPECT_EQ(link.exchange(MARKER), MARKER);
    EXPECT_EQ(link.exchange(MARKER), MARKER);
    EXPECT_EQ(link.exchange(0x24), 0x24);
    EXPECT_EQ(link.exchange(0x24), 0x24);
    EXPECT_EQ(link.requestValue(), "5");
}

// In a write frame the position of a token decides whether it is marker, code or value, not its
// content. Values that look like a code or begin with the marker byte must therefore arrive
// unchanged.
TEST_F(CardProtocol, WriteFramesAreTakenByPosition)
{
    ASSERT_TRUE(link.openTransfer(0xC2));
    EXPECT_EQ(link.writeValue(0x20, " "), " ") << "a value equal to the byte code 0x20";
    EXPECT_EQ(link.writeValue(0x21, "!"), "!") << "a value equal to the byte code 0x21";
    EXPECT_EQ(link.writeValue(0x22, F1 + "x"), F1 + "x");
    EXPECT_EQ(link.writeValue(0x23, ""), "") << "an empty value";
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.exchange(0xC4), 0xC4) << "a second write frame in the transfer";
    EXPECT_EQ(link.writeValue(0x20, "3.5"), "3.5");
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF);

    EXPECT_EQ(link.emu.value(0, 0, 0xD2, 0x20), " ") << "write and read command reach the same group";
    EXPECT_EQ(link.emu.value(0, 0, 0xC2, 0x21), "!");
    EXPECT_EQ(link.emu.value(0, 0, 0xC2, 0x22), F1 + "x");
    // An empty text is a stored value and differs from std::nullopt, which stands for a position
    // where nothing was stored, as on the other axis below.
    EXPECT_EQ(link.emu.value(0, 0, 0xC2, 0x23), "");
    EXPECT_EQ(link.emu.value(0, 0, 0xC4, 0x20), "3.5");
    EXPECT_EQ(link.emu.value(0, 1, 0xC4, 0x20), std::nullopt) << "the other axis is untouched";
}

// The card answers a resent token without taking it as the next one. Otherwise the second "42"
// would be used up as a marker, and the value for 0x26 would land in the wrong place or be lost.
TEST_F(CardProtocol, RepeatedWriteTokensAreEchoedWithoutMovingOn)
{
    ASSERT_TRUE(link.openTransfer(0xC3));
    EXPECT_EQ(link.exchange(0xC3), 0xC3) << "the command byte once more";
    EXPECT_EQ(link.token(F1), F1);
    EXPECT_EQ(link.token(F1), F1);
    EXPECT_EQ(link.token("\x25"), "\x25");
    EXPECT_EQ(link.token("\x25"), "\x25");
    EXPECT_EQ(link.token(F1), F1);
    EXPECT_EQ(link.token(F1), F1);
    EXPECT_EQ(link.token("42"), "42");
    EXPECT_EQ(link.token("42"), "42") << "the value again";
    EXPECT_EQ(link.writeValue(0x26, "43"), "43");
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.emu.value(0, 0, 0xD3, 0x25), "42");
    EXPECT_EQ(link.emu.value(0, 0, 0xD3, 0x26), "43");
}

TEST_F(CardProtocol, PositionsBeyondTheCardsGroupAreEchoedButNotStored)
{
    // With a count of 2, code 0x21 still belongs to the group and 0x25 does not. The echo is the
    // same for both, so only reading back shows which value was kept.
    link.emu.setGroupCount(0, 0, 0xD3, 2);
    link.emu.setValue(0, 0, 0xD3, 0x21, "9");
    ASSERT_TRUE(link.openTransfer(0xC3));
    EXPECT_EQ(link.writeValue(0x21, "8"), "8");
    EXPECT_EQ(link.writeValue(0x25, "7"), "7");
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.exchange(0xD3), 0xD3);
    EXPECT_EQ(link.readValue(0x21), "8");
    EXPECT_EQ(link.readValue(0x25), "0") << "answered with the fill text";
    EXPECT_EQ(link.emu.value(0, 0, 0xD3, 0x25), std::nullopt);
}

TEST_F(CardProtocol, ResynchronisationBreaksAHalfWrittenValue)
{
    ASSERT_TRUE(link.openTransfer(0xC2));
    EXPECT_EQ(link.token(F1), F1);
    EXPECT_EQ(link.token("\x20"), "\x20");
    EXPECT_EQ(link.token(F1), F1);
    // No TAB ends this token, so the card goes on collecting it, sends no echo and stays in
    // "write". This is why MC_OFF cannot free a card stuck inside a value and a separate break
    // byte is needed.
    ComWrt(link.port, "12\xA3"); // a value cut off: MC_OFF inside it is data
    EXPECT_EQ(ComRdByte(link.port), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.emu.protocolState(), "write");

    ComWrtByte(link.port, RESYNC_BREAK);
    EXPECT_EQ(ComRdByte(link.port), COM_ERR_TIMEOUT) << "0xA8 is not echoed";
    // The order matters: the silent break first, then the echoed idle byte, then a request
    // answered with RESYNC_REPLY, and finally the frame end, after which commands are taken again.
    EXPECT_EQ(link.exchange(RESYNC_IDLE), RESYNC_IDLE);
    EXPECT_EQ(link.exchange(VALUE_REQUEST), RESYNC_REPLY);
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    EXPECT_EQ(link.emu.value(0, 0, 0xD2, 0x20), std::nullopt) << "nothing of the cut value is stored";

    link.emu.setValue(0, 0, 0xD2, 0x20, "ok");
    EXPECT_EQ(link.exchange(0xD2), 0xD2) << "a command right after the resynchronisation, without MC_ON";
    EXPECT_EQ(link.readValue(0x20), "ok");
}

TEST_F(CardProtocol, StatusPrefixComesOnceAndOnlyBeforeACommandEcho)
{
    ASSERT_TRUE(link.openTransfer(0xD2));
    // The prefix is set while a read frame is open and has to wait through marker, code, value and
    // frame end until the next command byte arrives.
    link.emu.setStatusPrefix(0x14);
    EXPECT_EQ(link.exchange(MARKER), MARKER) << "no prefix before a marker echo";
    EXPECT_EQ(link.exchange(0x20), 0x20);
    EXPECT_EQ(link.requestValue(), "0");
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    // exchange reads one byte only, so it returns the prefix 0x14 here, and the real echo has to
    // be fetched separately afterwards.
    EXPECT_EQ(link.exchange(0xD3), 0x14);
    EXPECT_EQ(ComRdByte(link.port), 0xD3);
    EXPECT_EQ(link.exchange(0xD3), 0xD3) << "sent once";
    EXPECT_EQ(ComRdByte(link.port), COM_ERR_TIMEOUT) << "and nothing unsolicited";
}

TEST_F(CardProtocol, MeasuredValuesAndBlocksComeWithoutEcho)
{
    link.emu.setValue(0, 0, 0xE0, 0x22, "1234");
    // One request byte for a block brings several texts, each ended by its own TAB, so the host
    // has to read once per entry. An entry left unread would be taken for the next answer.
    link.emu.setBlock(0, 0x35, {"+\x31", "-\x30\x31"});
    ASSERT_TRUE(link.openTransfer(0xE0));
    ComWrtByte(link.port, 0x22);
    std::string text;
    ComRdTerm(link.port, text, 29, '\t');
    EXPECT_EQ(text, "1234");
    ComWrtByte(link.port, 0x2A);
    ComRdTerm(link.port, text, 29, '\t');
    EXPECT_EQ(text, "1998") << "the check slot";
    ComWrtByte(link.port, 0x35);
    ComRdTerm(link.port, text, 29, '\t');
    EXPECT_EQ(text, "+\x31");
    ComRdTerm(link.port, text, 29, '\t');
    EXPECT_EQ(text, "-\x30\x31");
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    EXPECT_EQ(link.exchange(MC_OFF), MC_OFF);
}

// A master (ID 0) with nodes 3 and 5 behind it.
static EmulatorSettings masterMitKnoten()
{
    auto s = EmulatorPort::unpaced();
    s.netzIds = {0, 3, 5};
    return s;
}

// Group 0xC1 selects the partner: 0x20 takes the node, 0x21 the axis. Reading 0xD1 returns the
// selection itself, while later groups such as 0xD2 are answered by the selected node.
TEST(CardNetwork, TheMasterRelaysToTheSelectedNodeAndAxis)
{
    EmulatorPort link(masterMitKnoten());
    ASSERT_EQ(link.open(), 0);
    link.emu.setValue(3, 1, 0xD2, 0x20, "node 3 axis 1");
    link.emu.setValue(0, 0, 0xD2, 0x20, "master");

    ASSERT_TRUE(link.openTransfer(0xC1));
    EXPECT_EQ(link.writeValue(0x20, "3"), "3");
    EXPECT_EQ(link.writeValue(0x21, "1"), "1");
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.emu.addressedNode(), 3);
    EXPECT_EQ(link.exchange(0xD1), 0xD1);
    EXPECT_EQ(link.readValue(0x20), "3");
    EXPECT_EQ(link.readValue(0x21), "1");
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.readValue(0x20), "node 3 axis 1");

    // No frame end was sent before this command: after a completed value the card also accepts the
    // next command byte directly.
    EXPECT_EQ(link.exchange(0xC1), 0xC1);
    EXPECT_EQ(link.writeValue(0x20, "-1"), "-1") << "the directly wired card itself";
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.readValue(0x20), "master");

    EXPECT_EQ(link.exchange(0xC1), 0xC1);
    EXPECT_EQ(link.writeValue(0x20, "7"), "7");
    EXPECT_EQ(link.emu.addressedNode(), -1);
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.readValue(0x20), "") << "a node that is not there does not answer";
    // An empty text alone could also be a stored empty value; the timeout shows that nothing came
    // at all.
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
}

TEST(CardNetwork, ANodeThatFailsIsSilentUntilItRecovers)
{
    EmulatorPort link(masterMitKnoten());
    ASSERT_EQ(link.open(), 0);
    link.emu.setValue(3, 0, 0xD2, 0x20, "node 3");
    // Measured values come without marker or echo: one slot byte goes out and a text up to the TAB
    // comes back. A silent node leaves the text empty.
    auto frage = [&](int byte) {
        ComWrtByte(link.port, byte);
        std::string text;
        ComRdTerm(link.port, text, 29, '\t');
        return text;
    };
    EXPECT_FALSE(link.emu.failNode(Emulator::WIRED, 9)) << "the wired card is no node";
    EXPECT_FALSE(link.emu.failNode(0, 9));
    EXPECT_FALSE(link.emu.failNode(7, 9));
    // The second argument is the number the master later reports in decimal at slot 0x38: 0x43
    // reads as "67" and 0x45 as "69".
    ASSERT_TRUE(link.emu.failNode(3, 0x43));
    ASSERT_TRUE(link.emu.failNode(5, 0x45));

    // Two nodes failed, but a single 0x12 announces both; the following 0xC1 is echoed without a
    // prefix.
    EXPECT_EQ(link.exchange(MC_ON), 0x12) << "the master announces the change";
    EXPECT_EQ(ComRdByte(link.port), MC_ON);
    EXPECT_EQ(link.exchange(0xC1), 0xC1);
    EXPECT_EQ(link.writeValue(0x20, "3"), "3") << "the master still takes the selection";
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.emu.addressedNode(), 3);
    EXPECT_EQ(link.exchange(0xD2), 0xD2) << "the master echoes the command";
    EXPECT_EQ(link.readValue(0x20), "") << "the failed node does not answer";
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.token(F2), F2);
    EXPECT_EQ(link.exchange(MEASURE_COMMAND), MEASURE_COMMAND);
    EXPECT_EQ(frage(0x38), "") << "nor to measured values";
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);

    // The selection has to return to the wired card first, since slot 0x38 would otherwise be
    // asked of the failed node 3, which stays silent.
    EXPECT_EQ(link.exchange(0xC1), 0xC1);
    EXPECT_EQ(link.writeValue(0x20, "-1"), "-1");
    EXPECT_EQ(link.exchange(MEASURE_COMMAND), MEASURE_COMMAND);
    EXPECT_EQ(frage(0x38), "67") << "the master reports the lowest failed node";
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);

    // A recovery is announced with 0x12 just like a failure. Node 5 is then the lowest failed
    // node, and after its recovery the slot falls back to "0".
    ASSERT_TRUE(link.emu.recoverNode(3));
    EXPECT_EQ(link.exchange(MEASURE_COMMAND), 0x12);
    EXPECT_EQ(ComRdByte(link.port), MEASURE_COMMAND);
    EXPECT_EQ(frage(0x38), "69") << "node 5 is still failed";
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);
    ASSERT_TRUE(link.emu.recoverNode(5));
    EXPECT_EQ(link.exchange(MEASURE_COMMAND), 0x12);
    EXPECT_EQ(ComRdByte(link.port), MEASURE_COMMAND);
    EXPECT_EQ(frage(0x38), "0");
    EXPECT_EQ(link.exchange(FRAME_END), FRAME_END);

    EXPECT_EQ(link.exchange(0xC1), 0xC1);
    EXPECT_EQ(link.writeValue(0x20, "3"), "3");
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.readValue(0x20), "node 3") << "the node answers again";
}

TEST(CardImage, ACardModelOfALaterGenerationTakesThePlaceOfTheGenericOne)
{
    // The model overrides one position and hands every other read to Card, so the rest behaves
    // like the generic card. The inherited constructor takes the network ID that setCard uses to
    // find the card to replace.
    struct Versioned : Card {
        using Card::Card;
        std::optional<std::string> readValue(int axis, int command, int code) const override
        {
            if (command == 0xB6 && code == 0x20)
                return "QM5";
            return Card::readValue(axis, command, code);
        }
    };
    EmulatorPort link;
    ASSERT_TRUE(link.emu.setCard(std::make_unique<Versioned>(0)));
    ASSERT_EQ(link.open(), 0);
    ASSERT_TRUE(link.openTransfer(0xB6));
    EXPECT_EQ(link.readValue(0x20), "QM5");
    EXPECT_FALSE(link.emu.setCard(std::make_unique<Versioned>(9))) << "no card with that network ID";
}
