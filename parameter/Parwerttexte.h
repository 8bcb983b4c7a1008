// The words for the codes that enumerated parameters hold (a controller
// type, a signal type, an input, yes or no), in the user's language, and
// the names of the card's inputs.
#pragma once

#include "parameter/Texte.h"

#include <array>
#include <string>

// The kinds of control of parameter 18, by its code 0..3.
inline constexpr std::array<Text3, 4> txtReglerTyp = {{
    {"Lageregler", "Position control", "Régulation en boucle fermée"},
    {"Gleichlauf Master-Slave-Prinzip", "Automatic Synchronism Master-Slave",
     "Asservissement de synchronisme Maître-Esclave"},
    {"Gleichlauf Mittelwert-Prinzip", "Automatic Synchronism average value",
     "Asservissement de synchronisme, Val.moyenne"},
    {"Druckregler", "Pressure controller", "Régulateur de pression"},
}};

// The text of the current value of parNr for the current selection: 1,
// or "n.a." and 0 for a parameter without value texts. A code outside its
// table gives "?" and 1.
int SELECT_PAR_TEXT(std::string &out, int parNr, int element);

// The name of input eingang 0..10 in the language `sprache`; the analog
// inputs 0..7 with " [V]" or " [mA]" as the slot's hardware configuration
// declares them. Empty for another number.
void EINGANG_BEZEICHNUNG(std::string &out, int eingang);
// The same name without the declaration.
std::string EINGANG_NAME(int eingang);
