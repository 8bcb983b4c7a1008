// The card link: connecting to the card and reading it.
#pragma once

// Goes on line with the card of the current slot: directly, through the
// modem line or through the connected network. The link test's result (0
// identified and on line, 1 link failure, 2 the user gave up, 3..8 the
// identification failed, each already reported), or 2 when no modem line
// could be made.
int VERBINDUNG_HERSTELLEN();

// Every slot's default set for the network's axes, as a network connected
// leaves them; the current slot kept.
void NETZ_VORGABEN();

// verbinden 1 connects first (with the repeat question after a link
// failure and the switch into network operation when the card is a network
// master), 0 reads the card already connected. 0 read and validated;
// otherwise the code of the step that failed, the card then off line: the
// connection's result, 4 network configuration rejected, the read's
// failure (QM4_PARAMETER_LESEN), 2 special controller (nothing read), 1 no
// usable axis or the axis change failed, or the finding of the validation.
int ACHSREGLER_LESEN(int verbinden);
// 1 when the last ACHSREGLER_LESEN took the card's parameters in whole
// (also when their validation then found fault), 0 when the read failed,
// was cancelled or did not run.
int ACHSREGLER_SATZ_GELESEN();

// Reads the current card's configuration and parameters: the scale
// constants (when nothing of the card was read in this connection), then
// every controlled axis not read yet, as far as the transfer mode asks,
// and the profiles. nachTypwechsel 1 comes from the controller-type
// dialog (no status poll, no profiles; a cancel keeps the link up). 0
// read; otherwise the failing transfer's code (-1 off line, 1 link
// failure, 2 cancelled, 3 port not opened or nothing saved when the user
// wanted to save first, 4 scale constants out of range, 5 wrong node or
// axis, 6 card went off line), the card then off line.
int QM4_PARAMETER_LESEN(int nachTypwechsel);

// The card's scale constants with their progress window; the same read
// serves the programming of a card. 0 or the read's failure (the card
// then off line).
int SKALIERUNG_LESEN();
