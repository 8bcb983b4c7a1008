// The link layer opened through OPEN_COM on a card emulator, with the link
// globals at known values and a short time-out, so that the retries and
// pauses of a failing exchange stay short.
#pragma once

#include "tests/support/EmulatorPort.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The link globals at the fixture's values with port 1 on the emulator:
// slot 0 current and on line, no network, no trace, statuses at start,
// every value text marked not received. 0 or the port's open result.
int LINK_AUSGANGSLAGE(const EmulatorPort &link, double timeout);

class LinkFixture : public ::testing::Test
{
  protected:
    static constexpr double timeout = 0.3;

    explicit LinkFixture(emu::EmulatorSettings settings = EmulatorPort::unpaced()) : link(std::move(settings))
    {
    }
    void SetUp() override;
    void TearDown() override;

    // The bytes the card received, and whether its log mentions text.
    std::string fromPc() const { return link.emu.fromPc(); }
    bool logHas(std::string_view text) const;
    // The card's protocol state once it reads state (or after a second).
    std::string stateBecomes(std::string_view state) const;
    // How often byte was received.
    int received(int byte) const;

    EmulatorPort link;
};

// A byte string from a list of bytes: bytes({0xA2, 0xD2}).
std::string bytes(std::initializer_list<int> list);
