// The status polls of the main panel's timer.
#include "shell/Zeitgeber.h"

#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "platform/Ui.h"
#include "shell/Shelldienste.h"

int ABFRAGE_ERLAUBT()
{
    if (statusAbfrageAus || abfrageSperre > 0)
        return 0;
    // '1': an exchange between MC_ON and MC_OFF; '3': a poll holds the link.
    const char phase = statusZeichen[SZ_PHASE];
    if (phase == '1' || phase == '3')
        return 0;
    return statusZeichen[SZ_NETZ_ABFRAGE] != '1' && statusZeichen[SZ_KARTEN_ABFRAGE] != '1';
}

int TimerCallback(int, int, int event, void *, int, int)
{
    if (event != EV_TIMER_TICK || !ABFRAGE_ERLAUBT())
        return 0;
    NETZ_STATUS_ABFRAGE(0);
    QM4_STATUS_ABFRAGE(0);
    return 0;
}
