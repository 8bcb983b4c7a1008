// The per-slot file state of the parameter sets and the saving of a set
// as a "*.par" file (the file's layout is in Pardatei.h).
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
// '1' the slot's set was saved to or loaded from a file and may be saved
// there again without asking; '0' not (also after a damaged file was read).
inline ProKarte<char> dateiVorhanden = [] {
    ProKarte<char> a{};
    a.fill('0');
    return a;
}();
// '1' the slot's set was changed since it was last saved or loaded.
inline ProKarte<char> datenGeaendert = dateiVorhanden;
// Header of the current set: operator and three remarks, 30 characters
// each.
inline constexpr int KOPF_TEXT_ZEICHEN = 30;
inline Text<KOPF_TEXT_ZEICHEN> bearbeiter;
inline std::array<Text<KOPF_TEXT_ZEICHEN>, 3> Bemerkungen;

inline constexpr Text3 txtDatenSpeichern = {"Sollen die Daten in eine Datei gespeichert werden?",
                                            "Would you like to save the data in a file?",
                                            "Voulez-vous enregistrer les données dans un fichier?"};
inline constexpr Text3 txtSchreibgeschuetzt = {"Die Datei ist wahrscheinlich schreibgeschützt !",
                                               "File is likely write protected !",
                                               "Le fichier est apparemment protégé !"};
inline constexpr Text3 txtDatentraegerVoll = {
    "Die Datei konnte nicht vollständig geschrieben werden.\nDer Datenträger ist wahrscheinlich voll !",
    "The file could not be written completely.\nThe disk is likely full !",
    "Le fichier n'a pas pu être écrit entièrement.\nLe disque est apparemment plein !"};

// The message for a failed write of a file (write protection, or a disk
// that is full), shown with the warning symbol.
void MELDUNG_SCHREIBFEHLER(int fileIoStatus);

// Saves the current slot's set as a "*.par" file: gleicherName 0 asks for
// the file, 1 uses the slot's own file when it has one. The old file is
// replaced only once the new one is completely written. 1 saved (the card,
// when on line, is told to store its parameters); 0 nothing saved
// (cancelled or failed; a failure is reported, the set stays marked
// changed and file name and folder are as before).
int WERTE_SPEICHERN(int gleicherName);
// The save of the shell behind WERTE_SPEICHERN, set at start (HAKEN_SETZEN);
// without it nothing is saved.
inline int (*werteSpeichernHaken)(int gleicherName) = nullptr;
