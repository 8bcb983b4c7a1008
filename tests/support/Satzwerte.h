// The parameter set of a card slot as text, value for value, to compare
// two sets (the PC's before a write, the one read back, a copy).
#pragma once

#include <string>
#include <vector>

// Whether parameter nr is a selector or the card's fieldbus state rather
// than a value of a set: the bus values 9..17 come from the bus the card
// has, and a write does not send them to a card without one.
bool SATZ_WAHL(int nr);

// Every value of the set of slot on its controlled axes, with every set a
// selector chooses, as "axis k number.element[set]=text" (the profile
// transfer's sequence and flag and the scale constants above 300 left
// out). The selection is as it was afterwards.
std::vector<std::string> SATZ_VON(int slot);
