// What the tests of the descriptor lists share: the lists cleared as at
// the start of a connection and the lists the emulated card holds.
#pragma once

#include "communication/Deskriptor.h"
#include "communication/Linkglobals.h"
#include "parameter/Parwerte.h"
#include "tests/support/Kartenleitung.h"

#include <fmt/core.h>
#include <string>
#include <utility>
#include <vector>

using Records = std::vector<std::vector<std::string>>;

// Every list of both buses and axes empty and not read.
inline void DESKRIPTOREN_LEEREN()
{
    b_busWahl = 0;
    analyseKanalGelesen.fill('0');
    ANAL_MESSPAR_INDIV(0);
    for (int bus : {0, 1}) {
        b_busWahl = bus;
        for (int a : {0, 1}) {
            nrAktiveAchse = a;
            BUSPZD_CONFIG_INDIV(0);
        }
    }
    nrAktiveAchse = 0;
    b_busWahl = 0;
}

// The list of command for bus and axis on the wired card.
inline void LISTE_AUF_KARTE(EmulatorPort &link, int command, emu::DescriptorList l, int bus = 0, int axis = 0)
{
    link.emu.withCard(emu::Emulator::WIRED,
                      [&](emu::Card &c) { c.descriptors.list(command, bus, axis) = std::move(l); });
}

// n channels named K0.. with scale i+1, the pointer at `zeiger`.
inline emu::DescriptorList KANAELE(int n, int zeiger)
{
    Records r;
    for (int i = 0; i < n; ++i)
        r.push_back({fmt::format("{}.5", i + 1), "0.01", "2", fmt::format("K{}", i), "mm"});
    emu::DescriptorList l = emu::DescriptorLists::numbered(r);
    l.pointer = zeiger;
    return l;
}

// The fixture on either base: Kartenleitung (no windows) or KartenStrecke.
template <class Strecke> class DeskriptorLage : public Strecke
{
  protected:
    void SetUp() override
    {
        Strecke::SetUp();
        this->achse(0);
        DESKRIPTOREN_LEEREN();
        this->link.emu.clearLog();
    }
    void TearDown() override
    {
        b_busWahl = 0;
        Strecke::TearDown();
    }
    void liste(int command, emu::DescriptorList l, int bus = 0, int axis = 0)
    {
        LISTE_AUF_KARTE(this->link, command, std::move(l), bus, axis);
    }
    static emu::DescriptorList kanaele(int n, int zeiger) { return KANAELE(n, zeiger); }
    int rahmen(int command) const { return this->received(command); }
};
