// The controller-type dialog against a card on the emulator and off line:
// a type change sent to every hardware axis of the card, the card rewritten
// or the change undone, the additional function, OK and Cancel; its look
// in German and English.
#include "communication/Linkglobals.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Konfig.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "resources/konfig.h"
#include "tests/support/Dialogstrecke.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

constexpr int GRUPPE_A_LESEN = 0xD0;

class Reglertyp : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        vorher = dialogHaken;
        dialogHaken.karteNeuSchreiben = [](int) {
            ++geschrieben;
            return ergebnis;
        };
        geschrieben = 0;
        ergebnis = 0;
        datNeuLesen[0] = '0';
        regzufkt[0] = {'0', '0', '0', '0', '0'};
        reglertyp[0] = {'0', '0'};
        achsAnzahl[0] = achsAktiv[0] = 1;
        INIT_NETZ_ACHSEN();
    }
    void TearDown() override
    {
        dialogHaken = vorher;
        reglertyp[0] = {'0', '0'};
        Dialogstrecke::TearDown();
    }
    // The values the type ring offers.
    static std::vector<int> angeboten(int p)
    {
        int n = 0;
        GetNumListItems(p, P_REGLTYP_REGTYP, &n);
        std::vector<int> v;
        for (int i = 0; i < n; ++i) {
            int wert = -1;
            GetValueFromIndex(p, P_REGLTYP_REGTYP, i, &wert);
            v.push_back(wert);
        }
        return v;
    }
    static int indexVon(int p, int typ)
    {
        int i = -1;
        GetIndexFromValue(p, P_REGLTYP_REGTYP, &i, typ);
        return i;
    }
    Dialoghaken vorher{};
    static inline int geschrieben = 0;
    static inline int ergebnis = 0;
};

TEST_F(Reglertyp, OffLineTheChangeStaysAndCancelRestoresIt)
{
    onlineFlag[0] = '0';
    int typNachWahl = -1, achsAktivNachWahl = 0;
    ScriptAnswers({PickIndex("REGTYP", 1), ruhen(), Do([&](int) {
                       typNachWahl = reglertyp[0][0];
                       achsAktivNachWahl = achsAktiv[0];
                   }),
                   Press("ABBR_TASTE")});
    REGLERTYP();
    EXPECT_EQ(typNachWahl, '2') << "an off-line card keeps the change";
    EXPECT_EQ(achsAktivNachWahl, 3) << "a synchronism type controls both axes";
    EXPECT_EQ(geschrieben, 0);
    EXPECT_EQ(reglertyp[0][0], '0') << "Cancel restored it";
    EXPECT_EQ(achsAktiv[0], 1);
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Reglertyp, ScreenshotsInGermanAndEnglish)
{
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Do([s](int p) {
            EXPECT_TRUE(SaveScreenshot(p, s ? "reglertyp_en.png" : "reglertyp_de.png"));
            EXPECT_EQ(UserCommit(p, P_REGLTYP_ABBR_TASTE), 1);
        })});
        REGLERTYP();
    }
    EXPECT_EQ(received(0xA5), 2);
}

} // namespace
