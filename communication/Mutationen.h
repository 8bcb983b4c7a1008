// The live edits of the dialogs: a snapshot of a range of one parameter
// group when a dialog opens, and after each input the write of only what
// changed since, which brings the snapshot up to date.
//
// Entry i of a send list belongs to group position firstPosition + i
// (firstPosition 1 = byte code 0x20) as long as the range holds no text
// parameter: a text takes a place of the range but no entry.
#pragma once

#include "parameter/Parwert.h"

#include <array>
#include <span>

// Room for any range of one group (array parameters one entry per element).
inline constexpr int SENDELISTE_GROESSE = 40;

// A send list as a dialog keeps it, one per axis and set. A double entry
// is kept in d, an integer or a character in i.
struct SendeListe {
    std::array<ParWert, SENDELISTE_GROESSE> werte{};
    std::array<int, SENDELISTE_GROESSE> parNr{};
    std::array<int, SENDELISTE_GROESSE> element{};
    int n = 0;
};

// Fills the list with the current values of count places of the command's
// group (0xC0..0xCF) from firstPosition on; the number of entries filled,
// 0 when the current card is off line or the command is no group command.
int INIT_SENDEN(std::span<ParWert> werte, std::span<int> parNr, std::span<int> element, int command,
                int firstPosition, int count);

// Writes each run of changed entries with its own WERTE_SENDEN (doubles
// changed by any amount, NaN counts as changed; characters and texts never
// count). An entry's slot takes the new value once the card took it.
// 0 nothing to write, off line or all written; else the first failed
// write's result (the write has reported it), the entries after it left
// uncompared and the failed run still changed: the next call sends it.
int MUTATION_SENDEN_1(std::span<ParWert> werte, std::span<const int> parNr, std::span<const int> element,
                      int command, int firstPosition, int count);

// Writes every changed entry in one group telegram, doubles compared after
// rounding to decimals[position] places (decimals indexed by group
// position). 0 or the group write's result; MC_ON and MC_OFF go out also
// when nothing changed. No retry of its own: a failed write is reported
// once and its slots keep their values, so the next call sends it again.
int MUTATION_SENDEN_2(std::span<ParWert> werte, std::span<const int> parNr, std::span<const int> element,
                      int command, int firstPosition, int count, int lastPosition,
                      std::span<const int> decimals);

// The same on a SendeListe.
int INIT_SENDEN(SendeListe &liste, int command, int firstPosition, int count);
int MUTATION_SENDEN_1(SendeListe &liste, int command, int firstPosition, int count);
int MUTATION_SENDEN_2(SendeListe &liste, int command, int firstPosition, int count, int lastPosition,
                      std::span<const int> decimals);

// Called by the card link once it has read a card (programmiert 0) or
// programmed it (1), slot being the card's; does nothing. 0.
int LIMITEN(int slot, int programmiert);
// Told of every call of LIMITEN when set: a watcher's; none in the program.
inline void (*limitenGerufen)(int slot, int programmiert) = nullptr;
