// Single-card operation, network operation and the connection to the
// network: the item File, Network, the transition between two states and
// carrying it out.
#pragma once

// The dialog; the state code chosen (2 x network operation + connected),
// also when the change was refused.
int NETZBETRIEB_SETZEN();
// mode 0 captions and lays out the dialog; any other mode returns it.
int NETZBETRIEB_SETZEN_BESCHR(int panel, int mode);

// The transition code from the old to the new pair of flags (each 0 or 1),
// given whether the current card and the network's master are on line.
int NETZ_ZUSTAND_UEBERGANG(int neuBetrieb, int neuOnline, int altBetrieb, int altOnline);

// Carries the transition out; 0 accepted, -1 refused (shown; the caller
// puts both flags back).
int NETZ_BETRIEB_MUT(int code);
