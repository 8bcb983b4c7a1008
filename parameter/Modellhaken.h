// What the model asks of the layers above it: the message window, the
// wait cursor and the change of the addressed axis. The shell fills the
// table at start (HAKEN_SETZEN); until then every entry behaves as a
// program without windows or link would: a message goes to the trace and
// is answered as by Escape, the wait cursor is only remembered, the axis
// change sends nothing.
#pragma once

#include <string_view>

struct Modellhaken {
    // The message window: arguments and result of MELDUNGS_FENSTER.
    int (*meldung)(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                   int language);
    void (*sanduhrSetzen)(int an);
    int (*sanduhrZustand)();
    // ACHS_WECHSEL of the link: makes network axis `nrAktA` the addressed one.
    int (*achsWechsel)(int modus);
};

extern Modellhaken modellHaken;
