// The group read with its progress pop-up and the save it asks for first.
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using namespace uitest;

// Prepares a connected card with axis 0 chosen and an empty log, so that the byte sequences
// checked in the tests hold only what the read itself sent.
class Gruppenlesen : public KartenStrecke
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        achse(0);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        // These are globals that outlive the test, so they are put back before the base class
        // takes the link down.
        netzBetrieb = netzOnline = 0;
        datenGeaendert.fill('0');
        KartenStrecke::TearDown();
    }
};

TEST_F(Gruppenlesen, EveryGroupOfTheSecondAxis)
{
    achse(1);
    aufKarteSetzen(1, 0xD2, 0x21, "30");    // imin_A
    aufKarteSetzen(1, 0xD4, 0x22, "8", 1);  // pAnteil, set 1
    aufKarteSetzen(1, 0xDF, 0x22, "12", 1); // drPVerst, set 1
    std::vector<int> balken;
    std::vector<Answer> polls;
    // Eleven answers, one for each time the read polls its pop-up. Each only notes the percentage
    // shown at that moment and presses nothing, so the read runs on.
    for (int i = 0; i < 11; ++i)
        polls.push_back(Do([&balken](int panel) {
                            int v = -1;
                            GetCtrlVal(panel, P_STATUS_PROZENT, &v);
                            balken.push_back(v);
                        }).On("P_STATUS"));
    ScriptAnswers(polls);
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 1), 0);
    EXPECT_EQ(befehle(0xD0, 0xDF), "D0 D1 D2 D3 D3 D4 D4 D5 D6 D7 D8 DC DF DF");
    // Groups D, E and Q hold two sets, and a selector goes out for each set: two of C3, C4 and CF
    // match the doubled D3, D4 and DF above.
    EXPECT_EQ(befehle(0xC0, 0xCF), "C3 C3 C4 C4 CF CF") << "the selectors of D, E and Q";
    EXPECT_EQ(balken.size(), 11u);
    EXPECT_EQ(balken.back(), 81) << "each step shows the count before it";
    // The card holds raw numbers: 30 times 0.5 is 15.0, and below 8 times 0.125 is 1.0.
    EXPECT_DOUBLE_EQ(imin_A[nrAktA], 15.0) << "times f_magnetstrom";
    EXPECT_DOUBLE_EQ(pAnteil[nrAktA][1], 1.0) << "times f_prozent";
    EXPECT_DOUBLE_EQ(drPVerst[nrAktA][1], 1.5);
    EXPECT_EQ(drIstGruppe, 1);
    EXPECT_EQ(regParGruppe, 1);
    EXPECT_EQ(drRegParGruppe, 0) << "back where it started";
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppenlesen, SaveFirstThatSavesNothingReadsNothing)
{
    // Marks the data as changed; together with the last argument 1 of the read this brings up the
    // question about saving.
    datenGeaendert[0] = '1';
    ScriptAnswers({"TASTE_JA", ChooseFile("")}); // the save dialog cancelled
    // Agreeing to save and then choosing no file must stop the read before the first byte, since
    // it would overwrite the unsaved values.
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, ALLE_LESEGRUPPEN, 0, 1), LESEN_NICHT_GESPEICHERT);
    EXPECT_EQ(fromPc(), "");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Sollen die Daten in eine Datei gespeichert werden?");
    // Declining the save is a decision to go on, so the read runs and asks for its one group.
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(WERTE_LESEN(PARA_GRP_A_TO_PC, 1, 0, 1), 0);
    EXPECT_EQ(befehle(0xD0, 0xDF), "D0");
}

} // namespace
