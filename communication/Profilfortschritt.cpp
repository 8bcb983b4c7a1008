// The profile transfer's popup as the transfer sees it: each step goes
// through the link's hook to the window layer (none without windows).
#include "communication/Linkhaken.h"
#include "communication/Profiluebertragung.h"
#include "communication/ProfiluebertragungIntern.h"
#include "platform/Zeit.h"

void ProfilFenster::zeigen()
{
    linkHaken.profilFenster(&panel_, senden_ ? PROFIL_FENSTER_ZEIGEN_SENDEN : PROFIL_FENSTER_ZEIGEN_LESEN, 0);
}

void ProfilFenster::schliessen()
{
    linkHaken.profilFenster(&panel_, PROFIL_FENSTER_SCHLIESSEN, 0);
}

void ProfilFenster::profil(int nummer)
{
    linkHaken.profilFenster(&panel_, PROFIL_FENSTER_PROFIL, nummer);
}

void ProfilFenster::sequenz(int nummer)
{
    linkHaken.profilFenster(&panel_, PROFIL_FENSTER_SEQUENZ, nummer);
}

void ProfilFenster::sequenzDimmen()
{
    linkHaken.profilFenster(&panel_, PROFIL_FENSTER_SEQUENZ_DIMMEN, 0);
}

void ProfilFenster::balken(int prozent)
{
    linkHaken.profilFenster(&panel_, PROFIL_FENSTER_BALKEN, prozent);
}

bool ProfilFenster::abbruch()
{
    return linkHaken.profilFenster(&panel_, PROFIL_FENSTER_ABBRUCH, 0) == 1;
}

bool ProfilFenster::abbruchImWarten()
{
    return WaitsBroken() && abbruch();
}
