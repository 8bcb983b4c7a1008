// The signal assignment of the recording: for each of the six channels
// whether it is recorded, its signal, scale and offset; for the recording
// the trigger channel, level and slope and the sample time. Every change
// goes to the card at once; OK stores, Cancel takes back.
#pragma once

#include "parameter/Aufzkatalog.h"
#include "parameter/Parwerte.h"

#include <array>
#include <string>
#include <vector>

// The recording settings that the dialog may change, as one value.
struct AufzEinstellung {
    std::array<int, ANZ_AUFZ_KANAELE> aktiv{}, typ{};
    std::array<double, ANZ_AUFZ_KANAELE> aufl{}, offset{};
    double sTime = 0;
    int trigKanal = 0;
    double trigLevel = 0;
    int trigFlanke = 0;

    // The settings as they are now (`aufzKanalAktiv`, `sigAufzTyp`, ...).
    static AufzEinstellung jetzt();
};

// What changed from `vorher` to `nachher`: 1 the signals, channels, sample
// time or trigger (the samples no longer fit), 2 only scales or offsets
// (the samples can be converted), 0 nothing.
int SIGZUORD_ERGEBNIS(const AufzEinstellung &vorher, const AufzEinstellung &nachher);

// The groups of the catalogue's visible rows, each once, in row order;
// *zuGross set when a group of 12 or more was met (left out).
std::vector<int> SIGNAL_GRUPPEN(const AufzKatalog &katalog, bool *zuGross);

// The sub-selection items of a group for the current card: an axis only
// when the card has it, named by its display name (or "Axis n"), an input
// or output as "No. n". A group without sub-selection gives the one item
// ("", -1); a group without visible rows none.
struct ZusatzEintrag {
    std::string text;
    int wert;
};
std::vector<ZusatzEintrag> ZUSATZ_EINTRAEGE(const AufzKatalog &katalog, int gruppe);

// ---- the dialog (window) --------------------------------------------------------

// Loads the assignment panel with its colours and captions (art 0); the
// recording window keeps it and discards it when it closes.
int SIGZUORD_LADEN(int panel, const AufzKatalog &katalog);
// Runs the dialog on the assignment panel zuordPanel; panel is the
// recording window's. 0 nothing to do (Cancel, or OK without a change),
// 1 signals, channels, sample time or trigger changed, 2 only scales or
// offsets changed.
int SIGNAL_ZUORDNUNG(int zuordPanel, int panel, const AufzKatalog &katalog);
// Captions and rings (art 0, once per panel) and the values of all rows
// (art 0 and 1).
void SIGZUORD_BESCHR(int zuordPanel, int panel, const AufzKatalog &katalog, int art);
// The row of channel kanal for group gruppe: art 0 with its sub-selection
// ring built anew, art 1 without. 1 when the channel names no catalogue
// row (then `sigAufzTyp`[kanal] is -1), else 0.
int SIGZUORD_AKTUAL(int zuordPanel, const AufzKatalog &katalog, int kanal, int gruppe, int art);
// Fills the six signal rings with the catalogue's groups; 1 when a group
// of 12 or more was met (skipped), else 0.
int INIT_SIGNAL_AUSWAHL(int panel, const AufzKatalog &katalog);

// The recording window's channel set-up after OK changed something
// (its SIGAUFZ_BESCHR art 2); set by the recording window, may be null.
inline void (*sigAufzBeschrHaken)(int panel, int art) = nullptr;
