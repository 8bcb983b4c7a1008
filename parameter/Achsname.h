// The default name of an axis.
#pragma once

#include <string>

// The default name of an axis in the language `sprache`: "Achse" / "Axis" /
// "Axe" and axisOnCard + 1, with withSlot non-zero preceded by the slot
// and a point ("Axis3.1"). 0 done; 1 slot outside 0..15 or axisOnCard
// outside 0..1 (name emptied).
int ACHS_NAME_DEFAULT(std::string &name, int slot, int axisOnCard, int withSlot);
