// Addressing the current network axis on the link.
#pragma once

// Makes network axis `nrAktA` the addressed one: sets `QM4_nummer` and
// `nrAktiveAchse` from it and, where the card or axis differs from the
// last selection (`gewaehlteKarte`, `gewaehlteAchse`), sends parameters 21
// (network node, in network operation) and 22 (axis). -1 nrAktA has no
// card (selection left alone); 0 nothing to change; 1 changed, or the card
// is off line; 2 sending the selection failed.
int ACHS_WECHSEL(int);
