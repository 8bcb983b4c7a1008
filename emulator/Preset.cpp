/*
 * Turns preset lines into stored card values and back. loadPresets passes each relevant line to
 * parsePreset, applyPresets hands the resulting list to the emulator in order, and dumpPresets
 * writes a card's image in the same notation.
 */
#include "emulator/Preset.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include <fmt/core.h>

namespace emu
{

bool parseNumber(std::string_view text, long &value)
{
    int base = 10;
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    // The sign is already gone, so "-0x10" gives -16. A bare "0x" is not taken as hex and fails
    // below, because the 'x' stays unread.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (negative)
        value = -value;
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parsePreset(std::string_view form, Preset &p)
{
    // The first '=' divides the line, so the text itself may contain more of them.
    auto eq = form.find('=');
    if (eq == std::string_view::npos)
        return false;
    p.text = std::string(form.substr(eq + 1));
    std::string_view keys = form.substr(0, eq);
    for (std::size_t i = 0; i < p.where.size(); ++i) {
        std::string_view item = keys.substr(0, keys.find(':'));
        // The last item has no colon after it; min keeps the removal within the view. With fewer
        // than four keys the next item is empty and parseNumber rejects it.
        keys.remove_prefix(std::min(keys.size(), item.size() + 1));
        if (!parseNumber(item, p.where[i]))
            return false;
    }
    return keys.empty();
}

bool loadPresets(const std::string &path, std::vector<Preset> &presets, std::string &error)
{
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read {}", path);
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Preset p;
        if (!parsePreset(line, p)) {
            error = fmt::format("{}:{}: bad value preset", path, n);
            return false;
        }
        // Presets are appended, so those read before a malformed line stay in the list when the
        // load fails.
        presets.push_back(std::move(p));
    }
    return true;
}

// Stops at the first preset the emulator refuses; the ones before it remain applied.
bool applyPresets(Emulator &emulator, const std::vector<Preset> &presets, std::string &error)
{
    for (const Preset &p : presets)
        if (!emulator.setValue(static_cast<int>(p.where[0]), static_cast<int>(p.where[1]),
                               static_cast<int>(p.where[2]), static_cast<int>(p.where[3]), p.text)) {
            error = fmt::format("there is no card {}", p.where[0]);
            return false;
        }
    return true;
}

std::string dumpPresets(const Card &card)
{
    std::string out;
    for (std::size_t axis = 0; axis < card.image.size(); ++axis)
        for (const auto &[key, group] : card.image[axis])
            for (const auto &[code, text] : group.texts)
                out += fmt::format("{}:{}:0x{:02X}:0x{:02X}={}\n", card.netzId, axis, key, code, text);
    return out;
}

} // namespace emu
