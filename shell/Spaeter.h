// What the start-up and the card-type functions use of modules that are
// not built yet. Spaeter.cpp holds stand-ins; each goes when the module
// that owns it lands (its header then takes the declaration).
#pragma once

#include "parameter/Eingabe.h"
#include "parameter/Partest.h"

// Program information popup: 0 shown without waiting (start-up), 1 shown
// until OK, 2 removed.
int SOFTWARE_INFO(int modus);
// Discards a recording: a memory holding data (state 2 or 3) is emptied and
// armed (1) for an on-line card, else marked unusable (-1).
void AUFZEICHNUNG_INIT();
#include "communication/Modem.h"
