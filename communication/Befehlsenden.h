// The bare commands of a card (store to or reload from the EEPROM, travel
// to a position, firmware-download mode), the record of its programming
// that goes before a store, and the write of its digital-input image.
#pragma once


// One command inside its own MC_ON/MC_OFF frame; withInfo 1 with 0xA4
// writes the record information first. 0 sent (also when the
// inconsistency note holds commands back); -1 no card on line, or the
// current card off line and the command not 0xA4, 0xA5 or 0xB1; else the
// link error of the last try (the card then broken off).
int BEFEHL_SENDEN(int command, int withInfo);

// Writes date and time of now, and the file name when it changed, as the
// current card's record of its programming; only inside an open transfer.
// 0 or the link error (the card then broken off).
int SEND_INFO_TO_MC();

// Writes the digital-input image (group K position 1): mode 0 when it
// differs from `digEinGesendet`, 1 always; any other mode only takes it as
// written (`digEinGesendet`). waitCursor shows the wait cursor meanwhile. 0 when the card is
// off line or nothing was written, else the group write's result (no
// retry; after a failed write no image counts as written, so the next
// write in mode 0 sends whatever image it is).
int DIGEIN_SENDEN_1(int mode, int command, int waitCursor);
