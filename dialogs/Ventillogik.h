// The rules of the valve dialog that need no window: the input limits of
// its fields, their byte codes in group C, which current field was chosen
// last, the Imin-below-Imax check and the direct drive words of open loop.
#pragma once

#include "parameter/Parwerte.h"

#include <array>
#include <optional>

// Limits of a current field from the dictionary's (hat: it has one): two
// units inside a limit beyond the ends of the card's range, 0 .. 2002
// without a limit.
double STROM_UNTERGRENZE(bool hat, double dictMin);
double STROM_OBERGRENZE(bool hat, double dictMax);

// The fixed limits and read mode of the offset, range and dither fields
// (parameters 36..39); 0 .. 0 for any other number.
struct VentilFeldRegel {
    double min, max;
    int modus;
};
VentilFeldRegel VENTIL_FELD_REGEL(int parNr);
// Byte code of parameters 32..39 in group C ('!' for 32), 0 for another.
int VENTIL_BYTECODE(int parNr);

// Which current field was chosen last: Imin A and offset share flag 0,
// Imax A and range flag 1, Imin B flag 2, Imax B flag 3.
int STROMFELD_MERKER(int parNr); // -1: not a current field
struct LetztesStromfeld {
    std::array<bool, 4> gesetzt{};
    // Makes flag i the only one set; true when it was not set before (the
    // first choice of that field since another was chosen).
    bool waehlen(int i)
    {
        const bool erste = !gesetzt[std::size_t(i)];
        gesetzt = {};
        gesetzt[std::size_t(i)] = true;
        return erste;
    }
};

// The drive word of a current field: solenoid (0 A, 1 B, 2 control valve)
// and whether it is the low end (Imin, offset) or the high end.
struct StromWort {
    int welcher;
    int unteresEnde;
};
StromWort STROM_WORT(int parNr);

// A current field's own array and that of its partner on the same
// solenoid; none for parameters other than 32..35.
struct StromPaar {
    ProAchse<double> *wert;
    ProAchse<double> *partner;
    bool istMin;
};
std::optional<StromPaar> STROM_PAAR(int parNr);
// Whether v breaks Imin < Imax against its partner (equal breaks it).
bool IMIN_IMAX_VERLETZT(double v, double partner, bool istMin);

// Sets and writes the direct drive word of the current network axis for
// a current field (nothing when doIt is 0): solenoid A or B at 1 (low end)
// or 1024 (high end, full drive) with the other at 0, or the control
// valve at 0 or 512. The write's result, 0 when nothing was sent.
int STROM_WERTE_SCHREIBEN(int which, int lowEnd, int doIt);
