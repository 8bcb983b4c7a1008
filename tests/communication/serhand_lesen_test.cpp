// Read frames: command byte, then per value marker, byte code and value
// request, then the end byte; only a whole value text is ever stored.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "platform/Trace.h"
#include "tests/support/LinkFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using emu::FaultKind;
using emu::FaultTarget;

// Each test starts with the transfer open and three known values on the card. A value's place in
// wert follows from its byte code: 0x20 goes to wert[1], 0x21 to wert[2], 0x22 to wert[3].
class Lesen : public LinkFixture
{
  protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x20, "1.5");
        link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, "12345");
        link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x22, "-7");
        ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
        // Drops MC_ON from the log, so that the counts and byte comparisons below cover only the
        // frames under test.
        link.emu.clearLog();
    }
    // Reads 0x20..0x22 of group C, one resynchronisation and repeat on a
    // failure, as the transfers above this layer do.
    int lesenMitWiederholung()
    {
        int r = PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3);
        // The repeat runs only if the link came back; otherwise the first frame's error is
        // returned.
        if (r != 0 && FEHLER_ROUTINE(0, 1) == 0)
            r = PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3);
        return r;
    }
    // Asks whether a value arrived at all, which an empty text cannot tell, since the card may
    // send one as a value.
    static bool unberuehrt(int i) { return wert.nichtEmpfangen(i); }
};

TEST_F(Lesen, AFrameFromALaterByteCodeKeepsThePositions)
{
    // The place depends on the byte code and not on the order of reading: the first value read
    // here lands in wert[2], and wert[1] stays as not received.
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x21, 2), 0);
    EXPECT_TRUE(unberuehrt(1));
    EXPECT_EQ(wert[2], "12345");
    EXPECT_EQ(wert[3], "-7");
}

TEST_F(Lesen, NaNBecomesTwentyNineNines)
{
    link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, "NaN");
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x21, 1), 0);
    // Twenty-nine characters is the longest text a value holds, so the replacement fills it
    // completely.
    EXPECT_EQ(wert[2], std::string(29, '9'));
}

TEST_F(Lesen, TextsUpToTwentyNineCharactersAreWhole)
{
    const std::string lang(29, 'x');
    link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x20, lang);
    link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, "");
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 2), 0);
    EXPECT_EQ(wert[1], lang);
    EXPECT_EQ(wert[2], "") << "an empty text is a value";
    // One request per value: neither the longest text nor the empty one was taken for a failed
    // try.
    EXPECT_EQ(received(0xF0), 2);
}

TEST_F(Lesen, OverlongTextIsNeverStored)
{
    link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, std::string(35, '7'));
    // 35 characters exceed the 29 a value holds. The frame fails as a whole, but values read
    // before the failure keep their texts.
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), KOMM_FEHLER_ECHO);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_TRUE(unberuehrt(2));
    EXPECT_TRUE(unberuehrt(3)) << "the frame ends at the failed value";
    // One request for 0x20 and three tries for 0x21. There is none for 0x22, and the end byte 0xF2
    // is not sent either.
    EXPECT_EQ(received(0xF0), 1 + 3);
    EXPECT_EQ(received(0xF2), 0);
}

TEST_F(Lesen, MissingTabIsAFailedTryAndTheRepeatIsTaken)
{
    link.emu.addFault({.kind = FaultKind::MissingTab, .byte = 0x21, .on = FaultTarget::Text});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[2], "12345");
    // Three values and one repeat: 1 + 2 + 1 requests.
    EXPECT_EQ(received(0xF0), 4);
}

TEST_F(Lesen, CutTextIsAFailedTryAndTheRepeatIsTaken)
{
    // The text stops after two characters, twice over. The third and last try brings it whole,
    // which makes 1 + 3 + 1 = 5 requests.
    link.emu.addFault({.kind = FaultKind::CutText, .byte = 0x21, .times = 2, .param = 2});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[2], "12345") << "never the cut \"12\"";
    EXPECT_EQ(received(0xF0), 5);
}

TEST_F(Lesen, TextThatNeverEndsFailsTheFrameAndResynchronisationDoesNotHelp)
{
    link.emu.addFault({.kind = FaultKind::CutText, .byte = 0x21, .times = -1, .param = 3});
    EXPECT_EQ(lesenMitWiederholung(), KOMM_FEHLER_ECHO);
    EXPECT_TRUE(unberuehrt(2)) << "\"123\" is no value";
    EXPECT_TRUE(unberuehrt(3));
    // The failed frame sends no end byte, so the card is still waiting inside the value. The
    // caller has to resynchronise before the next frame.
    EXPECT_EQ(stateBecomes("read-value"), "read-value");
}

TEST_F(Lesen, LostValueTextIsRequestedAgain)
{
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = 0x22, .on = FaultTarget::Text});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[3], "-7");
}

TEST_F(Lesen, WrongEchoOfAByteCodeIsRetried)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = 0x21, .on = FaultTarget::Echo});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[2], "12345");
    // Here the wrong byte comes in place of the echo, so the byte code has to be sent again.
    EXPECT_EQ(received(0x21), 2);
}

// A stray byte before an echo, with a card that answers late: the echo of
// a repeated byte code would come after the flush before the value request
// and would stand in front of the value text.
TEST_F(Lesen, StrayByteBeforeAnEchoLeavesTheValueTextClean)
{
    link.emu.setLatency(0.02);
    link.emu.addFault({.kind = FaultKind::StrayByte, .byte = 0x21, .on = FaultTarget::Echo, .param = 0x33});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[2], "12345");
    EXPECT_EQ(wert[3], "-7");
    // Sent once: the stray 0x33 was read past and the true echo behind it accepted.
    EXPECT_EQ(received(0x21), 1);
}

TEST_F(Lesen, WrongCommandEchoEndsTheFrameBeforeAnyValue)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = PARA_GRP_C_TO_PC, .times = -1});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), KOMM_FEHLER_ECHO);
    // No value marker goes out until the command itself has been echoed correctly; all three tries
    // are spent on the command byte.
    EXPECT_EQ(received(0xF1), 0);
    EXPECT_EQ(received(PARA_GRP_C_TO_PC), 3);
    EXPECT_TRUE(unberuehrt(1));
}

TEST_F(Lesen, SilenceInsideTheFrameIsCuredByResynchronisation)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = 4, .param = 4}); // deaf after 0xD2 F1 20 F0
    EXPECT_EQ(lesenMitWiederholung(), 0);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_EQ(wert[2], "12345");
    EXPECT_EQ(wert[3], "-7");
    // Makes sure the silence really struck, since an undisturbed first read would give the same
    // three values.
    EXPECT_TRUE(logHas("fault silence"));
}

TEST_F(Lesen, NetworkSkipRuleExchangesOnlyCommandAndEnd)
{
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    hwKonfig[0] = "0000000000001000";
    // The skipped frame still returns 0. Success therefore does not mean that values arrived; that
    // has to be asked of wert itself.
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(fromPc(), bytes({PARA_GRP_C_TO_PC, 0xF2}));
    EXPECT_TRUE(unberuehrt(1));

    QM4_nummer = -1; // the wired card itself: never skipped
    link.emu.clearLog();
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 1), 0);
    EXPECT_EQ(wert[1], "1.5");
}

TEST_F(Lesen, TraceShowsEveryValue)
{
    testAusgabe = 1;
    ClearTrace();
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 2), 0);
    testAusgabe = 0;
    // Every entry starts with its own line break and none ends with one; the number shown is the
    // place in wert, not the byte code.
    EXPECT_EQ(TraceContents(), "\nwert[1] = 1.5\nwert[2] = 12345");
}

} // namespace
