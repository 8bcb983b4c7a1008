// The dialogs' hook table and what it does while no shell is set.
#include "dialogs/Dialoghaken.h"

namespace
{

void aufzeichnungBleibt() {}

} // namespace

Dialoghaken dialogHaken = {aufzeichnungBleibt};
