// How PARAMETER_EINLESEN treats the value it reads: the modes a dialog's
// field table names, decided without a window.
#pragma once

inline constexpr int EINLESEN_OHNE_RUNDUNG = 0;
inline constexpr int EINLESEN_SCHRITT = 1;  // round to a multiple of the step
inline constexpr int EINLESEN_FREQUENZ = 2; // snap to the dither grid
