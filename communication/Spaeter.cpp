// Stand-ins for functions of modules that are not built yet. Each does
// nothing a caller could rely on and goes when its owner lands.
#include "communication/Spaeter.h"

#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

