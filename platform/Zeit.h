// Time and date services of the run-time layer: pauses, the seconds
// timer and the platform's date and time texts.
#pragma once

#include <string>

// Blocks the calling (user-interface) thread for the given seconds.
void Delay(double seconds);

// Monotonic seconds since an arbitrary start; only differences matter.
double Timer();

// The platform's date text, month first: "MM-DD-YYYY".
std::string DateStr();

// The time of day: "hh:mm:ss".
std::string TimeStr();
