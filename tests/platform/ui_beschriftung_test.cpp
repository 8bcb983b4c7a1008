// The accelerator letter of a caption above a control ("__X"): drawn
// underlined, and Alt with it moves the focus to the control, through Qt's
// own shortcut handling as a real key press goes; buttons, check boxes and
// menus keep their letters.
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "tests/support/UiHarness.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_beschriftung_test
{
namespace
{

// Panels are numbered by sorted name: A_FELDER is 1, B_INNEN 2.
const char *const beschriftungUir = R"({
  "panels": [
    { "name": "A_FELDER", "title": "Felder", "width": 520, "height": 520, "menubar": "LEISTE", "controls": [
        { "name": "ZAHL", "type": "numeric", "label": "__Zahl", "top": 30, "left": 10, "max": 100 },
        { "name": "NAME", "type": "string", "label": "__Name", "top": 30, "left": 150 },
        { "name": "ECART", "type": "string", "label": "__Écart", "top": 30, "left": 300 },
        { "name": "PROTOKOLL", "type": "textbox", "label": "__Protokoll", "top": 80, "left": 10, "width": 200, "height": 60 },
        { "name": "RING", "type": "ring", "label": "__Ring", "top": 80, "left": 250,
          "items": [ { "label": "eins", "value": 1 }, { "label": "zwei", "value": 2 } ] },
        { "name": "LISTE", "type": "list", "label": "__Liste", "top": 170, "left": 10, "height": 60,
          "items": [ { "label": "eins", "value": 1 } ] },
        { "name": "TABELLE", "type": "table", "label": "__Tabelle", "top": 170, "left": 200, "width": 200, "height": 60 },
        { "name": "REGLER", "type": "slider", "label": "Re__gler", "top": 260, "left": 10 },
        { "name": "LAMPE", "type": "led", "label": "La__mpe", "top": 260, "left": 250, "width": 20, "height": 20 },
        { "name": "NACH_LAMPE", "type": "numeric", "label": "Nach der Lampe", "top": 260, "left": 300 },
        { "name": "KASTEN", "type": "checkbox", "label": "__Kasten", "top": 300, "left": 10 },
        { "name": "STRECKE", "type": "numeric", "label": "__Strecke", "top": 340, "left": 10 },
        { "name": "SCHLIESSEN", "type": "command", "label": "__Schliessen", "top": 340, "left": 300 },
        { "name": "HOEHE", "type": "numeric", "label": "__Höhe", "top": 390, "left": 10 },
        { "name": "HALT", "type": "command", "label": "__Halt", "top": 390, "left": 300, "dimmed": true },
        { "name": "WEG", "type": "numeric", "label": "__Weg", "top": 440, "left": 10 },
        { "name": "WERT", "type": "numeric", "label": "__Wert", "top": 440, "left": 150 },
        { "name": "DUNKEL", "type": "numeric", "label": "__Dunkel", "top": 440, "left": 300, "dimmed": true },
        { "name": "ABSTAND", "type": "numeric", "label": "__Abstand", "top": 490, "left": 10 } ] },
    { "name": "B_INNEN", "title": "Innen", "width": 150, "height": 60, "controls": [
        { "name": "INNEN", "type": "numeric", "label": "__Innen", "top": 25, "left": 10 } ] }
  ],
  "menubars": [
    { "name": "LEISTE", "menus": [
        { "name": "ANSICHT", "label": "__Ansicht", "items": [ { "name": "NEU", "label": "__Neu" } ] } ] }
  ]
})";

class Beschriftung : public uitest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterTestResource("beschriftung.uir", beschriftungUir);
        panel = LoadPanel(0, "beschriftung.uir", 1);
        ASSERT_GT(panel, 0);
        innen = LoadPanel(panel, "beschriftung.uir", 2);
        ASSERT_GT(innen, 0);
        SetPanelAttribute(innen, Attr::Top, 0);
        SetPanelAttribute(innen, Attr::Left, 360);
        DisplayPanel(innen);
        InstallPopup(panel);
        SetActiveCtrl(panel, C("SCHLIESSEN"));
    }
    void TearDown() override
    {
        // An open menu's popup is closed before the panel goes.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        RemovePopup(panel);
        DiscardPanel(panel);
        UiTest::TearDown();
    }
    int C(const char *name) { return uitest::Ctrl(panel, name); }
    // The control that has the focus, by Qt's focus and its panel's
    // record; "?" when the two differ.
    std::string fokus()
    {
        QWidget *w = QApplication::focusWidget();
        while (w && !w->property("vexoCtrl").isValid())
            w = w->parentWidget();
        if (!w)
            return "";
        const int c = w->property("vexoCtrl").toInt();
        const int p = PanelWidget(innen)->isAncestorOf(w) ? innen : panel;
        if (GetActiveCtrl(p) != c)
            return "?";
        std::string name;
        GetCtrlAttribute(p, c, Attr::ConstantName, &name);
        return name;
    }
    // The events the panel has queued: its commits, by control name.
    std::vector<std::string> commits()
    {
        std::vector<std::string> namen;
        int p = 0, c = 0;
        while (GetUserEvent(0, &p, &c) == EV_COMMIT) {
            std::string name;
            GetCtrlAttribute(p, c, Attr::ConstantName, &name);
            namen.push_back(name);
        }
        return namen;
    }
    int panel = 0;
    int innen = 0;
};

// A caption's letter on each kind of control that takes the focus, on a
// child panel in the window too; the caption of a lamp, which takes none,
// leads to the control after it.
TEST_F(Beschriftung, AltAndTheLetterFocusTheCaptionsControlOfEveryKind)
{
    struct Fall {
        const char *taste, *ziel;
    };
    const Fall faelle[] = {
        {"Alt+Z", "ZAHL"},       {"Alt+N", "NAME"},  {"Alt+É", "ECART"},   {"Alt+P", "PROTOKOLL"},
        {"Alt+R", "RING"},       {"Alt+L", "LISTE"}, {"Alt+T", "TABELLE"}, {"Alt+G", "REGLER"},
        {"Alt+M", "NACH_LAMPE"}, {"Alt+I", "INNEN"}, {"Alt+Z", "ZAHL"},
    };
    for (const Fall &f : faelle) {
        EXPECT_TRUE(uitest::KeyOn(panel, f.taste)) << f.taste;
        EXPECT_EQ(fokus(), f.ziel) << f.taste;
    }
    EXPECT_EQ(commits(), std::vector<std::string>{}) << "a letter only moves the focus";
}

// Leaving a field by a caption's letter commits what was typed into it, as
// a click into the other field does.
TEST_F(Beschriftung, ALetterThatLeavesAFieldCommitsItsValue)
{
    ASSERT_EQ(UserType(panel, C("ZAHL"), "42"), 1);
    EXPECT_TRUE(uitest::KeyOn(panel, "Alt+N"));
    EXPECT_EQ(fokus(), "NAME");
    EXPECT_EQ(commits(), std::vector<std::string>{"ZAHL"});
    int zahl = 0;
    GetCtrlVal(panel, C("ZAHL"), &zahl);
    EXPECT_EQ(zahl, 42);
}

// A button, a check box and a menu keep their letters where a caption has
// it too; a dimmed button or field gives its letter up; a letter of two
// captions goes from one to the other.
TEST_F(Beschriftung, ButtonsCheckBoxesAndMenusKeepTheirLetters)
{
    SetActiveCtrl(panel, C("ZAHL"));
    uitest::KeyOn(panel, "Alt+S"); // the button's "__Schliessen" (Qt presses it a moment later)
    int p = 0, c = 0;
    EXPECT_EQ(GetUserEvent(1, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, C("SCHLIESSEN"));
    EXPECT_NE(fokus(), "STRECKE");

    uitest::KeyOn(panel, "Alt+K");
    EXPECT_EQ(GetUserEvent(1, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, C("KASTEN"));
    EXPECT_EQ(uitest::CtrlInt(panel, C("KASTEN"), Attr::Dimmed), 0);
    int kasten = 0;
    GetCtrlVal(panel, C("KASTEN"), &kasten);
    EXPECT_EQ(kasten, 1);

    SetActiveCtrl(panel, C("ZAHL"));
    uitest::KeyOn(panel, "Alt+H");
    EXPECT_EQ(fokus(), "HOEHE") << "the dimmed button leaves its letter to the caption";
    SetCtrlAttribute(panel, C("HALT"), Attr::Dimmed, 0);
    uitest::KeyOn(panel, "Alt+H");
    EXPECT_EQ(GetUserEvent(1, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, C("HALT"));

    SetActiveCtrl(panel, C("ZAHL"));
    uitest::KeyOn(panel, "Alt+D");
    EXPECT_EQ(fokus(), "ZAHL") << "a dimmed field's letter does nothing";
    for (const char *ziel : {"WEG", "WERT", "WEG"}) {
        uitest::KeyOn(panel, "Alt+W");
        EXPECT_EQ(fokus(), ziel);
    }

    uitest::KeyOn(panel, "Alt+A");
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the menu's letter opens the menu";
    EXPECT_NE(fokus(), "ABSTAND");
}

// The caption's own widget, drawn alone.
QImage gezeichnet(int panel, const std::string &text)
{
    for (QLabel *l : PanelWidget(panel)->findChildren<QLabel *>())
        if (!l->property("vexoCtrl").isValid() && l->text().toStdString() == text)
            return l->grab().toImage();
    return {};
}

// The letter is shown: the marked caption differs from the plain one only
// under its letter.
TEST_F(Beschriftung, TheLetterIsUnderlinedAndNothingElseChanges)
{
    SetCtrlAttribute(panel, C("ZAHL"), Attr::Label, "Zahl");
    const QImage ohne = gezeichnet(panel, "Zahl");
    SetCtrlAttribute(panel, C("ZAHL"), Attr::Label, "Za__hl");
    const QImage mit = gezeichnet(panel, "Zahl");
    ASSERT_FALSE(ohne.isNull());
    ASSERT_EQ(ohne.size(), mit.size());
    QLabel *l = nullptr;
    for (QLabel *x : PanelWidget(panel)->findChildren<QLabel *>())
        if (!x->property("vexoCtrl").isValid() && x->text() == "Zahl")
            l = x;
    ASSERT_NE(l, nullptr);
    const int von = l->fontMetrics().horizontalAdvance("Za");
    const int bis = l->fontMetrics().horizontalAdvance("Zah");
    int anders = 0, ausserhalb = 0;
    const double f = mit.devicePixelRatio();
    for (int y = 0; y < mit.height(); ++y)
        for (int x = 0; x < mit.width(); ++x)
            if (mit.pixel(x, y) != ohne.pixel(x, y)) {
                ++anders;
                ausserhalb += x < von * f - 1 || x > bis * f + 1;
            }
    EXPECT_GT(anders, 0) << "the letter is underlined";
    EXPECT_EQ(ausserhalb, 0) << "only under the letter";
}

} // namespace
} // namespace ui_beschriftung_test
