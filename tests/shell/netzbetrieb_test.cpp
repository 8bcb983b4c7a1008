// The network operating mode: the transition codes of every pair of
// states, the refusals with their messages, and the dialog against an
// emulated master.
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "shell/Netzbetrieb.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace uitest;

namespace
{

// One change of state with the card flags it happens under and the code it must give. The new
// state stands before the old one, in the argument order of NETZ_ZUSTAND_UEBERGANG, so {1, 1, 0,
// 1, '1', '0', 9} is the change from 0/1 to 1/1 with the card on line and the master off line.
struct Uebergang {
    int neuB, neuO, altB, altO;
    char karte;  // onlineFlag of the current slot 0
    char master; // onlineFlag of the master's slot 3
    int code;
};

class Netzbetrieb : public UiTest
{
  protected:
    void TearDown() override
    {
        // These globals outlive the test, so they go back to off here, before the base class tears
        // down.
        netzBetrieb = netzOnline = 0;
        onlineFlag.fill('0');
        UiTest::TearDown();
    }
};

TEST_F(Netzbetrieb, TransitionCodes)
{
    // The same change can give different codes, because the flags count too: 1/1 to 0/0 gives 14,
    // 15, 16 or 17 depending on which of card and master are on line. The last row asks for
    // "connected" without network operation and gets -1.
    const Uebergang faelle[] = {
        {1, 1, 1, 1, '1', '1', 0},  {1, 0, 0, 0, '0', '0', 5},  {1, 1, 0, 0, '0', '0', 56},
        {1, 1, 0, 1, '1', '0', 9},  {1, 0, 0, 0, '1', '0', 10}, {0, 0, 1, 0, '1', '1', 8},
        {0, 0, 1, 1, '0', '0', 14}, {0, 0, 1, 1, '0', '1', 15}, {0, 0, 1, 1, '1', '0', 16},
        {0, 0, 1, 1, '1', '1', 17}, {1, 1, 1, 0, '1', '1', 6},  {1, 0, 1, 1, '0', '1', 7},
        {1, 0, 1, 1, '1', '1', 11}, {0, 1, 0, 0, '0', '0', -1},
    };
    // The '3' at index 3 makes slot 3 the master, which is why the loop sets onlineFlag[3].
    // QM4_nummer 0 makes slot 0 the current card.
    netzKonfig = "11132222222222222";
    QM4_nummer = 0;
    for (const Uebergang &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.altB << f.altO << "->" << f.neuB << f.neuO << " card " << f.karte
                                        << " master " << f.master);
        onlineFlag[0] = f.karte;
        onlineFlag[3] = f.master;
        EXPECT_EQ(NETZ_ZUSTAND_UEBERGANG(f.neuB, f.neuO, f.altB, f.altO), f.code);
    }
    netzKonfig = "11112222222222222";
    // The last row left onlineFlag[3] at '0'. With a master configured, these flags gave 16 for
    // this change; without one the result is 14.
    onlineFlag[0] = '1';
    EXPECT_EQ(NETZ_ZUSTAND_UEBERGANG(0, 0, 1, 1), 14) << "no master in the configuration";
}

TEST_F(Netzbetrieb, RefusedTransitionsSayWhyAndChangeNothing)
{
    const std::pair<int, std::string> faelle[] = {
        {9, "Bitte schalten Sie zuerst in OffLine Modus,\n(Menü 'Datei_On Line/Off Line')"},
        {16, "Bitte schalten Sie zuerst die Netzverbindung aus,\nund verlassen Sie das Menü mit "
             "'OK'\nSchalten Sie im zweiten Schritt den Netzbetrieb aus."},
        {-1, "Ungültige Netzeinrichtung !"},
        {42, "Dieser Uebergang ist momentan nicht aktiv !"},
    };
    for (const auto &[code, text] : faelle) {
        SCOPED_TRACE(code);
        // The answer has to be queued before the call, because the message is shown and answered
        // inside NETZ_BETRIEB_MUT.
        ScriptAnswers({"TASTE_NEIN"});
        EXPECT_EQ(NETZ_BETRIEB_MUT(code), -1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, text);
    }
}

TEST_F(Netzbetrieb, TheDialogSwitchesNetworkOperationOnAndCancelKeepsIt)
{
    QM4_nummer = 0;
    onlineFlag.fill('0');
    ScriptAnswers({Do([](int panel) {
                       Commit(panel, "NETZ_BETR");
                   }),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(NETZBETRIEB_SETZEN(), 0);
    EXPECT_EQ(netzBetrieb, 0) << "Cancel";
    ScriptAnswers({Do([](int panel) {
                       Commit(panel, "NETZ_BETR");
                   }),
                   Press("OK_TASTE")});
    EXPECT_EQ(NETZBETRIEB_SETZEN(), 2);
    EXPECT_EQ(netzBetrieb, 1);
    EXPECT_EQ(netzOnline, 0);
    // OK reaches every card slot, not just the current one.
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        EXPECT_EQ(anzHwAchsen[k], 2);
        EXPECT_EQ(hwKonfig[k][10], '2');
    }
    // Ticking "connected" on a card that is on line is refused.
    netzBetrieb = 0;
    onlineFlag[0] = '1';
    ScriptAnswers({Do([](int panel) {
                       Commit(panel, "NETZ_ONLINE");
                   }),
                   Press("OK_TASTE"), "TASTE_NEIN"});
    // The last answer closes the refusal. The result is 3 instead of the 2 of an accepted change,
    // and both flags stay at 0.
    EXPECT_EQ(NETZBETRIEB_SETZEN(), 3);
    EXPECT_EQ(netzBetrieb, 0);
    EXPECT_EQ(netzOnline, 0);
}

} // namespace
