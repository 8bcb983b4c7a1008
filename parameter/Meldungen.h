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

int MELDUNG_NICHT_AKTIV(int networkMenu);
int DISK_IO_ERROR(int show);

// Number of lines of a message text: 1 plus the number of "\n".
int TEXT_ZEILEN(std::string_view text);
