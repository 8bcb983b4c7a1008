// The parameter values the controller and valve dialog tests start from,
// shared by the dialogs' own tests and the failure sweeps through them.
#pragma once

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

#include <cstddef>

// Both axes: both sets of gains, the test travel values within wide
// limits, the drive unlimited, the controller a position controller;
// the positive set shown.
inline void REGLERDIALOG_WERTE()
{
    for (int a = 0; a < 2; ++a) {
        for (int s = 0; s < 2; ++s) {
            stellVer[a][s] = 10;
            pAnteil[a][s] = 20;
            iZeit[a][s] = 1;
            iAnteil[a][s] = 5;
            dAnteil[a][s] = 0;
        }
        regGeschw[a] = 50;
        regBeschl[a] = regVerzoeg[a] = 500;
        regPos1[a] = 0;
        regPos2[a] = 10;
        agesch[a] = 100;
        abesch[a] = 1000;
        cbegr[a] = 0;
        negWegBegr[a] = -100;
        posWegBegr[a] = 100;
        reglertyp[0][std::size_t(a)] = '0';
    }
    regParGruppe = 0;
}

// Both axes: a proportional valve of 100..1000 mA, dither at 100 Hz, the
// controller on.
inline void VENTILDIALOG_WERTE()
{
    for (int a = 0; a < 2; ++a) {
        ventiltyp[a] = '0';
        imin_A[a] = imin_B[a] = 100;
        imax_A[a] = imax_B[a] = 1000;
        ditherFreq[a] = 100;
        reglerEin[a] = 1;
    }
}
