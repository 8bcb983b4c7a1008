// Set-ups several tests of the link against the emulator share: a quick
// modem in front of the card, and a recording the card has ready.
#pragma once

#include "communication/Aufztransfer.h"
#include "tests/support/EmulatorPort.h"

// A modem in front of the card, answering at once: no pause after each
// character, a short guard time and answer wait, option "m2", no line yet.
void MODEM_SCHNELL(EmulatorPort &link);
// The modem globals as at program start.
void MODEM_ZURUECK();

// Channel 0 the command and channel 2 the actual position, in raw units,
// on the wired card, which records its 1000 rows at once; the transfer
// vectors computed and the channel mask sent. false when that failed.
bool AUFZ_ZWEI_KANAELE(EmulatorPort &link, AufzTransfer &t);
// Read steps, as the recording window makes them, until one reports
// something other than a stored row or a pending answer, or the card was
// silent for `stille` seconds; that step's result.
int AUFZ_LESEN_BIS(AufzTransfer &t, double stille);
