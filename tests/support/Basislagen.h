// Set-ups that a test of the link alone and a test with the windows share:
// each a fixture template over its base (Kartenleitung or KartenStrecke,
// ::testing::Test or uitest::UiTest), so the two fixtures cannot drift.
#pragma once

#include "analysis/Vorgabewerte.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Werttext.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "tests/support/Ausgangslage.h"

#include <gtest/gtest.h>

// The digital-input image of a card in automatic mode: enable on,
// automatic, single axis, every other input free.
inline constexpr const char *AUTOMATIKBILD = "112112222222222222";

// The wired card with the default parameter set and its scale constants,
// axis 0 chosen, the card's log cleared.
template <class Basis> class Vorgabelage : public Basis
{
  protected:
    using Basis::Basis;
    void SetUp() override
    {
        Basis::SetUp();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
        this->kartenFaktoren();
        this->achse(0);
        this->link.emu.clearLog();
    }
};

// The same card in automatic mode (AUTOMATIKBILD), card and axis 0
// selected; gespeichert the image as the mode switches keep it. Back to
// automatic after.
template <class Basis> class Automatiklage : public Vorgabelage<Basis>
{
  protected:
    using Vorgabelage<Basis>::Vorgabelage;
    void SetUp() override
    {
        Vorgabelage<Basis>::SetUp();
        digEin[0] = AUTOMATIKBILD;
        digEinGesendet = digEin[0].sv();
        gespeichert = digEin;
        gewaehlteKarte = 0;
        gewaehlteAchse = 0;
    }
    void TearDown() override
    {
        MODUS_WECHSEL(0, digEin, 1);
        Vorgabelage<Basis>::TearDown();
    }
    DigEinBilder gespeichert;
};

// The same card with no digital image sent yet; the transfer mode put
// back after.
template <class Basis> class Sendelage : public Vorgabelage<Basis>
{
  protected:
    using Vorgabelage<Basis>::Vorgabelage;
    void SetUp() override
    {
        Vorgabelage<Basis>::SetUp();
        digEinGesendetAlt = "";
        digAusGesendetAlt = "";
    }
    void TearDown() override
    {
        uebertragungsModus = 0;
        Vorgabelage<Basis>::TearDown();
    }
};

// Every network axis with resolution 0.001 and the same speed limits, no
// current limit: the values a profile is checked against and sent with.
template <class Basis> class Profillage : public Basis
{
  protected:
    using Basis::Basis;
    void SetUp() override
    {
        Basis::SetUp();
        for (int a = 0; a < ANZ_NETZACHSEN; ++a) {
            istAufl[a] = 0.001;
            agesch[a] = 1000.0;
            abesch[a] = 5000.0;
            cbegr[a] = 0;
        }
        this->link.emu.clearLog();
    }
};

// Single-card operation on slot 0 with both axes, no actual signal kind
// and no resolution yet; everything put back after.
template <class Basis> class Grenzwertlage : public Basis
{
  protected:
    void SetUp() override
    {
        Basis::SetUp();
        AUSGANGSLAGE();
        anzHwAchsen[0] = 2;
        achsAktiv[0] = 3;
        INIT_NETZ_ACHSEN();
        istSigTyp.fill(0);
        istAufl.fill(0.0);
    }
    void TearDown() override
    {
        AUSGANGSLAGE();
        Basis::TearDown();
    }
};
