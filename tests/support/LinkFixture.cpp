/*
 * Opens the link layer on an emulated card and lets tests look at what the card saw.
 * LINK_AUSGANGSLAGE names the emulator's device in the environment, sets the link globals and only
 * then calls OPEN_COM. The fixture's queries read the emulator's log and state, not the program's.
 */
#include "tests/support/Testfrist.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Linkwerte.h"

#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Pausenmass.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <cstdlib>

int LINK_AUSGANGSLAGE(const EmulatorPort &link, double timeout)
{
    ::setenv("VEXO_COM1", link.anschluss().c_str(), 1);
    LINKWERTE_SETZEN(timeout);
    return OPEN_COM(1);
}

void LinkFixture::SetUp()
{
    ASSERT_EQ(LINK_AUSGANGSLAGE(link, timeout), 0);
}

void LinkFixture::TearDown()
{
    OPEN_COM(0);
}

bool LinkFixture::logHas(std::string_view text) const
{
    return link.emu.logText().find(text) != std::string::npos;
}

std::string LinkFixture::stateBecomes(std::string_view state) const
{
    // Real time also where a test shortens the link's pauses.
    WARTEN_BIS([&] { return link.emu.protocolState() == state; }, 30);
    // Read again after the wait, so if the state never came the caller gets the actual one to show
    // in the failure.
    return link.emu.protocolState();
}

int LinkFixture::received(int byte) const
{
    std::string in = fromPc();
    return static_cast<int>(std::count(in.begin(), in.end(), static_cast<char>(byte)));
}

std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    // Appending byte by byte keeps a 0x00 in the list, which would end a string built from a C
    // literal.
    for (int b : list)
        s.push_back(static_cast<char>(b));
    return s;
}
