// Live measured values of the current card: one request byte per slot
// after MC_ON and the command 0xE0 (0xE1 for the diagnosis), one value
// text back per slot, converted into the data_... values below and scaled
// by the card's constants on arrival. Also the card and network status
// words the card reports in slots 20 and 21.
#pragma once

#include "parameter/Messdaten.h"
#include "parameter/Texte.h"
#include "parameter/Textwert.h"

#include <array>
#include <cstdint>

// Slots of a measured-value transfer: 0 the check slot, 1..34 values.
inline constexpr int ANZ_MESSWERTE = 35;
inline constexpr int MESSWERT_PRUEFSLOT = 0;
inline constexpr int MESSWERT_PRUEFWERT = 1998;  // what the check slot answers
inline constexpr int MESSWERT_NETZSTATUS = 20;   // network status word
inline constexpr int MESSWERT_KARTENSTATUS = 21; // card status word (16 bits)
inline constexpr int MESSWERT_AUFZ_LETZTER = 26; // slots 21..26 follow the recording channels

// data_netzstatus after a network change announced during a transfer on a connected network.
inline constexpr int NETZSTATUS_ANGEKUENDIGT = 0xDB;

// Results of DATEN_EINLESEN besides 0.
inline constexpr int MESSWERT_OFFLINE = -1;    // the card is off line, nothing was sent
inline constexpr int MESSWERT_ABGEBROCHEN = 1; // broken off, or a network error was found
inline constexpr int MESSWERT_LESEN_ABBR = -2; // a read of mode 1 failed and was broken off

// Slots of the last read whose text was not a value (bit n = slot n): such
// a slot keeps its stored value.
inline std::uint64_t messwertUngueltig = 0;

inline constexpr Text3 txtVerbindungAbgebrochen = {
    "Die Verbindung mit\ndem Achsregler\nwurde abgebrochen!", "The axis controller\nhas been disconnected!",
    "La liaison avec\nle régulateur d'axe\na été interrompue!"};

// mode 0 opens (flush, MC_ON, cmd) and reads the slots firstSlot ..
// firstSlot + count - 1, 1 reads on a transfer opened before, 2 closes
// (slots and cmd ignored), 3 only opens (before block reads). cmd 0xE0
// measured values or 0xE1 diagnosis. With 0xE0 the network status (a card
// with a network role) and the card status (communication level ';' and
// up) are read besides. 0 or a MESSWERT_... result.
int DATEN_EINLESEN(int mode, int firstSlot, int count, int cmd);

// Requests the slots whose sel entry is non-zero (slot 0, the check, is
// always requested, last; slot 11 never) into wert[slot]. 0, 2 a wrong
// check value, or the failure of the link (1 or the serial layer's code).
int LESE_MESSWERTE(std::array<int, ANZ_MESSWERTE> &sel);

// The request byte of a slot.
int MESSWERT_BYTE(int slot);

// Storage, value type (TYP_INT, TYP_DOUBLE, TYP_TEXT) and factor of the
// measured value of slots 1..19 under 0xE0 for the current axis; null for
// another slot.
void *SELECT_MESSW_INFO(int *type, double *scale, int slot, int unused);
