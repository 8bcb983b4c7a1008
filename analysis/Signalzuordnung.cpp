// The window-independent part of the signal assignment: the settings it
// compares, the groups of the signal rings and the sub-selection items.
#include "analysis/Signalzuordnung.h"

#include "analysis/Aufzpuffer.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Textwert.h"

#include <fmt/core.h>

#include <algorithm>

namespace
{

constexpr Text3 achsWort = {"Achse", "Axis", "Axe"};
constexpr Text3 nummerWort = {"Nr.", "Nr.", "No."};
constexpr int MAX_ACHSLABEL = 20;

// The label of axis s of the current card; empty when the card has none.
std::string achsLabel(int s)
{
    // Returns nothing unless s maps to a network axis that maps back to this same card.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN)
        return {};
    const int n = NR_NETZ_ACHSE(QM4_nummer, s, 0);
    int karte = -1;
    if (n < 0 || n >= ANZ_NETZACHSEN || QM4_NR_ACHS_NR(&karte, nullptr, nullptr, n, 0) != 1 || karte != QM4_nummer)
        return {};
    std::string name;
    ACHSNAMEN_DARST(name, achsname[std::size_t(n)].sv(), n, 0);
    // Cut first, trimmed second: the cut to 20 characters can leave a blank at the end. A name of
    // blanks becomes empty and is replaced by "Axis 1" for s = 0.
    name = UTF8_ZEICHEN(name, static_cast<std::size_t>(MAX_ACHSLABEL));
    DEL_TRAILING_SPACE(name, static_cast<int>(name.size()));
    if (name.empty())
        name = fmt::format("{} {}", TXT(achsWort), s + 1);
    return name;
}

} // namespace

AufzEinstellung AufzEinstellung::jetzt()
{
    AufzEinstellung e;
    e.aktiv = aufzKanalAktiv;
    e.typ = sigAufzTyp;
    e.aufl = sigAufzAufl;
    e.offset = sigAufzOffset;
    e.sTime = sigAufzSTime;
    // The :: reaches the global; inside the class the plain name would mean the member.
    e.trigKanal = ::trigKanal;
    e.trigLevel = ::trigLevel;
    e.trigFlanke = ::trigFlanke;
    return e;
}

int SIGZUORD_ERGEBNIS(const AufzEinstellung &v, const AufzEinstellung &n)
{
    // Tested first, so a changed signal gives 1 even when scales changed too.
    if (v.aktiv != n.aktiv || v.typ != n.typ || v.sTime != n.sTime || v.trigKanal != n.trigKanal ||
        v.trigLevel != n.trigLevel || v.trigFlanke != n.trigFlanke)
        return 1;
    return v.aufl != n.aufl || v.offset != n.offset ? 2 : 0;
}

std::vector<int> SIGNAL_GRUPPEN(const AufzKatalog &katalog, bool *zuGross)
{
    std::vector<int> gruppen;
    bool gross = false;
    for (const AufzTypEintrag &z : katalog) {
        // A negative group marks a hidden row; it is skipped without setting the flag.
        if (z.gruppe < 0)
            continue;
        if (z.gruppe >= ANZ_AUFZ_GRUPPEN) {
            gross = true;
            continue;
        }
        if (std::find(gruppen.begin(), gruppen.end(), z.gruppe) == gruppen.end())
            gruppen.push_back(z.gruppe);
    }
    if (zuGross)
        *zuGross = gross;
    return gruppen;
}

std::vector<ZusatzEintrag> ZUSATZ_EINTRAEGE(const AufzKatalog &katalog, int gruppe)
{
    std::vector<ZusatzEintrag> eintraege;
    for (const AufzTypEintrag &z : katalog) {
        // The test on gruppe is needed because hidden rows would otherwise match a negative group.
        if (z.gruppe != gruppe || gruppe < 0)
            continue;
        const int s = z.auswahl;
        // One row with -1 means the group has no sub-selection, so items gathered before it are
        // dropped.
        if (s == -1)
            return {{"", -1}};
        if (s >= 1000) {
            // Values from 1000 on are inputs or outputs counted from 1: 1000 gives number 1.
            // Values from 0 to 999 are axes, left out when achsLabel finds none on the card.
            eintraege.push_back({fmt::format("{} {}", TXT(nummerWort), s - 999), s});
        } else if (s >= 0) {
            std::string label = achsLabel(s);
            if (!label.empty())
                eintraege.push_back({std::move(label), s});
        }
    }
    return eintraege;
}
