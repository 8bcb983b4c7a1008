// What the tests of finding and identifying a card share: the slot as
// before any connection and the card put on the line.
#pragma once

#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "platform/Serial.h"
#include "tests/support/Kartenleitung.h"

#include <memory>
#include <string>
#include <utility>

// The fixture on either base: Kartenleitung (no windows) or KartenStrecke.
template <class Strecke> class VerbindungsLage : public Strecke
{
  protected:
    VerbindungsLage() = default;
    explicit VerbindungsLage(emu::EmulatorSettings s) : Strecke(std::move(s)) {}
    void karteSetzen(emu::CardSpec spec)
    {
        this->link.emu.setCard(std::make_unique<emu::ModelCard>(0, std::move(spec)));
    }
    void SetUp() override
    {
        Strecke::SetUp();
        unbekannt(0);
        this->link.emu.clearLog();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        gewaehlteKarte = gewaehlteAchse = -1;
        Strecke::TearDown();
    }
    // The slot as before any connection.
    static void unbekannt(int slot)
    {
        onlineFlag[slot] = '0';
        kartentyp[slot] = "";
        kartentypNr[slot] = '0';
        kommStufe[slot] = '/';
        QM4_SW_Version[slot] = "";
        hwKonfig[slot] = "";
    }
    static bool portOffen() { return GetInQLen(comPort) >= 0; }
    // What SELECT_PAR_DEFAULT gives for the hardware configuration.
    static std::string hwVorgabe()
    {
        Text<16> t;
        SELECT_PAR_DEFAULT(&t, 5, 0);
        return std::string(t.sv());
    }
};
