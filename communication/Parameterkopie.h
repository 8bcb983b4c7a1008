// Copying the parameter set of one card slot into another in memory, so
// that a second card of a network can be set up like the first. Nothing
// is sent to a card.
#pragma once

// Copies the set of srcSlot into destSlot axis by axis: hardware
// configuration, axis names and every parameter of the set except the
// card's addressing, the texts the card reports and the profiles. The
// destination is marked unchanged. Selection and selectors are as they
// were afterwards. 0.
int PARAMETER_KOPIEREN(int destSlot, int srcSlot);

// Copies element `element` of the parameter at index parIndex from network
// axis srcAxis of srcSlot to destAxis of destSlot (texts are not copied).
void NUM_PAR_KOPIEREN(int parIndex, int destSlot, int destAxis, int srcSlot, int srcAxis, int element);
