/*
 * Turns slots, numbers and recorded rows into what the card sends. Rows pass through a handshake
 * held in taken and outstanding, so an unconfirmed row can be asked for again.
 */
#include "emulator/LiveData.h"

namespace emu
{

int measuredByte(int slot)
{
    // By the default rule slots 20 and 21 would give 0x33 and 0x34, the two recording bytes.
    switch (slot) {
    case 0:
        return 0x2A;
    case 20:
        return 0x38;
    case 21:
        return 0x3A;
    default:
        return slot + 0x1F;
    }
}

std::string compactNumber(long long value)
{
    std::string text(1, value < 0 ? '-' : '+');
    // Negating as unsigned also holds for the smallest long long. -300 gives '-', 0x5C (44), 0x32
    // (2).
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        text.push_back(static_cast<char>(0x30 + rest % 128));
        rest /= 128;
    } while (rest != 0);
    return text;
}

std::vector<std::string> Recording::answer(int byte, int networkStatus, int cardStatus)
{
    // With no row outstanding 0x33 confirms nothing, so polling past the last row leaves taken
    // unchanged.
    if (byte == RECORD_NEXT && outstanding) {
        ++taken;
        outstanding = false;
    }
    if (taken >= static_cast<int>(rows.size())) {
        const std::string mark = memoryFull ? "!" : "$";
        return {mark, mark};
    }
    std::vector<std::string> texts;
    if (byte == RECORD_START)
        texts.push_back(compactNumber(firstIndex + taken));
    for (long long v : rows[static_cast<std::size_t>(taken)])
        texts.push_back(compactNumber(v));
    if (withNetworkStatus)
        texts.push_back(compactNumber(networkStatus));
    if (withCardStatus)
        texts.push_back(compactNumber(cardStatus));
    outstanding = true;
    return texts;
}

} // namespace emu
