// The wire address of a parameter: which frame (command byte) and which
// place in it (byte code) carry a parameter element to or from the
// current card, by the card's communication level and card type.
#pragma once

// Directions of GRUPPE_BYTE_NR.
inline constexpr int RICHTUNG_LESEN = 0;  // from the card
inline constexpr int RICHTUNG_SENDEN = 1; // to the card

// 1 when element of parNr can travel in direction senden at the level
// `kommStufe` and card type `kartentypNr` of slot `QM4_nummer`; *befehl
// and *byteCode then hold the address. 0 when it cannot (the outputs are
// then left alone). Reads nothing else and changes nothing.
int GRUPPE_BYTE_NR(int parNr, int element, int *befehl, int *byteCode, int senden);
