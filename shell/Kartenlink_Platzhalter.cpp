// Stand-ins of the card link until it is built: no card is ever found, so
// the program starts and works off line.
#include "shell/Kartenlink.h"

#include "communication/Abbruch.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

int VERBINDUNG_HERSTELLEN()
{
    return 1;
}

// As a read that found no card and was not repeated: the link broken off,
// the slot off line and nothing read.
int ACHSREGLER_LESEN(int)
{
    if (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN)
        achsGelesen[QM4_nummer] = 0;
    KOMM_ABBRUCH_WAHL(2);
    return 1;
}
