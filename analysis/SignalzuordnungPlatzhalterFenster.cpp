// Stand-in for the signal assignment until its dialog is part of the program.
#include "analysis/Signalzuordnung.h"

#include "parameter/Meldfenster.h"

int SIGNAL_ZUORDNUNG(int zuordPanel, int panel, const AufzKatalog &katalog)
{
    (void)zuordPanel, (void)panel, (void)katalog;
    MELDUNG_NICHT_AKTIV(0);
    return 0;
}
