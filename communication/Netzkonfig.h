// The network configuration: 16 roles by network ID and the mode character.
#pragma once

#include <string>
#include <string_view>

// The first rule the text breaks (1..6), 0 when valid; showMessage non-zero
// shows that rule's warning.
int TEST_NETZ_KONFIG(std::string_view config, int showMessage);
// 1 accepted (the network axes renumbered), -1 refused (newConfig is then
// set back to oldConfig).
int NETZ_KONFIG_AENDERN(std::string &newConfig, std::string_view oldConfig, int showMessage);
