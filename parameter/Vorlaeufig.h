// What the names, units and recording scale factors read of modules that
// are still being built: the version class of the card-version module, the
// network state, numbering and axis counts of the network-axis module, and
// the default axis name of the slot defaults. Vorlaeufig.cpp holds
// stand-ins; when those modules land, their headers replace this one.
#pragma once

#include <array>
#include <string>

// Version class of each slot: '0'..';', '/' when not recognised.
extern std::array<char, 16> versionNr;

// Network operation selected (0 single card).
extern int netzBetrieb;

// Per slot: the controlled axes (1 or 2), their mask (bit n = axis n) and
// the axes of the hardware (0 for a slot without any).
extern std::array<short, 16> achsAnzahl;
extern std::array<short, 16> achsAktiv;
extern std::array<short, 16> anzHwAchsen;

// The network axis of axis axisOnCard of slot, -1 when the slot has none;
// rebuild non-zero rebuilds the slot table and gives 0.
int NR_NETZ_ACHSE(int slot, int axisOnCard, int rebuild);

// The default name of an axis in the current language ("Achse1", with the
// slot "Achse3.1"); 0, or 1 with name emptied for a slot or axis out of range.
int ACHS_NAME_DEFAULT(std::string &name, int slot, int axisOnCard, int withSlot);
