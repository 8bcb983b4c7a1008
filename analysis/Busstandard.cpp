// The built-in bus lists installed into both buses.
#include "analysis/Busstandard.h"
#include "analysis/Feldbuslisten.h"

// Overwrites both buses' address range, baud rates and telegram types from busStandard, setting
// each count together with its list. Bus 0 ends up with no telegram types, because its default
// span is empty.
void SetDefaultBusConfigValues()
{
    for (int bus = 0; bus < ANZ_BUSSE; ++bus) {
        const BusStandardListen &s = busStandard[static_cast<std::size_t>(bus)];
        const auto b = static_cast<std::size_t>(bus);
        busAdrBereich[b] = {{s.adresseMin, s.adresseMax}};
        anzBusAdr[b] = 1;
        busBaudListe[b].assign(s.baudraten.begin(), s.baudraten.end());
        anzBusBaud[b] = static_cast<int>(s.baudraten.size());
        busTelegrammListe[b].assign(s.telegramme.begin(), s.telegramme.end());
        anzBusTelegramm[b] = static_cast<int>(s.telegramme.size());
    }
}
