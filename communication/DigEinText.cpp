// Trace of a digital-input image: one German line per input, naming its
// function in the state the image gives.
#include "communication/Textallg.h"

#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <array>
#include <vector>

#include <fmt/core.h>

namespace
{
struct Eingang {
    const char *name; // with " X" the text of a free input ('2')
    const char *aus;  // '0'
    const char *ein;  // '1'
};

// Characters 5 to 7 are bits of the profile number and have no line of
// their own; character 8 is its fourth bit and, in manual operation, the
// axis selection.
constexpr std::array<Eingang, 18> eingaenge = {{
    {"Freigabe", "Freigabe Aus", "Freigabe Ein"},
    {"Handbetrieb", "Handbetrieb", "Automatik"},
    {"Eingang 3", "Eingang 3 Aus", "Eingang 3 Ein"},
    {"Startpuls", "Startpuls Aus", "Startpuls Ein"},
    {"Stop", "Stop Ein", "Stop Aus"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {"Achse", "Achse1", "Achse2"},
    {"Vorwärts", "Vorwärts Aus", "Vorwärts Ein"},
    {"Rückwärts", "Rückwärts Aus", "Rückwärts Ein"},
    {"Schleichgang", "Schleichgang", "Eilgang"},
    {"Schleppfehler", "Schleppfehler fein", "Schleppfehler grob"},
    {"Gleichlauf", "Gleichlauf", "Einzelachse"},
    {"Ref suchen", "Ref suchen Aus", "Ref suchen Ein"},
    {"Eingang 16", "Eingang 16 Aus", "Eingang 16 Ein"},
    {"Eingang 17", "Eingang 17 Aus", "Eingang 17 Ein"},
    {"Eingang 18", "Eingang 18 Aus", "Eingang 18 Ein"},
}};

constexpr int profilErstesBit = 5;
constexpr int profilBits = 4;
constexpr int profilZeile = -1; // marks the profile-number line in a section

// The characters each section prints, in order.
const std::array<std::vector<int>, 4> abschnitte = {{
    {0, 1, 2, 3, 4},
    {profilZeile},
    {8, 9, 10, 11, 13, 14},
    {12, 15, 16, 17},
}};

bool zustandGueltig(std::string_view digEin, int i)
{
    return static_cast<std::size_t>(i) < digEin.size() && digEin[i] >= '0' && digEin[i] <= '2';
}

bool abschnittGueltig(std::string_view digEin, const std::vector<int> &zeichen)
{
    for (int i : zeichen) {
        if (i == profilZeile) {
            for (int b = 0; b < profilBits; ++b)
                if (!zustandGueltig(digEin, profilErstesBit + b))
                    return false;
        } else if (!zustandGueltig(digEin, i)) {
            return false;
        }
    }
    return true;
}

std::string profilText(std::string_view digEin)
{
    int nummer = 0;
    for (int b = 0; b < profilBits; ++b) {
        char c = digEin[profilErstesBit + b];
        if (c == '2')
            return "Profil Nr X";
        if (c == '1')
            nummer |= 1 << b;
    }
    return fmt::format("Profil Nr {}", nummer);
}

std::string eingangText(std::string_view digEin, int i)
{
    const Eingang &e = eingaenge[i];
    switch (digEin[i]) {
    case '0':
        return e.aus;
    case '1':
        return e.ein;
    default:
        return std::string(e.name) + " X";
    }
}
} // namespace

int DIGITALE_EINGAENGE_ZEILEN(std::string &lines, std::string_view digEin, int part)
{
    lines.clear();
    if (part < 0 || part > 4)
        return -1;
    std::size_t von = part == 0 ? 0 : static_cast<std::size_t>(part - 1);
    std::size_t bis = part == 0 ? abschnitte.size() : von + 1;
    for (std::size_t s = von; s < bis; ++s)
        if (!abschnittGueltig(digEin, abschnitte[s]))
            return -1;
    for (std::size_t s = von; s < bis; ++s)
        for (int i : abschnitte[s]) {
            lines += '\n';
            lines += i == profilZeile ? profilText(digEin) : eingangText(digEin, i);
        }
    return 0;
}

int TEXT_DIGITALE_EINGAENGE(std::string_view digEin, int part)
{
    if (!testAusgabe)
        return 0;
    std::string lines;
    int result = DIGITALE_EINGAENGE_ZEILEN(lines, digEin, part);
    if (result == 0) {
        TracePrint(lines);
    }
    return result;
}
