#include "communication/Fehlerregel.h"
#include "parameter/Modellhaken.h"

#include "communication/Serhand.h"
#include "communication/Textallg.h"

int FEHLER_REGEL(int *zaehler, int fehler)
{
    int eigener = 0;
    int &n = zaehler ? *zaehler : eigener;
    if (++n >= 2) {
        KOMMUNIKATION_FEHLERMELDUNG(fehler);
        return 0;
    }
    // The resynchronisation reports its own failure.
    return FEHLER_ROUTINE(0, 1) == 0 ? 1 : 0;
}

SanduhrZustand::SanduhrZustand() : vorher_(modellHaken.sanduhrZustand()) {}

SanduhrZustand::~SanduhrZustand()
{
    if (modellHaken.sanduhrZustand() != vorher_)
        modellHaken.sanduhrSetzen(vorher_);
}
