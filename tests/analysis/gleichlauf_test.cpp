// The synchronism windows against a card on the emulator: a two-axis card
// (its values live, a lost link dims them) and the network window from the
// master's data block (reference, differences, a network error closes it).
#include "analysis/Gleichlauf.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "resources/live.h"
#include "tests/support/Livestrecke.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Checks the unit texts on their own, then the two-axis window and the network window against an
// emulated card. A window test puts raw values into the emulator, queues a script of rounds, looks
// at the fields and a closing key, and only then opens the window, whose call returns once the
// script has closed it. Values changed from inside a step arrive while the window is open. The
// fixtures work on global parameter arrays, so they set what they need before each test, and the
// network fixture builds on the two-axis one.
TEST(GleichlaufEinheit, TheDifferenceHasAUnitOnlyWhenBothAxesShareIt)
{
    struct Fall {
        int e0, e1;
        char r0, r1;
        const char *a1, *a2, *diff;
    };
    // Equal unit codes are not enough: in the third case both axes have code 0, but controller
    // type '3' turns the first into [bar], so the difference stays blank. Unknown code 9 gives [?]
    // on both axes and therefore on the difference too.
    const Fall faelle[] = {{1, 1, '0', '0', "[mm]", "[mm]", "[mm]"}, {1, 0, '0', '0', "[mm]", "[m]", " "},
                           {0, 0, '3', '0', "[bar]", "[m]", " "},    {9, 9, '0', '0', "[?]", "[?]", "[?]"},
                           {4, 4, '0', '0', "[]", "[]", "[]"}};
    for (const Fall &f : faelle) {
        wegEinheit[0] = f.e0;
        wegEinheit[1] = f.e1;
        reglertyp[0] = {f.r0, f.r1};
        const GleichlaufEinheiten g = GLEICHLAUF_EINHEITEN(0);
        EXPECT_EQ(g.achse1, f.a1);
        EXPECT_EQ(g.achse2, f.a2);
        EXPECT_EQ(g.differenz, f.diff) << f.e0 << f.e1;
    }
    // The controller types are global, so they are put back for the tests that follow.
    reglertyp[0] = {'0', '0'};
}

class Gleichlauf : public Livestrecke
{
  protected:
    void SetUp() override
    {
        Livestrecke::SetUp();
        wegEinheit[0] = wegEinheit[1] = 1;
        // One raw count is 0.01 of the unit, so 12000 from the card reads 120.0 mm.
        istAufl[0] = istAufl[1] = 0.01;
        reglertyp[0] = {'1', '1'};
        achsname[0] = "Links";
        achsname[1] = "Rechts";
    }
    void TearDown() override
    {
        // The network fixture has no TearDown of its own, so its network state is undone here,
        // before the base takes the link down.
        netzOnline = 0;
        NETZACHSEN_EINRICHTEN(0);
        Livestrecke::TearDown();
    }
    static double wert(int p, int ctrl) { return zahl(p, ctrl); }
};

TEST_F(Gleichlauf, BothAxesAndTheirDifferenceAreShownLive)
{
    messwert(12, "12000"); // 120.000 mm
    messwert(13, "11950");
    messwert(15, "2048");
    // The rounds let the window fetch the values set above before the next step looks at them.
    std::vector<Answer> a = runden(3);
    a.push_back(Do([this](int p) {
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN_ISTWERT_0), 120.0);
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN_ISTWERT_1), 119.5);
        // First axis minus second: 120.0 - 119.5 = 0.5.
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN_REGDIFF), 0.5);
        EXPECT_EQ(CtrlText(p, P_GLDATEN_REGDIFF_T1), "[mm]");
        EXPECT_EQ(CtrlText(p, P_GLDATEN_ACHSNAME1), "Rechts");
        EXPECT_EQ(CtrlLabel(p, P_GLDATEN_ISTWERT_0), "Ist Position Achse1");
        EXPECT_TRUE(SaveScreenshot(p, "gleichlauf_de.png"));
        // Set while the window is open: the second axis now reads 121.0, so after the next rounds
        // the difference is 120.0 - 121.0 = -1.0.
        messwert(13, "12100");
    }));
    anhaengen(a, runden(3));
    a.push_back(Do([](int p) { EXPECT_NEAR(wert(p, P_GLDATEN_REGDIFF), -1.0, 1e-9); }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    EXPECT_EQ(GLEICHLAUFDATEN_STAND_ALONE(), 0);
    EXPECT_EQ(received(0xF2), 1) << "the transfer is closed";
}

TEST_F(Gleichlauf, ALostLinkDimsTheValuesOfTheTwoAxisWindow)
{
    // A short timeout makes the window notice the silent card quickly.
    kommTimeout = 0.1;
    sprache = 1;
    messwert(12, "500");
    std::vector<Answer> a = runden(2);
    // The card falls silent only after two good rounds, so there is a value on screen that can be
    // dimmed.
    a.push_back(Do([this](int p) {
        EXPECT_TRUE(SaveScreenshot(p, "gleichlauf_en.png"));
        verstummen();
    }));
    anhaengen(a, meldungenBestaetigen());
    a.push_back(Do([](int p) {
        EXPECT_EQ(onlineFlag[0], '0');
        // The last value read, 500 * 0.01, stays on screen; only its colour turns grey.
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN_ISTWERT_0), 5.0);
        EXPECT_EQ(CtrlInt(p, P_GLDATEN_ISTWERT_0, Attr::TextColour), 0xA0A0A0);
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    GLEICHLAUFDATEN_STAND_ALONE();
    EXPECT_TRUE(gezeigt(txtVerbindungAbgebrochen[1]));
}

class GleichlaufNetz : public Gleichlauf
{
  protected:
    void SetUp() override
    {
        Gleichlauf::SetUp();
        NETZACHSEN_EINRICHTEN(1, "3");
        netzOnline = 1;
        achsGelesen[0] = 3;
        QM4_nummer = 0;
    }
    // Replaces the whole synchronism block with raw counts. Called from a step, it changes what
    // the open window reads in its next rounds.
    void block(std::vector<std::optional<long long>> werte)
    {
        link.emu.setBlockNumbers(emu::Emulator::WIRED, BLOCK_GLEICHLAUF, std::move(werte));
    }
};

TEST_F(GleichlaufNetz, EachAxisShowsItsDifferenceToTheMaster)
{
    // Command, the two axes, the network status and the card status.
    block({2000, 1000, 1010, 0, 0});
    std::vector<Answer> a = runden(2);
    a.push_back(Do([](int p) {
        // 2000 and 1000 counts at 0.01 give 20.0 and 10.0. The master's row is compared with the
        // master itself, hence the zero.
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN1_M_SOLL), 20.0);
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN1_M_IST), 10.0);
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN1_DIFFWERT), 0.0) << "the master's own row";
        EXPECT_EQ(CtrlText(p, P_GLDATEN1_IST_EINH), "[mm]");
        EXPECT_TRUE(SaveScreenshot(p, "gleichlauf_netz_de.png"));
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    GLEICHLAUFDATEN_NETZ();
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(nrAktA, 0);
}

TEST_F(GleichlaufNetz, WithTheAverageEveryAxisIsComparedWithIt)
{
    // With '2' here the block carries one more value, the average, between the command and the
    // axes.
    netzKonfig[16] = '2';
    block({2000, 1005, 1000, 1010, 0, 0});
    std::vector<Answer> a = runden(2);
    a.push_back(Do([](int p) {
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN1_M_IST), 10.05);
        // Axis minus reference: the first axis at 10.00 against the average of 10.05.
        EXPECT_DOUBLE_EQ(wert(p, P_GLDATEN1_DIFFWERT), -0.05);
        EXPECT_EQ(CtrlText(p, P_GLDATEN1_M_IST_LABEL), "Ist-Mittelwert");
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    GLEICHLAUFDATEN_NETZ();
}

// The difference field of axis row r: the first row is the resource's,
// each further one a copy of it, made row by row.
int diffFeld(int p, int r)
{
    // Counts the fields met so far that bear the name. For r = 1 the first match compares 0 with 1
    // and raises the count, and the second is returned. With fewer than r + 1 matches the result
    // is -1.
    int gefunden = 0;
    for (int c = 1; c < 200; ++c) {
        std::string name;
        if (GetCtrlAttribute(p, c, Attr::ConstantName, &name) >= 0 && name == "DIFFWERT" && gefunden++ == r)
            return c;
    }
    return -1;
}

// When only the reference moves (the average, or the master's own value),
// every difference shown follows it.
TEST_F(GleichlaufNetz, EveryDifferenceFollowsAMovingReference)
{
    struct Fall {
        char synchron;
        std::vector<std::optional<long long>> vorher, nachher;
        int zeile;
        double diff;
    };
    // The row looked at keeps its own value while the reference moves. In the first case the
    // average drops from 1005 to 1000, so 10.00 - 10.00 = 0; in the second the master goes from
    // 1000 to 1004, so 10.10 - 10.04 = 0.06.
    const Fall faelle[] = {
        {'2', {2000, 1005, 1000, 1010, 0, 0}, {2000, 1000, 1000, 1010, 0, 0}, 0, 0.0}, // the average moved
        {'1', {2000, 1000, 1010, 0, 0}, {2000, 1004, 1010, 0, 0}, 1, 0.06},           // the master moved
    };
    for (const Fall &f : faelle) {
        netzKonfig[16] = f.synchron;
        block(f.vorher);
        // A value no case expects, so a look that never took place fails the comparison.
        double diff = -99;
        std::vector<Answer> a = runden(2);
        a.push_back(Do([&](int) { block(f.nachher); }));
        anhaengen(a, runden(3));
        a.push_back(Do([&](int p) { diff = wert(p, diffFeld(p, f.zeile)); }));
        a.push_back(Press("OK_TASTE"));
        ScriptAnswers(a);
        GLEICHLAUFDATEN_NETZ();
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_NEAR(diff, f.diff, 1e-9) << "synchronism '" << f.synchron << "'";
    }
}

// The link fails as the window closes: the master that the failed closing
// took off line stays off line.
TEST_F(GleichlaufNetz, AMasterTheLinkTookOffLineStaysOffLine)
{
    block({2000, 1000, 1010, 0, 0});
    std::vector<Answer> a = runden(2);
    // The fault is set right before the close key is committed, so it is the closing exchange that
    // runs into it and not an ordinary round.
    a.push_back(Do([this](int p) {
        emu::Fault f;
        f.kind = emu::FaultKind::Vanish;
        f.times = -1;
        link.emu.addFault(f);
        EXPECT_EQ(UserCommit(p, P_GLDATEN1_OK_TASTE), 1);
    }));
    anhaengen(a, meldungenBestaetigen());
    ScriptAnswers(a);
    GLEICHLAUFDATEN_NETZ();
    // Confirmations the closing did not use are dropped, so they cannot answer a window of a later
    // test.
    ClearAnswers();
    EXPECT_EQ(onlineFlag[0], '0');
}

} // namespace
