// The table of limits, defaults and steps behind SELECT_PAR_MIN, _MAX,
// _DEFAULT and SELECT_STEP_PREC: one row per parameter number.
#pragma once

#include "parameter/Texte.h"

#include <cstdint>
#include <span>

// Values that depend on the current axis, card or language.
enum class GrenzRegel : std::int8_t {
    Keine,
    Max51,     // 5 with controller type '3' on the axis, else 4
    MaxSigTyp, // 14 from version class '8', else 10
    Def9,      // the current slot
    Def18,     // '3' on card-type digit '5', else '0'
    DefIst,    // 56 and 57 from the hardware configuration
    Def64,     // 5 on axis 0, 7 on axis 1; the second load-pressure set 1, 3 but on card types '2', '3'
    Min59,     // analog actual value 0.1, else 0.001
    Max59,     // 1000, 10
    Def59,     // 10, 0.01
};

enum class GrenzArt : std::int8_t {
    Keine,       // no such value: the look-up answers 0
    NichtsDazu,  // answers 1 and writes nothing
    Zahl,        // an int or double, by the parameter's type
    Zeichen,     // one character
    Text,        // a text
    TextSprache, // a text in the language `sprache`
    Regel,       // by GrenzRegel
};

struct GrenzWert {
    GrenzArt art = GrenzArt::Keine;
    double zahl = 0.0;
    const char *text = nullptr;
    const Text3 *sprachText = nullptr;
    GrenzRegel regel = GrenzRegel::Keine;
};

struct GrenzSchritt {
    double minimum = 0.0;    // 0: no step
    bool aufloesung = false; // at least the axis's aufloesungSchritt
    int dezimalen = 0;       // -1: the caller's decimals stay
};

struct GrenzZeile {
    int nummer;
    GrenzWert min, max, vorgabe;
    GrenzSchritt schritt;
};

// Rows in ascending parameter number.
std::span<const GrenzZeile> grenzTabelle();
// The row of a number; none when the table has no row for it.
const GrenzZeile *GRENZ_ZEILE(int parNr);
