// The group write with its progress pop-up: the bar and its Cancel.
#include "analysis/Vorgabewerte.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "tests/support/Basislagen.h"
#include "tests/support/KartenStrecke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace uitest;

using Gruppensenden = Sendelage<KartenStrecke>;

// The bar as each poll of the progress pop-up finds it.
std::vector<Answer> balkenMitschreiben(std::vector<int> &balken, int polls)
{
    // Each answer holds balken by reference, so the caller's vector must outlive the scripted
    // answers.
    std::vector<Answer> a;
    for (int i = 0; i < polls; ++i)
        a.push_back(Do([&balken](int panel) {
                        // If the read leaves v untouched, -1 is recorded, which cannot be mistaken
                        // for a bar standing at 0.
                        int v = -1;
                        GetCtrlVal(panel, P_STATUS_PROZENT, &v);
                        balken.push_back(v);
                    }).On("P_STATUS"));
    return a;
}

TEST_F(Gruppensenden, EveryGroupOfTheSecondAxis)
{
    karteTauschen(emu::cardSpec("QM4KK", '9'));
    achse(1);
    std::vector<int> balken;
    // Thirteen polls match the thirteen commands, and the first finds the bar still at 0. The
    // second pass of C3 and of C4 adds no step, so 20 and 26 appear twice. The last poll follows
    // ten different commands: 10 * 100 / 15 = 66.6, cut to 66.
    ScriptAnswers(balkenMitschreiben(balken, 13));
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C0 C2 C3 C3 C4 C4 C5 C6 C7 C8 CC CF CF");
    // One fifteenth per group command written, as each poll finds the bar.
    EXPECT_EQ(balken, (std::vector<int>{0, 6, 13, 20, 20, 26, 26, 33, 40, 46, 53, 60, 66}));
    EXPECT_EQ(drIstGruppe, 1) << "the set written last";
    EXPECT_EQ(fromPc().back(), static_cast<char>(MC_OFF));
    ASSERT_FALSE(ShownWindows().empty());
    EXPECT_EQ(ShownWindows().front().panel, "P_STATUS");
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppensenden, EveryGroupOfTheFirstAxisFillsTheCardsSets)
{
    std::vector<int> balken;
    // Beyond what the second axis sends, this one sends C9, CB and six CD, one per recording
    // channel, which makes 21 polls.
    ScriptAnswers(balkenMitschreiben(balken, 21));
    lastDrAufl[nrAktA] = {0.25, 0.5};
    lastDrSigTyp[nrAktA] = {3, 4};
    stellVer[nrAktA] = {1.25, 2.5};
    drPVerst[nrAktA] = {0.5, 0.75};
    sigAufzTyp = {1, 2, 3, 4, 5, 6};
    // Starting on set 1 makes the order visible: group E goes out for set 1, then for set 0, and
    // the selector stays there.
    regParGruppe = 1;
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0), 0);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C0 C2 C3 C3 C4 C4 C5 C6 C7 C8 C9 CB CC CD CD CD CD CD CD CF CF");
    EXPECT_EQ(aufKarte(0, 0xD3, 0x2F, 0), "0.25");
    EXPECT_EQ(aufKarte(0, 0xD3, 0x2F, 1), "0.5");
    EXPECT_EQ(aufKarte(0, 0xD3, 0x2C, 1), "4");
    EXPECT_EQ(aufKarte(0, 0xD4, 0x21, 0), "10") << "1.25 / f_prozent";
    EXPECT_EQ(aufKarte(0, 0xD4, 0x21, 1), "20");
    EXPECT_EQ(regParGruppe, 0) << "the current set first, then the other";
    EXPECT_EQ(aufKarte(0, 0xDF, 0x22, 1), "6") << "0.75 / f_prozent";
    for (int kanal = 0; kanal < 6; ++kanal)
        EXPECT_EQ(aufKarte(0, 0xDD, 0x22, kanal), std::to_string(kanal + 1));
    EXPECT_EQ(sigAufzKanal, 5);
    EXPECT_EQ(karte().strayPositions(), 0);
}

TEST_F(Gruppensenden, TransferModeShowsTheBarAndCanBeCancelled)
{
    // In this mode the bar is scaled to the groups asked for: C and D are two steps of 50, not two
    // fifteenths.
    uebertragungsModus = 2;
    std::vector<int> balken;
    ScriptAnswers(balkenMitschreiben(balken, 2));
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_C_TO_MC, 2, 0), 0);
    EXPECT_EQ(balken, (std::vector<int>{0, 50})) << "50 % after each step";
    EXPECT_EQ(befehle(0xC0, 0xCF), "C2 C3");

    link.emu.clearLog();
    // Cancel is pressed at the first poll, yet C2 is still in the log; what the press prevents is
    // the start of C3.
    ScriptAnswers({Press("ABBR").On("P_STATUS")});
    EXPECT_EQ(WERTE_SENDEN(PARA_GRP_C_TO_MC, 2, 0), 2);
    EXPECT_EQ(befehle(0xC0, 0xCF), "C2");
    EXPECT_EQ(received(MC_OFF), 0) << "a cancelled write ends without MC_OFF";
    // The cancelled write left MC_OFF out, so it is sent here by hand.
    STEUER_BEFEHLE(MC_OFF, 0);
}

} // namespace
