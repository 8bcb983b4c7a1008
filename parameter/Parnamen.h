// Display names of the parameters in German, English and French, their
// internal labels for the traces, and their units for the current axis.
#pragma once

#include "parameter/Parinfo.h"
#include "parameter/Texte.h"

#include <array>
#include <string>

// Names of the additional controller functions (elements of parameter 19).
inline constexpr std::array<Text3, 6> txtZusatzFunktion = {{
    {"Lastdruckbegrenzung", "Load Pressure Limitation", "Limitation pression de charge"},
    {"Externe Geschwindigkeit", "External speed", "Vitesse externe"},
    {"Zustandsregler", "State Controller", "Régulateur de "},
    {"Sollwertaufschaltung", "Sollwertaufschaltung", "Sollwertaufschaltung"},
    {"Integral Ein", "Integral On", "Intégration On"},
    {"Reserve", "Reserve", "Réserve"},
}};

// One row of the name table: the plain name of a parameter in each
// language, null where it has none. Names that depend on the card, the
// axis or the element are built from it by the name functions.
struct ParName {
    int nummer;
    Text3 name;
};

// The 139 parameters in number order.
extern const std::array<ParName, ANZ_PARAMETER> parNamen;

// Write the display name of parNr (element as the parameter takes it) in
// German, English or French and answer 1; answer 0 for a number without a
// name in that language, leaving name as it was. The load-pressure names
// 62-67 answer 0 with the bare name written on a card type without a
// prefix.
int SELECT_PAR_NAME_D(std::string &name, int parNr, int element);
int SELECT_PAR_NAME_E(std::string &name, int parNr, int element);
int SELECT_PAR_NAME_F(std::string &name, int parNr, int element);

// The three name functions by language index (`sprache`).
using ParNameFunktion = int (*)(std::string &, int, int);
inline constexpr std::array<ParNameFunktion, 3> selectParName = {SELECT_PAR_NAME_D, SELECT_PAR_NAME_E,
                                                                 SELECT_PAR_NAME_F};

// The name of parNr (of its element) in the language `sprache` as a message names it: the
// load-pressure names also without their card's prefix, without the blank
// some names begin with; empty for a number without one.
std::string PAR_NAME(int parNr, int element = 0);

// The internal label of parNr for the traces, with the element in brackets
// for the parameters that have elements ("[?]" for an element they do not
// take); 1, or 0 with name emptied for a number without a label.
int PAR_NAME_INTERN(std::string &name, int parNr, int element);

// The unit of parNr for the current axis, with klammern 1 as "[unit]";
// 1, or 0 with einheit emptied when the parameter has no unit.
int SELECT_PAR_EINH(std::string &einheit, int parNr, int klammern);
