// Value texts: how a stored value becomes the text of one wire position
// of `wert` and back, and how the texts of older card generations are
// moved into the program's layout and out of it again.
#pragma once

#include "parameter/Textwert.h"
#include "parameter/Wertpuffer.h"

#include <span>
#include <string>
#include <string_view>

// Longest text of a double on the wire.
inline constexpr int DOUBLE_TEXT_LAENGE = 22;
// Decimals of a double with a scale factor.
inline constexpr int SKALIERT_DEZIMALEN = 6;
// DEZ_RUNDEN: the integer part alone is longer than the field, or the value
// is not finite; PAR_TO_WERT: such a value (nothing is put in `wert`).
inline constexpr int WERT_PASST_NICHT = -2;

// The digital images as last sent to a card below level '6', character by
// character: they decide which inputs and outputs such a card is sent.
inline Text<18> digEinGesendetAlt;
inline Text<6> digAusGesendetAlt;
// The first 18 characters of the current card's input image as last
// written by DIGEIN_SENDEN_1, or taken as written after a read.
inline Text<18> digEinGesendet;

// Writes the text of one stored value into position of `wert`. A text
// value (type 0) is a NUL-terminated UTF-8 buffer (a Text of feldLaenge
// characters; parameter 1: the string's c_str()); feldLaenge its field in
// characters (0: the 29 characters of a value). 0, or
// WERT_PASST_NICHT when a double's text does not fit: the position then
// keeps the not-received mark.
int PAR_TO_WERT(const void *value, int type, double scale, int decimals, int position, int feldLaenge = 0);

// Stores the text of position into the value. 0 stored; 1 stored but
// corrected (a text cut to maxLen, a character clamped to '0' + 207); 2
// nothing stored: not received, or a number text that cannot be read (also
// a received "NaN" into an integer or character). A text value of maxLen
// characters needs the buffer of a Text<maxLen> (maxLen * UTF8_JE_ZEICHEN
// bytes and a NUL); maxLen below 1 stores nothing (1).
int WERT_TO_PAR(void *value, int type, double scale, int maxLen, int position);

// The shortest fixed-point text of value: rounded to decimals (0..10, else
// 6), cut to maxLen, trailing zeros and a bare point removed. 1 decimals
// remain, 0 none, -1 empty text, WERT_PASST_NICHT (text empty) when the
// integer part does not fit maxLen or the value is not finite.
int DEZ_RUNDEN(std::string &text, double value, int decimals, int maxLen);

// The wire form of a text in place: mode 1 before sending (blank to ESC,
// an empty text to one ESC), 0 after receiving (a lone ESC to empty, ESC
// to blank), 2 the card's character set to the program's; another mode
// leaves it. 0.
int STRING_AUFBEREITEN(std::string &text, int mode);

// Adapts a write about to go out (command, flags of positions 0..34, last
// position, and the texts of `wert`) to the current card's level; mode 1
// only takes the digital images of 0xC9 / 0xCB as sent. 0.
int SENDEWERT_VERSIONEN(int *command, std::span<int, ANZ_WERTE> flags, int *lastPosition, int mode);

// Moves the texts of a read that has just come in (count values from
// firstByteCode) from the card's layout into the program's and fills what
// the older card does not carry. 0.
int LESEWERT_VERSIONEN(int command, int firstByteCode, int count);

// The scale factor of a kind (0 none: -1.0; 1..13 the card's constants;
// 14 istAufl, 15 lastDrAufl of set drIstGruppe, of network axis index);
// 1.0 for another kind or an index outside the axes.
double SKAL_FAKTOR(int kind, int index);

// direction 1: values 0, 1, 2 to the text '0', '1', '2' (another value
// '2'); 0: the text back (another character 2, a shorter text converts
// only its length). -1 when something was replaced or cut, or for another
// direction; else 0.
int MAKE_STR_DIGEINAUS(std::string &text, std::span<int> values, int length, int direction);

// Number texts as the card sends them: leading blanks, a sign, digits
// (a real also with point and exponent); what follows the number is
// ignored. False for a text without a number, an integer outside int, and
// a real that is not finite.
bool WERT_ALS_INT(std::string_view text, int &n);
bool WERT_ALS_REAL(std::string_view text, double &x);
// The text of a received "NaN" (29 nines).
bool IST_NAN_ERSATZ(std::string_view text);
