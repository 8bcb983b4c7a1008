// What the parameter set and the shell use of the recording and the
// fieldbus diagnosis before their windows exist.
#pragma once

#include "analysis/Aufzpuffer.h"
#include "analysis/Busstandard.h"

// modus non-zero: marks all six recording channels in use and returns 1.
// modus 0 runs the recording window: -1 refused, 0 closed.
int SIGNAL_AUFZEICHNUNG(int modus);

// The recording window itself (window layer); SIGNAL_AUFZEICHNUNG(0) opens
// it through this hook, which the shell sets at start.
inline int (*aufzeichnungFenster)() = nullptr;
int AUFZEICHNUNG_FENSTER();
