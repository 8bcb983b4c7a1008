// The drive dialog, general, against a card on the emulator and off line:
// the rings, the coarse-below-fine check on OK, Cancel; its look in German
// and English.
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "parameter/Parfile.h"
#include "platform/Zeit.h"
#include "resources/paramet.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

// Runs the general drive dialog from a script and checks what it leaves in the program's
// variables, on the emulated card and on the screen. Each test queues its steps with ScriptAnswers
// first and then calls ANTRIEB_ALLG, which returns once a step has closed the dialog, so a script
// has to end with OK or Cancel. Results are compared after that return, partly through locals that
// the steps fill by reference. The fixture starts both axes with a fine threshold of 5 below a
// coarse one of 10, so OK is refused only where a test lowers the coarse one.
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
    // In these tests 0xA4 reaches the card after an accepted OK and 0xA5 after Cancel, so the
    // counts tell how the dialog ended.
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Antrieb, CoarseBelowFineKeepsTheDialogOpenOnOk)
{
    // The 2 lies below the fine threshold of 5, so OK brings up the message. The final press on
    // Cancel works only if the dialog is still open after it. The two waits let the typed value
    // reach the card before OK is pressed.
    ScriptAnswers({TypeInto("SCHLFE_GROB", "2"), PressKey("Tab"), ruhen(), ruhen(), Press("OK_TASTE"),
                   MELDUNG_OK, Do([](int) {}), Press("ABBR_TASTE")});
    ANTRIEB_ALLG();
    EXPECT_EQ(meldungen().size(), 1u) << "only the refusal: the change went out";
    // The wire value is in thousandths: 2 / 0.001 = 2000.
    EXPECT_EQ(aufKarte(0, 0xD6, '\''), "2000") << "sent at once, in units of the resolution";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_NE(LastMessage()->text.find("'grob'"), std::string::npos) << LastMessage()->text;
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(received(0xA5), 1);
    EXPECT_DOUBLE_EQ(schlFehlGrob[0], 10) << "Cancel restored it";
}

// A card below version class '9' has no coarse threshold and no delay:
// the panel closes up, every control shown stays inside it and above the
// buttons' row on the right.
TEST_F(Antrieb, AnOlderCardGetsTheCompactLayout)
{
    // `grob` is the expected visibility of both the coarse threshold and the delay, as the two
    // appear and vanish together.
    struct Fall {
        char version;
        int panelHoehe, rahmenHoehe, tastenTop, grob;
        const char *bild;
    };
    const Fall faelle[] = {{'9', 438, 324, 366, 1, "antrieb_allg_9.png"}, {'8', 348, 236, 279, 0, "antrieb_allg_8.png"}};
    const char vorher = versionNr[0];
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.version);
        versionNr[0] = f.version;
        // The -1 matches no expected visibility, so a step that did not run cannot pass unnoticed.
        int hoehe = 0, rahmen = 0, ok = 0, abbr = 0, grob = -1, verz = -1;
        std::vector<std::string> draussen;
        ScriptAnswers({Do([&](int p) {
            GetPanelAttribute(p, Attr::Height, &hoehe);
            rahmen = CtrlInt(p, P_ANTRIEB2_DECORATION, Attr::Height);
            ok = CtrlInt(p, P_ANTRIEB2_OK_TASTE, Attr::Top);
            abbr = CtrlInt(p, P_ANTRIEB2_ABBR_TASTE, Attr::Top);
            grob = CtrlInt(p, P_ANTRIEB2_SCHLFE_GROB, Attr::Visible);
            verz = CtrlInt(p, P_ANTRIEB2_SCHLFE_VERZ, Attr::Visible);
            // The loop relies on the control numbers running without a gap from the first to the
            // last constant.
            for (int c = P_ANTRIEB2_ACHSE; c <= P_ANTRIEB2_DECORATION_3; ++c) {
                if (CtrlInt(p, c, Attr::Visible) != 1)
                    continue;
                const int unten = CtrlInt(p, c, Attr::Top) + CtrlInt(p, c, Attr::Height);
                const bool rechts = CtrlInt(p, c, Attr::Left) >= 380;
                // Controls from 380 to the right share their column with the buttons and have to
                // end above OK; the two buttons themselves are exempt. Elsewhere the lower edge of
                // the panel is the limit.
                if (unten > hoehe || (rechts && c != P_ANTRIEB2_OK_TASTE && c != P_ANTRIEB2_ABBR_TASTE && unten > ok))
                    draussen.push_back(CtrlLabel(p, c) + "/" + std::to_string(c));
            }
            EXPECT_TRUE(SaveScreenshot(p, f.bild));
            EXPECT_EQ(UserCommit(p, P_ANTRIEB2_ABBR_TASTE), 1);
        })});
        ANTRIEB_ALLG();
        EXPECT_EQ(hoehe, f.panelHoehe);
        EXPECT_EQ(rahmen, f.rahmenHoehe);
        EXPECT_EQ(ok, f.tastenTop);
        EXPECT_EQ(abbr, f.tastenTop);
        EXPECT_EQ(grob, f.grob);
        EXPECT_EQ(verz, f.grob);
        EXPECT_EQ(draussen, std::vector<std::string>{});
    }
    // The version is a global outside this fixture's own setup, so it is put back by hand.
    versionNr[0] = vorher;
}

TEST_F(Antrieb, OffLineScreenshotsInGermanAndEnglish)
{
    // Set after the fixture's setup and before the dialog opens, so both language runs take place
    // entirely off line and the log at the end covers the two together.
    onlineFlag[0] = '0';
    for (int s : {0, 1}) {
        sprache = s;
        // Every text whole, the Cancel button in the picture's language.
        ScriptAnswers({Do([s](int p) {
            const char *datei = s ? "antrieb_allg_en.png" : "antrieb_allg_de.png";
            EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
            EXPECT_EQ(CtrlLabel(p, P_ANTRIEB2_ABBR_TASTE), s ? "__Cancel" : "__Abbrechen");
            EXPECT_EQ(UserCommit(p, P_ANTRIEB2_ABBR_TASTE), 1);
        })});
        ANTRIEB_ALLG();
    }
    EXPECT_EQ(fromPc(), "") << "nothing is sent off line";
}

} // namespace
