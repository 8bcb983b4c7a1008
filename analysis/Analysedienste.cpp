/*
 * Marks channels used, or calls the window hook; without one, -1.
 */
#include "analysis/Analysedienste.h"

int SIGNAL_AUFZEICHNUNG(int modus)
{
    if (modus != 0) {
        aufzKanalAktiv.fill(1);
        return 1;
    }
    return aufzeichnungFenster ? aufzeichnungFenster() : -1;
}
