// The bare commands of a card (store to or reload from the EEPROM, travel
// to a position, firmware-download mode) and the record of its
// programming that goes before a store.
#pragma once

#include "parameter/Textwert.h"

#include <cstddef>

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

// The first characters of `digEin` as last written by DIGEIN_SENDEN_1.
inline constexpr std::size_t DIGEIN_GESENDET_LAENGE = 18;
inline Text<DIGEIN_GESENDET_LAENGE> digEinGesendet;

// Writes value 1 of group befehl (0xC9: the first 18 digital inputs) of the
// current card: mode 0 when the image differs from digEinGesendet, 1
// always; any other mode only takes the image as sent. 0 when the card is
// off line or nothing was written, else the group write's result (no
// retry; the image counts as sent either way).
int DIGEIN_SENDEN_1(int modus, int befehl, int sanduhr);
