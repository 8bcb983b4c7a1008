// The emulator's card side in memory behind the in-memory port: a model
// card of a real generation answers each byte at once, as it would on the
// line, with no pseudo-terminal and no thread. For tests of what the link
// makes of a card's answers, one command at a time.
#pragma once

#include "emulator/Link.h"
#include "emulator/ModelCard.h"
#include "tests/support/SkriptPort.h"

#include <memory>
#include <vector>

class Speicherkarte
{
  public:
    explicit Speicherkarte(const emu::CardSpec &spec);
    Speicherkarte(const Speicherkarte &) = delete;
    Speicherkarte &operator=(const Speicherkarte &) = delete;

    emu::ModelCard &karte() { return *karte_; }
    // The card's answers for SkriptPort::karte; valid while this lives.
    SkriptPort::Karte antworten();

  private:
    std::vector<std::unique_ptr<emu::Card>> karten_;
    emu::ModelCard *karte_;
    emu::Link link_{karten_};
    std::vector<emu::Fault> keineFehler_;
};
