// Sets up the network numbering for tests: single-card or network
// operation with the given slot roles, every card with two hardware axes
// and the axes of maske in use.
#pragma once

#include <string_view>

// betrieb 0: single card at QM4_nummer; else network with rollen as the
// first characters of the network configuration ('0' for the rest).
void NETZACHSEN_EINRICHTEN(int betrieb, std::string_view rollen = "", short maske = 3);
