// The answer that chooses, in the On Line / Off Line window's axis ring,
// the network axis of a card's first axis.
#pragma once

#include "parameter/Netzachsen.h"
#include "tests/support/UiHarness.h"

namespace uitest
{

inline Answer achseImOnlineFenster(int slot)
{
    const int n = NR_NETZ_ACHSE(slot, 0, 0);
    int index = 0;
    for (const AchsListenEintrag &e : ACHSLISTE_EINTRAEGE(1)) {
        if (e.netzAchse == n)
            break;
        ++index;
    }
    return PickIndex("ACHSE", index).On("P_ACHS_1");
}

} // namespace uitest
