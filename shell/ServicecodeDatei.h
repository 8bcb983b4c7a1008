// The installation's service codes: a text file outside the user's
// settings holding, per code name, a salted PBKDF2-SHA-256 hash of the
// case-folded word and one of the exact word. No word is ever stored.
//
// File: $VEXO_SERVICECODES, else /etc/vexo/service-codes. One line per code:
//   NAME pbkdf2-sha256 ROUNDS SALT-HEX FOLDED-HASH-HEX EXACT-HASH-HEX
// Lines starting with '#' and blank lines are ignored. Written by the
// command vexo-servicecode (tools/).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int SERVICECODE_RUNDEN = 200000; // PBKDF2 rounds of a new entry
inline constexpr int SERVICECODE_MAX_LAENGE = 20; // longest word

std::filesystem::path SERVICECODE_DATEI();

// Whether a code of that name is configured.
bool SERVICECODE_GESETZT(std::string_view name);

// 1 the word matches the code (case ignored when caseSensitive is 0),
// 0 it does not, -1 no code of that name is configured. The comparison of
// the hashes takes the same time wherever they differ. The word is
// overwritten and emptied before the function returns.
int SERVICECODE_PRUEFEN(std::string_view name, std::string &wort, int caseSensitive);

// Sets (replaces) the code name in file: 0, or -1 bad name or word
// (1..20 characters, no line break), -2 the file could not be written.
// The file is replaced only once its new content is completely written.
int SERVICECODE_SETZEN(const std::filesystem::path &datei, std::string_view name, std::string &wort,
                       int runden = SERVICECODE_RUNDEN);
// Removes the code name: 0 removed, 1 there was none, -2 write error.
int SERVICECODE_LOESCHEN(const std::filesystem::path &datei, std::string_view name);
