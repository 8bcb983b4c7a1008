// The movement characters of the manual-operation window.
#include "analysis/Handbetrieb.h"

#include <initializer_list>

void HAND_BEWEGUNG_SETZEN(Text<32> &bild, int bewegung)
{
    // Starts at the present length: 10 characters gain '2' at 10 to 17 and keep 0 to 9. It must
    // precede the clearing, or movement positions could stay '2'.
    for (std::size_t i = bild.sv().size(); i < HAND_BILD_LAENGE; ++i)
        bild[i] = '2';
    for (std::size_t i : {HAND_VOR, HAND_RUECK, HAND_EILGANG, HAND_REF_SUCHEN})
        bild[i] = '0';
    switch (bewegung) {
    case HAND_EIL_VOR:
        // Rapid adds HAND_EILGANG to the direction: positions 9 and 11, against 9 alone for creep.
        bild[HAND_VOR] = bild[HAND_EILGANG] = '1';
        break;
    case HAND_EIL_RUECK:
        bild[HAND_RUECK] = bild[HAND_EILGANG] = '1';
        break;
    case HAND_SCHLEICH_VOR:
        bild[HAND_VOR] = '1';
        break;
    case HAND_SCHLEICH_RUECK:
        bild[HAND_RUECK] = '1';
        break;
    case HAND_REFERENZ:
        bild[HAND_REF_SUCHEN] = '1';
        break;
    default:
        break;
    }
}
