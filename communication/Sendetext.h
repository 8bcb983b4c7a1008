// Texts inside a value on the wire (axis names, file names, the card's own
// texts): the card holds them in single-byte Windows-1252, as the
// parameter file does, the program in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text as the card may receive it: Windows-1252 (a character the set
// lacks becomes '?'; entry fields refuse such characters before), every
// control byte (below 0x20: TAB, CR, LF, NUL, ESC...) a blank, since TAB
// ends a value on the wire and ESC stands for a blank there; then cut to
// feldLaenge characters (never more than the 29 of a value). Value-text
// writers call it before the blanks are escaped.
std::string SENDETEXT_BEREINIGEN(std::string_view text, std::size_t feldLaenge);

// A text received from the card (its blanks already unescaped) as the
// program holds it: UTF-8.
std::string EMPFANGSTEXT(std::string_view karte);

// A received text for a store of `zeichen` characters: its first ones, as
// UTF-8.
std::string EMPFANGSTEXT(std::string_view karte, std::size_t zeichen);
