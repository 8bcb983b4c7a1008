// The individual analysis window: the values a card describes itself
// (communication/Deskriptor.h), shown live. The plan of the window is
// pure logic apart from its window (AnalysewerteFenster.cpp).
#pragma once

#include "analysis/Analysekanal.h"

#include <span>
#include <vector>

inline constexpr int ANALYSE_ANZEIGEN = 20; // displays of the panel
inline constexpr int ANALYSE_ZEILEN = 10;   // rows of displays, two per row

// Display (0..19) of value i: even values in the left column, odd ones in
// the right, row i / 2.
constexpr int ANALYSE_ANZEIGE(int i)
{
    return i % 2 == 0 ? i / 2 : ANALYSE_ZEILEN + i / 2;
}
// Row distances the panel loses for n values.
constexpr int ANALYSE_SCHRUMPF(int n)
{
    return ANALYSE_ZEILEN - (n + 1) / 2;
}

// What one answer of the card holds and how each value is shown.
struct Analyseplan {
    int anzahl = 0;       // the card's values
    bool netz = false;    // then the network status (the card has a network role)
    bool status = false;  // then the card status word (version class above ':')
    int antwort = 0;      // values of one answer
    std::vector<double> faktor;  // per value of the answer
    std::vector<double> schritt; // display step of each of the card's values
    std::vector<int> praezision; // decimals shown
};

// The plan for the first `anzahl` channels (within 0..20 and what the
// list holds) of a card with that network role (character 12 of its
// hardware configuration) and version class.
Analyseplan ANALYSE_PLAN(std::span<const AnalyseKanalInfo> kanaele, int anzahl, char netzRolle,
                         char versionsKlasse);

// Opens the window for the current card (menu Analysis, Individual values).
void ACHSDATEN_IND();
