// The modem window through the real serial layer against the emulated
// modem in front of the card: it dials and hangs up, it opens when going
// on line finds no line, the line outlasts its commands and checks, and
// it dials only a dial string.
#include "communication/Modem.h"

#include "communication/Linkglobals.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "resources/modem.h"
#include "shell/Kartenlink.h"
#include "tests/communication/Modemlage.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace uitest;

class Modem : public ModemLage<KartenStrecke>
{
};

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
        {"123;ath", false},  {"12\rath", false}, {"123\natz", false},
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
        EXPECT_EQ(LastMessage()->text,
                  "The phone number may hold only digits, blanks\nand the dial characters "
                  "* # , ! @ W T P - ( ).");
    }
}

} // namespace
