// A card command (store, reload) for every card a dialog wrote to, each
// card selected on the link before it gets its command.
#pragma once

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

// befehl (with the file information when mitInfo) to every other on-line
// card marked in geschrieben, then to the current card (QM4_nummer,
// nrAktA) as the dialog would send it alone. The selection is put back.
void BEFEHL_AN_KARTEN(int befehl, int mitInfo, const ProKarte<bool> &geschrieben);
