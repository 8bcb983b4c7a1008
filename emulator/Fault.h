// The fault table of the emulator: answers of the card that go wrong in
// chosen ways, so that tests can show the PC side recover or report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

enum class FaultKind {
    NoEcho,       // the answer is not sent
    WrongEcho,    // the answer's first byte is another one
    MissingTab,   // a text answer comes without its TAB
    CutText,      // a value text is cut short, without its TAB
    StrayByte,    // a stray byte comes before the answer
    Silence,      // after some bytes the card neither reads nor answers
    SlowEeprom,   // an EEPROM command is echoed late
    GarbageFlood, // a long run of noise comes before the answer
    LongText,     // a value text far longer than any field, then its TAB
    WrongRate,    // the answer as the port frames it when the card sends at another rate
    Vanish,       // after some bytes the card is gone: the line hangs up
};

// Which answers a fault may hit: a byte code's echo and its value text
// answer the same byte.
enum class FaultTarget { Any, Echo, Text };

struct Fault {
    FaultKind kind = FaultKind::NoEcho;
    int byte = -1;    // the byte answered (command, marker, byte code, request byte); -1 any
    int command = -1; // the command of the frame (a command echo: the command itself); -1 any
    FaultTarget on = FaultTarget::Any;
    int skip = 0;  // matching answers let through before the first hit
    int times = 1; // answers hit (Silence: bytes swallowed); -1 every one
    // wrong-echo: the byte sent instead (default: the next byte value);
    // cut-text: characters kept (default: half); stray-byte: the byte
    // (default 0x55); silence: bytes received before it starts (default 0);
    // slow-eeprom: milliseconds (default 3000); garbage-flood: bytes of
    // noise (default 4096); long-text: characters before the TAB (default
    // 10000); wrong-rate: the card's rate in percent of the port's
    // (default 200); vanish: bytes received before it, from its byte on
    // (default 0). -1 the
    // default.
    int param = -1;

    int seen = 0; // matching answers (Silence: bytes received) so far
    int hits = 0; // answers (bytes) the fault changed so far
};

// Parses "kind[:key=value,...]": kinds no-echo, wrong-echo, missing-tab,
// cut-text, stray-byte, silence, slow-eeprom, garbage-flood, long-text,
// wrong-rate, vanish; keys byte, cmd, skip, times,
// param (numbers decimal or 0x hex) and on (any, echo, text). nullopt and
// a reason on error.
std::optional<Fault> parseFault(std::string_view form, std::string &error);
std::string_view faultName(FaultKind kind);

// The kinds of answer the card gives.
enum class AnswerKind {
    CommandEcho, // echo of a command byte (a status-change prefix may precede it)
    FrameEcho,   // echo of a marker or byte code, the resynchronisation reply
    Text,        // a value text: read value, echo of a written value, measured value, block text
};

struct Answer {
    AnswerKind kind = AnswerKind::CommandEcho;
    int byte = 0;
    int command = 0;
    std::string body;
    bool tab = false;   // the body is followed by a TAB
    double delay = 0.0; // card time before it answers, seconds
};

// What an answer becomes on the wire once the fault table had its say.
struct Wire {
    std::string bytes;
    double delay = 0.0;
    std::string note; // the fault applied, for the log; "" none
    bool prefixSent = false;
};

// Applies the first fault of the table that hits the answer and puts the
// status-change prefix (0 none) before a command echo that is sent.
Wire shapeAnswer(const Answer &answer, std::vector<Fault> &faults, int prefix);

// Counts one received byte against the silence faults; true when the card
// is to ignore it.
bool silenced(std::vector<Fault> &faults);
// Counts one received byte against the vanish faults (one with a byte
// counts from that byte on); true when the card is gone from now on.
bool vanished(std::vector<Fault> &faults, int byte);

// The bytes a port at 100 percent receives of bytes sent back to back at
// ratePercent of its rate (8 data bits, one stop bit; a frame without its
// stop bit is passed on as it was sampled, as a raw port does).
std::string framedAtRate(std::string_view bytes, int ratePercent);

// A readable form of a byte for logs and notes: "0xA2".
std::string hexByte(int byte);

} // namespace emu
