// The card that scripts/run.sh plays: its preset file holds a parameter set
// the program accepts, so a start against it ends with the card on line.
// VEXO_DEMO_SCHREIBEN=FILE writes the file anew from the program's defaults.
#include "emulator/Preset.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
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
        UiTest::TearDown();
    }
    Datenordner daten;
    EmulatorPort link{MODELLKARTE()};
};

TEST_F(DemoKarte, StartsOnLineWithoutAnyCorrection)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(kartentyp[0], "QM4KG");
    EXPECT_EQ(datenGeaendert[0], '0');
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

} // namespace
