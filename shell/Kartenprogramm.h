// The card link's writes and its choice window: the whole parameter set
// written into the card, the card programmed with the PC's set or its set
// taken over into the PC, and the window of the On Line / Off Line item.
#pragma once

// Writes every controlled axis of the current card not written in this
// connection: scale constants first when nothing was read, each axis's
// name, valve preset and groups, the bus set-up and the profiles with the
// card's first axis. nachTypwechsel 0 then stores the set in the card's
// EEPROM; 1 (the controller-type dialog) does not. 0 written (and, with
// nachTypwechsel 0, stored), also when the card was off line; 2 cancelled
// on a progress window; 1 every other failure (a failed store included),
// and always 1 with nachTypwechsel 1 unless off line or cancelled. The
// current axis is put back and selected again.
int ACHSREGLER_PARAMETRIEREN(int nachTypwechsel);

// Programs the card with the PC's set after the user confirmed it and
// the set passed its checks. 0 programmed and stored; 1 the write or the
// store failed (card off line); 2 cancelled (the user, the controller set
// check, the measuring-system warning, or during the write: the card then
// reloads its own set and stores it without the PC's file record); 3 the
// set failed its validation; 4 the file name is longer than the card keeps.
int ACHSREGLER_PROGRAMMIEREN();

// Takes the card's set over into the PC, after asking to save modified
// data: ACHSREGLER_LESEN(0)'s result, 2 the user cancelled the question,
// 4 the user wanted to save and the file was not written.
int ACHSREGLER_UEBERNEHMEN();

// The On Line / Off Line item: a single card on line is taken off line
// after a warning (2, no window); otherwise the choice window of take
// over, programming and, in a network, off line per card. -1 nothing done,
// -3 the network connection was lost while the window was open, else the
// window's own end value.
int ACHSR_NEU_JA_NEIN_1();
// Captions the window (refresh 0) or updates what depends on the link state (1).
void ACHSR_NEU_JA_NEIN_BESCHR_1(int panel, int refresh);

// Longest file name the card's record keeps.
inline constexpr int MAX_DATEINAME_KARTE = 24;
