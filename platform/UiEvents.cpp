// The event loops: the main loop, the user-event queue read by modal
// loops, and faked keys.
#include "platform/UiCore.h"

#include "platform/Pausenmass.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace ui
{

namespace
{

// A loop that polls without waiting and changes nothing between two empty
// polls has nothing to do. When it also read neither the clock nor the
// link it waits for nothing but the user and the timers: it sleeps until
// an event comes. One that waits on time or on the card polls at most
// this often, sleeping in the event dispatcher in between (any event still
// wakes it). A poll after work (a progress update, an answer of the link)
// returns at once.
constexpr double kPollPace = 0.010;

struct Frame {
    explicit Frame(char kind) { S().frames.push_back(kind); }
    ~Frame() { S().frames.pop_back(); }
};

std::vector<QEventLoop *> &MainLoops()
{
    static std::vector<QEventLoop *> loops;
    return loops;
}

bool quitPending = false;
int quitCode = 0;

bool PopEvent(int *type, int *panel, int *ctrl)
{
    if (S().queue.empty())
        return false;
    Event e = S().queue.front();
    S().queue.pop_front();
    *type = e.type;
    *panel = e.panel;
    *ctrl = e.ctrl;
    ProgressMade();
    return true;
}

double StallLimit()
{
    static const double limit = [] {
        const char *v = std::getenv("VEXO_UI_STALL_TIMEOUT");
        return v ? std::atof(v) : 0.0;
    }();
    return limit;
}

// How long a loop that waits for the user alone sleeps (negative: until an
// event). Under a test's answering hook the scripted user comes only by
// polls; under a stall limit the wait ends when the limit is due.
double IdleSleep()
{
    if (S().idleHook)
        return 0.02;
    if (StallLimit() <= 0)
        return -1;
    return std::max(0.001, S().lastProgress + StallLimit() - SteadySeconds());
}

// An empty poll without waiting: sleeps as the loop's last turn allows and
// takes an event that came meanwhile (true).
bool PollAfterNothing(int *type, int *panel, int *ctrl)
{
    State &s = S();
    const bool quiet = s.changes == s.changesAtEmptyPoll && ComBytesReceived() == s.receivedAtEmptyPoll;
    const bool waitsOnTime = ClockReads() != s.clockReadsAtEmptyPoll || ComCalls() != s.comCallsAtEmptyPoll;
    std::optional<double> sleep;
    bool ownDue = false;
    if (s.frames.size() == s.untilDepth) {
        // The loop's own due time, not the pace; a loop nested in it is deeper.
        sleep = std::max(0.0, s.untilEnd - SteadySeconds());
        ownDue = true;
    } else if (quiet) {
        const double due = waitsOnTime ? s.lastEmptyPoll + kPollPace - SteadySeconds() : IdleSleep();
        if (!waitsOnTime || due > 0) {
            ++s.pacedPolls;
            sleep = due;
        }
    }
    bool got = false;
    if (sleep) {
        if (ownDue)
            WaitForEventsTillDue(*sleep);
        else
            WaitForEvents(*sleep);
        RunDeferred();
        got = PopEvent(type, panel, ctrl);
    }
    s.lastEmptyPoll = SteadySeconds();
    s.changesAtEmptyPoll = s.changes;
    s.receivedAtEmptyPoll = ComBytesReceived();
    s.clockReadsAtEmptyPoll = ClockReads();
    s.comCallsAtEmptyPoll = ComCalls();
    return got;
}

} // namespace

// In test runs (VEXO_UI_STALL_TIMEOUT set) a modal wait that nothing
// answers ends the program with the window's texts instead of hanging.
void CheckStall()
{
    const double limit = StallLimit();
    const double still = SteadySeconds() - S().lastProgress;
    if (limit <= 0 || still < limit)
        return;
    std::fprintf(stderr, "vexo ui: no user event for %.0f s (limit %.0f s); open windows:\n", still, limit);
    if (S().fileDialog)
        std::fprintf(stderr, "  the file-selection popup\n");
    for (auto &[h, p] : S().panels) {
        if (!p->window->isVisible())
            continue;
        std::fprintf(stderr, "  panel %s of %s, title \"%s\"\n", p->name.c_str(), p->file.c_str(),
                     p->title.c_str());
        for (int id : p->tabOrder) {
            const Control &c = *p->controls.at(id);
            Value v;
            std::string text;
            // What a secret entry holds never leaves it, not even here.
            if (c.def.value("secret").toBool(false))
                continue;
            if (c.kind->getValue(v) == UI_OK && ToText(v, &text) && !text.empty())
                std::fprintf(stderr, "    %s: \"%s\"\n", c.name.c_str(), text.c_str());
        }
    }
    std::abort();
}

namespace
{

// At most ms milliseconds (negative: without limit); true when the time
// ran out.
bool WaitMilliseconds(int ms)
{
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer); // a due time is kept, not up to 5 % later
    wake.setSingleShot(true);
    if (ms >= 0)
        wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ms >= 0 && !wake.isActive();
}

} // namespace

void WaitForEvents(double seconds)
{
    WaitMilliseconds(seconds < 0 ? -1 : int(std::min(std::ceil(seconds * 1000), kLongestWaitMs)));
}

// The timers have a millisecond's grain and never fire early: the wait is
// timed in whole milliseconds, rounded down, and what is left of it when
// the timer fires is slept, so that it ends when it is due, not up to a
// millisecond later.
void WaitForEventsTillDue(double seconds)
{
    const double end = SteadySeconds() + seconds;
    if (seconds >= 0.001 && !WaitMilliseconds(int(std::min(seconds * 1000, kLongestWaitMs))))
        return; // something else came first
    if (const double left = end - SteadySeconds(); left > 0)
        SleepPrecisely(-1, 0, left);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace ui

int RunUserInterface()
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    if (ui::quitPending) {
        ui::quitPending = false;
        return ui::quitCode;
    }
    ui::Frame frame('R');
    QEventLoop loop;
    ui::MainLoops().push_back(&loop);
    int code = loop.exec();
    ui::MainLoops().pop_back();
    ui::quitPending = false;
    return code;
}

void QuitUserInterface(int code)
{
    ui::quitCode = code;
    if (ui::MainLoops().empty())
        ui::quitPending = true;
    else
        ui::MainLoops().back()->exit(code);
}

int GetUserEvent(int wait, int *panel, int *ctrl)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    int dummyPanel, dummyCtrl;
    panel = panel ? panel : &dummyPanel;
    ctrl = ctrl ? ctrl : &dummyCtrl;
    ui::FlushGraveyard();
    ui::Frame frame('G');
    // What the user did while the thread waited comes first.
    ui::RunDeferred();
    int type;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ui::PopEvent(&type, panel, ctrl))
            return type;
        if (ui::S().idleHook && ui::S().idleHook()) {
            // The caller's loop gets its turn after every answer.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (ui::PopEvent(&type, panel, ctrl))
                return type;
            if (!wait)
                return EV_NONE;
            continue;
        }
        ui::CheckStall();
        if (!wait) {
            if (ui::PollAfterNothing(&type, panel, ctrl))
                return type;
            return EV_NONE;
        }
        ui::WaitForEvents(ui::IdleSleep());
    }
}

int GetUserEventUntil(double until, int *panel, int *ctrl)
{
    const std::size_t outerDepth = ui::S().untilDepth;
    const double outerEnd = ui::S().untilEnd;
    ui::S().untilDepth = ui::S().frames.size() + 1; // the frame of the poll below
    ui::S().untilEnd = SteadySeconds() + std::max(0.0, until - Timer()) / ClockScale();
    const int type = GetUserEvent(0, panel, ctrl);
    ui::S().untilDepth = outerDepth;
    ui::S().untilEnd = outerEnd;
    return type;
}

void ProcessSystemEvents()
{
    if (ui::EnsureApp())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace uievents
{
namespace
{

QWidget *FocusTarget(ui::Panel &p)
{
    auto it = p.controls.find(p.activeCtrl);
    if (it != p.controls.end() && it->second->kind->body())
        return it->second->kind->body();
    return p.canvas;
}

// Where a key goes: as the window system delivers it, to an open menu or
// drop-down list first.
QWidget *KeyTarget(ui::Panel &p)
{
    if (QWidget *grab = QWidget::keyboardGrabber())
        return grab;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return FocusTarget(p);
}

void SendKey(ui::Panel &p, int key, Qt::KeyboardModifiers mods, const QString &text = {})
{
    QWidget *target = KeyTarget(p);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (QWidget *again = ui::FindPanel(p.handle) ? KeyTarget(p) : nullptr)
        QCoreApplication::sendEvent(again, &release);
}

} // namespace
} // namespace uievents

int FakeKeystroke(Key key)
{
    ui::Panel *p = ui::FindPanel(GetActivePanel());
    if (!p)
        return UI_ERR_PANEL;
    static const std::pair<Key, std::pair<int, Qt::KeyboardModifiers>> keys[] = {
        {Key::Tab, {Qt::Key_Tab, Qt::NoModifier}},
        {Key::ShiftTab, {Qt::Key_Backtab, Qt::ShiftModifier}},
        {Key::Escape, {Qt::Key_Escape, Qt::NoModifier}},
        {Key::Enter, {Qt::Key_Return, Qt::NoModifier}},
        {Key::Up, {Qt::Key_Up, Qt::NoModifier}},
        {Key::Down, {Qt::Key_Down, Qt::NoModifier}},
        {Key::Left, {Qt::Key_Left, Qt::NoModifier}},
        {Key::Right, {Qt::Key_Right, Qt::NoModifier}},
    };
    for (auto &[k, code] : keys)
        if (k == key) {
            uievents::SendKey(*p, code.first, code.second);
            return UI_OK;
        }
    return UI_ERR_VALUE;
}

unsigned long PacedPolls()
{
    return ui::S().pacedPolls;
}

void SetIdleHook(std::function<bool()> hook)
{
    ui::S().idleHook = std::move(hook);
}
void SetPopupObserver(std::function<void(int)> observer)
{
    ui::S().popupObserver = std::move(observer);
}

// ---- the user's actions, for tests ---------------------------------------------

namespace uievents
{
namespace
{

ui::Control *Usable(int panel, int ctrl, int *result)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c) {
        *result = err;
        return nullptr;
    }
    *result = 0;
    if (!c->visible || c->dimmed || !ui::TakesInput(*ui::FindPanel(panel)) || !c->kind->body())
        return nullptr;
    return c;
}

} // namespace
} // namespace uievents

int UserCommit(int panel, int ctrl)
{
    int result;
    ui::Control *c = uievents::Usable(panel, ctrl, &result);
    if (!c)
        return result;
    ui::DispatchScope scope;
    c->kind->userCommit();
    return 1;
}

int UserType(int panel, int ctrl, std::string_view text)
{
    int result;
    ui::Control *c = uievents::Usable(panel, ctrl, &result);
    if (!c)
        return result;
    if (!ui::Focusable(*c))
        return 0;
    ui::Panel &p = *ui::FindPanel(panel);
    ui::FocusCtrl(p, ctrl);
    uievents::SendKey(p, Qt::Key_A, Qt::ControlModifier);
    QString q = QString::fromUtf8(text.data(), int(text.size()));
    for (QChar ch : q) {
        if (!ui::FindPanel(panel))
            break;
        uievents::SendKey(p, 0, Qt::NoModifier, QString(ch));
    }
    return 1;
}

int UserKey(int panel, std::string_view keys)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    QKeySequence seq = QKeySequence::fromString(QString::fromUtf8(keys.data(), int(keys.size())),
                                                QKeySequence::PortableText);
    if (seq.isEmpty())
        return UI_ERR_VALUE;
    if (!ui::TakesInput(*p))
        return 0;
    QKeyCombination k = seq[0];
    int code = k.key();
    Qt::KeyboardModifiers mods = k.keyboardModifiers();
    if (code == Qt::Key_Tab && (mods & Qt::ShiftModifier))
        code = Qt::Key_Backtab;
    uievents::SendKey(*p, code, mods);
    return 1;
}

int UserSetIndex(int panel, int ctrl, int index)
{
    int result;
    ui::Control *c = uievents::Usable(panel, ctrl, &result);
    if (!c)
        return result;
    if (SetCtrlIndex(panel, ctrl, index) < 0)
        return UI_ERR_INDEX;
    ui::Committed(panel, ctrl);
    return 1;
}

int UserClose(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    if (!ui::TakesInput(*p) || !p->closeItem || !p->titleBar)
        return 0;
    ui::ClosePressed(panel);
    return 1;
}
