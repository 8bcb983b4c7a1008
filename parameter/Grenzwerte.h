// Limits, defaults, input steps and decimals of the parameters, the axis
// resolutions derived from the actual-value resolution, the rounding of a
// whole set to its steps, and the change of the actual-value signal kind.
// Every look-up answers for the current selection (`QM4_nummer`,
// `nrAktiveAchse`, `nrAktA`).
#pragma once

#include "parameter/Parwerte.h"

#include <array>

// Display step of position values of each network axis (a power of ten, at
// least 0.001) and the decimals belonging to it (at most 15).
inline ProAchse<double> aufloesungSchritt = [] {
    ProAchse<double> a{};
    a.fill(0.001);
    return a;
}();
inline ProAchse<int> achsDezimalen = [] {
    ProAchse<int> a{};
    a.fill(3);
    return a;
}();

// Kind of the actual-value signal types 0..14: 0 digital, 1 analog, -1
// invalid (as is any type outside the table).
inline constexpr int SIGNAL_DIGITAL = 0;
inline constexpr int SIGNAL_ANALOG = 1;
inline constexpr int SIGNAL_UNGUELTIG = -1;
inline constexpr std::array<int, 15> signalArt = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, -1, 0, 0, 0, 0};
int SIGNAL_ART(int typ);

// An analog actual-value resolution times this factor is in position units.
inline constexpr double ANALOG_FAKTOR = 5.0 / 65536.0;

// Write the minimum, maximum or default of parNr into ziel, a variable of
// the parameter's type (a text one with the parameter's capacity; for
// parameter 1 a std::string), and answer 1. 0 and nothing written for a
// number without one, a null ziel for a value to write, or a selection the
// value depends on that is out of range. Some answer 1 without writing (the texts' limits).
// For 131 and 151 the value is the one character of each image position.
// reserve has no effect.
int SELECT_PAR_MIN(void *ziel, int parNr, int reserve);
int SELECT_PAR_MAX(void *ziel, int parNr, int reserve);
int SELECT_PAR_DEFAULT(void *ziel, int parNr, int reserve);

// The defaults of 56 (signal type) and 57 (input) of the current axis from
// the analog inputs declared by the slot's hardware configuration. 0; -1
// (with 0 written) for another number or a selection out of range.
int SELECT_DEFAULT_IST(int *ziel, int parNr);

// The input step and decimals of parNr; 1, or 0 and nothing written for a
// number without a step. Steps of position values are at least the axis's
// `aufloesungSchritt`. Parameter 181 leaves *dezimalen alone.
int SELECT_STEP_PREC(double *schritt, int *dezimalen, int parNr, int reserve);

// Result of CALC_AUFL_SOLL_IST: the bit of each bad axis on the card.
inline constexpr int AUFL_ACHSE_FALSCH(int achseAufKarte)
{
    return 1 << achseAufKarte;
}

// Recomputes `aufloesungSchritt` and `achsDezimalen` of the axes of the
// card that owns network axis `nrAktA` and checks their `istAufl`. -1 when
// nrAktA belongs to no slot; otherwise 0 when every axis is good, else the
// sum of AUFL_ACHSE_FALSCH(k) of the bad axes k on the card (a bad axis
// gets the step 0.001). The selection is as it was afterwards.
int CALC_AUFL_SOLL_IST();

// Rounds the parameter set of the current slot and all profile records to
// their steps. Only doubles with a step change.
void PARAMETER_SKALIEREN();

// After the caller changed `istSigTyp`[nrAktA] from typVorher: when the
// kind (analog/digital) changed, brings back the saved input and
// resolution for the saved type, or gives the resolution its default (on
// line after the user agreed). 0 nothing to do, 1 handled, -1 the user
// refused (the type is set back).
int IST_AUFLOESUNG(int typVorher, int typGesichert, int eingangGesichert, double auflGesichert);
