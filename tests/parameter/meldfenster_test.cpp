// The message window through its real panels: results by kind and answer,
// captions, refusals, the status-note stack, geometry and Escape.
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "resources/meldung.h"
#include "tests/support/Textbreite.h"
#include "tests/support/UiHarness.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <filesystem>

using namespace uitest;

namespace
{

class Meldfenster : public UiTest
{
};

// What Vermessen notes while the window is open. The panel is discarded before MELDUNGS_FENSTER
// returns, so none of this can be asked for afterwards.
struct Geometrie {
    int width = 0, height = 0, left = 0;
    int ja = -1, nein = -1, abbr = -1; // left edges of the visible buttons, -1 hidden
    int textLeft = 0, textTop = 0, textWidth = 0, textHeight = 0;
    std::string panel;
    // Wait cursor state while the window was up; -1 means that no answer measured it.
    int cursor = -1;
};

// A hidden button is still a control of the panel and still has a left edge, so visibility has to
// be asked first to tell which buttons the window offers.
int LeftIfVisible(int panel, const char *name)
{
    int c = Ctrl(panel, name);
    return CtrlInt(panel, c, Attr::Visible) ? CtrlInt(panel, c, Attr::Left) : -1;
}

// An answer that notes the window's geometry, then presses `button`.
Answer Vermessen(Geometrie &g, std::string button)
{
    // The callback runs later, inside MELDUNGS_FENSTER. It therefore copies the button name, but
    // refers to g, which must outlive the call.
    return Do([&g, button](int panel) {
        GetPanelAttribute(panel, Attr::Width, &g.width);
        GetPanelAttribute(panel, Attr::Height, &g.height);
        GetPanelAttribute(panel, Attr::Left, &g.left);
        GetPanelAttribute(panel, Attr::ConstantName, &g.panel);
        g.ja = LeftIfVisible(panel, "TASTE_JA");
        g.nein = LeftIfVisible(panel, "TASTE_NEIN");
        g.abbr = LeftIfVisible(panel, "TASTE_ABBR");
        int t = Ctrl(panel, "TEXTMSG");
        g.textLeft = CtrlInt(panel, t, Attr::Left);
        g.textTop = CtrlInt(panel, t, Attr::Top);
        g.textWidth = CtrlInt(panel, t, Attr::Width);
        g.textHeight = CtrlInt(panel, t, Attr::Height);
        g.cursor = GetWaitCursorState();
        // With an empty name the window stays open after measuring, and a further answer has to
        // close it.
        if (!button.empty()) {
            EXPECT_TRUE(Commit(panel, button));
        }
    });
}

// One row of a result table. The answer is either the name of a button or a key press; both go
// through the same script.
struct ResultCase {
    int kind;
    Answer answer;
    int result;
};

TEST_F(Meldfenster, ResultsByKindAndAnswer)
{
    // Yes and OK give 2, No gives 1, Cancel gives 0. The control name alone does not decide:
    // TASTE_NEIN is the OK button in kind 0 (2), Cancel in kind 1 (0) and No in kinds 2 and 3 (1).
    // Escape gives 1 in kind 2, which has no Cancel, and 0 in the others.
    const ResultCase cases[] = {
        {0, "TASTE_NEIN", 2},      {0, PressKey("Escape"), 0}, {1, "TASTE_JA", 2},
        {1, "TASTE_NEIN", 0},      {1, PressKey("Escape"), 0}, {2, "TASTE_JA", 2},
        {2, "TASTE_NEIN", 1},      {2, PressKey("Escape"), 1}, {3, "TASTE_JA", 2},
        {3, "TASTE_NEIN", 1},      {3, "TASTE_ABBR", 0},       {3, PressKey("Escape"), 0},
        {2, PressKey("Alt+J"), 2}, {3, PressKey("Return"), 2}, // Enter presses the focused Yes
    };
    for (const auto &c : cases) {
        ScriptAnswers({c.answer});
        EXPECT_EQ(MELDUNGS_FENSTER(c.kind, 1, 1, "Titel", "Frage?", 0), c.result)
            << "kind " << c.kind << " answer " << c.answer.control << c.answer.text;
        EXPECT_EQ(TopPopup(), 0);
    }
    EXPECT_EQ(OpenPanels().size(), 0u) << "every message panel is discarded";
}

// A question whose Yes or OK ends or discards something: No, or Cancel, is
// focused, so Enter answers No or Cancel; an OK message keeps its one button.
TEST_F(Meldfenster, NoIsTheDefaultWhileANeinVorgabeLives)
{
    // Return shows where the focus starts: No in kinds 2 and 3, Cancel in kind 1, and the single
    // OK in kind 0. Pressing Yes directly still gives 2, so the guard moves the focus and leaves
    // the results alone.
    const ResultCase cases[] = {
        {2, PressKey("Return"), 1}, {3, PressKey("Return"), 1}, {2, "TASTE_JA", 2},
        {1, PressKey("Return"), 0}, {1, "TASTE_JA", 2},         {0, PressKey("Return"), 2},
    };
    for (const auto &c : cases) {
        // The guard acts through its lifetime. It is made before the window opens and ends with
        // each pass, so the call after the loop sees the usual default again.
        const NeinVorgabe nein;
        ScriptAnswers({c.answer});
        EXPECT_EQ(MELDUNGS_FENSTER(c.kind, 1, 1, "Titel", "Beenden?", 0), c.result)
            << "kind " << c.kind << " answer " << c.answer.control << c.answer.text;
    }
    ScriptAnswers({PressKey("Return")});
    EXPECT_EQ(MELDUNGS_FENSTER(2, 1, 1, "Titel", "Frage?", 0), 2) << "after the guard Yes again";
}

// The limit check's corrections listed under its three lines: a long axis
// name, a long parameter name and long values make lines wider than any
// fixed message; each shows whole.
TEST_F(Meldfenster, AListUnderTheTextShowsEveryLineWhole)
{
    // Three fixed lines, an empty one and four list lines make eight, far over the three lines
    // that an ordinary message may have.
    std::string text = "Ein oder mehrere Parameter sind ausserhalb\nToleranz und wurden korrigiert.\nBitte "
                       "überprüfen\n";
    for (int i = 0; i < 4; ++i)
        text += "\nHubzylinder Vorschub 1: Compliance Ctrl. Druck-Ist Signaltyp 2: -123456.789 → 0.001; "
                "Einstellbereich: -99999.999 ... 99999.999";
    // Has to live across the call: without it a text of more than three lines is refused with -1
    // and no window opens.
    const MeldungMitListe liste;
    // The list starts with an entry so that the test fails if the callback never runs; an empty
    // start would look like a clean result.
    std::vector<std::string> fehler{"not looked at"}, draussen;
    ScriptAnswers({Do([&](int p) {
                       fehler = textFehler(p);
                       draussen = ausserhalbTexte(p);
                   }),
                   "TASTE_NEIN"});
    EXPECT_EQ(MELDUNGS_FENSTER(0, 3, 1, "Meldung", text, 0), 2);
    EXPECT_EQ(fehler, std::vector<std::string>{});
    EXPECT_EQ(draussen, std::vector<std::string>{}) << "every line inside the window";
}

TEST_F(Meldfenster, EscapeDoesNothingWhenNotAllowed)
{
    // If Escape closed the window here, kind 3 would return 0 instead of the 1 for No, and kind 1
    // would return 0 instead of 2.
    ScriptAnswers({PressKey("Escape"), "TASTE_NEIN"});
    EXPECT_EQ(MELDUNGS_FENSTER(3, 4, 0, "T", "Weiter?", 0), 1);
    ScriptAnswers({PressKey("Escape"), "TASTE_JA"});
    EXPECT_EQ(MELDUNGS_FENSTER(1, 0, 0, "T", "Weiter?", 0), 2);
}

// The expected captions stand in the order Yes, No, Cancel, without the hidden ones. The two
// underscores mark the letter that works with Alt: "__Ja" is what Alt+J presses in
// ResultsByKindAndAnswer.
struct CaptionCase {
    int kind, language;
    std::vector<std::string> buttons;
};

TEST_F(Meldfenster, ButtonsAndCaptionsByKindAndLanguage)
{
    // Languages are 0 German, 1 English and 2 French. The same button changes its caption with the
    // kind: TASTE_NEIN reads OK in kind 0, Cancel in kind 1 and No in kinds 2 and 3.
    const CaptionCase cases[] = {
        {0, 0, {"__OK"}},
        {1, 0, {"__OK", "__Abbrechen"}},
        {2, 1, {"__Yes", "__No"}},
        {3, 2, {"__Oui", "__Non", "__Annuler"}},
        {3, 0, {"__Ja", "__Nein", "__Abbrechen"}},
    };
    for (const auto &c : cases) {
        ScriptAnswers({PressKey("Escape")});
        MELDUNGS_FENSTER(c.kind, 0, 1, "Titel", "Text", c.language);
        // The record of the last message outlives the window, so it can be read after the call has
        // returned.
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->buttons, c.buttons) << "kind " << c.kind;
        EXPECT_EQ(LastMessage()->kind, c.kind);
        EXPECT_EQ(LastMessage()->title, "Titel");
        EXPECT_EQ(LastMessage()->text, "Text");
    }
}

TEST_F(Meldfenster, IconChoosesThePanel)
{
    // Icons 2 and 3 share one panel. Values outside 1 to 5, such as 6 and -1, are no error and
    // fall back to the panel without a symbol.
    const std::pair<int, const char *> cases[] = {{1, "P_FRAGE"},   {2, "P_FRAGE_I"}, {3, "P_FRAGE_I"},
                                                  {4, "P_WARNUNG"}, {5, "P_FEHLER"},  {0, "P_NEUTRAL"},
                                                  {6, "P_NEUTRAL"}, {-1, "P_NEUTRAL"}};
    for (auto [icon, panel] : cases) {
        ScriptAnswers({"TASTE_NEIN"});
        MELDUNGS_FENSTER(0, icon, 1, "T", "Text", 0);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->panel, panel) << "icon " << icon;
    }
    // Kind -1 needs no answer, as it returns with the note still open; the call with kind -2 below
    // takes the note off again.
    MELDUNGS_FENSTER(-1, 5, 0, "T", "Bitte warten", 0);
    EXPECT_EQ(LastMessage()->panel, "P_NEUTRAL") << "a status note never has a symbol";
    MELDUNGS_FENSTER(-2, 0, 0, "", "", 0);
}

TEST_F(Meldfenster, RefusalsShowNothing)
{
    // In turn: a text of four lines, a language above and one below the range 0 to 2, a kind above
    // 3, and a pop on an empty stack. None of them may leave a panel behind, not even a hidden
    // one, hence the check of OpenPanels as well.
    EXPECT_EQ(MELDUNGS_FENSTER(0, 0, 1, "T", "1\n2\n3\n4", 0), -1);
    EXPECT_EQ(MELDUNGS_FENSTER(2, 1, 1, "T", "Frage", 3), -1);
    EXPECT_EQ(MELDUNGS_FENSTER(2, 1, 1, "T", "Frage", -1), -1);
    EXPECT_EQ(MELDUNGS_FENSTER(4, 1, 1, "T", "Frage", 0), -1);
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), -1) << "pop with no note open";
    EXPECT_TRUE(ShownWindows().empty());
    EXPECT_TRUE(OpenPanels().empty());
    // Three lines are still shown; an empty text counts as one line.
    ScriptAnswers({"TASTE_NEIN", "TASTE_NEIN"});
    EXPECT_EQ(MELDUNGS_FENSTER(0, 0, 1, "T", "1\n2\n3", 0), 2);
    EXPECT_EQ(MELDUNGS_FENSTER(0, 0, 1, "T", "", 0), 2);
}

// Kind -1 pushes a note and returns 0 without waiting, so the panel can be examined directly here
// and not from a scripted answer as with the questions.
TEST_F(Meldfenster, StatusNoteStaysOpenAndReturnsAtOnce)
{
    EXPECT_EQ(MELDUNGS_FENSTER(-1, 0, 0, "Bitte", "Bitte etwas Geduld...", 0), 0);
    int note = TopPopup();
    ASSERT_GT(note, 0);
    EXPECT_EQ(LastMessage()->kind, -1);
    EXPECT_TRUE(LastMessage()->buttons.empty());
    // The buttons are still in the panel but hidden, and without them the note needs a height of
    // only 90, against 120 for one line of text with buttons.
    EXPECT_EQ(CtrlInt(note, P_NEUTRAL_TASTE_JA, Attr::Visible), 0);
    int height = 0;
    GetPanelAttribute(note, Attr::Height, &height);
    EXPECT_EQ(height, 90);
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), 0);
    EXPECT_EQ(TopPopup(), 0);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(Meldfenster, TenNotesStackAndTheEleventhIsRefused)
{
    // The handles are kept in the order of opening, so that the pops can be checked against them
    // from the back.
    std::vector<int> notes;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(MELDUNGS_FENSTER(-1, 0, 0, "T", "Note " + std::to_string(i), 0), 0);
        notes.push_back(TopPopup());
    }
    // The index points at the newest entry: -1 when empty, 0 after the first push and 9 when all
    // ten places are taken.
    EXPECT_EQ(meldStapelIndex, 9);
    // The refused push is still remembered, which lets a caller pair each push with one pop
    // without looking at the result. The first pop after it returns 0 and closes nothing.
    EXPECT_EQ(MELDUNGS_FENSTER(-1, 0, 0, "T", "Note 10", 0), -1);
    EXPECT_EQ(TopPopup(), notes.back());
    // The refused push's own pop closes none of the ten.
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), 0);
    EXPECT_EQ(OpenPanels().size(), 10u);
    EXPECT_EQ(TopPopup(), notes.back());
    // Then the pops close the notes newest first.
    for (int i = 9; i >= 0; --i) {
        EXPECT_EQ(TopPopup(), notes[std::size_t(i)]);
        EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), 0);
    }
    // Eleven pushes, one of them refused, have now met eleven pops. The twelfth finds nothing left
    // and gets -1.
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), -1);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(Meldfenster, NestedNotesAndAQuestionOnTop)
{
    MELDUNGS_FENSTER(-1, 0, 0, "T", "Speichern...", 0);
    int outer = TopPopup();
    MELDUNGS_FENSTER(-1, 0, 0, "T", "Drucken...", 0);
    int inner = TopPopup();
    // A question over the notes takes the input; the notes do not.
    ScriptAnswers({Do([outer](int top) {
        EXPECT_NE(top, outer);
        EXPECT_EQ(Commit(outer, "TASTE_JA"), false);
        EXPECT_TRUE(Commit(top, "TASTE_JA"));
    })});
    EXPECT_EQ(MELDUNGS_FENSTER(2, 1, 1, "T", "Weiter?", 0), 2);
    // Closing the question gives the top place back to the inner note; a question does not use the
    // note stack, so the two pops still match the two pushes.
    EXPECT_EQ(TopPopup(), inner);
    MELDUNGS_FENSTER(-2, 0, 0, "", "", 0);
    EXPECT_EQ(TopPopup(), outer);
    MELDUNGS_FENSTER(-2, 0, 0, "", "", 0);
    EXPECT_EQ(TopPopup(), 0);
}

TEST_F(Meldfenster, PushOfFourLinesKeepsItsPlaceForItsPop)
{
    MELDUNGS_FENSTER(-1, 0, 0, "T", "Aussen", 0);
    int outer = TopPopup();
    EXPECT_EQ(MELDUNGS_FENSTER(-1, 0, 0, "T", "1\n2\n3\n4", 0), -1);
    // The refused note takes a place on the stack, moving the index from 0 to 1. Without it the
    // following pop would close the outer note, which belongs to another caller.
    EXPECT_EQ(meldStapelIndex, 1);
    EXPECT_EQ(TopPopup(), outer) << "the refused note is not shown";
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), 0);
    EXPECT_EQ(TopPopup(), outer) << "its pop leaves the outer note open";
    MELDUNGS_FENSTER(-2, 0, 0, "", "", 0);
    EXPECT_TRUE(OpenPanels().empty());
}

// Kind -3 only sets the index back to -1. The panels stay open and can no longer be closed by a
// pop, which from then on returns -1.
TEST_F(Meldfenster, ClearingForgetsNotesButLeavesThemOnScreen)
{
    MELDUNGS_FENSTER(-1, 0, 0, "T", "A", 0);
    MELDUNGS_FENSTER(-1, 0, 0, "T", "B", 0);
    EXPECT_EQ(MELDUNGS_FENSTER(-3, 0, 0, "", "", 0), 0);
    EXPECT_EQ(meldStapelIndex, -1);
    EXPECT_EQ(OpenPanels().size(), 2u);
    EXPECT_EQ(MELDUNGS_FENSTER(-2, 0, 0, "", "", 0), -1);
}

TEST_F(Meldfenster, ShortTextWithThreeButtons)
{
    Geometrie g;
    ScriptAnswers({Vermessen(g, "TASTE_ABBR")});
    EXPECT_EQ(MELDUNGS_FENSTER(3, 0, 1, "T", "Kurz", 0), 0);
    // Three buttons of 90 with gaps of 16 and a margin of 35 at both ends: 35 + 90 + 16 + 90 + 16
    // + 90 + 35 = 372. The short text needs less, so the buttons set the width.
    EXPECT_EQ(g.width, 372);
    EXPECT_EQ(g.ja, 35);
    EXPECT_EQ(g.nein, 141);
    EXPECT_EQ(g.abbr, 247);
    EXPECT_EQ(g.height, 120);
    EXPECT_EQ(g.left, (GetScreenSize().width - 372) / 2);
}

TEST_F(Meldfenster, LongTextWithoutSymbolIsCapped)
{
    Geometrie g;
    ScriptAnswers({Vermessen(g, "TASTE_NEIN")});
    // In these tests a character measures 7 pixels. 700 of text plus 20 at each side would be 740;
    // the window stops at 720 and leaves 680 for the text.
    MELDUNGS_FENSTER(0, 0, 1, "T", std::string(100, 'x'), 0); // 700 pixels
    EXPECT_EQ(g.width, 720);
    EXPECT_EQ(g.textLeft, 20);
    EXPECT_EQ(g.textWidth, 680);
    EXPECT_EQ(g.nein, (720 - 90) / 2);
}

TEST_F(Meldfenster, WidthFollowsTheWiderOfTextAndTitle)
{
    struct Case {
        int kind, icon;
        std::string title, text;
        int width;
    };
    // Forty characters are 280 pixels. Without a symbol 20 is added on each side, giving 320;
    // beside one the text starts at 60, giving 360. With a symbol the cap of 720 leaves 720 - 60 -
    // 20 = 640 for the text. The last two rows are the least widths the buttons need: 35 + 90 + 16
    // + 90 + 35 = 266 and 35 + 90 + 35 = 160.
    const Case cases[] = {
        {0, 0, "T", std::string(40, 'x'), 280 + 40},                         // text + 20 + 20
        {0, 5, "T", std::string(40, 'x'), 280 + 60 + 20},                    // beside a symbol
        {0, 5, std::string(60, 't'), "x", TitleWidth(std::string(60, 't'))}, // its title bar is wider
        {0, 5, "T", std::string(100, 'x'), 720},                             // capped at 640 of text
        {1, 0, "T", "x", 266},                                               // two buttons
        {0, 0, "T", "x", 160},                                               // OK only
    };
    for (const auto &c : cases) {
        Geometrie g;
        ScriptAnswers({Vermessen(g, "TASTE_NEIN")});
        MELDUNGS_FENSTER(c.kind, c.icon, 1, c.title, c.text, 0);
        EXPECT_EQ(g.width, c.width) << c.text;
    }
}

// A short message under the program's title, in the fonts the window
// draws with: the box leaves the title its bold text and the title bar's
// buttons, in each language, and so does the plain message popup.
TEST_F(Meldfenster, EveryBoxLeavesItsTitleBarRoomForTheWholeTitle)
{
    // Turns off the fixed 7 pixels a character; the comparison with QFontMetrics below makes sense
    // only if the window measures with the same real fonts.
    SetTextMeasurer({});
    for (int s : {0, 1, 2}) {
        const std::string titel = txtMeldungsTitel[std::size_t(s)];
        QFont fett = QApplication::font();
        fett.setBold(true);
        // The bold font is measured because bold text runs wider; the added 72 pixels are for the
        // buttons of the title bar.
        const int noetig = QFontMetrics(fett).horizontalAdvance(QString::fromStdString(titel)) + 3 * 24;
        Geometrie g, popup;
        ScriptAnswers({Vermessen(g, "TASTE_NEIN")});
        MELDUNGS_FENSTER(0, 3, 1, titel, "OK", s);
        EXPECT_GE(g.width, noetig) << titel;
        ScriptAnswers(
            {Do([&](int p) { GetPanelAttribute(p, Attr::Width, &popup.width); }), Press("OK_TASTE")});
        MessagePopup(titel, "OK");
        EXPECT_GE(popup.width, noetig) << titel;
        // Keeps an unused answer of this language from reaching the windows of the next one.
        ClearAnswers();
    }
}

TEST_F(Meldfenster, ButtonPositionsForTwoAndOne)
{
    Geometrie two, one;
    ScriptAnswers({Vermessen(two, "TASTE_JA"), Vermessen(one, "TASTE_NEIN")});
    MELDUNGS_FENSTER(2, 1, 1, "T", std::string(50, 'x'), 0); // 350 + 80 = 430
    EXPECT_EQ(two.width, 430);
    // No starts at 223 and Yes at 117. Yes ends at 207, which leaves the gap of 16, and No ends at
    // 313, which leaves 117 on the right as on the left.
    EXPECT_EQ(two.nein, (430 + 16) / 2);
    EXPECT_EQ(two.ja, (430 + 16) / 2 - 106);
    EXPECT_EQ(two.abbr, -1);
    // The odd width shows the rounding: (437 - 90) / 2 is 173, so the spare pixel goes to the
    // right side.
    MELDUNGS_FENSTER(0, 1, 1, "T", std::string(51, 'x'), 0); // 357 + 80 = 437
    EXPECT_EQ(one.nein, (437 - 90) / 2);
    EXPECT_EQ(one.ja, -1);
    EXPECT_EQ(one.abbr, -1);
}

TEST_F(Meldfenster, TextPlaceByLineCount)
{
    struct Case {
        int icon;
        const char *text;
        int top, height;
    };
    // Each further line moves the text up and makes it higher: by 14 pixels a line without a
    // symbol (27, 41, 55) and by 16 beside one (18, 34, 50).
    const Case cases[] = {
        {0, "a", 34, 27}, {0, "a\nb", 22, 41}, {0, "a\nb\nc", 13, 55},
        {4, "a", 34, 18}, {4, "a\nb", 25, 34}, {4, "a\nb\nc", 16, 50},
    };
    for (const auto &c : cases) {
        Geometrie g;
        ScriptAnswers({Vermessen(g, "TASTE_NEIN")});
        MELDUNGS_FENSTER(0, c.icon, 1, "T", c.text, 0);
        EXPECT_EQ(g.textTop, c.top) << c.icon << " " << c.text;
        EXPECT_EQ(g.textHeight, c.height) << c.icon << " " << c.text;
        EXPECT_EQ(g.textLeft, c.icon ? 60 : 20);
    }
}

TEST_F(Meldfenster, WaitCursorIsOffWhileTheWindowIsUp)
{
    // Switched on beforehand, so that the test sees both steps: off while the question waits for
    // its answer, and back to the former state afterwards.
    SetWaitCursor(1);
    Geometrie g;
    ScriptAnswers({Vermessen(g, "TASTE_JA")});
    MELDUNGS_FENSTER(2, 1, 1, "T", "?", 0);
    EXPECT_EQ(g.cursor, 0);
    EXPECT_EQ(GetWaitCursorState(), 1);
    MELDUNGS_FENSTER(-1, 0, 0, "T", "Note", 0);
    EXPECT_EQ(GetWaitCursorState(), 1) << "a push leaves the cursor alone";
    MELDUNGS_FENSTER(-2, 0, 0, "", "", 0);
    SetWaitCursor(0);
}

TEST_F(Meldfenster, DropsOnePendingEventAfterClosing)
{
    // A click that arrives together with the answer is not left for the caller.
    ScriptAnswers({Do([](int panel) {
        // Both buttons are pressed before the window can react. The first decides the result, 2;
        // the second would stay in the queue and reach the caller as an event of a panel that is
        // gone.
        Commit(panel, "TASTE_JA");
        Commit(panel, "TASTE_NEIN");
    })});
    EXPECT_EQ(MELDUNGS_FENSTER(2, 1, 1, "T", "?", 0), 2);
    int p, c;
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
}

TEST_F(Meldfenster, NotActiveNote)
{
    // MELDUNG_NICHT_AKTIV takes no language and reads it from this global, which is set back at
    // the end because it outlives the test.
    sprache = 1;
    ScriptAnswers({"TASTE_NEIN", PressKey("Escape")});
    // The argument picks the text, 1 for network mode and 0 for a missing function. The result is
    // that of a kind 0 window: 2 for OK, 0 for Escape.
    EXPECT_EQ(MELDUNG_NICHT_AKTIV(1), 2);
    EXPECT_EQ(LastMessage()->text, "This menu is not active in network mode !");
    EXPECT_EQ(LastMessage()->title, "VEXO QM4/QM5 Message");
    EXPECT_EQ(LastMessage()->kind, 0);
    EXPECT_EQ(LastMessage()->icon, 3);
    EXPECT_EQ(MELDUNG_NICHT_AKTIV(0), 0);
    EXPECT_EQ(LastMessage()->text, "This function isn't available in the\nactual Vexo implementation !");
    sprache = 0;
}

TEST_F(Meldfenster, DiskIoError)
{
    struct Case {
        int status, show, language;
        const char *text; // nullptr: nothing shown
    };
    // The status comes back unchanged in each row. Nothing is shown for status 0, with show 0, or
    // for 11, which has no text. Status 6 in French has an empty text but still opens a window, so
    // an empty string must not be taken for "nothing to show".
    const Case cases[] = {
        {0, 1, 0, nullptr},         {1, 0, 0, nullptr}, {1, 1, 0, "Datei nicht gefunden"},
        {9, 1, 1, "Disk is full."}, {6, 1, 2, ""},      {10, 1, 2, "Le nom du fichier est trop long"},
        {11, 1, 0, nullptr},
    };
    for (const auto &c : cases) {
        // Without this LastMessage would still give the window of the row before, and the rows
        // that show nothing would fail.
        ClearShownWindows();
        fileIoStatus = c.status;
        sprache = c.language;
        // Scripted only when a window is due; otherwise the answer would be left over for a later
        // row.
        if (c.text)
            ScriptAnswers({"TASTE_NEIN"});
        EXPECT_EQ(DISK_IO_ERROR(c.show), c.status);
        if (c.text) {
            ASSERT_NE(LastMessage(), nullptr);
            EXPECT_EQ(LastMessage()->text, c.text);
            EXPECT_EQ(LastMessage()->icon, 5);
        } else {
            EXPECT_EQ(LastMessage(), nullptr) << "status " << c.status;
        }
    }
    fileIoStatus = FILEIO_OK;
    sprache = 0;
}

TEST_F(Meldfenster, InconsistencyNote)
{
    sprache = 1;
    int width = 0, closeLeft = 0;
    ScriptAnswers({Do([&](int panel) {
                       GetPanelAttribute(panel, Attr::Width, &width);
                       closeLeft = CtrlInt(panel, P_INKONS_TASTE_SCHLIESSEN, Attr::Left);
                       // Tab onto the hidden Escape key puts the focus back on Close.
                       SetActiveCtrl(panel, P_INKONS_TASTE_SCHLIESSEN);
                       KeyOn(panel, "Tab");
                   }),
                   Do([](int panel) {
                       // The focus is checked in a second answer, after the window has had its
                       // turn to handle the Tab. Escape then closes it.
                       EXPECT_EQ(GetActiveCtrl(panel), P_INKONS_TASTE_SCHLIESSEN);
                       KeyOn(panel, "Escape");
                   })});
    MELDUNG_PARAMETER_INKONSISTENZ();
    EXPECT_EQ(width, 500);
    EXPECT_EQ(closeLeft, (500 - 90) / 2);
    ASSERT_FALSE(ShownWindows().empty());
    const ShownWindow &w = ShownWindows().back();
    EXPECT_EQ(w.panel, "P_INKONS");
    EXPECT_EQ(w.title, "Parameter inconsistency");
    EXPECT_EQ(w.buttons, std::vector<std::string>{"__Close"});
    // The first 44 characters, up to the end of "regulator", are enough to tell the English text
    // from the others.
    EXPECT_EQ(w.text.substr(0, 44), "One or more parameters of the axis regulator");
    EXPECT_TRUE(OpenPanels().empty());
    sprache = 0;
}

TEST_F(Meldfenster, ScreenshotOfAThreeButtonQuestion)
{
    SetTextMeasurer({}); // real fonts for a picture worth looking at
    // The picture is meant to be looked at and stays after the test. The directory may already
    // exist, which is no error here.
    std::filesystem::create_directories("screenshots");
    bool saved = false;
    std::vector<std::string> fehler = {"not looked at"};
    ScriptAnswers({Do([&saved, &fehler](int panel) {
        saved = SaveScreenshot(panel, "screenshots/meldung_frage_3.png");
        fehler = textFehler(panel);
        Commit(panel, "TASTE_ABBR");
    })});
    EXPECT_EQ(MELDUNGS_FENSTER(3, 4, 1, "VEXO QM4/QM5 Bestätigung",
                               "Sollen die Daten in eine Datei gespeichert werden?", 0),
              0)
        << "Cancel";
    EXPECT_TRUE(saved);
    // A size over 1000 bytes rules out a file that was created but holds no picture.
    EXPECT_TRUE(std::filesystem::file_size("screenshots/meldung_frage_3.png") > 1000);
    // What the picture shows: the question whole in the real fonts, its
    // warning sign and the three buttons in German.
    EXPECT_EQ(fehler, std::vector<std::string>{});
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->panel, "P_WARNUNG");
    EXPECT_EQ(LastMessage()->buttons, (std::vector<std::string>{"__Ja", "__Nein", "__Abbrechen"}));
}

} // namespace
