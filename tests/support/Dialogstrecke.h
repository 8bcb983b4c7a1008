// An editing dialog against a card on the emulator: the card wired and
// identified (KartenStrecke), slot 0 holding what reading that card leaves
// (its digital-input image, the actual-value resolution of its axes), the
// language German, nothing marked modified and the byte log empty.
#pragma once

#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"

#include <string>
#include <vector>

class Dialogstrecke : public KartenStrecke
{
  protected:
    using KartenStrecke::KartenStrecke;
    void SetUp() override;
    void TearDown() override;

    // The resolution SetUp gives both axes: a value v goes as v / 0.001.
    static constexpr double AUFLOESUNG = 0.001;

    // The texts of the messages shown, in order.
    static std::vector<std::string> meldungen();
};

// The dialog tests of the digital inputs, the joystick and the signal
// assignment name the fixture so.
using DialogStrecke = Dialogstrecke;
