// The fieldbus diagnosis window: settings page (node address, baud rate,
// telegram type), state page (bus-state texts) and data page (the PZD
// table), for one of the card's buses. The texts of its values are pure
// logic (Feldbus.cpp); the window is FeldbusFenster.cpp and
// FeldbusSeitenFenster.cpp.
#pragma once

#include <string>

// Sixteen '0'/'1' of the lowest 16 bits, most significant first.
std::string ConvertDezToBin(int value);
// "9.6 kBaud", "1.5 MBaud", "500 Baud".
std::string FormatBaudRateAuswahl(int baud);
// A rounded PZD value by its entry's decimals code: 1..3 fixed point with
// that many decimals, -1 upper-case hexadecimal, -2 sixteen binary digits,
// any other none. -1 and -2 take whole numbers only: false otherwise.
bool PZD_TEXT(double value, int dezimalstellen, std::string &text);

// Runs the window for bus 0 (internal) or 1 (external); telegramFlag
// non-zero offers the telegram type.
void InitBusDiagnose(int bus, int telegramFlag);
