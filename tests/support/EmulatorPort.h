// A card emulator on a pseudo-terminal with port 1 of our serial layer
// opened on it, and the raw exchanges the tests build on.
#pragma once

#include "emulator/Emulator.h"

#include <string>
#include <string_view>

struct EmulatorPort {
    static constexpr int port = 1;

    // Unpaced unless the settings say otherwise: most tests are about bytes, not time.
    explicit EmulatorPort(emu::EmulatorSettings settings = unpaced());
    ~EmulatorPort();
    static emu::EmulatorSettings unpaced();
    // A card paced at baud that starts each answer latency seconds after its request.
    static emu::EmulatorSettings paced(long baud, double latency = 0.0);

    // The port the program opens: a link of this emulator's own to its
    // pseudo-terminal. A terminal's number is given again as soon as it is
    // closed, so a reopen by number after the card vanished could reach
    // another test's card; the link goes with the card.
    const std::string &anschluss() const { return anschluss_; }
    // Points VEXO_COM1 at the emulator and opens port 1; 0 or the layer's code.
    int open(long baud = 9600, double timeout = 0.5);

    // One byte out, one byte back (negative: the layer's error).
    int exchange(int byte);
    // Writes text and a TAB; returns what came back up to a TAB (at most 40 bytes).
    std::string token(std::string_view text);
    // Writes 0xF0 and returns the value text up to its TAB.
    std::string requestValue();
    // MC_ON, command byte; true when both were echoed.
    bool openTransfer(int command);
    // 0xF1, byte code, 0xF0 of a read frame: the value text, "<no echo>" when an echo failed.
    std::string readValue(int code);
    // 0xF1, code, 0xF1, value as tokens of a write frame: the echo of the value.
    std::string writeValue(int code, std::string_view value);

  private:
    std::string ordner_, anschluss_; // before emu: its settings name the link

  public:
    emu::Emulator emu;
};
