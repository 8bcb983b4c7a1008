// Taking cards off line after a transfer was given up, and at start-up.
#pragma once

// Breaks off after a failure, then redraws the status line. how: 0 all
// cards, port closed; 1 all cards (a modem line is kept); 2 on a connected
// network only the current card, else all; 3 on a connected network all
// when the current card is the master or the link timed out, else only the
// current card, otherwise all. 0; -1 for another how (only the fieldbus
// lists are then cleared).
int KOMM_ABBRUCH_WAHL(int how);

// Resets the link state: 1 the current card, 0 all cards and the port
// closed, 2 all cards with the port left open.
void KOMM_ABBRUCH(int how);
