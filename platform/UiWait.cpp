// The windows while the thread waits (for the card, a pause, a panel shown
// at once): they are painted and take the user's input at once, so no
// click or key piles up behind a long wait; what the input asks of the
// program is deferred until the thread is back where the program takes
// actions (its next look for events, or the main loop), in the order the
// user gave it. A press of a control that breaks waits (a Cancel, a stop)
// breaks the wait off at once.
#include "platform/UiCore.h"

#include "platform/Zeit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <poll.h>

namespace ui
{

namespace
{

struct WaitScope {
    WaitScope() { ++S().waiting; }
    ~WaitScope()
    {
        // Deferred actions wait for the program's next turn; the main loop's
        // comes through a timer, which a further wait must not take.
        if (--S().waiting == 0 && !S().deferred.empty())
            ArmReplay();
    }
    static void ArmReplay();
};

void WaitScope::ArmReplay()
{
    if (S().replayArmed || !qApp)
        return;
    S().replayArmed = true;
    QTimer::singleShot(0, qApp, [] {
        S().replayArmed = false;
        if (S().waiting > 0)
            return; // the wait's end arms it again
        RunDeferred();
    });
}

// Whole milliseconds until the Timer() time `until`, rounded down: the
// timers never fire early, and the tail below one is slept apart.
int MillisecondsTo(double until)
{
    const double left = until - SteadySeconds();
    return left <= 0 ? 0 : int(std::min(left * 1000.0, kLongestWaitMs));
}

QSocketNotifier::Type NotifierType(short events)
{
    return events & POLLOUT ? QSocketNotifier::Write : QSocketNotifier::Read;
}

} // namespace

int WaitServingWindows(int fd, short events, double until)
{
    if (!qApp)
        return -2;
    if (S().waiting > 0) // a wait inside a wait (a paint that waits): no second turn of the windows
        return -2;
    WaitScope scope;
    bool ready = false;
    std::unique_ptr<QSocketNotifier> notifier;
    if (fd >= 0) {
        notifier = std::make_unique<QSocketNotifier>(fd, NotifierType(events));
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&ready, n = notifier.get()] {
            ready = true;
            n->setEnabled(false); // level-triggered: once is enough
        });
    }
    QTimer deadline;
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.setSingleShot(true);
    auto *dispatcher = QAbstractEventDispatcher::instance();
    for (;;) {
        if (WaitsBroken())
            return -1;
        if (ready)
            return 1;
        const int ms = MillisecondsTo(until);
        if (ms == 0) {
            const double left = until - SteadySeconds();
            return left > 0 ? SleepPrecisely(fd, events, left) : 0;
        }
        deadline.start(ms);
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        PaintChanged();
    }
}

int SleepPrecisely(int fd, short events, double seconds)
{
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(duration<double>(seconds));
    const auto s = duration_cast<std::chrono::seconds>(ns);
    timespec ts{static_cast<std::time_t>(s.count()), static_cast<long>((ns - s).count())};
    pollfd p{fd, events, 0};
    int r;
    while ((r = ::ppoll(fd >= 0 ? &p : nullptr, fd >= 0 ? 1 : 0, &ts, nullptr)) < 0 && errno == EINTR) {
    }
    return r > 0 ? 1 : 0;
}

void PaintChanged()
{
    if (!qApp)
        return;
    if (PlaceWaitingRows())
        ++S().changes;
    if (S().changes == S().changesAtPaint)
        return;
    S().changesAtPaint = S().changes;
    WaitScope scope;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void ServeWindowsBriefly()
{
    if (!qApp)
        return;
    WaitScope scope;
    QApplication::processEvents(QEventLoop::AllEvents);
}

bool DeferWhileWaiting(int panel, std::function<void()> act, bool breaker)
{
    if (S().waiting == 0)
        return false;
    S().deferred.push_back({panel, breaker, std::move(act)});
    if (breaker)
        BreakWaits();
    return true;
}

bool HoldKeyWhileWaiting(QObject *target, QKeyEvent *key, Panel *p)
{
    if (S().waiting == 0)
        return false;
    const bool breaker = key->type() == QEvent::KeyPress && KeyBreaksWaits(p, *key);
    std::shared_ptr<QEvent> copy(key->clone());
    QPointer<QObject> to(target);
    DeferWhileWaiting(p->handle, [to, copy] {
        if (to)
            QCoreApplication::sendEvent(to, copy.get());
    }, breaker);
    return true;
}

void RunDeferred()
{
    if (S().waiting > 0)
        return;
    auto &list = S().deferred;
    for (std::size_t i = 0; i < list.size();) {
        Panel *p = list[i].panel ? FindPanel(list[i].panel) : nullptr;
        // An action for a window under a popup waits for its window; one
        // for a window that is gone or hidden is dropped.
        const bool gone = list[i].panel && (!p || !TopLevelOf(*p).window->isVisible());
        if (!gone && p && !TakesInput(*p)) {
            ++i;
            continue;
        }
        Deferred d = std::move(list[i]);
        list.erase(list.begin() + std::ptrdiff_t(i));
        // The press that broke the waits off is taken now.
        if (d.breaker)
            MendWaits();
        if (!gone)
            d.act();
        i = 0; // the action may have changed the list
    }
}

} // namespace ui
