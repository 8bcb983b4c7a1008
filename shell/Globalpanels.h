// The panels loaded once at start that live for the whole run, and their
// loading. A handle is 0 until its panel is loaded.
#pragma once

inline int panel_MAINPANEL = 0;
inline int panel_P_INFO = 0;
inline int panel_P_STATUS = 0;
inline int menuBar_MAINPANEL = 0;

// Loads and checks the global panels in their fixed order; the first that
// cannot be loaded is reported (the plain popup when it is the message
// window's own file) and ends the loading. Then the
// main panel's menu bar and the 2 s interval of its timer. The platform
// draws every panel in the system colours already, so no panel needs its
// colours set up. 0, or -1.
int LOAD_GLOBAL_PANELS();
