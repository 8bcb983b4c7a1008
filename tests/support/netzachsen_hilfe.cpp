/*
 * Overwrites the shared network and axis globals, then calls the two numbering routines.
 */
#include "netzachsen_hilfe.h"

#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"

#include <string>

void NETZACHSEN_EINRICHTEN(int betrieb, std::string_view rollen, short maske)
{
    netzBetrieb = betrieb;
    std::string konfig(rollen);
    // Pads or cuts to 16, so netzKonfig always gets 17 characters: "12" ends up followed by
    // fifteen zeros.
    konfig.resize(16, '0');
    netzKonfig = konfig + "0";
    achsAktiv.fill(maske);
    anzHwAchsen.fill(2);
    QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 0, 1);
    NR_NETZ_ACHSE(0, 0, 1);
}
