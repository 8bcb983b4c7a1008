// The services of the shell that the parameter set and the card link
// call: the slot defaults, the hardware profile, the parameter pointer
// cache, the main menu, the status line and the card link, and stand-ins
// of the operating modes and the diagnosis (Shelldienste.cpp).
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

// Switches the card's operating mode; with nurOffline non-zero nothing is
// sent, every slot is set to automatic operation and the result is 1.
int MODUS_WECHSEL(int modus, std::string_view name, int nurOffline);
// Opens the card's diagnosis window; 1 when called from the network error handling.
void DIAGNOSE(int ausNetzFehler);
