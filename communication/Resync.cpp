// Resynchronisation: brings the card's protocol back to its idle state
// from wherever a failed transfer left it.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

namespace
{

constexpr Text3 txtVerbindungPruefen = {
    "Die Verbindung\nzum Achsregler wird geprüft.", "Please wait, the axis controller\nconnection is tested.",
    "Veuillez patienter, la connexion du\nrégulateur d'axe est vérifiée."};

constexpr double RESYNC_ZEIT = 3.0;

// Break any frame, back to idle, answer a value request outside a value,
// close the frame: each step only after the one before it succeeded.
void kartenZustandZuruecksetzen()
{
    namespace sh = serhand;
    sh::zeitSetzen(RESYNC_ZEIT);
    linkPort().ComWrtByte(comPort, RESYNC_ABBRUCH);
    Delay(1.0);
    linkPort().FlushInQ(comPort);
    bool ok = sh::mitEcho(RESYNC_LEERLAUF, true) && sh::mitAntwort(WERT_ANFORDERN, RESYNC_ANTWORT, false) &&
              sh::mitEcho(RAHMEN_ENDE, false);
    if (!ok)
        sh::fehlerEins();
    else
        SetComLastError(0);
}

void notiz(int withNotes, int kind)
{
    if (withNotes)
        MELDUNGS_FENSTER(kind, 0, 0, TXT(txtMeldungsTitel), kind == -1 ? TXT(txtVerbindungPruefen) : "",
                         sprache);
}

} // namespace

int FEHLER_ROUTINE(int, int withNotes)
{
    // Nothing to mend after a wait the user broke off: the work hurries on
    // to where the press is taken; the next transfer finds the card again.
    if (WaitsBroken())
        return ComLastError() != 0 ? ComLastError() : KOMM_FEHLER_ECHO;
    notiz(withNotes, -1);
    if (testAusgabe) {
        TracePrint("\n-->UEBERTRAGUNGS-RESET");
    }
    if (int r = OPEN_COM(2); r != 0) {
        notiz(withNotes, -2);
        if (withNotes == 1)
            SCHNITTSTELLEN_FEHLERMELDUNG(1, r);
        return r;
    }
    if (modemVerbindung == 1 && checkModemError() == 1)
        SetComLastError(KOMM_FEHLER_MODEM);
    else
        kartenZustandZuruecksetzen();
    notiz(withNotes, -2);
    // The network poll decides about a network that announced a change.
    if (statusZeichen[SZ_NETZ_MELDUNG] == '1' && netzOnline != 0) {
        NETZ_STATUS_ABFRAGE(1);
        return 0;
    }
    const int fehler = ComLastError();
    if (withNotes == 1)
        KOMMUNIKATION_FEHLERMELDUNG(fehler);
    return fehler;
}
