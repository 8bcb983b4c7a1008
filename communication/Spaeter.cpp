// Stand-ins for functions of modules that are not built yet. Each does
// nothing a caller could rely on and goes when its owner lands.
#include "communication/Spaeter.h"

#include "communication/Auswahl.h"
#include "communication/Netzkonfig.h"

#include "communication/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

// Filled in by the descriptor-list module.
int ANAL_MESSPAR_INDIV(int)
{
    return 0;
}
int BUSPZD_CONFIG_INDIV(int)
{
    return 0;
}
int BUSZUSTAND_CONFIG_INDIV(int)
{
    return 0;
}

// Filled in by the status polls.
void NETZ_STATUS_ABFRAGE(int) {}
int QM4_STATUS_ABFRAGE(int)
{
    return 0;
}
int NETZWERK_FEHLER(int)
{
    return 0;
}

// Filled in by the commands and information writes: nothing written.
int DIGEIN_SENDEN_1(int, int, int)
{
    return 0;
}

// Filled in by the modem module.
int checkModemError()
{
    return 0;
}
int openModemWindow()
{
    return -1;
}

// Filled in by the selection transfers: nothing exchanged.
int AUSWAHL_LESEN(std::array<char, ANZ_PARAMETER> &, std::array<std::int32_t, ANZ_PARAMETER> &, int, int)
{
    return 0;
}
int AUSWAHL_SENDEN(std::array<char, ANZ_PARAMETER> &, std::array<std::int32_t, ANZ_PARAMETER> &, int)
{
    return 0;
}

// Filled in by the network configuration: every text valid, every edit taken.
int TEST_NETZ_KONFIG(std::string_view, int)
{
    return 0;
}
int NETZ_KONFIG_AENDERN(std::string &, std::string_view, int)
{
    return 1;
}
