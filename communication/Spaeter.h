// What the link layer and the abort choice use of modules that are not
// built yet. Spaeter.cpp holds stand-ins without effect; each goes when
// the module that owns it lands (its header then takes the declaration).
#pragma once

#include "parameter/Textwert.h"

#include <array>
#include <string_view>

// --- card versions and types ---------------------------------------------------
// Short software version per slot; "1.8" without a card.
inline std::array<Text<9>, 16> softwareVersion = [] {
    std::array<Text<9>, 16> a{};
    for (auto &t : a)
        t = "1.8";
    return a;
}();
// Version class '0'..';' per slot, '/' not recognised.
inline std::array<char, 16> versionNr = [] {
    std::array<char, 16> a{};
    a.fill(';');
    return a;
}();
// Communication level '0'..';' per slot, '.' off line, '/' not recognised.
inline std::array<char, 16> kommStufe = [] {
    std::array<char, 16> a{};
    a.fill('/');
    return a;
}();
// Per slot: mask of the axes whose parameters were read in this connection.
inline std::array<short, 16> achsGelesen{};
// Version class 0..11 of a short version text, -1 unknown.
int QM4_VERSION_NUMMER(std::string_view version);
// Card-type digit of a card-type text; sets the digital I/O counts of the current slot.
char TEST_KARTENTYP(std::string_view kartentyp);

// --- network axes ----------------------------------------------------------------
// The network axis of an axis on a card, -1 when it has none.
int NR_NETZ_ACHSE(int slot, int axisOnCard, int rebuild);

// --- card link of the shell ----------------------------------------------------------
// Per slot: '1' the card's parameters must be read again before the controller-type dialog.
inline std::array<char, 16> datNeuLesen = [] {
    std::array<char, 16> a{};
    a.fill('0');
    return a;
}();
// Switches the card's operating mode; offlineOnly non-zero sends nothing and
// sets every slot to automatic operation. 1 done.
int MODUS_WECHSEL(int mode, std::string_view name, int offlineOnly);
// Redraws parts of the main panel's status line.
void VEXO_STATUS_ANZEIGE(int part);

// --- parameter selections --------------------------------------------------------------
// Read marks per network axis and parameter index: '1' read since the card was linked.
inline std::array<std::array<char, 139>, 32> parGelesen = [] {
    std::array<std::array<char, 139>, 32> a{};
    for (auto &row : a)
        row.fill('0');
    return a;
}();

// --- descriptor lists and the fieldbus window ------------------------------------------
// 1: the fieldbus window reads the bus lists from the card again.
inline int busKonfigNeuLesen = 0;
// mode 0 empties the list of the current slot (analysis channels) or bus.
int ANAL_MESSPAR_INDIV(int mode);
int BUSPZD_CONFIG_INDIV(int mode);
int BUSZUSTAND_CONFIG_INDIV(int mode);

// --- status polling ------------------------------------------------------------------------
// The network poll; force 1 from the transfers.
void NETZ_STATUS_ABFRAGE(int force);
// The network error handling; -1 re-arms the one-shot notice. Always 0.
int NETZWERK_FEHLER(int code);

// --- modem ----------------------------------------------------------------------------------
// Checks the modem line after a failure: 1 the line is lost, else 0.
int checkModemError();
