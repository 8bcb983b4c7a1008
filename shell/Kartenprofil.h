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

// After a failed take-over or programming: offers to put back the card
// type, software version and hardware profile the slot had before the card
// was read (the copies taken then). 0.
int KARTEN_PROFIL_RUECKSETZEN(std::string_view alterKartentyp, std::string_view alteVersion,
                              std::string_view alteHwKonfig);

// The note that the card is a special controller: art 1 the long note of
// the restricted menus, 0 the short one with the card type. The message
// window's result; art itself for any other art (nothing shown).
int MELDUNG_KARTEN_TYP(int art);

// A card-type text may become the slot's only when it holds no control
// characters: they would garble every window and file it reaches.
bool KARTENTYP_ZULAESSIG(std::string_view text);
// Takes text as the current slot's card type (cut to 15 characters) and
// its card-type digit; 0, or -1 refused (control characters; the slot
// keeps its card type).
int KARTENTYP_SETZEN(std::string_view text);
