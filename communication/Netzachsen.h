// Mapping of network axes to card slots and axes on the card.
#pragma once

// With neuBauen non-zero rebuilds the tables and returns the number of
// present network axes. Otherwise looks up netzAchse: -1 when it is outside
// 0..31 or not assigned; else *karte and *ersteNetzachse are set, and for a
// present axis *achseAufKarte too (result 1); an absent axis gives 0.
int QM4_NR_ACHS_NR(int *karte, int *achseAufKarte, short *ersteNetzachse, int netzAchse, int neuBauen);
