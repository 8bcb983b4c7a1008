// What the dialogs ask of the shell above them; the shell fills the table
// at start (HAKEN_SETZEN). Until then a recording is not touched.
#pragma once

struct Dialoghaken {
    // Discards the recording (AUFZEICHNUNG_INIT of the analysis windows).
    void (*aufzeichnungInit)();
};
extern Dialoghaken dialogHaken;
