// The axes of a card as all its drives move them: one position (raw units)
// and speed (raw units per card second) per axis, shared by the hand
// drive, the test travel and the profile drive, so that a move of one
// starts where another left the axis. Until any drive moved an axis its
// position answers are the card image's.
#pragma once

#include <array>
#include <memory>

namespace emu
{

struct AxisMotion {
    double pos = 0;
    double speed = 0;
    bool moved = false;
};

using AxisMotions = std::array<AxisMotion, 2>;
using SharedAxes = std::shared_ptr<AxisMotions>;

inline SharedAxes newAxes()
{
    return std::make_shared<AxisMotions>();
}

} // namespace emu
