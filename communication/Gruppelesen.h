// The group read: how the system reads values out of the current card,
// from a single value to every group of an axis.
#pragma once

#include <span>

// Results of WERTE_LESEN besides 0 (every step done), 1 (a link failure
// retry and resynchronisation did not cure, or an identity error that was
// reported), 2 (cancelled on the progress pop-up) and
// UEBERTRAGUNG_UNVOLLSTAENDIG (Fehlerregel.h).
inline constexpr int LESEN_OFFLINE = -1;          // the current card is off line: nothing done
inline constexpr int LESEN_NICHT_GESPEICHERT = 3; // "save first" answered Yes, nothing saved: nothing read
inline constexpr int LESEN_GRENZEN = 4;           // the limit test over the scale constants found a violation
inline constexpr int LESEN_IDENTITAET = 5;        // the card answered with another node or axis number
inline constexpr int LESEN_KARTE_WEG = 6;         // the card went off line during the read

// Count of WERTE_LESEN: every parameter group of the current axis with the
// progress pop-up (command taken as 0xD0, firstByte 0).
inline constexpr int ALLE_LESEGRUPPEN = -1;

// Reads command 0xD0..0xDF, 0xB5, 0xB6, 0xB8, 0xB9, 0xBB, and the descriptor
// lists 0xBE and 0x90..0x94 (communication/Deskriptor.h) (other commands
// are steps without an exchange): firstByte 0 whole groups from command on
// (the low byte of count of them), else the low byte of count values from
// byte code firstByte. A high byte in count leaves the wait cursor alone.
// askSave asks first whether to save a changed parameter set.
int WERTE_LESEN(int command, int count, int firstByte, int askSave);

// The values of one group chosen by mask (entry i of 1..34 not negative:
// position i), without MC_ON, MC_OFF or storing: the texts stay in `wert`.
// 0 when nothing is chosen, else the byte layer's result.
int GRUPPE_LESEN(int command, std::span<const signed char> mask, int waitCursor);

// With `testAusgabe` the trace heading of a read command (0), else -1.
int LESEN_GRUPPEN_MELDUNG(int command);
