// The network of MODELLNETZ() as the program holds it once connected: the
// master in slot 0 and nodes 2 and 5 behind it, each identified.
#pragma once

#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"

class Netzstrecke : public KartenStrecke
{
  protected:
    Netzstrecke() : KartenStrecke(MODELLNETZ()) {}
    void SetUp() override
    {
        KartenStrecke::SetUp();
        netzBetrieb = 1;
        netzOnline = 1;
        netzKonfig = "30200200000000000";
        for (int slot : {0, 2, 5})
            alsIdentifiziert(karte(slot).spec(), slot);
        INIT_NETZ_ACHSEN();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        KartenStrecke::TearDown();
    }
};
