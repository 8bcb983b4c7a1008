// The signal assignment against a card on the emulator and off line: each
// change in group O of its channel, the result that tells the recording
// window what changed, the question before recorded samples are lost, the
// digital trigger, the sub-selection rings, Cancel; the groups of the
// signal rings; and its look in German and English.
#include "analysis/Aufzpuffer.h"
#include "analysis/Signalzuordnung.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialoghaken.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "resources/zuordnung.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Drives the signal assignment dialog by script, on line and off line, and checks what it returns,
// what it leaves in the global recording settings and what the card then holds. The result is 0
// for no change or Cancel, 2 when only scales or offsets changed and 1 for other changes. The
// fixture gives the six channels known settings, reads the signal catalogue and counts through a
// hook how often the samples are discarded. oeffnen() loads the panel once and leaves it there
// after the dialog returns, so a test can still read its controls. The last tests call the
// grouping and comparison functions directly.
constexpr int O_LESEN = 0xDD;
// The codes under which the card keeps a channel's scale, the sample time and the trigger level
// within group O.
constexpr int SKAL_CODE = 0x23, STIME_CODE = 0x25, LEVEL_CODE = 0x27;

// Raised by the hook set in SetUp. It stands outside the fixture, so the hook needs no capture.
int verworfen = 0;

// Chooses group g in the signal ring of channel k.
Answer gruppeWaehlen(int k, int g)
{
    // The ring lists only some groups and in its own order, so the group number has to be turned
    // into an index first.
    return Do([k, g](int p) {
        int index = -1;
        ASSERT_GE(GetIndexFromValue(p, P_SIGZUORD_SIGNAL0 + k, &index, g), 0) << "group " << g;
        EXPECT_EQ(UserSetIndex(p, P_SIGZUORD_SIGNAL0 + k, index), 1);
    });
}

class Zuordnung : public DialogStrecke
{
  protected:
    void SetUp() override
    {
        DialogStrecke::SetUp();
        for (std::size_t k = 0; k < 6; ++k) {
            aufzKanalAktiv[k] = 1;
            // A different signal for each channel, its code equal to the channel number, so a
            // restored or mixed-up channel can be told from its neighbours.
            sigAufzTyp[k] = int(k); // setpoint 1, 2, actual value 1, 2, difference 1, 2
            sigAufzAufl[k] = 1.0;
            sigAufzOffset[k] = 0.0;
        }
        sigAufzSTime = 0.01;
        trigKanal = 0;
        trigLevel = 5.0;
        trigFlanke = 0;
        // In this state changes are taken without a question; the sample time test sets 2 to get
        // one.
        aufzStatus = 1;
        achsname[0] = "Hub";
        achsname[1] = "<<DEFAULT>>";
        verworfen = 0;
        istAufl[0] = istAufl[1] = 0.01;
        SKAL_FAKTOR_AUFZ(0, 0, 1);
        dialogHaken.aufzeichnungInit = [] { ++verworfen; };
        LESE_AUFZ_TYPEN(katalog);
        // Cleared after the catalogue is read, so received() and fromPc() count only what the
        // dialog itself sends.
        link.emu.clearLog();
    }
    void TearDown() override
    {
        if (zp > 0)
            DiscardPanel(zp);
        // The hook is taken out, so nothing that runs after this test adds to the counter.
        dialogHaken.aufzeichnungInit = nullptr;
        aufzStatus = 0;
        DialogStrecke::TearDown();
    }
    int oeffnen()
    {
        if (zp <= 0)
            zp = SIGZUORD_LADEN(0, katalog);
        return SIGNAL_ZUORDNUNG(zp, 0, katalog);
    }
    std::optional<std::string> kanalAufKarte(int kanal, int code)
    {
        // Empty when the card holds nothing under that code for the channel.
        return karte().storedIn(0, O_LESEN, code, kanal);
    }
    AufzKatalog katalog{};
    int zp = 0;
};

TEST_F(Zuordnung, OnlyAScaleChangedReturnsTwoWithoutAQuestion)
{
    aufzStatus = 3;
    // Taken before the dialog opens, so the check below proves that channel 1 was left alone,
    // whatever it held.
    const auto nachbar = kanalAufKarte(1, SKAL_CODE);
    ScriptAnswers({TypeInto("SKALIER2", "2.5"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
    EXPECT_EQ(oeffnen(), 2);
    EXPECT_DOUBLE_EQ(sigAufzAufl[2], 2.5);
    EXPECT_EQ(kanalAufKarte(2, SKAL_CODE), "2.5") << "channel 2 of group O";
    EXPECT_EQ(kanalAufKarte(1, SKAL_CODE), nachbar) << "not another channel";
    EXPECT_TRUE(meldungen().empty());
    // One 0xA4 goes with a confirmed change; Cancel sends 0xA5 instead, as its own test shows.
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(verworfen, 0);
    EXPECT_EQ(datenGeaendert[0], '0') << "the slot's flag is not the dialog's";
}

TEST_F(Zuordnung, ASampleTimeChangeWithSamplesAsksAndCancelOnItKeepsTheDialogOpen)
{
    aufzStatus = 2;
    // The first OK brings the question, Cancel on it returns to the dialog with the new sample
    // time still entered, and the second OK with OK on its question goes through.
    ScriptAnswers({TypeInto("SAMPTIME", "0.1"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE"), FRAGE_ABBR,
                   weiter(), Press("OK_TASTE"), FRAGE_OK});
    EXPECT_EQ(oeffnen(), 1);
    EXPECT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(verworfen, 1) << "the samples discarded once, after OK on the question";
    EXPECT_DOUBLE_EQ(sigAufzSTime, 0.1);
    // 0.1 in the program becomes 100 on the card.
    EXPECT_EQ(karte().stored(0, O_LESEN, STIME_CODE), "100") << "in milliseconds";
    EXPECT_EQ(received(0xA4), 1);
}

TEST_F(Zuordnung, CancelRestoresEveryChangedRowAndReloadsOnce)
{
    // Three kinds of change in three channels: an offset in channel 1, another signal in channel 4
    // and channel 5 switched off.
    ScriptAnswers({TypeInto("OFFSET1", "3"), PressKey("Tab"), ruhen(), ruhen(), gruppeWaehlen(4, 10),
                   Press("KAN5"), ruhen(), Press("ABBR_TASTE")});
    EXPECT_EQ(oeffnen(), 0);
    EXPECT_DOUBLE_EQ(sigAufzOffset[1], 0.0);
    EXPECT_EQ(sigAufzTyp[4], 4);
    EXPECT_EQ(aufzKanalAktiv[5], 1);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_EQ(received(0xA4), 0);
    int g = -1;
    GetCtrlVal(zp, P_SIGZUORD_SIGNAL4, &g);
    // Code 4 belongs to group 2, and the ring shows groups, not codes.
    EXPECT_EQ(g, 2) << "the ring shows the entry signal again";
}

TEST_F(Zuordnung, ADigitalTriggerSignalSetsTheLevelByTheSlope)
{
    // Channel 0 is the trigger channel, so a digital signal there also changes the trigger: the
    // level field is dimmed and loses its unit, and the level follows the slope, 0.0 for slope 0
    // and 1.0 for slope 1.
    ScriptAnswers({gruppeWaehlen(0, 5), ruhen(), Do([](int p) {
                       int dim = -1;
                       GetCtrlAttribute(p, P_SIGZUORD_TRIGLEV, Attr::Dimmed, &dim);
                       EXPECT_EQ(dim, 1);
                       EXPECT_DOUBLE_EQ(trigLevel, 0.0);
                       EXPECT_EQ(CtrlText(p, P_SIGZUORD_LEVEINH), "");
                   }),
                   PickIndex("TRIGPOL", 1), ruhen(), Do([](int) { EXPECT_DOUBLE_EQ(trigLevel, 1.0); }),
                   Press("OK_TASTE")});
    EXPECT_EQ(oeffnen(), 1);
    EXPECT_EQ(sigAufzTyp[0], 9) << "digital input 1 (code 9 on this card)";
    EXPECT_EQ(karte().stored(0, O_LESEN, LEVEL_CODE), "1") << "a digital level, not in the former signal's unit";
}

TEST_F(Zuordnung, SubSelectionRings)
{
    ScriptAnswers({gruppeWaehlen(3, 10), ruhen(), Do([](int p) {
                       int n = -1, dim = -1;
                       GetNumListItems(p, P_SIGZUORD_ACHSE3, &n);
                       GetCtrlAttribute(p, P_SIGZUORD_ACHSE3, Attr::Dimmed, &dim);
                       EXPECT_EQ(n, 1) << "the supply voltage has no sub-selection";
                       EXPECT_EQ(dim, 1);
                       GetNumListItems(p, P_SIGZUORD_ACHSE0, &n);
                       EXPECT_EQ(n, 2) << "the two axes of this card";
                       std::string label;
                       GetLabelFromIndex(p, P_SIGZUORD_ACHSE0, 0, &label);
                       // The first axis appears under the name set for it in SetUp.
                       EXPECT_EQ(label, "Hub");
                       GetNumListItems(p, P_SIGZUORD_ACHSE1, &n);
                   }),
                   gruppeWaehlen(2, 8), ruhen(), Do([](int p) {
                       int n = -1;
                       GetNumListItems(p, P_SIGZUORD_ACHSE2, &n);
                       EXPECT_EQ(n, 4) << "analog inputs 5 to 8";
                   }),
                   Press("OK_TASTE")});
    EXPECT_EQ(oeffnen(), 1);
    // The settings hold signal codes, not group numbers: group 10 gives code 40 and group 8 gives
    // code 35.
    EXPECT_EQ(sigAufzTyp[3], 40);
    EXPECT_EQ(sigAufzTyp[2], 35);
}

TEST_F(Zuordnung, AnUnknownUnitOfTheParameterSetShowsAQuestionMark)
{
    // The unit is global and SetUp does not set it, so the test puts it back itself.
    const int vorher = wegEinheit[0];
    wegEinheit[0] = 99;
    ScriptAnswers({Do([](int p) { EXPECT_EQ(CtrlLabel(p, P_SIGZUORD_SKALIER0), "[?]"); }), Press("ABBR_TASTE")});
    EXPECT_EQ(oeffnen(), 0);
    wegEinheit[0] = vorher;
}

TEST_F(Zuordnung, OffLineNothingIsSentAndScreenshotsInGermanAndEnglish)
{
    onlineFlag[0] = '0';
    for (int s : {0, 1}) {
        sprache = s;
        // The first pass leaves 4 here. Without going back to 1.0 the second would type the same
        // value and find no change to report as 2.
        sigAufzAufl[0] = 1.0;
        // The panel is loaded anew for each language, since oeffnen() would otherwise reuse the
        // one with the German captions.
        if (zp > 0)
            DiscardPanel(zp);
        zp = 0;
        ScriptAnswers({Do([s](int p) {
                           EXPECT_TRUE(SaveScreenshot(p, s ? "signalzuordnung_en.png" : "signalzuordnung_de.png"));
                       }),
                       TypeInto("SKALIER0", "4"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE")});
        EXPECT_EQ(oeffnen(), 2);
    }
    EXPECT_EQ(fromPc(), "");
}

TEST(SignalGruppen, TheRingsOfferTheVisibleGroupsInRowOrder)
{
    AufzKatalog k{};
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = {int(i), int(i), -1, -1, 2, 2, 0};
    k[0].gruppe = 1;
    k[1].gruppe = 0;
    k[2].gruppe = 1;
    k[3].gruppe = 12;
    k[4].gruppe = 5;
    bool gross = false;
    // Groups come in the order of their first row and once each: 1, 0, 1, 12, 5 gives 1, 0, 5,
    // with the second 1 dropped and 12 not offered.
    EXPECT_EQ(SIGNAL_GRUPPEN(k, &gross), (std::vector<int>{1, 0, 5}));
    EXPECT_TRUE(gross);
}

TEST(SignalGruppen, TheResultTellsWhatChanged)
{
    AufzEinstellung a{};
    AufzEinstellung b = a;
    EXPECT_EQ(SIGZUORD_ERGEBNIS(a, b), 0);
    b.offset[3] = 1;
    EXPECT_EQ(SIGZUORD_ERGEBNIS(a, b), 2);
    // The offset still differs, so this shows that a changed trigger outranks a changed offset: 1,
    // not 2.
    b.trigFlanke = 1;
    EXPECT_EQ(SIGZUORD_ERGEBNIS(a, b), 1);
    // Back to equal settings, so the switched channel alone accounts for the result.
    b = a;
    b.aktiv[0] = 1;
    EXPECT_EQ(SIGZUORD_ERGEBNIS(a, b), 1);
}

} // namespace
