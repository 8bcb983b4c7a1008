// What a card's fieldbus node answers besides its stored texts: a newer
// card takes a written network ID as its node number at once, and an older
// card's external bus reports the live states a test gives it.
#pragma once

#include <string>
#include <string_view>

namespace emu
{

class ModelCard;

// The live states of an older card's external bus (read-only on the wire).
struct BusStates {
    std::string watchdog = "ok";
    std::string dp = "data exchange";
    std::string baud = "1.5M";
};

// After a value of the fieldbus group was stored: the network ID of a
// newer card becomes its node number (what its group B node position
// answers).
void busNodeWritten(ModelCard &card, int code, std::string_view text);

// An older card's external bus: its type text, node address and ident
// number (nothing for a card of level '8' or newer, whose layout differs).
void setExternalBus(ModelCard &card, std::string type, int address, std::string identNumber);
// Its live states as the next read reports them.
void setBusStates(ModelCard &card, const BusStates &states);

} // namespace emu
