// A card of a real generation on the emulator wired to the link
// (Kartenleitung), with the window harness running: transfers show
// messages and the progress pop-up, and the tests answer them.
#pragma once

#include "emulator/ModelCard.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/UiHarness.h"

class KartenStrecke : public Kartenleitung
{
  protected:
    using Kartenleitung::Kartenleitung;
    void SetUp() override;
    void TearDown() override;
};

// The OK button of a message of kind 0.
inline const char *const MELDUNG_OK = "TASTE_NEIN";

// The largest card with inputs 4 and 5 for volts (the configuration of the
// other types): each axis reads its actual value on a voltage input of its own.
inline emu::CardSpec spannungseingaenge()
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    s.hwConfig = emu::CardSpec{}.hwConfig;
    return s;
}

// A card with a joystick input (character 4 of its configuration '2'): the
// program reads and writes the joystick values of its group C.
inline emu::CardSpec mitJoystickEingang(emu::CardSpec s = emu::cardSpec("QM4KG", ';'))
{
    s.hwConfig[4] = '2';
    return s;
}
