// The link's hook table and what it does while no shell is set.
#include "communication/Linkhaken.h"

#include "communication/Fortschritt.h"
#include "platform/Zeit.h"

namespace
{

int ohneFortschritt(std::string_view, int, int, int)
{
    return 0;
}

int nichtsZeigen(int)
{
    return 0;
}

void ohneDiagnose(int) {}

// Missing: *flag 0.
int ohneDatei(int *flag, int *, int)
{
    if (flag)
        *flag = 0;
    return 1;
}

int nichtGeschrieben(int)
{
    return -1;
}

int keinProfilFenster(int *, int, int)
{
    return 0;
}

} // namespace

// The entries are matched by position, so they must keep the member order of Linkhaken.
// nichtsZeigen fills both statusAnzeige and menuepunkteFreigeben.
Linkhaken linkHaken = {ohneFortschritt, nichtsZeigen,     nichtsZeigen,     ohneDiagnose,
                       ohneDatei,       nichtGeschrieben, keinProfilFenster};

int STATUS_UEBERTRAGUNG(std::string_view label, int done, int total, int step)
{
    return linkHaken.fortschritt(label, done, total, step);
}

// Calls the pop-up only once the waits are broken, and its answer decides about Cancel; an
// undisturbed wait gives 0 without touching it.
int ABBRUCH_IM_WARTEN(std::string_view label, int done, int total)
{
    return WaitsBroken() ? STATUS_UEBERTRAGUNG(label, done, total, FORTSCHRITT_STAND) : 0;
}
