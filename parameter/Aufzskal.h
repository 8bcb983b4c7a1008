// Scale factors of the recording channels.
#pragma once

// The factor of recording channel kanal (0..5); modus 1 for the raw value as
// the card records it; neuLesen non-zero reloads the channel assignment.
double SKAL_FAKTOR_AUFZ(int kanal, int modus, int neuLesen);
