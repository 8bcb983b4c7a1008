// Scale factors of the recording channels, and which catalogue signals a
// card type can record.
#pragma once

#include "parameter/Parwerte.h"

// Per recording channel, as at the last reload: 1 when its signal belongs
// to the card's second axis, else 0; and the scaling class of its signal.
inline ProKanal<int> aufzKanalAchse{};
inline ProKanal<int> aufzKanalSkal{};

// The factor that turns a raw value of recording channel kanal (0..5) into
// the unit of its signal: modus 1 for the value as the card records it
// (analog resolutions times the converter scale), else for a value in
// resolution units. neuLesen non-zero first takes every channel's axis and
// scaling class afresh from the catalogue of the current card. The
// resolutions are those of the current card's own axis; 1.0 for a channel
// outside 0..5, an unscaled class, or an axis the card does not have.
double SKAL_FAKTOR_AUFZ(int kanal, int modus, int neuLesen);

// 1 when card-type digit kartentypZiffer (0..8) can record catalogue
// signal `signal` (0..42), else 0 (also outside those ranges).
int GET_AUFZSIGNAL_EINTRAG(int kartentypZiffer, int signal);
