// The services of the shell that the parameter set and the card link
// call: the slot defaults, the hardware profile and the parameter pointer
// cache, and the main panel's services (placeholders until the main panel
// exists, see Shelldienste.cpp).
#pragma once

#include "shell/Kartenprofil.h"
#include "shell/Parzeiger.h"
#include "shell/Slotvorgaben.h"

#include <array>
#include <string_view>

// '1' the slot's parameters are to be read again before the
// controller-type dialog, else '0'.
inline std::array<char, 16> datNeuLesen = [] {
    std::array<char, 16> a{};
    a.fill('0');
    return a;
}();
// Non-zero: the main panel's timer does not poll the network and card status.
inline int statusAbfrageAus = 0;

// Title of the main window from the product and the current slot's file name.
void HAUPT_TITEL();
// Recomputes the captions and enabling of the main menu; 0.
int MENUPUNKTE_FREIGEBEN(int art);
// Redraws parts of the status line: 1 axis label and on/off-line states,
// 3 the card-status fields.
void VEXO_STATUS_ANZEIGE(int teil);
// Appends a line to the status box of the main panel; stil 0 plain, 1, 2 highlighted.
void writeStatusLine(std::string_view text, int stil);
// Goes on line with the card wired to the PC; 0 on success, else non-zero
// (already reported to the user).
int VERBINDUNG_HERSTELLEN();
// Switches the card's operating mode; with nurOffline non-zero nothing is
// sent, every slot is set to automatic operation and the result is 1.
int MODUS_WECHSEL(int modus, std::string_view name, int nurOffline);
// Opens the card's diagnosis window; 1 when called from the network error handling.
void DIAGNOSE(int ausNetzFehler);
