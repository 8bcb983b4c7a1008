// The one message window of the program, the list-selection window and
// the fixed notes.
#pragma once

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
// meldStapelIndex (-1: none). Only MELDUNGS_FENSTER changes it.
inline constexpr int meldStapelGroesse = 10;
inline std::array<int, meldStapelGroesse> meldStapel{};
inline int meldStapelIndex = -1;
// Pushes refused because the stack was full and not yet matched by their
// pop; such a pop closes nothing.
inline int meldStapelVerweigert = 0;

// The icons by name.
inline constexpr int SYMBOL_FRAGE = 1, SYMBOL_INFO = 3, SYMBOL_WARNUNG = 4, SYMBOL_FEHLER = 5;

// No as the default button (the focused one, which Enter presses) of the
// Yes/No questions shown while a NeinVorgabe lives; else Yes.
inline bool meldVorgabeNein = false;

// For a question whose Yes ends or discards something: an Enter left over
// from typing must not answer it.
class NeinVorgabe
{
  public:
    NeinVorgabe() : vorher_(meldVorgabeNein) { meldVorgabeNein = true; }
    ~NeinVorgabe() { meldVorgabeNein = vorher_; }
    NeinVorgabe(const NeinVorgabe &) = delete;
    NeinVorgabe &operator=(const NeinVorgabe &) = delete;

  private:
    bool vorher_;
};

// While a MeldungMitListe lives, an OK message (kind 0) may carry a list
// under its text: up to this many lines; the window grows with them.
inline int meldListenZeilen = 0;
inline constexpr int MELD_LISTE_HOECHSTENS = 24;

class MeldungMitListe
{
  public:
    MeldungMitListe() : vorher_(meldListenZeilen) { meldListenZeilen = MELD_LISTE_HOECHSTENS; }
    ~MeldungMitListe() { meldListenZeilen = vorher_; }
    MeldungMitListe(const MeldungMitListe &) = delete;
    MeldungMitListe &operator=(const MeldungMitListe &) = delete;

  private:
    int vorher_;
};

// kind: 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel, -1 push a status
// note, -2 pop the newest note, -3 forget all notes.
// icon: 1 question, 2/3 information, 4 warning, 5 error, else none.
// Result: 2 OK/Yes, 1 No, 0 Cancel/Escape, -1 refused.
int MELDUNGS_FENSTER(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                     int language);
// The window itself (window layer), which the shell sets as `modellHaken.meldung`.
int MELDUNGS_FENSTER_ANZEIGEN(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                              int language);

// Lets the user pick one of count items; result: index chosen, -1 cancel, -2 bad arguments.
int AUSWAHL_FENSTER_1(int *choice, int buttons, int closeMode, std::string_view title, std::string_view text,
                      std::string_view enabled, const char *const labels[], const int values[], int count,
                      int language);

void MELDUNG_PARAMETER_INKONSISTENZ();
int MELDUNG_NICHT_AKTIV(int networkMenu);
int DISK_IO_ERROR(int show);

// Number of lines of a message text: 1 plus the number of "\n".
int TEXT_ZEILEN(std::string_view text);

// Width of the wider of text and title, each put into the text control
// ctrl sized to its content (which then holds the title).
int TEXT_BREITE(int panel, int ctrl, std::string_view text, std::string_view title);
