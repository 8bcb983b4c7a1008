// Test harness for everything that shows windows.
//
// Tests run offscreen (ctest sets QT_QPA_PLATFORM=offscreen) with real
// panels from the built-in resources, and drive them through the
// window layer the way a user would.
//
//   #include "tests/support/UiHarness.h"
//   using namespace uitest;
//
//   class MyTest : public UiTest {};          // fixture: starts the layer,
//                                             // fixed text metrics, clean state
//   TEST_F(MyTest, AsksBeforeQuitting)
//   {
//       ScriptAnswers({"TASTE_JA"});          // the next window that waits gets Yes
//       EXPECT_EQ(VEXO_BEENDEN_etc(), ...);   // code that calls MELDUNGS_FENSTER
//       ASSERT_NE(LastMessage(), nullptr);
//       EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
//       EXPECT_EQ(LastMessage()->kind, 2);
//   }
//
// Scripted answers: each answer is given, in order, to the newest popup at
// the moment a modal loop waits for (or polls) user events and finds none.
//   "TASTE_JA" / Press("OK_TASTE")     commit that control (a button click)
//   Press("ABBR").On("P_STATUS")       only when that panel is on top
//   PressKey("Escape")                 a key on the popup ("Return", "Shift+Tab", "Alt+R")
//   TypeInto("KENNWORT", "secret")     focus the field and type over its text
//   PickIndex("ACHSE", 2)              choose ring or list item 2 by the mouse
//   CloseWindow()                      the window's close box
//   ChooseFile("/tmp/a.par")           answer the file-selection popup
//   ChooseFile("")                     cancel it
//   PrintTo("/tmp/a.pdf")              answer the print dialog: print into that PDF
//   PrintTo("")                        cancel it
//   Do([](int panel) { ... })          anything else, given the top popup
// An answer naming a control waits until a popup that has it (visible and
// enabled) is on top. Answers left over when the test ends fail the test.
//
// Windows shown: every popup is recorded when it is installed (panel
// name, title, text of TEXTMSG or TXT_MSG, the captions of the buttons
// that can be seen); for the message window also its kind and icon, so
// tests can assert the messages of the code under test. A file-selection
// popup that took a ChooseFile answer is recorded as panel "FILE_SELECT"
// with its title and the captions of its buttons.
//
// Driving a panel that is not modal: Commit(panel, "NAME"), Type(...),
// KeyOn(panel, "Escape"), or the functions of platform/UiProbe.h.
//
// Keys go the road of a real key press: Qt's shortcuts first (the letters
// of buttons, check boxes, options and menus: "Alt+O" presses "__OK" a
// moment later, as Qt animates the click), then the window layer's (a
// panel's keys, a caption's letter: "Alt+R" focuses the field captioned
// "__Reset time"), then the focused control.
//
// Text measuring: the fixture measures every character 7 pixels wide and
// every line 16 pixels high (kCharWidth, kLineHeight), so computed
// geometry does not depend on installed fonts.
//
// Screenshots: SaveScreenshot(panel, "out.png") draws the panel with a
// title strip; look at the file to check a layout.
#pragma once

#include "platform/Ui.h"
#include "platform/UiProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace uitest
{

inline constexpr int kCharWidth = 7;
inline constexpr int kLineHeight = 16;

// Text extent under the fixed metrics.
TextExtent FixedExtent(std::string_view text);

struct Answer {
    enum Kind { Press, Key, Type, Pick, Close, File, Print, Custom } kind = Press;
    std::string control; // Press, Type, Pick
    std::string text;    // Key: the keys; Type: the text; File: the path
    int index = 0;       // Pick
    std::string panel;   // only for this panel ("" any)
    std::function<void(int panel)> action;

    Answer() = default;
    Answer(const char *ctrl) : control(ctrl) {} // Press
    Answer(std::string ctrl) : control(std::move(ctrl)) {}
    Answer On(std::string panelName) const
    {
        Answer a = *this;
        a.panel = std::move(panelName);
        return a;
    }
};

Answer Press(std::string control);
Answer PressKey(std::string keys);
Answer TypeInto(std::string control, std::string text);
Answer PickIndex(std::string control, int index);
Answer CloseWindow();
Answer ChooseFile(std::string path);
Answer PrintTo(std::string pdfPath);
Answer Do(std::function<void(int panel)> action);

void ScriptAnswers(std::vector<Answer> answers);
int PendingAnswers();
void ClearAnswers();

struct ShownWindow {
    std::string panel; // "P_FRAGE"
    std::string file;  // "meldung.uir"
    std::string title;
    std::string text;
    std::vector<std::string> buttons; // captions as set ("__Ja")
    int kind = -100;                  // message window: its kind (-1 status note), else -100
    int icon = -1;                    // message window: 0 none, 1 question, 3 information, 4 warning, 5 error
};

const std::vector<ShownWindow> &ShownWindows();
// The newest message-window record, or nullptr.
const ShownWindow *LastMessage();
void ClearShownWindows();

// Starts the layer for tests (idempotent) and puts it in a clean state:
// every panel discarded, answers and records cleared, fixed metrics.
void ResetUi();

// While it lives no scripted answer is given and a loop with nothing to do
// sleeps as in the program, where the answers' polls (every 20 ms) would
// wake it: for measuring what an idle window costs.
class AsInTheProgram
{
  public:
    AsInTheProgram();
    ~AsInTheProgram();
    AsInTheProgram(const AsInTheProgram &) = delete;
    AsInTheProgram &operator=(const AsInTheProgram &) = delete;
};

class UiTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Control id by resource name; fails the test when the panel has none.
int Ctrl(int panel, std::string_view name);
// The loaded panel of that resource name (a page of a tab control too); 0 none.
int PanelNamed(std::string_view name);
// The user's actions on a panel (true when the panel took it).
bool Commit(int panel, std::string_view ctrl);
bool Type(int panel, std::string_view ctrl, std::string_view text);
bool KeyOn(int panel, std::string_view keys);
// The stall watchdog counts from now on: what a test did before (its own
// files written, a child's set-up) is not the program's wait.
void StallClockFromNow();
// Runs pending window events (callbacks, timers) for about `seconds`.
void Pump(double seconds = 0);

std::string CtrlText(int panel, int ctrl);
int CtrlInt(int panel, int ctrl, Attr attr);
std::string CtrlLabel(int panel, int ctrl);

bool SaveScreenshot(int panel, const std::string &path);

} // namespace uitest
