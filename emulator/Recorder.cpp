// The card's signal recorder and its emulated step response.
#include "emulator/Recorder.h"

#include "emulator/ModelCard.h"

#include <algorithm>
#include <cmath>

namespace emu
{

namespace
{

constexpr int RECORD_GROUP = 0xDD;
constexpr int CODE_STOP = 1, CODE_START = 2, CODE_RESUME = 3, CODE_CHANNELS = 4;

bool isCommand(int signal, int a, int b)
{
    return signal == a || signal == b;
}

} // namespace

// Changes only the recorder's own state; rows appear when update runs. A start resets the card
// time and then does all that a resume does, while a resume continues from the time and rows
// already there.
void Recorder::command(int code, int mask, const std::array<int, 6> &kinds, double sampleSeconds)
{
    const auto now = std::chrono::steady_clock::now();
    switch (code) {
    case CODE_START:
        fresh_ = true;
        cardTime_ = 0.0;
        ++starts_;
        [[fallthrough]];
    case CODE_RESUME:
        signals_ = kinds;
        // A zero interval would make every row due at once and fill the memory in a single update.
        sampleSeconds_ = sampleSeconds > 0.0 ? sampleSeconds : 0.01;
        running_ = true;
        // Time spent stopped must not count as recorded time.
        last_ = now;
        break;
    case CODE_STOP:
        running_ = false;
        break;
    case CODE_CHANNELS:
        mask_ = mask & 0x3F;
        break;
    default:
        break;
    }
}

long long Recorder::sample(int signal, double t) const
{
    const double t0 = stepAt * RECORDER_ROWS * sampleSeconds_;
    const double soll = t >= t0 ? stepHeight : 0.0;
    // Held at 0 before the step, where the formula below then gives exactly 0. At u = 1 the actual
    // value is about 30 % of stepHeight.
    const double u = std::max(t - t0, 0.0) / timeConstant;
    // A critically damped answer with a small overshoot of the valve.
    const double ist = stepHeight * (1.0 - std::exp(-u) * (1.0 + u - 0.3 * u * u * std::exp(-u)));
    if (isCommand(signal, 0, 1))
        return std::llround(soll);
    if (isCommand(signal, 2, 3))
        return std::llround(ist);
    if (isCommand(signal, 4, 5) || signal == 6)
        return std::llround(soll - ist);
    if (isCommand(signal, 33, 34))
        return std::llround(std::clamp((soll - ist) * 0.5, -16000.0, 16000.0));
    // A deviation of 5000 gives 2000 + 500 = 2500; with none, the value rests at 2000.
    if (isCommand(signal, 7, 8) || isCommand(signal, 41, 42))
        return std::llround(2000.0 + std::abs(soll - ist) * 0.1);
    if (signal >= 9 && signal <= 32)
        return t >= t0 ? 1 : 0;
    return 1000;
}

void Recorder::update(Recording &memory)
{
    // command has no access to the recording, so a start is only noted there and the old rows are
    // discarded here. This comes before the running test, so a start followed at once by a stop
    // still clears them.
    if (fresh_) {
        memory = Recording{};
        memory.armed = true;
        memory.withNetworkStatus = withNetworkStatus;
        memory.withCardStatus = withCardStatus;
        fresh_ = false;
    }
    if (!running_)
        return;
    const auto now = std::chrono::steady_clock::now();
    cardTime_ += std::chrono::duration<double>(now - last_).count() * timeScale;
    last_ = now;
    // Adds the rows that have fallen due since the last call: at 0.01 s per row and a card time of
    // 0.035 s there are four, for 0 to 0.03 s.
    while (memory.rows.size() < RECORDER_ROWS &&
           static_cast<double>(memory.rows.size()) * sampleSeconds_ <= cardTime_) {
        // Taken from the row number, not the clock, so the spacing stays even however irregularly
        // update is called.
        const double t = static_cast<double>(memory.rows.size()) * sampleSeconds_;
        std::vector<long long> row;
        // Columns follow the bits from the lowest up; mask 5 records signals_[0] and signals_[2].
        for (int k = 0; k < 6; ++k)
            if (mask_ & (1 << k))
                row.push_back(sample(signals_[static_cast<std::size_t>(k)], t));
        memory.rows.push_back(std::move(row));
    }
    if (memory.rows.size() >= RECORDER_ROWS) {
        memory.memoryFull = true;
        running_ = false;
    }
}

void recorderWritten(ModelCard &card, int axis, int code, std::string_view text)
{
    int value = 0;
    if (!parseInt(text, value))
        return;
    // A write to the first position is a command that uses the signals and interval stored before
    // it; the next position matters only as the mask of a preceding channel command.
    if (code == FIRST_CODE) {
        if (value == CODE_CHANNELS)
            return; // the mask follows in the selector position
        std::array<int, 6> kinds{};
        for (int k = 0; k < 6; ++k) {
            int s = 0;
            if (auto t = card.storedIn(axis, RECORD_GROUP, 0x22, k); t && parseInt(*t, s))
                kinds[static_cast<std::size_t>(k)] = s;
        }
        int ms = 10;
        if (auto t = card.storedIn(axis, RECORD_GROUP, 0x25, 5); t)
            parseInt(*t, ms);
        const CardSpec &spec = card.spec();
        // Both status flags must be set before update below, which copies them into the recording
        // on a start.
        card.recorder.withNetworkStatus = spec.hwConfig.size() > 12 && (spec.hwConfig[12] == '1' || spec.hwConfig[12] == '2');
        card.recorder.withCardStatus = spec.level >= ';';
        card.recorder.command(value, 0, kinds, ms * 0.001);
        card.recording.armed = true;
        // Applies the command at once, so a start clears the old recording without waiting for the
        // next update.
        card.recorder.update(card.recording);
    } else if (code == FIRST_CODE + 1) {
        int last = 0;
        // The mask counts only if the last command stored for this axis was CODE_CHANNELS.
        if (auto t = card.stored(axis, RECORD_GROUP, FIRST_CODE); t && parseInt(*t, last) && last == CODE_CHANNELS)
            card.recorder.command(CODE_CHANNELS, value, {}, 0.0);
    }
}

} // namespace emu
