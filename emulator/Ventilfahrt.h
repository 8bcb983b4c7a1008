// The axes of a card driven in open loop: the PC's drive words open the
// valve towards solenoid A or B and the axis moves with it, so that the
// actual position (measured value 3) runs on from where it stands.
#pragma once

#include <array>
#include <chrono>

namespace emu
{

class ValveTravel
{
  public:
    double rawPerSecond = 2.0; // raw units per second for each unit of drive word

    // The way travelled on axis so far: the drive seen at the last call has
    // moved it since; words A and B (0..1024) and the mode now act from here.
    double travelled(int axis, int wordA, int wordB, bool openLoop);

  private:
    struct Axis {
        double way = 0;
        double speed = 0; // of the drive seen last
        std::chrono::steady_clock::time_point last{};
        bool started = false;
    };
    std::array<Axis, 2> axes_{};
};

} // namespace emu
