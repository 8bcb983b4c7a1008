// The installation's service codes: a text file outside the user's
// settings holding, per code name, a salted PBKDF2-SHA-256 hash of the
// case-folded word and one of the exact word. No word is ever stored.
//
// File: $VEXO_SERVICECODES, else /etc/vexo/service-codes. One line per code:
//   NAME pbkdf2-sha256 ROUNDS SALT-HEX FOLDED-HASH-HEX EXACT-HASH-HEX
// Lines starting with '#' and blank lines are ignored. Written by the
// command vexo-servicecode (tools/).
//
// The codes lock functions away from ordinary users, so a file counts only
// when no ordinary user can write it: a regular file owned by root and
// writable by its owner alone, in folders owned by root that no one else
// can write (a folder above may be a sticky one of root's, as /tmp).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int SERVICECODE_RUNDEN = 200000; // PBKDF2 rounds of a new entry
inline constexpr std::size_t SERVICECODE_MAX_LAENGE = 20; // longest word, in characters
inline constexpr std::size_t SERVICECODE_DATEI_MAX = 64 * 1024; // a larger file is no code file

// Besides root, the one user id whose files and folders count as the
// installation's; -1 none. Only the tests set it, which do not run as
// root: no setting, variable or file a user of the program has reaches it.
inline long servicecodeEignerTest = -1;

std::filesystem::path SERVICECODE_DATEI();

// Why a code counts or not.
inline constexpr int SC_GESETZT = 1;   // configured in a file that counts
inline constexpr int SC_KEINER = 0;    // no file, or no such code in it
inline constexpr int SC_UNSICHER = -2; // someone besides root could write the file: refused
inline constexpr int SC_UNLESBAR = -3; // not a regular file, too large, or unreadable: refused
int SERVICECODE_ZUSTAND(std::string_view name);
// Whether a code of that name is configured (SC_GESETZT).
bool SERVICECODE_GESETZT(std::string_view name);
// SC_GESETZT when the file at datei may count (its text in *inhalt),
// SC_KEINER when there is none, else SC_UNSICHER or SC_UNLESBAR.
int SERVICECODE_DATEI_LESEN(const std::filesystem::path &datei, std::string *inhalt);
// Names of the well-formed entries of a file's text, in file order.
std::vector<std::string> SERVICECODE_NAMEN(std::string_view inhalt);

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
