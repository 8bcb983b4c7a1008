// Controller types, additional functions, valve types and the controller
// sets of old cards, on whole default sets with chosen changes.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "tests/support/Partestlage.h"

#include <cmath>
#include <limits>

namespace
{

// Expected for a character that is no controller type at all, such as '4', '9', a blank or NUL in
// the cases below.
const Text3s UNGUELTIG = {"Der gelesene Reglertyp ist ungültig\nund wurde angepasst !",
                          "The read regulator type is invalid\nand has been modified !",
                          "Le type du régulateur lue est invalable\net a été modifié !"};
// Expected for a real type that the version class of the card rules out, for example '3' on class
// 1.
const Text3s VERSION = {
    "Der Reglertyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "Le type du régulateur n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};
// Expected for a real type refused on other grounds than VERSION: '0' on card type 5, or '2' on
// class 5 with one axis.
const Text3s ACHSREGLER = {
    "Der Reglertyp wird vom aktuellen Achsregler\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\naxis controller and has been modified !",
    "Le type du régulateur n'est pas supporté par\nle régulateur d'axes actuel et a été modifié !"};
const Text3s NETZ = {
    "Der Reglertyp wird im Netz-Regelverbund\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the network\nregulation union and has been modified !",
    "Le type du régulateur n'est pas supporté par la jonction\nrégulation du réseau et a été "
    "modifié !"};

// Differs from the hardware string of the two-axis cases further down only at index 10, '1' here
// and '2' there.
constexpr const char *HW_EINACHSIG = "010100111A10XXXX";

class Reglertypen : public Partestlage
{
};

// Network operation with slot 0 as the master, network mode `modus`.
std::function<void()> imNetz(char modus)
{
    // The mode is captured by value because the returned function runs long after this call has
    // ended; a reference would dangle.
    return [modus] {
        netzBetrieb = 1;
        // The fixed part has 16 characters, so the mode lands at index 16. Both globals are set
        // before INIT_NETZ_ACHSEN runs, so that it works with the configuration of this case.
        netzKonfig = std::string("3000000000000000") + modus;
        INIT_NETZ_ACHSEN();
    };
}

// Runs TEST_REGLERTYP twice for each row, first with messages and then silently. An admitted type
// gives 0 and no message; a refused one gives 1 and exactly one of the four texts above, which
// tells the reason for the refusal.
TEST_F(Reglertypen, AdmittedTypesByCardVersionHardwareAndNetwork)
{
    struct Typfall {
        Fall fall;
        char typ;
    };
    // The first character is the card type and the second the version class. '/' comes directly
    // before '0' in ASCII, so it stands for a class just below the valid digits.
    const Karte typ5{'5', '3'}, klasse1Einachsig{'2', '1', HW_EINACHSIG},
        klasse5Einachsig{'2', '5', HW_EINACHSIG}, klasse5{'2', '5'}, klasse9{'2', '9'}, unbekannt{'2', '/'};
    // Class, hardware and network decide together, so neighbouring rows change one of them at a
    // time. Type '2' passes on class 1 with one axis, fails on class 5 with one axis and passes
    // again on class 5 with the default hardware. Network mode 1 withdraws it on class 9, but not
    // on class 8 and not while the network is off.
    const Typfall faelle[] = {
        {{"pressure controller on card type 5", typ5}, '3'},
        {{"position controller on card type 5", typ5, {}, 1, {}, {{ACHSE(0), ACHSREGLER}}}, '0'},
        {{"mean value on class 1, one axis", klasse1Einachsig}, '2'},
        {{"pressure controller on class 1", klasse1Einachsig, {}, 1, {}, {{ACHSE(0), VERSION}}}, '3'},
        {{"mean value on class 5, one axis", klasse5Einachsig, {}, 1, {}, {{ACHSE(0), ACHSREGLER}}}, '2'},
        {{"position controller on class 5, one axis", klasse5Einachsig}, '0'},
        {{"mean value on class 5, two axes", klasse5}, '2'},
        {{"master-slave on class 5, two axes", klasse5, {}, 1, {}, {{ACHSE(0), VERSION}}}, '1'},
        {{"pressure controller on class 5, two axes", klasse5, {}, 1, {}, {{ACHSE(0), VERSION}}}, '3'},
        {{"unknown class counts as class 1", unbekannt}, '2'},
        {{"mean value withdrawn by network mode 1",
          klasse9,
          imNetz('1'),
          1,
          {},
          {{{"Achse0.1", "Axis0.1", "Axe0.1"}, NETZ}}},
         '2'},
        {{"network mode 2 keeps mean value", klasse9, imNetz('2')}, '2'},
        {{"network mode 1 off without network operation", klasse9}, '2'},
        {{"network mode 1 on a class 8 card", {'2', '8'}, imNetz('1')}, '2'},
        {{"type 4 invalid", {}, {}, 1, {}, {{ACHSE(0), UNGUELTIG}}}, '4'},
        {{"blank invalid", typ5, {}, 1, {}, {{ACHSE(0), UNGUELTIG}}}, ' '},
        {{"NUL invalid", klasse1Einachsig, {}, 1, {}, {{ACHSE(0), UNGUELTIG}}}, '\0'},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_REGLERTYP(f.typ, 1); });
        // Silent, same answer, nothing changed.
        SATZ_AUS_VORGABEN(f.fall.karte);
        // Rows without a change hold an empty function, and calling that would throw.
        if (f.fall.aendern) {
            f.fall.aendern();
        }
        MELDUNGEN_LEEREN();
        // Read after the change of the case and before the call, so that a difference can only
        // come from TEST_REGLERTYP itself.
        char vorher0 = reglertyp[0][0], vorher1 = reglertyp[0][1];
        EXPECT_EQ(TEST_REGLERTYP(f.typ, 0), f.fall.code) << f.fall.name;
        EXPECT_TRUE(MELDUNGEN().empty()) << f.fall.name;
        EXPECT_EQ(reglertyp[0][0], vorher0);
        EXPECT_EQ(reglertyp[0][1], vorher1);
    }
}

TEST_F(Reglertypen, MessageTitledWithTheCurrentAxis)
{
    // The second name has 24 characters and keeps its first 19, "Hubwerk links mit B". An own name
    // is not translated, so the same title is expected in all three languages.
    const Fall faelle[] = {
        {"second axis by default name",
         {'2', '5', "010100111A20XXXX", 2},
         [] {
             nrAktA = 1;
             nrAktiveAchse = 1;
         },
         1,
         {},
         {{ACHSE(1), VERSION}}},
        {"own axis name, cut to 19 characters",
         {},
         [] { achsname[0] = "Hubwerk links mit Bremse"; },
         1,
         {},
         {{{"Hubwerk links mit B", "Hubwerk links mit B", "Hubwerk links mit B"}, UNGUELTIG}}},
    };
    // No loop here, because each case needs its own type: '1' is refused by class 5, while '9' is
    // invalid on any of the cards tried.
    FALL_PRUEFEN(faelle[0], [] { return TEST_REGLERTYP('1', 1); });
    FALL_PRUEFEN(faelle[1], [] { return TEST_REGLERTYP('9', 1); });
}

// When the two axes disagree, neither value wins as such: both are set to the default of the card.
// With '0' and '2' that is '0' on the default card but '3' on card type 5, a type that neither
// axis had. The result is 1 if something was changed and 0 if the types were equal.
TEST_F(Reglertypen, BothAxesGetTheDefaultTypeWhenTheyDiffer)
{
    const Text3s titel = {"Reglertyp Konflikt", "Regulator type conflict", "Conflit de type du régulateur"};
    const Text3s text = {
        "Der Reglertyp wurde angepasst ! Bitte überprüfen Sie die\nEinstellungen im Menü 'Konfiguration "
        "Regler'",
        "The regulator type has been modified !\nPlease check the settings in the\nmenu 'Configuration "
        "Regulatortype'",
        "Le type du régulateur a été modifié !\nVeuillez le vérifier sous le menu\n'Configuration Type du "
        "régulateur'"};
    auto typen = [](char a, char b) { return [a, b] { reglertyp[0] = {a, b}; }; };
    auto erwartet = [](char t) {
        return [t] {
            EXPECT_EQ(reglertyp[0][0], t);
            EXPECT_EQ(reglertyp[0][1], t);
        };
    };
    const Fall faelle[] = {
        {"equal types", {}, typen('2', '2'), 0, erwartet('2')},
        {"different types", {}, typen('2', '0'), 1, erwartet('0'), {{titel, text}}},
        {"one-axis card compares both",
         {'2', ';', HW_EINACHSIG},
         typen('0', '2'),
         1,
         erwartet('0'),
         {{titel, text}}},
        {"card type 5 defaults to pressure", {'5', '3'}, typen('0', '2'), 1, erwartet('3'), {{titel, text}}},
    };
    for (const Fall &f : faelle) {
        FALL_PRUEFEN(f, [] { return REGLER_TYP_VERGLEICHEN(1); });
    }
    // The copy drops only the expected message. Code 1 and the check for '0' on both axes stay, so
    // the silent call must still correct the types, unlike the silent TEST_REGLERTYP, which leaves
    // them alone.
    Fall still = faelle[1];
    still.meldungen.clear();
    FALL_PRUEFEN(still, [] { return REGLER_TYP_VERGLEICHEN(0); });
}

// The result is 0 for an admitted function, 1 if the controller type or the function number rules
// it out, and 2 if the card does. Function 0 is admitted only for the controller types '0' and
// '2'.
TEST_F(Reglertypen, AdditionalFunctions)
{
    const Text3s nichtErlaubt = {"Die Zusatzfunktion ist für\ndiesen Parameter nicht erlaubt !",
                                 "The supplementary function is not admitted\nfor this parameter !",
                                 "La fonction supplémentaire pour ce\nparamètre n'est pas permise !"};
    const Text3s version = {
        "Die Zusatzfunktion wird von der aktuellen\nVexo/QM4/QM5 Version nicht unterstützt !",
        "The supplementary function is not supported by\nthe actual Vexo/QM4/QM5 Version !",
        "La fonction supplémentaire n'est pas supportée par\nla version actuelle de Vexo/QM4/QM5 !"};
    auto typ = [](char t) { return [t] { reglertyp[0][0] = t; }; };
    struct Zusatzfall {
        Fall fall;
        int funktion;
    };
    const Karte k23{'2', '3'};
    // The card is judged before the function: number 99 on card type 1 gives 2, although 99 is no
    // function, while 5 on an admitted card gives 1. The odd characters aim at index arithmetic:
    // '!' minus '0' is -15, '/' minus '0' is -1, and '<' minus '0' is 12.
    const Zusatzfall faelle[] = {
        {{"load pressure, position controller", k23, typ('0')}, 0},
        {{"load pressure, mean value", {'3', '1'}, typ('2')}, 0},
        {{"load pressure, pressure controller", k23, typ('3'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 0},
        {{"load pressure, master-slave", k23, typ('1'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 0},
        {{"load pressure on class 0", {'2', '0'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 0},
        {{"function 1", k23, typ('0'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 1},
        {{"function 4", k23, typ('0'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 4},
        {{"function 4 on card type 1", {'1', '3'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 4},
        {{"load pressure on card type 4", {'4', '3'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 0},
        // Outside the tables: not admitted, never a read past them.
        {{"unknown version class", {'2', '/'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 0},
        {{"version class above the table", {'2', '<'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 0},
        {{"invalid controller type", k23, typ('7'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 0},
        {{"controller type below '0'", k23, typ('!'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 0},
        {{"function 5", k23, typ('0'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, 5},
        {{"function -1", k23, typ('0'), 1, {}, {{TITEL_MELDUNG, nichtErlaubt}}}, -1},
        {{"function 99 on card type 1", {'1', '3'}, typ('0'), 2, {}, {{TITEL_MELDUNG, version}}}, 99},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_ZUSATZFUNKTION(f.funktion, 1); });
    }
}

TEST_F(Reglertypen, ValveTypes)
{
    const Text3s text = {
        "Der Ventiltyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
        "The valve type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
        "Ce type de valve n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};
    struct Ventilfall {
        char typ;
        int code;
    };
    for (const Ventilfall v : {Ventilfall{'0', 0}, {'1', 0}, {'2', 1}, {'A', 1}}) {
        // Starting from a std::string makes the + append the character; a bare literal plus a char
        // would move the pointer instead.
        Fall f{std::string("valve type ") + v.typ, {}, {}, v.code};
        if (v.code) {
            f.meldungen = {{ACHSE(0), text}};
        }
        FALL_PRUEFEN(f, [&] { return TEST_VENTILTYP(v.typ, 1); });
        // The silent call must return the same code, but the case lists no message even for a
        // refused type.
        FALL_PRUEFEN({f.name + " silent", {}, {}, v.code}, [&] { return TEST_VENTILTYP(v.typ, 0); });
    }
}

class Reglersaetze : public Partestlage
{
};

const Text3s REGPAR_TITEL = {"Menü Parameter Regler", "Menu Parameter Control",
                             "Menu Paramètres de régulation"};
const Text3s REGPAR_TEXT = {
    "Die Regelparameter für negative\nRegeldifferenz werden an die für\npositive Differenz angeglichen !",
    "The regulation parameters at negative\nregulation difference will be set equal\nto those at positive "
    "difference !",
    "Les paramètres de régulation pour différence\nde régulation positive, seront mis à la valeur\ndesquels "
    "pour "
    "différence négative !"};

// The question TEST_REG_PAR is expected to put, together with the reply it gets. Only the reply
// varies between the cases, and it decides whether the sets are changed.
Erwartung frage(int antwort)
{
    return {REGPAR_TITEL, REGPAR_TEXT, 3, 1, antwort};
}

// Set 1 of every controller parameter of network axis n differs from set 0.
void saetzeVerschieden(int n)
{
    // The two values differ so that the direction of a copy shows: 22.0 in both places means set 1
    // went into set 0, 11.0 in both would mean the reverse.
    for (auto *p : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil}) {
        (*p)[n][0] = 11.0;
        (*p)[n][1] = 22.0;
    }
}

// Builds the check after a run: set 0 of each axis n holds werte[n], set 1 is still 22.0, and the
// four selections are back at 0. After `beide` these started at 1 and 5, so there the zeros prove
// a reset.
std::function<void()> satzNullIst(std::array<double, 2> werte)
{
    return [werte] {
        for (int n = 0; n < 2; ++n) {
            for (auto *p : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil}) {
                EXPECT_EQ((*p)[n][0], werte[n]) << "axis " << n;
                EXPECT_EQ((*p)[n][1], 22.0) << "axis " << n;
            }
        }
        EXPECT_EQ(regParGruppe, 0);
        EXPECT_EQ(drIstGruppe, 0);
        EXPECT_EQ(sigAufzKanal, 0);
        EXPECT_EQ(drRegParGruppe, 0);
    };
}

// On class 3 set 1 replaces set 0 once the question is answered with OK; class 4 keeps both sets.
// The result is 1 only when the user declines, so 0 also covers cards and sets where nothing had
// to be done.
TEST_F(Reglersaetze, OldCardsTakeSetOneIntoSetZero)
{
    const Karte alt{'2', '3', "010100111A20XXXX", 2}, neu{'2', '4', "010100111A20XXXX", 2};
    auto beide = [] {
        saetzeVerschieden(0);
        saetzeVerschieden(1);
        regParGruppe = drIstGruppe = drRegParGruppe = 1;
        sigAufzKanal = 5;
    };
    // Axis 0 is equal, so the question must come from axis 1 alone. The NaN must end up as 22.0
    // too: a copy guarded by a test like "difference greater than a limit" would skip it, since
    // such comparisons with NaN are false.
    auto nurAchse1 = [] {
        for (auto *p : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil}) {
            (*p)[0][0] = (*p)[0][1] = 22.0;
        }
        saetzeVerschieden(1);
        stellVer[1][0] = std::numeric_limits<double>::quiet_NaN();
    };
    auto gleich = [] {
        for (int n = 0; n < 2; ++n) {
            for (auto *p : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil}) {
                (*p)[n][0] = (*p)[n][1] = 22.0;
            }
        }
    };
    // Both axes together raise a single question, hence one entry in the list even where ten
    // values differ.
    const Fall faelle[] = {
        {"both axes differ, one question", alt, beide, 0, satzNullIst({22.0, 22.0}), {frage(ANTWORT_OK)}},
        {"cancelled: nothing changes",
         alt,
         beide,
         1,
         [] {
             // One sample from each axis, the first and the last of the five parameters, stands
             // for the untouched sets.
             EXPECT_EQ(stellVer[0][0], 11.0);
             EXPECT_EQ(dAnteil[1][0], 11.0);
         },
         {frage(ANTWORT_ABBRECHEN)}},
        {"Escape cancels", alt, beide, 1, [] { EXPECT_EQ(iZeit[0][0], 11.0); }, {frage(ANTWORT_ESCAPE)}},
        {"only axis 1 differs, a NaN counts",
         alt,
         nurAchse1,
         0,
         satzNullIst({22.0, 22.0}),
         {frage(ANTWORT_OK)}},
        {"equal sets ask nothing", alt, gleich, 0, satzNullIst({22.0, 22.0})},
        {"class 4 changes nothing", neu, beide, 0,
         [] {
             EXPECT_EQ(stellVer[0][0], 11.0);
             EXPECT_EQ(regParGruppe, 1);
         }},
    };
    for (const Fall &f : faelle) {
        FALL_PRUEFEN(f, [] { return TEST_REG_PAR(1); });
    }
    // With 0 there is nobody to decline, so the sets are copied and the selections reset just as
    // after OK.
    FALL_PRUEFEN({"without question", alt, beide, 0, satzNullIst({22.0, 22.0})},
                 [] { return TEST_REG_PAR(0); });
}

} // namespace
