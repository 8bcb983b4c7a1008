// The diagnosis text files: one per language, in the program's data
// folder, each a list of sections ("[...]") and entries ("code=text") in
// a single-byte character set. Looking a code up, and splitting a result
// into its section line and its entry line for display.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

inline constexpr std::size_t DIAG_ZEILE_MAX = 500;  // longer lines are cut here
inline constexpr std::size_t DIAG_BEREICH_MAX = 99; // stored part of a section line
// Far larger than any text file of the program's: refused unread.
inline constexpr std::uint64_t DIAG_DATEI_MAX = 8 * 1024 * 1024;

// Results of DIAG_TEXT.
inline constexpr int DIAG_GEFUNDEN = 1;
inline constexpr int DIAG_NICHT_DA = 0;
inline constexpr int DIAG_LESEFEHLER = -1;
inline constexpr int DIAG_FORMATFEHLER = -2;

// Looks code up in the file at path. DIAG_GEFUNDEN: text holds the entry's
// section line, the two characters backslash and "n", and the whole entry
// line (at most 500 characters, as UTF-8); DIAG_NICHT_DA; DIAG_LESEFEHLER
// the file cannot be opened or read, or is no regular file of at most
// DIAG_DATEI_MAX bytes; DIAG_FORMATFEHLER a section line
// without "]" or an entry without "=". code -1 only checks that the file
// opens (0, or DIAG_LESEFEHLER). The first entry with the code is taken.
int DIAG_TEXT(const std::string &path, int code, std::string &text);

// The section line and the entry line of a result: split at its first
// backslash (not the last character) when an "n" follows it; otherwise
// the whole text and false.
bool DIAG_TEILEN(std::string_view text, std::pair<std::string, std::string> &teile);

// The file name of language sprache (0 German, 1 English, 2 French).
std::string_view DIAG_DATEINAME(int sprache);

// Where the file of language sprache is looked for: the first of
// $XDG_DATA_DIRS/vexo/ (each folder of the list, default
// /usr/local/share:/usr/share) that holds it, else the program's own
// folder. The path, also when no folder holds the file.
std::string DIAG_PFAD(int sprache);
