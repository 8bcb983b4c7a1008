// The model's hook table and what it does while no window layer is set.
#include "parameter/Modellhaken.h"

#include "parameter/Netzachsen.h"
#include "platform/Trace.h"

namespace
{

int sanduhr = 0;

int meldungImTrace(int kind, int icon, int escAllowed, std::string_view title, std::string_view text,
                   int language)
{
    if (kind < -3 || kind > 3 || language < 0 || language > 2)
        return -1;
    if (kind == -2 || kind == -3)
        return 0;
    TracePrintf("{}: {}\n", title, text);
    return 0;
}

void sanduhrMerken(int an)
{
    sanduhr = an;
}

int sanduhrGemerkt()
{
    return sanduhr;
}

int ohneLink(int)
{
    return ACHSE_ADRESSIEREN();
}

} // namespace

Modellhaken modellHaken = {meldungImTrace, sanduhrMerken, sanduhrGemerkt, ohneLink};
