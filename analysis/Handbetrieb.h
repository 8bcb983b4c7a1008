// The manual-operation window: the current axis moved by hand through
// forced characters of the card's digital-input image while the card is in
// a manual mode. Here its window-independent part: the movement characters.
#pragma once

#include "parameter/Textwert.h"

// The window (from the menu): 1 after it was closed, 0 when it refused.
int HAND_BETRIEB();
// Its panel, loaded at start and kept for the run.
inline int panel_P_HANDB = 0;

// Movements: stop, rapid forward, rapid reverse, creep forward, creep
// reverse, the reference pulse (its character on; the window takes it off).
enum HandBewegung { HAND_STOP, HAND_EIL_VOR, HAND_EIL_RUECK, HAND_SCHLEICH_VOR, HAND_SCHLEICH_RUECK, HAND_REFERENZ };

// Image positions the window forces.
inline constexpr std::size_t HAND_ACHSWAHL = 8;
inline constexpr std::size_t HAND_VOR = 9;
inline constexpr std::size_t HAND_RUECK = 10;
inline constexpr std::size_t HAND_EILGANG = 11;
inline constexpr std::size_t HAND_REF_SUCHEN = 14;
// Characters of the image that go to the card.
inline constexpr std::size_t HAND_BILD_LAENGE = 18;

// Clears the movement characters of the image and sets those of the
// movement (any other code: none). An image shorter than what goes to the
// card is first filled with free inputs ('2'), so that the forced
// characters reach the card.
void HAND_BEWEGUNG_SETZEN(Text<32> &bild, int bewegung);
