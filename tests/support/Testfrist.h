// Time limits of tests. A test waits for a condition; its limit only
// catches a hang, so it lies far above what the work needs, also on a
// machine loaded with several busy processes per core, and is stretched
// again under the sanitizers.
#pragma once

#include "platform/Zeit.h"
#include "tests/support/Sanitizer.h"

#include <functional>

#include <unistd.h>

#ifdef VEXO_SANITIZED
inline constexpr double TESTFRIST_FAKTOR = 3.0;
#else
inline constexpr double TESTFRIST_FAKTOR = 1.0;
#endif

// A limit of sekunden on a plain build, as this build needs it.
constexpr double TESTFRIST(double sekunden)
{
    return sekunden * TESTFRIST_FAKTOR;
}

// Whether bedingung holds within TESTFRIST(sekunden) of real time (the
// link's pauses may be shortened, the clock is not). Between two looks
// warten runs: by default a sleep of 5 ms.
inline bool WARTEN_BIS(const std::function<bool()> &bedingung, double sekunden,
                       const std::function<void()> &warten = {})
{
    const double ende = Timer() + TESTFRIST(sekunden);
    while (!bedingung()) {
        if (Timer() > ende)
            return bedingung();
        if (warten)
            warten();
        else
            ::usleep(5000);
    }
    return true;
}
