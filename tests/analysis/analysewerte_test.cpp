// The individual analysis window: its plan, and the window against the
// emulated card.
#include "analysis/Analysewerte.h"
#include "communication/Befehle.h"
#include "communication/Deskriptor.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/analysewerte.h"
#include "tests/support/Livestrecke.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace uitest;

// Values fill the window in pairs, left column then right: an even index i goes to display i/2, an
// odd one to 10 + i/2. Index 3 therefore lands on display 11 and index 19 on the last one, 19.
TEST(Analyseplan, DisplaysFillTwoColumnsAndThePanelShrinks)
{
    const std::vector<int> fuenf = {ANALYSE_ANZEIGE(0), ANALYSE_ANZEIGE(1), ANALYSE_ANZEIGE(2), ANALYSE_ANZEIGE(3),
                                    ANALYSE_ANZEIGE(4)};
    EXPECT_EQ(fuenf, (std::vector<int>{0, 10, 1, 11, 2}));
    EXPECT_EQ(ANALYSE_ANZEIGE(19), 19);
    struct Fall {
        int n, schrumpf;
    };
    // The shrink is the number of the ten rows left empty, with a half-filled row counted as used:
    // five values take three rows and leave 7, while 19 still need all ten.
    for (Fall f : {Fall{5, 7}, Fall{20, 0}, Fall{1, 9}, Fall{2, 9}, Fall{19, 0}})
        EXPECT_EQ(ANALYSE_SCHRUMPF(f.n), f.schrumpf) << f.n;
}

// The answer length is the number of channels, plus one for a network role ('1' or '2') and one
// for the status word that version ';' brings. A channel's factor is its scale times its
// resolution, here 2.0 * 0.5 = 1.0, and its step is ten to the minus decimals.
TEST(Analyseplan, AnswerFactorsAndSteps)
{
    std::vector<AnalyseKanalInfo> k(3);
    k[0].Skalfaktor = 2.0;
    k[0].Aufloesung = 0.5;
    k[0].Dezimalstellen = 2;
    k[1].Dezimalstellen = 12;
    k[2].Dezimalstellen = -1;
    const Analyseplan mitAllem = ANALYSE_PLAN(k, 3, '2', ';');
    EXPECT_EQ(mitAllem.antwort, 5) << "values, network status, card status word";
    ASSERT_EQ(mitAllem.faktor.size(), 5u);
    EXPECT_DOUBLE_EQ(mitAllem.faktor[0], 1.0);
    // Index 4 is the status word, which has to pass through unscaled.
    EXPECT_DOUBLE_EQ(mitAllem.faktor[4], 1.0);
    EXPECT_DOUBLE_EQ(mitAllem.schritt[0], 0.01);
    EXPECT_DOUBLE_EQ(mitAllem.schritt[1], 1e-12) << "rounded to its own step";
    EXPECT_EQ(mitAllem.praezision[1], 0) << "but shown without decimals";
    // Negative decimals count as none, so the step is 1 and not 10.
    EXPECT_DOUBLE_EQ(mitAllem.schritt[2], 1.0);

    EXPECT_EQ(ANALYSE_PLAN(k, 3, 'X', ':').antwort, 3) << "no network role, no status word";
    EXPECT_EQ(ANALYSE_PLAN(k, 25, 'X', ':').anzahl, 3) << "never more than the list holds";
    // A negative count is taken as zero channels, which leaves just the network status and the
    // status word.
    EXPECT_EQ(ANALYSE_PLAN(k, -1, '1', ';').antwort, 2);
}

// Runs the window on axis 0 against the emulated card. A test first puts the channel list and raw
// values on the card, then scripts its answers, and calls ACHSDATEN_IND last, because that call
// works through the script before it returns.
class Analysefenster : public Livestrecke
{
  protected:
    void SetUp() override
    {
        Livestrecke::SetUp();
        achse(0);
        // Cleared for each test, so that a '1' found later comes from this test's own run.
        analyseKanalGelesen.fill('0');
        ANAL_MESSPAR_INDIV(0);
    }
    void kanaele()
    {
        // Each row holds scale factor, resolution, decimals, name and unit. The third channel has
        // factor 2 and resolution 1, so a raw 7 shows as 14.
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.descriptors.list(ANALYSE_CONFIG_TO_PC) = emu::DescriptorLists::numbered(
                {{"1", "0.1", "1", "Druck A", "bar"}, {"1", "0.01", "2", "Weg", "mm"}, {"2", "1", "0", "Zyklen", ""}});
        });
    }
    // The card's raw values and its status word.
    void werte(long long a, long long b, long long c, long long status = 0)
    {
        // The status word must come last, behind the three channel values, as the plan lays out
        // the answer.
        link.emu.setBlockNumbers(emu::Emulator::WIRED, 0x35, {a, b, c, status});
    }
    // Takes the value's index, not the display's: index 1 is read from the tenth control after
    // P_DATEN_IN_WERT_0. This relies on the display constants being consecutive.
    static double wert(int panel, int i)
    {
        double v = 0;
        GetCtrlVal(panel, P_DATEN_IN_WERT_0 + ANALYSE_ANZEIGE(i), &v);
        return v;
    }
};

// Reads the displays twice in one opening of the window, changing the card's values in between.
// Raw 125 at 0.1 gives 12.5, and the later 130 gives 13.0 without the window being reopened.
TEST_F(Analysefenster, ValuesOfTheCardAppearWhileTheCardIsHeldOnLine)
{
    kanaele();
    werte(125, 4321, 7);
    onlineFlag[0] = '0';
    std::vector<double> zuerst, spaeter;
    std::string titel, einheit, okText;
    int hoehe = 0, sichtbar = 1;
    std::vector<Answer> a;
    anhaengen(a, runden(3, "P_DATEN_IN"));
    a.push_back(Do([&](int p) {
                    zuerst = {wert(p, 0), wert(p, 1), wert(p, 2)};
                    GetPanelAttribute(p, Attr::Title, &titel);
                    GetPanelAttribute(p, Attr::Height, &hoehe);
                    // Three values occupy displays 0, 10 and 1, so display 3 is one that must be
                    // hidden.
                    GetCtrlAttribute(p, P_DATEN_IN_WERT_3, Attr::Visible, &sichtbar);
                    einheit = CtrlText(p, P_DATEN_IN_EINH_0 + ANALYSE_ANZEIGE(1));
                    okText = CtrlLabel(p, P_DATEN_IN_OK_TASTE);
                    EXPECT_EQ(onlineFlag[0], '1') << "the card counts as on line";
                    SaveScreenshot(p, "analysewerte_de.png");
                    werte(130, 4321, 8);
                }).On("P_DATEN_IN"));
    anhaengen(a, runden(3, "P_DATEN_IN"));
    a.push_back(Do([&](int p) { spaeter = {wert(p, 0), wert(p, 1), wert(p, 2)}; }).On("P_DATEN_IN"));
    a.push_back(Press("OK_TASTE").On("P_DATEN_IN"));
    ScriptAnswers(a);
    ACHSDATEN_IND();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(zuerst, (std::vector<double>{12.5, 43.21, 14.0}));
    EXPECT_EQ(spaeter, (std::vector<double>{13.0, 43.21, 16.0}));
    EXPECT_EQ(titel, "Achsreglerdaten individuell (Online)");
    EXPECT_EQ(einheit, "mm");
    EXPECT_EQ(okText, "__Schliessen");
    EXPECT_EQ(sichtbar, 0) << "the displays beyond the card's values are hidden";
    // Three values need two rows, so eight rows of 44 go: 526 - 352 = 174.
    EXPECT_EQ(hoehe, 40 + 10 * 44 + 46 - 8 * 44) << "two rows used";
    EXPECT_EQ(onlineFlag[0], '0') << "off line again afterwards";
    EXPECT_EQ(analyseKanalGelesen[0], '1');
    EXPECT_EQ(TopPopup(), 0);
}

TEST_F(Analysefenster, EnglishScreenshotAndAChangedStatusWord)
{
    kanaele();
    werte(1, 2, 3, 0x40);
    sprache = 1;
    // Zeroed first, so that 0x40 can only have come from the card's answer.
    qm4_status = 0;
    std::string titel;
    std::vector<Answer> a = runden(2, "P_DATEN_IN");
    a.push_back(Do([&](int p) {
                    GetPanelAttribute(p, Attr::Title, &titel);
                    SaveScreenshot(p, "analysewerte_en.png");
                }).On("P_DATEN_IN"));
    a.push_back(Press("OK_TASTE").On("P_DATEN_IN"));
    ScriptAnswers(a);
    ACHSDATEN_IND();
    EXPECT_EQ(titel, "Axis controller individual values (online)");
    EXPECT_EQ(qm4_status, 0x40) << "the card status word of the answer";
}

// The channel list is deliberately not put on the card here.
TEST_F(Analysefenster, ACardWithoutValuesGetsAMessageAndNoWindow)
{
    ScriptAnswers({MELDUNG_OK});
    ACHSDATEN_IND();
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Der Achsregler weist keine\nindividuellen Analyseparameter auf !");
    EXPECT_EQ(LastMessage()->icon, 3);
    // Looks through all windows shown during the run, since one that opened and closed again would
    // no longer be on top.
    for (const ShownWindow &w : ShownWindows())
        EXPECT_NE(w.panel, "P_DATEN_IN");
}

TEST_F(Analysefenster, AFailedReadIsReportedAndTheLastValuesStay)
{
    kanaele();
    werte(125, 4321, 7);
    double danach = 0;
    int polls = 0;
    // The first steps let good values arrive before the block is spoiled. It keeps its four
    // entries, so it is the unreadable text that makes the read fail and not a wrong count. The
    // display is read again only after the message is confirmed.
    ScriptAnswers({Do([](int) {}).On("P_DATEN_IN"), Do([](int) {}).On("P_DATEN_IN"),
                   Do([&](int) { link.emu.setBlock(emu::Emulator::WIRED, 0x35, {"kaputt", "x", "y", "z"}); })
                       .On("P_DATEN_IN"),
                   Press(MELDUNG_OK),
                   Do([&](int p) {
                       danach = wert(p, 0);
                       ++polls;
                   }).On("P_DATEN_IN"),
                   Press("OK_TASTE").On("P_DATEN_IN")});
    ACHSDATEN_IND();
    EXPECT_EQ(PendingAnswers(), 0);
    const ShownWindow *m = nullptr;
    for (const ShownWindow &w : ShownWindows())
        if (w.kind == 0)
            m = &w;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, "Messwerte oder Kommunikation fehlerhaft !");
    EXPECT_EQ(m->icon, 4);
    EXPECT_DOUBLE_EQ(danach, 12.5) << "the window stays with the last values";
}

} // namespace
