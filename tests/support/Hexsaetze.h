// Intel-hex records for tests: a record with its checksum, and whole
// firmware files of a chosen size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hextest
{
// ":" count address type data checksum, upper-case hex.
std::string Satz(int typ, unsigned adresse, const std::vector<std::uint8_t> &daten);
// A firmware of `bytes` data bytes in 16-byte records above the linear
// base `basis` (upper 16 bits), starting at load address `start`; lines end in "\r\n".
std::string Firmware(std::size_t bytes, unsigned basis = 0x0001, unsigned start = 0x8000);
// Writes text to path; false on failure.
bool Schreiben(const std::string &path, const std::string &text);
} // namespace hextest
