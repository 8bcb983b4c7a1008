// The card that scripts/run.sh plays: its preset file holds a parameter set
// the program accepts, so a start against it ends with the card on line.
// VEXO_DEMO_SCHREIBEN=FILE writes the file anew from the program's defaults.
// Played as qm-emulator plays it, its axes move by hand, under the valve,
// on the controller's test travel and on the generator's runs, one move
// on from where the last left the axis, and Axis values shows where they are.
#include "emulator/ModelCard.h"
#include "emulator/Preset.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "resources/generator.h"
#include "resources/live.h"
#include "resources/main.h"
#include "resources/regler.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/HauptmenueTabellen.h"
#include "shell/Vexo.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace demokarte
{

const std::string demoDatei = std::string(VEXO_QUELLE) + "/emulator/demo/QM4KG.set";

class DemoVorgaben : public Kartenstart
{
};

TEST_F(DemoVorgaben, TheDefaultsWrittenToTheCardGiveThePresetFile)
{
    std::string bild;
    ASSERT_TRUE(link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { bild = emu::dumpPresets(c); }));
    ASSERT_FALSE(bild.empty());
    if (const char *ziel = std::getenv("VEXO_DEMO_SCHREIBEN")) {
        std::ofstream out(ziel);
        out << "# Card image of the run script's demo card: the program's defaults for a\n"
               "# QM4KG, written by the test demokarte_test with VEXO_DEMO_SCHREIBEN set.\n"
            << bild;
        ASSERT_TRUE(out.good());
    }
    std::vector<emu::Preset> presets;
    std::string fehler;
    ASSERT_TRUE(emu::loadPresets(demoDatei, presets, fehler)) << fehler;
    std::vector<emu::Preset> jetzt;
    std::istringstream zeilen(bild);
    for (std::string z; std::getline(zeilen, z);) {
        emu::Preset p;
        ASSERT_TRUE(emu::parsePreset(z, p)) << z;
        jetzt.push_back(p);
    }
    EXPECT_EQ(presets.size(), jetzt.size()) << "the defaults changed: write the preset file anew";
}

class DemoKarte : public uitest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::vector<emu::Preset> presets;
        std::string fehler;
        ASSERT_TRUE(emu::loadPresets(demoDatei, presets, fehler)) << fehler;
        ASSERT_TRUE(emu::applyPresets(link.emu, presets, fehler)) << fehler;
        START_AUSGANGSLAGE(link);
        daten.schreiben("1201\n1\n1\n");
    }
    void TearDown() override
    {
        ::unsetenv("VEXO_COM1");
        INIT_PROFILE();
        UiTest::TearDown();
    }
    Datenordner daten;
    EmulatorPort link{alsProgramm()};
    // The card as qm-emulator plays it: its axes run their profiles.
    static emu::EmulatorSettings alsProgramm()
    {
        emu::EmulatorSettings s = MODELLKARTE();
        s.profileDrive = true;
        return s;
    }
    // Position 1 of the test travel, its speed and ramps (raw units) as the
    // user set them on the card.
    void fahrwerteAufKarte()
    {
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            auto &m = dynamic_cast<emu::ModelCard &>(c);
            for (int axis = 0; axis < 2; ++axis)
                for (auto [code, text] : {std::pair{0x20, "1000000"},
                                          {0x21, "1000000"},
                                          {0x22, "2000"},
                                          {0x23, "0"},
                                          {0x24, "20000"}})
                    m.setIn(axis, 0xD5, code, 0, text);
        });
    }
    // Where the card's axis is: the one position all its drives move, each
    // brought up to now as for an answer of the card.
    double profilLage()
    {
        double p = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
            c.catchUp();
            p = c.drive.position(0);
        });
        return p;
    }
};

TEST_F(DemoKarte, StartsOnLineWithoutAnyCorrection)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(kartentyp[0], "QM4KG");
    EXPECT_EQ(datenGeaendert[0], '0');
}

// What a test does on each turn of a window's loop while a drive moves the axis.
using Nebenbei = std::function<void()>;

// Answers that let the window's loop run for about `sekunden`.
std::vector<uitest::Answer> laufenLassen(double sekunden, const Nebenbei &nebenbei = {})
{
    std::vector<uitest::Answer> a;
    for (double t = 0; t < sekunden; t += 0.1)
        a.push_back(uitest::Do([nebenbei](int) {
            Delay(0.1);
            if (nebenbei)
                nebenbei();
        }));
    return a;
}

void anhaengen(std::vector<uitest::Answer> &a, const std::vector<uitest::Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
}

// The position Analyses > Axis values shows after a while.
double achswertGezeigt()
{
    double gezeigt = 0;
    std::vector<uitest::Answer> a = laufenLassen(1.0);
    a.push_back(uitest::Do([&](int p) { GetCtrlVal(p, P_DATEN_ISTWERT, &gezeigt); }));
    a.push_back(uitest::Press("OK_TASTE"));
    uitest::ScriptAnswers(a);
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_ACHSDATEN), 1);
    return gezeigt;
}

// Commands > Hand control: Rapid traverse Forward held for a while.
void vorwaertsVonHand(const Nebenbei &nebenbei = {})
{
    std::vector<uitest::Answer> a = {uitest::Press("VORWAERTS")};
    anhaengen(a, laufenLassen(1.0, nebenbei));
    a.push_back(uitest::Press("VORWAERTS"));
    a.push_back(uitest::Press("SCHLIESSEN_TASTE"));
    uitest::ScriptAnswers(a);
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_HANDBETRIEB), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
}

// Commands > Hand control: Rapid traverse Forward held until lage() has
// passed bis. Held for a time instead, a loaded machine would take the axis
// further, beyond the range of what is sent to it after.
void vorwaertsVonHandBis(const std::function<double()> &lage, double bis, const Nebenbei &nebenbei)
{
    const auto vorbei = [&](int) {
        nebenbei();
        return lage() >= bis;
    };
    const auto loslassen = [] {
        uitest::ScriptAnswers({uitest::Press("VORWAERTS"), uitest::Press("SCHLIESSEN_TASTE")});
    };
    uitest::ScriptAnswers({uitest::Press("VORWAERTS"), uitest::wartenBis(vorbei, loslassen)});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_HANDBETRIEB), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
}

// Parameters > Controller: the test travel enabled, Go to Pos1 until the
// card reports the axis there, OK.
void testfahrtNachPos1(const Nebenbei &nebenbei = {})
{
    int startNachEnde = -1;
    uitest::ScriptAnswers(
        {uitest::Press("TESTFAHREN"), uitest::Press("STARTPOS1"),
         uitest::wartenBis(
             [&](int p) {
                 if (nebenbei)
                     nebenbei();
                 int ein = -1;
                 GetCtrlVal(p, P_REGPAR_STARTPOS1, &ein);
                 return ein == 0;
             },
             [&] {
                 uitest::ScriptAnswers(
                     {uitest::Do([&](int p) { GetCtrlVal(p, P_REGPAR_STARTPOS1, &startNachEnde); }),
                      uitest::Press("OK_TASTE")});
             })});
    const MenueAktion *regler = AKTION_ZU_NAME("ParRegler");
    ASSERT_NE(regler, nullptr);
    regler->ausfuehren();
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    EXPECT_EQ(startNachEnde, 0) << "the card reported the axis in position";
}

// Profiles > Generator: the drive enabled, a direct move to `ziel` until
// the card reports it reached (jogging opens), Cancel.
void generatorFaehrtNach(double ziel, const Nebenbei &nebenbei = {})
{
    bool erreicht = false;
    uitest::ScriptAnswers({uitest::TypeInto("SOLLPOS", std::to_string(ziel)), uitest::PressKey("Tab"),
                           uitest::Press("FREIG"), uitest::Press("GOTO_SOLLPOS"),
                           uitest::wartenBis(
                               [&](int p) {
                                   if (nebenbei)
                                       nebenbei();
                                   return uitest::CtrlInt(p, P_GENERAT_VOR, Attr::Dimmed) == 0;
                               },
                               [&] {
                                   erreicht = true;
                                   uitest::ScriptAnswers({uitest::Press("ABBR_TASTE")});
                               })});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_GENERATOR), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    EXPECT_TRUE(erreicht) << "the card reported the target reached";
}

// Profiles > Generator: the drive enabled, the whole profile run until the
// card reports its end, Cancel.
void ganzesProfil()
{
    bool geendet = false;
    uitest::ScriptAnswers({uitest::Press("FREIG"), uitest::Press("PROFIL_GANZ"), uitest::Press("START"),
                           uitest::wartenBis(
                               [](int p) {
                                   int start = -1;
                                   GetCtrlVal(p, P_GENERAT_START, &start);
                                   return start == 0;
                               },
                               [&] {
                                   geendet = true;
                                   uitest::ScriptAnswers({uitest::Press("ABBR_TASTE")});
                               })});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_GENERATOR), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    EXPECT_TRUE(geendet) << "the card reported the profile's end";
}

// Commands > Hand control, Rapid traverse Forward held, then Analyses > Axis
// values: the axis has moved and the window shows where it is.
TEST_F(DemoKarte, RapidForwardMovesTheAxisAndTheAxisValuesShowIt)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    vorwaertsVonHand();
    double gefahren = 0;
    ASSERT_TRUE(link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
        gefahren = dynamic_cast<emu::ModelCard &>(c).handPosition(0);
    }));
    EXPECT_GT(gefahren, 0.0) << "the card's axis moved";

    EXPECT_GT(achswertGezeigt(), 0.0) << "Axis values show the position the axis went to";
}

// Commands > Valve Operation: coil A driven at half current for a while
// moves the axis in open loop, and Axis values shows it.
TEST_F(DemoKarte, TheValveActuationMovesTheAxis)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    std::vector<uitest::Answer> a = {uitest::Press("TASTE_JA"), uitest::Do([](int p) {
                                         SetCtrlVal(p, P_VENTBET_STROM_1, 50);
                                         UserCommit(p, P_VENTBET_STROM_1);
                                     }),
                                     uitest::Press("START_1")};
    anhaengen(a, laufenLassen(1.0));
    a.push_back(uitest::Press("START_1"));
    a.push_back(uitest::Press("ABBR_TASTE"));
    uitest::ScriptAnswers(a);
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_VENTIL_BETAETIGUNG), 1);
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    EXPECT_GT(achswertGezeigt(), 0.0) << "Axis values show where the valve drove the axis";
}

// Profiles > Generator: a direct move to a typed target ends, the axis
// where it was sent, and jogging opens.
TEST_F(DemoKarte, TheGeneratorsDirectMoveEnds)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    sollSigTyp[nrAktA] = 10; // the setpoint from the profile generator
    generatorFaehrtNach(7);
    EXPECT_GT(profilLage(), 0.0);
}

// The controller's test travel moves the axis to position 1, and Axis
// values shows it there.
TEST_F(DemoKarte, TheTestTravelMovesTheAxisAndTheAxisValuesShowIt)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    fahrwerteAufKarte();
    testfahrtNachPos1();
    EXPECT_GT(profilLage(), 0.0) << "the card's axis travelled";
    EXPECT_GT(achswertGezeigt(), 0.0) << "Axis values show the position the test travel went to";
}

// The controller's test travel after a whole profile of the generator: the
// card reports the axis in position again, the profile's end no longer.
TEST_F(DemoKarte, AfterAWholeProfileTheTestTravelEnds)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    fahrwerteAufKarte();
    sollSigTyp[nrAktA] = 10; // the setpoint from the profile generator
    agesch[0] = 1000;        // the drive's limits take the records
    abesch[0] = 100000;
    INIT_PROFILE();
    PROFIL_ANHAENGEN(0, {SATZ(5, 100, 1000, 1000), SATZ(8, 100, 1000, 1000)});
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                  {"8000", "100000", "1000000", "1000000", "0", "0"}};
    });
    ganzesProfil();
    EXPECT_DOUBLE_EQ(profilLage(), 8000.0) << "the profile's last target";
    testfahrtNachPos1();
    EXPECT_DOUBLE_EQ(profilLage(), 2000.0) << "position 1";
}

// Whether the way a drive took, its positions looked at on the turns of
// its window, led from `von` to `jetzt` without a jump: each look on from
// the last in the one direction, and at least one on the way between.
bool gingVon(double von, std::vector<double> weg, double jetzt)
{
    weg.insert(weg.begin(), von);
    weg.push_back(jetzt);
    const bool stetig =
        jetzt > von ? std::is_sorted(weg.begin(), weg.end()) : std::is_sorted(weg.rbegin(), weg.rend());
    const bool unterwegs = std::any_of(weg.begin(), weg.end(), [&](double p) {
        return std::min(von, jetzt) < p && p < std::max(von, jetzt);
    });
    return jetzt != von && stetig && unterwegs;
}

// The card has one axis: a move by hand goes on from where the test
// travel left it, the generator's move from where the hand left it, and
// a test travel after them from there back to position 1; the position
// never jumps back.
TEST_F(DemoKarte, EachDriveGoesOnFromWhereTheLastLeftTheAxis)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    fahrwerteAufKarte();
    sollSigTyp[nrAktA] = 10; // the setpoint from the profile generator
    std::vector<double> weg;
    const Nebenbei merken = [&] { weg.push_back(profilLage()); };
    const auto gefahren = [&](double von) {
        const bool ok = gingVon(von, weg, profilLage());
        weg.clear();
        return ok;
    };

    testfahrtNachPos1(merken);
    EXPECT_TRUE(gefahren(0.0)) << "the test travel went from the start to position 1";
    const double pos1 = profilLage();
    const double pos1Gezeigt = achswertGezeigt();
    ASSERT_GT(pos1Gezeigt, 0.0);

    // Five times as far as position 1 lies from the start, a few tenths of
    // a second: the generator's target half as far again stays within what
    // it may be sent.
    vorwaertsVonHandBis([&] { return profilLage(); }, 5 * pos1, merken);
    EXPECT_TRUE(gefahren(pos1)) << "the hand drive went on from position 1";
    const double vonHand = profilLage();
    const double vonHandGezeigt = achswertGezeigt();
    EXPECT_GT(vonHandGezeigt, pos1Gezeigt);

    generatorFaehrtNach(vonHandGezeigt * 1.5, merken);
    EXPECT_TRUE(gefahren(vonHand)) << "the generator went on from where the hand left the axis";
    const double vomGenerator = profilLage();
    EXPECT_GT(vomGenerator, vonHand);
    EXPECT_NEAR(achswertGezeigt(), vonHandGezeigt * 1.5, vonHandGezeigt * 0.01)
        << "at the generator's target";

    testfahrtNachPos1(merken);
    EXPECT_TRUE(gefahren(vomGenerator)) << "the test travel came back from the generator's target";
    EXPECT_DOUBLE_EQ(profilLage(), pos1);
    EXPECT_NEAR(achswertGezeigt(), pos1Gezeigt, 1e-3) << "the test travel went back to position 1";
}

TEST(Presets, AMalformedLineIsRefusedWithItsLineNumber)
{
    const std::string datei = ::testing::TempDir() + "/kaputt.set";
    std::ofstream(datei) << "# comment\n\n0:0:0xD2:0x21=1.5\n0:0:D2=1\n";
    std::vector<emu::Preset> presets;
    std::string fehler;
    EXPECT_FALSE(emu::loadPresets(datei, presets, fehler));
    EXPECT_NE(fehler.find(":4:"), std::string::npos) << fehler;
    EXPECT_FALSE(emu::loadPresets(datei + ".fehlt", presets, fehler));
}

} // namespace demokarte
