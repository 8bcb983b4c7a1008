// Texts that go to the card inside a value (axis names, file names).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as the card may receive it: every control byte (below 0x20:
// TAB, CR, LF, NUL, ESC...) becomes a blank, since TAB ends a value on the
// wire and ESC stands for a blank there; then cut to feldLaenge characters
// (never more than the 29 of a value), without splitting a UTF-8
// character. Value-text writers call it before the blanks are escaped.
std::string SENDETEXT_BEREINIGEN(std::string_view text, std::size_t feldLaenge);
