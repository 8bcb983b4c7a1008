// The parameter report of the current card slot: header, one block per
// axis with every parameter that applies, and the motion profiles; the
// same lines go to a text file or to the printer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

inline constexpr int BERICHT_BREITE = 79;     // characters of a file line
inline constexpr int BERICHT_DOPPELPUNKT = 38; // column of the colon
inline constexpr int DRUCK_RAND = 10;         // blanks before a printed line

// Takes one finished line; its status (negative on a failure).
using BerichtAusgabe = std::function<int(std::string_view zeile)>;

// Lays out zeile (cut to 79 characters, the colon in column 38, or left of
// it when the value is long) and hands it on: inDatei 1 as a file line,
// 0 as a printer line (69 characters behind a margin of 10 blanks). The
// status of the output.
int DRUCK_ZEILE(std::string_view zeile, int inDatei, const BerichtAusgabe &ausgabe);

// 1 when parameter parNr belongs in the report for slot, axis on the card
// and network axis, else 0.
int SELECT_PAR_PRINT(int parNr, int slot, int achse, int netzAchse);

// Writes the report of slot `QM4_nummer` line by line into ausgabe
// (inDatei as for DRUCK_ZEILE). Selection, set selectors and profilNr are
// as they were afterwards. -1 without an output, else 0.
int DRUCKEN(int inDatei, const BerichtAusgabe &ausgabe);
