// Per-slot card characters that the dictionary reads. The card-version
// module fills them when it identifies a card.
#pragma once

#include <array>

// Card-type digit of each slot: '1'..'8' for the accepted card types, '0'
// for any other (and before a card was identified).
inline std::array<char, 16> kartentypNr = [] {
    std::array<char, 16> a{};
    a.fill('0');
    return a;
}();
