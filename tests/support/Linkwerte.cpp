/*
 * Puts the link globals at fixed values, so that a test does not depend on what an earlier one
 * left behind; the port number is only noted here.
 */
#include "tests/support/Linkwerte.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"

void LINKWERTE_SETZEN(double timeout)
{
    comPort = 1;
    baudrate = 9600;
    kommTimeout = timeout;
    modemVerbindung = -1;
    netzOnline = 0;
    testAusgabe = 0;
    testAusgabeData = 0;
    for (std::size_t i = 0; i < 7; ++i)
        statusZeichen[i] = statusZeichenStart[i];
    netzFehlerHinweis = '1';
    QM4_nummer = 0;
    // All slots go off line first, so slot 0 is the only one on line.
    onlineFlag.fill('0');
    onlineFlag[0] = '1';
    for (auto &h : hwKonfig)
        h = "";
    WERT_LOESCHEN(1);
}
