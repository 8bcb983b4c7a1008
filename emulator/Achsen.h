// The axes of a card as all its drives move them: one position (raw units)
// and speed (raw units per card second) per axis, shared by the hand
// drive (and the valve actuation, its open loop), the test travel and the
// profile drive, so that a move of one starts where another left the
// axis. Until any drive moved an axis its position answers are the card
// image's; the drive that moved it last reports the outputs it sets.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace emu
{

enum class Mover { None, Hand, Test, Profile };

struct AxisMotion {
    double pos = 0;
    double speed = 0;
    Mover by = Mover::None; // the drive that moved the axis last
    bool moved() const { return by != Mover::None; }
};

using AxisMotions = std::array<AxisMotion, 2>;
using SharedAxes = std::shared_ptr<AxisMotions>;

inline SharedAxes newAxes()
{
    return std::make_shared<AxisMotions>();
}

// The digital outputs (measured value 10) as a drive reports them over
// the card's own: 14 of them serve the long images too, and an image that
// is none has them all off.
inline std::string outputImage(std::string_view stored)
{
    std::string out(stored);
    if (out.size() < 14 || out.find_first_not_of("01") != std::string::npos)
        out.assign(14, '0');
    return out;
}

} // namespace emu
