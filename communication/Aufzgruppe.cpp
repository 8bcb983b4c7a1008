// The read of the recording group: channel by channel, each chosen by a
// write of the channel selector within the read, then its signal, scale and
// offset, and with the last channel the sample time and the trigger.
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppesenden.h"
#include "communication/Leseschritt.h"
#include "communication/Werttext.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Wertpuffer.h"

#include <cmath>

#include <fmt/core.h>

namespace
{

constexpr int KANAL_BYTE = 0x21;  // par. 172, the selector
constexpr int WERTE_BYTE = 0x22;  // par. 173..
constexpr int KANAL_WERTE = 3;    // 173..175
constexpr int LETZTE_WERTE = 7;   // 173..179
constexpr double MS_ZU_S = 0.001;

bool realVon(int p, double &x)
{
    const std::string_view t = wert[p];
    return !wert.nichtEmpfangen(p) && !IST_NAN_ERSATZ(t) && WERT_ALS_REAL(t, x) && std::isfinite(x);
}

bool kanalGueltig(int k)
{
    return k >= 0 && k < ANZ_AUFZ_KANAELE;
}

// Positions 1..3 of the channel that the card names (or the one chosen).
void kanalSpeichern()
{
    int n = 0;
    if (intVon(1, n))
        sigAufzBeaFlag = n;
    if (intVon(2, n) && kanalGueltig(n))
        sigAufzKanal = n;
    if (!kanalGueltig(sigAufzKanal))
        return;
    const auto k = static_cast<std::size_t>(sigAufzKanal);
    double x = 0.0;
    if (intVon(3, n))
        sigAufzTyp[k] = n;
    if (realVon(4, x))
        sigAufzAufl[k] = x;
    if (realVon(5, x))
        sigAufzOffset[k] = x;
}

void zeitUndTrigger(bool kanaeleNeu)
{
    int n = 0;
    if (intVon(6, n)) {
        sigAufzSTime = n * MS_ZU_S;
        leseSpur("\nParameter=wert[6] * AUFZ_FAKTOR_S_TIME (ms --> s)");
        leseSpur(fmt::format("\nsigAufzSTime={:f}", sigAufzSTime));
    }
    if (intVon(7, n))
        trigKanal = n;
    // The trigger level is scaled for the signal now on the trigger channel.
    if (kanaeleNeu)
        SKAL_FAKTOR_AUFZ(0, 0, 1);
    double x = 0.0;
    if (kanalGueltig(trigKanal) && realVon(8, x)) {
        trigLevel = x * SKAL_FAKTOR_AUFZ(trigKanal, 0, 0);
        leseSpur("\nParameter=wert[8] *SKAL_FAKTOR_AUFZ (trigKanal,0,0)");
        leseSpur(fmt::format("\ntrigLevel={:f}", trigLevel));
    }
    if (intVon(9, n))
        trigFlanke = n;
}

int durchgang(Leseschritt &s, int kanal)
{
    if (s.ganz) {
        sigAufzKanal = kanal;
        s.ersterByte = WERTE_BYTE;
        s.anzahl = kanal == ANZ_AUFZ_KANAELE - 1 ? LETZTE_WERTE : KANAL_WERTE;
    }
    if (const int r = satzSchreiben(s, PARA_GRP_O_TO_MC, OHNE_SANDUHR | 1, KANAL_BYTE); r != 0)
        return r;
    WERT_LOESCHEN(1);
    const int r = schrittLesen(s);
    if (s.alleGruppen && s.fortschritt &&
        STATUS_UEBERTRAGUNG(s.titel, s.stand++, s.gesamt, FORTSCHRITT_STAND) == 1) {
        s.abgebrochen = true;
        return SCHRITT_ENDE;
    }
    if (r != 0)
        return r;
    kanalSpeichern();
    zeitUndTrigger(s.ganz && kanal == ANZ_AUFZ_KANAELE - 1);
    return 0;
}

} // namespace

int AUFZ_GRUPPE_LESEN(Leseschritt &s)
{
    if (s.ganz && kartenStufe() < '2')
        return 0;
    if (!s.ganz)
        return durchgang(s, sigAufzKanal);
    for (int kanal = 0; kanal < ANZ_AUFZ_KANAELE; ++kanal)
        if (const int r = durchgang(s, kanal); r != 0)
            return r;
    return 0;
}
