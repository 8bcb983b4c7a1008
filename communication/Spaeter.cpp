// Stand-ins for functions of modules that are not built yet. Each does
// nothing a caller could rely on and goes when its owner lands.
#include "communication/Spaeter.h"

#include "communication/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

// Filled in by the card-version module; knows only the start version.
int QM4_VERSION_NUMMER(std::string_view version)
{
    return version == "1.8" ? 11 : -1;
}

// Filled in by the card-version module; keeps the slot's digit.
char TEST_KARTENTYP(std::string_view)
{
    return QM4_nummer >= 0 && QM4_nummer < 16 ? kartentypNr[QM4_nummer] : '0';
}

// Filled in by the network-axis module; the reverse of QM4_NR_ACHS_NR.
int NR_NETZ_ACHSE(int slot, int axisOnCard, int rebuild)
{
    for (int n = 0; !rebuild && n < 32; ++n) {
        int karte = -1, achse = -1;
        if (QM4_NR_ACHS_NR(&karte, &achse, nullptr, n, 0) == 1 && karte == slot && achse == axisOnCard)
            return n;
    }
    return -1;
}

// Filled in by the shell's operating modes.
int MODUS_WECHSEL(int, std::string_view, int)
{
    return 1;
}

// Filled in by the shell's status line.
void VEXO_STATUS_ANZEIGE(int) {}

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
int NETZWERK_FEHLER(int)
{
    return 0;
}

// Filled in by the modem module.
int checkModemError()
{
    return 0;
}
