// Stand-ins for what the card-version, network-axis and slot-default
// modules will define; they follow the same rules so that callers and
// their tests behave alike before and after those modules land.
#include "parameter/Vorlaeufig.h"

#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <fmt/core.h>

std::array<char, 16> versionNr = [] {
    std::array<char, 16> a{};
    a.fill(';');
    return a;
}();

int netzBetrieb = 0;

std::array<short, 16> achsAnzahl = [] {
    std::array<short, 16> a{};
    a.fill(1);
    return a;
}();
// Copies the array above, so it must stay defined after it. As a mask, the value 1 means axis 0
// only.
std::array<short, 16> achsAktiv = achsAnzahl;
std::array<short, 16> anzHwAchsen = [] {
    std::array<short, 16> a{};
    a.fill(2);
    return a;
}();

namespace
{
bool nimmtTeil(int slot)
{
    char rolle = netzKonfig[static_cast<std::size_t>(slot)];
    return rolle == '1' || rolle == '2' || rolle == '3';
}
} // namespace

// Does not check axisOnCard but passes it into the result, so callers must give 0 or 1.
int NR_NETZ_ACHSE(int slot, int axisOnCard, int rebuild)
{
    if (rebuild) {
        return 0;
    }
    if (slot < 0 || slot >= ANZ_KARTEN || anzHwAchsen[slot] < 1) {
        return -1;
    }
    // With a single card only the current slot has axes, and their network numbers equal the
    // card's own.
    if (!netzBetrieb) {
        return slot == QM4_nummer ? axisOnCard : -1;
    }
    if (!nimmtTeil(slot)) {
        return -1;
    }
    int erste = 0;
    for (int s = 0; s < slot; ++s) {
        if (nimmtTeil(s)) {
            // Each participating slot takes two numbers, even with one hardware axis: if slots 0
            // and 2 take part, axis 1 of slot 2 is 2 + 1 = 3.
            erste += 2;
        }
    }
    return erste + axisOnCard;
}

int ACHS_NAME_DEFAULT(std::string &name, int slot, int axisOnCard, int withSlot)
{
    static constexpr Text3 achse = {"Achse", "Axis", "Axe"};
    if (slot < 0 || slot >= ANZ_KARTEN || axisOnCard < 0 || axisOnCard > 1) {
        name.clear();
        return 1;
    }
    // The slot is shown as counted, from 0, but the axis from 1.
    name = withSlot ? fmt::format("{}{}.{}", TXT(achse), slot, axisOnCard + 1)
                    : fmt::format("{}{}", TXT(achse), axisOnCard + 1);
    return 0;
}
