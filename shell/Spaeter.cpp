// Stand-ins for functions of modules that are not built yet.
#include "shell/Spaeter.h"

#include "analysis/Aufzpuffer.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

// Filled in by the program information window; nothing is shown yet.
int SOFTWARE_INFO(int)
{
    return 0;
}

// Filled in by the recording memory; the few lines the start-up relies on.
void AUFZEICHNUNG_INIT()
{
    if (aufzStatus != 2 && aufzStatus != 3)
        return;
    for (auto &zeile : aufzPuffer)
        zeile.fill(0.0);
    aufzGraphIndex = aufzLeseIndex = 0;
    const bool online = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] == '1';
    aufzStatus = online ? 1 : -1;
    aufzDatum = "";
    aufzZeit = "";
}
