// The services of the shell that the parameter set and the card link
// call: the slot defaults, the hardware profile, the parameter pointer
// cache, the main menu, the status line, the card link and the diagnosis.
#pragma once

#include "communication/Linkglobals.h" // datNeuLesen
#include "shell/Hauptmenue.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprofil.h"
#include "parameter/Parzeiger.h"
#include "shell/Slotvorgaben.h"
#include "shell/Statuszeile.h"

#include <array>
#include <string_view>

// Non-zero: the main panel's timer does not poll the network and card status.
inline int statusAbfrageAus = 0;

// 0 opens the card's diagnosis window; 1 (the network error handling)
// explains the network status code in a message. -1 when the text file of
// the user's language cannot be opened (told to the user), else the last
// lookup's or read's result.
int DIAGNOSE(int ausNetzFehler);
