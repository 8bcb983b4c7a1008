// The group write: how the rest of the system writes parameter values
// into the current card, from a single value to every group of an axis.
#pragma once

#include "parameter/Wertpuffer.h"

#include <span>
#include <string_view>

// A count with this bit (count + 256) leaves the wait cursor as it is.
inline constexpr int OHNE_SANDUHR = 0x100;
// Count of WERTE_SENDEN: every group of the current axis.
inline constexpr int ALLE_GRUPPEN = -1;

// The group letters in the order of their command bytes (no J).
inline constexpr std::string_view gruppenBuchstaben = "ABCDEFGHIKLMNOPQ";

// Writes into the current card: command 0xB4, 0xBA, 0xBC, 0xBD or a group
// 0xC0..0xCF; count values from byte code firstByteCode, or with
// firstByteCode 0 count whole groups from command on (ALLE_GRUPPEN: every
// group of the axis, command taken as 0xC0). 0 written (also when nothing
// needed writing); 1 failed and given up (the link error shown, the card
// broken off), or a value that does not fit its text (shown; nothing of
// that group sent, the card stays on line); 2 cancelled on the progress
// panel; -1 the current card is off line (nothing happens);
// UEBERTRAGUNG_UNVOLLSTAENDIG a network slave's pending status change
// stopped the write before its last group.
int WERTE_SENDEN(int command, int count, int firstByteCode);

// Sets `magfrei` of the current network axis to 1 and writes it when the
// card is on line: that write's result, else 0.
int MAGFREI_EIN();

// The group telegram of the flagged positions 1..lastPosition, texts from
// the parameter store, adapted to the card's level (with the follow-up
// telegrams of old cards). decimals (35 entries) may be empty when no
// flagged value is an unscaled double. 0, the byte layer's error, or
// KOMM_FEHLER_WERT (nothing sent) when a value does not fit its text.
int GRUPPE_SENDEN(int command, std::span<const int> flags, std::span<const int> decimals, int lastPosition,
                  int waitCursor);

// The positions 1..34 of `wert` that hold a value as one telegram, without
// adaptation; 0 when none does.
int GRUPPE_SENDEN_1(int command, int waitCursor);

// With `testAusgabe` the trace heading of a write command and its scale hints.
void SENDEN_GRUPPEN_MELDUNG(int command);

// Last position a step of the group command writes on the current card.
int GRUPPE_SENDEN_LETZTE(int command);
