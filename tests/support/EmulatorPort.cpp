/*
 * Runs a card emulator on a pseudo-terminal and talks to it through port 1 of the serial layer.
 * open comes before the exchanges, as it points VEXO_COM1 at the emulator and opens the port.
 * Frames are built from two primitives: exchange for a bare byte and its echo, token for a text
 * closed by a TAB.
 */
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace
{
std::string eigenerOrdner()
{
    std::string muster = ::testing::TempDir() + "vexo-karte-XXXXXX";
    return ::mkdtemp(muster.data()) != nullptr ? muster : std::string();
}

// A link the settings already name is kept.
emu::EmulatorSettings mitLink(emu::EmulatorSettings s, const std::string &link)
{
    if (s.link.empty())
        s.link = link;
    return s;
}
} // namespace

EmulatorPort::EmulatorPort(emu::EmulatorSettings settings)
    : ordner_(eigenerOrdner()), anschluss_(ordner_.empty() ? std::string() : ordner_ + "/karte"),
      emu(mitLink(std::move(settings), anschluss_))
{
    emu.start();
    // Taken again after the start: the settings may have named another link, and without one the
    // device path serves.
    anschluss_ = emu.linkPath().empty() ? emu.devicePath() : emu.linkPath();
}

EmulatorPort::~EmulatorPort()
{
    // The port closes while its other end still exists. The folder goes last, as rmdir removes
    // only an empty one.
    CloseCom(port);
    emu.stop();
    if (!ordner_.empty())
        ::rmdir(ordner_.c_str());
}

emu::EmulatorSettings EmulatorPort::unpaced()
{
    emu::EmulatorSettings s;
    s.pace = false;
    return s;
}

emu::EmulatorSettings EmulatorPort::paced(long baud, double latency)
{
    emu::EmulatorSettings s;
    s.cardBaud = baud;
    s.latency = latency;
    return s;
}

int EmulatorPort::open(long baud, double timeout)
{
    ::setenv("VEXO_COM1", anschluss_.c_str(), 1);
    SetComTime(port, timeout);
    return OpenComConfig(port, "", baud, 0, 8, 1, 512, 512);
}

int EmulatorPort::exchange(int byte)
{
    // A result other than 1 means the byte was not written, and is returned in place of an answer.
    if (int r = ComWrtByte(port, byte); r != 1)
        return r;
    return ComRdByte(port);
}

std::string EmulatorPort::token(std::string_view text)
{
    std::string out(text);
    out.push_back('\t');
    ComWrt(port, out);
    std::string echo;
    ComRdTerm(port, echo, 40, '\t');
    return echo;
}

std::string EmulatorPort::requestValue()
{
    ComWrtByte(port, emu::VALUE_REQUEST);
    std::string text;
    ComRdTerm(port, text, 40, '\t');
    return text;
}

bool EmulatorPort::openTransfer(int command)
{
    // A missing echo of MC_ON ends it here, before the command byte is sent.
    return exchange(emu::MC_ON) == emu::MC_ON && exchange(command) == command;
}

std::string EmulatorPort::readValue(int code)
{
    if (exchange(emu::MARKER) != emu::MARKER || exchange(code) != code)
        return "<no echo>";
    return requestValue();
}

// Unlike in a read frame, each part carries its own TAB: code 0x41 goes out as F1 09, 41 09, F1
// 09, then the value and 09. The value is sent only after all three echoes matched.
std::string EmulatorPort::writeValue(int code, std::string_view value)
{
    const std::string marker(1, static_cast<char>(emu::MARKER));
    if (token(marker) != marker ||
        token(std::string(1, static_cast<char>(code))) != std::string(1, char(code)) ||
        token(marker) != marker)
        return "<no echo>";
    return token(value);
}
