// Command bytes with echo, retries and status-change prefixes, through
// the serial layer against the card emulator.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"
#include "tests/support/LinkFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using emu::Fault;
using emu::FaultKind;

// Adds nothing to LinkFixture; it gives these tests their suite name and is the base EepromBefehl
// builds on.
class Befehl : public LinkFixture
{
};

TEST_F(Befehl, EchoedCommandSetsTheTransferPhase)
{
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    // MC_ON puts '1' in the phase character and MC_OFF '2'. The bytes compared below show that
    // each command went out exactly once and in this order.
    EXPECT_EQ(statusZeichen[SZ_PHASE], '1');
    EXPECT_EQ(STEUER_BEFEHLE(SAVE_TO_EEPROM, 0), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
    EXPECT_EQ(fromPc(), bytes({MC_ON, SAVE_TO_EEPROM, MC_OFF}));
    EXPECT_EQ(stateBecomes("idle"), "idle");
}

TEST_F(Befehl, APollHoldingTheLinkKeepsItsPhase)
{
    // A '3' already standing in the phase character outlasts both commands, which would otherwise
    // write '1' and then '2' over it.
    statusZeichen[SZ_PHASE] = '3';
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '3');
}

TEST_F(Befehl, LostEchoIsRetriedAfterAPause)
{
    // Two echoes are swallowed, so the third send is the first to succeed and the card counts
    // three bytes.
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON, .times = 2});
    double start = Timer();
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    // Each lost echo costs the link's time-out plus a pause of 0.25 s, and there are two of them;
    // the 0.05 s allows for timer tolerance.
    EXPECT_GE(Timer() - start, 2 * (timeout + 0.25) - 0.05);
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, SilentCardGivesTheTimeOutAfterThreeTries)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1});
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), COM_ERR_TIMEOUT);
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    // The silent card still logs what reaches it, so the count gives the number of tries although
    // none was answered.
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, WrongEchoEveryTimeGivesError1)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = MC_ON, .times = -1});
    // A byte that arrives but is wrong gives the echo error, not the time-out; callers can tell a
    // confused card from an absent one.
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, StopOnFailGivesUpAtTheFirstFailure)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = MC_OFF});
    // With 1 as second argument the first failure is final: one send instead of three.
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(MC_OFF), 1);
    link.emu.setFaults({{.kind = FaultKind::Silence, .times = -1}});
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), COM_ERR_TIMEOUT) << "the baud scan moves on only on a time-out";
    // The log was not cleared in between, so this is 1 from the wrong echo plus 1 from the
    // silence.
    EXPECT_EQ(received(MC_OFF), 2);
}

TEST_F(Befehl, StrayByteBeforeTheEchoIsPassedOver)
{
    link.emu.addFault({.kind = FaultKind::StrayByte, .byte = MC_ON});
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(received(MC_ON), 1);
    // Proves that the stray byte was really sent; without this check the test would also pass on a
    // clean line.
    EXPECT_EQ(link.emu.faultHits(0), 1);
}

TEST_F(Befehl, BreakByteIsNotEchoedAndNothingIsRead)
{
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    double start = Timer();
    EXPECT_EQ(STEUER_BEFEHLE(RESYNC_ABBRUCH, 0), 0);
    // Returning within one time-out shows that no echo was waited for: the card sends none for
    // this byte, so a wait would have run out.
    EXPECT_LT(Timer() - start, timeout);
    EXPECT_EQ(stateBecomes("resync"), "resync");
}

// The EEPROM's commands wait ten seconds for their echo, where the others
// wait the link's time-out: a late echo within them is taken, a lost one
// runs them out once, as the serial layer counts it, before the retry.
class EepromBefehl : public Befehl, public ::testing::WithParamInterface<int>
{
};

TEST_P(EepromBefehl, WaitsTenSecondsForItsEcho)
{
    const int befehl = GetParam();
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    // The echo comes after 1000 ms. That tells the two waits apart only while the link's own
    // time-out is shorter than this second.
    link.emu.addFault({.kind = FaultKind::SlowEeprom, .byte = befehl, .param = 1000});
    // A running total of the time-outs that ran out, so the test works with differences. Unlike a
    // clock, it is not disturbed by a slow machine.
    const double vorher = ComTimeoutSeconds();
    EXPECT_EQ(STEUER_BEFEHLE(befehl, 0), 0) << "echo after 1 s, time-out " << timeout << " s";
    EXPECT_EQ(ComTimeoutSeconds(), vorher) << "no time-out ran out";
    EXPECT_EQ(received(befehl), 1);

    link.emu.setFaults({{.kind = FaultKind::NoEcho, .byte = befehl}});
    EXPECT_EQ(STEUER_BEFEHLE(befehl, 0), 0);
    EXPECT_NEAR(ComTimeoutSeconds() - vorher, 10.0, 1e-9) << "one time-out of the command's own length";
    // One send from the late echo above, then the lost one and its retry: 1 + 2 = 3.
    EXPECT_EQ(received(befehl), 3);

    // The long wait must not stick to the port: a lost echo of an ordinary command straight
    // afterwards costs only the link's time-out.
    link.emu.setFaults({{.kind = FaultKind::NoEcho, .byte = MC_OFF}});
    const double danach = ComTimeoutSeconds();
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
    EXPECT_NEAR(ComTimeoutSeconds() - danach, timeout, 1e-9) << "the next command waits the link's time-out";
}

INSTANTIATE_TEST_SUITE_P(Eeprom, EepromBefehl,
                         ::testing::Values(SAVE_TO_EEPROM, LOAD_FROM_EEPROM, EEPROM_RESERVE),
                         [](const ::testing::TestParamInfo<int> &i) {
                             // Names the cases in the test output. A value added to the list
                             // without its own branch would also be called Reserve, and GoogleTest
                             // does not accept duplicate names.
                             return i.param == SAVE_TO_EEPROM     ? std::string("Save")
                                    : i.param == LOAD_FROM_EEPROM ? std::string("Load")
                                                                  : std::string("Reserve");
                         });

TEST_F(Befehl, PortNotOpen)
{
    OPEN_COM(0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), COM_ERR_NOT_OPEN);
    EXPECT_EQ(DATEN_BEFEHLE(DATEN_MESSWERTE), COM_ERR_NOT_OPEN);
}

TEST_F(Befehl, MeasuredValueCommandRetriesWithoutPause)
{
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = DATEN_MESSWERTE});
    // The prefix comes before the echo: it must raise the card's flag and not be taken for a wrong
    // echo, which would cost another try.
    link.emu.setStatusPrefix(0x13);
    EXPECT_EQ(DATEN_BEFEHLE(DATEN_MESSWERTE), 0);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '1');
    EXPECT_EQ(received(DATEN_MESSWERTE), 2);
    link.emu.setFaults({{.kind = FaultKind::WrongEcho, .byte = DATEN_DIAGNOSE, .times = -1}});
    EXPECT_EQ(DATEN_BEFEHLE(DATEN_DIAGNOSE), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(DATEN_DIAGNOSE), 3);
}

TEST_F(Befehl, UnusedEntriesOnlyGiveTheLastError)
{
    // A planted code that both entries must hand back unchanged, without sending a byte.
    SetComLastError(-99);
    EXPECT_EQ(STATUS_BEFEHLE(0, 0), -99);
    EXPECT_EQ(DIAG_BEFEHLE(0, 0), -99);
    EXPECT_EQ(fromPc(), "");
}

} // namespace
