// The PC side of the card's recorder: the transfer vectors, the read step
// that moves one row per call into the recording memory, and the recorder
// commands. The transfer state belongs to the recording window, which hands
// it in by reference.
#pragma once

#include "analysis/Aufzpuffer.h"

#include <array>

// Results of the read step.
inline constexpr int AUFZ_NICHTS = 0;
inline constexpr int AUFZ_KEINE_ANTWORT = -1;
inline constexpr int AUFZ_ENDE = 1;
inline constexpr int AUFZ_GRAPH_VOLL = 2;
inline constexpr int AUFZ_FEHLER = 3;
inline constexpr int AUFZ_ZU_VIELE = 5;

// Recorder commands of SIGAUFZ_AUFZEICH_KOMMANDO.
inline constexpr int AUFZ_BEF_NUR_SCHLIESSEN = -1;
inline constexpr int AUFZ_BEF_STOP_RESET = 0;
inline constexpr int AUFZ_BEF_START = 1;
inline constexpr int AUFZ_BEF_STOP_HALTEN = 2;
inline constexpr int AUFZ_BEF_MASKE = 3;

using AufzVektor = std::array<double, AUFZ_SPALTEN>;

// What the window keeps of a transfer.
struct AufzTransfer {
    int modus = AUFZ_RUHE;
    int stromOffen = 0;
    int kanalZahl = 0;
    AufzVektor faktor{};
    AufzVektor versatz{};
};

// Factor and offset of channel k: a raw value x is stored as x * f + o in
// chart units. A scale that is zero, negative or not finite is replaced by
// the smallest the dictionary allows (and kept so); a signal whose own
// factor is zero or not finite makes the channel's factor 0: its column
// stays flat instead of filling with inf or NaN.
void AUFZ_KANAL_VEKTOR(int kanal, double &faktor, double &versatz);

// modus AUFZ_VORBEREITEN: the transfer vectors of the active channels,
// `aufzGraphIndex` := 0 and the memory state brought in line with the rows;
// modus 1 or 2: one read step. AUFZ_NICHTS, AUFZ_KEINE_ANTWORT, AUFZ_ENDE,
// AUFZ_GRAPH_VOLL, AUFZ_FEHLER or AUFZ_ZU_VIELE. Any other state closes an
// open stream (AUFZ_FEHLER when that fails).
int AUFZ_LESEN(AufzTransfer &t);

// Sends a recorder command (AUFZ_BEF_...) and moves the state; a failed
// transfer blocks it. The last transfer's result, 0 success.
int SIGAUFZ_AUFZEICH_KOMMANDO(AufzTransfer &t, int befehl);

// The channel mask of the active channels (bit k = channel k).
int AUFZ_KANAL_MASKE();
