/*
 * Runs profile records and direct moves as chains of ramped segments, computed from elapsed time
 * rather than stepped by a thread. Every public entry that depends on the present state calls tick
 * first, which advances both axes to now. Inputs and travel requests build a plan through start,
 * advance walks it and writes position and speed into the axes shared with the other drives, and
 * the queries read the result. A plan counts as running while its index is below its size.
 */
#include "emulator/Drive.h"

#include <cmath>
#include <cstdlib>

namespace emu
{

namespace
{

constexpr int FLAG_DIRECT = 7;
constexpr int FLAG_RUN = 8;
constexpr int FLAG_HOME = 10;

// Measured-value request bytes (slot + 0x1F).
constexpr int BYTE_SOLLPOS = 0x21;
constexpr int BYTE_ISTPOS = 0x22;
constexpr int BYTE_SEQTERM = 0x32;

// Text that does not start with a number gives 0, which the callers treat as a missing speed or
// ramp.
double number(const std::string &text)
{
    return std::strtod(text.c_str(), nullptr);
}

// Inputs count from 1, and one beyond the end of a short image reads as off.
bool on(std::string_view image, std::size_t input)
{
    return input >= 1 && input <= image.size() && image[input - 1] == '1';
}

// Inputs 6 to 9 are bits 0 to 3 of the profile number: 6 and 8 on give 1 + 4 = 5.
int profileOf(std::string_view image)
{
    int p = 0;
    for (std::size_t bit = 0; bit < 4; ++bit)
        if (on(image, 6 + bit))
            p |= 1 << bit;
    return p;
}

} // namespace

// Rest to rest over the distance; a triangle when the top speed is not reached.
double ProfileDrive::Segment::duration() const
{
    const double dist = std::fabs(to - from);
    if (dist == 0.0 || v <= 0.0)
        return stop;
    const double ta = v / a, td = v / d;
    // Distance used up by both ramps. With v, a and d all 100 it is 50 + 50 = 100: a move over 200
    // cruises for 1 s and takes 3 s, while one over 50 peaks at about 70.7 and takes about 1.41 s.
    const double ramps = v * v / (2 * a) + v * v / (2 * d);
    if (ramps > dist) {
        const double vp = std::sqrt(2 * dist * a * d / (a + d));
        return vp / a + vp / d + stop;
    }
    return ta + td + (dist - ramps) / v + stop;
}

double ProfileDrive::Segment::at(double t) const
{
    const double dist = std::fabs(to - from);
    if (dist == 0.0 || v <= 0.0)
        return from;
    const double dir = to > from ? 1.0 : -1.0;
    double vp = v;
    if (v * v / (2 * a) + v * v / (2 * d) > dist)
        vp = std::sqrt(2 * dist * a * d / (a + d));
    const double ta = vp / a, td = vp / d;
    // Cruise time, which comes to zero for a triangle, as its ramps fill the whole distance.
    const double tc = (dist - vp * vp / (2 * a) - vp * vp / (2 * d)) / vp;
    // Holds once the ramps are over, so the axis stands at the target during the stop time. The
    // braking branch measures back from the end of the move.
    double s = dist;
    if (t < ta)
        s = a * t * t / 2;
    else if (t < ta + tc)
        s = vp * vp / (2 * a) + vp * (t - ta);
    else if (t < ta + tc + td)
        s = dist - d * (ta + tc + td - t) * (ta + tc + td - t) / 2;
    return from + dir * s;
}

double ProfileDrive::tick()
{
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count() * timeScale;
    last_ = now;
    for (Axis &a : axes_)
        advance(a, dt);
    return dt;
}

void ProfileDrive::advance(Axis &a, double dt)
{
    // Time that passes while an axis is paused is dropped here, so the run resumes at the point
    // where it stood.
    if (a.paused || a.index >= a.plan.size())
        return;
    AxisMotion &m = motion(a);
    const double before = m.pos;
    a.elapsed += dt;
    // One long tick can finish several segments; the time left over carries into the next one, so
    // the result does not depend on how often the drive is asked.
    while (a.index < a.plan.size() && a.elapsed >= a.plan[a.index].duration()) {
        a.elapsed -= a.plan[a.index].duration();
        m.pos = a.plan[a.index].to;
        ++a.index;
    }
    if (a.index < a.plan.size()) {
        m.pos = a.plan[a.index].at(a.elapsed);
        // start advances by 0 seconds, which must not become a divisor; the speed then keeps its
        // earlier value.
        if (dt > 0)
            m.speed = (m.pos - before) / dt;
        return;
    }
    m.speed = 0;
    a.ended = true;
    a.wholeDone = a.kind == Kind::Whole;
    a.plan.clear();
    a.index = 0;
    a.elapsed = 0;
}

void ProfileDrive::start(Axis &a, Kind kind, std::vector<Segment> plan)
{
    ++starts_;
    a.kind = kind;
    a.plan = std::move(plan);
    a.index = 0;
    a.elapsed = 0;
    a.paused = false;
    a.ended = false;
    a.wholeDone = false;
    motion(a).by = Mover::Profile;
    // Lets a plan without duration, such as a move to the present position, end at once.
    advance(a, 0.0);
}

// The records of a profile from `from` on: all of them for a whole
// profile, else up to the first that arrives at rest (a stop time, a
// reversal, a record at speed 0 or the last one).
std::vector<ProfileDrive::Segment> ProfileDrive::records(const ProfileMemory &memory, int profile, int from,
                                                         bool whole, double pos) const
{
    std::vector<Segment> plan;
    if (profile < 0 || profile >= PROFILE_COUNT || from < 0)
        return plan;
    const Profile &p = memory.profiles[static_cast<std::size_t>(profile)];
    for (std::size_t i = static_cast<std::size_t>(from); i < p.size(); ++i) {
        // A record holds target, speed, both ramps and stop time; its start is the target of the
        // record before.
        Segment s{pos, number(p[i][0]), number(p[i][1]), number(p[i][2]), number(p[i][3]), number(p[i][4])};
        if (s.a <= 0.0 || s.d <= 0.0)
            s.a = s.d = directRamp; // the card's own ramps where none is programmed
        plan.push_back(s);
        pos = s.to;
        if (whole)
            continue;
        const bool last = i + 1 >= p.size();
        if (s.stop > 0.0 || last || number(p[i + 1][1]) <= 0.0)
            break;
        // A sign change means the next record turns back: after 0 to 100, a target of 50 gives (50
        // - 100) * (100 - 0) < 0 and ends the chain.
        const double next = number(p[i + 1][0]);
        if ((next - s.to) * (s.to - s.from) < 0.0)
            break;
    }
    return plan;
}

ProfileDrive::Axis &ProfileDrive::axisOf(int axis)
{
    return axes_[static_cast<std::size_t>(axis & 1)];
}

AxisMotion &ProfileDrive::motion(const Axis &a)
{
    // The axis number comes from the element's address, so the argument must be a reference into
    // axes_, not a copy.
    return (*axes)[static_cast<std::size_t>(&a - axes_.data())];
}

void ProfileDrive::inputs(std::string_view image, const ProfileMemory &memory, int axis)
{
    // Time up to now still counts under the old inputs, so this comes before the image is
    // replaced.
    tick();
    const std::string before = image_;
    image_ = std::string(image);
    Axis &a = axisOf(axis);
    if (a.index < a.plan.size() && (!on(image_, 1) || !on(image_, 5)))
        motion(a).speed = 0; // off or paused, a running axis stands
    if (!on(image_, 1)) { // disabled: the axis stands where it is
        a.plan.clear();
        a.index = 0;
        a.pending.reset();
        return;
    }
    a.paused = !on(image_, 5);
    // Only the change of input 4 from off to on starts a run; holding it on does not repeat the
    // start.
    const bool pulse = on(image_, 4) && !on(before, 4);
    if (!pulse || a.paused)
        return;
    if (a.index < a.plan.size())
        return; // a paused run goes on
    // A waiting request goes before input 3 and is used up by the one start.
    if (a.pending) {
        const TravelRequest r = *a.pending;
        a.pending.reset();
        start(a, Kind::Chain, records(memory, r.profile, r.sequence, false, motion(a).pos));
    } else if (on(image_, 3)) {
        start(a, Kind::Whole, records(memory, profileOf(image_), 0, true, motion(a).pos));
    }
}

void ProfileDrive::command(const TravelRequest &request, const ProfileMemory &memory, int axis)
{
    tick();
    Axis &a = axisOf(axis);
    // These requests only wait for the start pulse on input 4; a later one replaces it, and
    // switching input 1 off discards it.
    if (request.flag == FLAG_RUN || request.flag == FLAG_HOME) {
        a.pending = request;
        return;
    }
    if (request.flag != FLAG_DIRECT || !on(image_, 1))
        return;
    // Replaces a running plan, starting from the position reached.
    start(a, Kind::Direct,
          {Segment{motion(a).pos, number(request.target), directSpeed, directRamp, directRamp, 0.0}});
}

std::optional<std::string> ProfileDrive::measured(int axis, int byte)
{
    if (!enabled)
        return std::nullopt;
    tick();
    Axis &a = axisOf(axis);
    switch (byte) {
    case BYTE_SOLLPOS:
    case BYTE_ISTPOS:
        // nullopt leaves the answer to the card until some drive has moved the axis.
        if (!motion(a).moved())
            return std::nullopt;
        return std::to_string(std::lround(motion(a).pos));
    case BYTE_SEQTERM:
        return a.ended ? "1" : "0";
    default:
        return std::nullopt;
    }
}

// Output 3 is the whole profile's as long as it was the axis's last move:
// off while it runs, on once it ended.
std::string ProfileDrive::outputs(int axis, std::string cardOutputs)
{
    if (!enabled)
        return cardOutputs;
    tick();
    const Axis &a = axisOf(axis);
    if (a.kind != Kind::Whole || motion(a).by != Mover::Profile)
        return cardOutputs;
    // outputImage gives at least 14 characters, so index 2, output 3, exists even if the card's
    // text is empty.
    std::string out = outputImage(cardOutputs);
    out[2] = a.wholeDone ? '1' : '0';
    return out;
}

double ProfileDrive::position(int axis)
{
    tick();
    return motion(axisOf(axis)).pos;
}

bool ProfileDrive::moving(int axis)
{
    tick();
    const Axis &a = axisOf(axis);
    return !a.paused && a.index < a.plan.size();
}

void ProfileDrive::place(int axis, double raw)
{
    Axis &a = axisOf(axis);
    // Drops plan, waiting request and end flags. Naming the profile drive as mover makes measured
    // report the placed position.
    a = Axis{};
    motion(a) = AxisMotion{raw, 0.0, Mover::Profile};
}

} // namespace emu
