// A card slot's parameter set in a known state without a card: the default
// axis names, the defaults of every parameter and the new parameter set.
#pragma once

#include <string>

// The default name of an axis in the language `sprache`: "Achse" / "Axis" /
// "Axe" and axisOnCard + 1, with withSlot non-zero preceded by the slot
// and a point ("Axis3.1"). 0 done; 1 slot outside 0..15 or axisOnCard
// outside 0..1 (name emptied).
int ACHS_NAME_DEFAULT(std::string &name, int slot, int axisOnCard, int withSlot);

// Fills the current slot's parameter set with its defaults: both network
// axes of the slot, the per-card values once, every set, element, image
// position and recording channel; the axis names "<<DEFAULT>>", the step
// 0.001 of position values, one controlled axis; the set selectors end at
// 0. 0 done; -1 the slot owns no network axis (nothing changed).
int DEFAULT_WERTE();

// Resets the current slot to a new parameter set. modus 0 start-up (no
// question, no menu update); 1 a Yes/No save question; 2 File > New
// (Yes/No/Cancel, the card kind chosen again); 3 before a file is loaded or
// a card's data taken over (Yes/No/Cancel, card kind kept). A changed set
// is offered for saving first; Cancel or a save that saved nothing stops
// the call with 0 and nothing changed, as does a slot that owns no network
// axis in network operation. 1 the slot holds a new set.
int PARAMETER_NEU(int modus);
