/*
 * Derives a mode from the inputs of a write (modeOf) and lets admitImage move to it only if the
 * transition table permits it from the held mode.
 */
#include "emulator/Modes.h"

#include <array>

namespace emu
{

namespace
{
// [to][from], the firmware's table: automatic is reached from every mode,
// the others from automatic, and single axis and synchronism swap.
constexpr std::array<std::array<bool, 6>, 6> allowed = {{
    {true, true, true, true, true, true},
    {true, false, false, false, false, false},
    {true, false, false, false, false, true},
    {true, false, false, false, true, false},
    {true, false, false, true, false, false},
    {true, false, true, false, false, false},
}};
} // namespace

bool modeTransitionAllowed(Mode from, Mode to)
{
    if (from == to)
        return true;
    // Invalid has no row or column in the table, so it must be turned away before the lookup.
    if (from == Mode::Invalid || to == Mode::Invalid)
        return false;
    return allowed[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)];
}

Mode modeOf(const ModeState::Inputs &in)
{
    // A position the image lacks reads as '2', which is neither '0' nor '1'; an empty image
    // therefore gives automatic.
    const auto at = [&](std::size_t i) { return i < in.image.size() ? in.image[i] : '2'; };
    if (at(1) != '0')
        return Mode::Automatic;
    const bool single = at(13) == '1';
    if (in.valveOff)
        return single ? Mode::OpenLoop : Mode::Invalid;
    if (in.controlMode == -5)
        return single ? Mode::TestSingle : Mode::TestSync;
    return single ? Mode::ManualSingle : Mode::ManualSync;
}

bool ModeState::admitImage(const Inputs &after)
{
    const Mode to = modeOf(after);
    // A refusal leaves mode_ untouched and is not counted here.
    if (!modeTransitionAllowed(mode_, to))
        return false;
    mode_ = to;
    return true;
}

} // namespace emu
