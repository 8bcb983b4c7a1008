// Which controller types, valve types and additional functions the current
// card may use, and the controller sets of old cards.
#include "parameter/Partest.h"

#include "parameter/Netzachsen.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/PartestIntern.h"

#include <array>
#include <cstdint>

namespace
{

// Together with the next three texts, one of the possible results of reglertypAbgelehnt, which
// hands out the address. They must therefore keep static lifetime; a local copy would dangle in
// TEST_REGLERTYP.
constexpr Text3 txtTypUngueltig = {"Der gelesene Reglertyp ist ungültig\nund wurde angepasst !",
                                   "The read regulator type is invalid\nand has been modified !",
                                   "Le type du régulateur lue est invalable\net a été modifié !"};
constexpr Text3 txtTypVersion = {
    "Der Reglertyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "Le type du régulateur n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};
constexpr Text3 txtTypAchsregler = {
    "Der Reglertyp wird vom aktuellen Achsregler\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\naxis controller and has been modified !",
    "Le type du régulateur n'est pas supporté par\nle régulateur d'axes actuel et a été modifié !"};
constexpr Text3 txtTypNetz = {
    "Der Reglertyp wird im Netz-Regelverbund\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the network\nregulation union and has been modified !",
    "Le type du régulateur n'est pas supporté par la jonction\nrégulation du réseau et a été modifié !"};

constexpr Text3 txtKonfliktTitel = {"Reglertyp Konflikt", "Regulator type conflict",
                                    "Conflit de type du régulateur"};
constexpr Text3 txtKonflikt = {
    "Der Reglertyp wurde angepasst ! Bitte überprüfen Sie die\nEinstellungen im Menü 'Konfiguration Regler'",
    "The regulator type has been modified !\nPlease check the settings in the\nmenu 'Configuration "
    "Regulatortype'",
    "Le type du régulateur a été modifié !\nVeuillez le vérifier sous le menu\n'Configuration Type du "
    "régulateur'"};

constexpr Text3 txtZusatzNichtErlaubt = {"Die Zusatzfunktion ist für\ndiesen Parameter nicht erlaubt !",
                                         "The supplementary function is not admitted\nfor this parameter !",
                                         "La fonction supplémentaire pour ce\nparamètre n'est pas permise !"};
constexpr Text3 txtZusatzVersion = {
    "Die Zusatzfunktion wird von der aktuellen\nVexo/QM4/QM5 Version nicht unterstützt !",
    "The supplementary function is not supported by\nthe actual Vexo/QM4/QM5 Version !",
    "La fonction supplémentaire n'est pas supportée par\nla version actuelle de Vexo/QM4/QM5 !"};

constexpr Text3 txtVentiltyp = {
    "Der Ventiltyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The valve type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "Ce type de valve n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};

constexpr Text3 txtRegParTitel = {"Menü Parameter Regler", "Menu Parameter Control",
                                  "Menu Paramètres de régulation"};
constexpr Text3 txtRegPar = {
    "Die Regelparameter für negative\nRegeldifferenz werden an die für\npositive Differenz angeglichen !",
    "The regulation parameters at negative\nregulation difference will be set equal\nto those at positive "
    "difference !",
    "Les paramètres de régulation pour différence\nde régulation positive, seront mis à la valeur\ndesquels "
    "pour "
    "différence négative !"};

// Types are the characters '0' to '3'. bitVon gives each a bit in a uint8_t, so the mask has room
// for eight types before it must widen.
constexpr int ANZ_REGLERTYPEN = 4;
constexpr int ANZ_ZUSATZFKT = 5;
// Classes 0 to 11, computed as versionNr minus '0'. A version character past ';' falls outside the
// table and zusatzErlaubt refuses it.
constexpr int ANZ_VERSIONSKLASSEN = 12;

constexpr bool gueltigerTyp(char typ)
{
    return typ >= '0' && typ < '0' + ANZ_REGLERTYPEN;
}

// Bit t: controller type '0' + t; none for a type outside the table.
constexpr std::uint8_t bitVon(char typ)
{
    // Example: '2' gives 1 << 2 = 4, while '7' gives 0. A zero mask fails each AND with a table
    // entry, so an unknown type needs no separate check in zusatzErlaubt.
    return gueltigerTyp(typ) ? static_cast<std::uint8_t>(1u << (typ - '0')) : 0;
}
constexpr std::uint8_t TYP_0 = bitVon('0'), TYP_2 = bitVon('2');

// Controller types admitted for each additional function, by version class:
// the load-pressure limitation from class 1 for the position and the
// mean-value synchronism controller, no other function anywhere.
using ZusatzZeile = std::array<std::uint8_t, ANZ_ZUSATZFKT>;
constexpr std::array<ZusatzZeile, ANZ_VERSIONSKLASSEN> zusatzFktTabelle = [] {
    // The zero initialisation is what refuses everything not set below: class 0 as a whole and
    // functions 1 to 4 in every class.
    std::array<ZusatzZeile, ANZ_VERSIONSKLASSEN> t{};
    for (int k = 1; k < ANZ_VERSIONSKLASSEN; ++k) {
        t[k][0] = TYP_0 | TYP_2;
    }
    return t;
}();

// The text that rejects typ on the current card, null when it is admitted.
const Text3 *reglertypAbgelehnt(char typ, int slot)
{
    // Tested before the card type, so a character outside '0' to '3' gets the "invalid" text on
    // every card.
    if (!gueltigerTyp(typ)) {
        return &txtTypUngueltig;
    }
    char klasse = versionNr[slot];
    // Card type '5' is decided here alone: '3' passes and the rest is refused, without regard to
    // version, hardware configuration or network.
    if (kartentypNr[slot] == '5') {
        return typ == '3' ? nullptr : &txtTypAchsregler;
    }
    // The classes are compared as characters. Up to '1' the hardware configuration is not
    // consulted, so type '2' passes here even where the next test would refuse it.
    if (klasse <= '1') {
        return (typ == '0' || typ == '2') ? nullptr : &txtTypVersion;
    }
    // Without a '2' at index 10 of the hardware configuration, the single admitted type is '0';
    // the text then blames the controller, not the version.
    if (hwKonfig[slot][10] != '2') {
        if (typ != '0') {
            return &txtTypAchsregler;
        }
    } else if (typ != '0' && typ != '2') {
        return &txtTypVersion;
    }
    // In a network of synchronised cards the network mode withdraws one
    // kind of synchronism.
    char rolle = netzKonfig[static_cast<std::size_t>(slot)];
    if (klasse >= '9' && netzBetrieb != 0 && (rolle == '2' || rolle == '3')) {
        // Indices 0 to 15 hold the role of each card slot, so the network mode sits behind them at
        // 16. Example: mode '1' refuses type '2' on a card with role '2' or '3', while type '0'
        // still passes.
        char modus = netzKonfig[16];
        if ((modus == '1' && typ == '2') || (modus == '2' && typ == '1')) {
            return &txtTypNetz;
        }
    }
    return nullptr;
}

// Whether controller type typ may use the additional function in version class klasse.
bool zusatzErlaubt(int funktion, char typ, int klasse)
{
    // The class is range-checked before it indexes the table, but funktion is not: callers must
    // pass 0 to 4. Example: function 0 in class 3 holds mask 5; type '2' (bit 4) passes, type '1'
    // (bit 2) does not.
    return klasse >= 0 && klasse < ANZ_VERSIONSKLASSEN &&
           (zusatzFktTabelle[static_cast<std::size_t>(klasse)][static_cast<std::size_t>(funktion)] &
            bitVon(typ)) != 0;
}

// Separates a function this type can have in no version class from one that merely lacks the right
// class; TEST_ZUSATZFUNKTION turns this into results 1 and 2.
bool zusatzIrgendwo(int funktion, char typ)
{
    for (int k = 0; k < ANZ_VERSIONSKLASSEN; ++k) {
        if (zusatzErlaubt(funktion, typ, k)) {
            return true;
        }
    }
    return false;
}

// The five controller parameters that exist in two sets.
constexpr std::array<ProAchseSatz<double> *, 5> reglerSaetze = {&stellVer, &pAnteil, &iZeit, &iAnteil,
                                                                &dAnteil};

// Exact comparison without tolerance; one differing value among the five pairs is enough.
bool saetzeVerschieden(int n)
{
    for (const auto *p : reglerSaetze) {
        // A NaN is never equal, so it counts as a difference.
        if (!((*p)[n][1] == (*p)[n][0])) {
            return true;
        }
    }
    return false;
}

// Set 1 is the source and set 0 is overwritten, so the old values of set 0 are lost.
void satzEinsUebernehmen(int n)
{
    for (auto *p : reglerSaetze) {
        (*p)[n][0] = (*p)[n][1];
    }
}

} // namespace

// Returns 1 for a refused type, 0 for an admitted one or when there is no slot. It leaves
// reglertyp alone; replacing the type is up to the caller. The message title uses nrAktA and
// nrAktiveAchse, so both must already name the axis being tested.
int TEST_REGLERTYP(char type, int showMessage)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    const Text3 *text = reglertypAbgelehnt(type, slot);
    if (text == nullptr) {
        return 0;
    }
    if (showMessage) {
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, ACHS_TITEL(nrAktA, nrAktiveAchse), *text);
    }
    return 1;
}

// Forces both axes of the card to one controller type, that of axis 0. Returns 1 if they differed;
// a repeated call then finds them equal and returns 0.
int REGLER_TYP_VERGLEICHEN(int showMessage)
{
    int slot = partestSlot();
    if (slot < 0 || reglertyp[slot][1] == reglertyp[slot][0]) {
        return 0;
    }
    // Parameter 18 is the controller type. The call gets the entry of axis 0 before the copy, so
    // axis 1 receives whatever that entry holds afterwards.
    SELECT_PAR_DEFAULT(&reglertyp[slot][0], 18, 0);
    reglertyp[slot][1] = reglertyp[slot][0];
    if (showMessage) {
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtKonfliktTitel), txtKonflikt);
    }
    return 1;
}

// Returns 0 when admitted, 1 when the type can have the function in no version, 2 when the version
// class or card type rules it out. The type is read from axis 0 of the card. Example: function 0
// with type '0' is 2 in class 0 and 0 in class 1, given card type '2'.
int TEST_ZUSATZFUNKTION(int function, int showMessage)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    char typ = reglertyp[slot][0];
    int ergebnis = 0;
    // A function or a type outside the table is admitted nowhere.
    if (function < 0 || function >= ANZ_ZUSATZFKT || !zusatzIrgendwo(function, typ)) {
        ergebnis = 1;
    } else if (!zusatzErlaubt(function, typ, versionNr[slot] - '0')) {
        ergebnis = 2;
    }
    // Comes last because it overrides: on a card type other than '2' or '3' even a result of 1
    // becomes 2, and the version text is shown.
    if (kartentypNr[slot] != '2' && kartentypNr[slot] != '3') {
        ergebnis = 2;
    }
    if (ergebnis != 0 && showMessage) {
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel),
                      ergebnis == 1 ? txtZusatzNichtErlaubt : txtZusatzVersion);
    }
    return ergebnis;
}

// Judges the character alone, without looking at the card. The stored valve type is not changed
// here; typenPruefen sets it to '0' on a 1.
int TEST_VENTILTYP(char type, int showMessage)
{
    if (type == '0' || type == '1') {
        return 0;
    }
    if (showMessage) {
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, ACHS_TITEL(nrAktA, nrAktiveAchse), txtVentiltyp);
    }
    return 1;
}

// Applies to version classes below '4' and makes set 0 equal to set 1. Returns 1 when the question
// was declined, otherwise 0, even if values were overwritten.
int TEST_REG_PAR(int ask)
{
    int slot = partestSlot();
    if (slot < 0 || versionNr[slot] >= '4') {
        return 0;
    }
    bool verschieden = false, abgebrochen = false;
    partestJedeAchse([&](int, int n) {
        // Stays true once an axis differs, so the axes after it are copied without another
        // comparison; for equal sets the copy changes nothing.
        verschieden = verschieden || saetzeVerschieden(n);
        if (!verschieden) {
            return false;
        }
        if (ask) {
            // Asked at the first difference and before any copy, so a refusal leaves the
            // controller values untouched. Any answer but 2 counts as refusal.
            if (BEFUND_ZEIGEN(1, SYMBOL_INFO, 1, TXT(txtRegParTitel), txtRegPar) != 2) {
                abgebrochen = true;
                return true;
            }
            // One consent covers the remaining axes.
            ask = 0;
        }
        satzEinsUebernehmen(n);
        return false;
    });
    // Reached after a refusal too: the process-wide set selectors and the recording channel go
    // back to 0, so that later access through them starts at the first set.
    regParGruppe = drIstGruppe = sigAufzKanal = drRegParGruppe = 0;
    return abgebrochen ? 1 : 0;
}
