// Intel-hex records for tests.
#include "tests/support/Hexsaetze.h"

#include <fmt/format.h>

#include <fstream>

namespace hextest
{
// The checksum covers the count, both address bytes, the type and the data, but not the colon.
// Satz(4, 0, {0x00, 0x01}) sums 2 + 4 + 1 = 7 and gives ":020000040001F9".
std::string Satz(int typ, unsigned adresse, const std::vector<std::uint8_t> &daten)
{
    std::string s = fmt::format(":{:02X}{:04X}{:02X}", daten.size(), adresse & 0xFFFF, typ);
    unsigned summe = static_cast<unsigned>(daten.size()) + (adresse >> 8 & 0xFF) + (adresse & 0xFF) +
                     static_cast<unsigned>(typ);
    for (auto b : daten) {
        s += fmt::format("{:02X}", b);
        summe += b;
    }
    // The outer mask matters when the sum's low byte is 0: 0x100 would otherwise print as three
    // digits instead of "00".
    return s + fmt::format("{:02X}", (0x100 - (summe & 0xFF)) & 0xFF);
}

std::string Firmware(std::size_t bytes, unsigned basis, unsigned start)
{
    std::string text = Satz(4, 0, {static_cast<std::uint8_t>(basis >> 8), static_cast<std::uint8_t>(basis)}) + "\r\n";
    unsigned adresse = start;
    for (std::size_t n = 0; n < bytes; n += 16) {
        std::vector<std::uint8_t> daten;
        for (std::size_t i = n; i < bytes && i < n + 16; ++i)
            daten.push_back(static_cast<std::uint8_t>(i * 7));
        // A record may end exactly at 0x10000. From 0x8000 that is the 2048th full record; the
        // next one gets a new type 4 record with basis + 1 and starts at address 0.
        if (adresse + daten.size() > 0x10000) {
            ++basis;
            adresse = 0;
            text += Satz(4, 0, {static_cast<std::uint8_t>(basis >> 8), static_cast<std::uint8_t>(basis)}) + "\r\n";
        }
        text += Satz(0, adresse, daten) + "\r\n";
        adresse += static_cast<unsigned>(daten.size());
    }
    return text + ":00000001FF\r\n";
}

bool Schreiben(const std::string &path, const std::string &text)
{
    // Binary mode keeps the "\r\n" line ends unchanged on every platform.
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}
} // namespace hextest
