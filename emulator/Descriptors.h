// The descriptor lists of an emulated card: its individual analysis
// channels (0xBE) and fieldbus lists (0x90..0x94). Every read frame of
// such a command shows one record, the one the card's pointer stands at,
// and moves the pointer on in a ring; value 1 (byte code ' ') of a
// record is its index. A card without the list answers -1 there.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace emu
{

struct DescriptorList {
    // The texts of each record, position 1 (the index) first.
    std::vector<std::vector<std::string>> records;
    int pointer = 0; // the record the next frame shows
};

class DescriptorLists
{
  public:
    static bool handles(int command);
    // The list of a command on a bus (0 internal, 1 external); the process
    // data (0x90) have one per axis, the analysis channels one per card.
    DescriptorList &list(int command, int bus = 0, int axis = 0);
    // A list of records whose index texts are 0..n-1, each followed by the
    // given texts; the pointer at its last record.
    static DescriptorList numbered(const std::vector<std::vector<std::string>> &values);

    void frameBegun(int command, int bus, int axis);
    std::optional<std::string> read(int code) const;

  private:
    static std::tuple<int, int, int> key(int command, int bus, int axis);
    std::map<std::tuple<int, int, int>, DescriptorList> lists_;
    std::vector<std::string> shown_; // the record of the current frame; empty: no list
};

} // namespace emu
