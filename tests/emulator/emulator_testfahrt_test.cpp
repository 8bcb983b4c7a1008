// The card's test travel: GOTO_POS1 and GOTO_POS2 move the axis to the
// positions of group F only while the card is out of automatic and its
// stop input is off; the measured values report the position and, on
// digital output 2, the arrival; the stop input halts a move. The axis
// position is the one the profile drive moves too.
#include "emulator/LiveData.h"
#include "emulator/ModelCard.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace emu;

namespace
{

constexpr int F = 0xD5, K = 0xD9, PRESET = 0xB4;
constexpr int GOTO_POS1 = 0xAF, GOTO_POS2 = 0xB0;
const std::string AUTOMATIK = "111111010000000101";
const std::string TEST = "100011010000000101";
const std::string TEST_STOP = "100001010000000101";

class TestTravelCard : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        card.testTimeScale() = 100.0;
        card.setIn(0, F, 0x20, 0, "1000000"); // ramps
        card.setIn(0, F, 0x21, 0, "1000000");
        card.setIn(0, F, 0x22, 0, "3000"); // position 1
        card.setIn(0, F, 0x23, 0, "-1000"); // position 2
        card.setIn(0, F, 0x24, 0, "20000"); // speed
    }
    std::string measured(int slot) { return card.readValue(0, MEASURE_COMMAND, measuredByte(slot)).value_or("?"); }
    void image(const std::string &t) { card.setIn(0, K, 0x20, 0, t); }
    void settle()
    {
        for (int i = 0; i < 200 && card.testMoving(0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ModelCard card{0, cardSpec("QM4KK", ';')};
};

TEST_F(TestTravelCard, InAutomaticThePositionCommandsAreIgnored)
{
    image(AUTOMATIK);
    card.runAction(0, GOTO_POS1);
    EXPECT_EQ(card.testCommands(), 0);
    EXPECT_FALSE(card.testMoving(0));
}

TEST_F(TestTravelCard, TheAxisTravelsToEachPositionAndReportsItsArrival)
{
    image(TEST);
    card.testTimeScale() = 0.01; // slow: seen under way
    card.runAction(0, GOTO_POS1);
    EXPECT_TRUE(card.testMoving(0));
    EXPECT_EQ(measured(10).at(1), '0') << "not yet in position";
    card.testTimeScale() = 100.0;
    settle();
    EXPECT_EQ(measured(10).at(1), '1');
    EXPECT_EQ(measured(3), "3000");
    card.runAction(0, GOTO_POS2);
    settle();
    EXPECT_EQ(measured(2), "-1000");
    EXPECT_EQ(card.testCommands(), 2);
}

TEST_F(TestTravelCard, TheStopInputHaltsTheMoveOutOfPosition)
{
    image(TEST);
    card.testTimeScale() = 0.01;
    card.runAction(0, GOTO_POS1);
    image(TEST_STOP);
    EXPECT_FALSE(card.testMoving(0));
    EXPECT_EQ(measured(10).at(1), '0');
    EXPECT_LT(card.testPosition(0), 3000);
    card.runAction(0, GOTO_POS2);
    EXPECT_EQ(card.testCommands(), 1) << "ignored while the stop is on";
}

// The card has one position per axis: the profile drive goes on from where
// the test travel left the axis, the test travel from where the profile
// drive put it, and all position answers report the same one.
TEST_F(TestTravelCard, TheTestTravelAndTheProfileDriveShareTheAxisPosition)
{
    image(TEST);
    card.runAction(0, GOTO_POS1);
    settle();
    EXPECT_DOUBLE_EQ(card.drive.position(0), 3000.0) << "the profile drive sees the test travel's end";
    card.drive.place(0, 500);
    EXPECT_EQ(measured(3), "500");
    card.testTimeScale() = 0.01; // slow: seen under way
    card.runAction(0, GOTO_POS1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double unterwegs = card.testPosition(0);
    EXPECT_GT(unterwegs, 500.0) << "started from where the profile drive put the axis";
    EXPECT_LT(unterwegs, 3000.0);
    EXPECT_GT((*card.drive.axes)[0].speed, 0.0);
    card.testTimeScale() = 100.0;
    settle();
    EXPECT_EQ(measured(3), "3000");
    EXPECT_DOUBLE_EQ((*card.drive.axes)[0].speed, 0.0);
}

// The valve actuation drives the axis in open loop (single axis, the valve
// enable off): the drive words move the card's one position on from where
// the test travel left it, and every position answer reports it.
TEST_F(TestTravelCard, TheValveActuationGoesOnFromWhereTheTestTravelLeftTheAxis)
{
    const std::string offen = "100011010000010101";
    // Both coils closed: in open loop the valve holds the axis where the
    // test travel leaves it until coil A opens.
    card.setIn(0, PRESET, 0x20, 0, "0"); // coil A
    card.setIn(0, PRESET, 0x21, 0, "0"); // coil B
    card.setIn(0, PRESET, 0x22, 0, "0");
    ASSERT_TRUE(card.admits(0, K, 0x20, offen));
    ASSERT_TRUE(card.writeValue(0, K, 0x20, offen));
    ASSERT_EQ(card.modes().mode(), Mode::OpenLoop);
    card.runAction(0, GOTO_POS1);
    settle();
    ASSERT_EQ(measured(3), "3000");
    card.writeValue(0, PRESET, 0x20, "512"); // coil A at half
    EXPECT_TRUE(WARTEN_BIS([&] { return std::stol(measured(3)) > 3000; }, 10))
        << "the valve moves the axis on";
    card.writeValue(0, PRESET, 0x20, "0");
    const std::string steht = measured(3);
    EXPECT_EQ(measured(2), steht);
    EXPECT_NEAR(card.drive.position(0), std::stod(steht), 1.0);
    EXPECT_DOUBLE_EQ((*card.drive.axes)[0].speed, 0.0) << "the valve closed";
}

} // namespace
