// Date and time texts: the platform gives the date month first
// (MM-DD-YYYY); parameter sets and recordings show it day first.
#pragma once

#include <string>
#include <string_view>

// datum with its first two fields swapped: characters 3-4, "-", 0-1, "-",
// 6-9, so MM-DD-YYYY becomes DD-MM-YYYY and back. A shorter text gives
// what of those fields it holds. 0 for a ten-character date, else -1.
int MAKE_DATE(std::string &ziel, std::string_view datum);

// The platform's date (MM-DD-YYYY) and time (hh:mm:ss) of the same moment,
// even when the clock passes midnight between the two reads.
void DATE_TIME(std::string &datum, std::string &zeit);

// The same with the clock's two reads given, for the midnight case.
using UhrLesen = std::string (*)();
void DATE_TIME(std::string &datum, std::string &zeit, UhrLesen datumLesen, UhrLesen zeitLesen);
