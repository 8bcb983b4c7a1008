// Stand-ins for shell services whose windows come later.
#include "shell/Shelldienste.h"

// The diagnosis window fills it in.
void DIAGNOSE(int) {}
