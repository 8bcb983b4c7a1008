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

namespace
{

using emu::Fault;
using emu::FaultKind;

class Befehl : public LinkFixture
{
};

TEST_F(Befehl, EchoedCommandSetsTheTransferPhase)
{
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '1');
    EXPECT_EQ(STEUER_BEFEHLE(SAVE_TO_EEPROM, 0), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
    EXPECT_EQ(fromPc(), bytes({MC_ON, SAVE_TO_EEPROM, MC_OFF}));
    EXPECT_EQ(stateBecomes("idle"), "idle");
}

TEST_F(Befehl, APollHoldingTheLinkKeepsItsPhase)
{
    statusZeichen[SZ_PHASE] = '3';
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 0), 0);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '3');
}

TEST_F(Befehl, LostEchoIsRetriedAfterAPause)
{
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON, .times = 2});
    double start = Timer();
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_GE(Timer() - start, 2 * (timeout + 0.25) - 0.05);
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, SilentCardGivesTheTimeOutAfterThreeTries)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1});
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), COM_ERR_TIMEOUT);
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, WrongEchoEveryTimeGivesError1)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = MC_ON, .times = -1});
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(MC_ON), 3);
}

TEST_F(Befehl, StopOnFailGivesUpAtTheFirstFailure)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = MC_OFF});
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(MC_OFF), 1);
    link.emu.setFaults({{.kind = FaultKind::Silence, .times = -1}});
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), COM_ERR_TIMEOUT) << "the baud scan moves on only on a time-out";
    EXPECT_EQ(received(MC_OFF), 2);
}

TEST_F(Befehl, StrayByteBeforeTheEchoIsPassedOver)
{
    link.emu.addFault({.kind = FaultKind::StrayByte, .byte = MC_ON});
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(received(MC_ON), 1);
    EXPECT_EQ(link.emu.faultHits(0), 1);
}

TEST_F(Befehl, BreakByteIsNotEchoedAndNothingIsRead)
{
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    double start = Timer();
    EXPECT_EQ(STEUER_BEFEHLE(RESYNC_ABBRUCH, 0), 0);
    EXPECT_LT(Timer() - start, timeout);
    EXPECT_EQ(stateBecomes("resync"), "resync");
}

TEST_F(Befehl, EepromCommandWaitsAtLeastTenSeconds)
{
    link.emu.addFault({.kind = FaultKind::SlowEeprom, .param = 1000});
    ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(STEUER_BEFEHLE(LOAD_FROM_EEPROM, 0), 0) << "echo after 1 s, time-out " << timeout << " s";
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 1);
}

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
    SetComLastError(-99);
    EXPECT_EQ(STATUS_BEFEHLE(0, 0), -99);
    EXPECT_EQ(DIAG_BEFEHLE(0, 0), -99);
    EXPECT_EQ(fromPc(), "");
}

} // namespace
