// Addressing the current network axis on the link.
#pragma once

// Makes network axis `nrAktA` the addressed one: sets `QM4_nummer` and
// `nrAktiveAchse` from it and, where the card or axis differs from the
// last selection (`gewaehlteKarte`, `gewaehlteAchse`), sends parameters 21
// (network node, in network operation) and 22 (axis). -1 nrAktA has no
// card (selection left alone); 0 nothing to change; 1 changed, or the card
// is off line; 2 sending the selection failed.
int ACHS_WECHSEL(int);

// ACHS_WECHSEL(0) for a write that follows it: a selection the card does
// not confirm is resynchronised and sent once more, then reported and
// broken off (KOMM_ABBRUCH_WAHL(3)), so that nothing goes on to the card
// left behind. Its result.
int ACHSE_ANWAEHLEN();
