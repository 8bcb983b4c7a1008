// Process-wide link state that the error texts read before the modules
// that own it exist. Declared here: `modemVerbindung` (modem link), the
// network state `netzBetrieb` / `netzOnline`, and the per-slot state of the
// individual analysis descriptions. Further link globals (`comPort`,
// `baudrate`, `kommTimeout`...) belong here too until their own modules
// take them over.
#pragma once

#include <array>

// -1 no modem, 0 modem present without a line, 1 line connected.
inline int modemVerbindung = -1;

// Network operation selected (the cards are numbered by their network
// roles), and connected through the master card; netzOnline implies
// netzBetrieb.
inline int netzBetrieb = 0;
inline int netzOnline = 0;

// Individual analysis descriptions per card slot: 0..20 read, -1 not read.
inline std::array<int, 16> anzAnalyseKanal = [] {
    std::array<int, 16> a{};
    a.fill(-1);
    return a;
}();
