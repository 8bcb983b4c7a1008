// The service-code gate in front of the service functions (download in
// service mode, editing the card identification, the console test output).
#pragma once

// Names of the stored codes, passed as storedCode; each is an entry of the
// installation's service-code file (ServicecodeDatei.h).
inline constexpr const char *KENNWORT_DOWNLOAD_SERVICE = "download-service"; // download, service mode
inline constexpr const char *KENNWORT_DOWNLOAD = "download";                 // download, ordinary
inline constexpr const char *KENNWORT_KARTEN_ID = "card-identification";
inline constexpr const char *KENNWORT_TESTAUSGABE = "test-output";

// The modal entry window: 1 when the typed word matches the stored code
// named storedCode, 0 when the user cancelled (or no such code is
// configured: the window says so and only Cancel is offered). Letter case
// is ignored when caseSensitive is 0. A wrong word is refused with a
// warning and the entry starts again; there is no limit on attempts.
int KENNWORT_EINGABE(const char *storedCode, int caseSensitive);

// Puts as many '*' into starCtrl as entryCtrl holds characters, at most
// maxLen; maxLen above 100 returns 1 and does nothing.
int KENNWORT_STERNE(int panel, int entryCtrl, int starCtrl, int maxLen);
// Colours the star box for the focus state (0 grey, 1 black); 2 forgets
// the remembered state first and acts as 1.
int SET_ACTIVE_PASSW(int panel, int state);
