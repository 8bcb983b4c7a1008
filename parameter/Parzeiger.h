// The parameter pointer cache: for every parameter index and network axis
// the address of its value and its type, taken with every set selector and
// the recording channel at 0. The generic access path of the defaults, the
// parameter file, the rounding pass and the copy of a card. Parameter 1's
// address is the std::string `dateiname`; the second set of a per-set
// parameter is the double after the cached address.
#pragma once

#include "parameter/Parinfo.h"

#include <array>

inline std::array<int, ANZ_PARAMETER> parTyp{};
inline std::array<std::array<void *, ANZ_NETZACHSEN>, ANZ_PARAMETER> parZeiger{};

// Rebuilds the cache for network axes 0, 1, ... up to the first one without
// a card slot (the others are cleared). Selection and set selectors are as
// they were afterwards, except `sigAufzKanal`, which is 0. The number of
// network axes cached.
int INIT_PAR_ZEIGER();
