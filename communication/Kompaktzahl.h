// The compact number texts of the card's data blocks: a sign character
// ('-' negative, anything else positive) and base-128 digits, least
// significant first, each digit d written as the character 0x30 + d. The
// text ends at its TAB (or where the string ends).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest number of digits: five base-128 digits hold 35 bits, more
// than any 32-bit value needs.
inline constexpr int KOMPAKT_MAX_STELLEN = 5;

// The value of text. false when it is no compact number of a 32-bit int:
// empty, a character outside the digits, more than five digits, or a value
// outside the int range. A sign without digits is 0.
bool KOMPAKT_ZAHL_LESEN(std::string_view text, int &wert);

// The value of text; 0 when it is no compact number (see above).
int ZAHL_DEKOMPRIMIEREN(std::string_view text);

// Writes value as sign, digits and a TAB into out; the number of
// characters before the TAB.
int ZAHL_KOMPRIMIEREN(int value, std::string &out);

// Entry for a fuzzer: decodes the bytes and, when they are a valid number,
// checks that its own encoding decodes to the same value (aborts if not).
// Always 0.
int kompaktZahlPruefen(const std::uint8_t *data, std::size_t size);
