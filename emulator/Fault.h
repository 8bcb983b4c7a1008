// The fault table of the emulator: answers of the card that go wrong in
// chosen ways, so that tests can show the PC side recover or report.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

// A new kind gets its row in faultKinds below, in this order.
enum class FaultKind {
    NoEcho,
    WrongEcho,
    MissingTab,
    CutText,
    StrayByte,
    Silence,
    SlowEeprom,
    GarbageFlood,
    LongText,
    WrongRate,
    Vanish,
};

// What each kind is called on the command line (--fault), what the card
// then does and what param says, for the help and the parser alike.
struct FaultKindInfo {
    FaultKind kind;
    std::string_view name;
    std::string_view does;
    std::string_view param; // "" when the kind reads no param
    int standard;           // param when none is given; -1 when the default is no number
};
inline constexpr std::array<FaultKindInfo, 11> faultKinds = {{
    {FaultKind::NoEcho, "no-echo", "the answer is not sent", "", -1},
    {FaultKind::WrongEcho, "wrong-echo", "the answer's first byte is another one",
     "the byte sent instead (default: the next byte value)", -1},
    {FaultKind::MissingTab, "missing-tab", "a text answer comes without its TAB", "", -1},
    {FaultKind::CutText, "cut-text", "a value text is cut short, without its TAB",
     "characters kept (default: half)", -1},
    {FaultKind::StrayByte, "stray-byte", "a stray byte comes before the answer", "the byte", 0x55},
    {FaultKind::Silence, "silence", "after some bytes the card neither reads nor answers",
     "bytes received before it starts", 0},
    {FaultKind::SlowEeprom, "slow-eeprom", "an EEPROM command is echoed late", "milliseconds", 3000},
    {FaultKind::GarbageFlood, "garbage-flood", "a long run of noise comes before the answer",
     "bytes of noise", 4096},
    {FaultKind::LongText, "long-text", "a value text far longer than any field, then its TAB",
     "characters before the TAB", 10000},
    {FaultKind::WrongRate, "wrong-rate",
     "the answer as the port frames it when the card sends at another rate",
     "the card's rate in percent of the port's", 200},
    {FaultKind::Vanish, "vanish",
     "after some bytes the card is gone: the line hangs up and the device with it",
     "bytes received before it, from its byte on", 0},
}};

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
    // what faultKinds says of the kind; -1 its default
    int param = -1;

    int seen = 0; // matching answers (Silence: bytes received) so far
    int hits = 0; // answers (bytes) the fault changed so far
};

// Parses "kind[:key=value,...]": a kind's name of faultKinds; keys byte,
// cmd, skip, times, param (numbers decimal or 0x hex) and on (any, echo,
// text). nullopt and a reason on error.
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
