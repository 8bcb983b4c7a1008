// The axes of a card that run its motion profiles: the digital inputs
// steer them (1 enable, 3 whole profile, 4 start pulse, 5 run/pause,
// 6..9 profile number), the profile group commands a direct move (7), a
// run from a sequence (8) or a home travel (10), and the measured values
// report where the axis is (slots 2 and 3, raw units as the profiles
// carry them), whether the run ended (19) and output 3 of the digital
// outputs (10: on after a whole profile). Each record is travelled rest to
// rest with its own speed and ramps, then its stop time.
//
// Time runs at timeScale card seconds per real second. Off (enabled
// false) the card answers those slots from its image as before; on, the
// position is the card's one axis position, which the hand drive and the
// test travel move too (an axis none moved leaves it to the image), and
// the outputs stay the card's but for output 3 of an axis whose last move
// was a whole profile.
#pragma once

#include "emulator/Achsen.h"
#include "emulator/Profiles.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

class ProfileDrive
{
  public:
    bool enabled = false;
    double timeScale = 1.0;
    double directSpeed = 50000.0; // raw units per second of a direct move
    double directRamp = 200000.0; // and its ramps
    SharedAxes axes = newAxes();  // the card's axes, which the other drives move too

    void inputs(std::string_view image, const ProfileMemory &memory, int axis);
    void command(const TravelRequest &request, const ProfileMemory &memory, int axis);
    // The answer to measured-value byte of an axis; nullopt: not the drive's.
    std::optional<std::string> measured(int axis, int byte);
    // The digital outputs of an axis over those the card answers.
    std::string outputs(int axis, std::string cardOutputs);

    double position(int axis);
    bool moving(int axis);
    int starts() const { return starts_; }
    // Puts an axis at a position at rest (tests).
    void place(int axis, double raw);

  private:
    struct Segment {
        double from = 0, to = 0, v = 0, a = 0, d = 0, stop = 0;
        double duration() const;
        double at(double t) const;
    };
    enum class Kind { None, Direct, Chain, Whole };
    struct Axis {
        std::vector<Segment> plan;
        std::size_t index = 0;
        double elapsed = 0; // card seconds into plan[index]
        bool paused = false;
        Kind kind = Kind::None;
        bool ended = false;     // data_seqterm
        bool wholeDone = false; // digital output 3
        std::optional<TravelRequest> pending;
    };

    double tick();
    void advance(Axis &a, double dt);
    void start(Axis &a, Kind kind, std::vector<Segment> plan);
    std::vector<Segment> records(const ProfileMemory &memory, int profile, int from, bool whole, double pos) const;
    Axis &axisOf(int axis);
    AxisMotion &motion(const Axis &a);

    std::array<Axis, 2> axes_{};
    std::string image_ = std::string(18, '2');
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    int starts_ = 0;
};

} // namespace emu
