// The transfer-progress pop-up of the long transfers (all groups of an
// axis, and every transfer under a transfer mode): a bar with the
// transfer's text as its label and a Cancel button.
#pragma once

#include <string_view>

// Panel P_STATUS of "hilfe.uir"; the start-up loads it with the global
// panels, otherwise the first use does. 0 not loaded.
inline int panel_P_STATUS = 0;

// Steps of STATUS_UEBERTRAGUNG.
inline constexpr int FORTSCHRITT_OEFFNEN = 0;       // show with Cancel, bar at 0
inline constexpr int FORTSCHRITT_OHNE_ABBRUCH = -1; // show without Cancel, the panel lower
inline constexpr int FORTSCHRITT_STAND = 1;         // bar at done * 100 / total; polls Cancel
inline constexpr int FORTSCHRITT_VOLL = 2;          // bar at 100
inline constexpr int FORTSCHRITT_SCHLIESSEN = 3;    // removes the pop-up

// label is the bar's label. 1 only when step 1 finds Cancel pressed, else 0.
int STATUS_UEBERTRAGUNG(std::string_view label, int done, int total, int step);
// After a step given up because the user broke the link's wait off (a
// Cancel pressed while the card was awaited): the progress step that takes
// the press, so the transfer ends as a Cancel between its steps would end
// it. 1 when the press was Cancel; 0 for any other, or without a break.
int ABBRUCH_IM_WARTEN(std::string_view label, int done, int total);
// The popup itself (window layer), which the shell sets as `linkHaken.fortschritt`.
int STATUS_UEBERTRAGUNG_ANZEIGEN(std::string_view label, int done, int total, int step);
