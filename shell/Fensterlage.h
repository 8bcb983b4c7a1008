// Place and size of the main window, kept across runs in a file of its own
// beside the settings file (whose three lines stay as they are).
#pragma once

#include <string>

// The file's full path.
std::string FENSTERLAGE_PFAD();

// Puts the panel where the last run left it: 1 done; 0 when nothing valid
// is kept or no screen shows the kept place (the panel stays as it is).
int FENSTERLAGE_LADEN(int panel);

// Keeps the panel's place; the old file is replaced only by a completely
// written new one. 0 written, -1 not. Silent.
int FENSTERLAGE_SPEICHERN(int panel);
