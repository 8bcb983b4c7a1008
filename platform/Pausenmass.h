// A test-only measure of the layer's pauses: a test about what a pause is
// for, not about its length, runs the pauses at a fraction of their time.
#pragma once

// Every Delay from now on waits seconds * factor (1, the default: the
// real pauses; a factor outside (0, 1] is taken as 1).
void SetDelayScale(double factor);
double DelayScale();
// The seconds of pause the callers asked for since the start, unscaled:
// what the pauses would have taken at their real length.
double DelayRequested();
