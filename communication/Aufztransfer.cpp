// The recording transfer: transfer vectors, the read step and the recorder
// commands.
#include "communication/Aufztransfer.h"

#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Gruppesenden.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "parameter/Aufzskal.h"
#include "parameter/Modellhaken.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"

#include <cmath>

namespace
{

constexpr int AUFZ_PAR_BEFEHL = 0x20; // par. 171, then 172
constexpr int CODE_STOP = 1;
constexpr int CODE_START = 2;
constexpr int CODE_WEITER = 3;
constexpr int CODE_MASKE = 4;
constexpr double DIVISIONEN = 6.0;

// 0.001 is the starting value, which SELECT_PAR_MIN can replace with the lower limit of parameter
// 174.
double kleinsteAufl()
{
    double v = 0.001;
    SELECT_PAR_MIN(&v, 174, 0);
    return v;
}

int stromSchliessen(AufzTransfer &t)
{
    if (!t.stromOffen)
        return 0;
    // The stream counts as closed even if this fails, so the next read step opens it again rather
    // than reading on.
    const int r = DATEN_EINLESEN(2, 0, 0, 0);
    t.stromOffen = 0;
    return r;
}

void vorbereiten(AufzTransfer &t)
{
    // The active channels are packed without gaps, as the row carries them: with channels 0 and 2
    // active their vectors go to places 0 and 1, and kanalZahl becomes 2.
    int j = 0;
    for (int k = 0; k < ANZ_AUFZ_KANAELE; ++k) {
        if (aufzKanalAktiv[static_cast<std::size_t>(k)] == 0)
            continue;
        AUFZ_KANAL_VEKTOR(k, t.faktor[static_cast<std::size_t>(j)], t.versatz[static_cast<std::size_t>(j)]);
        ++j;
    }
    t.kanalZahl = j;
    aufzGraphIndex = 0;
    // A recording that already has rows goes to status 3 if the memory is full or it was finished
    // before, otherwise to 2.
    if (aufzLeseIndex >= 1 && aufzStatus >= 1)
        aufzStatus = (aufzLeseIndex > AUFZ_ZEILEN - 1 || aufzStatus == 3) ? 3 : 2;
}

// The card reported a network status: the link is brought back to rest.
int netzRuecksetzen(AufzTransfer &t)
{
    modellHaken.sanduhrSetzen(1);
    Delay(0.5);
    Delay(0.5);
    OPEN_COM(3);
    DATEN_EINLESEN(2, 0, 0, 0);
    // The mode is kept, so the next read step opens the stream anew and asks for its row with a
    // request.
    t.stromOffen = 0;
    modellHaken.sanduhrSetzen(0);
    return AUFZ_FEHLER;
}

// Translates a block result into the transfer's result. Both full cases also set the mode to
// AUFZ_BEENDET, so that the next AUFZ_LESEN closes the stream; a '$' mark gives the same result as
// a stored row and reading goes on.
int ergebnis(AufzTransfer &t, int r)
{
    if (r < 0)
        return AUFZ_FEHLER;
    switch (r) {
    case BLOCK_NICHTS:
        return AUFZ_KEINE_ANTWORT;
    case BLOCK_ENDE:
        return AUFZ_NICHTS;
    case BLOCK_SPEICHER_VOLL:
        t.modus = AUFZ_BEENDET;
        return AUFZ_ENDE;
    case BLOCK_FEHLER:
        return AUFZ_FEHLER;
    case BLOCK_GELESEN:
        return AUFZ_NICHTS;
    case BLOCK_PUFFER_VOLL:
        t.modus = AUFZ_BEENDET;
        return AUFZ_ZU_VIELE;
    case BLOCK_NETZFEHLER:
        return netzRuecksetzen(t);
    default:
        return r;
    }
}

int leseSchritt(AufzTransfer &t)
{
    int r = 0;
    if (!t.stromOffen) {
        // If opening fails stromOffen stays 0, and the next step tries again.
        if (DATEN_EINLESEN(3, 20, 1, 0xE0) != 0)
            return AUFZ_FEHLER;
        t.stromOffen = 1;
        // The first row after opening is read with a request, since none is outstanding on the new
        // stream.
        r = AUFZ_DATA_LESEN(t.kanalZahl, t.faktor, t.versatz, 1);
        if (r == BLOCK_ENDE)
            t.modus = AUFZ_ANFORDERN;
    } else {
        // The mode doubles as the request flag: a mode of value 1 gives 0 and waits for a row
        // already asked for, another value asks for it.
        r = AUFZ_DATA_LESEN(t.kanalZahl, t.faktor, t.versatz, t.modus - 1);
        if (r == BLOCK_GELESEN)
            t.modus = AUFZ_LESEN_LAEUFT;
    }
    int e = ergebnis(t, r);
    // A full graph overrides the result of the row just read and ends the transfer.
    if (aufzGraphIndex > AUFZ_ZEILEN - 1) {
        t.modus = AUFZ_BEENDET;
        e = AUFZ_GRAPH_VOLL;
    }
    return e;
}

} // namespace

// Gives factor and offset that turn a raw value into graph units, where six divisions span 2. With
// a resolution of 0.5 per division, a signal scale of 1 and no offset, the divisor is 3 and a raw
// 1.5 becomes 1.
void AUFZ_KANAL_VEKTOR(int kanal, double &faktor, double &versatz)
{
    const auto k = static_cast<std::size_t>(kanal);
    const double minimum = kleinsteAufl();
    // NaN compares false with everything, so it needs its own test. The corrected value is written
    // back to the channel's setting, not just used here.
    if (!std::isfinite(sigAufzAufl[k]) || sigAufzAufl[k] < minimum)
        sigAufzAufl[k] = minimum;
    if (!std::isfinite(sigAufzOffset[k]))
        sigAufzOffset[k] = 0.0;
    const double teiler = DIVISIONEN * sigAufzAufl[k];
    const double signal = SKAL_FAKTOR_AUFZ(kanal, 1, 0);
    faktor = std::isfinite(signal) ? signal * 2.0 / teiler : 0.0;
    versatz = 2.0 * sigAufzOffset[k] / teiler;
}

// One step of the transfer, to be called repeatedly; the mode decides what it does. Modes without
// a case of their own close an open stream.
int AUFZ_LESEN(AufzTransfer &t)
{
    switch (t.modus) {
    case AUFZ_VORBEREITEN:
        vorbereiten(t);
        return 0;
    case AUFZ_LESEN_LAEUFT:
    case AUFZ_ANFORDERN:
        return leseSchritt(t);
    case AUFZ_BLOCKIERT:
        return 0;
    default:
        return stromSchliessen(t) != 0 ? AUFZ_FEHLER : 0;
    }
}

// Bit k stands for channel k by its own number, not by its packed place: channels 0 and 2 give 1 +
// 4 = 5.
int AUFZ_KANAL_MASKE()
{
    int maske = 0;
    for (int k = 0; k < ANZ_AUFZ_KANAELE; ++k)
        if (aufzKanalAktiv[static_cast<std::size_t>(k)] != 0)
            maske |= 1 << k;
    return maske;
}

namespace
{

// The code a command sends from the state, and the state it leaves.
int befehlsCode(AufzTransfer &t, int befehl)
{
    // Taken before the mode changes, as a stop is sent only if the card was being read.
    const bool liest = t.modus == AUFZ_LESEN_LAEUFT || t.modus == AUFZ_ANFORDERN;
    switch (befehl) {
    case AUFZ_BEF_STOP_RESET:
        t.modus = AUFZ_RUHE;
        return liest ? CODE_STOP : 0;
    case AUFZ_BEF_START:
        // Start from rest sends 2, from a pause 3; in other modes nothing is sent and the mode
        // stays.
        if (t.modus != AUFZ_RUHE && t.modus != AUFZ_PAUSE)
            return 0;
        {
            const int code = t.modus == AUFZ_RUHE ? CODE_START : CODE_WEITER;
            t.modus = AUFZ_LESEN_LAEUFT;
            return code;
        }
    case AUFZ_BEF_STOP_HALTEN:
        if (!liest)
            return 0;
        t.modus = AUFZ_PAUSE;
        return CODE_STOP;
    case AUFZ_BEF_MASKE:
        // The mask leaves the mode alone, so a running read carries on afterwards.
        return t.modus == AUFZ_BLOCKIERT ? 0 : CODE_MASKE;
    default:
        return 0;
    }
}

// Restores the channel selector after the mask has travelled in its place.
class KanalSicherung
{
  public:
    KanalSicherung() : alt_(sigAufzKanal) {}
    ~KanalSicherung() { sigAufzKanal = alt_; }
    // A copy would write the selector back a second time, at the end of its own life.
    KanalSicherung(const KanalSicherung &) = delete;
    KanalSicherung &operator=(const KanalSicherung &) = delete;

  private:
    int alt_;
};

} // namespace

int SIGAUFZ_AUFZEICH_KOMMANDO(AufzTransfer &t, int befehl)
{
    sigAufzBeaFlag = -1;
    const int code = befehlsCode(t, befehl);
    // The stream is closed before the command is written; if the mode still says reading, the next
    // AUFZ_LESEN opens it again.
    int r = stromSchliessen(t);
    if (code != 0) {
        sigAufzBeaFlag = code;
        if (code == CODE_MASKE) {
            // The block sends two parameters, 171 with the code and 172 with the mask. The
            // selector is restored on leaving the block, whether or not the write succeeded.
            KanalSicherung sicherung;
            sigAufzKanal = AUFZ_KANAL_MASKE();
            r = WERTE_SENDEN(PARA_GRP_O_TO_MC, 2, AUFZ_PAR_BEFEHL);
        } else {
            r = WERTE_SENDEN(PARA_GRP_O_TO_MC, 1, AUFZ_PAR_BEFEHL);
        }
    }
    // befehlsCode has already set the new mode, so a failure replaces it. AUFZ_LESEN then does
    // nothing, and among the commands AUFZ_BEF_STOP_RESET leads out.
    if (r != 0)
        t.modus = AUFZ_BLOCKIERT;
    return r;
}
