// The recording memory and its bookkeeping, shared by the recording
// window, the recording read of the link and the export.
#pragma once

#include "parameter/Textwert.h"

#include <array>

inline constexpr int AUFZ_ZEILEN = 1000; // samples of one recording
inline constexpr int AUFZ_SPALTEN = 6;   // the channels in use, packed in channel order

// The raw samples: row r is sample r, column j the j-th channel in use.
inline std::array<std::array<double, AUFZ_SPALTEN>, AUFZ_ZEILEN> aufzPuffer{};

// The row being filled (0..999), and the number of rows recorded and shown.
inline int aufzLeseIndex = 0;
inline int aufzGraphIndex = 0;

// Channel 0..5 in use (1) or not (0).
inline std::array<int, AUFZ_SPALTEN> aufzKanalAktiv{};

// Start date (month first, as the platform gives it) and time of a recording.
inline Text<10> aufzDatum;
inline Text<8> aufzZeit;

// State of the memory: 0 missing (until start-up arms it), -1 no recording
// possible, 1 armed and empty, 2 holds data, 3 complete.
inline int aufzStatus = 0;

// States of the recording transfer (the read step of the link moves them).
inline constexpr int AUFZ_VORBEREITEN = -10; // compute the transfer vectors
inline constexpr int AUFZ_BLOCKIERT = -2;    // a command failed or the memory cannot record
inline constexpr int AUFZ_BEENDET = -1;      // the recording ended or the transfer was given up
inline constexpr int AUFZ_RUHE = 0;          // stopped; start sends code 2
inline constexpr int AUFZ_LESEN_LAEUFT = 1;  // the next row has been asked for
inline constexpr int AUFZ_ANFORDERN = 2;     // rows are asked for afresh on every step
inline constexpr int AUFZ_PAUSE = 3;         // stopped with the data kept; start sends code 3
