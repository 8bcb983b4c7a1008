// The joystick's characteristic curve as numbers: eight points in tenths
// of a percent (signal x 0..1000, actuating value y 0..1000) and which of
// the seven segments between them are drawn, from the centre offset, the
// knee point of the fine range, the dead band and the cable band.
#pragma once

#include <array>

struct KennPunkt {
    int x = 0, y = 0;
};

struct Kennlinie {
    std::array<KennPunkt, 8> p{};
    std::array<bool, 7> segment{}; // segment i joins p[i] and p[i + 1]
    int offset = 0, band = 0;      // offset and cable band after clamping
    bool geklemmt = false;         // an input had to be clamped
};

// Inputs outside offset -500..500, knee 0..500 / 0..1000, dead band
// 0..500 and cable band 0..450 are clamped (for the drawing only).
Kennlinie JOYST_KENNLINIE(int offset, int kneeX, int kneeY, int totband, int kabelband);
