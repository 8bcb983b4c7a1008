// The card identification window: the current card's type, versions and
// hardware configuration; in service mode an offline card's type and
// hardware configuration can be corrected in the card itself.
#pragma once

#include <string_view>
#include <vector>

// The window (menu "Axis controller identification"), modal until OK or
// Cancel. 0, or -1 when its panel could not be loaded or a status poll
// still holds the link.
int KARTENVERSION();

// Parts of KARTENVER_BESCHRIFTUNG.
inline constexpr int KENNUNG_TEXTE = 0;   // captions
inline constexpr int KENNUNG_ANORDNUNG = 1; // layout
inline constexpr int KENNUNG_WERTE = 2;   // values
int KARTENVER_BESCHRIFTUNG(int panel, int editable, int part);

// Longest card type the card stores.
inline constexpr int KARTENTYP_MAX = 15;

// The controls to handle, in order, of the events that were pending
// together (0 for none): a Cancel among them is handled alone, since it
// undoes what the others would do; otherwise every one in its order.
std::vector<int> KENNUNG_EREIGNISSE(const std::vector<int> &anstehend, int abbrechen);
