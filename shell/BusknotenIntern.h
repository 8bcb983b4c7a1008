// The state of one fieldbus node window and what its files share.
#pragma once

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

#include <initializer_list>

// Parameters of the bus information the window transfers.
inline constexpr int PARAM_BUSWAHL = 8, PARAM_NETZ_ID = 9, PARAM_ADRESSE = 10, PARAM_KNOTEN_NR = 21;

struct Busfenster {
    int panel = 0, meldPanel = 0;
    int bus = 0;                  // 0 internal, 1 external
    ProKarte<int> adresseKopie{}; // entry copies: the address on this bus
    ProKarte<int> idKopie{};      // and the network ID of every slot
    bool eingerichtet = false;    // a card was connected and sent new values (Send)
    bool mitgeteilt = false;      // the restart notice was shown
    bool verweigert = false;      // a refused value waits for correction
    decltype(onlineFlag) onlineGesehen{};
};

// Sends (senden 1) or reads those parameters of the current axis as one
// selection; the link result.
int BUSKNOTEN_AUSWAHL(std::initializer_list<int> parameter, int senden);

// Send and Read are offered only for an offline card's internal bus
// outside network operation.
bool BUSKNOTEN_SENDEN_SICHTBAR(int bus);
// 0 captions, layout and values; 1 layout and values after a card change;
// 2 values only.
int BUSKNOTEN_INFO_BESCHR(Busfenster &f, int part);
// The notice after a change (panel P_MELD_OK); offlineHint adds how to go
// off line first.
int BUSKNOTEN_MITTEILUNG(int panel, int offlineHint);
// The Send and Read buttons: connect the card wired to the PC for the
// time of the button and send it, or read from it, address and network ID.
void BUSKNOTEN_SENDEN(Busfenster &f);
void BUSKNOTEN_LESEN(Busfenster &f);
