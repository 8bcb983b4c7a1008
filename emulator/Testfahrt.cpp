/*
 * Works out, on demand, where each of two axes stands in a move with a start ramp, a cruise and a
 * braking ramp. No thread runs here: a command, or a query that takes the image, first calls tick,
 * which adds the time since the last call, recomputes the position from the plan and stores it in
 * the shared axes. A command then replaces the plan, starting from that fresh position. The image
 * brings the control inputs, so a stop acts at the next call, not between calls.
 */
#include "emulator/Testfahrt.h"

#include "emulator/LiveData.h"

#include <algorithm>
#include <cmath>

namespace emu
{

namespace
{

constexpr double STANDARD_SPEED = 10000.0; // raw units per second where group F has none
constexpr double STANDARD_RAMP = 100000.0;

// A character beyond the end reads as '2', neither '0' nor '1': a short image raises no stop, and
// without character 1 a command is ignored.
char at(std::string_view image, std::size_t i)
{
    return i < image.size() ? image[i] : '2';
}

// Zero and negative values take the fallback, which keeps the divisions by speed and ramp in
// duration and along defined.
double positive(double v, double fallback)
{
    return v > 0 ? v : fallback;
}

} // namespace

// Time of a rest-to-rest move: ramps up, cruise, ramps down (a triangle
// when the way is too short to reach the speed).
double TestTravel::duration(const Axis &a)
{
    const double s = std::abs(a.to - a.from);
    // With speed 10000 and both ramps 100000 the ramps take 500 + 500 = 1000 units; a way of 11000
    // then lasts 0.1 + 1 + 0.1 = 1.2 s.
    const double sRamps = a.v * a.v / (2 * a.a) + a.v * a.v / (2 * a.d);
    if (s <= sRamps) {
        const double vPeak = std::sqrt(2 * s * a.a * a.d / (a.a + a.d));
        return vPeak / a.a + vPeak / a.d;
    }
    return a.v / a.a + (s - sRamps) / a.v + a.v / a.d;
}

// The way covered after `elapsed` seconds, towards `to`.
double TestTravel::along(const Axis &a)
{
    const double s = std::abs(a.to - a.from);
    const double total = duration(a);
    const double t = std::min(a.elapsed, total);
    // The smaller value covers both shapes, so the times here agree with duration.
    const double vPeak = std::min(a.v, std::sqrt(2 * s * a.a * a.d / (a.a + a.d)));
    const double tUp = vPeak / a.a, tDown = vPeak / a.d;
    double way = 0;
    if (t <= tUp) {
        way = a.a * t * t / 2;
    } else if (t <= total - tDown) {
        way = vPeak * tUp / 2 + vPeak * (t - tUp);
    } else {
        // Braking is counted back from the end, so the way is exactly s when no time remains.
        const double r = total - t;
        way = s - a.d * r * r / 2;
    }
    way = std::clamp(way, 0.0, s);
    return a.from + (a.to >= a.from ? way : -way);
}

void TestTravel::tick(std::string_view image)
{
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count() * timeScale;
    last_ = now;
    const bool stop = at(image, 4) == '0';
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        Axis &a = axes_[i];
        AxisMotion &m = (*axes)[i];
        if (!a.active)
            continue;
        a.elapsed += dt;
        const double pos = along(a);
        if (dt > 0)
            m.speed = (pos - m.pos) / dt;
        m.pos = pos;
        // The stop is tested before arrival, so a stop seen in the tick that would finish the move
        // leaves arrived false.
        if (stop) {
            a.active = false; // halted where it is, not in position
        } else if (a.elapsed >= duration(a)) {
            m.pos = a.to;
            a.active = false;
            a.arrived = true;
        }
        if (!a.active)
            m.speed = 0;
    }
}

void TestTravel::command(int which, const std::array<Values, 2> &values, std::string_view image)
{
    tick(image);
    if (at(image, 1) != '0' || at(image, 4) == '0')
        return; // in automatic, or the stop on: the card ignores it
    ++commands_;
    const bool single = at(image, 13) == '1';
    const int only = at(image, 8) == '1' ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        if (single && i != only)
            continue;
        // Travelling together, both axes follow the first axis's values.
        const Values &v = values[std::size_t(single ? i : 0)];
        Axis &a = axes_[std::size_t(i)];
        AxisMotion &m = (*axes)[std::size_t(i)];
        a.from = m.pos;
        a.to = v.position[std::size_t(which & 1)];
        a.v = positive(v.speed, STANDARD_SPEED);
        a.a = positive(v.acc, STANDARD_RAMP);
        a.d = positive(v.dec, STANDARD_RAMP);
        a.elapsed = 0;
        // A target equal to the present position counts as reached at once, without a move.
        a.active = a.to != a.from;
        a.arrived = !a.active;
        m.by = Mover::Test;
    }
}

std::optional<std::string> TestTravel::measured(int axis, int byte, std::string_view image,
                                                std::string_view storedOutputs)
{
    tick(image);
    const Axis &a = axes_[axis == 1 ? 1 : 0];
    const AxisMotion &m = (*axes)[axis == 1 ? 1 : 0];
    if ((byte == measuredByte(2) || byte == measuredByte(3)) && m.moved())
        return std::to_string(std::lround(m.pos));
    if (byte == measuredByte(10) && m.by == Mover::Test) {
        std::string out = outputImage(storedOutputs);
        out[1] = a.arrived ? '1' : '0';
        return out;
    }
    return std::nullopt;
}

double TestTravel::position(int axis, std::string_view image)
{
    tick(image);
    return (*axes)[axis == 1 ? 1 : 0].pos;
}

bool TestTravel::moving(int axis, std::string_view image)
{
    tick(image);
    return axes_[axis == 1 ? 1 : 0].active;
}

} // namespace emu
