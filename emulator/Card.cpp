/*
 * Classifies command bytes and serves a card's values from a two-level map, group key and then
 * byte code, held per axis. Reads and writes pass through hasPosition, which bounds the code by
 * the group's count, and through groupKey, which brings a write command and its read command to
 * the same group. The EEPROM actions copy the whole image out and back and have the profile memory
 * do its own store or load alongside.
 */
#include "emulator/Card.h"

#include <algorithm>
#include <charconv>

namespace emu
{

namespace
{

struct CommandRange {
    int first;
    int last;
    CommandKind kind;
};

// Both ends of a range belong to it, and the first match wins. A byte in a gap, such as 0xB2,
// comes out as Unknown and is therefore not echoed.
constexpr std::array<CommandRange, 13> commandTable = {{
    {0x90, 0x94, CommandKind::Read},    // fieldbus descriptor tables
    {0xA4, 0xA6, CommandKind::Action},  // save to / load from EEPROM
    {0xAF, 0xB1, CommandKind::Action},  // travel to position 1 / 2, download mode
    {0xB4, 0xB4, CommandKind::Write},   // preset
    {0xB5, 0xB6, CommandKind::Read},    // scale constants, versions
    {0xB8, 0xB9, CommandKind::Read},    // single live value, parameter-set information
    {0xBA, 0xBA, CommandKind::Write},   // parameter-set information
    {0xBB, 0xBB, CommandKind::Read},    // fieldbus information
    {0xBC, 0xBD, CommandKind::Write},   // fieldbus information, versions
    {0xBE, 0xBE, CommandKind::Read},    // analysis channel descriptors
    {0xC0, 0xCF, CommandKind::Write},   // groups A..Q
    {0xD0, 0xDF, CommandKind::Read},    // groups A..Q
    {0xE0, 0xE1, CommandKind::Measure}, // measured values, diagnosis
}};

struct WriteReadPair {
    int write;
    int read;
};

// These write commands do not follow the fixed offset of 0x10 between the lettered groups, so
// groupKey looks them up here.
constexpr std::array<WriteReadPair, 3> infoPairs = {{{0xBA, 0xB9}, {0xBC, 0xBB}, {0xBD, 0xB6}}};

// Block requests of the measured-value mode: recording next row and
// restart, analysis values, process data, state texts, synchronism.
constexpr std::array<int, 6> blockBytes = {0x33, 0x34, 0x35, 0x36, 0x37, 0x39};

// The check value that measured-value slot 0 answers.
constexpr int CHECK_SLOT_BYTE = 0x2A;

} // namespace

bool parseInt(std::string_view text, int &value)
{
    // from_chars accepts no leading blanks, and trailing ones would fail the end check below, so
    // both are cut first.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // The whole text must be consumed: "12x" is refused. Since value may already hold 12 by then,
    // callers must test the result before using it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

CommandKind protocolCommandKind(int command)
{
    for (const auto &r : commandTable)
        if (command >= r.first && command <= r.last)
            return r.kind;
    return CommandKind::Unknown;
}

int groupKey(int command)
{
    // 0xC3 becomes 0xD3; a read command falls through both steps and is its own key.
    if (command >= 0xC0 && command <= 0xCF)
        return command + 0x10;
    for (const auto &p : infoPairs)
        if (p.write == command)
            return p.read;
    return command;
}

Card::Card(int id) : netzId(id)
{
    // The check value is an ordinary stored text, so a later set on the same code replaces it.
    for (int axis = 0; axis < 2; ++axis)
        for (int cmd : {0xE0, 0xE1})
            set(axis, cmd, CHECK_SLOT_BYTE, "1998");
}

CommandKind Card::commandKind(int command) const
{
    return protocolCommandKind(command);
}

bool Card::hasPosition(int axis, int command, int code) const
{
    // A group that has no entry yet still has all 34 positions, codes 0x20 to 0x41. With a count
    // of 3 only 0x20 to 0x22 exist.
    int count = MAX_POSITIONS;
    const AxisImage &img = image[axis & 1];
    if (auto it = img.find(groupKey(command)); it != img.end())
        count = it->second.count;
    return code >= FIRST_CODE && code < FIRST_CODE + count;
}

std::optional<std::string> Card::readValue(int axis, int command, int code) const
{
    if (!hasPosition(axis, command, code))
        return std::nullopt;
    // An existing position without a text answers fillText, which keeps it apart from a missing
    // position (nullopt).
    return stored(axis, command, code).value_or(fillText);
}

bool Card::writeValue(int axis, int command, int code, std::string_view text)
{
    if (!hasPosition(axis, command, code))
        return false;
    set(axis, command, code, std::string(text));
    return true;
}

bool Card::isBlockRequest(int byte) const
{
    return std::find(blockBytes.begin(), blockBytes.end(), byte) != blockBytes.end();
}

std::vector<std::string> Card::blockTexts(int axis, int byte)
{
    // The recorder goes first, because the test of `armed` and the answer below both depend on
    // what it has filled in.
    recorder.update(recording);
    if (recording.armed && (byte == RECORD_NEXT || byte == RECORD_START))
        return recording.answer(byte, networkStatus, cardStatus);
    if (auto it = blocks.find(byte); it != blocks.end())
        return it->second;
    return {};
}

double Card::actionSeconds(int command) const
{
    auto it = actionTime.find(command);
    return it == actionTime.end() ? 0.0 : it->second;
}

void Card::runAction(int axis, int command)
{
    (void)axis;
    if (command == 0xA4) {
        eeprom = image;
        ++eepromStores;
        profiles.storeToEeprom();
    } else if (command == 0xA5) {
        ++eepromLoads;
        // A load before the first store leaves the image alone but is still counted.
        if (eeprom)
            image = *eeprom;
        profiles.loadFromEeprom();
    }
}

void Card::set(int axis, int command, int code, std::string text)
{
    // Creates the group on first use and does not check the count: a text set beyond it is kept,
    // yet readValue refuses it until the count is raised.
    image[axis & 1][groupKey(command)].texts[code] = std::move(text);
}

std::optional<std::string> Card::stored(int axis, int command, int code) const
{
    // Looks up with find, since operator[] would add empty groups and cannot be used on a const
    // image.
    const AxisImage &img = image[axis & 1];
    auto g = img.find(groupKey(command));
    if (g == img.end())
        return std::nullopt;
    auto t = g->second.texts.find(code);
    if (t == g->second.texts.end())
        return std::nullopt;
    return t->second;
}

void Card::setCount(int axis, int command, int count)
{
    image[axis & 1][groupKey(command)].count = count;
}

} // namespace emu
