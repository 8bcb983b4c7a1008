// The valve-actuation window: the valve of an axis driven directly, with
// the position controller off. Here its window-independent part: the drive
// words of a percentage and the slider of a valve type.
#pragma once

#include "parameter/Texte.h"

// The window (from the menu): 1 after it was closed, 0 when it refused or
// the operator cancelled the warning.
int VENT_BET();

// The drive word of a percentage: 1024 for 100 %, truncated toward zero.
int VENT_ANSTEUERWORT(int prozent);

// Both drive words of a coil (0 A, 1 B) at a percentage: the other coil 0.
struct VentilWorte {
    int a = 0;
    int b = 0;
};
VentilWorte VENT_WORTE(int prozent, int spule);

// A proportional valve ('0') takes a current of 0..100 %, the other types
// a voltage of -100..100 %.
struct VentilSchieber {
    int min;
    int max;
    Text3 beschriftung;
};
VentilSchieber VENT_SCHIEBER(char ventiltyp);
