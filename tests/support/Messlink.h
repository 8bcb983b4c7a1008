// A card on line in slot 0 behind the link fixture, with scale factors and
// resolutions of its own, and the messages taken down (Meldungsmitschrift):
// for the measured-value and block transfers.
#pragma once

#include "tests/support/LinkFixture.h"
#include "tests/support/Meldungsmitschrift.h"

class Messlink : public LinkFixture
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // The bytes the card received since the log was cleared, once it took the last.
    std::string gesendet() const;
    // Waits up to a second until the card's answer to the last request has
    // begun to arrive: the card has made it, and what it answers is fixed.
    bool antwortDa() const;

    Meldungsmitschrift mitschrift;
};
