// The rows of the failure sweep: each fault the emulated card can play,
// on every answer or on one, and whether the link gets through it.
#pragma once

#include "emulator/Fault.h"

#include <gtest/gtest.h>

#include <string>

struct Fehlerbild {
    const char *name;
    emu::FaultKind art;
    int mal;           // answers hit, -1 every one
    bool ueberstanden; // the link gets through the fault
};

inline auto FEHLERBILDER()
{
    return ::testing::Values(Fehlerbild{"no echo", emu::FaultKind::NoEcho, -1, false},
                             Fehlerbild{"wrong echo", emu::FaultKind::WrongEcho, -1, false},
                             Fehlerbild{"missing tab", emu::FaultKind::MissingTab, -1, false},
                             Fehlerbild{"cut text", emu::FaultKind::CutText, -1, false},
                             Fehlerbild{"one lost echo", emu::FaultKind::NoEcho, 1, true},
                             Fehlerbild{"one wrong echo", emu::FaultKind::WrongEcho, 1, true},
                             Fehlerbild{"one cut text", emu::FaultKind::CutText, 1, true},
                             Fehlerbild{"one stray byte", emu::FaultKind::StrayByte, 1, true},
                             Fehlerbild{"garbage flood", emu::FaultKind::GarbageFlood, -1, false},
                             Fehlerbild{"one garbage flood", emu::FaultKind::GarbageFlood, 1, true},
                             Fehlerbild{"long text", emu::FaultKind::LongText, -1, false},
                             Fehlerbild{"one long text", emu::FaultKind::LongText, 1, true},
                             Fehlerbild{"wrong rate", emu::FaultKind::WrongRate, -1, false},
                             Fehlerbild{"one wrong rate", emu::FaultKind::WrongRate, 1, true});
}

// A case's name from its row: "one_lost_echo".
inline std::string FEHLERBILD_NAME(const ::testing::TestParamInfo<Fehlerbild> &info)
{
    std::string n = info.param.name;
    for (char &c : n)
        if (c == ' ')
            c = '_';
    return n;
}
