// Time and date services of the run-time layer: pauses, the seconds
// timer and the platform's date and time texts.
#pragma once

#include <string>

// Blocks the calling (user-interface) thread for the given seconds; the
// windows keep being painted meanwhile (see SetPaintHook).
void Delay(double seconds);

// Every wait of this layer (a pause, a serial read or write) lets the
// window layer repaint at least this often: a silent card must not leave
// black windows behind.
inline constexpr double kPaintSlice = 0.015;
// The window layer's repaint (no input, no timers); unset, waits only sleep.
void SetPaintHook(void (*hook)());
// Runs the hook once when set.
void PaintWhileWaiting();

// Monotonic seconds since an arbitrary start; only differences matter.
double Timer();

// The platform's date text, month first: "MM-DD-YYYY".
std::string DateStr();

// The time of day: "hh:mm:ss".
std::string TimeStr();
