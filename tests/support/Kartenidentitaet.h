// A slot as identifying a card of the emulator's kinds leaves it, for the
// tests on the emulator and for those on the in-memory port alike.
#pragma once

#include "emulator/ModelCard.h"

// Slot slot's per-card characters as identifying that card type gives
// them, the slot on line with both axes, the card's scale constants.
void ALS_IDENTIFIZIERT(const emu::CardSpec &spec, int slot = 0);
// The scale constants the model card reports (as read from it).
void KARTEN_FAKTOREN();
