// The message window from the keyboard, through real key events: Enter
// takes the default button, Escape the cancel button, Tab never leaves the
// focus on a control the user cannot see, and the focused button is drawn
// with its focus frame.
#include "parameter/Meldfenster.h"
#include "platform/UiProbe.h"
#include "resources/meldung.h"
#include "tests/support/UiHarness.h"

#include <QImage>

#include <filesystem>

using namespace uitest;

namespace
{

class MeldfensterTasten : public UiTest
{
};

// One row of the key table: the kind of window, the keys pressed one after the other, and the
// value MELDUNGS_FENSTER must return once the last key has closed the window.
struct Tastenfall {
    int kind;
    std::vector<const char *> tasten;
    int ergebnis;
};

TEST_F(MeldfensterTasten, EnterTakesTheDefaultAndEscapeTheCancelButton)
{
    // In kind 3 two Tabs go from Yes over No to Cancel, so Return gives 0; a third comes round to
    // Yes and gives 2. In kind 1 the button after Yes is Cancel, hence 0, while in kind 2 it is
    // No, hence 1.
    const Tastenfall faelle[] = {
        {0, {"Return"}, 2},         {1, {"Return"}, 2},        {2, {"Return"}, 2},
        {3, {"Return"}, 2},         {0, {"Escape"}, 0},        {1, {"Escape"}, 0},
        {2, {"Escape"}, 1},         {3, {"Escape"}, 0},        {1, {"Tab", "Return"}, 0},
        {2, {"Tab", "Return"}, 1},  {3, {"Tab", "Tab", "Return"}, 0},
        {3, {"Tab", "Tab", "Tab", "Return"}, 2}, // the cycle comes back to Yes
    };
    // Icons 0 and 5 open two different panels, so the tab order has to hold in both.
    for (int icon : {0, 5}) {
        for (const auto &f : faelle) {
            std::vector<Answer> a;
            for (const char *t : f.tasten) {
                a.push_back(PressKey(t));
            }
            ScriptAnswers(a);
            EXPECT_EQ(MELDUNGS_FENSTER(f.kind, icon, 1, "Titel", "Weiter?", 1), f.ergebnis)
                << "kind " << f.kind << " icon " << icon << " keys " << f.tasten.size() << " last "
                << f.tasten.back();
            // A window left open here would take the keys meant for the next row.
            EXPECT_EQ(TopPopup(), 0);
        }
    }
}

// Every control Tab reaches is shown and lies inside the window.
void fokusSichtbar(int panel, int schritte)
{
    int breite = 0, hoehe = 0;
    GetPanelAttribute(panel, Attr::Width, &breite);
    GetPanelAttribute(panel, Attr::Height, &hoehe);
    for (int i = 0; i < schritte; ++i) {
        // The focus is read before Tab is pressed, so the first pass checks the control focused on
        // opening. Six steps go round three buttons twice.
        const int c = GetActiveCtrl(panel);
        std::string name;
        GetCtrlAttribute(panel, c, Attr::ConstantName, &name);
        int links = 0, oben = 0, b = 0, h = 0, sichtbar = 0;
        GetCtrlAttribute(panel, c, Attr::Left, &links);
        GetCtrlAttribute(panel, c, Attr::Top, &oben);
        GetCtrlAttribute(panel, c, Attr::Width, &b);
        GetCtrlAttribute(panel, c, Attr::Height, &h);
        GetCtrlAttribute(panel, c, Attr::Visible, &sichtbar);
        EXPECT_EQ(sichtbar, 1) << name;
        // The right and lower edges may equal the panel's size, since left plus width is the first
        // pixel after the control.
        EXPECT_TRUE(links >= 0 && oben >= 0 && links + b <= breite && oben + h <= hoehe)
            << name << " at " << links << "," << oben << " in " << breite << "x" << hoehe;
        EXPECT_EQ(UserKey(panel, "Tab"), 1);
    }
}

TEST_F(MeldfensterTasten, TabReachesOnlyVisibleButtons)
{
    for (int kind : {0, 1, 2, 3}) {
        for (int esc : {0, 1}) {
            // The focus walk runs while the window is open. With esc 0 Escape does nothing, so the
            // No button must be scripted as well or the window would stay up.
            ScriptAnswers({Do([](int p) { fokusSichtbar(p, 6); }), PressKey("Escape")});
            if (!esc) {
                ScriptAnswers({"TASTE_NEIN"});
            }
            MELDUNGS_FENSTER(kind, 4, esc, "Titel", "Weiter?", 0);
            EXPECT_EQ(TopPopup(), 0) << "kind " << kind << " esc " << esc;
            // An answer still waiting would mean that the window closed earlier than planned, and
            // the next window would get it.
            EXPECT_EQ(PendingAnswers(), 0);
        }
    }
    ScriptAnswers({Do([](int p) { fokusSichtbar(p, 3); }), PressKey("Escape")});
    MELDUNG_PARAMETER_INKONSISTENZ();
    EXPECT_EQ(TopPopup(), 0);
}

// Takes a picture of the panel by way of a temporary file. QImage loads the file in its
// constructor, so the file can go at once; if loading fails the image is null, which the caller
// has to check.
QImage bildVon(int panel, const std::string &name)
{
    const std::string pfad = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(SaveScreenshot(panel, pfad));
    QImage bild(QString::fromStdString(pfad));
    std::filesystem::remove(pfad);
    return bild;
}

TEST_F(MeldfensterTasten, TheFocusedButtonShowsItsFrame)
{
    // Yes is drawn with the focus, then without it after one Tab.
    QImage mit, ohne;
    int ja[4] = {};
    ScriptAnswers({Do([&](int p) {
                       int c = Ctrl(p, "TASTE_JA");
                       GetCtrlAttribute(p, c, Attr::Left, &ja[0]);
                       GetCtrlAttribute(p, c, Attr::Top, &ja[1]);
                       GetCtrlAttribute(p, c, Attr::Width, &ja[2]);
                       GetCtrlAttribute(p, c, Attr::Height, &ja[3]);
                       // The comparison means something only if Yes has the focus in the first
                       // picture; the Tab below then takes it away before the second.
                       EXPECT_EQ(GetActiveCtrl(p), c);
                       mit = bildVon(p, "vexo_fokus_mit.png");
                       UserKey(p, "Tab");
                       ohne = bildVon(p, "vexo_fokus_ohne.png");
                   }),
                   PressKey("Escape")});
    MELDUNGS_FENSTER(2, 1, 1, "Titel", "Weiter?", 0);
    ASSERT_FALSE(mit.isNull());
    ASSERT_EQ(mit.size(), ohne.size());
    constexpr int titelstreifen = 24; // the screenshot's title strip above the panel
    // The button's place is measured in the panel, but the picture starts with the title strip: a
    // top of 80 is row 104 in the picture.
    const QRect r(ja[0], ja[1] + titelstreifen, ja[2], ja[3]);
    // Only the area of Yes is compared. The whole pictures would differ as soon as the No button
    // drew a frame, even if Yes never did.
    const QImage a = mit.copy(r), b = ohne.copy(r);
    EXPECT_NE(a, b) << "the focused Yes button looks as the unfocused one";
}

} // namespace
