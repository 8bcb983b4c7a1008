// qm-emulator: plays an axis-controller card (or a network of them) on a
// pseudo-terminal until it is interrupted.
#include "emulator/Emulator.h"
#include "emulator/Fault.h"
#include "emulator/Preset.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pthread.h>

#include <fmt/core.h>

namespace
{

// The text breaks off after "kinds:" because helpText adds the rows from the fault table there.
// The options are described here by hand, so a changed branch in main needs its line changed too.
// A closing parenthesis directly followed by a double quote would end the raw string early.
constexpr const char *helpHead = R"(qm-emulator: plays a QM4/QM5 axis-controller card on a pseudo-terminal.

Start it, then start the program with the port pointing at it:
  qm-emulator --link /tmp/vexo-com1
  VEXO_COM1=/tmp/vexo-com1 build/vexo
(the program's port n is the device in VEXO_COM<n>; choose COM 1 in it).
It runs until interrupted (Ctrl+C).

Options:
  --link PATH      put a symbolic link to the pseudo-terminal at PATH
  --baud RATE      the card's baud rate, 4800, 9600 or 19200 (default 9600);
                   bytes sent at another rate are not heard
  --no-pace        answer at once instead of at the wire rate
  --latency MS     turnaround of the card before each answer (default 0)
  --id N           network ID of the card (default 0)
  --network IDS    play a master card with cards behind it: comma-separated
                   network IDs, the master first (e.g. 0,1,2)
  --card CODE      play cards of that type (QM430, QM4KG, QM4RR, QM4KK, QM4KL,
                   QM4KN, QM4KE, QM4KA) with every group of its generation,
                   its identification, scale constants and card information
                   (default: a generic card that answers any position)
  --level L        protocol generation of --card, 0..9, : or ; (default ;)
  --set N:A:C:B=T  store value text T for card N, axis A, command C, byte
                   code B (numbers decimal or 0x hex), e.g. 0:0:0xD2:0x21=1.5
  --set-file FILE  the presets of FILE, one N:A:C:B=T per line ('#' comments)
  --fault FORM     add a fault (repeatable): KIND[:key=value,...]
                   keys:  byte (the byte answered; vanish: counts from
                          it), cmd (its command),
                          skip (answers let through first), times (answers
                          hit, -1 all), param (as its kind says below),
                          on (any, echo or text: a byte code's echo and
                          its value text answer the same byte)
                   e.g. --fault no-echo:byte=0xA2,times=2
                   kinds:
)";

// After the kinds of fault.
constexpr const char *helpTail = R"(  --modem FORM     put a telephone modem in front of the card: AT commands
                   until a dial connects, then the card's bytes; "+++"
                   escapes, ATH hangs up, AT%L tells whether the line is up.
                   FORM is "on" or keys joined by ",": dial=connect, busy,
                   no-carrier, no-dialtone or silent (the dial's outcome),
                   rings=N (RING lines before it), guard=MS (silence around
                   "+++", 200), dial-time=MS (20), dtr=hangup or ignore
                   (what the modem does when the port is closed, hangup),
                   letters=small (answers in small letters), dead (answers
                   nothing); e.g. --modem dial=busy,rings=2
                   Signal USR1 drops the line (kill -USR1 PID)
  --log FILE       write every byte both ways to FILE
  --verbose        write every byte both ways to standard error
  --help           this text
)";

// Words from column `from` on, wrapped before column 79.
void wrapped(std::string &out, std::string_view text, std::size_t from, std::size_t column)
{
    constexpr std::size_t width = 79;
    while (!text.empty()) {
        // Without a further space, find gives npos and substr takes the whole rest as the last
        // word.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The 1 is the space before the word: at column 70 a word of 8 letters still fits (79),
        // one of 9 wraps. A word at the start of the text column is never wrapped, so one longer
        // than the line is put out whole instead of wrapping forever.
        if (column > from && column + 1 + word.size() > width) {
            out += '\n';
            column = 0;
        }
        // Padding serves both the first word after a short name and the first word of a wrapped
        // line; a name that already reaches the text column gets a single space instead.
        if (column < from) {
            out.append(from - column, ' ');
            column = from;
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        // Takes the word and its space; the minimum keeps the count within the text at the last
        // word, which has no space after it.
        text.remove_prefix(std::min(text.size(), word.size() + 1));
    }
    out += '\n';
}

// The help: the options, then each kind of fault from the fault table.
std::string helpText()
{
    constexpr std::size_t nameColumn = 21, textColumn = 37;
    std::string out = helpHead;
    for (const emu::FaultKindInfo &k : emu::faultKinds) {
        std::string what(k.does);
        if (!k.param.empty())
            what += fmt::format("; param: {}", k.param);
        // A negative standard means that no default is shown.
        if (k.standard >= 0)
            what += fmt::format(" (default {})", k.standard);
        const std::string name = std::string(nameColumn, ' ') + std::string(k.name);
        out += name;
        wrapped(out, what, textColumn, name.size());
    }
    return out + helpTail;
}

// Splits at commas, so "0,1,2" gives 0, 1 and 2 in that order, and a single comma at the end is
// accepted. The list is valid with 1 to 16 entries of 0 to 15. On failure ids may already hold the
// entries before the bad one, which does no harm in main, as it then ends with a usage error.
bool parseIdList(std::string_view text, std::vector<int> &ids)
{
    ids.clear();
    while (!text.empty()) {
        std::string_view item = text.substr(0, text.find(','));
        text.remove_prefix(std::min(text.size(), item.size() + 1));
        long id = 0;
        if (!emu::parseNumber(item, id) || id < 0 || id > 15)
            return false;
        ids.push_back(static_cast<int>(id));
    }
    return !ids.empty() && ids.size() <= 16;
}

// Returns the exit code for a bad command line, so that callers can report and leave in one
// statement.
int usageError(const std::string &message)
{
    std::fprintf(stderr, "qm-emulator: %s (see --help)\n", message.c_str());
    return 2;
}

} // namespace

// Reads all options before anything is created, then blocks the signals, builds the emulator,
// applies the presets and the modem, and starts it. The exit code is 0 after the help or a stop
// signal, 1 when the emulator cannot start and 2 for a bad option or preset.
int main(int argc, char **argv)
{
    emu::EmulatorSettings settings;
    // A user trying the program sees the axes move as the card's would.
    settings.profileDrive = true;
    std::vector<emu::Preset> presets;
    std::optional<emu::ModemSettings> modem;
    long id = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value, so the loop does not read it as an option; a value that itself
        // begins with dashes is taken as it is.
        auto next = [&](std::string_view &value) {
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };
        std::string_view value;
        long number = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(helpText().c_str(), stdout);
            return 0;
        } else if (arg == "--no-pace") {
            settings.pace = false;
        } else if (arg == "--verbose") {
            // Options without a value must be tested before this branch, because it consumes the
            // following argument for everything below. An unknown option at the end of the line is
            // therefore reported here, one with an argument after it in the last branch.
            settings.logToStderr = true;
        } else if (!next(value)) {
            return usageError(fmt::format("unknown option or missing value: {}", arg));
        } else if (arg == "--link") {
            settings.link = value;
        } else if (arg == "--log") {
            // From here on some conditions also check the value. When the check fails, no later
            // branch matches the same option, and the last one reports it as bad.
            settings.logFile = value;
        } else if (arg == "--baud" && emu::parseNumber(value, number) && number > 0) {
            settings.cardBaud = number;
        } else if (arg == "--latency" && emu::parseNumber(value, number) && number >= 0) {
            // Milliseconds become seconds: 20 gives 0.02.
            settings.latency = number / 1000.0;
        } else if (arg == "--id" && emu::parseNumber(value, id) && id >= 0 && id <= 15) {
            // This and --network fill the same list, so the later of the two on the command line
            // decides.
            settings.netzIds = {static_cast<int>(id)};
        } else if (arg == "--network" && parseIdList(value, settings.netzIds)) {
        } else if (arg == "--card" && emu::isCardType(value)) {
            // The card type and the level may come in either order, as each branch keeps the half
            // the other has set: "--level 5 --card QM430" first makes a QM4KK of level 5, then a
            // QM430 that takes over the 5.
            settings.model = emu::cardSpec(std::string(value), settings.model ? settings.model->level : ';');
        } else if (arg == "--level" && value.size() == 1 && value[0] >= '0' && value[0] <= ';') {
            // In ASCII ':' and ';' follow '9' directly, so one range covers all twelve levels.
            settings.model = emu::cardSpec(settings.model ? settings.model->typeCode : "QM4KK", value[0]);
        } else if (arg == "--set") {
            emu::Preset p;
            if (!emu::parsePreset(value, p))
                return usageError(fmt::format("bad value preset: {}", value));
            // Presets are only collected here, since applying them needs the emulator, which is
            // built after the last option is read.
            presets.push_back(std::move(p));
        } else if (arg == "--set-file") {
            std::string error;
            if (!emu::loadPresets(std::string(value), presets, error))
                return usageError(error);
        } else if (arg == "--modem") {
            std::string error;
            // A repeated --modem replaces the one before, whereas faults add up.
            modem = emu::parseModem(value, error);
            if (!modem)
                return usageError(error);
        } else if (arg == "--fault") {
            std::string error;
            auto fault = emu::parseFault(value, error);
            if (!fault)
                return usageError(error);
            settings.faults.push_back(*fault);
        } else {
            return usageError(fmt::format("bad option: {} {}", arg, value));
        }
    }

    // Signals are taken by sigwait below, not by the emulator's thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        sigaddset(&stopSignals, s);
    // Must come before the emulator starts, because a new thread inherits the signal mask of its
    // creator. An unblocked signal would take its default action and end the process without
    // reaching stop, and sigwait needs its signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    emu::Emulator emulator(settings);
    if (std::string error; !emu::applyPresets(emulator, presets, error))
        return usageError("--set: " + error);
    emulator.setModem(modem);
    // A failure comes back as a negative errno value, hence the changed sign for strerror.
    if (int r = emulator.start(); r != 0) {
        std::fprintf(stderr, "qm-emulator: cannot start: %s\n", std::strerror(-r));
        return 1;
    }
    const std::string &port = emulator.linkPath().empty() ? emulator.devicePath() : emulator.linkPath();
    // m1 asks the modem for its OK; one that answers in small letters
    // needs m2 (any answer).
    const char *modemSwitch = !modem ? "" : modem->smallLetters ? " m2" : " m1";
    std::printf(
        "qm-emulator: card on %s (%s%s), %ld baud. Start the program with:\n  VEXO_COM1=%s build/vexo%s\n",
        emulator.devicePath().c_str(), settings.netzIds.size() > 1 ? "network" : "single card",
        modem ? " behind a modem" : "", settings.cardBaud, port.c_str(), modemSwitch);
    // Standard output is usually fully buffered when it is not a terminal; without the flush, a
    // script waiting for the port's name would not see it.
    std::fflush(stdout);
    // USR1 drops the modem line and the wait goes on; any other signal of the set, or a failing
    // sigwait, ends the loop and leads to the orderly stop.
    for (int signal = 0; sigwait(&stopSignals, &signal) == 0 && signal == SIGUSR1;) {
        std::printf("qm-emulator: %s\n", emulator.dropModemLine() ? "modem line dropped" : "no modem line to drop");
        std::fflush(stdout);
    }
    emulator.stop();
    return 0;
}
