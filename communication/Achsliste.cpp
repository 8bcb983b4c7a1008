// Placeholder: fills the list control once the window layer exists; the
// items themselves come from ACHSLISTE_EINTRAEGE.
#include "communication/Netzachsen.h"

void ACHSLISTE(int, int, int labelModus)
{
    ACHSLISTE_EINTRAEGE(labelModus);
}
