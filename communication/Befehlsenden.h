// The bare commands of a card (store to or reload from the EEPROM, travel
// to a position, firmware-download mode) and the record of its
// programming that goes before a store.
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
