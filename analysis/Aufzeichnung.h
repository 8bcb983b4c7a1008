// The recording memory's life and its scaling: discarding a recording, the
// automatic scaling of the shown channels, converting the stored rows after
// a scale change, and the values read at the cursor.
#pragma once

#include "analysis/Aufzpuffer.h"

#include <array>
#include <span>

// Discards a recording that holds data (state 2 or 3): memory zeroed, both
// indices 0, state 1 with the current card on line, else -1, date and time
// emptied. Any other state is left alone.
void AUFZEICHNUNG_INIT();

// For each packed column j < kanalZahl whose channel is shown
// (anzeige[k] != 0): the scale from the half range of its drawn rows and
// the offset that centres them, both kept within the dictionary's limits.
void AUFZ_AUTO_SKALIERUNG(const std::array<int, AUFZ_SPALTEN> &anzeige, int kanalZahl);

// Converts the received rows from old to new transfer vectors, column by
// column where they differ; a column whose old or new factor is zero or not
// finite is left as it is. 1 when a column was converted, else 0.
int AUFZ_SPEICHER_AKTUALISIEREN(std::span<const double> alterFaktor, std::span<const double> alterVersatz,
                                std::span<const double> neuerFaktor, std::span<const double> neuerVersatz,
                                int kanalZahl);

// The read-out at the cursor: per packed column the read factor
// (3 * scale of its channel) and the offset of the transfer vectors.
struct AufzAblesung {
    std::array<double, AUFZ_SPALTEN> faktor{};
    std::array<double, AUFZ_SPALTEN> versatz{};
    int spalten = 0;
};
// Takes the read-out vectors from the offsets and the current scales.
void AUFZ_ABLESUNG_INIT(AufzAblesung &a, std::span<const double> versatz);
// The physical value of column j in row zeile (without the channel's
// offset); 0 for a row not drawn yet or a column out of range.
double AUFZ_ABLESEN(const AufzAblesung &a, int zeile, int spalte);

// The channel of packed column j (-1 none).
int AUFZ_SPALTEN_KANAL(int spalte);
