// Placeholders of the main panel's services until the main panel exists.
#include "shell/Shelldienste.h"

// The main panel fills it in with the product text and par_datei of the slot.
void HAUPT_TITEL() {}

// The main panel fills it in from the on-line, network and card-type state.
int MENUPUNKTE_FREIGEBEN(int)
{
    return 0;
}

// The main panel fills it in with its status line.
void VEXO_STATUS_ANZEIGE(int) {}

// The main panel fills it in with its status box.
void writeStatusLine(std::string_view, int) {}

// The main panel fills it in with the card link; no link can be made yet.
int VERBINDUNG_HERSTELLEN()
{
    return 1;
}

// The main panel fills it in with the operating modes; off line only the
// slots' mode characters change, and they do not exist yet.
int MODUS_WECHSEL(int, std::string_view, int)
{
    return 1;
}

// The main panel fills it in with the diagnosis window.
void DIAGNOSE(int) {}
