/*
 * Follows a moving card by reading its digital outputs turn by turn, and ends the move through one
 * character of the input image. Both functions share the caller's liveLesen flag: the reading sets
 * it, the stop clears it. The stop closes an open reading before it sends the inputs.
 */
#include "communication/Testfahrt.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"

namespace
{

constexpr int MESSWERT_DIGAUS = 10;
constexpr int STOP_EINGANG = 4;
constexpr double STOP_DAUER = 0.2;

void adressieren(int achse)
{
    nrAktA = achse;
    ACHSE_ANWAEHLEN();
}

} // namespace

bool TESTFAHRT_LESEN(int *liveLesen, bool einzeln, int anzeigeAchse, int anzeigeKarte)
{
    int r = 0;
    if (*liveLesen == 0) {
        if (!einzeln && anzeigeKarte >= 0 && anzeigeKarte != QM4_nummer && anzeigeAchse >= 0)
            adressieren(anzeigeAchse);
        r = DATEN_EINLESEN(0, MESSWERT_DIGAUS, 1, DATEN_MESSWERTE);
        *liveLesen = 1;
    } else {
        r = DATEN_EINLESEN(1, MESSWERT_DIGAUS, 1, DATEN_MESSWERTE);
    }
    // A failed read is written into the shared output image, so data_digaus itself then shows an
    // ended move.
    if (r != 0)
        data_digaus[TESTFAHRT_AUSGANG] = '1';
    return data_digaus[TESTFAHRT_AUSGANG] == '1';
}

int TEST_FAHREN_STOP(int mode, int *liveLesen, int achse)
{
    if (*liveLesen) {
        DATEN_EINLESEN(2, 0, 0, 0);
        *liveLesen = 0;
    }
    int r = 0;
    if (mode >= 0 && mode <= 2) {
        auto &bild = digEin[std::size_t(QM4_nummer)];
        bild[STOP_EINGANG] = '0';
        r = EINGAENGE_SENDEN(0);
        Delay(STOP_DAUER);
        // After a failed first write the image keeps '0' in mode 0 too, and nothing more is sent.
        if (r == 0) {
            if (mode == 0)
                bild[STOP_EINGANG] = '1';
            r = EINGAENGE_SENDEN(0);
        }
    }
    // Also after a failed write: the dialog goes on with its own axis.
    adressieren(achse);
    return r;
}
