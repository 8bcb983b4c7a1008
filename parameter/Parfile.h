// The per-slot file state of the parameter sets and the parameter-file
// writer. The writer itself comes with the parameter file; until then it
// saves nothing.
#pragma once

#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <array>
#include <string>

// File name of each slot's set, "noname" when it has none.
inline ProKarte<std::string> par_datei = [] {
    ProKarte<std::string> a;
    a.fill("noname");
    return a;
}();
// '1' the slot's set was saved to or loaded from a file.
inline ProKarte<char> dateiVorhanden = [] {
    ProKarte<char> a{};
    a.fill('0');
    return a;
}();
// '1' the slot's set was changed since it was last saved or loaded.
inline ProKarte<char> datenGeaendert = dateiVorhanden;
// Header of the current set: operator and three remarks.
inline Text<30> bearbeiter;
inline std::array<Text<30>, 3> Bemerkungen;

inline constexpr Text3 txtDatenSpeichern = {"Sollen die Daten in eine Datei gespeichert werden?",
                                            "Would you like to save the data in a file?",
                                            "Voulez-vous enregistrer les données dans un fichier?"};

// Saves the current slot's set as a "*.par" file: gleicherName 0 asks for
// the file, 1 uses the slot's own file when it has one. 1 saved, 0 nothing
// saved (cancelled or failed; a failure is reported to the user).
int WERTE_SPEICHERN(int gleicherName);
