// A card of a real generation on the emulator wired to the link
// (Kartenleitung), with the window harness running: transfers show
// messages and the progress pop-up, and the tests answer them.
#pragma once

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
