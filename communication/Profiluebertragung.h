// Moving the motion profiles between the store and the current card.
#pragma once

// send non-zero copies the store into the card, 0 reads the card into the
// store. 0 done; -1 nothing to transfer; 1 the card's directory could not be
// read; 2 cancelled; 3 or 4 faulty profiles; 5 store full; other values are
// link failures. 0 without an exchange when the card is off line.
int UEBERTRAGUNG_PROFILE(int send);
