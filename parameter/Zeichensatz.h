// The character set of parameter files and of the card: their texts are
// single-byte Windows-1252, the program holds UTF-8. Conversions at the
// edge of a file or the wire, and a cut that never splits a UTF-8
// character.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 bytes as UTF-8; the five bytes the set leaves undefined
// become the control characters of the same number, so nothing is lost.
std::string WINDOWS_ZU_UTF8(std::string_view windows);

// UTF-8 as Windows-1252; a character the set lacks, or a byte that is no
// valid UTF-8, becomes '?'.
std::string UTF8_ZU_WINDOWS(std::string_view utf8);

// Whether Windows-1252 has the character c (a code point), so that a text
// holding it reaches a file or a card unchanged.
bool IN_WINDOWS_1252(char32_t c);
