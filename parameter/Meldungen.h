// The message call of the model and the fixed messages built on it: every
// layer reports through MELDUNGS_FENSTER, which hands the message to the
// window the shell set (headless: the trace).
#pragma once

#include <string_view>

// The icons by name.
inline constexpr int SYMBOL_FRAGE = 1, SYMBOL_INFO = 3, SYMBOL_WARNUNG = 4, SYMBOL_FEHLER = 5;

// kind: 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel, -1 push a status
// note, -2 pop the newest note, -3 forget all notes.
// icon: 1 question, 2/3 information, 4 warning, 5 error, else none.
// Result: 2 OK/Yes, 1 No, 0 Cancel/Escape, -1 refused.
int MELDUNGS_FENSTER(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                     int language);

// No, or Cancel, as the default button (the focused one, which Enter
// presses) of the questions shown while a NeinVorgabe lives; else Yes or OK.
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

int MELDUNG_NICHT_AKTIV(int networkMenu);
int DISK_IO_ERROR(int show);

// Number of lines of a message text: 1 plus the number of "\n".
int TEXT_ZEILEN(std::string_view text);
