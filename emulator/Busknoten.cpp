/*
 * Tells card generations apart by the spec's level character and lets each function act on one
 * side only. A network ID written to a newer card goes straight into netzId, while the texts and
 * live states of an external bus are set only on cards below level '8'. On the other generation
 * each call returns without effect.
 */
#include "emulator/Busknoten.h"

#include "emulator/ModelCard.h"

namespace emu
{

namespace
{

constexpr int BUS = 0xBB;
constexpr int NETWORK_ID_CODE = 0x21; // level '8' and newer
constexpr int MAX_NODE = 15;

// Positions of the older layout.
constexpr int TYPE_CODE = 0x20, ADDRESS_CODE = 0x21, IDENT_CODE = 0x22, WATCHDOG_CODE = 0x23, DP_CODE = 0x24,
              BAUD_CODE = 0x25;

bool older(const ModelCard &card)
{
    return card.spec().level < '8';
}

} // namespace

void busNodeWritten(ModelCard &card, int code, std::string_view text)
{
    if (older(card) || code != NETWORK_ID_CODE)
        return;
    int id = 0;
    // Text that is no integer or lies outside 0..15 leaves the node number as it was: " 7 "
    // selects node 7, "16" changes nothing.
    if (parseInt(text, id) && id >= 0 && id <= MAX_NODE)
        card.netzId = id;
}

void setExternalBus(ModelCard &card, std::string type, int address, std::string identNumber)
{
    if (!older(card))
        return;
    card.setIn(0, BUS, TYPE_CODE, 0, std::move(type));
    card.setIn(0, BUS, ADDRESS_CODE, 0, std::to_string(address));
    card.setIn(0, BUS, IDENT_CODE, 0, std::move(identNumber));
}

void setBusStates(ModelCard &card, const BusStates &states)
{
    if (!older(card))
        return;
    card.setIn(0, BUS, WATCHDOG_CODE, 0, states.watchdog);
    card.setIn(0, BUS, DP_CODE, 0, states.dp);
    card.setIn(0, BUS, BAUD_CODE, 0, states.baud);
}

} // namespace emu
