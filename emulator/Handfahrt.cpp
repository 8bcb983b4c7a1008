/*
 * Integrates the speed that the inputs ask for over the time between calls and reports the
 * resulting axis positions as measured values. Both position() and measured() call tick() first,
 * so this drive moves an axis only when one of them is called, and the speed found then is applied
 * to the whole time since the last call.
 */
#include "emulator/Handfahrt.h"

#include "emulator/LiveData.h"

#include <cmath>

namespace emu
{

double HandDrive::speed(int axis, const Inputs &in) const
{
    const auto at = [&](std::size_t i) { return i < in.image.size() ? in.image[i] : '0'; };
    switch (in.mode) {
    case Mode::ManualSingle:
        if ((at(8) == '1' ? 1 : 0) != axis)
            return 0.0;
        [[fallthrough]];
    case Mode::ManualSync: {
        // Forward and reverse together cancel to 0.
        const int dir = (at(9) == '1' ? 1 : 0) - (at(10) == '1' ? 1 : 0);
        return dir * (at(11) == '1' ? rapidSpeed : creepSpeed);
    }
    case Mode::OpenLoop: {
        const auto a = static_cast<std::size_t>(axis);
        // 512 on A and 0 on B give half of openLoopSpeed.
        return (in.wordA[a] - in.wordB[a]) / 1024.0 * openLoopSpeed;
    }
    default:
        return 0.0;
    }
}

void HandDrive::tick(const Inputs &in)
{
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    for (int axis = 0; axis < 2; ++axis) {
        const auto i = static_cast<std::size_t>(axis);
        AxisMotion &m = (*axes)[i];
        const double v = speed(axis, in);
        if (v != 0.0) {
            m.pos += v * dt;
            m.by = Mover::Hand;
        }
        // When the hand stops, its 0 is written once; after that speed is left alone, so that
        // another drive's value is not overwritten.
        if (v != 0.0 || driving_[i])
            m.speed = v;
        driving_[i] = v != 0.0;
    }
}

double HandDrive::position(int axis, const Inputs &in)
{
    tick(in);
    return (*axes)[axis == 1 ? 1 : 0].pos;
}

std::optional<std::string> HandDrive::measured(int axis, int byte, const Inputs &in)
{
    tick(in);
    int of = -1;
    if (byte == measuredByte(2) || byte == measuredByte(3))
        of = axis == 1 ? 1 : 0;
    else if (byte == measuredByte(12) || byte == measuredByte(17))
        of = 0;
    else if (byte == measuredByte(13) || byte == measuredByte(18))
        of = 1;
    if (of < 0 || !(*axes)[static_cast<std::size_t>(of)].moved())
        return std::nullopt;
    return std::to_string(std::lround((*axes)[static_cast<std::size_t>(of)].pos));
}

} // namespace emu
