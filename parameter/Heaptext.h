// Texts owned by the variable that holds them, and blank filling.
#pragma once

#include <string>
#include <string_view>

// An empty text; groesse is the room the caller expects to need.
std::string MAKE_STRING(int groesse);

// Replaces the text of variable by a copy of text, which may be a part of
// the variable itself; returns the variable.
std::string &COPY_STRING(std::string &variable, std::string_view text);

// Empties the variable and gives its memory back.
void DEL_STRING(std::string &text);

// anzahl blanks for 0..80, the empty text for any other count.
std::string SPACE(int anzahl);
