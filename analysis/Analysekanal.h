// The individual analysis channels a card describes itself, per card
// slot; the descriptor reader (communication/Deskriptor.h) fills them, the
// count is anzAnalyseKanal.
#pragma once

#include "parameter/Textwert.h"

#include <array>
#include <vector>

inline constexpr int MAX_ANALYSE_KANAL = 20;

// One individual analysis channel.
struct AnalyseKanalInfo {
    double Skalfaktor = 1.0;
    double Aufloesung = 1.0;
    int Dezimalstellen = 0;
    Text<24> Messwertname;
    Text<10> Messwerteinheit;
};

// Per card slot; the count is anzAnalyseKanal.
inline std::array<std::vector<AnalyseKanalInfo>, 16> analyseKanal;
// Per card slot: '1' the channels were read, '0' they are to be read.
inline std::array<char, 16> analyseKanalGelesen = [] {
    std::array<char, 16> a{};
    a.fill('0');
    return a;
}();

// Individual analysis descriptions per card slot: 0..20 read, -1 not read.
inline std::array<int, 16> anzAnalyseKanal = [] {
    std::array<int, 16> a{};
    a.fill(-1);
    return a;
}();
