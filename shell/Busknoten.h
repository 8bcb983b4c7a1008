// The fieldbus node window: a card's node address on the internal or the
// external bus and its network ID, with the rules that a master, a slave
// and a card without such a bus impose on them.
#pragma once

#include "parameter/Texte.h"

// The window for the bus `b_busWahl` (0 internal, 1 external). 1 when it
// refused to open (the reason shown), else the result of discarding its
// panels.
int BUSKNOTEN_INFO();

// Asks whether an offline card without an external bus shall have one and
// which: 1 Profibus DP, 2 CAN Open, 0 none (No or Cancel).
int AUSWAHL_BUS_EXTERN();

// The card has no internal bus (a rule, and a reason not to open).
inline constexpr Text3 txtKeinInternerBus = {
    "Der angeschlossene Achsregler verfügt nicht\nüber einen internen ZOR-CAN Bus !",
    "The connected axis controller doesn't\nprovide an internal ZOR-CAN bus !",
    "Le régulateur d'axe connecté ne possède pas\nde bus ZOR-CAN interne !"};

// What the node rules look at.
struct BusknotenLage {
    bool netz = false;   // network operation
    int bus = 0;         // 0 internal, 1 external
    bool online = false; // the slot's card
    char rolle = '0';    // '2' master, '1' slave, anything else neither
    char externerBus = 'A'; // hardware configuration character 9
    int adresse = 0;
    int netzId = 0;
};

// Kinds of BUSKNOTEN_VERSTOSS and BUSKNOTEN_TEST.
inline constexpr int PRUEFE_ADRESSE = 0; // the address, then the network ID
inline constexpr int PRUEFE_NETZ_ID = 1; // only the network ID

// The message of the first rule the values break, nullptr when they are
// acceptable (also for any other kind).
const Text3 *BUSKNOTEN_VERSTOSS(const BusknotenLage &lage, int welche);

// The role a rule check gets for the current slot: in network operation
// from the network configuration, else from the hardware configuration.
char BUSKNOTEN_ROLLE();

// The rules on the current slot's values: 1 after showing the broken rule,
// 0 when acceptable. rolle as BUSKNOTEN_ROLLE gives it, or '0'.
int BUSKNOTEN_TEST(int welche, char rolle);
