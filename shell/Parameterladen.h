// Opening a "*.par" file into the current card slot (File > Open).
#pragma once

#include <string>

// Lets the user choose a file, offers to save a changed set and loads the
// file into the current slot. A foreign file, a
// version the program cannot read, an invalid hardware configuration or a
// file that cannot be read is refused before the slot's set is touched. A
// damaged file is loaded as far as it could be read, reported, and marked
// changed, so the next Save asks for a file. 1 loaded, 0 not.
int WERTE_LADEN();

// The same for a given path, without the file dialog.
int WERTE_LADEN_AUS(const std::string &pfad);
