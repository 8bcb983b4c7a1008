// Value presets of the emulator: "N:A:C:B=T" stores text T for card N,
// axis A, command C, byte code B (numbers decimal or 0x hex). A preset file
// holds one per line; empty lines and lines starting with '#' are skipped.
#pragma once

#include "emulator/Emulator.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace emu
{

struct Preset {
    std::array<long, 4> where{}; // card, axis, command, byte code
    std::string text;
};

bool parseNumber(std::string_view text, long &value);
bool parsePreset(std::string_view form, Preset &p);
// false with error set (file and line) when the file cannot be read or a
// line is malformed.
bool loadPresets(const std::string &path, std::vector<Preset> &presets, std::string &error);
// false with error set when a preset names a card that is not there.
bool applyPresets(Emulator &emulator, const std::vector<Preset> &presets, std::string &error);
// The image of one card, axis by axis, as preset lines.
std::string dumpPresets(const Card &card);

} // namespace emu
