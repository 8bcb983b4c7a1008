/*
 * Runs the layer's clock, pauses and date texts. Timer() puts a scale and a base on
 * SteadySeconds(), while pauses use the steady clock bare. Delay() calls the paint hook, then
 * gives a longer pause to the wait hook and sleeps itself when that answers -2. The state is plain
 * globals without a lock, so calls belong on one thread.
 */
#include "platform/Zeit.h"

#include "platform/Pausenmass.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/core.h>

namespace
{
WaitHook waitHook = nullptr;
void (*paintHook)() = nullptr;
bool waitsBroken = false;
unsigned long waitBreaks = 0;
unsigned long clockReads = 0;
double delayScale = 1.0;
double delayRequested = 0.0;
// Timer() = clockBase + (SteadySeconds() - steadyBase) * clockScale
double clockScale = 1.0;
double clockBase = 0.0;
double steadyBase = 0.0;

double scaledClock()
{
    return clockBase + (SteadySeconds() - steadyBase) * clockScale;
}
} // namespace

// Back at real time the clock catches up with SteadySeconds(), which the
// layers take for the same clock.
void SetClockScale(double factor)
{
    // Read with the old scale, so a slowed clock goes on without a jump: 0.5 set at 100 s reads
    // 105 when the steady clock is at 110. Back at 1 it jumps to 110.
    const double now = scaledClock();
    clockScale = factor > 0 && factor <= 1 ? factor : 1.0;
    clockBase = clockScale == 1.0 ? 0.0 : now;
    steadyBase = clockScale == 1.0 ? 0.0 : SteadySeconds();
}

double ClockScale()
{
    return clockScale;
}

void SetDelayScale(double factor)
{
    delayScale = factor > 0 && factor <= 1 ? factor : 1.0;
}

double DelayScale()
{
    return delayScale;
}

double DelayRequested()
{
    return delayRequested;
}

void SetWaitHook(WaitHook hook)
{
    waitHook = hook;
}

int WaitWithWindows(int fd, short events, double until)
{
    return waitHook ? waitHook(fd, events, until) : -2;
}

void SetPaintHook(void (*hook)())
{
    paintHook = hook;
}

void PaintWhileWaiting()
{
    if (paintHook)
        paintHook();
}

void BreakWaits()
{
    // Further breaks before MendWaits() count as the same one.
    if (!waitsBroken)
        ++waitBreaks;
    waitsBroken = true;
}

void MendWaits()
{
    waitsBroken = false;
}

bool WaitsBroken()
{
    return waitsBroken;
}

unsigned long WaitBreaks()
{
    return waitBreaks;
}

void Delay(double seconds)
{
    if (seconds > 0) {
        // Counts the seconds asked for, before scaling and even when the waits are broken:
        // Delay(2) at scale 0.1 adds 2 but pauses 0.2.
        delayRequested += seconds;
        seconds *= delayScale;
    }
    if (seconds <= 0 || waitsBroken)
        return;
    PaintWhileWaiting();
    // A wait hook may also answer -2, as for a wait inside a wait; -1 ends the pause early.
    const double end = SteadySeconds() + seconds;
    // A short pause only sleeps; a longer one lets the windows live.
    if (seconds <= kPaintSlice || WaitWithWindows(-1, 0, end) == -2)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double SteadySeconds()
{
    using clock = std::chrono::steady_clock;
    static const clock::time_point start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

double Timer()
{
    ++clockReads;
    return scaledClock();
}

unsigned long ClockReads()
{
    return clockReads;
}

static std::tm localNow()
{
    ++clockReads;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

std::string DateStr()
{
    std::tm tm = localNow();
    // tm_mon counts from 0 and tm_year from 1900.
    return fmt::format("{:02}-{:02}-{:04}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

std::string TimeStr()
{
    std::tm tm = localNow();
    return fmt::format("{:02}:{:02}:{:02}", tm.tm_hour, tm.tm_min, tm.tm_sec);
}
