// Inside the window-and-event layer: the registry of panels, controls and
// menu bars, and the control kinds. Not for use outside platform/.
//
// A control is a Control (what every kind shares: id, name, geometry,
// label, colours, callback) plus a Kind, the behaviour of its type, which
// owns the Qt widget. A new kind of control (graph, strip chart, table, tab
// pages) is a new Kind subclass with a row in the kind table of
// UiKinds.cpp; its own functions find it with dynamic_cast.
#pragma once

#include "platform/Ui.h"

#include <QJsonObject>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class QLabel;
class QMenuBar;
class QMenu;
class QAction;
class QApplication;
class QDialog;
class QFileDialog;
class QKeyEvent;
class QScrollArea;

namespace ui
{

using Value = std::variant<int, double, std::string>;

struct Control;

// Behaviour of one control type. The widget belongs to the panel's widget
// tree; a Kind never deletes it.
class Kind
{
  public:
    explicit Kind(Control &c) : ctrl(c) {}
    virtual ~Kind() = default;
    virtual UiCtrlType type() const = 0;
    virtual QWidget *body() const = 0; // nullptr: nothing to see (timer)
    virtual UiDataType dataType() const { return DATA_INT; }
    virtual bool takesFocus() const { return true; }
    virtual bool labelAbove() const { return false; } // label drawn above the body, else inside
    virtual bool labelCentred() const { return false; } // the label above is centred on the body
    // Value of the control; UI_ERR_ATTRIBUTE when it has none.
    virtual int setValue(const Value &) { return UI_ERR_ATTRIBUTE; }
    virtual int getValue(Value &) const { return UI_ERR_ATTRIBUTE; }
    // Attributes only this kind knows.
    virtual int setAttr(Attr, const Value &) { return UI_ERR_ATTRIBUTE; }
    virtual int getAttr(Attr, Value &) const { return UI_ERR_ATTRIBUTE; }
    virtual void showLabel(const std::string &) {}  // caption inside the control
    virtual int captionOffset() const { return 0; } // left edge of the caption within the control
    virtual void applyMode() {}
    // What a copy made by DuplicateCtrl takes over beyond the value.
    virtual void copyFrom(const Kind &) {}
    // Extent of the content for sizing to text.
    virtual TextExtent contentExtent() const { return {0, 0}; }
    // What the user does to commit it: click, pick, Enter.
    virtual void userCommit();

  protected:
    Control &ctrl;
    // Context of every signal connection of the kind: they end with it,
    // so a widget that outlives its control (being deleted later) calls
    // nothing.
    QObject links;
};

struct Control {
    int id = 0;
    int panel = 0;
    std::string name;
    QJsonObject def; // resource definition (defaults, kind settings)
    std::string label;
    QLabel *labelWidget = nullptr;
    std::unique_ptr<Kind> kind;
    CtrlCallback callback = nullptr;
    void *callbackData = nullptr;
    int mode = MODE_HOT;
    bool visible = true;
    // A key the user never sees at any panel size: only its shortcut works.
    bool keyOnly = false;
    bool dimmed = false;
    int top = 0, left = 0, width = 0, height = 0;
    int textColour = -1, backColour = -1, frameColour = -1, fillColour = -1;
    int justify = JUSTIFY_LEFT;
    bool sizeToText = false;
    std::string shortcut;
    QKeySequence keys;
    bool busy = false;   // timer callback running
    bool breaksWaits = false; // a press while the thread waits breaks the wait off
    Value committed = 0; // value at the last commit (entry fields)
};

class PanelWindow;

struct Panel {
    int handle = 0;
    int parent = 0;
    // A child installed as a popup is a window of its own; it still goes
    // with the panel it was loaded into.
    int owner = 0;
    std::string name;
    std::string file;
    PanelWindow *window = nullptr;
    QWidget *canvas = nullptr;
    std::map<int, std::unique_ptr<Control>> controls;
    std::vector<int> tabOrder;
    int nextId = 2;
    int activeCtrl = 0;
    PanelCallback callback = nullptr;
    void *callbackData = nullptr;
    std::string title;
    int top = 0, left = 0, width = 400, height = 300;
    int backColour = -1;
    int closeCtrl = 0;
    bool titleBar = true, closeItem = true, sizable = false, canMinimize = false, canMaximize = false;
    bool scaleContents = false;
    int scrollBars = 0;
    int contentWidth = 0, contentHeight = 0; // drawing area while scroll bars are shown
    int minWidth = 0, minHeight = 0;         // smallest drawing area of a sizable window
    int menuBar = 0;
};

struct MenuEntry {
    int id = 0;
    int parent = 0; // menu or submenu id, 0 for the bar's menus
    std::string name;
    std::string label;
    QMenu *menu = nullptr; // menus and submenus
    QAction *action = nullptr;
    MenuCallback callback = nullptr;
    void *callbackData = nullptr;
};

struct MenuBar {
    int handle = 0;
    int panel = 0;
    QMenuBar *bar = nullptr;
    std::map<int, MenuEntry> entries;
    int nextId = 2;
};

struct Event {
    int type;
    int panel;
    int ctrl;
};

// A user's action taken while the thread waits, handled once it is back
// where the program takes actions. panel 0: not tied to a panel.
struct Deferred {
    int panel = 0;
    bool breaker = false; // its press broke the waits off
    std::function<void()> act;
};

struct State {
    std::map<int, std::unique_ptr<Panel>> panels;
    std::map<int, std::unique_ptr<MenuBar>> menuBars;
    int nextHandle = 1;
    std::vector<int> popups;
    std::vector<int> stapel; // top-level panels on screen, back to front
    int activePanel = 0;
    std::deque<Event> queue;
    std::vector<char> frames; // 'R' main loop, 'G' GetUserEvent
    int dispatchDepth = 0;    // inside a call from a widget
    // Inside a wait of the thread (the link, a pause, a panel shown at
    // once): the windows live and take input, but no callback of the
    // program runs; what the user does meanwhile is deferred.
    int waiting = 0;
    std::deque<Deferred> deferred;
    bool replayArmed = false;
    unsigned long changesAtPaint = ~0ul;
    std::vector<QPointer<QWidget>> graveyard;
    std::map<std::string, CtrlCallback, std::less<>> ctrlCallbacks;
    std::map<std::string, PanelCallback, std::less<>> panelCallbacks;
    std::map<std::string, MenuCallback, std::less<>> menuCallbacks;
    std::function<TextExtent(std::string_view)> measurer;
    std::function<bool()> idleHook;
    std::function<void(int)> popupObserver;
    double lastEmptyPoll = 0;
    // Changes made to controls; an empty poll with none since the last one
    // belongs to a loop with nothing to do, unless the link answered it
    // meanwhile (a window that shows only changed values reads on).
    unsigned long changes = 0;
    unsigned long changesAtEmptyPoll = ~0ul;
    unsigned long receivedAtEmptyPoll = ~0ul;
    unsigned long clockReadsAtEmptyPoll = ~0ul;
    unsigned long comCallsAtEmptyPoll = ~0ul;
    unsigned long pacedPolls = 0;
    // The poll of GetUserEventUntil: its depth of frames (0: none) and the
    // steady time its wait ends.
    std::size_t untilDepth = 0;
    double untilEnd = 0;
    double lastProgress = 0;
    int waitCursor = 0;
    QPointer<QFileDialog> fileDialog;
};

State &S();
bool EnsureApp();

// Calls from widgets into the layer run inside a DispatchScope, so that a
// panel discarded by a callback is deleted only when Qt is done with it.
struct DispatchScope {
    DispatchScope();
    ~DispatchScope();
};
void Bury(QWidget *w);
void FlushGraveyard();

Panel *FindPanel(int handle);
// The control, or nullptr with *err set.
Control *FindCtrl(int panel, int ctrl, int *err);
Panel &TopLevelOf(Panel &p);
bool TakesInput(Panel &p);
bool Focusable(const Control &c);
// Inside its panel's area (a control moved out of it is out of reach).
bool InSight(const Control &c);
void FocusCtrl(Panel &p, int ctrl);
void MoveFocus(Panel &p, bool forward);
void EnsureFocus(Panel &p);
void ProgressMade();
// Waits: the window layer's part (the hook of platform/Zeit.h), the repaint
// of what changed, and a short turn of the windows inside a wait.
int WaitServingWindows(int fd, short events, double until);
void PaintChanged();
void ServeWindowsBriefly();
// The rows appended to lists and not yet in their views put there (true
// when there were any).
bool PlaceWaitingRows();
// Carets rest, shown, once no input came for a while (UiSchreibmarke.cpp).
void CaretRestInstall(QApplication *app);
// Inside a wait: keeps act for later (true), else false and the caller acts
// now. breaker: the press breaks the waits off.
bool DeferWhileWaiting(int panel, std::function<void()> act, bool breaker = false);
// A key for panel p while the thread waits is kept and given again later.
bool HoldKeyWhileWaiting(QObject *target, QKeyEvent *key, Panel *p);
// Whether a key on panel p would press a control that breaks waits.
bool KeyBreaksWaits(Panel *p, const QKeyEvent &key);
// Hands the deferred actions to the program, outside a wait.
void RunDeferred();
// Whether a commit now goes to the queue (not while only the main loop runs).
bool QueueTakesEvents();
// A timer's longest wait in milliseconds, within an int's range.
inline constexpr double kLongestWaitMs = 86400000.0;
// Waits at most `seconds` (negative: without limit) for the next event.
void WaitForEvents(double seconds);
// The same for a due time that counts (not negative): to its fraction of
// a millisecond.
void WaitForEventsTillDue(double seconds);
// A wait shorter than the timers' grain: for fd's events (fd negative:
// none) at most `seconds`, the windows not served; 1 ready, else 0.
int SleepPrecisely(int fd, short events, double seconds);
// In test runs (VEXO_UI_STALL_TIMEOUT set) ends the program when a modal
// wait has seen no progress for that long.
void CheckStall();
// Opens one of the layer's own popups (file selection, print) and serves
// the events, the idle hook first, until the user has closed it.
void RunModalPopup(QDialog *dlg);

// Events from widgets.
void Committed(int panel, int ctrl);
void ValueChanged(int panel, int ctrl);
void TimerTicked(int panel, int ctrl);
void ClosePressed(int panel);
void PanelResized(int panel);
void FocusArrived(QWidget *now);
void MenuChosen(int bar, int item);
// The key as an EV_KEYPRESS callback gets it (platform/UiKeys.h); -1 for a
// modifier key alone, which raises no event.
int KeyPressData(const QKeyEvent &k);

// Controls.
std::unique_ptr<Kind> MakeKind(Control &c, const std::string &type, QWidget *canvas);
const char *KindTypeName(UiCtrlType type);
int CreateControl(Panel &p, const QJsonObject &def);
int FindCtrlByNameIn(Panel &p, const std::string &name);
// Alt and the accelerator letter of a caption above a field, ring, list or
// table (its "__" mark) in p's window: the focus goes to that control (or
// the next that takes it); true when a caption had the letter.
bool FocusByCaptionLetter(Panel &p, QKeyCombination key);
bool ToInt(const Value &v, int *out);
bool ToDouble(const Value &v, double *out);
bool ToText(const Value &v, std::string *out);
inline bool FromValue(const Value &v, int *out)
{
    return ToInt(v, out);
}
inline bool FromValue(const Value &v, double *out)
{
    return ToDouble(v, out);
}
inline bool FromValue(const Value &v, std::string *out)
{
    return ToText(v, out);
}
void Place(Control &c);
void ApplyLabel(Control &c);
void ApplyColours(Control &c);
void ApplyVisibility(Control &c);
void ApplyMode(Control &c);
void FitToText(Control &c);
void ResetToDefault(Control &c);
// The key sequence of a resource's shortcut text ("Escape", "Ctrl+S").
QKeySequence KeysOf(const std::string &shortcut);
std::string QtCaption(const std::string &label);
// The label without its shortcut marks ("__").
std::string PlainCaption(const std::string &label);

// Resources.
int FindPanelDef(std::string_view file, int panelId, QJsonObject *def);
int FindMenuBarDefByName(std::string_view file, const std::string &name, QJsonObject *def);
// The drawing of that name in the file's "drawings" (UiDrawing.cpp).
int FindDrawingDef(std::string_view file, const std::string &name, QJsonObject *def);
std::string FileBaseName(std::string_view file);
int ColourFrom(const QJsonValue &v, int dflt);

// Menus: the bar's handle, or an error.
int BuildMenuBar(Panel &p, const QJsonObject &def);

// Layout of a panel window: menu bar on top, the drawing area below.
class PanelWindow : public QWidget
{
  public:
    PanelWindow(int handle, QWidget *parent);
    int handle;
    QMenuBar *menuBar = nullptr;
    QWidget *canvas;
    // The window's client size; with scroll bars the drawing area is at
    // least contentWidth x contentHeight and scrolls inside it.
    void setCanvasSize(int width, int height, int contentWidth = 0, int contentHeight = 0);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    void setScrollBars(int bars);
    int menuHeight() const;

  protected:
    // A menu caption changed: the smallest size follows the menu bar.
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(class QCloseEvent *e) override;
    void resizeEvent(class QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void placeCanvas(int width, int height);
    bool sizing = false;
    QScrollArea *scroller = nullptr;
    int contentWidth = 0, contentHeight = 0;
};

void ApplyWindowFlags(Panel &p);
void PlacePanel(Panel &p);
// The panel's own background colour, when it has one, on its canvas.
void ApplyPanelColour(Panel &p);
// The smallest size of a sizable top-level window (its minimum and the
// menu bar's row), applied to the window; true when the panel grew by it.
bool ApplyMinimumSize(Panel &p);
// Moves a top-level panel whose left or top is UI_CENTRE to the middle of
// the main window's drawing area (the screen's when there is none), kept
// on the screen.
void PositionPanel(Panel &p);
// Makes a child panel a window of its own, its drawing area where it lay
// in its parent's (only a window can be modal).
void LiftOverParent(Panel &p);

} // namespace ui
