// The file dialog of the file functions, the splitting of a path into
// directory and name, and the please-wait note around loading and saving
// a parameter set.
#pragma once

#include "parameter/Dateipopup.h"
#include "parameter/Texte.h"

#include <string>
#include <string_view>

// Names chosen in the file dialog have at most this many characters.
inline constexpr int MAX_DATEINAME = 24;

// Splits pfad at its last "/" (or "\", for names from a file written on
// Windows): 1 with the directory ("/" for the root) and the name set; 0
// when pfad has no separator, -1 when its last separator is a "\" at
// position 0; both leave directory and name as they were.
int PFAD_TEILEN(std::string_view pfad, std::string &verzeichnis, std::string &name);

// What the dialog does with one answer of the popup, besides the end
// results 0 (cancelled), 1 (existing file) and 2 (new file).
inline constexpr int AUSWAHL_NOCHMAL = -1; // show the popup again
inline constexpr int AUSWAHL_FRAGEN = -2;  // ask whether to overwrite

// Judges one answer of the popup (its result and the path it wrote):
// splits the path into verzeichnis and name, and gives an end result or
// what to do next, with meldung the text to show first (empty: none), in
// the current language.
int DATEI_AUSWAHL_PRUEFEN(int popupErgebnis, std::string_view pfad, std::string &verzeichnis,
                          std::string &name, int speichern, std::string &meldung);

// The file dialog: shows the popup until an acceptable file is chosen or
// the dialog is cancelled. verzeichnis and name are replaced by the chosen
// directory and name, pfad by the full path. On cancel name gets back its
// entry value, and verzeichnis too when verzeichnisZurueck is 1. Result: 0
// cancelled, 1 an existing file (when writing, the user agreed to
// overwrite it), 2 a new file (writing only).
using DateiPopupFunktion = int (*)(std::string &, std::string_view, std::string_view, std::string_view,
                                   std::string_view, int);
int DATEI_AUSWAHL(std::string &verzeichnis, std::string &name, std::string &pfad, std::string_view vorgabe,
                  std::string_view typListe, std::string_view titel, int speichern, int verzeichnisZurueck,
                  DateiPopupFunktion popup = DATEI_POPUP);

inline constexpr Text3 txtParameterLaden = {"Bitte etwas Geduld. Die Parameter\nwerden geladen...",
                                            "Please wait. Parameters are loaded...",
                                            "Veuillez patienter.\nLes paramètres sont chargés..."};
inline constexpr Text3 txtParameterSpeichern = {"Bitte etwas Geduld. Die Parameter\nwerden gespeichert...",
                                                "Please wait. Parameters are saved...",
                                                "Veuillez patienter.\nLes paramètres sont sauvegardés..."};

// zeigen non-zero pushes the note that the parameters are loaded (laden
// non-zero) or saved; zeigen 0 removes the newest note. The message
// window's result.
int MELDUNG_LADEN_SPEICHERN(int laden, int zeigen);
