// Sequence records for the tests of the profile store, the graph, the
// transfer and the generator: a record by its values, and profiles filled
// with them the way the generator and the readers fill the store.
#pragma once

#include "profiles/Profilspeicher.h"

#include <vector>

// A record with these values (not linked).
Sequenz SATZ(double ziel, double geschw, double beschl = 10, double verz = 10, double stop = 0.0, int ausgang = 0);

// Appends the records to profile p through its end record, as the readers
// do; fails the test when the store refuses one. The edit buffer ends zeroed.
void PROFIL_ANHAENGEN(int p, const std::vector<Sequenz> &saetze);

// The six values of each record of profile p: target, speed, acceleration,
// deceleration, stop time and output.
std::vector<std::vector<double>> PROFIL_INHALT(int p);
