// The descriptor lists a card gives of its own data: the individual
// analysis channels (0xBE) and the fieldbus lists (0x90..0x94, stored in
// analysis/Feldbuslisten.h). Each list is read record by record: the
// card first names its current record index k (-1: no such list), then
// hands out one record per exchange in a ring starting after k, until
// record k itself comes again.
#pragma once

#include "analysis/Analysekanal.h"
#include "analysis/Feldbuslisten.h"
#include "parameter/Textwert.h"

#include <array>
#include <vector>

// Results of the readers besides the count read (0 the card has none).
inline constexpr int DESKRIPTOR_GELEERT = -1;      // mode 0: the list was emptied
inline constexpr int DESKRIPTOR_UEBERTRAGUNG = -2; // a transfer failed
inline constexpr int DESKRIPTOR_UNGUELTIG = -3;    // a value missing, unreadable, out of sequence or range
inline constexpr int DESKRIPTOR_SPEICHER = -4;     // no memory
inline constexpr int DESKRIPTOR_MODUS = -5;        // a mode other than 0 and 1
inline constexpr int DESKRIPTOR_ABGEBROCHEN = -6;  // analysis list: Cancel on the progress pop-up

// mode 1 reads the list of the current slot (analysis), bus (b_busWahl)
// and axis (nrAktiveAchse, process data); mode 0 empties it (count -1).
// Must run inside a read transfer (between MC_ON and MC_OFF).
int ANAL_MESSPAR_INDIV(int mode);
int BUSPZD_CONFIG_INDIV(int mode);
int BUSZUSTAND_CONFIG_INDIV(int mode);
int BUSADR_CONFIG_INDIV(int mode);
int BUSBAUDRATE_CONFIG_INDIV(int mode);
int BUSTELEGRAMM_CONFIG_INDIV(int mode);

// The group read's entries: read the list unless the card's level is
// below '5' (then it has none) or, for the analysis list, it was read
// already; invalid data, memory and internal errors are reported to the
// user. No result a caller relies on.
void LESE_ANALYSE_CONFIG_TO_PC();
void LESE_BUS_CONFIG_TO_PC(int command);
