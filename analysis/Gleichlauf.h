// The synchronism data windows: how well the axes run together. Here the
// window-independent part of the two-axis card's window: its six values
// and their units.
#pragma once

#include <array>
#include <string>

// The window of a card with two axes (outside a connected network): 0.
int GLEICHLAUFDATEN_STAND_ALONE();
// Its panel, loaded at start and kept for the run.
inline int panel_P_GLDATEN = 0;
// The window of a connected network, from the master's data block: the
// result of selecting the previous axis again, or 2 without a master.
int GLEICHLAUFDATEN_NETZ();

// Command position of axis 1, actual positions of both, their difference
// (axis 1 minus axis 2), both analog outputs; from the measured values.
inline constexpr int GLEICHLAUF_WERTE_ANZAHL = 6;
std::array<double, GLEICHLAUF_WERTE_ANZAHL> GLEICHLAUF_WERTE();
// Rounding step of each value (positions to 0.001, outputs to 0.01).
inline constexpr std::array<double, GLEICHLAUF_WERTE_ANZAHL> gleichlaufSchritt = {0.001, 0.001, 0.001,
                                                                                  0.001, 0.01,  0.01};

// Unit texts of network axes 0 and 1 of the slot, in brackets; the
// difference has that of axis 1, or a single blank when the two differ.
struct GleichlaufEinheiten {
    std::string achse1, achse2, differenz;
};
GleichlaufEinheiten GLEICHLAUF_EINHEITEN(int slot);
