// Pieces that the measured-value files share; not for other modules.
#pragma once

#include "communication/Messwerte.h"

#include <array>
#include <string_view>

// A number text of a slot, blanks around it and a leading '+' allowed; false
// for anything else (the target is left alone). Doubles must be finite.
bool zahlLesen(std::string_view text, double &wert);
bool ganzzahlLesen(std::string_view text, int &wert);

// The slots a read requests: those asked for (21..26 only for the active
// recording channels, none above), with 0xE0 the network status of a card
// with a network role and the card status from communication level ';'.
std::array<int, ANZ_MESSWERTE> messwertAuswahl(int firstSlot, int count, int cmd);

// Converts the texts of the selected slots and marks those that are no
// value in messwertUngueltig; true when the card status word was read.
bool messwerteUmwandeln(const std::array<int, ANZ_MESSWERTE> &sel, int cmd);

// Trace of a changed card status word (transfer trace only).
void kartenstatusSpur();
