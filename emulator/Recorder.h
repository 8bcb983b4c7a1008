// The card's signal recorder: started by the PC through the recording
// group, it samples the chosen channels of an emulated axis that answers a
// position step, row by row at the sample time, into the recording memory
// that the row requests read. Stop keeps the rows, resume goes on, and the
// memory is full after 1000 rows.
#pragma once

#include "emulator/LiveData.h"

#include <array>
#include <chrono>
#include <string_view>

namespace emu
{

class ModelCard;

inline constexpr int RECORDER_ROWS = 1000;

class Recorder
{
  public:
    double timeScale = 1.0;       // card seconds per real second
    double stepHeight = 40000.0;  // raw position units of the command step
    double timeConstant = 0.04;   // seconds of the drive's answer
    double stepAt = 0.1;          // share of the recording before the step
    bool withNetworkStatus = false; // the rows end with the status words
    bool withCardStatus = false;

    // The recorder command (1 stop, 2 start, 3 resume, 4 set the channels)
    // with the channel mask, the signal of each channel and the sample time.
    void command(int code, int mask, const std::array<int, 6> &kinds, double sampleSeconds);
    // Brings the memory up to now.
    void update(Recording &memory);
    bool running() const { return running_; }
    int mask() const { return mask_; }
    int starts() const { return starts_; }
    // The raw value of a signal at card time t.
    long long sample(int signal, double t) const;

  private:
    bool running_ = false;
    bool fresh_ = false; // a start empties the memory at its next update
    int mask_ = 0x3F;
    int starts_ = 0;
    std::array<int, 6> signals_{};
    double sampleSeconds_ = 0.01;
    double cardTime_ = 0.0; // recorded card time up to the last update
    std::chrono::steady_clock::time_point last_{};
};

// A value written into the recording group of the card: the command code
// (0x20) and the mask behind a code 4 (0x21) reach the card's recorder.
void recorderWritten(ModelCard &card, int axis, int code, std::string_view text);

} // namespace emu
