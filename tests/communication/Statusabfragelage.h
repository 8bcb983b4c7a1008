// What the tests of the status polls and the network error handling
// share: the card read (polling allowed, the link idle), its network role,
// and a network of a master in slot 0 and a node card in slot 3.
#pragma once

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Messdaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "tests/support/Kartenleitung.h"

#include <string>
#include <utility>

// The fixture on either base: Kartenleitung (no windows) or KartenStrecke.
template <class Strecke> class StatusabfrageLage : public Strecke
{
  protected:
    StatusabfrageLage() = default;
    explicit StatusabfrageLage(emu::EmulatorSettings s) : Strecke(std::move(s)) {}
    void SetUp() override
    {
        Strecke::SetUp();
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1'; // the card has been read
        statusZeichen[SZ_PHASE] = '0';
        this->link.emu.clearLog();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        gewaehlteKarte = gewaehlteAchse = -1;
        data_netzstatus = 0;
        Strecke::TearDown();
    }
    static void rolle(char r) { hwKonfig[0][12] = r; }
    bool stumm() const { return this->fromPc().empty(); }
    // Whether the first byte on the wire was the link test's probe.
    bool mitVerbindungstest() const { return !stumm() && this->fromPc()[0] == static_cast<char>(MC_OFF); }
};

inline emu::EmulatorSettings masterUndKnoten()
{
    emu::EmulatorSettings s = EmulatorPort::unpaced();
    s.netzIds = {0, 3};
    s.model = emu::cardSpec("QM4KK", ';');
    return s;
}

// The network on the fixture Abfrage (a StatusabfrageLage), connected.
template <class Abfrage> class NetzabfrageLage : public Abfrage
{
  protected:
    NetzabfrageLage() : Abfrage(masterUndKnoten()) {}
    void SetUp() override
    {
        Abfrage::SetUp();
        verbinden();
    }
    // Connected, the second axis of the node card current and addressed.
    void verbinden()
    {
        netzBetrieb = netzOnline = 1;
        netzKonfig = "30020000000000000";
        for (int slot : {0, 3})
            this->alsIdentifiziert(this->karte(slot).spec(), slot);
        QM4_nummer = 3;
        nrAktiveAchse = 1;
        nrAktA = NR_NETZ_ACHSE(3, 1, 0);
        gewaehlteKarte = gewaehlteAchse = -1;
        statusZeichen[SZ_NETZ_MELDUNG] = '0';
        ASSERT_EQ(ACHS_WECHSEL(0), 1);
        ASSERT_EQ(this->link.emu.addressedNode(), 3);
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '0';
        this->link.emu.clearLog();
    }
};
