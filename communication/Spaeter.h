// What the link layer and the abort choice use of modules that are not
// built yet. Spaeter.cpp holds stand-ins without effect; each goes when
// the module that owns it lands (its header then takes the declaration).
#pragma once

#include "analysis/Busstandard.h"
#include "communication/Auswahl.h" // parGelesen, which the abort choice clears
#include "communication/Befehlsenden.h"
#include "communication/Deskriptor.h"
#include "communication/Messwerte.h"
#include "parameter/Netzachsen.h"
#include "communication/Linkhaken.h"
#include "communication/Statusabfrage.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Partest.h"

#include <array>
#include <string_view>


#include "communication/Modem.h"
