// The window-and-event layer of the program: panels loaded from the
// resource definitions (resources/*.json, built into the program), their
// controls and menus, popups, timers and the user-event queue.
//
// Panels and controls are addressed by numbers: LoadPanel gives a panel
// handle (negative on failure); a control is addressed by the panel handle
// and its id from the resource (the constants of resources/<file>.h).
// Every function returns 0 or a non-negative value on success and one of
// the negative UiError codes on failure. Geometry is absolute, in pixels.
//
// Events: a user's commit on a control first goes to the control's
// callback (if any); a callback that returns non-zero swallows it,
// otherwise it is queued for GetUserEvent. Timer ticks, focus changes and
// the panel's close box only reach callbacks. While popups are installed
// only the newest takes input.
#pragma once

#include <string>
#include <string_view>

// ---- constants ---------------------------------------------------------

enum UiError : int {
    UI_OK = 0,
    UI_ERR_NO_APP = -1,     // the layer is not initialised
    UI_ERR_PANEL = -2,      // not a panel handle
    UI_ERR_CONTROL = -3,    // no such control on the panel
    UI_ERR_ATTRIBUTE = -4,  // attribute not valid here
    UI_ERR_TYPE = -5,       // value of the wrong data type
    UI_ERR_RESOURCE = -6,   // resource file not found
    UI_ERR_DAMAGED = -7,    // resource file damaged
    UI_ERR_PANEL_ID = -8,   // no panel with this id in the file
    UI_ERR_INDEX = -9,      // list index or value not found
    UI_ERR_MENU = -10,      // not a menu bar handle or menu item
    UI_ERR_NOT_POPUP = -11, // panel is not an installed popup
    UI_ERR_VALUE = -12,     // value out of the allowed range
};

// Event codes passed to callbacks and returned by GetUserEvent. The mouse
// codes 1, 3..6 are stored by callers, so their numbers are fixed.
enum UiEvent : int {
    EV_NONE = 0,
    EV_COMMIT = 1,
    EV_VAL_CHANGED = 2,
    EV_LEFT_CLICK = 3,
    EV_LEFT_DOUBLE_CLICK = 4,
    EV_RIGHT_CLICK = 5,
    EV_RIGHT_DOUBLE_CLICK = 6,
    EV_KEYPRESS = 7,
    EV_GOT_FOCUS = 8,
    EV_LOST_FOCUS = 9,
    EV_TIMER_TICK = 10,
    EV_CLOSE = 11,      // panel callback: close box without a close control
    EV_PANEL_SIZE = 12, // panel callback: the user resized the panel
    EV_DISCARD = 13,
    EV_MENU_COMMIT = 14, // GetUserEvent: a menu item was chosen
    EV_TAB_CHANGED = 15, // tab control callback: eventData1 the page panel shown, eventData2 the one left
};

// Control kinds (resource "type" in brackets).
enum UiCtrlType : int {
    CTRL_COMMAND = 1, // push button ("command")
    CTRL_NUMERIC,     // number entry or display ("numeric")
    CTRL_STRING,      // one-line text entry ("string")
    CTRL_TEXTMSG,     // static text ("textmsg")
    CTRL_TEXTBOX,     // multi-line text ("textbox")
    CTRL_RING,        // drop-down choice ("ring")
    CTRL_LIST,        // list box ("list")
    CTRL_CHECKBOX,    // two-state check box ("checkbox")
    CTRL_RADIO,       // two-state option button ("radio")
    CTRL_PICTURE,     // picture ("picture")
    CTRL_DECORATION,  // frame ("decoration")
    CTRL_TIMER,       // invisible timer ("timer")
    CTRL_SLIDE,       // horizontal bar display ("slide")
    CTRL_GRAPH,       // graph of plots with cursors ("graph", platform/UiGraph.h)
    CTRL_STRIPCHART,  // strip chart of appended traces ("stripchart", platform/UiGraph.h)
    CTRL_TABLE,       // table of cells ("table", platform/UiTable.h)
    CTRL_TAB,         // tab pages, each a child panel ("tab", platform/UiTable.h)
    CTRL_LED,         // round lamp of a digital signal ("led")
    CTRL_TOGGLE,      // button that stays pressed ("toggle")
    CTRL_SLIDER,      // slider the user drags ("slider")
};

enum UiDataType : int { DATA_INT = 1, DATA_DOUBLE, DATA_STRING };

enum UiCtrlMode : int { MODE_HOT = 0, MODE_NORMAL = 1, MODE_INDICATOR = 2 };

enum UiJustify : int { JUSTIFY_LEFT = 0, JUSTIFY_CENTRE = 1, JUSTIFY_RIGHT = 2 };

// Value for Attr::Top / Attr::Left of a panel: centre it on the screen.
inline constexpr int UI_CENTRE = -32768;

// Colours are 0xRRGGBB.
constexpr int UiRgb(int r, int g, int b)
{
    return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

// Panel, control and menu attributes. The comment gives the value type and
// where the attribute applies (P panel, C control, M menu item).
enum class Attr : int {
    Label,         // text  C M: caption (buttons, items) or label; "__X" marks the accelerator X
    Title,         // text  P
    Dimmed,        // int   P C M
    Visible,       // int   P C M
    Checked,       // int   M
    Top,           // int   P C
    Left,          // int   P C
    Width,         // int   P C
    Height,        // int   P C
    TextColour,    // int   C
    BackColour,    // int   P C
    FrameColour,   // int   C
    FillColour,    // int   C (slide)
    TextJustify,   // int   C (UiJustify)
    SizeToText,    // int   C (textmsg: width and height follow the text)
    CtrlMode,      // int   C (UiCtrlMode)
    CtrlType,      // int   C read only (UiCtrlType)
    DataType,      // int   C read only (UiDataType)
    Min,           // num   C (numeric, slide)
    Max,           // num   C
    Increment,     // num   C
    Precision,     // int   C (decimals)
    MaxLength,     // int   C (string)
    Interval,      // num   C (timer, seconds)
    Enabled,       // int   C (timer)
    Shortcut,      // text  C: key that commits the control ("Escape", "Return", "Up", "Ctrl+F4")
    LabelLeft,     // int   C read only: left edge of the caption text
    LabelWidth,    // int   C read only: width of the caption text
    NumItems,      // int   C read only (ring, list)
    ConstantName,  // text  P C: the resource name ("P_FRAGE", "TASTE_JA")
    ResourceFile,  // text  P read only ("meldung.uir")
    TitleBar,      // int   P: 0 no title bar
    CloseItem,     // int   P: 0 the window has no close box
    CloseCtrl,     // int   P: control committed by the close box (0 none)
    Sizable,       // int   P
    CanMinimize,   // int   P
    CanMaximize,   // int   P
    IsPopup,       // int   P read only
    ScaleCtrls,    // int   P: 1 a change of Width or Height moves and sizes the controls with it
    ScrollBars,    // int   P: 0 none, 1 horizontal, 2 vertical, 3 both; the drawing area keeps
                   //       the size the panel had when they were switched on
    ToolTip,       // text  C: shown when the pointer rests on the control ("" none)
    BreaksWaits,   // int   C: 1 a press while the program waits (for the card, a pause) ends
                   //       that wait at once, and every further one until the press is taken:
                   //       a Cancel or a stop (resource key "breaksWaits")
    TextPointSize, // int   C (textmsg): size of its text in points; 0 the panel font's
    // Graphs and strip charts (platform/UiGraph.h); G both, S strip chart only.
    XMin,            // num   G: horizontal range (strip chart: the scale of its labels)
    XMax,            // num   G
    YMin,            // num   G: vertical range
    YMax,            // num   G
    XDivisions,      // int   G: grid divisions
    YDivisions,      // int   G
    XName,           // text  G: axis captions
    YName,           // text  G
    XLabels,         // int   G: 0 hides the numbers of the horizontal axis
    YLabels,         // int   G: 0 hides the numbers of the vertical axis
    RightYLabels,    // int   G: 1 repeats the vertical numbers on the right
    AutoScale,       // int   G: 1 the ranges follow the plots' extent
    GridColour,      // int   G: -1 no grid (a chart laid over another)
    PlotBackColour,  // int   G: plot area; -1 transparent (a chart laid over another)
    NumCursors,      // int   G: 0..2 cursors; the left mouse button moves cursor 1
    HoldRedraw,      // int   G: 1 holds drawing while many plots change; 0 draws once
    PlotAreaWidth,   // int   G read only: the plot area in pixels
    PlotAreaHeight,  // int   G read only
    NumTraces,       // int   S: 1..6
    PointsPerScreen, // int   S: points shown across; older ones scroll out
};

// Control callback: (panel, control, event, callbackData, eventData1,
// eventData2). A non-zero result on EV_COMMIT swallows the event.
using CtrlCallback = int (*)(int panel, int control, int event, void *callbackData, int eventData1,
                             int eventData2);
// Panel callback: (panel, event, callbackData, eventData1, eventData2).
using PanelCallback = int (*)(int panel, int event, void *callbackData, int eventData1, int eventData2);
// Menu callback: (menuBar, menuItem, callbackData, panel).
using MenuCallback = void (*)(int menuBar, int menuItem, void *callbackData, int panel);

// ---- start ---------------------------------------------------------------

// Starts the layer (the Qt application); 0, or UI_ERR_NO_APP. Every other
// function starts it on first use with no arguments.
int InitUserInterface(int argc, char **argv);

// Callbacks named in the resource ("callback": "TimerCallback") are looked
// up by name when a panel is loaded; register them before.
void RegisterCallback(std::string_view name, CtrlCallback fn);
void RegisterPanelCallback(std::string_view name, PanelCallback fn);
void RegisterMenuCallback(std::string_view name, MenuCallback fn);

// ---- panels --------------------------------------------------------------

// Loads panel `panelId` of resource file `file` ("meldung.uir"); parent 0
// makes a window, a panel handle a child panel inside it. Handle or error.
int LoadPanel(int parent, std::string_view file, int panelId);
// A panel kept for the whole run: the one in handle while it is loaded,
// else panel `panelId` of `file` loaded as a window into handle. Handle
// or error.
int KeepPanelLoaded(int &handle, std::string_view file, int panelId);
// A new empty panel (parent 0: a window).
int NewPanel(int parent, std::string_view title, int top, int left, int height, int width);
int DisplayPanel(int panel);
int HidePanel(int panel);
int DiscardPanel(int panel);
// Makes the panel modal on top of all others until RemovePopup. A child
// panel becomes a window of its own for it, where it lies in its parent.
int InstallPopup(int panel);
// Removes `panel` from the popups (0: the newest) and hides it.
int RemovePopup(int panel);
int SetActivePanel(int panel);
int GetActivePanel();
// Puts every control of the panel back to its resource value.
int DefaultPanel(int panel);
int SetPanelAttribute(int panel, Attr attr, int value);
int SetPanelAttribute(int panel, Attr attr, std::string_view value);
int GetPanelAttribute(int panel, Attr attr, int *value);
int GetPanelAttribute(int panel, Attr attr, std::string *value);
int InstallPanelCallback(int panel, PanelCallback fn, void *callbackData);

// ---- controls ------------------------------------------------------------

int SetCtrlVal(int panel, int ctrl, int value);
int SetCtrlVal(int panel, int ctrl, double value);
int SetCtrlVal(int panel, int ctrl, std::string_view value);
inline int SetCtrlVal(int panel, int ctrl, const char *value)
{
    return SetCtrlVal(panel, ctrl, std::string_view(value));
}
int GetCtrlVal(int panel, int ctrl, int *value);
int GetCtrlVal(int panel, int ctrl, double *value);
int GetCtrlVal(int panel, int ctrl, std::string *value);
int SetCtrlAttribute(int panel, int ctrl, Attr attr, int value);
int SetCtrlAttribute(int panel, int ctrl, Attr attr, double value);
int SetCtrlAttribute(int panel, int ctrl, Attr attr, std::string_view value);
inline int SetCtrlAttribute(int panel, int ctrl, Attr attr, const char *value)
{
    return SetCtrlAttribute(panel, ctrl, attr, std::string_view(value));
}
int GetCtrlAttribute(int panel, int ctrl, Attr attr, int *value);
int GetCtrlAttribute(int panel, int ctrl, Attr attr, double *value);
int GetCtrlAttribute(int panel, int ctrl, Attr attr, std::string *value);
// The control with the input focus (0 none) and setting it; a hidden,
// dimmed or display-only control cannot take the focus.
int SetActiveCtrl(int panel, int ctrl);
int GetActiveCtrl(int panel);
int DefaultCtrl(int panel, int ctrl);
// A new control at top/left; its id, or an error.
int NewCtrl(int panel, UiCtrlType type, std::string_view label, int top, int left);
// A copy of ctrl on destPanel at top/left (label nullptr: the same label);
// the copy comes last in the tab order. Its id, or an error.
int DuplicateCtrl(int panel, int ctrl, int destPanel, const char *label, int top, int left);
int DiscardCtrl(int panel, int ctrl);
int InstallCtrlCallback(int panel, int ctrl, CtrlCallback fn, void *callbackData);
// Shows an image file in a picture control.
int DisplayImageFile(int panel, int ctrl, std::string_view path);
// Shows the drawing `name` of resource file `file` ("konfig.uir") in a
// picture control, drawn to the control's size, its texts in `language`
// (0 German, 1 English, 2 French). UI_ERR_VALUE when the file has no such
// drawing, UI_ERR_DAMAGED when it cannot be read.
int DisplayDrawing(int panel, int ctrl, std::string_view file, std::string_view name, int language);

// ---- rings, lists and text boxes -------------------------------------------
// index -1 means the end. Item values have the control's data type.

int InsertListItem(int panel, int ctrl, int index, std::string_view label, int value);
int InsertListItem(int panel, int ctrl, int index, std::string_view label, double value);
int InsertListItem(int panel, int ctrl, int index, std::string_view label, std::string_view value);
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, int value);
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, double value);
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, std::string_view value);
// Deletes count items from index (count -1: all from index on).
int DeleteListItem(int panel, int ctrl, int index, int count);
int ClearListCtrl(int panel, int ctrl);
int GetNumListItems(int panel, int ctrl, int *count);
int SetCtrlIndex(int panel, int ctrl, int index);
int GetCtrlIndex(int panel, int ctrl, int *index);
int GetIndexFromValue(int panel, int ctrl, int *index, int value);
int GetIndexFromValue(int panel, int ctrl, int *index, double value);
int GetIndexFromValue(int panel, int ctrl, int *index, std::string_view value);
int GetLabelFromIndex(int panel, int ctrl, int index, std::string *label);
int GetValueFromIndex(int panel, int ctrl, int index, int *value);
int GetValueFromIndex(int panel, int ctrl, int index, double *value);
int GetValueFromIndex(int panel, int ctrl, int index, std::string *value);
int CheckListItem(int panel, int ctrl, int index, int checked);
int IsListItemChecked(int panel, int ctrl, int index, int *checked);
int ResetTextBox(int panel, int ctrl, std::string_view text);
int InsertTextBoxLine(int panel, int ctrl, int index, std::string_view text);
int GetNumTextBoxLines(int panel, int ctrl, int *count);

// ---- menus -----------------------------------------------------------------
// Menus and items have ids within their menu bar (the resource's, from 2;
// NewMenuItem gives new ones).

int GetPanelMenuBar(int panel);
// A new item in menu `menuId` before item `beforeId` (-1: at the end).
int NewMenuItem(int menuBar, int menuId, std::string_view label, int beforeId, MenuCallback fn,
                void *callbackData);
int DiscardMenuItem(int menuBar, int itemId);
int InstallMenuCallback(int menuBar, int itemId, MenuCallback fn, void *callbackData);
int SetMenuBarAttribute(int menuBar, int itemId, Attr attr, int value);
int SetMenuBarAttribute(int menuBar, int itemId, Attr attr, std::string_view value);
int GetMenuBarAttribute(int menuBar, int itemId, Attr attr, int *value);
int GetMenuBarAttribute(int menuBar, int itemId, Attr attr, std::string *value);

// ---- events ----------------------------------------------------------------

// Runs the main loop (callbacks only) until QuitUserInterface; its code.
int RunUserInterface();
void QuitUserInterface(int code);
// The next queued user event: EV_COMMIT (panel, control) or EV_MENU_COMMIT
// (menu bar, item). wait 0 returns EV_NONE when nothing is pending; a loop
// that polls it is paced so that it does not spin the processor.
int GetUserEvent(int wait, int *panel, int *ctrl);
// As GetUserEvent(0, ...), but with nothing pending it waits, the windows
// and timers served, until an event comes or the Timer() time `until`: a
// short settling loop that watches a control and the clock sees its end
// when it is due, without spinning. A loop that a timer opens meanwhile is
// paced as usual.
int GetUserEventUntil(double until, int *panel, int *ctrl);
// Lets pending window-system events and timers run.
void ProcessSystemEvents();

enum class Key : int { Tab, ShiftTab, Escape, Enter, Up, Down, Left, Right };
// Acts as if the user pressed the key on the active panel.
int FakeKeystroke(Key key);

// ---- other services -----------------------------------------------------------

void SetWaitCursor(int on);
int GetWaitCursorState();

// Plain modal message with an OK button (for when the message window
// cannot be used).
int MessagePopup(std::string_view title, std::string_view message);

// File dialog. save 1 for a file to write. Result 0 cancelled, 1 an existing
// file, 2 a new file name; the path in *path.
int FileSelectPopup(std::string_view directory, std::string_view defaultName, std::string_view typeList,
                    std::string_view title, int save, std::string *path);

// The language of Qt's own dialogs and buttons (the file dialog): 0
// German, 1 English, 2 French; Qt's translations of it where installed.
int SetUiLanguage(int language);

struct ScreenSize {
    int width;
    int height;
};
ScreenSize GetScreenSize();

// Width and height in pixels of text (lines split at '\n') in the panel
// font. Every size derived from text goes through here.
struct TextExtent {
    int width;
    int height;
};
TextExtent MeasureText(std::string_view text);
// Width a window needs to show this title whole in its title bar, beside
// the bar's icon and buttons.
int TitleWidth(std::string_view title);
