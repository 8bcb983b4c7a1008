// The axis data window: which displays a new set of values changes, the
// unit texts of damaged unit indexes, and the window against a card on
// the emulator (live values, a lost link, the large panel, off line, a
// close while the card answers slowly).
#include "analysis/Achsdaten.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/live.h"
#include "tests/support/Haltnutzer.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Livestrecke.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>

using namespace uitest;

namespace
{

using Werte = std::array<double, ACHSDATEN_WERTE>;

// Counts the value entries alone. vergleichen also lists lamp changes in the same vector, and the
// tests below want a figure that those don't disturb.
int geschriebeneWerte(const std::vector<AchsdatenAenderung> &a)
{
    int n = 0;
    for (const auto &x : a)
        n += x.art == AchsdatenAenderung::Wert ? 1 : 0;
    return n;
}

// Feeds one AchsdatenStand a series of voltages and checks that the comparison is made on the
// rounded value, not on the raw one.
TEST(AchsdatenStand, ASupplyVoltageIsRewrittenOnlyWhenItsRoundedValueChanges)
{
    struct Fall {
        double vcc;
        bool geschrieben;
        double gezeigt;
    };
    // The rows build on each other, so their order matters. 23.96 rounds to 24.0 and is written;
    // 23.951 and 24.049 also round to 24.0 and are not; 24.06 gives 24.1, is written once and not
    // again when repeated. The last row shows that a fall to 0.0 counts as a change like any
    // other.
    const Fall faelle[] = {{23.96, true, 24.0}, {23.951, false, 24.0}, {24.049, false, 24.0},
                           {24.06, true, 24.1}, {24.06, false, 24.1},  {0.0, true, 0.0}};
    // Declared outside the loop because it holds what was last shown. After leeren the zeros count
    // as shown already, so in the first row the voltage alone is reported and not the other
    // values, which stay 0.
    AchsdatenStand s;
    s.leeren();
    const std::string ein(18, '0'), aus(6, '0');
    for (const Fall &f : faelle) {
        Werte w{};
        w[0] = f.vcc;
        const auto a = s.vergleichen(w, ein, aus, 18, 6);
        EXPECT_EQ(geschriebeneWerte(a), f.geschrieben ? 1 : 0) << f.vcc;
        // The lamp images are all '0' throughout, so the voltage is the only possible entry and
        // stands at a[0]. The test for an empty list keeps a failed expectation above from reading
        // past the vector.
        if (f.geschrieben && !a.empty()) {
            EXPECT_DOUBLE_EQ(a[0].wert, f.gezeigt) << f.vcc;
        }
    }
}

TEST(AchsdatenStand, EachValueHasItsOwnStep)
{
    AchsdatenStand s;
    s.leeren();
    // Half a step below the next one of each value: rounds up to one step.
    Werte w{};
    // 0.6 of a step rounds to exactly one step: with a step of 0.1, 0.06 becomes 0.1. A value
    // rounded with another's step would come out as something else, or as 0 and be missing from
    // the list.
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = achsdatenSchritt[i] * 0.6;
    const auto a = s.vergleichen(w, std::string(18, '0'), std::string(6, '0'), 18, 6);
    ASSERT_EQ(geschriebeneWerte(a), ACHSDATEN_WERTE);
    for (const auto &x : a) {
        EXPECT_NEAR(x.wert, achsdatenSchritt[static_cast<std::size_t>(x.index)], 1e-12) << x.index;
    }
}

// One AchsdatenStand goes through the whole test, so each call is compared with the image the call
// before it left behind. The values stay 0, so the entries are all lamp entries.
TEST(AchsdatenStand, OnlyChangedLampsAreWrittenAndAShortImageDimsTheMissingOnes)
{
    AchsdatenStand s;
    s.leeren();
    const Werte w{};
    EXPECT_TRUE(s.vergleichen(w, std::string(18, '0'), std::string(6, '0'), 18, 6).empty());
    // The place of a character in the image is the lamp's index: the '1' at places 1 and 17 gives
    // two entries, and the sixteen lamps still at '0' give none.
    auto a = s.vergleichen(w, "010000000000000001", "000000", 18, 6);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].index, 1);
    EXPECT_EQ(a[1].index, 17);
    EXPECT_EQ(a[1].wert, 1.0);
    EXPECT_FALSE(a[1].gedimmt);
    // Characters beyond the card's count are not looked at.
    EXPECT_TRUE(s.vergleichen(w, "0100000000000000011111", "0000001", 18, 6).empty());
    // 16 characters for 18 inputs: the last two lamps are dimmed, once.
    a = s.vergleichen(w, "0100000000000000", "000000", 18, 6);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(a[0].gedimmt && a[0].nurDimmen && a[0].index == 16);
    EXPECT_TRUE(a[1].gedimmt && a[1].index == 17);
    EXPECT_TRUE(s.vergleichen(w, "0100000000000000", "000000", 18, 6).empty());
    // Long enough again: undimmed, and the changed one shows its state.
    a = s.vergleichen(w, "010000000000000010", "000000", 18, 6);
    // Lamp 16 was off and lamp 17 on before they were dimmed, so both return with a new state.
    // nurDimmen is 0 here because the entry carries a state to show, not just the end of the
    // dimming.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(!a[0].gedimmt && !a[0].nurDimmen && a[0].index == 16 && a[0].wert == 1.0);
    EXPECT_TRUE(!a[1].gedimmt && !a[1].nurDimmen && a[1].index == 17 && a[1].wert == 0.0);
    // The outputs alike.
    a = s.vergleichen(w, "010000000000000010", "001", 18, 6);
    // "001" covers three of six outputs: output 2 goes on, and outputs 3, 4 and 5 have no
    // character and are dimmed, which makes four entries.
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].art, AchsdatenAenderung::Ausgang);
    EXPECT_EQ(a[0].index, 2);
    EXPECT_TRUE(a[1].gedimmt && a[2].gedimmt && a[3].gedimmt);
}

// An index without a unit must give "[?]" rather than a read outside the unit table. The indexes
// are set afresh before each look-up, so the check has to be made at the look-up and not once when
// data is loaded.
TEST(AchsdatenEinheit, DamagedUnitIndexesAreCheckedOnEveryLookUp)
{
    struct Fall {
        int weg;
        char regler;
        int lastDr;
        char zusatz;
        const char *position, *anaein;
    };
    // The controller type decides which indexes are valid for the position: 4 gives an empty unit
    // with type '0' but "[N]" with type '3'. lastDr counts only when zusatz is '1'; with '0' the
    // analogue input stays at "[V]".
    const Fall faelle[] = {
        {1, '0', 0, '0', "[mm]", "[V]"},  {4, '0', 0, '0', "[]", "[V]"},   {5, '0', 0, '0', "[?]", "[V]"},
        {-1, '0', 0, '0', "[?]", "[V]"},  {4, '3', 0, '0', "[N]", "[V]"},  {6, '3', 0, '0', "[?]", "[V]"},
        {1, '0', 1, '1', "[mm]", "[mbar]"}, {1, '0', 6, '1', "[mm]", "[?]"}, {1, '0', -3, '1', "[mm]", "[?]"},
    };
    for (const Fall &f : faelle) {
        wegEinheit[3] = f.weg;
        lastDrEinheit[3] = f.lastDr;
        reglertyp[2][1] = f.regler;
        regzufkt[2][0] = f.zusatz;
        // The three arguments differ on purpose of the check: the units are stored at 3, the
        // controller type at [2][1], so mixed-up indexes would read other elements than those just
        // set.
        const AchsdatenEinheiten e = ACHSDATEN_EINHEITEN(2, 1, 3);
        EXPECT_EQ(e.position, f.position) << f.weg << f.regler;
        EXPECT_EQ(e.anaein, f.anaein) << f.lastDr;
    }
    EXPECT_EQ(ACHS_EINHEIT_TEXT(16, 0, 0), "?");
    EXPECT_EQ(ACHS_EINHEIT_TEXT(0, 0, 32), "?");
    // These tables are global and outlive the test, so the controller type and the additional
    // function go back to '0' for the tests that follow.
    reglertyp[2][1] = '0';
    regzufkt[2][0] = '0';
}

// Fixture for the tests with an open window. A test sets the card's values, queues its steps with
// ScriptAnswers and then calls ACHSDATEN, which returns only once the window is closed. The queue
// must therefore be complete before the call and end with the press that closes the window.
class Achsdaten : public Livestrecke
{
  protected:
    void SetUp() override
    {
        // The base goes first, so that the settings below are the ones in force when the test
        // starts. Unit index 1 shows as "[mm]", '0' leaves the analogue input in volts, and the
        // resolution 0.01 turns a count of 12345 into 123.45.
        Livestrecke::SetUp();
        wegEinheit[0] = 1;
        regzufkt[0][0] = '0';
        istAufl[0] = 0.01;
        kartentypNr[0] = '1'; // the small panel unless a test says otherwise
    }
    void TearDown() override
    {
        kartentypNr[0] = '0';
        Livestrecke::TearDown();
    }
    // Static so that the script steps written as lambdas without a capture can call it.
    static double wert(int p, int ctrl) { return zahl(p, ctrl); }
};

TEST_F(Achsdaten, ValuesThatChangeOnTheCardAppearInTheWindow)
{
    // 80 counts make one volt: 1917 / 80 = 23.9625, shown as 24.0 after rounding to a tenth.
    messwert(1, "1917");  // 23.9625 V
    messwert(3, "12345"); // actual position
    messwert(9, "100000000000000001");
    messwert(10, "010000");
    std::vector<Answer> a = runden(3);
    a.push_back(Do([this](int p) {
        EXPECT_DOUBLE_EQ(wert(p, P_DATEN_SPEISSPG), 24.0);
        EXPECT_DOUBLE_EQ(wert(p, P_DATEN_ISTWERT), PARAMETER_RUNDEN(data_istpos[0], 0.001));
        // Without this line the comparison above would also hold if no position had arrived and
        // both sides were 0.
        EXPECT_NE(wert(p, P_DATEN_ISTWERT), 0.0);
        EXPECT_EQ(CtrlInt(p, P_DATEN_DIGINP0, Attr::Visible), 1);
        int on = -1;
        GetCtrlVal(p, P_DATEN_DIGINP0, &on);
        EXPECT_EQ(on, 1);
        EXPECT_EQ(CtrlText(p, P_DATEN_TEXT0), "(1)");
        EXPECT_EQ(CtrlText(p, P_DATEN_TEXT1), "(0)");
        EXPECT_EQ(CtrlText(p, P_DATEN_TEXT17), "(1)");
        EXPECT_EQ(CtrlText(p, P_DATEN_DIGOUT1_T1), "(1)");
        EXPECT_EQ(CtrlText(p, P_DATEN_ISTWERT_T1), "[mm]");
        EXPECT_EQ(CtrlInt(p, P_DATEN_SPEISSPG, Attr::TextColour), 0x000000);
        // Changed while the window is open, so the next rounds have to fetch it: 1600 / 80 = 20.0.
        // Input 0 drops out at the same time, while input 17 stays on.
        messwert(1, "1600"); // 20 V
        messwert(9, "000000000000000001");
    }));
    anhaengen(a, runden(3));
    a.push_back(Do([](int p) {
        EXPECT_DOUBLE_EQ(wert(p, P_DATEN_SPEISSPG), 20.0);
        EXPECT_EQ(CtrlText(p, P_DATEN_TEXT0), "(0)");
        EXPECT_EQ(SaveScreenshot(p, "achsdaten_de.png"), true);
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    ACHSDATEN();
    // How often the values are read depends on the rounds, so only a lower limit is checked here,
    // whereas the closing of the stream is counted exactly.
    EXPECT_GE(received(0xE0), 1);
    EXPECT_EQ(received(0xF2), 1) << "the stream is closed once on the way out";
}

TEST_F(Achsdaten, ALostLinkDimsTheValuesAndTheWindowSaysSo)
{
    messwert(1, "1917");
    // Two rounds first, so that 24.0 is on display before the card falls silent. The messages the
    // loss brings are confirmed before the window is looked at again.
    std::vector<Answer> a = runden(2);
    a.push_back(Do([this](int) { verstummen(); }));
    anhaengen(a, meldungenBestaetigen());
    a.push_back(Do([](int p) {
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_DOUBLE_EQ(wert(p, P_DATEN_SPEISSPG), 24.0) << "the last value stays";
        EXPECT_EQ(CtrlInt(p, P_DATEN_SPEISSPG, Attr::TextColour), 0xA0A0A0);
        EXPECT_EQ(CtrlInt(p, P_DATEN_STATINP, Attr::Dimmed), 1);
        EXPECT_EQ(CtrlInt(p, P_DATEN_LABOUT, Attr::Dimmed), 1);
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    ACHSDATEN();
    EXPECT_TRUE(gezeigt(txtVerbindungAbgebrochen[0]));
}

TEST_F(Achsdaten, TheLargePanelShows26InputsAnd14Outputs)
{
    kartentypNr[0] = '4';
    sprache = 1;
    messwert(9, "11111111111111111111111111");
    messwert(10, "11111111111111");
    std::vector<Answer> a = runden(3);
    a.push_back(Do([](int p) {
        std::string name;
        GetPanelAttribute(p, Attr::ConstantName, &name);
        EXPECT_EQ(name, "P_DATEN_1");
        EXPECT_EQ(GetPanelAttribute(p, Attr::Title, &name), 0);
        EXPECT_EQ(name, "Axis controller values (online)");
        // Lamps are numbered from 0, so 26 inputs end at DIGINP25. The panel has controls for 28,
        // and the two left over must be hidden.
        for (int c : {P_DATEN_1_DIGINP26, P_DATEN_1_DIGINP27, P_DATEN_1_TEXT26, P_DATEN_1_TEXT27}) {
            EXPECT_EQ(CtrlInt(p, c, Attr::Visible), 0);
        }
        EXPECT_EQ(CtrlInt(p, P_DATEN_1_DIGINP25, Attr::Visible), 1);
        EXPECT_EQ(CtrlText(p, P_DATEN_1_TEXT25), "(1)");
        EXPECT_EQ(CtrlText(p, P_DATEN_1_DIGOUT13_T1), "(1)");
        EXPECT_EQ(CtrlText(p, P_DATEN_1_STATINP), "Digital inputs");
        EXPECT_TRUE(SaveScreenshot(p, "achsdaten_gross_en.png"));
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    ACHSDATEN();
    EXPECT_EQ(anzDigEin[0], 26);
    EXPECT_EQ(anzDigAus[0], 14);
}

TEST_F(Achsdaten, AnOffLineCardShowsDimmedZerosAndReadsNothing)
{
    onlineFlag[0] = '0';
    // A left-over from an earlier reading. The window must show 0 and also clear the variable
    // itself, which is checked after it closes.
    data_vcc = 24.0;
    regzufkt[0][0] = '1';
    lastDrEinheit[0] = 0;
    sprache = 1;
    ScriptAnswers({Do([](int p) {
                       EXPECT_DOUBLE_EQ(wert(p, P_DATEN_SPEISSPG), 0.0);
                       EXPECT_EQ(CtrlInt(p, P_DATEN_SPEISSPG, Attr::TextColour), 0xA0A0A0);
                       EXPECT_EQ(CtrlInt(p, P_DATEN_STATINP, Attr::Dimmed), 1);
                       EXPECT_EQ(CtrlLabel(p, P_DATEN_ANAEIN), "Load pressure");
                       EXPECT_EQ(CtrlText(p, P_DATEN_ANAEIN_T1), "[bar]");
                       EXPECT_EQ(CtrlLabel(p, P_DATEN_DIGINP0), "DigInp1");
                       EXPECT_TRUE(SaveScreenshot(p, "achsdaten_offline_en.png"));
                   }),
                   Press("OK_TASTE")});
    ACHSDATEN();
    EXPECT_EQ(fromPc(), "");
    EXPECT_DOUBLE_EQ(data_vcc, 0.0);
}

TEST_F(Achsdaten, ANetworkWithoutACardOnLineIsRefused)
{
    netzOnline = 1;
    onlineFlag.fill('0');
    // The only answer is the one to the message. No press for the window is queued, because the
    // refusal comes before it opens.
    ScriptAnswers({MELDUNG_OK});
    ACHSDATEN();
    // Reset before the first ASSERT, which would leave the test at once on failure and carry
    // network operation over into the next one.
    netzOnline = 0;
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Momentan sind keine Achsregler\nin online Modus !");
    EXPECT_EQ(LastMessage()->icon, 3);
    EXPECT_EQ(fromPc(), "");
}

// The user closes the window while the program waits for the card's slow
// answer: one press does it, by key or by mouse, taken at the next turn of
// the window's loop. A press that got lost is given again only after a
// long while, so a second press shows the loss.
TEST_F(Achsdaten, OnePressClosesTheWindowWhileTheCardAnswersSlowly)
{
    struct Fall {
        const char *name;
        std::function<void(int)> druecken;
    };
    const Fall faelle[] = {
        {"Escape", [](int p) { UserKey(p, "Escape"); }},
        {"the key of Close", [](int p) { UserKey(p, "Alt+S"); }}, // "__Schliessen"
        {"a click on Close", [](int p) { MausKlick(p, FindCtrlByName(p, "OK_TASTE")); }},
    };
    link.emu.setLatency(0.1);
    const Haltnutzer karte(link.emu);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        int drucke = 0;
        double gezeigt = -1, gedrueckt = -1;
        // Plays the user from within the window's own event loop, as ACHSDATEN does not return
        // meanwhile. At 10 ms a tick, several ticks fall within the card's 100 ms delay, so one of
        // them finds an answer outstanding.
        QTimer wache;
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            const int p = TopPopup();
            if (p > 0 && gezeigt < 0)
                gezeigt = SteadySeconds();
            // The window reads on for a while before the user acts.
            if (p <= 0 || SteadySeconds() - gezeigt < 0.5 || !karte.karteSchuldet())
                return;
            if (gedrueckt >= 0 && SteadySeconds() - gedrueckt < TESTFRIST(30))
                return;
            // Noted before the press is given, so a tick arriving during it already counts it as
            // made.
            ++drucke;
            gedrueckt = SteadySeconds();
            f.druecken(p);
        });
        wache.start();
        ACHSDATEN();
        wache.stop();
        EXPECT_EQ(drucke, 1);
        EXPECT_EQ(TopPopup(), 0);
    }
}

// Axis 2 picked while the card addresses axis 1, under a wrong echo of
// the selection: `mal` the answers hit (three: one selection failed, sent
// again after the resynchronisation), -1 every one. The window shows axis
// 2's position, or the link error takes the card off line and no value of
// axis 1 is shown as axis 2's.
using AchsdatenAuswahl = Auswahlfall<Achsdaten>;

TEST_P(AchsdatenAuswahl, TheValuesShownAreTheChosenAxissOrNone)
{
    sprache = 1;
    const bool bleibt = immer();
    achsAnzahl[0] = achsAktiv[0] = 3;
    INIT_NETZ_ACHSEN();
    // Both axes get the same resolution, so the number shown tells whose it is: 12345 is 123.45
    // from axis 1, 55555 is 555.55 from axis 2.
    istAufl[1] = 0.01;
    gewaehlteKarte = gewaehlteAchse = 0;
    messwert(3, "12345"); // axis 1: 123.45
    link.emu.setMeasured(emu::Emulator::WIRED, 1, 0xE0, 3, "55555");
    double gezeigt = -1;
    int online = -1;
    std::vector<Answer> a = runden(2);
    a.push_back(Do([this](int p) {
        // Set only now, so the first rounds on axis 1 run undisturbed and the fault meets the
        // selection that the pick below causes.
        link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
        int i = -1;
        ASSERT_GE(GetIndexFromValue(p, P_DATEN_ACHSE, &i, NR_NETZ_ACHSE(0, 1, 0)), 0);
        EXPECT_EQ(UserSetIndex(p, P_DATEN_ACHSE, i), 1);
    }));
    // Only the lasting fault ends in a link error whose message needs an answer; after a passing
    // one the selection succeeds on being sent again.
    if (bleibt)
        a.push_back(Press(MELDUNG_OK));
    anhaengen(a, runden(3));
    a.push_back(Do([&](int p) {
        gezeigt = wert(p, P_DATEN_ISTWERT);
        online = onlineFlag[0];
    }));
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    ACHSDATEN();
    // Shows that the fault took effect; otherwise the passing case would succeed without having
    // tested anything.
    EXPECT_GT(link.emu.faultHits(0), 0) << "the selection was hit";
    link.emu.clearFaults();
    EXPECT_NE(gezeigt, 123.45) << "axis 1's position shown as axis 2's";
    if (!bleibt) {
        EXPECT_DOUBLE_EQ(gezeigt, 555.55);
        EXPECT_EQ(online, '1');
        EXPECT_FALSE(LINKFEHLER_GEZEIGT());
        return;
    }
    EXPECT_EQ(online, '0') << "broken off";
    EXPECT_TRUE(LINKFEHLER_GEZEIGT()) << "told in the user's language";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, AchsdatenAuswahl, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
