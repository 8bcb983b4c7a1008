// Time and date services of the run-time layer: pauses, the seconds
// timer, the platform's date and time texts, and how a wait of the thread
// lets the windows live and can be broken off by the user.
#pragma once

#include <string>

// Blocks the calling (user-interface) thread for the given seconds; the
// windows stay alive meanwhile (see SetWaitHook). Ends early once the
// waits are broken (BreakWaits).
void Delay(double seconds);

// A wait of this layer (a pause, a serial read or write) that lasts longer
// than this is handed to the window layer, which serves the windows until
// the wait ends: a silent card must not leave black windows behind. A
// shorter wait is a system call and nothing else.
inline constexpr double kPaintSlice = 0.015;

// The window layer's part in a wait: waits until fd is ready for the poll
// events (fd -1: only the time) or until the Timer() time `until`, serving
// the windows meanwhile. 1 ready, 0 the time came (not sooner, nor a
// millisecond later), -1 the waits were broken.
using WaitHook = int (*)(int fd, short events, double until);
// Unset, waits only sleep.
void SetWaitHook(WaitHook hook);
// The hook's wait, or -2 when none is set.
int WaitWithWindows(int fd, short events, double until);
// Repaints what the program changed in the windows since the last repaint
// (set by the window layer); a wait calls it before it sleeps.
void SetPaintHook(void (*hook)());
void PaintWhileWaiting();

// The user broke off the work the thread waits for (a Cancel or a stop
// pressed during a wait): every wait and pause ends at once from now on,
// and no byte goes to the card, so the work hurries to the place that
// takes the press, where the window layer mends the waits again. No
// failure of the link meanwhile is one.
void BreakWaits();
void MendWaits();
bool WaitsBroken();
// How often the waits were broken so far: after a break the link finds the
// card wherever the broken work left it.
unsigned long WaitBreaks();

// Monotonic seconds since an arbitrary start; only differences matter.
double Timer();
// How often the program read the clock (Timer, DateStr, TimeStr): a loop
// that read it since it last looked for events waits on time.
unsigned long ClockReads();
// Timer() for the run-time layers themselves, not counted.
double SteadySeconds();

// The platform's date text, month first: "MM-DD-YYYY".
std::string DateStr();

// The time of day: "hh:mm:ss".
std::string TimeStr();
