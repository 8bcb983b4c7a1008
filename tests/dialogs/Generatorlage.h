// The profile generator's fixture against a card on the emulator: the
// store holds one profile of three records, the same as the card's, whose
// emulated axis travels twenty times as fast as a real one.
#pragma once

#include "emulator/Emulator.h"
#include "emulator/Profiles.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <cmath>
#include <string>

class Generator : public Dialogstrecke
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        INIT_PROFILE();
        agesch[0] = agesch[1] = 1000;
        abesch[0] = abesch[1] = 100000;
        cbegr[0] = cbegr[1] = 0;
        sollSigTyp[0] = 10;
        wegEinheit[0] = wegEinheit[1] = 1;
        tippSchritt = -0.1;
        // Start at 5, on to 20 (with a stop) and back to 8.
        PROFIL_ANHAENGEN(
            0, {SATZ(5, 100, 1000, 1000), SATZ(20, 100, 1000, 1000, 0.2), SATZ(8, 100, 1000, 1000)});
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                      {"20000", "100000", "1000000", "1000000", "0.2", "0"},
                                      {"8000", "100000", "1000000", "1000000", "0", "0"}};
            c.profiles.storeToEeprom();
            c.drive.timeScale = 20.0;
        });
        link.emu.clearLog();
    }
    void TearDown() override
    {
        INIT_PROFILE();
        tippSchritt = -0.1;
        Dialogstrecke::TearDown();
    }
    emu::Profile aufKarteProfil(int p)
    {
        emu::Profile r;
        link.emu.withCard(emu::Emulator::WIRED,
                          [&](emu::Card &c) { r = c.profiles.profiles[std::size_t(p)]; });
        return r;
    }
    double kartenwert(int p, int i, int feld)
    {
        const emu::Profile pr = aufKarteProfil(p);
        return i < int(pr.size()) ? std::stod(pr[std::size_t(i)][std::size_t(feld)]) : -1;
    }
    int anfragen(int code)
    {
        int n = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { n = c.profiles.requests(code); });
        return n;
    }
    double lage()
    {
        double p = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { p = c.drive.position(0); });
        return p;
    }
    // Waits (the window standing still) until the emulated axis is at raw.
    uitest::Answer bisLage(double raw)
    {
        return uitest::Do([this, raw](int) {
            WARTEN_BIS([&] { return std::abs(lage() - raw) <= 0.5; }, 30, [] { Delay(0.02); });
            EXPECT_NEAR(lage(), raw, 0.5);
        });
    }
    static int wertVon(int panel, int ctrl)
    {
        int v = 0;
        GetCtrlVal(panel, ctrl, &v);
        return v;
    }
    static int sichtbarIn(int panel, int ctrl)
    {
        int v = -1;
        GetCtrlAttribute(panel, ctrl, Attr::Visible, &v);
        return v;
    }
};
