// The name functions: the plain name from the table, and the rules for the
// names that change with the card type, the version class, the controller
// type, the bus or the element.
#include "parameter/Parnamen.h"

#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Achsname.h"

#include <algorithm>

#include <fmt/core.h>

namespace
{

constexpr Text3 busKnotenExtern = {"Busknotenadresse extern", "Bus node adress external",
                                   "Adresse de jonction bus externe"};
constexpr Text3 zusatzFktPraefix = {"Zusatzfkt. ", "Suppl. Funct. ", "Foncts. suppl. "};
constexpr Text3 zusatzFunktionen = {"Zusatzfunktionen", "Supplementary Functions",
                                    "Fonctions supplémentaires"};
constexpr Text3 schleppFein = {" Schleppfehlergrenzwert fein", " Contouring error threshold fine",
                               " Erreur de traînage, seuil fin"};

// The profile's target and speed on a pressure or a force controller.
constexpr Text3 sollDruck = {"Solldruck", "Preset pressure", "Pression de consigne"};
constexpr Text3 sollKraft = {"Sollkraft", "Preset force", "Force de consigne"};
constexpr Text3 druckGradient = {"Druckgradient", "Pressure gradient", "Gradient pression"};
constexpr Text3 kraftGradient = {"Kraftgradient", "Force gradient", "Gradient force"};

// What the card type puts in front of the load-pressure names 62-67.
struct Praefix {
    // Compared with the character kartentypNr holds for the slot, so it is the digit '2' and not
    // the number 2.
    char kartentyp;
    Text3 text;
};
constexpr Praefix lastDruckPraefix[] = {
    {'2', {"Lastdruck ", "Load Pressure ", "Press. de charge "}},
    {'3', {"Compliance Ctrl. ", "Compliance Ctrl. ", "Compliance Ctrl. "}},
    {'4', {" Druck-Ist ", " Pressure actual ", " Pression réelle "}},
};

// Elements the labels show: element + versatz for 0..hoechstes, else "[?]".
struct ElementLabel {
    int von, bis;
    // hoechstes is the highest element itself, not a count.
    int versatz, hoechstes;
};
constexpr ElementLabel elementLabels[] = {
    {19, 19, 0, 4}, {72, 78, 0, 1}, {202, 209, 0, 1}, {131, 131, 1, 32}, {151, 151, 1, 32}, {173, 175, 1, 5},
};

// Inclusive as well: elements 0 to 32 show as 1 to 33.
constexpr int HOECHSTES_DIGITAL_ELEMENT = 32;

// The binary search needs parNamen in rising number order. Null for a number without a row.
const ParName *nameZeile(int parNr)
{
    auto it = std::lower_bound(parNamen.begin(), parNamen.end(), parNr,
                               [](const ParName &z, int nr) { return z.nummer < nr; });
    return (it != parNamen.end() && it->nummer == parNr) ? &*it : nullptr;
}

// The card character of the current slot; sonst while no slot is selected.
char kartenZeichen(const std::array<char, 16> &zeichen, char sonst)
{
    return (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN) ? zeichen[static_cast<std::size_t>(QM4_nummer)]
                                                        : sonst;
}

char aktuellerReglertyp()
{
    // Both indexes are checked before reglertyp is read. The '0' returned without a selection
    // makes profilName keep the plain name.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || nrAktiveAchse < 0 || nrAktiveAchse > 1) {
        return '0';
    }
    return reglertyp[static_cast<std::size_t>(QM4_nummer)][static_cast<std::size_t>(nrAktiveAchse)];
}

int aktuelleWegEinheit()
{
    return (nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN) ? wegEinheit[static_cast<std::size_t>(nrAktA)] : -1;
}

// 185 and 186 name a force, a pressure or a position by the controller
// type and the unit of the axis.
const char *profilName(int parNr, const char *position, int lang)
{
    // Only controller type '3' changes the name. With it, unit 4 makes 185 "Preset force" and unit
    // 2 makes it "Preset pressure"; the -1 for no axis counts as pressure.
    if (aktuellerReglertyp() != '3') {
        return position;
    }
    bool kraft = aktuelleWegEinheit() > 3;
    if (parNr == 185) {
        return (kraft ? sollKraft : sollDruck)[lang];
    }
    return (kraft ? kraftGradient : druckGradient)[lang];
}

// Element 0 gives "Zusatzfkt. Lastdruckbegrenzung" in German, element 1 gives "Zusatzfunktionen2"
// with no blank, and an element outside 0 to 4 gives the bare plural.
std::string zusatzFunktionName(int element, int lang)
{
    if (element == 0) {
        return std::string(zusatzFktPraefix[lang]) + txtZusatzFunktion[0][lang];
    }
    if (element >= 1 && element <= 4) {
        return fmt::format("{}{}", zusatzFunktionen[lang], element + 1);
    }
    return zusatzFunktionen[lang];
}

int parName(std::string &name, int parNr, int element, int lang)
{
    const ParName *zeile = nameZeile(parNr);
    if (zeile == nullptr) {
        return 0;
    }
    // Answered before the name column is looked at, so parameter 19 needs a row but no name in it.
    if (parNr == 19) {
        name = zusatzFunktionName(element, lang);
        return 1;
    }
    const char *basis = zeile->name[lang];
    // name has not been touched up to here, which keeps the promise that an answer of 0 for a
    // missing name leaves it as it was.
    if (basis == nullptr) {
        return 0;
    }
    switch (parNr) {
    case 10:
        name = b_busWahl == 1 ? busKnotenExtern[lang] : basis;
        return 1;
    case 62:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67: {
        char typ = kartenZeichen(kartentypNr, '0');
        for (const Praefix &p : lastDruckPraefix) {
            if (p.kartentyp == typ) {
                name = std::string(p.text[lang]) + basis;
                return 1;
            }
        }
        name = basis;
        // The one case that writes a name and still answers 0, so a caller must not take 0 to mean
        // that name is unchanged.
        return 0;
    }
    case 93:
        // '/' sorts directly before '0', so without a slot the comparison fails and the table's
        // name is used.
        name = kartenZeichen(versionNr, '/') >= '9' ? schleppFein[lang] : basis;
        return 1;
    case 131:
    case 151:
        name = basis;
        // An element outside the range, such as -1, gives the name without a number. Element 0 is
        // shown as 1.
        if (element >= 0 && element <= HOECHSTES_DIGITAL_ELEMENT) {
            name += fmt::format("{}{}", lang == 0 ? " " : "  ", element + 1);
        }
        return 1;
    case 185:
    case 186:
        name = profilName(parNr, basis, lang);
        return 1;
    default:
        name = basis;
        return 1;
    }
}

} // namespace

int SELECT_PAR_NAME_D(std::string &name, int parNr, int element)
{
    return parName(name, parNr, element, 0);
}

int SELECT_PAR_NAME_E(std::string &name, int parNr, int element)
{
    return parName(name, parNr, element, 1);
}

int SELECT_PAR_NAME_F(std::string &name, int parNr, int element)
{
    return parName(name, parNr, element, 2);
}

std::string PAR_NAME(int parNr, int element)
{
    std::string name;
    // An unknown language falls back to German. The answer is ignored on purpose: for 62-67 the
    // name is valid even with 0, and in the other cases of 0 it is still empty.
    parName(name, parNr, element, sprache >= 0 && sprache <= 2 ? sprache : 0);
    // Some texts begin with a blank, such as the prefix for card type '4'. A name that is empty or
    // all blanks comes back empty.
    const auto anfang = name.find_first_not_of(' ');
    return anfang == std::string::npos ? std::string() : name.substr(anfang);
}

int PAR_NAME_INTERN(std::string &name, int parNr, int element)
{
    const ParEintrag *eintrag = PAR_EINTRAG(parNr);
    // Index -1 marks the card rows 331-333, and parameters 6 and 7 have an empty label; neither
    // kind has a name for the traces.
    if (eintrag == nullptr || eintrag->index < 0 || eintrag->name[0] == '\0') {
        name.clear();
        return 0;
    }
    name = eintrag->name;
    for (const ElementLabel &e : elementLabels) {
        // For 173, element 0 gives "sigAufzTyp[1]", element 5 gives "[6]" and element 6 gives
        // "[?]".
        if (parNr >= e.von && parNr <= e.bis) {
            name +=
                (element >= 0 && element <= e.hoechstes) ? fmt::format("[{}]", element + e.versatz) : "[?]";
            break;
        }
    }
    return 1;
}
