// What the network-configuration dialog decides without its window: the
// edit state of its rings, the configuration its rings give, and which
// results of a read it shows.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The 16 role rings (network ID 0..15) and the mode ring.
inline constexpr int NETZKONF_RINGE = 17;
inline constexpr int NETZKONF_MODUSRING = 16;
// No slave ID found by the last Read.
inline constexpr int NETZKONF_KEINE_ID = -1;

// The role that character 12 of the wired card's `hwKonfig` gives it.
enum class NetzRolle { Slave, Master, Keine };
NetzRolle NETZKONF_ROLLE(char hwRolle);

// Which rings a Read leaves editable: every ring for a master, for a
// slave only the ring of its network ID (none without a valid one).
std::array<bool, NETZKONF_RINGE> NETZKONF_EDITIERBAR(NetzRolle rolle, int slaveId);

// The configuration the rings show: each ring's value as a digit.
std::string NETZKONF_AUS_RINGEN(const std::array<int, NETZKONF_RINGE> &werte);

// Whether a configuration read from the card is shown: valid ones and
// those with a warning only (results 0 and 2..5 of TEST_NETZ_KONFIG).
bool NETZKONF_ANZEIGBAR(int testErgebnis);

// A network ID a card may report.
bool NETZKONF_ID_GUELTIG(int id);
