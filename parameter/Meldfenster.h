// The one message window of the program, the list-selection window and
// the fixed notes; the message call of the model it shows is in
// Meldungen.h.
#pragma once

#include "parameter/Meldungen.h"
#include "parameter/Texte.h"

#include <array>
#include <string_view>

// Button captions ("__" marks the accelerator).
inline constexpr Text3 txtJa = {"__Ja", "__Yes", "__Oui"};
inline constexpr Text3 txtNein = {"__Nein", "__No", "__Non"};
inline constexpr Text3 txtOk = {"__OK", "__OK", "__OK"};
inline constexpr Text3 txtAbbrechen = {"__Abbrechen", "__Cancel", "__Annuler"};
inline constexpr Text3 txtSchliessen = {"__Schliessen", "__Close", "__Fermer"};

// Status-note stack: the panels of the open notes, newest at
// meldStapelIndex (-1: none). Only MELDUNGS_FENSTER_ANZEIGEN changes it.
inline constexpr int meldStapelGroesse = 10;
inline std::array<int, meldStapelGroesse> meldStapel{};
inline int meldStapelIndex = -1;
// Pushes refused because the stack was full and not yet matched by their
// pop; such a pop closes nothing.
inline int meldStapelVerweigert = 0;

// The window itself (window layer), which the shell sets as `modellHaken.meldung`.
int MELDUNGS_FENSTER_ANZEIGEN(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                              int language);

// Lets the user pick one of count items; result: index chosen, -1 cancel, -2 bad arguments.
int AUSWAHL_FENSTER_1(int *choice, int buttons, int closeMode, std::string_view title, std::string_view text,
                      std::string_view enabled, const char *const labels[], const int values[], int count,
                      int language);

void MELDUNG_PARAMETER_INKONSISTENZ();

// Width of the wider of text and title, each put into the text control
// ctrl sized to its content (which then holds the title).
int TEXT_BREITE(int panel, int ctrl, std::string_view text, std::string_view title);
