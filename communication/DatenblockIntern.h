// Pieces that the block readers share; not for other modules.
#pragma once

#include <cstddef>
#include <string_view>

namespace datenblock
{

// The two attempts of a block read.
inline constexpr int BLOCK_VERSUCHE = 2;

// How a value text of a block was taken.
enum class Wert { Gut, Ende, Fehler };

// Sends the request byte of a block (no echo).
void anfordern(int byte);
// Before an attempt that follows a failed one: 1 s, both queues flushed.
void neuerVersuch();
// Value text index into wert, waiting up to kommTimeout; false when none came.
bool holen(int index);
// A compact number with its sign '+' or '-'.
bool zahl(std::string_view text, int &roh);
// The text is the mark c ('$' end of data, '!' memory full).
bool markiert(std::string_view text, char c);
// count cut to what the value texts and both targets hold.
int anzahl(int count, std::size_t a, std::size_t b);

} // namespace datenblock
