// A telephone modem in front of the emulated card: Hayes AT commands with
// echo and verbose answers until a dial connects, then the card's bytes
// pass through; "+++" framed by guard times escapes to command mode, and
// the line can drop, also when DTR falls.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace emu
{

enum class DialOutcome { Connect, Busy, NoCarrier, NoDialtone, Silent };

struct ModemSettings {
    DialOutcome dial = DialOutcome::Connect;
    int rings = 0;           // "RING" lines before the outcome
    bool answering = true;   // false: a dead modem, nothing comes back
    double guard = 0.2;      // seconds of silence around "+++"
    double dialTime = 0.02;  // seconds until the outcome of a dial
    bool hangUpOnDtr = true; // a fall of DTR (the PC closes its port) drops the line
    bool smallLetters = false; // the answers in small letters ("connect 9600")
};

// Parses the modem of the command line: "on" (the defaults) or
// key=value pairs joined by ",": dial (connect, busy, no-carrier,
// no-dialtone, silent), rings (RING lines before it), guard and dial-time
// (milliseconds), dtr (hangup or ignore), letters (capital or small), and
// the word dead (a modem that answers nothing). nullopt and a reason on error.
std::optional<ModemSettings> parseModem(std::string_view form, std::string &error);

class Modem
{
  public:
    using Clock = std::chrono::steady_clock;

    explicit Modem(ModemSettings settings = {}) : settings_(settings) {}

    // One byte from the PC. out: what the modem sends back (outDelay
    // seconds later). true when the byte belongs to the card on the line.
    bool receive(int byte, Clock::time_point now, std::string &out, double &outDelay);
    // The line drops: the text for the PC ("" when there was no line).
    std::string dropLine();
    // DTR fell: true when that dropped the line (the PC has closed its
    // port and hears nothing of it).
    bool dtrFell();

    bool onLine() const { return connected_ && !escaped_; }
    bool lineUp() const { return connected_; }
    // The last dial string (after "ATD"), "" none.
    const std::string &dialled() const { return dialled_; }
    const ModemSettings &settings() const { return settings_; }

  private:
    std::string command(const std::string &line, double &delay);
    std::string dial(const std::string &rest, double &delay);
    bool escapeByte(int byte, Clock::time_point now, std::string &out, double &outDelay);

    ModemSettings settings_;
    std::string line_;
    std::string dialled_;
    bool echo_ = true;
    bool connected_ = false;
    bool escaped_ = false;
    int plus_ = 0;
    Clock::time_point lastByte_{};
};

} // namespace emu
