// The platform's file-selection popup, as the file dialogs use it.
#pragma once

#include <string>
#include <string_view>

// Shows the popup in directory verzeichnis with the proposed name or
// pattern vorgabe, the file types typListe and the title titel; Cancel is
// allowed, directory and extension are free, no button makes a directory.
// speichern 1 for a file to be written. A lit wait cursor is off while it
// is shown. Writes the chosen full path into pfad (empty when cancelled).
// Result: 0 cancelled, 1 an existing file, 2 a new name, negative a failure.
int DATEI_POPUP(std::string &pfad, std::string_view verzeichnis, std::string_view vorgabe,
                std::string_view typListe, std::string_view titel, int speichern);
