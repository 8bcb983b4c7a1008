// Resynchronisation: from any state the card is left in, back to an open
// link on which the next frame works.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using namespace uitest;

namespace
{

using emu::FaultKind;

class Resync : public LinkFixture
{
  protected:
    void SetUp() override
    {
        ResetUi();
        LinkFixture::SetUp();
        link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, "12345");
    }
    void TearDown() override
    {
        EXPECT_EQ(PendingAnswers(), 0) << "scripted answers left over";
        LinkFixture::TearDown();
        ResetUi();
    }
    // The report shown last: an error message with OK.
    static void erwarteMeldung(const char *text)
    {
        const ShownWindow *m = LastMessage();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text, text);
        EXPECT_EQ(m->kind, 0);
        EXPECT_EQ(m->icon, 5);
    }
    // The next frame after the resynchronisation reads its value.
    void erwarteLesbar()
    {
        WERT_LOESCHEN(1);
        EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x21, 1), 0);
        EXPECT_EQ(wert[2], "12345");
    }
};

TEST_F(Resync, FromEveryStateBackToAnOpenLink)
{
    struct Fall {
        const char *zustand;
        std::function<void()> hin;
    };
    const Fall faelle[] = {
        {"idle", [] {}},
        {"inside a read value",
         [this] {
             link.openTransfer(PARA_GRP_C_TO_PC);
             link.exchange(WERT_MARKE);
             link.exchange(0x21);
         }},
        {"half a written token",
         [this] {
             link.openTransfer(PARA_GRP_C_TO_MC);
             ComWrt(comPort, "\xF1\t!\t\xF1\tab");
         }},
        {"measured values", [this] { link.openTransfer(DATEN_MESSWERTE); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zustand);
        f.hin();
        Delay(0.05); // the card has taken every byte
        link.emu.clearLog();
        EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
        EXPECT_EQ(fromPc(), bytes({RESYNC_ABBRUCH, RESYNC_LEERLAUF, WERT_ANFORDERN, RAHMEN_ENDE}));
        EXPECT_EQ(stateBecomes("open"), "open");
        erwarteLesbar();
    }
}

TEST_F(Resync, LostAnswersAreRetriedAndAPrefixIsNoted)
{
    link.emu.setFaults({{.kind = FaultKind::NoEcho, .byte = RESYNC_LEERLAUF},
                        {.kind = FaultKind::WrongEcho, .byte = WERT_ANFORDERN}});
    link.emu.setStatusPrefix(0x13);
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
    EXPECT_EQ(received(RESYNC_LEERLAUF), 2);
    EXPECT_EQ(received(WERT_ANFORDERN), 2);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '1');
}

TEST_F(Resync, SilentCardIsReported)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1});
    ScriptAnswers({"TASTE_NEIN"}); // OK
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), COM_ERR_TIMEOUT);
    EXPECT_EQ(received(WERT_ANFORDERN), 0) << "each step only after the one before";
    erwarteMeldung("Bitte RS232 Verbindung überprüfen!\nIst die richtige Schnittstelle gewählt?");
    // The note stood while the card was tried, and is gone.
    ASSERT_GE(ShownWindows().size(), 2u);
    EXPECT_EQ(ShownWindows().front().text, "Die Verbindung\nzum Achsregler wird geprüft.");
    EXPECT_EQ(ShownWindows().front().kind, -1);
    EXPECT_EQ(meldStapelIndex, -1);
}

TEST_F(Resync, WrongAnswerToTheValueRequestGivesError1)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = WERT_ANFORDERN, .times = -1});
    EXPECT_EQ(FEHLER_ROUTINE(0, 0), KOMM_FEHLER_ECHO);
    EXPECT_EQ(received(RAHMEN_ENDE), 0);
}

TEST_F(Resync, PortThatCannotBeReopened)
{
    ::setenv("VEXO_COM1", "/nonexistent/tty", 1);
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), COM_ERR_NO_PORT);
    EXPECT_EQ(fromPc(), "");
    erwarteMeldung("Schnittstelle kann nicht geöffnet werden\n/nonexistent/tty (COM1) gibt es nicht.\n"
                   "Andere Schnittstelle: z. B. VEXO_COM1=/dev/ttyUSB0 setzen.");
    EXPECT_EQ(meldStapelIndex, -1) << "the note is taken down first";
}

TEST_F(Resync, PendingNetworkChangeHandsOverToTheNetworkPoll)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = RESYNC_LEERLAUF, .times = -1});
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->kind, -1) << "the poll reports, not the resynchronisation";
    netzOnline = 0;
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), KOMM_FEHLER_ECHO) << "without a network the failure counts";
    erwarteMeldung("Bitte Achsregler überprüfen\noder rücksetzen!");
}

TEST_F(Resync, ModemLineKeepsThePortAndResynchronises)
{
    modemVerbindung = 1;
    // The line check finds no modem answering here; it must not wait long.
    modemAntwortZeit = 0.2;
    modemPausenFaktor = modemSchutzzeit = 0.0;
    ASSERT_TRUE(link.openTransfer(PARA_GRP_C_TO_PC));
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
    erwarteLesbar();
    modemAntwortZeit = 90.0;
    modemPausenFaktor = modemSchutzzeit = 1.0;
}

TEST_F(Resync, TraceMarksTheReset)
{
    testAusgabe = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(FEHLER_ROUTINE(0, 0), 0);
    testAusgabe = 0;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n-->UEBERTRAGUNGS-RESET");
}

} // namespace
