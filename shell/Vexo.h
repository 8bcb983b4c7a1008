// The program's spine: start-up, the first card read, and the exit.
#pragma once

#include <string>

// Folders and file names that the parameter file, the report, the export
// and the download remember between their dialogs; set at start-up.
inline std::string parVerzeichnis;
inline std::string druckVerzeichnis;
inline std::string druckDateiname;
inline std::string aufzExportPfad;
inline std::string aufzExportDatei;
inline std::string downloadVerzeichnis;
inline std::string downloadDatei;

// 1 once the user confirmed the exit (the event loop is then ended).
inline int vexoBeendet = 0;

// The command-line switches: with one or two arguments an argument that
// begins with 'm' sets the modem mode, one that begins with 'u' the
// transfer mode; any other count sets both modes to 0.
void KOMMANDOZEILE_LESEN(int argc, const char *const argv[]);

// Fills the hook tables of the model and the link (messages, wait cursor,
// axis change, progress popup, modes, status line, menus, diagnosis,
// settings file) with the windows and the shell; VEXO_INIT does it first.
void HAKEN_SETZEN();

// Start-up: global panels, settings file, dictionary index, empty profile
// store, status line and menu, the main panel shown, every slot in a
// defined off-line state with its default parameter set. 0 ready, -1 a
// resource file is missing or damaged.
int VEXO_INIT(int modus);

// What follows the command line: VEXO_INIT, the first card read and the
// menu for what was read. 0 ready for the event loop, -1 VEXO_INIT failed.
int VEXO_HOCHFAHREN();

// The exit question, the save question for modified data and the settings
// written; confirmed, the event loop ends.
void VEXO_BEENDEN();

// Brings the main window to the front (a second start asked for it).
void HAUPTFENSTER_NACH_VORN();

// Callbacks of the main panel: its resize and close box (the resource
// names it "PanelCallback"), and the hidden
// Escape button.
int HauptpanelCallback(int panel, int event, void *data, int eventData1, int eventData2);
int cviEscape(int panel, int control, int event, void *data, int eventData1, int eventData2);
