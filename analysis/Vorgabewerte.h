// The default parameter set of a card slot, without a card or a window:
// what a new set, a card taken over and the tests start from.
#pragma once

// Fills the current slot's parameter set with its defaults: both network
// axes of the slot, the per-card values once, every set, element, image
// position and recording channel; the axis names "<<DEFAULT>>", the step
// 0.001 of position values, one controlled axis; the set selectors end at
// 0. 0 done; -1 the slot owns no network axis (nothing changed).
int DEFAULT_WERTE();

// The axes of slot's card by its hardware configuration; 2, the axes of
// the default configuration, while it declares none.
short HW_KONFIG_ACHSEN(int slot);
