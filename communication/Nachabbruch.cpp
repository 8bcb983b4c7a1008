// The state after a Cancel: the guard and what the byte protocol asks of it.
#include "communication/Nachabbruch.h"

#include "communication/Linkglobals.h"

#include <algorithm>

namespace
{
// The link's normal time-out, which the sends after a Cancel do not exceed
// until the card has shown it is there.
constexpr double NACH_ABBRUCH_TIMEOUT = 1.0;
bool nachAbbruch = false;
bool karteAntwortet = false;
} // namespace

NachAbbruch::NachAbbruch() : timeout_(kommTimeout), vorher_(nachAbbruch), antwortVorher_(karteAntwortet)
{
    nachAbbruch = true;
    karteAntwortet = false;
    kommTimeout = std::min(kommTimeout, NACH_ABBRUCH_TIMEOUT);
}

NachAbbruch::~NachAbbruch()
{
    nachAbbruch = vorher_;
    karteAntwortet = antwortVorher_;
    kommTimeout = timeout_;
}

bool NACH_ABBRUCH()
{
    return nachAbbruch;
}

double NACH_ABBRUCH_ZEIT(double sekunden)
{
    return nachAbbruch && !karteAntwortet ? std::min(sekunden, NACH_ABBRUCH_TIMEOUT) : sekunden;
}

void NACH_ABBRUCH_ANTWORT()
{
    karteAntwortet = nachAbbruch;
}
