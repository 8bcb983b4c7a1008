// Access to the window-and-event layer for tests and tools: find panels
// and controls by their resource names, act as the user would (through the
// same paths as real input, so dimmed controls and the popup rule apply),
// replace the text measuring, and watch the waits of modal loops.
#pragma once

#include "platform/Ui.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Text measuring used by MeasureText; an empty function restores the
// font-based one.
void SetTextMeasurer(std::function<TextExtent(std::string_view)> measurer);

// Called whenever a wait for user events finds nothing; returns true when
// it did something (then the wait looks again at once).
void SetIdleHook(std::function<bool()> hook);

// How many polls without events (GetUserEvent(0, ...)) slept because their
// loop had nothing to do: no control changed and the link did not answer.
unsigned long PacedPolls();

// How long a caret blinks after the last key, mouse button, wheel or focus
// change before it rests, shown (below 0: the program's own time); counted
// again from now, and a resting caret blinks again.
void SetCaretRest(double seconds);

// Called after a panel was installed as a popup.
void SetPopupObserver(std::function<void(int panel)> observer);

// Resource text that takes the place of the built-in file of that name
// ("meldung.uir"), e.g. a damaged one; cleared by ClearTestResources.
void RegisterTestResource(std::string_view file, std::string_view json);
void ClearTestResources();

int TopPopup();                                       // the newest popup, 0 none
std::vector<int> PanelsBackToFront();                 // top-level panels on screen as stacked
std::vector<int> OpenPanels();                        // every loaded panel, oldest first
int FindCtrlByName(int panel, std::string_view name); // id, or UI_ERR_CONTROL
QWidget *PanelWidget(int panel);                      // the panel's drawing area
std::string ShownDrawing(int panel, int ctrl);        // the drawing a picture shows ("" none)

// The user's actions. Each returns 1 when the control or panel took it,
// 0 when it did not (dimmed, hidden, under a popup), or an error.
int UserCommit(int panel, int ctrl); // click a button, choose an item, press Enter in a field
int UserType(int panel, int ctrl, std::string_view text); // focus the field and type text over its content
// Press a key: "Escape", "Shift+Tab", "Ctrl+F9", "Alt+R". It goes as a real
// press does: to Qt's shortcuts (the letters of buttons, check boxes,
// menus), then to the layer's (the panel's keys, the captions' letters),
// then to the control with the focus.
int UserKey(int panel, std::string_view keys);
int UserSetIndex(int panel, int ctrl, int index);         // pick a ring or list item by the mouse
int UserClose(int panel);                                 // the close box
// Graphs and strip charts: a mouse event (EV_LEFT_CLICK, EV_LEFT_DOUBLE_CLICK,
// EV_RIGHT_CLICK, EV_RIGHT_DOUBLE_CLICK) at (x, y) in plot units with the
// keys held (GraphKeys of platform/UiGraph.h), and a drag of the left button.
int UserMouse(int panel, int ctrl, int event, double x, double y, int keys = 0);
int UserDrag(int panel, int ctrl, double x0, double y0, double x1, double y1);
int UserChooseMenuItem(int menuBar, int item);

// Answers an open file-selection popup: a path to choose, or empty to
// cancel. 1 answered, 0 none open.
int AnswerFileSelect(std::string_view path);
// The title of the open file-selection popup; empty when none is open.
std::string FileSelectTitle();
// The captions of the open file-selection popup's buttons (its language).
std::vector<std::string> FileSelectButtons();
// Answers an open print dialog: a PDF file to print into, or empty to
// cancel. 1 answered, 0 none open.
int AnswerPrintSelect(std::string_view pdfPath);
