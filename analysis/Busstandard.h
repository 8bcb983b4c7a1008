// The built-in bus lists that a card without its own lists is given, and
// the flag that makes the fieldbus window read the lists again.
#pragma once

#include <array>
#include <span>

// 1: the fieldbus window reads the bus lists from the card before showing them.
inline int busKonfigNeuLesen = 0;

// The default lists of one bus.
struct BusStandardListen {
    int adresseMin, adresseMax;      // the one node-address range
    std::span<const int> baudraten;  // bits per second
    std::span<const int> telegramme; // telegram types
};

inline constexpr std::array<int, 2> busBaudIntern = {9600, 19200};
inline constexpr std::array<int, 10> busBaudExtern = {9600,   19200,   45450,   93750,   187500,
                                                      500000, 1500000, 3000000, 6000000, 12000000};
inline constexpr std::array<int, 2> busTelegrammeExtern = {1, 2};

// Bus 0 (internal) and bus 1 (external).
inline constexpr std::array<BusStandardListen, 2> busStandard = {{
    {0, 10, busBaudIntern, {}},
    {0, 125, busBaudExtern, busTelegrammeExtern},
}};

// Replaces the node-address range, baud-rate and telegram-type lists of
// both buses by the defaults above.
void SetDefaultBusConfigValues();
