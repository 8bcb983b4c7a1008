// The measured-value transfer of the current card: open, read, close, and
// what the status words found in it set off.
#include "communication/Messwerte.h"
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/MesswertIntern.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "parameter/Meldungen.h"
#include "parameter/Modellhaken.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <functional>
#include <string_view>
#include <utility>

namespace
{

constexpr int SCHLIESS_VERSUCHE = 3;
constexpr double SCHLIESS_PAUSE = 0.5; // lets an outstanding block arrive before the flush

void spurText(int flag, std::string_view text)
{
    if (!flag)
        return;
    TracePrint(text);
}

// The wait cursor while the link is opened or closed, as it was before on
// every way out.
class Sanduhr
{
  public:
    Sanduhr() = default;
    ~Sanduhr()
    {
        if (vorher_ >= 0)
            modellHaken.sanduhrSetzen(vorher_);
    }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
    void ein()
    {
        if (vorher_ < 0)
            vorher_ = modellHaken.sanduhrZustand();
        modellHaken.sanduhrSetzen(1);
    }

  private:
    int vorher_ = -1;
};

void abbrechen()
{
    // A read given up in a wait the user broke off lost no link.
    if (WaitsBroken())
        return;
    MELDUNGS_FENSTER(0, 0, 1, TXT(txtMeldungsTitel), TXT(txtVerbindungAbgebrochen), sprache);
    KOMM_ABBRUCH_WAHL(3);
}

// The failure rule of every step: a network change pending meanwhile
// breaks off at once; a card the resynchronisation took off line ends it.
constexpr Regelart messwertRegel{
    .abbruchWahl = KEIN_ABBRUCH, .netzwechselGibtAuf = true, .offlineEndet = true};

// Runs step until it succeeds; false when the transfer ended.
bool unterRegel(const std::function<int()> &schritt)
{
    const Regelende e = UNTER_FEHLER_REGEL(nullptr, messwertRegel, schritt);
    if (e == Regelende::Aufgegeben && !WaitsBroken())
        abbrechen();
    return e == Regelende::Erledigt;
}

bool oeffnen(int cmd, std::string_view spur)
{
    spurText(testAusgabe, spur);
    return unterRegel([] { return STEUER_BEFEHLE(MC_ON, 0); }) &&
           unterRegel([cmd] { return DATEN_BEFEHLE(cmd); });
}

// 0xF2 until it is echoed, then MC_OFF. A card that does not echo 0xF2
// but whose line failed is still sent MC_OFF: that echo decides.
int schliessen()
{
    serhand::zeitSetzen(kommTimeout);
    spurText(testAusgabe, "\n\n-->BEENDEN MESSDATEN LESEN");
    bool beendet = false;
    for (int i = 0; i < SCHLIESS_VERSUCHE && !beendet; ++i) {
        Delay(SCHLIESS_PAUSE);
        linkPort().FlushInQ(comPort);
        if (linkPort().ComWrtByte(comPort, RAHMEN_ENDE) == 1)
            beendet = linkPort().ComRdByte(comPort) == RAHMEN_ENDE;
    }
    if (!beendet && ComLastError() >= 0) {
        SetComLastError(KOMM_FEHLER_ECHO);
        return KOMM_FEHLER_ECHO;
    }
    return STEUER_BEFEHLE(MC_OFF, 0);
}

// Reads the slots; after a resynchronisation the transfer is opened again
// and the read repeated. 0, or the result of DATEN_EINLESEN when it ended.
int lesen(int mode, int firstSlot, int count, int cmd, bool &kartenstatus)
{
    spurText(testAusgabeData, "\n\n-->LESEN MESSDATEN");
    WERT_LOESCHEN(0);
    std::array<int, ANZ_MESSWERTE> sel = messwertAuswahl(firstSlot, count, cmd);
    bool wieder = false;
    const auto einmal = [&] {
        if (std::exchange(wieder, true) && !oeffnen(cmd, "\n\n-->ÖFFNEN MESSDATEN LESEN"))
            return SCHRITT_ENDE;
        return LESE_MESSWERTE(sel);
    };
    switch (UNTER_FEHLER_REGEL(nullptr, messwertRegel, einmal)) {
    case Regelende::Erledigt:
        break;
    case Regelende::Aufgegeben:
        abbrechen();
        return mode == 1 ? MESSWERT_LESEN_ABBR : MESSWERT_ABGEBROCHEN;
    default:
        return MESSWERT_ABGEBROCHEN;
    }
    // Under the network skip rule nothing was asked: nothing to convert.
    if (!serhand::netzUeberspringen())
        kartenstatus = messwerteUmwandeln(sel, cmd);
    return 0;
}

// What the status words of a 0xE0 transfer set off.
int statusAuswerten(bool kartenstatus)
{
    if (data_netzstatus < 0)
        data_netzstatus = -2;
    if (data_netzstatus != 0) {
        NETZWERK_FEHLER(1);
        return MESSWERT_ABGEBROCHEN;
    }
    if (statusZeichen[SZ_NETZ_MELDUNG] == '1' && netzOnline != 0) {
        data_netzstatus = NETZSTATUS_ANGEKUENDIGT;
        NETZWERK_FEHLER(1);
        KOMM_ABBRUCH_WAHL(1);
        return 0;
    }
    // Only a status word read now counts: an unread one is no change.
    if (kartenstatus && data_qm4status != qm4_status) {
        qm4_status = data_qm4status;
        kartenstatusSpur();
        linkHaken.statusAnzeige(3);
    }
    return 0;
}

} // namespace

int DATEN_EINLESEN(int mode, int firstSlot, int count, int cmd)
{
    if (serhand::karteOffline())
        return MESSWERT_OFFLINE;
    Sanduhr sanduhr;
    STATUS_FLAG_LOESCHEN(SZ_NETZ_MELDUNG);
    STATUS_FLAG_LOESCHEN(SZ_KARTEN_MELDUNG);
    if (mode == 0 || mode == 1)
        data_qm4status = 0;
    data_netzstatus = 0;

    if (mode == 0 || mode == 3) {
        sanduhr.ein();
        WERT_LOESCHEN(0);
        OPEN_COM(3);
        if (!oeffnen(cmd, "\n\n-->ÖFFNEN MESSDATEN LESEN (MC_ON)"))
            return MESSWERT_ABGEBROCHEN;
    }
    bool kartenstatus = false;
    if (mode == 0 || mode == 1)
        if (int r = lesen(mode, firstSlot, count, cmd, kartenstatus); r != 0)
            return r;
    if (mode == 2 || (netzOnline != 0 && data_netzstatus != 0)) {
        sanduhr.ein();
        if (!unterRegel(schliessen))
            return MESSWERT_ABGEBROCHEN;
    }
    if (cmd == DATEN_MESSWERTE)
        return statusAuswerten(kartenstatus);
    return 0;
}
