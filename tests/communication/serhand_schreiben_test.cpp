// Write frames: every element and TAB echoed, failed elements tried again
// after a pause; nothing goes to a card that is off line.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "platform/Serial.h"
#include "tests/support/LinkFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using emu::FaultKind;
using emu::FaultTarget;

// Values placed in wert are sent to the emulated card through PARATOMC_BEFEHLE, GRUPPE_TO_MC or
// single SEND_BYTES calls, and each test then checks the return code, the bytes the card received
// or the value it stored. Position 1 of wert belongs to byte code 0x20, position 2 to 0x21 and
// position 3 to 0x22. Writing uses PARA_GRP_C_TO_MC, while the stored result is looked up under
// PARA_GRP_C_TO_PC. Faults queued in the emulator drive the retry and give-up paths.
constexpr int LESE_C = PARA_GRP_C_TO_PC;

class Schreiben : public LinkFixture
{
  protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        WERT_LOESCHEN(0);
        wert.setzen(1, "2.5");
        wert.setzen(2, "!"); // a one-character value equal to byte code 0x21
        // The literal is split because a hex escape takes every hex digit that follows: joined, it
        // would read as \x1B1 instead of ESC and then '1'.
        wert.setzen(3, "Achse\x1B"
                       "1");
        ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
        // Drops the bytes of the MC_ON exchange, so that fromPc() and received() show only what
        // the test itself sends.
        link.emu.clearLog();
    }
    std::string karte(int code) const { return link.emu.value(0, 0, LESE_C, code).value_or("<none>"); }
    void erwarteAlleGeschrieben() const
    {
        EXPECT_EQ(karte(0x20), "2.5");
        EXPECT_EQ(karte(0x21), "!");
        EXPECT_EQ(karte(0x22), "Achse\x1B"
                               "1");
    }
};

TEST_F(Schreiben, GroupWriteSendsTheSelectedPositions)
{
    std::array<int, ANZ_WERTE> sel{};
    sel[1] = 1;
    sel[3] = 1;
    // The index in sel is the position in wert, so 1 and 3 reach 0x20 and 0x22, while the
    // unselected 0x21 stays unwritten.
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 3), 0);
    EXPECT_EQ(karte(0x20), "2.5");
    EXPECT_EQ(karte(0x21), "<none>");
    EXPECT_EQ(karte(0x22), "Achse\x1B"
                           "1");
}

TEST_F(Schreiben, GroupWriteWithoutSelectionSendsNothing)
{
    std::array<int, ANZ_WERTE> sel{};
    sel[5] = 1; // beyond count
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 3), 0);
    // Not even the command byte goes out when no position within the count is selected.
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Schreiben, OffLineCardGetsNothingAndTheWriteFails)
{
    onlineFlag[0] = '0';
    EXPECT_EQ(SEND_BYTES(PARA_GRP_C_TO_MC, SB_BEFEHL), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(SEND_BYTES(0xF1, SB_MARKE), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(SEND_BYTES(1, SB_WERT), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 3), KOMM_FEHLER_OFFLINE);
    std::array<int, ANZ_WERTE> sel{};
    sel[1] = 1;
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 1), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(ComLastError(), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(karte(0x20), "<none>");

    QM4_nummer = -1; // the wired card without a slot is always reached
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 1), 0);
    EXPECT_EQ(karte(0x20), "2.5");
}

TEST_F(Schreiben, FaultsOfTheEchoesAreCuredByTheRetries)
{
    struct Fall {
        const char *name;
        emu::Fault fault;
    };
    const Fall faelle[] = {
        {"no echo of the command", {.kind = FaultKind::NoEcho, .byte = PARA_GRP_C_TO_MC}},
        {"wrong echo of a marker", {.kind = FaultKind::WrongEcho, .byte = 0xF1, .skip = 1}},
        {"no echo of a byte code", {.kind = FaultKind::NoEcho, .byte = 0x21, .on = FaultTarget::Echo}},
        {"wrong echo of a value", {.kind = FaultKind::WrongEcho, .byte = 0x20, .on = FaultTarget::Text}},
        {"cut echo of a value", {.kind = FaultKind::CutText, .byte = 0x22, .param = 3}},
        {"stray byte before a value echo",
         {.kind = FaultKind::StrayByte, .byte = 0x21, .on = FaultTarget::Text}},
        {"missing TAB of a marker echo", {.kind = FaultKind::MissingTab, .byte = 0xF1}},
        {"missing TAB of the end echo", {.kind = FaultKind::MissingTab, .byte = 0xF2}},
        {"silence for one element", {.kind = FaultKind::Silence, .times = 2, .param = 3}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Resets all three values, so that a row cannot pass on what the row before it stored.
        for (int code : {0x20, 0x21, 0x22})
            link.emu.setValue(0, 0, LESE_C, code, "old");
        link.emu.setFaults({f.fault});
        EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 3), 0);
        // Proves that the fault really struck; without this a fault that never matched would look
        // cured. Silence is set up with times = 2 and so must hit twice.
        EXPECT_EQ(link.emu.faultHits(0), f.fault.kind == FaultKind::Silence ? 2 : 1);
        erwarteAlleGeschrieben();
    }
}

TEST_F(Schreiben, ValueEchoThatNeverMatchesIsGivenUp)
{
    // With times = -1 the fault does not wear off, so the retries run out.
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = 0x21, .on = FaultTarget::Text, .times = -1});
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 3), KOMM_FEHLER_ECHO);
    EXPECT_EQ(karte(0x22), "<none>") << "the frame stops at the failed element";
    EXPECT_EQ(received(0xF2), 0);
}

TEST_F(Schreiben, SilentCardGivesTheTimeOut)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1});
    // No answer at all gives the time-out code, unlike a wrong echo, which gives KOMM_FEHLER_ECHO.
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 3), COM_ERR_TIMEOUT);
}

TEST_F(Schreiben, NetworkSkipRuleSendsNoValues)
{
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '2';
    hwKonfig[0] = "0000000000001000";
    std::array<int, ANZ_WERTE> sel{};
    sel[1] = 1;
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 1), KOMM_FEHLER_ECHO) << "its end byte fails";
    // Only the command byte is on the wire: the end byte is reported as failed without having been
    // sent.
    EXPECT_EQ(fromPc(), bytes({PARA_GRP_C_TO_MC}));
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 1), KOMM_FEHLER_ECHO) << "its first marker fails";
    EXPECT_EQ(received(0xF1), 0);
    EXPECT_EQ(karte(0x20), "<none>");
}

TEST_F(Schreiben, BlockRequestIsWrittenWithoutEcho)
{
    ASSERT_EQ(DATEN_BEFEHLE(DATEN_MESSWERTE), 0);
    link.emu.setBlock(0, BLOCK_ANALYSE, {"1.25", "-3", ""});
    EXPECT_EQ(SEND_BYTES(BLOCK_ANALYSE, SB_BLOCK), 0);
    // Each call takes one queued value into wert[i] and returns 1, even for the empty third one; 0
    // means that the queue is empty.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(EING_PUFFER_LESEN(i, 1), 1) << i;
    EXPECT_EQ(wert[1], "1.25");
    EXPECT_EQ(wert[2], "-3");
    EXPECT_EQ(wert[3], "");
    EXPECT_EQ(EING_PUFFER_LESEN(4, 0), 0) << "nothing more queued";
    EXPECT_EQ(SEND_BYTES(0, 2), COM_ERR_PARAMETER) << "no such element";
}

} // namespace
