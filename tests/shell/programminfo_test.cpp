// The program information window: the start-up notice without OK that stays
// until removed, the menu form that waits for OK, and the progress panel's
// colour set-up at start.
#include "shell/Programminfo.h"

#include "parameter/Texte.h"
#include "resources/hilfe.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Textbreite.h"
#include "tests/support/UiHarness.h"

using namespace uitest;

namespace
{

// Drives the program information window the way the program start and the menu do. SetUp registers
// the main menu, loads the global panels and displays the main panel, in that order; each test
// then calls SOFTWARE_INFO, the menu item or the colour set-up and reads the panels' attributes
// back. Answers are scripted before a call that waits, because they have to act while it is still
// running. The language is the global sprache, so TearDown sets it back to 0 to keep one test's
// language out of the next.
class Programminfo : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AUSGANGSLAGE();
        HAUPTMENUE_REGISTRIEREN();
        ASSERT_EQ(LOAD_GLOBAL_PANELS(), 0);
        DisplayPanel(panel_MAINPANEL);
        MENUPUNKTE_FREIGEBEN(-1);
        MENUPUNKTE_FREIGEBEN(0);
    }
    void TearDown() override
    {
        sprache = 0;
        UiTest::TearDown();
    }
    static bool oben() { return GetActivePanel() == panel_P_INFO; }
};

TEST_F(Programminfo, StartNoticeStaysWithoutOkUntilRemoved)
{
    sprache = 0;
    // Nothing is scripted beforehand, so the call has to come back without an answer.
    EXPECT_GE(SOFTWARE_INFO(INFO_START), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    int ist = 0;
    GetPanelAttribute(panel_P_INFO, Attr::IsPopup, &ist);
    EXPECT_EQ(ist, 1) << "returns with the notice on screen";
    EXPECT_EQ(CtrlInt(panel_P_INFO, P_INFO_OK_TASTE, Attr::Visible), 0);
    EXPECT_EQ(CtrlText(panel_P_INFO, P_INFO_TEXT1), "VEXO QM4/QM5");
    EXPECT_EQ(CtrlText(panel_P_INFO, P_INFO_TEXT2), "Die Parametriersoftware der Firma");
    EXPECT_EQ(CtrlText(panel_P_INFO, P_INFO_TEXT6), "VEXO Version  1.8.0.8");
    EXPECT_FALSE(CtrlText(panel_P_INFO, P_INFO_TEXT3).empty());
    EXPECT_FALSE(CtrlText(panel_P_INFO, P_INFO_TEXT4).empty());
    // The second look after Pump catches a notice that goes away by itself shortly after the call.
    Pump(0.05);
    GetPanelAttribute(panel_P_INFO, Attr::IsPopup, &ist);
    EXPECT_EQ(ist, 1);
    EXPECT_EQ(SOFTWARE_INFO(INFO_ENTFERNEN), 0);
    GetPanelAttribute(panel_P_INFO, Attr::IsPopup, &ist);
    EXPECT_EQ(ist, 0);
    // Any other mode only fills the panel.
    EXPECT_EQ(SOFTWARE_INFO(7), 7);
    GetPanelAttribute(panel_P_INFO, Attr::IsPopup, &ist);
    EXPECT_EQ(ist, 0);
}

TEST_F(Programminfo, MenuFormWaitsForOkInEachLanguage)
{
    struct Fall {
        int sprache;
        // An empty bild means no screenshot is taken for that language.
        const char *software, *version, *bild;
    };
    const Fall faelle[] = {
        {0, "Die Parametriersoftware der Firma", "VEXO Version  1.8.0.8", "programminfo_de.png"},
        {1, "Parameterisation Software from", "VEXO Version  1.8.0.8", "programminfo_en.png"},
        {2, "Logiciel de réglage de paramètres de", "Version VEXO  1.8.0.8", ""},
    };
    for (const Fall &f : faelle) {
        sprache = f.sprache;
        // Shows that the step really ran; without it, a window that never opened would skip all
        // the checks inside.
        bool gesehen = false;
        ScriptAnswers({Do([&](int p) {
            gesehen = true;
            EXPECT_EQ(p, panel_P_INFO);
            EXPECT_EQ(CtrlInt(p, P_INFO_OK_TASTE, Attr::Visible), 1);
            EXPECT_EQ(GetActiveCtrl(p), P_INFO_OK_TASTE);
            EXPECT_EQ(CtrlText(p, P_INFO_TEXT2), f.software);
            EXPECT_EQ(CtrlText(p, P_INFO_TEXT6), f.version);
            std::string titel;
            GetPanelAttribute(p, Attr::Title, &titel);
            EXPECT_EQ(titel, "Info");
            // Comparing with an empty list makes a failure print the complaints themselves.
            EXPECT_EQ(textFehler(p), std::vector<std::string>{}) << "language " << f.sprache;
            if (*f.bild) {
                EXPECT_TRUE(SaveScreenshot(p, f.bild));
            }
            // This press ends the wait, so it must be the last thing the step does to the window.
            EXPECT_TRUE(Commit(p, "OK_TASTE"));
        })});
        EXPECT_EQ(SOFTWARE_INFO(INFO_MENUE), 0);
        EXPECT_TRUE(gesehen);
        // Starts at 1, the failing value, so the 0 has to come from the panel.
        int ist = 1;
        GetPanelAttribute(panel_P_INFO, Attr::IsPopup, &ist);
        EXPECT_EQ(ist, 0);
    }
}

TEST_F(Programminfo, TheMenuItemOpensIt)
{
    sprache = 1;
    ScriptAnswers({Press("OK_TASTE").On("P_INFO")});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_INFO), 1);
    // The press is bound to P_INFO, so an empty queue proves that this window opened and took it.
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(LastMessage(), nullptr) << "no 'not available' message any more";
}

TEST_F(Programminfo, ProgressPanelKeepsItsTitleInTheSystemColours)
{
    SetPanelAttribute(panel_P_STATUS, Attr::Title, "Übertragung");
    // A colour set by hand first, so that SYSTEMFARBE afterwards can only come from the call
    // below.
    SetPanelAttribute(panel_P_STATUS, Attr::BackColour, 0x123456);
    SYSTEM_FARBEN_UEB_STATUS(panel_P_STATUS);
    std::string titel;
    int farbe = 0;
    GetPanelAttribute(panel_P_STATUS, Attr::Title, &titel);
    GetPanelAttribute(panel_P_STATUS, Attr::BackColour, &farbe);
    EXPECT_EQ(titel, "Übertragung");
    EXPECT_EQ(farbe, SYSTEMFARBE);
}

} // namespace
