// Stand-ins of the live edits and the operating modes until their module
// lands: nothing is sent, every switch is accepted.
#include "communication/Betriebsmodus.h"
#include "communication/Mutationen.h"

int INIT_SENDEN(std::span<ParWert>, std::span<int>, std::span<int>, int, int, int)
{
    return 0;
}
int MUTATION_SENDEN_1(std::span<ParWert>, std::span<const int>, std::span<const int>, int, int, int)
{
    return 0;
}
int MUTATION_SENDEN_2(std::span<ParWert>, std::span<const int>, std::span<const int>, int, int, int, int,
                      std::span<const int>)
{
    return 0;
}
int INIT_SENDEN(SendeListe &, int, int, int)
{
    return 0;
}
int MUTATION_SENDEN_1(SendeListe &, int, int, int)
{
    return 0;
}
int MUTATION_SENDEN_2(SendeListe &, int, int, int, int, std::span<const int>)
{
    return 0;
}
int LIMITEN(int, int)
{
    return 0;
}
int MODUS_WECHSEL(int, const DigEinBilder &, int)
{
    return 1;
}
int HAND_EINRICHTEN_EIN_AUS(int, const DigEinBilder &)
{
    return 0;
}
int OPENLOOP_EIN_AUS(int, const DigEinBilder &, int)
{
    return 0;
}
