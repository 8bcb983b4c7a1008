// Building the recording catalogue for the current card, and the texts of
// its groups, sub-selections and units.
#include "parameter/Aufzkatalog.h"

#include "parameter/Netzachsen.h"
#include "parameter/Aufzskal.h"
#include "parameter/Einheiten.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Textwert.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Achsname.h"

#include <fmt/core.h>

namespace
{

// Attributes of a signal, by its code.
struct SignalArt {
    // A row's position in the table below is its signal code. Code 35, for example, has auswahl
    // 1004, which is analog input 4 in hwKonfig and is shown as number 5.
    int gruppe, auswahl, art, einheitTyp, skalKlasse;
};

// clang-format off
constexpr std::array<SignalArt, ANZ_AUFZ_SIGNALE> signalArten = {{
    {0, 0, 2, 0, 13}, // 0
    {0, 1, 2, 0, 13}, // 1
    {1, 0, 2, 0, 14}, // 2
    {1, 1, 2, 0, 14}, // 3
    {2, 0, 2, 0, 14}, // 4
    {2, 1, 2, 0, 14}, // 5
    {3, -1, 2, 0, 14}, // 6
    {4, 0, 2, 1, 15}, // 7
    {4, 1, 2, 1, 15}, // 8
    {5, 1000, 3, -1, 0}, // 9
    {5, 1001, 3, -1, 0}, // 10
    {5, 1002, 3, -1, 0}, // 11
    {5, 1003, 3, -1, 0}, // 12
    {5, 1004, 3, -1, 0}, // 13
    {5, 1005, 3, -1, 0}, // 14
    {5, 1006, 3, -1, 0}, // 15
    {5, 1007, 3, -1, 0}, // 16
    {5, 1008, 3, -1, 0}, // 17
    {5, 1009, 3, -1, 0}, // 18
    {5, 1010, 3, -1, 0}, // 19
    {5, 1011, 3, -1, 0}, // 20
    {5, 1012, 3, -1, 0}, // 21
    {5, 1013, 3, -1, 0}, // 22
    {5, 1014, 3, -1, 0}, // 23
    {5, 1015, 3, -1, 0}, // 24
    {5, 1016, 3, -1, 0}, // 25
    {5, 1017, 3, -1, 0}, // 26
    {6, 1000, 3, -1, 0}, // 27
    {6, 1001, 3, -1, 0}, // 28
    {6, 1002, 3, -1, 0}, // 29
    {6, 1003, 3, -1, 0}, // 30
    {6, 1004, 3, -1, 0}, // 31
    {6, 1005, 3, -1, 0}, // 32
    {7, 0, 2, 2, 11}, // 33
    {7, 1, 2, 2, 11}, // 34
    {8, 1004, 2, 3, 12}, // 35
    {8, 1005, 2, 3, 12}, // 36
    {8, 1006, 2, 3, 12}, // 37
    {8, 1007, 2, 3, 12}, // 38
    {9, -1, 2, 2, 1}, // 39
    {10, -1, 2, 2, 1}, // 40
    {11, 0, 2, 1, 15}, // 41
    {11, 1, 2, 1, 15}, // 42
}};
// clang-format on

// The codes in list order.
constexpr std::array<int, ANZ_AUFZ_SIGNALE> listenOrdnung = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  41, 42, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// Must match the group of codes 7 and 8 in signalArten, the rows hidden on a card without
// pressure.
constexpr int GRUPPE_DRUCK_1 = 4;
// The only signal of group 3; it needs two axes and has no sub-selection of its own.
constexpr int CODE_GLEICHLAUF = 6;
constexpr std::size_t MAX_AUSWAHL_TEXT = 50;
constexpr std::size_t MAX_EINHEIT_TEXT = 10;
constexpr std::size_t MAX_ACHSNAME = 19;

constexpr Text3 achsWort = {"Achse", "Axis", "Axe"};
constexpr Text3 nummerWort = {"Nr.", "Nr.", "No."};
constexpr const char *ACHSE_UNGUELTIG = "Axis invalid";
// Stored in achsname in place of a name, it asks for the default name; compared only after
// trailing blanks are cut.
constexpr std::string_view ACHSNAME_PLATZHALTER = "<<DEFAULT>>";

// Call only after slotGueltig() has held: a negative QM4_nummer would turn into a huge index.
std::size_t slot()
{
    return static_cast<std::size_t>(QM4_nummer);
}

// The network axis of axis achse of the current card; -1 when it has none.
int netzAchseVon(int achse)
{
    if (!slotGueltig()) {
        return -1;
    }
    int n = NR_NETZ_ACHSE(QM4_nummer, achse, 0);
    // The result indexes arrays with one element per network axis, so anything outside them
    // becomes -1.
    return (n >= 0 && n < ANZ_NETZACHSEN) ? n : -1;
}

// The unit of a position or pressure signal of axis achse (-1 counts as 0).
void achsEinheit(std::string &text, int einheitTyp, int achse)
{
    // The synchronism signal has auswahl -1 and therefore shows the unit of the first axis.
    if (achse == -1) {
        achse = 0;
    }
    // Returning without touching text leaves the "[?]" that KANAL_EINHEIT put there; the exits
    // below rely on the same.
    if (achse != 0 && achse != 1) {
        return;
    }
    int n = netzAchseVon(achse);
    if (n < 0) {
        return;
    }
    const char *einheit = einheitTyp == 0 ? ACHS_EINHEIT(QM4_nummer, achse, n)
                                          : DRUCK_EINHEIT(lastDrEinheit[static_cast<std::size_t>(n)]);
    if (einheit) {
        text = fmt::format("[{}]", einheit);
    }
}

// The unit of analog input auswahl - 1000 from the hardware configuration.
void eingangEinheit(std::string &text, int auswahl)
{
    // Eight inputs, 1000 to 1007; 1004 reads character 4 of the slot's configuration.
    if (auswahl < 1000 || auswahl > 1007 || !slotGueltig()) {
        return;
    }
    char art = hwKonfig[slot()][static_cast<std::size_t>(auswahl - 1000)];
    // Any character other than '0' or '1' leaves the unit at "[?]".
    if (art == '0') {
        text = "[V]";
    } else if (art == '1') {
        text = "[mA]";
    }
}

// The name of axis s of the current card: its stored name, cut of its
// trailing blanks, or its default name, or the axis word and number.
std::string achsText(int s)
{
    // The fallback, "Axis 1" for s = 0, is returned when there is no network axis or the stored
    // name is blank.
    std::string text = fmt::format("{} {}", TXT(achsWort), s + 1);
    int n = (s == 0 || s == 1) ? netzAchseVon(s) : -1;
    if (n < 0) {
        return text;
    }
    std::string name(UTF8_ZEICHEN(achsname[static_cast<std::size_t>(n)].sv(), MAX_ACHSNAME));
    DEL_TRAILING_SPACE(name, static_cast<int>(name.size()));
    // The shortened and trimmed name is written back, so merely asking for a caption changes
    // achsname.
    achsname[static_cast<std::size_t>(n)] = name;
    if (name.empty()) {
        return text;
    }
    if (name == ACHSNAME_PLATZHALTER) {
        int karte = 0, achse = 0;
        short ersteNetzachse = 0;
        // Asked for whether n resolves to a card axis; every result but 1 ends in the invalid
        // text.
        if (QM4_NR_ACHS_NR(&karte, &achse, &ersteNetzachse, n, 0) != 1) {
            return ACHSE_UNGUELTIG;
        }
        // In network operation the slot goes in front, as in "Axis3.1"; otherwise the name is
        // "Axis1". The slot is in order here, since netzAchseVon has already checked it.
        ACHS_NAME_DEFAULT(name, QM4_nummer, s, netzBetrieb);
    }
    return std::string(UTF8_ZEICHEN(name, MAX_ACHSNAME));
}

} // namespace

int LESE_AUFZ_TYPEN(AufzKatalog &katalog)
{
    // Without a valid slot the catalogue is built as for card type '0'.
    const char typ = slotGueltig() ? kartentypNr[slot()] : '0';
    std::array<int, ANZ_AUFZ_SIGNALE> nummer{};
    int naechste = 0;
    for (int c = 0; c < ANZ_AUFZ_SIGNALE; ++c) {
        // Numbers run in code order and close the gaps. Type '4' has all 43 codes, so number
        // equals code; types '0' to '3' stop at 40 and codes 41 and 42 get -1; type '7' gets -1
        // throughout.
        nummer[static_cast<std::size_t>(c)] = GET_AUFZSIGNAL_EINTRAG(typ - '0', c) ? naechste++ : -1;
    }
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        // Numbers are handed out before this reordering, so row 9 holds code 41 and, on type '4',
        // number 41 too.
        const int c = listenOrdnung[i];
        const int nr = nummer[static_cast<std::size_t>(c)];
        const SignalArt &a = signalArten[static_cast<std::size_t>(c)];
        katalog[i] = nr < 0 ? AufzTypEintrag{-1, -1, -1, -1, -1, -1, -1}
                            : AufzTypEintrag{c, nr, a.gruppe, a.auswahl, a.art, a.einheitTyp, a.skalKlasse};
    }
    // Pressure 1 only with the pressure card or the load-pressure limitation.
    const bool druck = typ == '4' || (slotGueltig() && regzufkt[slot()][0] == '1');
    const bool gleichlauf = slotGueltig() && achsAnzahl[slot()] >= 2;
    bool gleichlaufVerborgen = false;
    // Hiding clears only the group. Code and number stay, so STRUCT_INDEX still finds the row and
    // the numbers of the other signals do not shift.
    for (AufzTypEintrag &z : katalog) {
        if (!druck && z.gruppe == GRUPPE_DRUCK_1) {
            z.gruppe = -1;
        }
        if (!gleichlauf && !gleichlaufVerborgen && z.code == CODE_GLEICHLAUF) {
            z.gruppe = -1;
            gleichlaufVerborgen = true;
        }
    }
    return 0;
}

int STRUCT_INDEX(const AufzKatalog &katalog, int signalNr)
{
    // Remembers the first available row as a fallback, so the result is a valid index into the
    // catalogue for any argument and callers use it unchecked.
    int erste = -1;
    for (int i = 0; i < ANZ_AUFZ_SIGNALE; ++i) {
        const AufzTypEintrag &z = katalog[static_cast<std::size_t>(i)];
        if (z.signalNr == signalNr) {
            return i;
        }
        if (erste < 0 && z.signalNr != -1) {
            erste = i;
        }
    }
    return erste < 0 ? 0 : erste;
}

// On a one-axis card the synchronism row has group -1, yet a search for group 3 and auswahl -1
// still returns row 6, because the group is taken from signalArten by code.
int SIG_AUFZ_TYP(const AufzKatalog &katalog, int gruppe, int auswahl)
{
    for (int i = 0; i < ANZ_AUFZ_SIGNALE; ++i) {
        const AufzTypEintrag &z = katalog[static_cast<std::size_t>(i)];
        // A hidden row keeps its group in the table of its code.
        int g = z.code >= 0 ? signalArten[static_cast<std::size_t>(z.code)].gruppe : z.gruppe;
        if (g == gruppe && z.auswahl == auswahl) {
            return i;
        }
    }
    return -1;
}

const char *AUFZ_AUSWAHL_TEXT(int gruppe)
{
    if (gruppe < 0 || gruppe >= ANZ_AUFZ_GRUPPEN) {
        return AUFZ_UNBEKANNT;
    }
    return TXT(aufzGruppenNamen[static_cast<std::size_t>(gruppe)].name);
}

void KANAL_EINHEIT(std::string &text, int einheitTyp, int auswahl)
{
    // Set first, so that every branch that cannot tell the unit just returns.
    text = AUFZ_UNBEKANNT;
    switch (einheitTyp) {
    case 0:
    case 1:
        achsEinheit(text, einheitTyp, auswahl);
        break;
    case 2:
        text = "[V]";
        break;
    case 3:
        eingangEinheit(text, auswahl);
        break;
    // Digital signals carry unit type -1 and get an empty text, not "[?]".
    case -1:
        text.clear();
        break;
    default:
        break;
    }
}

int AUFZ_ZUSATZ_EINH_TEXT(std::string &auswahlText, std::string &einheitText, const AufzKatalog &katalog,
                          int kanal)
{
    auswahlText.clear();
    einheitText = AUFZ_UNBEKANNT;
    if (kanal < 0 || kanal >= ANZ_AUFZ_KANAELE) {
        return 0;
    }
    // A channel holding a number the card does not have is described by the first available row.
    const AufzTypEintrag &z =
        katalog[static_cast<std::size_t>(STRUCT_INDEX(katalog, sigAufzTyp[static_cast<std::size_t>(kanal)]))];
    const int s = z.auswahl;
    // Below 1000 the sub-selection is an axis, from 1000 an input or output counted from one: 1000
    // gives "Nr. 1", 1005 gives "Nr. 6". A value of -1 matches neither branch and the text stays
    // empty.
    if (s >= 0 && s < 1000) {
        auswahlText = achsText(s);
    } else if (s >= 1000 && s < 2000) {
        auswahlText = fmt::format("{} {}", TXT(nummerWort), s - 999);
    }
    KANAL_EINHEIT(einheitText, z.einheitTyp, s);
    auswahlText = UTF8_ZEICHEN(auswahlText, MAX_AUSWAHL_TEXT);
    einheitText = UTF8_ZEICHEN(einheitText, MAX_EINHEIT_TEXT);
    return 0;
}
