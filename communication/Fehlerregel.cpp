#include "communication/Fehlerregel.h"
#include "parameter/Modellhaken.h"

#include "communication/Abbruch.h"
#include "communication/Nachabbruch.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "communication/Status.h"
#include "communication/Textallg.h"
#include "platform/Zeit.h"

int FEHLER_REGEL(int *zaehler, int fehler)
{
    int eigener = 0;
    int &n = zaehler ? *zaehler : eigener;
    // A wait the user broke off is no failure of the link, and after a
    // Cancel the card is not chased: the step ends at once, unrepeated and
    // untold.
    if (WaitsBroken() || NACH_ABBRUCH())
        return 0;
    if (++n >= 2) {
        KOMMUNIKATION_FEHLERMELDUNG(fehler);
        return 0;
    }
    // The resynchronisation reports its own failure.
    return FEHLER_ROUTINE(0, 1) == 0 ? 1 : 0;
}

namespace
{

// One failure: true when the step may run again.
bool wiederholen(int &n, int fehler, const Regelart &art)
{
    // A pending network change is the network poll's to handle, not a resynchronisation's.
    if (art.netzwechselGibtAuf && n == 0 && statusZeichen[SZ_NETZ_MELDUNG] == '1') {
        ++n;
        return false;
    }
    return FEHLER_REGEL(&n, fehler) != 0;
}

} // namespace

Regelende UNTER_FEHLER_REGEL(int *zaehler, const Regelart &art, const std::function<int()> &schritt)
{
    int eigener = 0;
    int &n = zaehler ? *zaehler : eigener;
    for (;;) {
        const int r = schritt();
        if (r == 0)
            return Regelende::Erledigt;
        if (r == SCHRITT_ENDE)
            return Regelende::Beendet;
        if (!wiederholen(n, r, art)) {
            if (art.abbruchWahl != KEIN_ABBRUCH && !WaitsBroken())
                KOMM_ABBRUCH_WAHL(art.abbruchWahl);
            return Regelende::Aufgegeben;
        }
        // The network poll of the resynchronisation may have taken the card off line.
        if (art.offlineEndet && serhand::karteOffline())
            return Regelende::Offline;
    }
}

SanduhrZustand::SanduhrZustand() : vorher_(modellHaken.sanduhrZustand()) {}

SanduhrZustand::~SanduhrZustand()
{
    if (modellHaken.sanduhrZustand() != vorher_)
        modellHaken.sanduhrSetzen(vorher_);
}
