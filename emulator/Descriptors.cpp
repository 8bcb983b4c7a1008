/*
 * Keeps descriptor records in lists keyed by command, bus and axis and hands them out one per read
 * frame. frameBegun copies the current record into shown_ and moves the pointer on; the reads that
 * follow take their values from that copy, so it must be called before them.
 */
#include "emulator/Descriptors.h"

#include "emulator/Card.h"

namespace emu
{

namespace
{

constexpr int ANALYSIS = 0xBE;
constexpr int PROCESS_DATA = 0x90;
constexpr int LAST_BUS_LIST = 0x94;

} // namespace

bool DescriptorLists::handles(int command)
{
    return command == ANALYSIS || (command >= PROCESS_DATA && command <= LAST_BUS_LIST);
}

std::tuple<int, int, int> DescriptorLists::key(int command, int bus, int axis)
{
    if (command == ANALYSIS)
        return {command, 0, 0};
    // Only the process data keep the axis in the key; for the other bus lists both axes reach the
    // same list.
    return {command, bus, command == PROCESS_DATA ? axis : 0};
}

DescriptorList &DescriptorLists::list(int command, int bus, int axis)
{
    return lists_[key(command, bus, axis)];
}

DescriptorList DescriptorLists::numbered(const std::vector<std::vector<std::string>> &values)
{
    DescriptorList l;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::vector<std::string> r{std::to_string(i)};
        r.insert(r.end(), values[i].begin(), values[i].end());
        l.records.push_back(std::move(r));
    }
    // With three records the pointer starts at 2, so the frames show 2, 0, 1 and so on.
    l.pointer = values.empty() ? 0 : static_cast<int>(values.size()) - 1;
    return l;
}

void DescriptorLists::frameBegun(int command, int bus, int axis)
{
    shown_.clear();
    auto it = lists_.find(key(command, bus, axis));
    if (it == lists_.end() || it->second.records.empty())
        return;
    DescriptorList &l = it->second;
    const int n = static_cast<int>(l.records.size());
    // Brings a pointer set from outside into 0..n-1, negative ones too: -1 of 3 gives 2.
    l.pointer = ((l.pointer % n) + n) % n;
    shown_ = l.records[static_cast<std::size_t>(l.pointer)];
    l.pointer = (l.pointer + 1) % n;
}

std::optional<std::string> DescriptorLists::read(int code) const
{
    const int position = code - FIRST_CODE;
    if (position < 0)
        return std::nullopt;
    // Without a record only the index position exists, and its -1 tells the PC that there is no
    // list.
    if (shown_.empty())
        return position == 0 ? std::optional<std::string>("-1") : std::nullopt;
    if (position >= static_cast<int>(shown_.size()))
        return std::nullopt;
    return shown_[static_cast<std::size_t>(position)];
}

} // namespace emu
