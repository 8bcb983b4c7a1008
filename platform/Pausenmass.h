// A test-only measure of the layer's pauses and clock: a test about what a
// pause is for, not about its length, runs the pauses at a fraction of
// their time; one about what a rest of the user's input is for lets the
// clock run slower, so a loaded machine cannot stretch its steps beyond it.
#pragma once

// Every Delay from now on waits seconds * factor (1, the default: the
// real pauses; a factor outside (0, 1] is taken as 1).
void SetDelayScale(double factor);
double DelayScale();
// The seconds of pause the callers asked for since the start, unscaled:
// what the pauses would have taken at their real length.
double DelayRequested();

// Timer() runs at factor times real time from now on, going on from where
// it stands; back at 1 (the default, real time) it catches up with real
// time. A factor outside (0, 1] is taken as 1.
void SetClockScale(double factor);
double ClockScale();
