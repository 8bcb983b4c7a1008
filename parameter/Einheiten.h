// Unit texts shared by the parameter names, the signal dialogs and the
// recording: path units, pressure and force units, and the resolution
// suffix of a signal type. Every look-up by an index from a parameter value
// goes through the functions below, which give null for an index outside
// its table.
#pragma once

#include "parameter/Texte.h"

#include <array>

// Path units by `wegEinheit`, the same in every language.
inline constexpr std::array<Text3, 5> txtWegEinheit = {{
    {"m", "m", "m"},
    {"mm", "mm", "mm"},
    {"in", "in", "in"},
    {"°", "°", "°"},
    {"1", "1", "1"},
}};

// Pressure and force units by `lastDrEinheit` (and by `wegEinheit` on a
// pressure or force controller).
inline constexpr std::array<const char *, 6> txtDruckEinheit = {"bar", "mbar", "Pa", "psi", "N", "kN"};

// Resolution suffix by signal type: increments, volts, milliamperes.
inline constexpr std::array<const char *, 15> txtSigTypEinheit = {
    "/Inc", "/Inc", "/Inc", "/Inc", "/V", "/V", "/V", "/V", "/mA", "/mA", "", "/Inc", "/Inc", "/Inc", "/Inc"};

// The path unit of index i in the current language; null outside the table.
const char *WEG_EINHEIT(int i);
// The pressure or force unit of index i; null outside the table.
const char *DRUCK_EINHEIT(int i);
// The resolution suffix of signal type t; null outside the table.
const char *SIGTYP_EINHEIT(int t);

// The position unit of network axis netzAchse, axis achse of slot: the
// pressure or force unit on a pressure controller (controller type '3'),
// else the path unit, both by `wegEinheit`. Null for a slot, axis or unit
// index outside its table.
const char *ACHS_EINHEIT(int slot, int achse, int netzAchse);
