// The texts of the fieldbus window's values.
#include "analysis/Feldbus.h"

#include <cmath>
#include <cstdint>

#include <fmt/core.h>

// Turns fieldbus numbers into display text without touching the window or the card. PZD_TEXT
// relies on ConvertDezToBin for its binary form.
std::string ConvertDezToBin(int value)
{
    std::string s(16, '0');
    const auto bits = static_cast<std::uint16_t>(static_cast<unsigned>(value) & 0xFFFFu);
    for (int i = 0; i < 16; ++i)
        if (bits & (1u << (15 - i)))
            s[static_cast<std::size_t>(i)] = '1';
    return s;
}

// The general format drops trailing zeros: 45450 gives "45.45 kBaud", 3000000 gives "3 MBaud".
std::string FormatBaudRateAuswahl(int baud)
{
    if (baud < 1000)
        return fmt::format("{:g} Baud", double(baud));
    if (baud < 1000000)
        return fmt::format("{:g} kBaud", baud / 1000.0);
    return fmt::format("{:g} MBaud", baud / 1000000.0);
}

bool PZD_TEXT(double value, int dezimalstellen, std::string &text)
{
    if (dezimalstellen == -1 || dezimalstellen == -2) {
        // On false, text keeps its previous content.
        if (value != std::floor(value) || std::fabs(value) > 2147483647.0)
            return false;
        const auto n = static_cast<long long>(value);
        // The mask keeps the low 32 bits, so -1 reads "FFFFFFFF"; the binary form shows 16 bits.
        text = dezimalstellen == -1 ? fmt::format("{:X}", static_cast<unsigned long long>(n) & 0xFFFFFFFFull)
                                    : ConvertDezToBin(static_cast<int>(n));
        return true;
    }
    const int d = dezimalstellen >= 1 && dezimalstellen <= 3 ? dezimalstellen : 0;
    text = fmt::format("{:.{}f}", value, d);
    return true;
}
