// The drive dialog, general, against a card on the emulator and off line:
// the rings, the coarse-below-fine check on OK, Cancel; its look in German
// and English.
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/paramet.h"
#include "tests/support/Dialogstrecke.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

class Antrieb : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        for (int a = 0; a < 2; ++a) {
            schlFehl[a] = 5;
            schlFehlGrob[a] = 10;
            refArt[a] = 0;
        }
    }
};

TEST_F(Antrieb, ARingChoiceIsStoredAndOkSaves)
{
    ScriptAnswers({PickIndex("REFART", 2), Press("OK_TASTE")});
    ANTRIEB_ALLG();
    EXPECT_EQ(refArt[0], 2);
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Antrieb, CoarseBelowFineKeepsTheDialogOpenOnOk)
{
    ScriptAnswers({TypeInto("SCHLFE_GROB", "2"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE"),
                   MELDUNG_OK, Do([](int) {}), Press("ABBR_TASTE")});
    ANTRIEB_ALLG();
    EXPECT_EQ(meldungen().size(), 1u) << "only the refusal: the change went out";
    EXPECT_EQ(aufKarte(0, 0xD6, '\''), "2000") << "sent at once, in units of the resolution";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_NE(LastMessage()->text.find("'grob'"), std::string::npos) << LastMessage()->text;
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_DOUBLE_EQ(schlFehlGrob[0], 10) << "Cancel restored it";
}

TEST_F(Antrieb, OffLineScreenshotsInGermanAndEnglish)
{
    onlineFlag[0] = '0';
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Do([s](int p) {
            EXPECT_TRUE(SaveScreenshot(p, s ? "antrieb_allg_en.png" : "antrieb_allg_de.png"));
            EXPECT_EQ(UserCommit(p, P_ANTRIEB2_ABBR_TASTE), 1);
        })});
        ANTRIEB_ALLG();
    }
    EXPECT_EQ(fromPc(), "") << "nothing is sent off line";
}

} // namespace
