// The panels loaded once at start that live for the whole run, and their
// loading. A handle is 0 until its panel is loaded.
#pragma once

#include "communication/Fortschritt.h" // panel_P_STATUS, the progress pop-up's

inline int panel_MAINPANEL = 0;
inline int panel_P_INFO = 0;
inline int menuBar_MAINPANEL = 0;

// Loads and checks the global panels in their fixed order; the first that
// cannot be loaded is reported (the plain popup when it is the message
// window's own file) and ends the loading. Then the
// main panel's menu bar and the 2 s interval of its timer. A panel with
// a colour set-up gets it right after loading. 0, or -1.
int LOAD_GLOBAL_PANELS();

// The panel background colour that stands for the system's own.
inline constexpr int SYSTEMFARBE = -1;

// The transfer progress panel in the system colours; its title and the
// colours of its progress bar stay as they were. Acts on panel_P_STATUS.
void SYSTEM_FARBEN_UEB_STATUS(int panel);
