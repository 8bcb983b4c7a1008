/*
 * Cuts the bytes a card received into write frames and renders them as short texts. SCHREIBRAHMEN
 * does the parsing, and the two functions after it filter its result: one by a range of commands,
 * the other by command and byte code while it follows the node selections.
 */
#include "tests/support/Schreibrahmen.h"

#include <fmt/core.h>

namespace
{
bool schreibBefehl(int b)
{
    return b == 0xB4 || b == 0xBA || b == 0xBC || b == 0xBD || (b >= 0xC0 && b <= 0xCF);
}
} // namespace

std::string Schreibrahmen::text() const
{
    std::string s = fmt::format("{:02X}", befehl);
    for (const auto &[code, wert] : werte)
        s += fmt::format(" {:02X}={}", code, wert);
    return s;
}

// In hex, the bytes C3 F1 09 20 09 31 09 F2 09 become one frame with command C3 and the pair 20
// and "1": TAB (09) ends each token, F1 is dropped and F2 closes the frame.
std::vector<Schreibrahmen> SCHREIBRAHMEN(std::string_view bytes)
{
    std::vector<Schreibrahmen> rahmen;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int b = static_cast<unsigned char>(bytes[i++]);
        if (!schreibBefehl(b))
            continue;
        Schreibrahmen r{b, {}};
        std::vector<std::string> tokens;
        while (i < bytes.size()) {
            const std::size_t tab = bytes.find('\t', i);
            // Without a further TAB the frame keeps the tokens it has, and the outer loop goes on
            // through the remaining bytes.
            if (tab == std::string_view::npos)
                break;
            std::string t(bytes.substr(i, tab - i));
            i = tab + 1;
            if (t == "\xF2")
                break;
            if (t != "\xF1")
                tokens.push_back(std::move(t));
        }
        // Tokens go in pairs of byte code and value; a single one left at the end is ignored, and
        // an empty code token counts as 0.
        for (std::size_t k = 0; k + 1 < tokens.size(); k += 2)
            r.werte.emplace_back(tokens[k].empty() ? 0 : static_cast<unsigned char>(tokens[k][0]), tokens[k + 1]);
        rahmen.push_back(std::move(r));
    }
    return rahmen;
}

std::string SCHREIBRAHMEN_TEXT(std::string_view fromPc, int von, int bis)
{
    std::string s;
    for (const Schreibrahmen &r : SCHREIBRAHMEN(fromPc))
        if (r.befehl >= von && r.befehl <= bis)
            s += (s.empty() ? "" : " | ") + r.text();
    return s;
}

std::string NETZ_SCHREIBUNGEN(std::string_view fromPc, int knoten, int befehl, int code)
{
    constexpr int KNOTEN_WAHL = 0xC1, KNOTEN_CODE = 0x20;
    std::string s;
    for (const Schreibrahmen &r : SCHREIBRAHMEN(fromPc))
        for (const auto &[c, text] : r.werte) {
            // A node selection applies to the writes after it and is not listed itself: C1 20=2
            // followed by C3 21=1 gives "2:1" when asked for C3 and 21. Its value must start with
            // a number, since std::stoi throws otherwise.
            if (r.befehl == KNOTEN_WAHL && c == KNOTEN_CODE) {
                knoten = std::stoi(text);
            } else if (r.befehl == befehl && c == code) {
                if (!s.empty())
                    s += ' ';
                s += std::to_string(knoten);
                s += ':';
                s += text;
            }
        }
    return s;
}
