// Small stateless helpers used by every subsystem: numbers, texts, the
// card character map, hexadecimal and binary texts, integer arrays, the
// text scrambler and the two command-line switches.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// ---- Numbers -------------------------------------------------------------

double MAX_FLOAT(double a, double b);
double MIN_FLOAT(double a, double b);
int MAX_INT(int a, int b);
int MIN_INT(int a, int b);
// Clamps *value into [min, max]; 1 when it had to change, else 0.
int INT_WERT_BEGRENZEN(int *value, int min, int max);
// 1 when a > b + tol, 2 when a < b - tol, else 0 (also with a NaN).
int COMPARE_DOUBLE(double a, double b, double tol);
double ABS_DOUBLE(double x);
int SIGN_DOUBLE(double x);
// INT_MIN has no positive counterpart and gives INT_MAX.
int ABS_INT(int a);
int SIGN_INT(int a);
// Leading digit of x times its power of ten, signed like x; *power gets
// the power. |x| < 1e-15 and non-finite x give 0 with *power 0.
double MSDIGIT(double x, double *power);
// Number of decimals of x, 0..10.
int ANZ_DEZ_STELLEN(double x);
// 0.1 to the power n; 1.0 for n <= 0.
double SCHRITT_GROESSE(int n);
// x rounded to n decimals; n outside 0..9, a non-finite x or |x| > 1e16
// leave x unchanged.
double DEZIMAL_RUNDEN(double x, int n);
// value rounded to a multiple of step. Unchanged when value or step is
// not finite, |value| > 1e16, step < 1e-15 or |value / step| > 2e9.
double PARAMETER_RUNDEN(double value, double step);
// A value rounded to step that left [min, max] (tolerance 1e-10): the
// nearest multiple of step inside the range, or the limit it crossed when
// no multiple lies inside; a value inside is returned as it is.
double SCHRITT_IM_BEREICH(double value, double min, double max, double step);

// ---- Texts ---------------------------------------------------------------

// Cuts text at maxLen and removes trailing blanks; the new length, or -1
// when nothing is left.
int DEL_TRAILING_SPACE(std::string &text, int maxLen);
// Cuts text at maxLen and removes the zeros after its '.': 1 when a
// decimal remains, 0 when none (the '.' goes too; ".000" becomes "0") or
// the text has no '.', -1 for an empty text.
int DEL_TRAILING_ZERO(std::string &text, int maxLen);

// Windows character for each card character code 124..255.
extern const std::array<unsigned char, 132> zeichenTabelle;
// Maps a character received from a card (low byte of c) to the Windows set.
int ASCII_TO_ANSI(int c);

// ---- Hexadecimal and binary ----------------------------------------------

// 1 for '0'-'9', 'A'-'F', 'a'-'f' (the letter test ignores bits 5 and 7).
int IST_HEX_ZEICHEN(char c);
int HEX_ZEICHEN_TO_INT(char c);
// Reads at most 8 hex digits, skipping blanks: the number of blanks, or -1
// for another character, -2 for a ninth digit (*value 0 then). Eight
// digits from 0x80000000 on give the int with that bit pattern.
int HEX_STRING_TO_INT(std::string_view text, int *value);
// flags[n-1] is bit 0, flags[n-2] bit 1 ...; n outside 1..32 or beyond
// the array gives 0.
int BIN_ARRAY_TO_INT(std::span<const int> flags, int n);
// At most 32 characters, the last is bit 0, anything but '0' counts as 1;
// a longer text gives 0.
int BIN_STRING_TO_INT(std::string_view text);
// value in a field of width characters (at most 100; <= 0 the plain
// text); a field of '*' when it does not fit. The length, 0 for '*'.
int INT_TO_STRING(std::string &out, int value, int plus, int width, int zeroPad, int rightAlign);

// ---- Integer arrays --------------------------------------------------------

// 1 with the first pair start <= i < j < end of equal entries, else 0 with
// both set to 0. end beyond the array is taken as its size.
int TEST_INT_ARRAY_DOPPEL(std::span<const int> values, int end, int start, int *first, int *second);
// Sorts the first count entries in descending order; -1 for a negative
// count or a direction other than 0 or 1.
int SORT_INT_ARRAY(std::span<int> values, int count, int direction);
// Looks for key in values[first..last] from *position: by bisection when
// bisect is set (ascending order for direction 0, descending for 1), else
// linearly forward (direction 0) or backward (1). -1 for a start or range
// outside the array, 0 absent, 1 found (*position = the match), or with
// countAll the number of equal entries from the match on.
int SUCHE_IN_INT_ARRAY(int *position, std::span<const short> values, int key, int first, int last, int bisect,
                       int countAll, int direction);
// 0..99 from the timer's fraction, after a short pause.
int RANDOM_INT();

// ---- Scrambler ------------------------------------------------------------

// mode -2 unscrambles in into out; -1 scrambles with the key row from the
// clock, 0..10 with that row. The text (UTF-8) counts in characters of the
// single-byte set the code (23 of them) is kept in: more than 20, or one the
// set lacks, is refused. The length of out in characters (23 after
// scrambling), or -1 for a bad mode or a refused input. echo prints out to
// stdout.
int STRING_KODIEREN(std::string &out, std::string_view in, int mode, int echo);

// ---- Command line ----------------------------------------------------------

// -1 for "m1", 1 for "m2", else 0.
inline int modemModus = 0;
// 1..4 for "u1".."u4", else 0.
inline int uebertragungsModus = 0;

// Whole text, case ignored; 0 when recognised, else -1 (mode set to 0).
int MODEM_STATUS(std::string_view arg);
int TRANS_STATUS(std::string_view arg);
