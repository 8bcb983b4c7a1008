#include "emulator/Ventilfahrt.h"

namespace emu
{

double ValveTravel::travelled(int axis, int wordA, int wordB, bool openLoop)
{
    Axis &a = axes_[static_cast<std::size_t>(axis & 1)];
    const auto now = std::chrono::steady_clock::now();
    if (a.started)
        a.way += a.speed * std::chrono::duration<double>(now - a.last).count();
    a.started = true;
    a.last = now;
    // The drive acts from this look on; out of open loop the valve is closed.
    a.speed = openLoop ? (wordA - wordB) * rawPerSecond : 0.0;
    return a.way;
}

} // namespace emu
