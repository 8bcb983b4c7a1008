// Stand-ins for shell services whose windows come later.
#include "shell/Shelldienste.h"

// The operating modes fill it in; off line only the slots' mode
// characters change, and they do not exist yet.
int MODUS_WECHSEL(int, std::string_view, int)
{
    return 1;
}

// The diagnosis window fills it in.
void DIAGNOSE(int) {}
