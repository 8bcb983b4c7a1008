// A live window against the wired card: the window harness on the
// emulator, axis 0 chosen, German, the byte log empty; and the steps the
// live-window tests script: turns of the window's loop, a measured value
// set on the card, a link that falls silent and its messages confirmed.
#pragma once

#include "tests/support/KartenStrecke.h"

#include <string>
#include <string_view>
#include <vector>

class Livestrecke : public KartenStrecke
{
  protected:
    using KartenStrecke::KartenStrecke;
    void SetUp() override;
    void TearDown() override;

    // Position slot of the card's measured-value stream (0xE0) on axis 0.
    void messwert(int slot, std::string text);
    // The card stops answering, for good.
    void verstummen();

    // Turns of the window's loop: each empty answer lets it read once more
    // (only with that panel on top, when one is named).
    static std::vector<uitest::Answer> runden(int n, const std::string &panel = "");
    // The messages a lost link brings on its way to the break-off, each
    // answered with OK; a turn with no message on top passes.
    static std::vector<uitest::Answer> meldungenBestaetigen(int n = 12);
    static void anhaengen(std::vector<uitest::Answer> &a, const std::vector<uitest::Answer> &b);
    // A control's value as a number or as an integer.
    static double zahl(int panel, int ctrl);
    static int ganzzahl(int panel, int ctrl, int vorgabe = -1);
    // Whether a window with this text was shown.
    static bool gezeigt(std::string_view text);
};
