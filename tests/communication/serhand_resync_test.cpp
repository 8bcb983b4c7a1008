// Resynchronisation: from any state the card is left in (on the emulator),
// back to an open link on which the next frame works; its steps and
// retries on the in-memory port.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/SkriptPort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{

using emu::FaultKind;

class Resync : public LinkFixture
{
  protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        link.emu.setValue(0, 0, PARA_GRP_C_TO_PC, 0x21, "12345");
    }
    // The report shown last: an error message with OK.
    static void erwarteMeldung(const char *text)
    {
        const GezeigteMeldung *m = Meldungsmitschrift::letzte();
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
    Meldungsmitschrift meldungen;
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

// The steps and their retries, byte for byte, on the in-memory port: the
// card answers each byte as scripted, given how often it came before.
class ResyncSkript : public ::testing::Test
{
  protected:
    // The answers of a card back in step: echoes, and RESYNC_ANTWORT to 0xF0.
    static std::string imTakt(int byte, int vorher)
    {
        return byte == WERT_ANFORDERN ? std::string(1, static_cast<char>(RESYNC_ANTWORT))
                                      : SkriptPort::echo(byte, vorher);
    }
    SkriptPort port;
    Meldungsmitschrift meldungen;
};

TEST_F(ResyncSkript, LostAnswersAreRetriedAndAPrefixIsNoted)
{
    port.karte = [](int byte, int vorher) -> std::string {
        if (byte == RESYNC_LEERLAUF && vorher == 0)
            return ""; // no echo
        if (byte == RESYNC_LEERLAUF)
            return std::string("\x13").append(SkriptPort::echo(byte, vorher)); // a status prefix before the echo
        if (byte == WERT_ANFORDERN && vorher == 0)
            return "\x55"; // a wrong answer
        return imTakt(byte, vorher);
    };
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
    EXPECT_EQ(port.geschrieben, bytes({RESYNC_ABBRUCH, RESYNC_LEERLAUF, RESYNC_LEERLAUF, WERT_ANFORDERN,
                                       WERT_ANFORDERN, RAHMEN_ENDE}));
    EXPECT_EQ(port.geschriebenZahl(RESYNC_LEERLAUF), 2);
    EXPECT_EQ(port.geschriebenZahl(WERT_ANFORDERN), 2);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '1');
    EXPECT_EQ(Meldungsmitschrift::gezeigt().size(), 1u) << "only the note";
}

TEST_F(ResyncSkript, SilentCardIsReported)
{
    port.karte = [](int, int) { return std::string(); };
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), COM_ERR_TIMEOUT);
    EXPECT_EQ(port.geschriebenZahl(WERT_ANFORDERN), 0) << "each step only after the one before";
    EXPECT_EQ(port.geschriebenZahl(RESYNC_ABBRUCH), 1);
    const GezeigteMeldung *m = Meldungsmitschrift::letzte();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, "Bitte RS232 Verbindung überprüfen!\nIst die richtige Schnittstelle gewählt?");
    EXPECT_EQ(m->kind, 0);
    EXPECT_EQ(m->icon, 5);
    // The note stood while the card was tried, and is gone.
    ASSERT_GE(Meldungsmitschrift::gezeigt().size(), 2u);
    EXPECT_EQ(Meldungsmitschrift::gezeigt().front().text, "Die Verbindung\nzum Achsregler wird geprüft.");
    EXPECT_EQ(Meldungsmitschrift::gezeigt().front().kind, -1);
    EXPECT_EQ(Meldungsmitschrift::offeneNotizen(), 0);
}

TEST_F(ResyncSkript, WrongAnswerToTheValueRequestGivesError1)
{
    port.karte = [](int byte, int vorher) {
        return byte == WERT_ANFORDERN ? std::string("\x55") : imTakt(byte, vorher);
    };
    EXPECT_EQ(FEHLER_ROUTINE(0, 0), KOMM_FEHLER_ECHO);
    EXPECT_EQ(port.geschriebenZahl(RAHMEN_ENDE), 0);
    EXPECT_EQ(port.geschriebenZahl(WERT_ANFORDERN), 3) << "three tries";
    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty()) << "no notes asked for";
}

TEST_F(Resync, PortThatCannotBeReopened)
{
    ::setenv("VEXO_COM1", "/nonexistent/tty", 1);
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), COM_ERR_NO_PORT);
    EXPECT_EQ(fromPc(), "");
    erwarteMeldung("Schnittstelle kann nicht geöffnet werden\n/nonexistent/tty (COM1) gibt es nicht.\n"
                   "Andere Schnittstelle: z. B. VEXO_COM1=/dev/ttyUSB0 setzen.");
    EXPECT_EQ(Meldungsmitschrift::offeneNotizen(), 0) << "the note is taken down first";
}

TEST_F(Resync, PendingNetworkChangeHandsOverToTheNetworkPoll)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = RESYNC_LEERLAUF, .times = -1});
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    EXPECT_EQ(FEHLER_ROUTINE(0, 1), 0);
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->kind, -1) << "the poll reports, not the resynchronisation";
    netzOnline = 0;
    Meldungsmitschrift::antworten({ANTWORT_OK});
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
    ClearTrace();
    EXPECT_EQ(FEHLER_ROUTINE(0, 0), 0);
    testAusgabe = 0;
    EXPECT_EQ(TraceContents(), "\n-->UEBERTRAGUNGS-RESET");
}

} // namespace
