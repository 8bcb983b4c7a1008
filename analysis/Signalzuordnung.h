// The signal assignment of the recording: which signal each channel
// records, its scale and offset, the sample time and the trigger.
#pragma once

#include "analysis/Aufzkatalog.h"

// Runs the assignment dialog on zuordPanel (panel: the recording window).
// 0 nothing to do, 1 signals, channels, sample time or trigger changed (the
// samples no longer fit), 2 only scales or offsets changed (the samples
// can be converted).
int SIGNAL_ZUORDNUNG(int zuordPanel, int panel, const AufzKatalog &katalog);
