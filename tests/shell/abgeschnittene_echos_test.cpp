// Writes whose echo the card cuts, once or on every answer, for each kind
// of write of the mode changes, the profile transfer, the test travel of
// the generator, the recording and the live edits of the dialogs. A cut
// echo is written again and the card holds what was sent; an echo that
// stays cut ends with the link error in the user's language and the card
// off line, never as done.
#include "analysis/Vorgabewerte.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Profilfahrt.h"
#include "communication/Profiluebertragung.h"
#include "communication/Werttext.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Streckenlagen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace abgeschnittene_echos
{

// One kind of write under its fault: `befehl` the command of the frame,
// `skip` the answers let through before it (an earlier write of the same
// command), `mal` 1 once or -1 on every answer. A cut echo waits out the
// time-out; where a transfer raises it for long (the EEPROM store) the
// echo comes wrong instead, which fails at once.
struct Schreibfall {
    const char *name;
    int befehl;
    int skip = 0;
    emu::FaultKind art = emu::FaultKind::CutText;
    int mal = 1;
    int variante = 0; // what the suite does with the write
};

std::vector<Schreibfall> beideMale(std::vector<Schreibfall> arten)
{
    std::vector<Schreibfall> f;
    for (Schreibfall a : arten) {
        a.mal = 1;
        f.push_back(a);
        a.mal = -1;
        f.push_back(a);
    }
    return f;
}

std::string fallName(const ::testing::TestParamInfo<Schreibfall> &info)
{
    std::string n = std::string(info.param.mal == 1 ? "once_" : "always_") + info.param.name;
    for (char &c : n)
        if (c == ' ')
            c = '_';
    return n;
}

const std::string LINKFEHLER = "Please check or reset\nthe axis controller!";

class Echoschnitt : public Dialogstrecke, public ::testing::WithParamInterface<Schreibfall>
{
  protected:
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        sprache = 1;
    }
    bool einmal() const { return GetParam().mal == 1; }
    void schneiden()
    {
        const Schreibfall &f = GetParam();
        link.emu.setFaults({{.kind = f.art, .command = f.befehl, .skip = f.skip, .times = f.mal}});
    }
    // The transfer under the fault, each message answered by its OK.
    int unter(const std::function<int()> &uebertragung)
    {
        schneiden();
        ScriptAnswers(std::vector<Answer>(6, Press(MELDUNG_OK)));
        const int r = uebertragung();
        ClearAnswers();
        getroffen = link.emu.faultHits(0);
        link.emu.clearFaults();
        return r;
    }
    bool linkfehlerGemeldet() const
    {
        for (const ShownWindow &w : ShownWindows())
            if (w.kind >= 0 && w.text == LINKFEHLER)
                return true;
        return false;
    }
    // Once: done, on line, nothing told. Always: not done, off line, told.
    void wieDerFallSagt(bool erledigt)
    {
        EXPECT_GT(getroffen, 0) << "the write was cut";
        if (einmal()) {
            EXPECT_TRUE(erledigt) << "a cut echo is written again";
            EXPECT_EQ(onlineFlag[0], '1');
            EXPECT_FALSE(linkfehlerGemeldet());
            return;
        }
        EXPECT_FALSE(erledigt) << "never done";
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_TRUE(linkfehlerGemeldet()) << "told in the user's language";
    }
    const KurzePausen pausen; // about what is sent again, not how long the link waits
    int getroffen = 0;
};

// --- mode changes ----------------------------------------------------------------------------

constexpr int OFFEN = 0;    // open loop on both axes of the card
constexpr int TESTLAUF = 1; // test travel of one axis

class Betriebsartschnitt : public Echoschnitt
{
  protected:
    void SetUp() override
    {
        Echoschnitt::SetUp();
        ASSERT_EQ(DEFAULT_WERTE(), 0);
        kartenFaktoren();
        digEin[0] = "112112222222222222";
        digEinGesendet = digEin[0].sv();
        gespeichert = digEin;
        gewaehlteKarte = 0;
        gewaehlteAchse = 0;
        achse(0);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        MODUS_WECHSEL(0, digEin, 1);
        Echoschnitt::TearDown();
    }
    DigEinBilder gespeichert;
};

TEST_P(Betriebsartschnitt, TheSwitchIsTakenOrFailsWithTheLinkError)
{
    const bool offen = GetParam().variante == OFFEN;
    const int r = unter([&] {
        return offen ? OPENLOOP_EIN_AUS(1, gespeichert, 1) : HAND_EINRICHTEN_EIN_AUS(MODUS_TEST_EINZEL, gespeichert);
    });
    wieDerFallSagt(r == 0);
    if (einmal()) {
        EXPECT_EQ(betriebsModus[0], offen ? '1' : '3');
        EXPECT_EQ(karte().modes().mode(), offen ? emu::Mode::OpenLoop : emu::Mode::TestSingle);
        if (offen) {
            EXPECT_EQ(aufKarte(0, PRESET_TO_MC, 0x22), std::string("0"));
            EXPECT_EQ(aufKarte(1, PRESET_TO_MC, 0x22), std::string("0")) << "the second axis switched too";
        }
    } else {
        EXPECT_EQ(r, MODUS_GESCHEITERT);
        EXPECT_EQ(betriebsModus[0], '0') << "a card broken off stays automatic";
    }
}

INSTANTIATE_TEST_SUITE_P(Schreiben, Betriebsartschnitt,
                         ::testing::ValuesIn(beideMale({
                             {.name = "axis selection", .befehl = PARA_GRP_B_TO_MC, .variante = OFFEN},
                             {.name = "valve currents", .befehl = PRESET_TO_MC, .variante = OFFEN},
                             {.name = "input image", .befehl = PARA_GRP_K_TO_MC, .variante = OFFEN},
                             {.name = "control mode", .befehl = PRESET_TO_MC, .variante = TESTLAUF},
                             {.name = "test image", .befehl = PARA_GRP_K_TO_MC, .variante = TESTLAUF},
                         })),
                         fallName);

} // namespace abgeschnittene_echos
