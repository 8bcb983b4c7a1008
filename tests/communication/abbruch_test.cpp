// The abort choice: how far a given-up transfer takes the link down.
#include "analysis/Busstandard.h"
#include "communication/Abbruch.h"
#include "communication/Auswahl.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "platform/Serial.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Slots 2 (master), 5 and 6 on line in a connected network.
class Abbruch : public LinkFixture
{
  protected:
    // Besides the framework's call before each test, some tests call this again between cases, so
    // every value a break-off changes has to be set here.
    void SetUp() override
    {
        LinkFixture::SetUp();
        netzOnline = 1;
        netzKonfig = "0030022000000000";
        onlineFlag.fill('0');
        for (int slot : {2, 5, 6}) {
            onlineFlag[slot] = '1';
            // These values differ from the ones a reset leaves (1.7 against 1.8, ':' against '/',
            // 3 against 0), so an untouched slot can be told from a reset one.
            softwareVersion[slot] = "1.7";
            versionNr[slot] = ':';
            kommStufe[slot] = ':';
            achsGelesen[slot] = 3;
            datNeuLesen[slot] = '0';
            // One address the reset must replace and one it must keep.
            b_adresse[slot] = {-1, 7};
        }
        // Every read mark is set, so a cleared one can only come from the break-off.
        for (auto &zeile : parGelesen)
            zeile.fill('1');
        b_busWahl = 1;
        busKonfigNeuLesen = 0;
        QM4_nummer = 5;
        // Seven distinct places to compare: a slave going alone turns 1111000 into 1200002, the
        // whole network going down gives 0000002.
        for (std::size_t i = 0; i < 7; ++i)
            statusZeichen[i] = "1111000"[i];
    }
    void TearDown() override
    {
        netzOnline = 0;
        QM4_nummer = 0;
        // Undoes the axis numbering one test sets up, which would otherwise carry over to the
        // next.
        NETZACHSEN_EINRICHTEN(0);
        netzKonfig = "";
        LinkFixture::TearDown();
    }
    std::string zeichen() const { return std::string(statusZeichen.data(), 7); }
    // A negative queue length means the port is closed; asking for it does not open the port.
    static bool portOffen() { return GetInQLen(comPort) >= 0; }
    void erwarteZurueckgesetzt(int slot) const
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(onlineFlag[slot], '0');
        EXPECT_EQ(softwareVersion[slot], "1.8");
        EXPECT_EQ(versionNr[slot], '0' + QM4_VERSION_NUMMER("1.8"));
        EXPECT_EQ(kommStufe[slot], '/');
        EXPECT_EQ(achsGelesen[slot], 0);
        EXPECT_EQ(datNeuLesen[slot], '1');
        EXPECT_EQ(b_adresse[slot][0], 1) << "a bus address of -1 becomes 1";
        EXPECT_EQ(b_adresse[slot][1], 7);
    }
};

// Card 5 is the current one from SetUp and not the master, so with an echo error only its slot is
// reset.
TEST_F(Abbruch, SlaveAfterAWrongEchoGoesAloneAndTheNetworkStays)
{
    SetComLastError(KOMM_FEHLER_ECHO);
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(3), 0);
    erwarteZurueckgesetzt(5);
    EXPECT_EQ(onlineFlag[2], '1');
    EXPECT_EQ(onlineFlag[6], '1');
    EXPECT_EQ(kommStufe[6], ':');
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(zeichen(), "1200002");
    EXPECT_EQ(QM4_nummer, 5);
    EXPECT_EQ(b_busWahl, 0);
    EXPECT_EQ(busKonfigNeuLesen, 1);
    EXPECT_TRUE(portOffen());
}

TEST_F(Abbruch, ReadMarksOfTheCardsOwnNetworkAxesOnly)
{
    // Slots 2, 5 and 6 take part: slot 6, the current card, owns 4 and 5.
    NETZACHSEN_EINRICHTEN(1, "0030022");
    QM4_nummer = 6;
    ASSERT_EQ(NR_NETZ_ACHSE(6, 0, 0), 4);
    SetComLastError(KOMM_FEHLER_ECHO);
    KOMM_ABBRUCH_WAHL(3);
    EXPECT_EQ(onlineFlag[6], '0');
    EXPECT_EQ(onlineFlag[5], '1');
    // Slots 2 and 5 come first with two axes each, so slot 6 starts at 4. Two columns of each row
    // are checked, to show that the row is cleared beyond its first mark.
    for (int n = 0; n < 32; ++n) {
        bool eigene = n == 4 || n == 5;
        EXPECT_EQ(parGelesen[n][0], eigene ? '0' : '1') << n;
        EXPECT_EQ(parGelesen[n][138], eigene ? '0' : '1') << n;
    }
}

TEST_F(Abbruch, TimeOutOrMasterTakesTheWholeNetworkDown)
{
    for (int fall = 0; fall < 2; ++fall) {
        // The first pass leaves the slots off line and the port closed; the second needs the full
        // network again.
        SetUp();
        SCOPED_TRACE(fall == 0 ? "time-out" : "master");
        if (fall == 0) {
            SetComLastError(COM_ERR_TIMEOUT);
        } else {
            // The same echo error that costs a slave only its own slot takes everything down when
            // the current card is the master.
            SetComLastError(KOMM_FEHLER_ECHO);
            QM4_nummer = 2;
        }
        EXPECT_EQ(KOMM_ABBRUCH_WAHL(3), 0);
        for (int slot : {2, 5, 6})
            erwarteZurueckgesetzt(slot);
        EXPECT_EQ(netzOnline, 0);
        EXPECT_EQ(zeichen(), "0000002");
        // Row 31 belongs to none of the three cards: a full break-off clears the marks of the
        // whole table, not just the cards' own rows.
        EXPECT_EQ(parGelesen[31][0], '0');
        EXPECT_EQ(QM4_nummer, fall == 0 ? 5 : 2) << "the current slot is kept";
        EXPECT_FALSE(portOffen()) << "no modem: the port is closed";
    }
}

TEST_F(Abbruch, RunningPollBelowTakesOnlyTheFailedCard)
{
    SetComLastError(COM_ERR_TIMEOUT);
    // With this mark set, the time-out that otherwise ends the whole network costs only the
    // current card.
    statusZeichen[SZ_KARTEN_ABFRAGE] = '1';
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(3), 0);
    EXPECT_EQ(onlineFlag[5], '0');
    EXPECT_EQ(onlineFlag[2], '1');
    EXPECT_EQ(netzOnline, 1) << "the poll keeps its network";
    EXPECT_TRUE(portOffen());
}

TEST_F(Abbruch, WholeSetTransfersTakeOnlyTheNodeOfAConnectedNetwork)
{
    SetComLastError(COM_ERR_TIMEOUT);
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(2), 0);
    erwarteZurueckgesetzt(5);
    EXPECT_EQ(onlineFlag[2], '1');
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(zeichen(), "1100002");

    // Without a connected network the same choice goes all the way: slot 2, spared above, goes off
    // line too and the port closes.
    netzOnline = 0;
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(2), 0);
    EXPECT_EQ(onlineFlag[2], '0');
    EXPECT_FALSE(portOffen());
}

TEST_F(Abbruch, ModemKeepsThePortOnAFullBreakOff)
{
    // Both 0 and 1 count as a modem connection, only -1 as none, so a plain test for nonzero would
    // be wrong.
    for (int modem : {0, 1}) {
        SetUp();
        modemVerbindung = modem;
        EXPECT_EQ(KOMM_ABBRUCH_WAHL(1), 0);
        EXPECT_TRUE(portOffen()) << modem;
        EXPECT_EQ(onlineFlag[2], '0');
        EXPECT_EQ(netzOnline, 0);
    }
    modemVerbindung = -1;
    SetUp();
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(1), 0);
    EXPECT_FALSE(portOffen());
}

TEST_F(Abbruch, StartUpTakesEverythingOffLineAndClosesThePort)
{
    // A modem value that keeps the port open under choice 1 does not do so under choice 0.
    modemVerbindung = 0;
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(0), 0);
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(onlineFlag[slot], '0');
    erwarteZurueckgesetzt(6);
    EXPECT_FALSE(portOffen());
    EXPECT_EQ(OPEN_COM(1), 0) << "the next use opens it again";
}

// The fieldbus lists are marked for rereading even though the choice is rejected with -1; slots,
// status characters and bus selection keep their values.
TEST_F(Abbruch, UnknownChoiceOnlyClearsTheFieldbusLists)
{
    SetComLastError(KOMM_FEHLER_ECHO);
    EXPECT_EQ(KOMM_ABBRUCH_WAHL(7), -1);
    EXPECT_EQ(busKonfigNeuLesen, 1);
    EXPECT_EQ(onlineFlag[5], '1');
    EXPECT_EQ(zeichen(), "1111000");
    EXPECT_EQ(b_busWahl, 1);
    EXPECT_TRUE(portOffen());
}

TEST_F(Abbruch, TheCardNoLongerOnLineCannotBeWritten)
{
    // A known value on the card, so that a write getting through would show.
    link.emu.setValue(0, 0, 0xD2, 0x20, "old");
    QM4_nummer = 0;
    onlineFlag[0] = '1';
    netzOnline = 0;
    KOMM_ABBRUCH(1);
    // The port is opened again so that the refusal below comes from the slot being off line, not
    // from a closed port.
    ASSERT_EQ(OPEN_COM(1), 0);
    wert.setzen(1, "2.5");
    EXPECT_EQ(PARATOMC_BEFEHLE(0xC2, 0x20, 1), KOMM_FEHLER_OFFLINE);
    EXPECT_EQ(link.emu.value(0, 0, 0xD2, 0x20), "old");
}

} // namespace
