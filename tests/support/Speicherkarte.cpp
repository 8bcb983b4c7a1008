/*
 * Passes each byte to the emulator's link and joins the bytes of its answers, shaped with an empty
 * fault list.
 */
#include "tests/support/Speicherkarte.h"

#include "emulator/Fault.h"

#include <string>

Speicherkarte::Speicherkarte(const emu::CardSpec &spec)
{
    auto karte = std::make_unique<emu::ModelCard>(0, spec);
    // karten_ owns the card; this plain pointer keeps it reachable as a ModelCard.
    karte_ = karte.get();
    karten_.push_back(std::move(karte));
}

SkriptPort::Karte Speicherkarte::antworten()
{
    return [this](int byte, int) {
        std::vector<emu::Answer> antworten;
        link_.receive(byte, antworten);
        std::string bytes;
        for (const emu::Answer &a : antworten)
            bytes += emu::shapeAnswer(a, keineFehler_, 0).bytes;
        return bytes;
    };
}
