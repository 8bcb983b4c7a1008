// The controller's test travel of a card: GOTO_POS1 (0xAF) and GOTO_POS2
// (0xB0) move an axis to position 1 or 2 of group F with the speed and
// ramps stored there, while the PC holds the card out of automatic
// (image character 1 '0'); character 13 '1' moves only the axis of
// character 8, otherwise both axes travel together. The stop input
// (character 4 '0') halts the move. Measured-value slots 2 and 3 report
// where the axis is, slot 10 the digital outputs with output 2 (character
// 1) on once the axis stands in its position, as long as no other drive
// moved it since.
#pragma once

#include "emulator/Achsen.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace emu
{

class TestTravel
{
  public:
    double timeScale = 1.0;      // card seconds per real second
    SharedAxes axes = newAxes(); // the card's axes, which the other drives move too

    // Group F of an axis in raw units: speed, ramps and both positions.
    struct Values {
        double speed = 0, acc = 0, dec = 0;
        std::array<double, 2> position{};
    };
    // which 0 for position 1, 1 for position 2; axis the addressed axis.
    void command(int which, const std::array<Values, 2> &values, std::string_view image);
    // The measured value of an axis; nullopt: not the travel's.
    std::optional<std::string> measured(int axis, int byte, std::string_view image, std::string_view storedOutputs);

    double position(int axis, std::string_view image);
    bool moving(int axis, std::string_view image);
    int commands() const { return commands_; }

  private:
    struct Axis {
        double from = 0, to = 0, v = 0, a = 0, d = 0;
        double elapsed = 0;
        bool active = false;  // a move is under way
        bool arrived = false; // output 2
    };
    void tick(std::string_view image);
    static double along(const Axis &a);
    static double duration(const Axis &a);
    std::array<Axis, 2> axes_{};
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    int commands_ = 0;
};

} // namespace emu
