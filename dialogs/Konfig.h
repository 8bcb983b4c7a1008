// The configuration dialogs of the main menu's Configuration items.
#pragma once

#include <string>
#include <string_view>

// The network configuration: roles by network ID and the network mode;
// read from and written into a master wired to the PC.
void NETZ_KONFIGURATION();
// Controller type and the additional function of each card.
void REGLERTYP();
// Valve type of each network axis.
void VENTILTYP();
// Names of the network axes.
void ACHSWAHL();
// Language of the program.
void SPRACHWAHL();
// Serial port and baud rate of the link.
void KONFIG_COM();
// Digital inputs and outputs of the current card forced or free.
void DIGITALEIN();
// The warning that digital inputs or outputs of the current card are
// forced (*forced 0 none, 1 inputs, 2 outputs, 3 both): mode 1 with OK
// only, mode 2 with OK and Cancel. Non-zero when nothing is forced or OK
// was chosen.
int DIGEA_TEST(int mode, int *forced);

// An axis name as the card can hold it: characters of its single-byte
// character set (Windows-1252) only, no control characters; *name gets
// the text cut to 19 characters. 0 accepted, 1 refused (malformed text
// too).
int ACHSNAME_PRUEFEN(std::string_view eingabe, std::string *name);

// Global panels: loaded at start, kept for the run.
inline int panel_P_VENTYP = 0;
inline int panel_P_ACHSWAHL = 0;
inline int panel_P_SPRACHE = 0;
inline int panel_P_SCHNITT = 0;
