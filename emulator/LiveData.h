// What the card sends in its measured-value mode besides single values:
// the compact numbers of its data blocks and the rows of its recording
// memory. Written from the card's side of the protocol.
#pragma once

#include <string>
#include <vector>

namespace emu
{

inline constexpr int MEASURE_COMMAND = 0xE0;
inline constexpr int DIAGNOSIS_COMMAND = 0xE1;
inline constexpr int RECORD_NEXT = 0x33;  // the PC took the last row: send the next
inline constexpr int RECORD_START = 0x34; // send the first row not taken, with its index
inline constexpr int CHECK_VALUE = 1998;  // what measured-value slot 0 answers

// The byte with which the PC asks for measured-value slot s: 0x2A is the
// check slot 0, 0x38 the network status (20), 0x3A the card status (21);
// any other slot s + 0x1F.
int measuredByte(int slot);

// A number as the card writes it into a block: '+' or '-', then base-128
// digits, least significant first, digit d as the character 0x30 + d.
std::string compactNumber(long long value);

// The recording memory of a card. The PC takes the rows one by one: 0x34
// answers the first row not yet taken, led by its memory index; 0x33
// counts the row sent last as taken and answers the next one. Behind the
// rows the card answers "$" (no further row yet) or, once its memory is
// full or the recording aborted, "!", each followed by one more text.
struct Recording {
    bool armed = false;                       // 0x33 and 0x34 are answered from here
    std::vector<std::vector<long long>> rows; // raw samples, one row per sample
    int firstIndex = 0;                       // memory index of rows[0]
    bool memoryFull = false;
    bool withNetworkStatus = false; // each row ends with the network status word
    bool withCardStatus = false;    // and then the card status word
    int taken = 0;                  // rows the PC confirmed
    bool outstanding = false;       // a row was sent and not yet confirmed

    std::vector<std::string> answer(int byte, int networkStatus, int cardStatus);
};

} // namespace emu
