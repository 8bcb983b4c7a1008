#include "communication/Achswechsel.h"

#include "communication/Netzachsen.h"
#include "parameter/Parwerte.h"

// Placeholder until the link addresses cards: the selection is set, nothing is sent.
int ACHS_WECHSEL(int)
{
    int karte = QM4_nummer, achse = nrAktiveAchse;
    short erste = 0;
    if (nrAktA < 0 || QM4_NR_ACHS_NR(&karte, &achse, &erste, nrAktA, 0) < 0) {
        return -1;
    }
    QM4_nummer = karte;
    nrAktiveAchse = nrAktA - erste;
    return 0;
}
