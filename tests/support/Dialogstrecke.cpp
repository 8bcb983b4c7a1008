#include "tests/support/Dialogstrecke.h"

#include "communication/Linkglobals.h"
#include "parameter/Parfile.h"

void DialogStrecke::SetUp()
{
    KartenStrecke::SetUp();
    sprache = 0;
    nrAktA = 0;
    datenGeaendert.fill('0');
    link.emu.clearLog();
}

void DialogStrecke::TearDown()
{
    sprache = 0;
    KartenStrecke::TearDown();
}
