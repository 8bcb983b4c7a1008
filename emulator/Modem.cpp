// The emulated modem's command interpreter and its escape.
#include "emulator/Modem.h"

#include <algorithm>
#include <cctype>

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
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
} // namespace

bool Modem::receive(int byte, Clock::time_point now, std::string &out, double &outDelay)
{
    outDelay = 0.0;
    if (!settings_.answering)
        return false;
    if (onLine())
        return escapeByte(byte, now, out, outDelay);
    lastByte_ = now;
    if (echo_)
        out += static_cast<char>(byte);
    if (byte == '\r') {
        const std::string zeile = line_;
        line_.clear();
        out += command(zeile, outDelay);
    } else if (byte == 8 && !line_.empty()) {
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
    if (byte == '+' && (plus_ > 0 || stille)) {
        if (++plus_ == 3) {
            plus_ = 0;
            escaped_ = true;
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
    if (c.rfind("AT", 0) != 0)
        return antwort("ERROR");
    const std::string rest = c.substr(2);
    if (rest.empty() || rest == "Z" || rest == "&F")
        return antwort("OK");
    if (rest == "E0" || rest == "E1") {
        echo_ = rest == "E1";
        return antwort("OK");
    }
    if (rest[0] == 'D')
        return dial(line.substr(3), delay);
    if (rest == "H" || rest == "H0") {
        connected_ = escaped_ = false;
        return antwort("OK");
    }
    if (rest == "O" || rest == "O0") {
        if (!connected_)
            return antwort("NO CARRIER");
        escaped_ = false;
        return antwort("CONNECT 9600");
    }
    if (rest == "%L")
        return connected_ ? antwort("012") : antwort("ERROR");
    return antwort("ERROR");
}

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

std::string Modem::dropLine()
{
    if (!connected_)
        return "";
    const bool warOnline = !escaped_;
    connected_ = escaped_ = false;
    return warOnline ? antwort("NO CARRIER") : "";
}

} // namespace emu
