// A card slot's parameter set in a known state without a card: the default
// axis names, the defaults of every parameter and the new parameter set.
#pragma once

#include "parameter/Achsname.h"

#include <string>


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
