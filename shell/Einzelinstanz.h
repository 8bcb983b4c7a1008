// One running program per user: a lock in the user's runtime folder that
// the system drops with the process (also after a crash), and a local
// socket through which a second start asks the first to come to the front.
#pragma once

#include <string>

// The folder of the lock and the socket: $XDG_RUNTIME_DIR, else a private
// folder in /tmp.
std::string INSTANZ_ORDNER();

// 0 this is the only instance: it now holds the lock and calls nachVorn
// whenever a later start asks for it (from the event loop). 1 another
// instance runs; it has been asked to come to the front. -1 the check
// failed (folder or lock unusable).
int EINZELINSTANZ(void (*nachVorn)());

// Why the last check failed (-1): the path and the reason, and how to
// mend it, in the language 0 German, 1 English, 2 French.
std::string EINZELINSTANZ_FEHLERTEXT(int language);
// Shows that text as an error in the message window.
void EINZELINSTANZ_FEHLERMELDUNG(int language);

// Gives the lock and the socket up (tests; the process end does it too).
void EINZELINSTANZ_FREIGEBEN();
