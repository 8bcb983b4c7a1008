// The program started as it runs (offscreen) without a card: every port
// names a device that does not exist, so the start-up's card read ends off
// line after its questions; a private settings folder.
#pragma once

#include "tests/support/Datenordner.h"
#include "tests/support/UiHarness.h"

#include <string>
#include <vector>

// The card read at start-up without a card: the port's error, No to the
// repeat question, the note that no communication is possible; the
// answers davor first.
std::vector<uitest::Answer> ohneKarte(std::vector<uitest::Answer> davor = {});

class Programmstart : public uitest::UiTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
    // A field of the main panel's status line.
    std::string feld(int i) const;
    Datenordner daten;
};
