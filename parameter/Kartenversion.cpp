// Version texts, card-type codes and the hardware configuration, each
// decided by a table.
#include "parameter/Kartenversion.h"

#include "parameter/Kartendaten.h"

#include <algorithm>
#include <cstddef>

namespace
{

// Turns the texts an identified card reports into codes by looking them up in constant tables, and
// compares full firmware versions part by part. A full version is first cut to its short form,
// which then yields class and level. The card type yields a digit and the input and output counts.
// Functions that depend on a card work on the slot in QM4_nummer and read or write its per-slot
// data, so the slot must be chosen first. The signal matrix also needs that slot's type digit and
// hardware configuration to be stored already.
struct VersionEintrag {
    std::string_view text;
    int klasse;
    char stufe; // communication level
};

// Class and level part company at "0.4c", "0.5" and "1.0".
constexpr std::array<VersionEintrag, 15> versionen = {{
    {"0.3", 0, '0'},
    {"0.31", 0, '0'},
    {"0.4a", 1, '1'},
    {"0.4b", 2, '2'},
    {"0.4c", 3, '2'},
    {"0.5", 3, '2'},
    {"1.0", 3, '3'},
    {"1.1", 4, '4'},
    {"1.2", 5, '5'},
    {"1.3", 6, '6'},
    {"1.4", 7, '7'},
    {"1.5", 8, '8'},
    {"1.6", 9, '9'},
    {"1.7", 10, ':'},
    {"1.8", 11, ';'},
}};

// Ties a card-type text to its digit and to the numbers of digital inputs and outputs that
// TEST_KARTENTYP stores for the slot.
struct KartentypEintrag {
    std::string_view code;
    char ziffer;
    int digEin;
    int digAus;
};

constexpr std::array<KartentypEintrag, 8> kartentypen = {{
    {"QM430", '1', 18, 6},
    {"QM4KG", '2', 18, 6},
    {"QM4RR", '3', 18, 6},
    {"QM4KK", '4', 26, 14},
    {"QM4KL", '5', 18, 6},
    {"QM4KN", '6', 18, 6},
    {"QM4KE", '7', 18, 6},
    {"QM4KA", '8', 18, 6},
}};

// Allowed characters of each position of the hardware configuration.
// Position 12 is further limited by position 9 (see TEST_HWKONFIG).
constexpr std::array<std::string_view, 16> hwErlaubt = {
    "01", "01",  "01", "01",   "012",  "012",  "01",   "01",
    "01", "ABC", "12", "X012", "X012", "X012", "X012", "X012",
};

// Handles plain ASCII letters only and does not depend on the locale.
char klein(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool gleichOhneGross(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return klein(x) == klein(y); });
}

const VersionEintrag *versionSuchen(std::string_view version)
{
    if (!version.empty() && version.front() == 'V') {
        version.remove_prefix(1);
    }
    for (const VersionEintrag &e : versionen) {
        if (gleichOhneGross(version, e.text)) {
            return &e;
        }
    }
    return nullptr;
}

// One '.'-separated part of a version text: its leading number and the
// rest. A number too long for an int is capped; versions never come near.
struct VersionsTeil {
    long zahl = 0;
    std::string_view rest;
};

// "4c" gives 4 and "c"; an empty part gives 0 and an empty rest, which is how missing version
// parts come to count as 0.
VersionsTeil teilLesen(std::string_view teil)
{
    VersionsTeil t;
    std::size_t i = 0;
    for (; i < teil.size() && teil[i] >= '0' && teil[i] <= '9'; ++i) {
        t.zahl = std::min(t.zahl * 10 + (teil[i] - '0'), 1'000'000'000L);
    }
    t.rest = teil.substr(i);
    return t;
}

// The next part of text (consumed with its '.'); empty when none is left.
std::string_view naechsterTeil(std::string_view &text)
{
    std::size_t punkt = text.find('.');
    std::string_view teil = text.substr(0, punkt);
    text.remove_prefix(punkt == std::string_view::npos ? text.size() : punkt + 1);
    return teil;
}

// A text that is the beginning of the other sorts first, so "0.4" is older than "0.4a".
int restVergleichen(std::string_view a, std::string_view b)
{
    auto ergebnis = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return klein(x) <=> klein(y); });
    return ergebnis < 0 ? -1 : (ergebnis > 0 ? 1 : 0);
}

std::string_view ohneV(std::string_view v)
{
    if (!v.empty() && (v.front() == 'V' || v.front() == 'v')) {
        v.remove_prefix(1);
    }
    return v;
}

} // namespace

int QM4_SOFTWARE_VERSION(std::string &kurz, std::string_view version, char kartentypZiffer)
{
    kurz.clear();
    if (kartentypZiffer < '0') {
        return 1; // no card type yet
    }
    if (kartentypZiffer == '1' || kartentypZiffer == '2') {
        kurz = version.substr(0, 9);
        return 0;
    }
    std::size_t grenze = std::min<std::size_t>(version.size(), 11);
    int punkte = 0;
    for (std::size_t i = 0; i < grenze; ++i) {
        if (version[i] == '.' && ++punkte == 2) {
            if (i > 9) {
                return 1;
            }
            kurz = version.substr(0, i);
            return 0;
        }
    }
    return 1;
}

int QM4_VERSION_NUMMER(std::string_view version)
{
    const VersionEintrag *e = versionSuchen(version);
    return e ? e->klasse : -1;
}

char QM4_KOMM_NUMMER(std::string_view version, char)
{
    // While the wired card is asked for its ID there is no slot to look at.
    if (slotGueltig(QM4_nummer) && onlineFlag[QM4_nummer] == '0') {
        return '.';
    }
    const VersionEintrag *e = versionSuchen(version);
    // '/' and '.' both lie below '0' in ASCII, so a check such as kartenStufe() >= '1' also
    // rejects unknown and off-line cards.
    return e ? e->stufe : '/';
}

char TEST_KARTENTYP(std::string_view kartentyp)
{
    const auto *e = std::ranges::find_if(
        kartentypen, [&](const KartentypEintrag &k) { return gleichOhneGross(kartentyp, k.code); });
    bool bekannt = e != kartentypen.end();
    if (slotGueltig(QM4_nummer)) {
        // An unknown type writes the default counts as well, so the 26 and 14 of an earlier card
        // do not remain in the slot.
        anzDigEin[QM4_nummer] = bekannt ? e->digEin : 18;
        anzDigAus[QM4_nummer] = bekannt ? e->digAus : 6;
    }
    return bekannt ? e->ziffer : '0';
}

// The parameter hides the per-slot array of the same name; the text passed in is checked, not the
// stored one.
int TEST_HWKONFIG(std::string_view hwKonfig)
{
    // Must come first, because the checks below index all 16 positions.
    if (hwKonfig.size() < hwErlaubt.size()) {
        return -1;
    }
    for (std::size_t i = 0; i < hwErlaubt.size(); ++i) {
        if (hwErlaubt[i].find(hwKonfig[i]) == std::string_view::npos) {
            return -1;
        }
    }
    // A card with CAN Open has no network role.
    if (hwKonfig[9] == 'C' && (hwKonfig[12] == '1' || hwKonfig[12] == '2')) {
        return -1;
    }
    return 0;
}

void MATRIX_EINGAENGE_ANPASSEN(SignalMatrix &matrix)
{
    if (!slotGueltig(QM4_nummer)) {
        return;
    }
    // Both start as '0', so an input group the card does not have is admitted in neither row
    // group.
    std::array<char, 8> eingang, nichtEingang;
    eingang.fill('0');
    nichtEingang.fill('0');
    const Text<16> &hw = hwKonfig[QM4_nummer];
    auto uebernehmen = [&](int von, int bis) {
        for (int i = von; i <= bis; ++i) {
            eingang[i] = hw[i];
            // Positions 4 and 5 may hold '2', which is neither '0' nor '1': such an input is
            // admitted neither here nor in the rows that take eingang.
            if (eingang[i] == '0') {
                nichtEingang[i] = '1';
            }
        }
    };
    if (hw[8] == '1') {
        uebernehmen(0, 3);
    }
    if (kartentypNr[QM4_nummer] == '4') {
        uebernehmen(4, 7);
    }
    // Rows 4 to 7 take the inputs configured '0', rows 8 and 9 those configured '1'. With "0110"
    // at the first four positions, hw[8] '1' and a type other than '4', they get "10010000" and
    // "01100000". Columns from 8 on stay as they were.
    for (int zeile = 4; zeile <= 9; ++zeile) {
        const auto &quelle = zeile <= 7 ? nichtEingang : eingang;
        std::copy(quelle.begin(), quelle.end(), matrix[zeile].begin());
    }
}

int VERSION_VERGLEICHEN(std::string_view a, std::string_view b)
{
    a = ohneV(a);
    b = ohneV(b);
    while (!a.empty() || !b.empty()) {
        VersionsTeil ta = teilLesen(naechsterTeil(a));
        VersionsTeil tb = teilLesen(naechsterTeil(b));
        if (ta.zahl != tb.zahl) {
            return ta.zahl < tb.zahl ? -1 : 1;
        }
        if (int r = restVergleichen(ta.rest, tb.rest); r != 0) {
            return r;
        }
    }
    return 0;
}

int cCheckIncGleichlauf()
{
    // With no slot or an off-line card the answer is also 0, so 0 alone does not prove a newer
    // firmware.
    if (!slotGueltig(QM4_nummer) || onlineFlag[QM4_nummer] == '0') {
        return 0;
    }
    return VERSION_VERGLEICHEN(QM4_SW_Version[QM4_nummer].sv(), "1.8.0.5") < 0 ? 1 : 0;
}
