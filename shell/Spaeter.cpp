// Stand-ins for functions of modules that are not built yet.
#include "shell/Spaeter.h"

#include "analysis/Aufzpuffer.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

