/*
 * Decides which fault strikes an answer of the card and changes its bytes or delay accordingly.
 * parseFault() turns a command-line form into a Fault; shapeAnswer() runs an answer through the
 * table, where applies() checks the match, hits() does the counting and applyFault() makes the
 * change. Silence and vanish work on received bytes instead, which silenced() and vanished()
 * count. The counters live in the caller's Fault objects, so the same vector has to be passed on
 * each call.
 */
#include "emulator/Fault.h"

#include "emulator/Card.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include <fmt/core.h>

namespace emu
{

namespace fault
{
namespace
{

// The rows stand in the enum's order, so a kind's row is found by its value.
constexpr bool inKindOrder()
{
    for (std::size_t i = 0; i < faultKinds.size(); ++i)
        if (static_cast<std::size_t>(faultKinds[i].kind) != i)
            return false;
    return true;
}
// A row put in the wrong place stops the build here, since row() indexes the table by the enum's
// value without a check.
static_assert(inKindOrder());

const FaultKindInfo &row(FaultKind kind)
{
    return faultKinds[static_cast<std::size_t>(kind)];
}

// The fault's param, or its kind's default.
int param(const Fault &f)
{
    return f.param >= 0 ? f.param : row(f.kind).standard;
}

// std::from_chars knows no 0x prefix, so it is stripped first: "0xA2" is read as "A2" in base 16,
// giving 162. The whole text must be used up, so an empty text, "12ms" or a number too large for
// int fails.
bool parseNumber(std::string_view text, int &value)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseTarget(std::string_view text, FaultTarget &on)
{
    constexpr std::array<std::pair<std::string_view, FaultTarget>, 3> names = {
        {{"any", FaultTarget::Any}, {"echo", FaultTarget::Echo}, {"text", FaultTarget::Text}}};
    for (const auto &[name, target] : names)
        if (name == text) {
            on = target;
            return true;
        }
    return false;
}

bool applies(const Fault &f, const Answer &a)
{
    if (f.byte >= 0 && f.byte != a.byte)
        return false;
    if (f.command >= 0 && f.command != a.command)
        return false;
    if (f.on != FaultTarget::Any && (f.on == FaultTarget::Text) != (a.kind == AnswerKind::Text))
        return false;
    switch (f.kind) {
    case FaultKind::NoEcho:
    case FaultKind::WrongEcho:
    case FaultKind::StrayByte:
    case FaultKind::GarbageFlood:
    case FaultKind::WrongRate:
        return true;
    case FaultKind::MissingTab:
        return a.tab;
    case FaultKind::CutText:
    case FaultKind::LongText:
        return a.kind == AnswerKind::Text;
    case FaultKind::SlowEeprom:
        // Without a byte of its own the fault keeps to commands 0xA4 to 0xA6; a given byte was
        // already compared above and replaces that range.
        return a.kind == AnswerKind::CommandEcho && (f.byte >= 0 || (a.byte >= 0xA4 && a.byte <= 0xA6));
    case FaultKind::Silence:
    case FaultKind::Vanish:
        return false;
    }
    return false;
}

// Counts the answer against the fault; true when this one is hit.
bool hits(Fault &f)
{
    ++f.seen;
    // With skip 2 and times 1 the first two matching answers pass, the third is hit and later ones
    // pass again; a negative times never runs out.
    if (f.seen <= f.skip || (f.times >= 0 && f.hits >= f.times))
        return false;
    ++f.hits;
    return true;
}

// Noise that is no answer: the same bytes on every run, none of them the
// answer's first byte, so that the noise is never taken for the echo.
std::string noise(std::size_t count, int first)
{
    std::string n(count, '\0');
    unsigned state = 0x2545F491u;
    for (char &c : n) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>((state >> 16) & 0xFF);
    }
    if (!n.empty() && static_cast<unsigned char>(n[0]) == first)
        n[0] = static_cast<char>(first ^ 0x5A);
    return n;
}

// The text padded with digits to length characters.
std::string longText(const std::string &text, std::size_t length)
{
    std::string t = text;
    // The digit follows from its position, so "42" padded to 5 becomes "42345"; a text already
    // long enough stays as it is.
    while (t.size() < length)
        t.push_back(static_cast<char>('1' + t.size() % 9));
    return t;
}

// Another byte than b that is no status-change prefix either.
char wrongByte(int b)
{
    int w = (b + 1) & 0xFF;
    // 0x11 would give 0x12, so it becomes 0x15; 0xFF wraps to 0x00.
    if (w >= 0x12 && w <= 0x14)
        w = 0x15;
    return static_cast<char>(w);
}

void applyFault(const Fault &f, const Answer &a, std::string &core, std::string &stray, Wire &w)
{
    w.note = fmt::format("fault {} on {}", faultName(f.kind), hexByte(a.byte));
    switch (f.kind) {
    case FaultKind::NoEcho:
        core.clear();
        break;
    case FaultKind::WrongEcho:
        if (!core.empty())
            core[0] =
                f.param >= 0 ? static_cast<char>(f.param) : wrongByte(static_cast<unsigned char>(core[0]));
        break;
    case FaultKind::MissingTab:
        core = a.body;
        break;
    case FaultKind::CutText:
        // substr() clamps the count, so a param beyond the body keeps all of it, still without the
        // TAB; by default "12345" is cut to "12".
        core = a.body.substr(0, f.param >= 0 ? static_cast<std::size_t>(f.param) : a.body.size() / 2);
        break;
    case FaultKind::StrayByte:
        stray.assign(1, static_cast<char>(param(f)));
        break;
    case FaultKind::SlowEeprom:
        w.delay += param(f) / 1000.0;
        break;
    case FaultKind::GarbageFlood:
        stray = noise(static_cast<std::size_t>(param(f)),
                      core.empty() ? -1 : static_cast<unsigned char>(core[0]));
        break;
    case FaultKind::LongText:
        core = longText(a.body, static_cast<std::size_t>(param(f)));
        if (a.tab)
            core.push_back(static_cast<char>(TAB));
        break;
    case FaultKind::WrongRate:
        core = framedAtRate(core, f.param > 0 ? f.param : row(f.kind).standard);
        break;
    case FaultKind::Silence:
    case FaultKind::Vanish:
        break;
    }
}

// The line level (true: mark) at time t of bytes sent back to back, one
// bit lasting bit time units; idle (mark) after the last one.
bool lineLevel(std::string_view bytes, long bit, long t)
{
    const long frame = 10 * bit;
    const auto index = static_cast<std::size_t>(t / frame);
    if (t < 0 || index >= bytes.size())
        return true;
    // Of the ten bits of a frame, 0 is the start bit (space), 1 to 8 are the data bits from the
    // lowest up and 9 is the stop bit (mark). With bit 50, t 120 falls in bit 2, which is data bit
    // 1.
    const long b = (t % frame) / bit;
    if (b == 0)
        return false;
    if (b == 9)
        return true;
    return ((static_cast<unsigned char>(bytes[index]) >> (b - 1)) & 1) != 0;
}

} // namespace
} // namespace fault

std::string_view faultName(FaultKind kind)
{
    return fault::row(kind).name;
}

std::optional<Fault> parseFault(std::string_view form, std::string &error)
{
    std::string_view name = form.substr(0, form.find(':'));
    std::string_view options = name.size() < form.size() ? form.substr(name.size() + 1) : std::string_view{};
    Fault f;
    bool known = false;
    for (const auto &e : faultKinds)
        if (e.name == name) {
            f.kind = e.kind;
            known = true;
        }
    if (!known) {
        error = fmt::format("unknown fault \"{}\"", name);
        return std::nullopt;
    }
    // Set before the options are read, so that an explicit times still wins.
    if (f.kind == FaultKind::Silence)
        f.times = -1;
    while (!options.empty()) {
        std::string_view item = options.substr(0, options.find(','));
        options.remove_prefix(std::min(options.size(), item.size() + 1));
        auto eq = item.find('=');
        std::string_view key = item.substr(0, eq);
        std::string_view text = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
        int value = 0;
        if (key == "on" && fault::parseTarget(text, f.on))
            continue;
        if (key == "on" || eq == std::string_view::npos || !fault::parseNumber(text, value)) {
            error = fmt::format("bad option \"{}\" (key=number, on=any|echo|text)", item);
            return std::nullopt;
        }
        if (key == "byte")
            f.byte = value;
        else if (key == "cmd")
            f.command = value;
        else if (key == "skip")
            f.skip = value;
        else if (key == "times")
            f.times = value;
        else if (key == "param")
            f.param = value;
        else {
            error = fmt::format("unknown option \"{}\"", key);
            return std::nullopt;
        }
    }
    return f;
}

Wire shapeAnswer(const Answer &answer, std::vector<Fault> &faults, int prefix)
{
    Wire w;
    w.delay = answer.delay;
    std::string core = answer.body;
    if (answer.tab)
        core.push_back(static_cast<char>(TAB));
    std::string stray;
    // Only the first hit counts: faults behind it do not see this answer and their seen stays put,
    // while one still in its skip counts it and lets the search go on.
    for (Fault &f : faults)
        if (fault::applies(f, answer) && fault::hits(f)) {
            fault::applyFault(f, answer, core, stray, w);
            break;
        }
    // The prefix is added after the fault, so the fault changes the echo itself and not the
    // prefix; an echo cleared by no-echo gets none, and prefixSent stays false.
    if (answer.kind == AnswerKind::CommandEcho && prefix != 0 && !core.empty()) {
        core.insert(core.begin(), static_cast<char>(prefix));
        w.prefixSent = true;
    }
    w.bytes = stray + core;
    return w;
}

bool vanished(std::vector<Fault> &faults, int byte)
{
    bool gone = false;
    for (Fault &f : faults) {
        // The fault's byte only starts the count; after that any byte adds to it. With byte 0xA2
        // and param 2 the card is gone at the second byte after the 0xA2.
        if (f.kind != FaultKind::Vanish || (f.seen == 0 && f.byte >= 0 && f.byte != byte))
            continue;
        ++f.seen;
        if (f.seen > fault::param(f)) {
            ++f.hits;
            gone = true;
        }
    }
    return gone;
}

// The port's receiver in time units of a hundredth of its bit: it waits
// for a start bit, samples each data bit in its middle, and needs the line
// back at mark before the next start bit.
std::string framedAtRate(std::string_view bytes, int ratePercent)
{
    constexpr long portBit = 100;
    const long bit = std::max(1L, portBit * 100 / std::max(ratePercent, 1));
    const long end = static_cast<long>(bytes.size()) * 10 * bit;
    std::string seen;
    for (long t = 0; t < end;) {
        if (fault::lineLevel(bytes, bit, t)) {
            ++t;
            continue;
        }
        int b = 0;
        // The first data bit is sampled 1.5 port bits after the start edge. For a 0x00 sent at 200
        // percent the first three samples meet data bits, the fourth the stop bit and the rest the
        // idle line, so 0xF8 is seen.
        for (int i = 0; i < 8; ++i)
            if (fault::lineLevel(bytes, bit, t + portBit * 3 / 2 + portBit * i))
                b |= 1 << i;
        seen.push_back(static_cast<char>(b));
        // Moves to the middle of the stop bit; if the line is still at space there, the search for
        // the next start bit waits until it is back at mark.
        t += portBit * 19 / 2;
        while (t < end && !fault::lineLevel(bytes, bit, t))
            ++t;
    }
    return seen;
}

bool silenced(std::vector<Fault> &faults)
{
    bool drop = false;
    for (Fault &f : faults) {
        if (f.kind != FaultKind::Silence)
            continue;
        ++f.seen;
        // With param 3 and times 2, bytes 1 to 3 are read, 4 and 5 dropped and 6 is read again.
        // The loop does not stop at a hit, so each silence fault counts the byte.
        if (f.seen > fault::param(f) && (f.times < 0 || f.hits < f.times)) {
            ++f.hits;
            drop = true;
        }
    }
    return drop;
}

std::string hexByte(int byte)
{
    return fmt::format("0x{:02X}", byte & 0xFF);
}

} // namespace emu
