// The program started against a card on the emulator: a card that holds
// a valid parameter set (the defaults, written into it through the link),
// the settings file naming its port, and the link globals as a fresh
// process has them.
#pragma once

#include "emulator/Emulator.h"
#include "tests/support/Datenordner.h"
#include "tests/support/EmulatorPort.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/UiHarness.h"

#include <string>
#include <vector>

// A model card of the given type and level on the emulator, unpaced unless told.
emu::EmulatorSettings MODELLKARTE(emu::CardSpec spec = emu::cardSpec("QM4KG", ';'), bool paced = false);
// A master card with nodes behind it (the master's ID first), model cards
// of spec, unpaced.
emu::EmulatorSettings MODELLNETZ(std::vector<int> netzIds = {0, 2, 5},
                                 emu::CardSpec spec = emu::cardSpec("QM4KK", ';'));

// Writes the default parameter set of both axes into the wired card (and
// each card behind it) through the link layer; the program's state is
// put back to a fresh start afterwards. 0 or the failing write's result.
int VORGABEN_AUF_KARTE(EmulatorPort &link);

// The link globals as at program start, with a short time-out so that
// failing exchanges stay short; port n's device is the emulator.
void START_AUSGANGSLAGE(const EmulatorPort &link, double timeout = 0.3);

class Kartenstart : public uitest::UiTest
{
  protected:
    explicit Kartenstart(emu::EmulatorSettings settings = MODELLKARTE());
    void SetUp() override;
    void TearDown() override;

    // A field of the main panel's status line.
    std::string feld(int i) const;
    // The texts of the messages and questions shown so far, in order.
    std::vector<std::string> meldungen() const;
    // The same as one text, each in brackets, for a failure's note.
    std::string alleMeldungen() const;
    int received(int byte) const;
    // The program started, the card read, then taken off line through the
    // choice window; the messages and the card's log cleared.
    void gelesenUndOffLine();

    // The tests are about what the program reads, writes and shows, not
    // about how long the link pauses between.
    KurzePausen pausen;
    Datenordner daten;
    EmulatorPort link;
};

// The OK button of a message of kind 0 and the No of a question.
inline const char *const OK_TASTE_MELDUNG = "TASTE_NEIN";
