// The network of MODELLNETZ() as the program holds it once connected: the
// master in slot 0 and nodes 2 and 5 behind it, each identified.
#pragma once

#include "communication/Betriebsmodus.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"

#include <utility>

// Over a base that takes the emulator's settings: Netzstrecke, or a
// fixture of the link with more of its own set-up beneath.
template <class Basis> class Netzlage : public Basis
{
  protected:
    Netzlage() : Basis(MODELLNETZ()) {}
    // The same network of cards of another kind.
    explicit Netzlage(emu::CardSpec spec) : Basis(MODELLNETZ({0, 2, 5}, std::move(spec))) {}
    void SetUp() override
    {
        Basis::SetUp();
        netzBetrieb = 1;
        netzOnline = 1;
        netzKonfig = "30200200000000000";
        for (int slot : {0, 2, 5})
            this->alsIdentifiziert(this->karte(slot).spec(), slot);
        INIT_NETZ_ACHSEN();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        Basis::TearDown();
    }
};

using Netzstrecke = Netzlage<KartenStrecke>;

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
