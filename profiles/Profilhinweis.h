// The please-wait note while the card stores its profiles.
#pragma once

// on non-zero pushes the note onto the message window's status notes, 0
// removes it again; the message window's result.
int MELDUNG_SAVE_TO_EEPROM(int on);
