// The operating mode of a card as its firmware keeps it: automatic, open
// loop, manual or test travel, single axis or synchronism. It follows from
// the digital-input image the PC forces (manual, single axis), the valve
// enable of the preset frame (open loop) and the control mode (test); a
// request that the firmware's mode table does not allow from the current
// mode is refused. Checked on cards that take their image as one text.
#pragma once

#include <string_view>

namespace emu
{

enum class Mode { Automatic, OpenLoop, ManualSingle, TestSingle, TestSync, ManualSync, Invalid };

// Whether the firmware goes from one mode to another (staying is always allowed).
bool modeTransitionAllowed(Mode from, Mode to);

class ModeState
{
  public:
    // What a write would make of the mode: the image (group K, position 1),
    // the valve enable (nonzero: on) and the control mode (-5 test).
    struct Inputs {
        std::string_view image;
        bool valveOff = false;
        int controlMode = 0;
    };
    // Whether the card takes a write that leads to `after`; an image write
    // moves the mode, the other writes only ask whether they may be made.
    bool admitImage(const Inputs &after);
    bool admitValveOff() const { return mode_ == Mode::Automatic || mode_ == Mode::OpenLoop; }
    bool admitTestControl() const
    {
        return mode_ == Mode::Automatic || mode_ == Mode::TestSingle || mode_ == Mode::TestSync;
    }
    Mode mode() const { return mode_; }
    int refusals() const { return refusals_; }
    void refused() { ++refusals_; }

  private:
    Mode mode_ = Mode::Automatic;
    int refusals_ = 0;
};

Mode modeOf(const ModeState::Inputs &in);

} // namespace emu
