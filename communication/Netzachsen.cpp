// Placeholder until the network numbering is built: single-card operation,
// the current card owns network axes 0 and 1.
#include "communication/Netzachsen.h"

#include "parameter/Parwerte.h"

int QM4_NR_ACHS_NR(int *karte, int *achseAufKarte, short *ersteNetzachse, int netzAchse, int neuBauen)
{
    if (neuBauen) {
        return 2;
    }
    if (netzAchse < 0 || netzAchse > 1) {
        return -1;
    }
    if (karte) {
        *karte = QM4_nummer;
    }
    if (ersteNetzachse) {
        *ersteNetzachse = 0;
    }
    if (achseAufKarte) {
        *achseAufKarte = netzAchse;
    }
    return 1;
}
