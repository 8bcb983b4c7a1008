// The axes of a card moved by hand and in open loop: in a manual mode the
// forced inputs of the image drive them (9 forward, 10 reverse, 11 rapid
// rather than creep, 8 the axis of single-axis mode), in open loop the
// drive words of the preset frame (coil A forward, coil B reverse, 1024
// full speed), through which the valve actuation moves the axis.
// Measured-value slots 2, 3, 12, 13, 17 and 18 then report where the axes
// are; an axis that no drive moved leaves them to the image.
#pragma once

#include "emulator/Achsen.h"
#include "emulator/Modes.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace emu
{

class HandDrive
{
  public:
    double rapidSpeed = 20000.0; // raw units per second
    double creepSpeed = 2000.0;
    double openLoopSpeed = 30000.0; // at a drive word of 1024
    SharedAxes axes = newAxes();    // the card's axes, which the other drives move too

    struct Inputs {
        Mode mode = Mode::Automatic;
        std::string image;
        std::array<int, 2> wordA{}, wordB{};
    };
    // The answer to a measured-value byte of an axis; nullopt: not the drive's.
    std::optional<std::string> measured(int axis, int byte, const Inputs &in);
    double position(int axis, const Inputs &in);

  private:
    double speed(int axis, const Inputs &in) const;
    void tick(const Inputs &in);
    std::array<bool, 2> driving_{}; // the speed of the axis is the hand's
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace emu
