// Addressing the current network axis on the link.
#pragma once

// Makes network axis `nrAktA` the addressed one: sets `QM4_nummer` and
// `nrAktiveAchse` from it and selects card and axis on the link where they
// changed. -1 when nrAktA has no card (selection left alone), else 0.
int ACHS_WECHSEL(int);
