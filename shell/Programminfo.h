// The program information window: name, version and maker of the program.
// It also stands on screen as the start-up notice during the first card read.
#pragma once

// Modes of SOFTWARE_INFO.
inline constexpr int INFO_START = 0;   // shown without OK, returns at once
inline constexpr int INFO_MENUE = 1;   // shown with OK until the user's next event
inline constexpr int INFO_ENTFERNEN = 2; // the start-up notice removed

// The program version the window shows.
inline constexpr const char *VEXO_VERSION = "1.8.0.8";

// Fills the global information panel (every mode but INFO_ENTFERNEN) and
// acts by mode; any other mode only fills it and returns the mode. The
// result of the last popup call otherwise.
int SOFTWARE_INFO(int modus);
