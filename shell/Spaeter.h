// What the start-up and the card-type functions use of modules that are
// not built yet. Spaeter.cpp holds stand-ins; each goes when the module
// that owns it lands (its header then takes the declaration).
#pragma once

#include "analysis/Aufzeichnung.h"
#include "parameter/Eingabe.h"
#include "parameter/Partest.h"
#include "communication/Modem.h"
