// What the parameter set and the shell use of the recording and the
// fieldbus diagnosis before their windows exist.
#pragma once

#include <array>

#include "parameter/Textwert.h"

// Recording channel 0..5 in use (1) or not (0).
inline std::array<int, 6> aufzKanalAktiv{};
// Start date (month first, as the platform gives it) and time of the recording.
inline Text<10> aufzDatum;
inline Text<8> aufzZeit;

// modus non-zero: marks all six recording channels in use and returns 1.
// modus 0 runs the recording window: -1 refused, 0 closed.
int SIGNAL_AUFZEICHNUNG(int modus);

// Rebuilds the node-address range, baud-rate and telegram-type lists of
// both buses from the built-in defaults.
void SetDefaultBusConfigValues();
