// A card slot's new parameter set (the defaults themselves are the model's).
#pragma once

#include "analysis/Vorgabewerte.h" // DEFAULT_WERTE
#include "parameter/Achsname.h"

#include <string>

// Resets the current slot to a new parameter set. modus 0 start-up (no
// question, no menu update); 1 a Yes/No save question; 2 File > New
// (Yes/No/Cancel, the card kind chosen again); 3 before a file is loaded or
// a card's data taken over (Yes/No/Cancel, card kind kept). A changed set
// is offered for saving first; Cancel or a save that saved nothing stops
// the call with 0 and nothing changed, as does a slot that owns no network
// axis in network operation. 1 the slot holds a new set.
int PARAMETER_NEU(int modus);
