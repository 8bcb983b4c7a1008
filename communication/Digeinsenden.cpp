// The digital-input image of the current card: written whenever it differs
// from what the card was last sent.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Serhand.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "parameter/Modellhaken.h"

#include <array>
#include <cstdio>

#include <fmt/core.h>

// Does nothing and returns 0 when the card number is out of range or the card is not on line.
// modus 1 sends in any case, modus 0 only on a change; another value only records the image.
int DIGEIN_SENDEN_1(int modus, int befehl, int sanduhr)
{
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[QM4_nummer] != '1')
        return 0;
    // Switched on, and later off, only when it was off on entry, so a caller's wait cursor stays.
    const bool cursorAn = sanduhr != 0 && modellHaken.sanduhrZustand() == 0;
    if (cursorAn)
        modellHaken.sanduhrSetzen(1);
    const auto bild = digEin[QM4_nummer].sv().substr(0, DIGEIN_GESENDET_LAENGE);
    // Compared before the assignment below, which makes both sides equal.
    const bool anders = digEinGesendet.sv() != bild;
    digEinGesendet = bild;
    int ergebnis = 0;
    if (modus == 1 || (modus == 0 && anders)) {
        STEUER_BEFEHLE(MC_ON, 0);
        if (testAusgabe) {
            fmt::print("\n\n-->SENDEN Gruppe K");
            std::fflush(stdout);
        }
        std::array<int, 35> flags{};
        flags[1] = 1;
        ergebnis = GRUPPE_SENDEN(befehl, flags, {}, 1, 0);
        STEUER_BEFEHLE(MC_OFF, 0);
    }
    if (cursorAn)
        modellHaken.sanduhrSetzen(0);
    return ergebnis;
}
