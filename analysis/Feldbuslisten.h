// The fieldbus lists of a card: what its process data, bus-state values,
// node addresses, baud rates and telegram types are, per bus (0 internal,
// 1 external). The descriptor reader fills them from the card, the
// defaults (Busstandard.h) where a card has none; the fieldbus window
// shows them. A count of -1 means not read, 0 none; entries 0..count-1.
#pragma once

#include "parameter/Textwert.h"

#include <algorithm>
#include <array>
#include <vector>

inline constexpr int ANZ_BUSSE = 2;
// The most entries each list can hold; a card that offers more is refused.
inline constexpr int MAX_BUS_PZD = 16;
inline constexpr int MAX_BUS_ZUSTAND = 8;
inline constexpr int MAX_BUS_ADR = 1;
inline constexpr int MAX_BUS_BAUD = 15;
inline constexpr int MAX_BUS_TELEGRAMM = 15;

// One process-data entry.
struct BusPzdInfo {
    Text<24> Messwertname;
    Text<10> Messwerteinheit;
    int Dezimalstellen = 0;
    double Skalfaktor = 1.0;
};

struct BusAdrBereich {
    int min = 0, max = 0;
};

// Lists by bus (and for the process data by axis on the card).
inline std::array<std::array<std::vector<BusPzdInfo>, 2>, ANZ_BUSSE> busPzdKonfig;
inline std::array<std::array<int, 2>, ANZ_BUSSE> anzBusPzd = {{{-1, -1}, {-1, -1}}};
inline std::array<std::vector<Text<14>>, ANZ_BUSSE> busZustandKonfig;
inline std::array<int, ANZ_BUSSE> anzBusZustand = {-1, -1};
inline std::array<std::vector<BusAdrBereich>, ANZ_BUSSE> busAdrBereich;
inline std::array<int, ANZ_BUSSE> anzBusAdr = {-1, -1};
inline std::array<std::vector<int>, ANZ_BUSSE> busBaudListe;
inline std::array<int, ANZ_BUSSE> anzBusBaud = {-1, -1};
inline std::array<std::vector<int>, ANZ_BUSSE> busTelegrammListe;
inline std::array<int, ANZ_BUSSE> anzBusTelegramm = {-1, -1};

// The number of usable entries of a list: its count within what it holds.
template <class V> int busEintraege(int anzahl, const V &liste)
{
    return anzahl <= 0 ? 0 : std::min(anzahl, static_cast<int>(liste.size()));
}
