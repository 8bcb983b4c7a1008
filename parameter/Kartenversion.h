// Card versions, card types and hardware configuration: turns the texts a
// card reports when it is identified into the per-slot characters the rest
// of the system branches on (Kartendaten.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

// Signal-type/input matrix: 15 signal types (rows) by inputs 0..10 and a
// NUL; '1' at [type][input] admits the input for the type.
using SignalMatrix = std::array<std::array<char, 12>, 15>;

// The short version cut from the card's full version text: the first nine
// characters for card-type digits '1' and '2', else the text before its
// second '.'. 0 with kurz set; 1 with kurz empty when the digit is below
// '0' or the text has no second '.' within its first ten characters.
int QM4_SOFTWARE_VERSION(std::string &kurz, std::string_view version, char kartentypZiffer);

// Version class 0..11 of a short version text (a leading 'V' skipped, case
// ignored); -1 when it is not a known version. Callers store '0' + class.
int QM4_VERSION_NUMMER(std::string_view version);

// Communication level of a short version text: '0'..';', '/' unknown, and
// '.' whenever the current slot is off line. The card-type digit has no
// effect.
char QM4_KOMM_NUMMER(std::string_view version, char kartentypZiffer);

// The card-type digit of a card-type text ('1'..'8', '0' not accepted);
// sets anzDigEin / anzDigAus of the current slot.
char TEST_KARTENTYP(std::string_view kartentyp);

// 0 when the first 16 characters form a valid hardware configuration, -1
// otherwise (also for a shorter text).
int TEST_HWKONFIG(std::string_view hwKonfig);

// Fits rows 4..9 of the matrix to the analog inputs that the current slot's
// hardware configuration declares.
void MATRIX_EINGAENGE_ANPASSEN(SignalMatrix &matrix);

// Compares two firmware version texts part by part ("1.8.0.10" is newer
// than "1.8.0.5"): each '.'-separated part by its number, then by the
// letters after it without regard to case; a missing part counts as 0 and
// a leading 'V' is skipped. -1 a older than b, 0 the same, 1 newer.
int VERSION_VERGLEICHEN(std::string_view a, std::string_view b);

// 1 when the current slot is on line and its full version predates
// "1.8.0.5" (incremental synchronism inputs not yet supported), else 0.
int cCheckIncGleichlauf();
