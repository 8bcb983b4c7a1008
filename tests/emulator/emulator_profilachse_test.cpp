// The profile drive of a card on its link: the generator watches output 3
// of a whole profile, the controller's test travel output 2 on the same
// measured value, so each is the card's answer only while its drive moved
// the axis last; switched off or paused, the profile's axis stands.
#include "emulator/Link.h"
#include "emulator/LiveData.h"
#include "emulator/ModelCard.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace emulator_profilachse
{
namespace
{

constexpr int F = 0xD5, GOTO_POS1 = 0xAF;
constexpr int SENDEN_B = 0xC1, SENDEN_K = 0xC9; // the writes of groups B and K
// Inputs 1 enable, 2 off (out of automatic), 3 whole profile, 4 start
// pulse, 5 run; profile 0.
const std::string BEREIT = "101010000000000000";
const std::string START = "101110000000000000";
const std::string PAUSE = "101000000000000000";
const std::string AUS = "001010000000000000";

class Profilachse : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        karten.push_back(std::make_unique<emu::ModelCard>(0, emu::cardSpec("QM4KK", ';')));
        karte().drive.enabled = true;
        karte().drive.timeScale = 5.0;
        karte().testTimeScale() = 5.0;
        karte().profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                        {"8000", "100000", "1000000", "1000000", "0", "0"}};
        for (int axis = 0; axis < 2; ++axis)
            for (auto [code, text] :
                 {std::pair{0x20, "1000000"}, {0x21, "1000000"}, {0x22, "3000"}, {0x24, "20000"}})
                karte().setIn(axis, F, code, 0, text);
        senden({emu::MC_ON});
    }
    emu::ModelCard &karte() { return dynamic_cast<emu::ModelCard &>(*karten[0]); }
    std::vector<emu::Answer> senden(const std::vector<int> &bytes)
    {
        std::vector<emu::Answer> antworten;
        for (int b : bytes)
            link.receive(b, antworten);
        return antworten;
    }
    // One value of a group written in a frame of its own.
    void schreiben(int command, int code, const std::string &wert)
    {
        std::vector<int> bytes = {command, emu::MARKER, emu::TAB, code, emu::TAB, emu::MARKER, emu::TAB};
        bytes.insert(bytes.end(), wert.begin(), wert.end());
        bytes.insert(bytes.end(), {emu::TAB, emu::FRAME_END, emu::TAB});
        senden(bytes);
    }
    void eingaenge(const std::string &bild) { schreiben(SENDEN_K, emu::FIRST_CODE, bild); }
    std::string messwert(int slot)
    {
        const std::vector<emu::Answer> a =
            senden({emu::MEASURE_COMMAND, emu::measuredByte(slot), emu::FRAME_END});
        return a.size() >= 2 ? a[a.size() - 2].body : "?";
    }
    bool ausgang(std::size_t nummer)
    {
        const std::string t = messwert(10);
        return t.size() >= nummer && t[nummer - 1] == '1';
    }
    double geschwindigkeit()
    {
        karte().drive.position(0);
        return (*karte().drive.axes)[0].speed;
    }

    std::vector<std::unique_ptr<emu::Card>> karten;
    emu::Link link{karten};
};

// The generator's whole profile ends on output 3; a test travel after it
// reports its arrival on output 2, and the other axis's outputs were the
// card's all along.
TEST_F(Profilachse, AfterAWholeProfileTheTestTravelReportsTheAxisInPosition)
{
    eingaenge(BEREIT);
    eingaenge(START);
    eingaenge(BEREIT);
    ASSERT_TRUE(WARTEN_BIS([&] { return ausgang(3); }, 10)) << "the whole profile ended";
    EXPECT_EQ(messwert(3), "8000");

    schreiben(SENDEN_B, 0x21, "1");
    EXPECT_EQ(messwert(10), karte().readValue(1, emu::MEASURE_COMMAND, emu::measuredByte(10)))
        << "the other axis's outputs are the card's";
    schreiben(SENDEN_B, 0x21, "0");

    senden({GOTO_POS1});
    EXPECT_TRUE(WARTEN_BIS([&] { return ausgang(2); }, 10)) << "the test travel reports the axis in position";
    EXPECT_EQ(messwert(3), "3000");
    EXPECT_FALSE(ausgang(3)) << "the profile's output went with its move";
}

// A run switched off or paused leaves the axis at rest until it runs on.
TEST_F(Profilachse, SwitchedOffOrPausedTheAxisStands)
{
    karte().profiles.profiles[0] = {{"100000000", "100000", "1000000", "1000000", "0", "0"}};
    karte().drive.timeScale = 0.1; // under way for long
    for (const std::string &halt : {PAUSE, AUS}) {
        eingaenge(BEREIT);
        eingaenge(START);
        ASSERT_TRUE(WARTEN_BIS([&] { return geschwindigkeit() > 0.0; }, 10)) << halt;
        eingaenge(halt);
        EXPECT_EQ(geschwindigkeit(), 0.0) << halt;
        EXPECT_FALSE(karte().drive.moving(0)) << halt;
    }
}

} // namespace
} // namespace emulator_profilachse
