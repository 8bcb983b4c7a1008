// A set read from a card survives a save, a restart of the program and an
// open, value for value.
#include "parameter/Kartendaten.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "communication/Serhand.h"
#include "shell/Parameterladen.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

// The file's lines without the date and time of saving (lines 3 and 4).
std::vector<std::string> werteZeilen()
{
    std::vector<std::string> z;
    std::istringstream s(PARDATEI_TEXT());
    for (std::string l; std::getline(s, l);) {
        z.push_back(l);
    }
    if (z.size() > 4) {
        z.erase(z.begin() + 2, z.begin() + 4);
    }
    return z;
}

class Neustart : public Kartenstart
{
  protected:
    void SetUp() override
    {
        Kartenstart::SetUp();
        ordner = fs::path(::testing::TempDir()) / ("neustart_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override
    {
        fs::remove_all(ordner);
        Kartenstart::TearDown();
    }
    void neuStarten()
    {
        OPEN_COM(0);
        START_AUSGANGSLAGE(link);
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    }
    fs::path ordner;
};

TEST_F(Neustart, ACardsSetSurvivesSaveRestartAndOpen)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_EQ(onlineFlag[0], '1');
    const fs::path datei = ordner / "karte.par";
    parVerzeichnis = ordner.string();
    ScriptAnswers({ChooseFile(datei.string()), Press("OK").On("DATINFO")});
    ASSERT_EQ(WERTE_SPEICHERN(0), 1);
    ASSERT_EQ(PendingAnswers(), 0);
    std::vector<std::string> gelesen = werteZeilen();
    ASSERT_GT(gelesen.size(), 200u);
    // A card without its external bus reports the bus address -1; a file
    // gives every address of -1 the address 1 (lines 15 and 16 of the file).
    for (std::size_t i : {12u, 13u}) {
        if (gelesen[i] == "-1\r") {
            gelesen[i] = "1\r";
        }
    }

    neuStarten();
    EXPECT_EQ(werteZeilen().size(), gelesen.size());
    // What the PC holds now differs from the file, so the open shows.
    achsname[0] = "Anders";
    imin_A[0] = imin_A[0] + 1.5;
    ASSERT_NE(werteZeilen(), gelesen);

    ClearShownWindows();
    ASSERT_EQ(WERTE_LADEN_AUS(datei.string()), 1);
    ClearAnswers();
    const std::vector<std::string> geoeffnet = werteZeilen();
    ASSERT_EQ(geoeffnet.size(), gelesen.size());
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        EXPECT_EQ(geoeffnet[i], gelesen[i]) << "line " << i + 1;
    }
    for (const auto &m : meldungen()) {
        ADD_FAILURE() << "message on opening: " << m;
    }
}

} // namespace
