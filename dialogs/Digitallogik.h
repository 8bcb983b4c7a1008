// What the digital I/O dialog decides without its window: which inputs and
// outputs of a card's images are forced, which byte code of its group
// carries an input or output, and whether a slot's images differ from the
// ones it had when the dialog read them.
#pragma once

#include <string_view>

// forced of DIGEA_TEST: 0 nothing forced, 1 inputs only, 2 outputs only,
// 3 inputs and outputs. Only the first anzEin / anzAus characters count
// ('2' is free, anything else is forced; a short image counts as free).
int DIGEA_ERZWUNGEN(std::string_view digEin, int anzEin, std::string_view digAus, int anzAus);

// Byte code of the value that carries input i (' ' inputs 0..17, '!' the
// rest) or output i (' ' outputs 0..5, '!' the rest).
char DIGEIN_CODE(int i);
char DIGAUS_CODE(int i);

// Whether the first n characters of a and b differ (a missing character
// counts as '2').
bool DIGEA_ANDERS(std::string_view a, std::string_view b, int n);
