// The modem road through the real serial layer against the emulated
// modem in front of the card: dialling, reading the card through the
// line, the failures of a dial, a line that drops, a dead modem. The
// modem window is tested with the windows (modem_fenster_test).
#include "communication/Modem.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Zeit.h"
#include "tests/communication/Modemlage.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class Modem : public ModemLage<Kartenleitung>
{
  protected:
    Meldungsmitschrift mitschrift;

    int waehlen(std::string nummer, std::string &reply)
    {
        konfigTelNummer(nummer, tonwahl);
        const int r = sendATBefehl(nummer, reply, 0, 0, 0);
        if (r == 0 && atBeginntMit(reply, "CONNECT"))
            modemVerbindung = 1;
        return r;
    }
};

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

// After the drop the modem is in command mode and echoes every byte, so
// the poll's probe comes back as from the card; the modem's "NO CARRIER",
// in either letter case, says the line is gone. The poll breaks the whole
// link off with the lost line's message (also a network's node card) and
// sends the modem nothing.
TEST_F(Modem, ThePollFindsTheLineTheModemSaysIsGone)
{
    struct Fall {
        const char *name;
        bool klein;
        bool netz; // a network connected, its node card in slot 3 current
    };
    const Fall faelle[] = {{"capitals", false, false}, {"small letters", true, false}, {"network", false, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        modem({.smallLetters = f.klein});
        ASSERT_EQ(checkModem(), 0);
        std::string reply;
        ASSERT_EQ(waehlen("123", reply), 0);
        ASSERT_EQ(modemVerbindung, 1);
        onlineFlag[0] = '1';
        ASSERT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 0), KARTE_BEREIT);
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '0';
        QM4_STATUS_ABFRAGE(0);
        EXPECT_EQ(onlineFlag[0], '1') << "the card answers through the line";
        EXPECT_TRUE(mitschrift.gezeigt().empty());
        if (f.netz) {
            netzBetrieb = netzOnline = 1;
            netzKonfig = "30020000000000000";
            alsIdentifiziert(karte().spec(), 3);
            QM4_nummer = 3;
        }

        ASSERT_TRUE(link.emu.dropModemLine());
        ASSERT_TRUE(WARTEN_BIS([] { return linkPort().GetInQLen(comPort) > 0; }, 10));
        link.emu.clearLog();
        status.clear();
        Meldungsmitschrift::antworten({ANTWORT_OK});
        statusZeichen[SZ_PHASE] = '0';
        if (f.netz)
            NETZ_STATUS_ABFRAGE(0);
        else
            QM4_STATUS_ABFRAGE(0);
        EXPECT_EQ(modemVerbindung, 0);
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_EQ(onlineFlag[3], '0');
        EXPECT_EQ(netzOnline, 0);
        EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
        ASSERT_EQ(mitschrift.gezeigt().size(), 1u);
        EXPECT_EQ(mitschrift.gezeigt()[0].text, "The modem connection is interrupted!");
        EXPECT_EQ(status, std::vector<std::string>{"Modem: No connection"});
        EXPECT_EQ(fromPc(), "") << "nothing of the card's protocol typed into the modem";
        Meldungsmitschrift::leeren();
        netzBetrieb = 0;
        QM4_nummer = 0;
    }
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

} // namespace
