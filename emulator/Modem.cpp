// The emulated modem's command interpreter and its escape.
#include "emulator/Modem.h"

#include "emulator/Preset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace emu
{

namespace
{
std::string antwort(const std::string &text)
{
    return "\r\n" + text + "\r\n";
}

std::string gross(std::string s)
{
    // Going through unsigned char matters: toupper is undefined for negative values other than
    // EOF, which a plain char above 0x7F can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
// On an unknown name dial keeps the value it had.
bool dialOutcome(std::string_view text, DialOutcome &dial)
{
    constexpr std::array<std::pair<std::string_view, DialOutcome>, 5> names = {{{"connect", DialOutcome::Connect},
                                                                               {"busy", DialOutcome::Busy},
                                                                               {"no-carrier", DialOutcome::NoCarrier},
                                                                               {"no-dialtone", DialOutcome::NoDialtone},
                                                                               {"silent", DialOutcome::Silent}}};
    for (const auto &[name, outcome] : names)
        if (name == text) {
            dial = outcome;
            return true;
        }
    return false;
}

// One key=value of the modem's form; false when it is not one.
bool modemKey(std::string_view key, std::string_view value, ModemSettings &m)
{
    long n = 0;
    // A negative number counts as no number. One above its key's limit, such as rings=21, falls
    // through to the last branch and is rejected like an unknown key.
    const bool zahl = parseNumber(value, n) && n >= 0;
    if (key == "dial")
        return dialOutcome(value, m.dial);
    if (key == "rings" && zahl && n <= 20) {
        m.rings = static_cast<int>(n);
    } else if (key == "guard" && zahl && n <= 10000) {
        // The form gives milliseconds, the settings hold seconds: guard=500 becomes 0.5.
        m.guard = static_cast<double>(n) / 1000.0;
    } else if (key == "dial-time" && zahl && n <= 120000) {
        m.dialTime = static_cast<double>(n) / 1000.0;
    } else if (key == "dtr" && (value == "hangup" || value == "ignore")) {
        m.hangUpOnDtr = value == "hangup";
    } else if (key == "letters" && (value == "small" || value == "capital")) {
        m.smallLetters = value == "small";
    } else {
        return false;
    }
    return true;
}

} // namespace

// Settings not named keep their defaults, and "on" or an empty form changes none. "dead,rings=2"
// is cut at the comma: the first item stops the modem answering, the second sets two rings. The
// first bad item ends the parsing, and error is written in that case alone.
std::optional<ModemSettings> parseModem(std::string_view form, std::string &error)
{
    ModemSettings m;
    if (form == "on")
        return m;
    while (!form.empty()) {
        const std::string_view item = form.substr(0, form.find(','));
        // The extra 1 skips the comma. The last item has none, and removing more than is left
        // would be undefined, hence the min.
        form.remove_prefix(std::min(form.size(), item.size() + 1));
        if (item == "dead") {
            m.answering = false;
            continue;
        }
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos || !modemKey(item.substr(0, eq), item.substr(eq + 1), m)) {
            error = "bad modem setting: " + std::string(item);
            return std::nullopt;
        }
    }
    return m;
}

// True means the byte is data for the card; false means the modem kept it. In command mode it
// collects a line until '\r' and puts echo and answer into out, while outDelay tells the caller
// how many seconds the answer takes.
bool Modem::receive(int byte, Clock::time_point now, std::string &out, double &outDelay)
{
    outDelay = 0.0;
    if (!settings_.answering)
        return false;
    if (onLine())
        return escapeByte(byte, now, out, outDelay);
    lastByte_ = now;
    // The echo goes out before the line is interpreted and keeps its case; smallLetters affects
    // the answer alone.
    if (echo_)
        out += static_cast<char>(byte);
    if (byte == '\r') {
        const std::string zeile = line_;
        line_.clear();
        std::string a = command(zeile, outDelay);
        if (settings_.smallLetters)
            std::transform(a.begin(), a.end(), a.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        out += a;
    } else if (byte == 8 && !line_.empty()) {
        // Backspace takes back one character. Other control bytes, a line feed among them, do not
        // enter the line, and beyond 60 characters further ones are echoed but dropped.
        line_.pop_back();
    } else if (byte >= 0x20 && byte < 0x7F && line_.size() < 60) {
        line_ += static_cast<char>(byte);
    }
    return false;
}

// On line: "+++" after a guard time of silence, answered "OK" after
// another (a following byte is not looked at: the PC waits).
bool Modem::escapeByte(int byte, Clock::time_point now, std::string &out, double &outDelay)
{
    const auto guard = std::chrono::duration<double>(settings_.guard);
    const bool stille = now - lastByte_ >= guard;
    lastByte_ = now;
    // Silence is required before the first '+' alone; plus_ > 0 lets the next two follow at once.
    // A '+' in the middle of running data finds neither and passes as data.
    if (byte == '+' && (plus_ > 0 || stille)) {
        if (++plus_ == 3) {
            plus_ = 0;
            escaped_ = true;
            // The guard time after the third '+' is not checked here but handed on as the delay of
            // the answer.
            out = antwort("OK");
            outDelay = settings_.guard;
        }
        return false;
    }
    // Not an escape after all (the held '+' are lost, as the card has no use for them).
    plus_ = 0;
    return true;
}

std::string Modem::command(const std::string &line, double &delay)
{
    const std::string c = gross(line);
    if (c.empty())
        return "";
    // rfind from position 0 looks at the start alone, so this is a prefix test.
    if (c.rfind("AT", 0) != 0)
        return antwort("ERROR");
    const std::string rest = c.substr(2);
    if (rest.empty() || rest == "Z" || rest == "&F")
        return antwort("OK");
    if (rest == "E0" || rest == "E1") {
        echo_ = rest == "E1";
        return antwort("OK");
    }
    // The number is cut from the line as typed, not from its capital copy, so dialled_ keeps its
    // case: "atdt12" dials "t12".
    if (rest[0] == 'D')
        return dial(line.substr(3), delay);
    if (rest == "H" || rest == "H0") {
        connected_ = escaped_ = false;
        return antwort("OK");
    }
    if (rest == "O" || rest == "O0") {
        // Returns to a call left with "+++"; without a call there is nothing to go back to.
        if (!connected_)
            return antwort("NO CARRIER");
        escaped_ = false;
        return antwort("CONNECT 9600");
    }
    if (rest == "%L")
        return connected_ ? antwort("012") : antwort("ERROR");
    return antwort("ERROR");
}

// Rings and outcome form one text under a single delay: two rings and Busy give RING, RING, BUSY
// after dialTime. dialled_ is recorded even if the call fails, but not when a connection already
// stands.
std::string Modem::dial(const std::string &rest, double &delay)
{
    if (connected_)
        return antwort("ERROR");
    dialled_ = rest;
    delay = settings_.dialTime;
    std::string out;
    for (int i = 0; i < settings_.rings; ++i)
        out += antwort("RING");
    switch (settings_.dial) {
    case DialOutcome::Connect:
        connected_ = true;
        escaped_ = false;
        return out + antwort("CONNECT 9600");
    case DialOutcome::Busy:
        return out + antwort("BUSY");
    case DialOutcome::NoCarrier:
        return out + antwort("NO CARRIER");
    case DialOutcome::NoDialtone:
        return out + antwort("NO DIALTONE");
    case DialOutcome::Silent:
        return out;
    }
    return out;
}

// The carrier lost, on line or escaped to command mode: the modem says so
// and stays in command mode (echoing, as set).
std::string Modem::dropLine()
{
    if (!connected_)
        return "";
    connected_ = escaped_ = false;
    plus_ = 0;
    // This text does not pass through receive, which lowers the case of answers, so the case is
    // chosen here.
    return antwort(settings_.smallLetters ? "no carrier" : "NO CARRIER");
}

// Returns true when a connection was ended. A half-typed command and counted '+' are discarded in
// any case, even where the fall of DTR is ignored.
bool Modem::dtrFell()
{
    line_.clear();
    plus_ = 0;
    if (!settings_.hangUpOnDtr || !connected_)
        return false;
    connected_ = escaped_ = false;
    return true;
}

} // namespace emu
