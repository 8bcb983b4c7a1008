// The axis ring or list of a dialog (window layer).
#pragma once

#include "parameter/Netzachsen.h"

// Refills a list or ring control with ACHSLISTE_EINTRAEGE(labelModus).
void ACHSLISTE(int panel, int control, int labelModus);
