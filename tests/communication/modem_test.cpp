// The modem road through the real serial layer against the emulated
// modem in front of the card: dialling, reading the card through the
// line, the failures of a dial, a line that drops, a dead modem, and the
// modem window.
#include "communication/Modem.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Verbindung.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"
#include "resources/modem.h"
#include "shell/Kartenlink.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Streckenlagen.h"

#include <gtest/gtest.h>

#include <string>

using namespace uitest;

namespace
{

TEST(ModemWahl, DialCommandFromTheNumber)
{
    struct Fall {
        const char *nummer;
        int ton;
        const char *befehl;
    };
    const Fall faelle[] = {
        {"0711 123", 1, "atdt0w711 123"}, {"123", 1, "atdt123"}, {"0711 123", 0, "atdp0w711 123"},
        {"1000", 1, "atdt10w00"},         {"", 0, "atdp"},
    };
    for (const auto &f : faelle) {
        std::string n = f.nummer;
        konfigTelNummer(n, f.ton);
        EXPECT_EQ(n, f.befehl) << f.nummer;
    }
}

class Modem : public KartenStrecke
{
  protected:
    std::vector<std::string> status;
    static Modem *aktiv;

    void SetUp() override
    {
        KartenStrecke::SetUp();
        MODEM_SCHNELL(link);
        onlineFlag[0] = '0';
        sprache = 1;
        aktiv = this;
        modemStatuszeile = [](std::string_view t, int) {
            aktiv->status.emplace_back(t);
            return 0;
        };
    }
    void TearDown() override
    {
        MODEM_ZURUECK();
        sprache = 0;
        KartenStrecke::TearDown();
    }
    void modem(emu::ModemSettings s) { link.emu.setModem(s); }
    int waehlen(std::string nummer, std::string &reply)
    {
        konfigTelNummer(nummer, tonwahl);
        const int r = sendATBefehl(nummer, reply, 0, 0, 0);
        if (r == 0 && reply.rfind("CONNECT", 0) == 0)
            modemVerbindung = 1;
        return r;
    }
};
Modem *Modem::aktiv = nullptr;

TEST_F(Modem, ConnectAndReadTheCardThroughTheLine)
{
    EXPECT_EQ(checkModem(), 0);
    EXPECT_EQ(modemVerbindung, 0);
    std::string reply;
    ASSERT_EQ(waehlen("0711 123", reply), 0);
    EXPECT_EQ(reply, "CONNECT 9600");
    EXPECT_EQ(link.emu.modemDialled(), "t0w711 123");
    EXPECT_EQ(modemVerbindung, 1);
    onlineFlag[0] = '1';
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0), KARTE_BEREIT);
    EXPECT_EQ(std::string(kartentyp[0].sv()), karte().spec().typeCode);
    EXPECT_EQ(std::string(hwKonfig[0].sv()), karte().spec().hwConfig);
    EXPECT_TRUE(link.emu.modemLineUp());
    EXPECT_EQ(checkKommunikation(), 1);
    // The check on a line that is up returns to it.
    EXPECT_EQ(checkModemError(), 0);
    EXPECT_EQ(modemVerbindung, 1);
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0), KARTE_BEREIT);
    EXPECT_EQ(status.front(), "Modem: at");
}

TEST_F(Modem, FailedDialsLeaveTheLineDown)
{
    struct Fall {
        emu::DialOutcome ausgang;
        int rings;
        const char *reply;
    };
    const Fall faelle[] = {
        {emu::DialOutcome::Busy, 0, "BUSY"},
        {emu::DialOutcome::NoCarrier, 2, "NO CARRIER"},
        {emu::DialOutcome::NoDialtone, 0, "NO DIALTONE"},
        {emu::DialOutcome::Silent, 0, "No reply"},
    };
    for (const auto &f : faelle) {
        modem({.dial = f.ausgang, .rings = f.rings});
        modemVerbindung = 0;
        status.clear();
        std::string reply;
        const int r = waehlen("123", reply);
        EXPECT_EQ(reply, f.reply);
        EXPECT_EQ(r, f.ausgang == emu::DialOutcome::Silent ? -1 : 0);
        EXPECT_EQ(modemVerbindung, 0);
        int ringe = 0;
        for (const auto &s : status)
            ringe += s == "Modem: RING";
        EXPECT_EQ(ringe, f.rings) << "RING is shown but does not end the wait";
        EXPECT_EQ(checkKommunikation(), 0) << "no line: the link is broken off";
    }
}

TEST_F(Modem, ADroppedLineIsFoundAndTheCardGoesOffLine)
{
    EXPECT_EQ(checkModem(), 0);
    std::string reply;
    ASSERT_EQ(waehlen("123", reply), 0);
    onlineFlag[0] = '1';
    ASSERT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0), KARTE_BEREIT);
    const std::string typ(kartentyp[0].sv());
    ASSERT_TRUE(link.emu.dropModemLine());
    Delay(0.05);
    EXPECT_EQ(checkModemError(), 1);
    EXPECT_EQ(modemVerbindung, 0);
    EXPECT_EQ(status.back(), "Modem: No connection");
    EXPECT_EQ(checkKommunikation(), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(std::string(kartentyp[0].sv()), typ) << "what was read stays";
}

TEST_F(Modem, AModemThatAnswersNothing)
{
    modem({.answering = false});
    for (int modus : {1, -1}) {
        modemModus = modus;
        EXPECT_EQ(checkModem(), -1) << modus;
    }
    std::string reply;
    const double start = Timer();
    EXPECT_EQ(sendATBefehl("at", reply, 0, 0, 0), -1);
    EXPECT_EQ(reply, "No reply");
    EXPECT_LT(Timer() - start, 5.0);
    // With "m1" only an "OK" counts; with "m2" any answer.
    modem({});
    modemModus = -1;
    EXPECT_EQ(checkModem(), 0);
    modemModus = 0;
    EXPECT_EQ(checkModem(), -1);
}

TEST_F(Modem, TheWindowDialsAndHangsUp)
{
    EXPECT_EQ(checkModem(), 0);
    std::string log;
    ScriptAnswers({Press("ONLINE_TASTE"), MELDUNG_OK, TypeInto("NUMMER", "0711 99"), Press("ONLINE_TASTE"),
                   Do([&](int p) {
                       EXPECT_EQ(CtrlInt(p, P_MODEM_ONLINE_TASTE, Attr::Dimmed), 1);
                       EXPECT_EQ(CtrlInt(p, P_MODEM_OFFLINE_TASTE, Attr::Dimmed), 0);
                       log = CtrlText(p, P_MODEM_EDITOR);
                       EXPECT_TRUE(SaveScreenshot(p, "modem_en.png"));
                   }),
                   Press("CLOSE_TASTE")});
    telefonNummer = "";
    EXPECT_EQ(openModemWindow(), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(log, "atdt0w711 99\nCONNECT 9600\n");
    EXPECT_EQ(telefonNummer, "0711 99");
    EXPECT_TRUE(link.emu.modemLineUp());

    ScriptAnswers({Press("OFFLINE_TASTE"), Press("CLOSE_TASTE")});
    EXPECT_EQ(openModemWindow(), 0);
    EXPECT_FALSE(link.emu.modemLineUp());
    EXPECT_EQ(modemVerbindung, 0);
}

} // namespace

namespace
{

// Going on line with a modem but no line: the modem window opens, the user
// dials, and the card is identified through the line.
TEST_F(Modem, GoingOnLineDialsThroughTheWindow)
{
    EXPECT_EQ(checkModem(), 0);
    telefonNummer = "555";
    ScriptAnswers({Press("ONLINE_TASTE"), Press("CLOSE_TASTE")});
    EXPECT_EQ(VERBINDUNG_HERSTELLEN(), KARTE_BEREIT);
    EXPECT_EQ(modemVerbindung, 1);
    EXPECT_EQ(link.emu.modemDialled(), "t555");
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(std::string(kartentyp[0].sv()), karte().spec().typeCode);
}

} // namespace

namespace
{

// A modem that hangs up when DTR falls (as it does on the PC's close of
// its port) keeps its line through everything but the hang-up command:
// the free command, the dial, the check, the line check after a failed
// transfer. The PC's end of the line is never closed meanwhile.
TEST_F(Modem, TheLineOutlastsEveryCommandAndCheckUntilDisconnect)
{
    const int aufgelegt = link.emu.pcHangUps();
    EXPECT_EQ(checkModem(), 0);
    telefonNummer = "0711 123";
    ScriptAnswers({TypeInto("BEFEHL", "ate1"), PressKey("Return"), Press("ONLINE_TASTE"), Press("TEST_TASTE"),
                   MELDUNG_OK, Do([](int) {}), Press("CLOSE_TASTE")});
    EXPECT_EQ(openModemWindow(), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "The modem connection is ok!");
    EXPECT_TRUE(link.emu.modemLineUp());

    // A transfer whose first try fails: the resynchronisation checks the line.
    onlineFlag[0] = '1';
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = 0xB6, .times = 3});
    link.emu.clearLog();
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0), KARTE_BEREIT);
    EXPECT_NE(fromPc().find("at%l"), std::string::npos) << "the line was checked";
    EXPECT_TRUE(link.emu.modemLineUp());
    EXPECT_EQ(modemVerbindung, 1);
    EXPECT_EQ(link.emu.pcHangUps(), aufgelegt) << "the port was never closed";

    ScriptAnswers({Press("OFFLINE_TASTE"), Press("CLOSE_TASTE")});
    EXPECT_EQ(openModemWindow(), 0);
    EXPECT_FALSE(link.emu.modemLineUp()) << "hung up by the command (then the port may close)";
}

// The modem's answers in small letters: "connect" is a connection too.
TEST_F(Modem, ConnectCountsInAnyLetterCase)
{
    for (bool klein : {false, true}) {
        SCOPED_TRACE(klein ? "small letters" : "capitals");
        modem({.smallLetters = klein});
        modemVerbindung = 0;
        telefonNummer = "123";
        ScriptAnswers({Press("ONLINE_TASTE"), Press("CLOSE_TASTE")});
        EXPECT_EQ(openModemWindow(), 1);
        EXPECT_EQ(modemVerbindung, 1);
        // The free command that connects counts alike.
        modem({.smallLetters = klein});
        modemVerbindung = 0;
        ScriptAnswers({TypeInto("BEFEHL", "atdt55"), PressKey("Return"), Press("CLOSE_TASTE")});
        EXPECT_EQ(openModemWindow(), 1);
    }
}

// Only a dial string is dialled: a ";" or a control character would end
// the dial and make the rest commands of the modem's own.
TEST_F(Modem, ANumberWithCommandsInItIsRefused)
{
    struct Fall {
        const char *nummer;
        bool gewaehlt;
    };
    const Fall faelle[] = {
        {"123;ath", false}, {"12\rath", false},  {"123\natz", false},
        {"0711 12a", false}, {"0711 123", true}, {"*31#,0711-(123)", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        modem({});
        modemVerbindung = 0;
        link.emu.clearLog();
        ClearShownWindows();
        telefonNummer = f.nummer;
        // A refused number is told, and the user types it anew.
        std::vector<Answer> antworten = {Press("ONLINE_TASTE")};
        if (!f.gewaehlt)
            antworten.insert(antworten.end(), {MELDUNG_OK, TypeInto("NUMMER", "123"), Press("ONLINE_TASTE")});
        antworten.push_back(Press("CLOSE_TASTE"));
        ScriptAnswers(antworten);
        EXPECT_EQ(openModemWindow(), 1);
        EXPECT_EQ(PendingAnswers(), 0);
        if (f.gewaehlt) {
            EXPECT_EQ(link.emu.modemDialled().substr(0, 1), "t");
            continue;
        }
        EXPECT_EQ(fromPc(), "atdt123\r") << "nothing of the refused number goes to the modem";
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, "The phone number may hold only digits, blanks\nand the dial characters "
                                       "* # , ! @ W T P - ( ).");
    }
}

} // namespace
