// What the dialogs ask of the windows and the shell above them; the shell
// fills the table at start (HAKEN_SETZEN). Until then a recording is not
// touched and a card is neither connected, rewritten nor read (result 2,
// as if cancelled).
#pragma once

struct Dialoghaken {
    // Discards the recording (AUFZEICHNUNG_INIT of the analysis windows).
    void (*aufzeichnungInit)();
    // Rewrites the current card from the parameter set after a change of
    // its controller type: 0 done, 2 cancelled or failed (the change is
    // then undone), another value the card's link failure.
    int (*karteNeuSchreiben)(int nachTypwechsel);
    // Reads the current card again after such a change (QM4_PARAMETER_LESEN).
    int (*karteNeuLesen)(int nachTypwechsel);
    // Goes on line with the card of the current slot (VERBINDUNG_HERSTELLEN
    // of the shell): 0 on line, otherwise the link test's failure, already
    // reported.
    int (*verbinden)();
};
extern Dialoghaken dialogHaken;
