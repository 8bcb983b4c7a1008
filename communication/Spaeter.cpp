// Stand-ins for functions of modules that are not built yet. Each does
// nothing a caller could rely on and goes when its owner lands.
#include "communication/Spaeter.h"

#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

// Filled in by the modem module.
int checkModemError()
{
    return 0;
}
int openModemWindow()
{
    return -1;
}
