// The axis ring or list of a dialog, refilled from the network numbering.
#include "communication/Achsliste.h"

#include "platform/Ui.h"

void ACHSLISTE(int panel, int control, int labelModus)
{
    DeleteListItem(panel, control, 0, -1);
    for (const AchsListenEintrag &e : ACHSLISTE_EINTRAEGE(labelModus)) {
        InsertListItem(panel, control, -1, e.text, e.netzAchse);
    }
}
