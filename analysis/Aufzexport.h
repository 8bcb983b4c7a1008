// The recording export: the samples as a tab-separated text file for a
// spreadsheet, with a short header and one row per sample.
#pragma once

#include "analysis/Aufzpuffer.h"

#include <array>
#include <span>
#include <string>

// Number format of the last export: 0 decimal point, 1 decimal comma.
inline int aufzExportFormat = 0;

// Folder and name of the last export file (the shell hands its own in).
struct AufzExportOrt {
    std::string verzeichnis;
    std::string datei;
};
inline AufzExportOrt aufzExportOrt;

// Name and unit of each channel 0..5 as the recording window shows them.
struct AufzKanalTexte {
    std::array<std::string, AUFZ_SPALTEN> name;
    std::array<std::string, AUFZ_SPALTEN> einheit;
};

// The file's whole content: header, column head (name cut before its
// first " [", then the unit) and rows 0 .. aufzGraphIndex - 1 (row 0 at
// least), the value of column j being (sample - offset[j]) * 3 * scale of
// its channel. komma non-zero writes a decimal comma. No line break at the end.
std::string AUFZ_EXPORT_TEXT(const AufzKanalTexte &texte, std::span<const double> offset, int spalten,
                             int komma);

// Asks for the number format and the file, then writes it; every failure
// (refused, a write or the close failing) is shown and leaves an existing
// file as it was. verzeichnis and datei keep the choice for the next time.
// 1 written, 0 cancelled or failed.
int GRAPH_EXPORT(const AufzKanalTexte &texte, std::span<const double> offset, int spalten, std::string &verzeichnis,
                 std::string &datei);
