// The dialogs' hook table and what it does while no shell is set.
#include "dialogs/Dialoghaken.h"

namespace
{

void aufzeichnungBleibt() {}

int keineKartenuebertragung(int)
{
    return 2;
}

int keineVerbindung()
{
    return 2;
}

} // namespace

Dialoghaken dialogHaken = {aufzeichnungBleibt, keineKartenuebertragung, keineKartenuebertragung,
                           keineVerbindung};
