// The network configuration: 16 roles by network ID and the mode character.
#pragma once

#include <string>
#include <string_view>

// Results of TEST_NETZ_KONFIG, in the order the rules are tested.
inline constexpr int NETZKONFIG_GUELTIG = 0;
inline constexpr int NETZKONFIG_UNGUELTIG = 1; // not 17 characters, or a role outside '0'..'4'
inline constexpr int NETZKONFIG_MEHRERE_MASTER = 2;
inline constexpr int NETZKONFIG_KEIN_MASTER = 3;
inline constexpr int NETZKONFIG_MASTER_NICHT_0 = 4; // no master at network ID 0
inline constexpr int NETZKONFIG_FEHLERHAFT = 5;     // a '4' anywhere, the mode character too
inline constexpr int NETZKONFIG_MODUS = 6;          // the mode is not '2'

// The first rule the text breaks (1..6), 0 when valid; showMessage non-zero
// shows that rule's warning.
int TEST_NETZ_KONFIG(std::string_view config, int showMessage);
// 1 accepted: `netzKonfig` takes newConfig, the network axes are
// renumbered and network axis 0 is addressed. -1 refused: newConfig is set
// back to oldConfig, `netzKonfig` and the numbering stay as they were.
// Results 2, 3, 4 and 6 of the test only warn; a change of which IDs take
// part is refused while a card of the connected network is on line.
int NETZ_KONFIG_AENDERN(std::string &newConfig, std::string_view oldConfig, int showMessage);
