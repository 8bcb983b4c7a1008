// The card kind and the hardware profile of the current slot.
#pragma once

#include <string_view>

// Asks which card kind to work with: the axis count of the chosen row (2
// for the two-axis card, 1 for the one-axis card). vorwahl: a negative
// value preselects the first offered row, 1 row 1, anything else row 0;
// angeboten has one '1' per offered row.
int KARTENTYP_WAHL(int vorwahl, std::string_view angeboten);

// Offers a new hardware configuration for the current slot: ankuendigen
// non-zero announces a change the program proposes (OK/Cancel), 0 asks
// whether to keep a newly read one (Yes/No). Taken, it sets the axis count
// and mask and rebuilds the network axes; when the current network axis is
// then absent, the card's first becomes current. 1 taken, 0 declined, -1
// invalid (reported; nothing changes).
int HW_KONFIG_ANPASSEN(std::string_view neueKonfiguration, int ankuendigen);
