// The network of MODELLNETZ() as the program holds it once connected: the
// master in slot 0 and nodes 2 and 5 behind it, each identified.
#pragma once

#include "communication/Betriebsmodus.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"

#include <utility>

class Netzstrecke : public KartenStrecke
{
  protected:
    Netzstrecke() : KartenStrecke(MODELLNETZ()) {}
    // The same network of cards of another kind.
    explicit Netzstrecke(emu::CardSpec spec) : KartenStrecke(MODELLNETZ({0, 2, 5}, std::move(spec))) {}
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

// The same network for the windows that switch operating modes: every card
// in automatic mode, its input image as read (every input free).
class NetzModusstrecke : public Netzstrecke
{
  protected:
    void SetUp() override
    {
        Netzstrecke::SetUp();
        betriebsModus.fill('0');
        for (int slot : {0, 2, 5})
            digEin[slot] = std::string(18, '2');
    }
    void TearDown() override
    {
        betriebsModus.fill('0');
        Netzstrecke::TearDown();
    }
};
