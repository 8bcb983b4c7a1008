// The selection window through its real panel: arguments, preselection,
// choosing, Cancel, the surplus items, focus cycling and its geometry.
#include "parameter/Meldfenster.h"
#include "resources/meldung.h"
#include "tests/support/UiHarness.h"

using namespace uitest;

namespace
{

class Auswahl : public UiTest
{
};

// Runs parallel to values: the item at index i is captioned labels[i] and stands for values[i],
// which is 10 * (i + 1). The window returns the index and writes the value, so taking "Semikolon"
// gives 2 and leaves 30 in choice.
const char *const labels[] = {"Punkt",  "Komma", "Semikolon", "Tab",   "Leer",
                              "Strich", "Stern", "Plus",      "Minus", "Gleich"};
const int values[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// The offered items (visible copies of the template), top to bottom.
std::vector<int> Items(int panel)
{
    std::vector<int> items;
    // The copies are found by counting up from the control after TXT_MSG until something other
    // than a radio button turns up, so their ids must be consecutive. A hidden radio button is
    // left out of the list but does not end the search.
    for (int c = P_AUSWAHL_TXT_MSG + 1; CtrlInt(panel, c, Attr::CtrlType) == CTRL_RADIO; ++c)
        if (CtrlInt(panel, c, Attr::Visible))
            items.push_back(c);
    return items;
}

// Gives the position within Items(), not a control id, and only if exactly one item is on.
// Otherwise the result is -10 - count, so no mark gives -10 and two marks give -12, neither of
// which can be taken for a position or for the -1 the tests start from.
int Marked(int panel)
{
    int marked = -1, count = 0;
    std::vector<int> items = Items(panel);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int on = 0;
        GetCtrlVal(panel, items[i], &on);
        if (on) {
            marked = int(i);
            ++count;
        }
    }
    return count == 1 ? marked : -10 - count;
}

// The index is turned into a control id only when the step runs, because the panel and its copies
// do not exist while the script is being written. An index beyond the offered items throws from
// at().
Answer ClickItem(int i)
{
    return Do([i](int panel) { EXPECT_EQ(UserCommit(panel, Items(panel).at(std::size_t(i))), 1); });
}

// Calls the window with no close box and language 0. The result is the index of the item taken or
// a negative code, while the value itself comes back through choice.
int Ask(int *choice, std::string_view enabled = "111", int count = 3, int buttons = 1,
        const char *text = "Wahl")
{
    return AUSWAHL_FENSTER_1(choice, buttons, 0, "Titel", text, enabled, labels, values, count, 0);
}

TEST_F(Auswahl, BadArgumentsGiveMinusTwoAndShowNothing)
{
    int choice = 10;
    // Each call spoils one argument of an otherwise valid set. Here the flag string matches the
    // count of 51, so only the count itself can be refused, and that has to happen before labels
    // and values are read, as they hold just ten entries.
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "x", std::string(51, '1'), labels, values, 51, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 2, 0, "T", "x", "111", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, -2, "T", "x", "111", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "x", "1x1", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "x", "111", labels, values, 3, 3), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "a\nb\nc\nd", "111", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "x", "000", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 0, "T", "x", "11", labels, values, 3, 0), -2);
    EXPECT_EQ(AUSWAHL_FENSTER_1(nullptr, 1, 0, "T", "x", "111", labels, values, 3, 0), -2);
    EXPECT_EQ(choice, 10);
    EXPECT_TRUE(ShownWindows().empty());
}

TEST_F(Auswahl, OkKeepsThePreselectedItem)
{
    int choice = 20;
    int marked = -1;
    // The answers are queued before Ask because Ask returns only once the window has closed. The
    // mark must be read inside the step for the same reason: afterwards there is no panel left to
    // ask.
    ScriptAnswers({Do([&marked](int panel) {
        marked = Marked(panel);
        Commit(panel, "OK_TASTE");
    })});
    EXPECT_EQ(Ask(&choice), 1);
    EXPECT_EQ(choice, 20);
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(Auswahl, ChoosingAnItemMarksOnlyIt)
{
    int choice = 10;
    int marked = -1, again = -1;
    // Item 2 is clicked twice with a reading after each click. If a second click switched the
    // radio button off, Marked would give -10 instead of 2.
    ScriptAnswers(
        {ClickItem(2), Do([&](int panel) { marked = Marked(panel); }), ClickItem(2), Do([&](int panel) {
             again = Marked(panel);
             Commit(panel, "OK_TASTE");
         })});
    EXPECT_EQ(Ask(&choice), 2);
    EXPECT_EQ(choice, 30);
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(again, 2) << "clicking the marked item keeps it marked";
}

TEST_F(Auswahl, EnterFinishesEscapeAndCancelRestore)
{
    int choice = 10;
    ScriptAnswers({ClickItem(1), PressKey("Return")});
    EXPECT_EQ(Ask(&choice), 1);
    EXPECT_EQ(choice, 20);

    // The previous run left 20 in choice, so the entry value is set again; otherwise the restored
    // value could not be told from the old result.
    choice = 10;
    ScriptAnswers({ClickItem(2), PressKey("Escape")});
    EXPECT_EQ(Ask(&choice), -1);
    EXPECT_EQ(choice, 10);

    choice = 10;
    int marked = -1;
    ScriptAnswers({ClickItem(2), Do([&](int panel) {
                       Commit(panel, "ABBR_TASTE");
                       marked = Marked(panel);
                   })});
    // Cancel gives -1 here because the entry value 10 belongs to an offered item; an entry value
    // that matches none gives -2.
    EXPECT_EQ(Ask(&choice), -1);
    EXPECT_EQ(choice, 10);
}

TEST_F(Auswahl, EntryValueOfNoOfferedItem)
{
    // 20 is not offered: the first enabled item is preselected and taken.
    int choice = 20;
    int marked = -1;
    ScriptAnswers({Do([&](int panel) {
        marked = Marked(panel);
        Commit(panel, "OK_TASTE");
    })});
    // The flags "101" offer indexes 0 and 2, that is the values 10 and 30. OK without a click
    // therefore returns 0 and replaces the entry value 20 with 10.
    EXPECT_EQ(Ask(&choice, "101"), 0);
    EXPECT_EQ(choice, 10);
    EXPECT_EQ(marked, 0);
    // Cancel puts the entry value back and reports -2.
    choice = 20;
    ScriptAnswers({"ABBR_TASTE"});
    EXPECT_EQ(Ask(&choice, "101"), -2);
    EXPECT_EQ(choice, 20);
}

TEST_F(Auswahl, OnlyAsManyItemsAsFitBelow400Pixels)
{
    int choice = 10;
    size_t offered = 0;
    int height = 0;
    ScriptAnswers({Do([&](int panel) {
        offered = Items(panel).size();
        GetPanelAttribute(panel, Attr::Height, &height);
        Commit(panel, "ABBR_TASTE");
    })});
    // All ten items are enabled, so only the room limits them. Six give a height of 81 + 240 + 66
    // + 10 = 397; a seventh would make it 437, past the 400 pixels.
    Ask(&choice, "1111111111", 10);
    EXPECT_EQ(offered, 6u);
    // One text line: text 34 + 27, items from 81, buttons 66, margin 10.
    EXPECT_EQ(height, 81 + 6 * 40 + 66 + 10);
}

TEST_F(Auswahl, GeometryOfTextButtonsAndItems)
{
    int choice = 10;
    int width = 0, height = 0, ok = 0, cancel = 0, buttonTop = 0, textTop = 0, textHeight = 0, itemTop = 0;
    ScriptAnswers({Do([&](int panel) {
        GetPanelAttribute(panel, Attr::Width, &width);
        GetPanelAttribute(panel, Attr::Height, &height);
        ok = CtrlInt(panel, P_AUSWAHL_OK_TASTE, Attr::Left);
        cancel = CtrlInt(panel, P_AUSWAHL_ABBR_TASTE, Attr::Left);
        buttonTop = CtrlInt(panel, P_AUSWAHL_OK_TASTE, Attr::Top);
        textTop = CtrlInt(panel, P_AUSWAHL_TXT_MSG, Attr::Top);
        textHeight = CtrlInt(panel, P_AUSWAHL_TXT_MSG, Attr::Height);
        itemTop = CtrlInt(panel, Items(panel).at(0), Attr::Top);
        Commit(panel, "OK_TASTE");
    })});
    // Two text lines and two items: the items start at 22 + 41 + 20 = 83, the window is 83 + 80 +
    // 76 = 239 high, and the buttons sit at 83 + 80 + 13 = 176. With a width of 266, OK starts at
    // 141 - 106 = 35 and Cancel at 141.
    Ask(&choice, "11", 2, 1, "Zeile 1\nZeile 2");
    EXPECT_EQ(textTop, 22);
    EXPECT_EQ(textHeight, 41);
    EXPECT_EQ(itemTop, 22 + 41 + 20);
    EXPECT_EQ(height, 83 + 2 * 40 + 66 + 10);
    EXPECT_EQ(buttonTop, 83 + 2 * 40 + 13);
    EXPECT_EQ(width, 266);
    EXPECT_EQ(ok, (266 + 16) / 2 - 106);
    EXPECT_EQ(cancel, (266 + 16) / 2);

    // An empty text takes no room; a long caption widens the window.
    const char *wide[] = {"Ein sehr langer Eintrag, der breiter ist als die Tasten"};
    const int one[] = {5};
    choice = 5;
    ScriptAnswers({Do([&](int panel) {
        GetPanelAttribute(panel, Attr::Width, &width);
        textHeight = CtrlInt(panel, P_AUSWAHL_TXT_MSG, Attr::Height);
        textTop = CtrlInt(panel, P_AUSWAHL_TXT_MSG, Attr::Top);
        Commit(panel, "OK_TASTE");
    })});
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 0, 0, "T", "", "1", wide, one, 1, 0), 0);
    EXPECT_EQ(textTop, 10);
    EXPECT_EQ(textHeight, 0);
    // The caption is 55 characters long, so the expected width follows the harness's character
    // width instead of a fixed pixel count.
    EXPECT_EQ(width, 40 + 20 + 55 * kCharWidth + 20);
}

TEST_F(Auswahl, TabCyclesThroughItemsAndButtons)
{
    int choice = 30;
    std::vector<int> seen;
    auto note = [&seen](int panel) { seen.push_back(GetActiveCtrl(panel)); };
    // The first note runs before any key and records where the focus starts: on control 12, the
    // item preselected by the entry value 30. Four Tabs and two Shift+Tabs then make seven entries
    // in all, wrapping from Cancel to the first item and back again.
    std::vector<Answer> answers{Do(note)};
    for (int i = 0; i < 4; ++i) {
        answers.push_back(PressKey("Tab"));
        answers.push_back(Do(note));
    }
    for (int i = 0; i < 2; ++i) {
        answers.push_back(PressKey("Shift+Tab"));
        answers.push_back(Do(note));
    }
    answers.push_back("ABBR_TASTE");
    ScriptAnswers(answers);
    Ask(&choice);
    // Items are controls 10, 11, 12 (copies of the template after TXT_MSG).
    const std::vector<int> expected{12, P_AUSWAHL_OK_TASTE,  P_AUSWAHL_ABBR_TASTE, 10, 11,
                                    10, P_AUSWAHL_ABBR_TASTE};
    EXPECT_EQ(seen, expected);
}

// Up and Down move between the items and choose the one they come to: the
// item marked is the one OK and Enter take. Tab only moves the focus.
TEST_F(Auswahl, ArrowKeysMoveToAnItemAndChooseIt)
{
    struct Fall {
        std::vector<const char *> tasten;
        std::vector<std::pair<int, int>> gesehen; // focus and marked item after each key
        int ergebnis, wahl;
    };
    // In the last row Down moves to item 1 and marks it, then Tab takes the focus on to control 12
    // while the mark stays on 1. Return therefore gives index 1 and the value 20, not the item
    // that has the focus.
    const Fall faelle[] = {
        {{"Down", "Down", "Up"}, {{11, 1}, {12, 2}, {11, 1}}, 1, 20},
        {{"Tab"}, {{11, 0}}, 0, 10},
        {{"Down", "Tab"}, {{11, 1}, {12, 1}}, 1, 20},
    };
    for (const Fall &f : faelle) {
        int choice = 10;
        std::vector<std::pair<int, int>> gesehen;
        auto note = [&gesehen](int panel) { gesehen.emplace_back(GetActiveCtrl(panel), Marked(panel)); };
        std::vector<Answer> answers;
        for (const char *taste : f.tasten) {
            answers.push_back(PressKey(taste));
            answers.push_back(Do(note));
        }
        answers.push_back(PressKey("Return"));
        ScriptAnswers(answers);
        EXPECT_EQ(Ask(&choice), f.ergebnis) << f.tasten.back();
        EXPECT_EQ(choice, f.wahl) << f.tasten.back();
        EXPECT_EQ(gesehen, f.gesehen) << f.tasten.back();
    }
}

TEST_F(Auswahl, WithoutButtonsTheFocusChooses)
{
    int choice = 10;
    // Starts as true so that the final check fails if the scripted step never ran. The same holds
    // for closeItem in the close box test.
    bool buttonsSeen = true;
    ScriptAnswers({Do([&](int panel) {
                       buttonsSeen = CtrlInt(panel, P_AUSWAHL_OK_TASTE, Attr::Visible) ||
                                     CtrlInt(panel, P_AUSWAHL_ABBR_TASTE, Attr::Visible);
                   }),
                   PressKey("Down"), PressKey("Down"), PressKey("Return")});
    // With -1 for the buttons, two Downs lead from index 0 to index 2, and Return takes it with
    // its value 30.
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, -1, 0, "T", "Wahl", "111", labels, values, 3, 0), 2);
    EXPECT_EQ(choice, 30);
    EXPECT_FALSE(buttonsSeen);
}

TEST_F(Auswahl, CloseBoxActsAsEscapeWhenAsked)
{
    int choice = 10;
    ScriptAnswers({ClickItem(1), CloseWindow()});
    EXPECT_EQ(AUSWAHL_FENSTER_1(&choice, 1, 1, "T", "Wahl", "111", labels, values, 3, 0), -1);
    EXPECT_EQ(choice, 10);
    // closeMode 0: no close box.
    int closeItem = 1;
    ScriptAnswers({Do([&](int panel) {
        GetPanelAttribute(panel, Attr::CloseItem, &closeItem);
        Commit(panel, "OK_TASTE");
    })});
    Ask(&choice);
    EXPECT_EQ(closeItem, 0);
}

TEST_F(Auswahl, CaptionsAndTitleInTheLanguage)
{
    int choice = 10;
    ScriptAnswers({"OK_TASTE"});
    AUSWAHL_FENSTER_1(&choice, 1, 0, "Choix", "Texte", "111", labels, values, 3, 2);
    // Stops the test if no window was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(ShownWindows().empty());
    const ShownWindow &w = ShownWindows().back();
    EXPECT_EQ(w.panel, "P_AUSWAHL");
    EXPECT_EQ(w.title, "Choix");
    EXPECT_EQ(w.text, "Texte");
    EXPECT_EQ(w.buttons, (std::vector<std::string>{"__OK", "__Annuler"}));
}

} // namespace
