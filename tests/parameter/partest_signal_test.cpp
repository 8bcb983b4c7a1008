// Signal types on inputs, signal units, double use of inputs and the
// signal configuration, on whole default sets with chosen changes.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "tests/support/Partestlage.h"

namespace
{

// Adds nothing to Partestlage; it only gives these tests a suite of their own.
class Signaltests : public Partestlage
{
};

// The default hardware with analog inputs 0-7: voltage on 0 and 2,
// current on 1, 3 and 4-7.
constexpr const char *HW_DRUCK = "010111111A20XXXX";

// Synchronism on firmware before 1.8.0.5 of an on-line card.
void alteFirmwareImGleichlauf()
{
    // The three settings work together. The cases below take away the on-line flag or the old
    // version one at a time, and the incremental actual value is then admitted again. Only slot 0
    // is set up.
    onlineFlag[0] = '1';
    QM4_SW_Version[0] = "1.8.0.4";
    reglertyp[0] = {'2', '2'};
}

// Asks TEST_SIGTYP_EING whether a signal type may sit on an input, for one kind of signal at a
// time. The expected code is 0 for admitted, 1 for refused and 2 for an incremental actual value
// ruled out by synchronism or network operation.
TEST_F(Signaltests, SignalTypeOnInput)
{
    struct Eingangsfall {
        std::string name;
        Karte karte;
        std::function<void()> aendern;
        // A -1 in typ or eingang stands for any. In art the cases use 0 for the setpoint, 1 for
        // the actual value and 2, 4 and 5 for load pressure. Kind 3 has no types of its own: it
        // passes with -1 for both type and input but refuses type 5.
        int typ, eingang, art, code;
    };
    const Karte klasse3{'2', '3'}, typ4{'4', ';', HW_DRUCK};
    // A real function that does nothing, not an empty std::function: the loop below calls aendern
    // without testing it, and an empty one would throw std::bad_function_call.
    auto nichts = [] {};
    // The digit at an input's position in the hardware string tells voltage (0) from current (1).
    // In "011100111A20XXXX" position 2 holds a 1, so type 5, which is 0-10 VDC, is refused there
    // with code 1. Type 9, which is 4-20 mA, needs a 1 and passes on input 3 of the default
    // hardware.
    const Eingangsfall faelle[] = {
        {"0-10 VDC setpoint on input 2, class 3", klasse3, nichts, 5, 2, 0, 0},
        {"0-10 VDC setpoint on input 1, class 3", klasse3, nichts, 5, 1, 0, 1},
        {"profile setpoint on input 10, class 3", klasse3, nichts, 10, 10, 0, 0},
        {"profile setpoint on input 10", {}, nichts, 10, 10, 0, 0},
        {"0-10 VDC on input 1 once fitted to the hardware", {}, nichts, 5, 1, 0, 1},
        {"4-20 mA setpoint on input 3 of the hardware", {}, nichts, 9, 3, 0, 0},
        {"voltage setpoint on input 2 the hardware lacks",
         {'2', ';', "011100111A20XXXX"},
         nichts,
         5,
         2,
         0,
         1},
        {"SSI Gray/25 actual value on class 7", {'2', '7'}, nichts, 12, 8, 1, 1},
        {"SSI Gray/25 actual value on class 8", {'2', '8'}, nichts, 12, 8, 1, 0},
        {"start/stop on input 9", {}, nichts, 3, 9, 1, 1},
        {"start/stop on input 9, card type 4", typ4, nichts, 3, 9, 1, 0},
        {"incremental in synchronism on old firmware", {}, alteFirmwareImGleichlauf, 0, 8, 1, 2},
        {"incremental in synchronism on 1.8.0.5",
         {},
         [] {
             alteFirmwareImGleichlauf();
             QM4_SW_Version[0] = "1.8.0.5";
         },
         0,
         8,
         1,
         0},
        {"incremental in synchronism off line",
         {},
         [] {
             alteFirmwareImGleichlauf();
             // The same state as the refused case except for the connection. Off line the old
             // version no longer leads to a refusal, so the code falls from 2 to 0.
             onlineFlag[0] = '0';
         },
         0,
         8,
         1,
         0},
        {"incremental on card type 8", {'8', ';'}, alteFirmwareImGleichlauf, 0, 8, 1, 0},
        {"incremental in network operation",
         {},
         [] {
             alteFirmwareImGleichlauf();
             // Takes back the synchronism the helper has just set, so that the code 2 expected
             // here comes from netzBetrieb and not from the controller types.
             reglertyp[0] = {'0', '0'};
             netzBetrieb = 1;
         },
         0,
         8,
         1,
         2},
        {"incremental, network role in the hardware",
         {},
         [] {
             alteFirmwareImGleichlauf();
             reglertyp[0] = {'0', '0'};
             // Position 12 is the first X of the hardware string. The case takes back the
             // controller types and leaves netzBetrieb alone, so this character is what brings
             // code 2.
             hwKonfig[0][12] = '1';
         },
         0,
         8,
         1,
         2},
        {"load pressure away from card type 4", {}, nichts, 0, 0, 4, 0},
        {"load pressure set 1 away from card type 4", {}, nichts, 99, 99, 5, 0},
        {"4-20 mA load pressure on input 5, card type 4", typ4, nichts, 9, 5, 4, 0},
        {"0-10 VDC load pressure on input 4, card type 4", typ4, nichts, 5, 4, 2, 1},
        {"incremental load pressure, card type 4", typ4, nichts, 0, -1, 5, 1},
        {"any type, input 9 for a setpoint", {}, nichts, -1, 9, 0, 1},
        {"any type, input 10 for a setpoint", {}, nichts, -1, 10, 0, 0},
        {"any type and input", {}, nichts, -1, -1, 3, 0},
        {"kind without types", {}, nichts, 5, -1, 3, 1},
        {"type 0 has no setpoint input", {}, nichts, 0, -1, 0, 1},
        // Outside the tables: not admitted, never a read past them.
        {"type 15", {}, nichts, 15, -1, 1, 1},
        {"type -2", {}, nichts, -2, 8, 1, 1},
        {"input 11", {}, nichts, 5, 11, 0, 1},
        {"input -7", {}, nichts, -1, -7, 0, 1},
        {"kind 9", {}, nichts, 5, 0, 9, 1},
        {"kind -1", {}, nichts, -1, 0, -1, 1},
    };
    for (const auto &f : faelle) {
        // Each case starts from a fresh default set, because the changes go into globals and would
        // otherwise reach the next case. The change comes after the defaults, or they would
        // overwrite it.
        SATZ_AUS_VORGABEN(f.karte);
        f.aendern();
        // Emptied right before the call, so that whatever is found afterwards was reported by the
        // function under test.
        MELDUNGEN_LEEREN();
        EXPECT_EQ(TEST_SIGTYP_EING(f.typ, f.eingang, f.art), f.code) << f.name;
        // The function answers by its code alone. Reporting is left to its callers, so a refusal
        // must leave the message list empty too.
        EXPECT_TRUE(MELDUNGEN().empty()) << f.name;
    }
}

// The order of languages in a Text3s is German, English, French. The texts are compared as a
// whole, line breaks and spelling included, so they have to follow the program's wording exactly.
const Text3s EINHEIT = {
    "Die Signaleinheit wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The signal unity is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "L'unité de signal n'est pas supportée par la version\nactuelle de Vexo/QM4/QM5 et a été modifiée !"};

// Checks which unit numbers TEST_SIGTYP_EINHEIT admits for a kind of signal: 0 for admitted, 1 for
// refused together with the message about the unit.
TEST_F(Signaltests, SignalUnits)
{
    struct Einheitfall {
        Fall fall;
        // The same einheit number means different units depending on art: 0 is the metre for the
        // displacement kinds 0 and 1, but bar for load pressure.
        int einheit, art;
    };
    const std::vector<Erwartung> meldung = {{ACHSE(0), EINHEIT}};
    // Card type and class decide together. Units 0 and 4 are refused on an ordinary card and pass
    // on card type 5 with class 3, while class 1 of the same card type still refuses the metre.
    // The pressure list goes one further than the displacement list: unit 5 is kN for kind 4, but
    // lies beyond the end for kind 0.
    const Einheitfall faelle[] = {
        {{"metre on an ordinary card", {}, {}, 1, {}, meldung}, 0, 0},
        {{"millimetre", {}, {}, 0}, 1, 0},
        {{"degree of an actual value", {}, {}, 0}, 3, 1},
        {{"no unit on an ordinary card", {}, {}, 1, {}, meldung}, 4, 1},
        {{"metre on card type 5, class 3", {'5', '3'}, {}, 0}, 0, 0},
        {{"no unit on card type 5, class 3", {'5', '3'}, {}, 0}, 4, 1},
        {{"metre on card type 5, class 1", {'5', '1'}, {}, 1, {}, meldung}, 0, 0},
        {{"kN of load pressure set 0", {}, {}, 0}, 5, 4},
        {{"bar of load pressure", {}, {}, 0}, 0, 2},
        {{"beyond the pressure units", {}, {}, 1, {}, meldung}, 6, 5},
        {{"beyond the displacement units", {'5', '3'}, {}, 1, {}, meldung}, 5, 0},
        {{"negative unit", {}, {}, 1, {}, meldung}, -1, 2},
        {{"kind without units", {}, {}, 1, {}, meldung}, 1, 3},
        {{"kind outside the list", {}, {}, 1, {}, meldung}, 1, 6},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_SIGTYP_EINHEIT(f.einheit, f.art, 1); });
        // The second run passes 0 as the last argument, which keeps the message back but must not
        // alter the code. The expectation is therefore a copy of the case with its message list
        // emptied.
        Fall still = f.fall;
        still.meldungen.clear();
        FALL_PRUEFEN(still, [&] { return TEST_SIGTYP_EINHEIT(f.einheit, f.art, 0); });
    }
    // The title names the current axis.
    FALL_PRUEFEN({"second axis",
                  ZWEI_ACHSEN,
                  [] {
                      // Both numbers have to move, the network axis and the axis on the card. The
                      // refused unit is the same as in the table, so the difference lies in the
                      // title, which now has to name axis 1.
                      nrAktA = 1;
                      nrAktiveAchse = 1;
                  },
                  1,
                  {},
                  {{ACHSE(1), EINHEIT}}},
                 [] { return TEST_SIGTYP_EINHEIT(0, 1, 1); });
}

const Text3s IST_EINGANG = {"Der Ist-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                            "The actual value signal type doesn't\nmatch the entry in use!",
                            "Le type du signal réel\nne convient pas à l'entrée utilisée!"};
const Text3s DRUCK_EINGANG = {"Der Druck-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                              "The pression signal type doesn't\nmatch the entry in use!",
                              "Le type du signal de pression\nne convient pas à l'entrée utilisée!"};
// For two load-pressure sets of one axis on the same input, a clash that arises within a single
// axis on card type 4.
const Text3s MEHRFACH = {"Am gleichen Eingang ist mehr als ein Signal angeschlossen!",
                         "More than one signal is connected to the same entry!",
                         "Plusieurs signaux sont connectées à la même entrée!"};
const Text3s SOLL_IST_GLEICH = {
    "Soll- und Ist-Signal sind am\ngleichen Eingang angeschlossen!",
    "Command and actual value are\nconnected to the same entry!",
    "La valeur réelle et la valeur de consigne\nsont connectées à la même entrée!"};
const Text3s SOLL_VERSCHIEDEN = {
    "Die beiden Achsen verwenden unterschiedliche\nEingänge für den Sollwert!",
    "Both axes are using different entries\nfor the command value!",
    "Les deux axes utilisent des entrées\ndifférentes pour la valeur de consigne!"};
// The wording for card type 4, where load pressure takes part in the comparison between the axes;
// other cards get IST_GLEICH, which speaks of the actual value alone. Both go with the same codes,
// 6 from TEST_EINGAENGE and 4 from TEST_EING_DOPPEL.
const Text3s IST_DRUCK_GLEICH = {
    "Die beiden Achsen verwenden gleiche\nEingänge für den Positions- oder Druckistwert!",
    "Both axes are using common entries\nfor the position or pressure value!",
    "Les deux axes utilisent les mêmes\nentrées pour la valeur réelle\nde pression ou de position!"};
const Text3s IST_GLEICH = {"Die beiden Achsen verwenden gleiche\nEingänge für den Istwert!",
                           "Both axes are using common entries\nfor the actual value!",
                           "Les deux axes utilisent les mêmes\nentrées pour la valeur réelle!"};

// A finding's text with the line below it that names the value refused
// and the inputs its type may use.
Text3s mitZeile(const Text3s &text, const Text3s &zeile)
{
    // Joins language by language, so both arguments must keep the same order of languages. The
    // line break is added here and must not be part of either text.
    return {text[0] + "\n" + zeile[0], text[1] + "\n" + zeile[1], text[2] + "\n" + zeile[2]};
}
// The texts count inputs from 1 and the code counts from 0: AnaIn2 is input 1, and the range
// "AnaIn1, 3" is inputs 0 and 2, the voltage inputs that a 0-10 VDC setpoint may use.
const Text3s SOLL_EINGANG_2 = mitZeile(
    SOLL_EINGANG, {"Sollwert Eingang: AnaEin2; Einstellbereich: AnaEin1, 3",
                   "Command Value Input: AnaIn2; Setting range: AnaIn1, 3",
                   "Entrée du signal de la consigne: EntrAna2; Plage de réglage: EntrAna1, 3"});
// For a voltage setpoint left on input 10. That input appears by name and not by number, while the
// range stays the one that belongs to the type.
const Text3s SOLL_EINGANG_PROFIL = mitZeile(
    SOLL_EINGANG, {"Sollwert Eingang: Profil; Einstellbereich: AnaEin1, 3",
                   "Command Value Input: Profile; Setting range: AnaIn1, 3",
                   "Entrée du signal de la consigne: Profil; Plage de réglage: EntrAna1, 3"});
// Built from IST_EINGANG while the program starts, so that constant has to stay defined above this
// one.
const Text3s IST_EINGANG_2 =
    mitZeile(IST_EINGANG, {"Istwert Eingang: AnaEin2; Einstellbereich: AnaEin1, 3",
                           "Actual Value Input: AnaIn2; Setting range: AnaIn1, 3",
                           "Entrée du signal réel: EntrAna2; Plage de réglage: EntrAna1, 3"});
// 4-20 mA on the card with 26 inputs: the current loops of inputs 1-3
// and the four more it declares.
Text3s druckEingang1(int satz)
{
    // The set number in the text counts from 1 as well: the case with set 0 off its input calls
    // this with 1, the one with set 1 calls it with 2. The refused input is 0 in both, hence
    // AnaIn1 in the fixed part of the text.
    const std::string s = std::to_string(satz);
    return mitZeile(DRUCK_EINGANG, {"Druck-Ist Eingang " + s + ": AnaEin1; Einstellbereich: AnaEin2, 4, 5, 6, 7, 8",
                                    "Pressure actual Input " + s + ": AnaIn1; Setting range: AnaIn2, 4, 5, 6, 7, 8",
                                    "Pression réelle entrée du signal " + s +
                                        ": EntrAna1; Plage de réglage: EntrAna2, 4, 5, 6, 7, 8"});
}

// Setpoints of network axes 0 and 1: type and input.
std::function<void()> sollwerte(int typ, int eingang0, int eingang1)
{
    // Captured by value, because the function returned runs long after the arguments are gone. The
    // type goes to both axes, which keeps a difference in type out of the cases about inputs.
    return [=] {
        sollSigTyp[0] = sollSigTyp[1] = typ;
        sollBenEing[0] = eingang0;
        sollBenEing[1] = eingang1;
    };
}

// Both actual values SSI Gray on the position inputs 8 and 9.
void istwerteDigital()
{
    // Moves the actual values out of the way of setpoints on inputs 0 and 2. The cases for one
    // shared input show that the defaults hold the actual values on those same two inputs, so
    // without this step the clash between setpoint and actual value would be found first.
    istSigTyp[0] = istSigTyp[1] = 1;
    istBenEing[0] = 8;
    istBenEing[1] = 9;
}

// Load pressure of network axis n: sets 0 and 1 as 4-20 mA on the inputs.
void druckEingaenge(int n, int satz0, int satz1)
{
    // Type 9 for both sets, so that the input numbers alone decide whether a case is refused.
    lastDrSigTyp[n] = {9, 9};
    lastDrBenEing[n] = {satz0, satz1};
}

struct DoppelFall {
    Fall fall;
    // 0 is no double use, 1 a clash on axis 0, 2 a clash on axis 1, 3 different setpoint inputs
    // and 4 an actual-value input shared by the axes. TEST_EINGAENGE reports these as 3 to 6, two
    // higher; its 2 and 3 also stand for a setpoint or another signal off its input.
    int doppel; // TEST_EING_DOPPEL
};

TEST_F(Signaltests, InputsAndTheirDoubleUse)
{
    // The class changes which pressure inputs count. With class 6 and one axis, two sets on input
    // 5 are no clash, but with two axes the second set is compared again.
    const Karte typ4{'4', ';', HW_DRUCK}, typ4Zwei{'4', ';', HW_DRUCK, 2}, typ4Klasse6{'4', '6', HW_DRUCK},
        typ4Klasse6Zwei{'4', '6', HW_DRUCK, 2};
    // Gives each of the four pressure sets an input of its own, 4 to 7. The cases built on it move
    // a single set, so that exactly one clash arises.
    auto typ4Getrennt = [] {
        druckEingaenge(0, 4, 5);
        druckEingaenge(1, 6, 7);
    };
    // A signal off its input is reported before double use. In the case with pressure set 0 on
    // input 0, TEST_EING_DOPPEL finds a clash and returns 1, yet TEST_EINGAENGE shows just the
    // text about the wrong input.
    const DoppelFall faelle[] = {
        {{"defaults, one axis"}, 0},
        {{"defaults, two axes", ZWEI_ACHSEN}, 0},
        {{"setpoint type off its input", {}, sollwerte(5, 1, 1), 2, {}, {{ACHSE(0), SOLL_EINGANG_2}}}, 0},
        {{"second axis setpoint off its input",
          ZWEI_ACHSEN,
          [] {
              sollSigTyp[1] = 5;
              // Input 10 belongs to the profile, so the voltage type set above cannot use it. Axis
              // 0 keeps its defaults, which puts the finding on axis 1.
              sollBenEing[1] = 10;
          },
          2,
          {},
          {{ACHSE(1), SOLL_EINGANG_PROFIL}}},
         0},
        {{"actual value off its input", {}, [] { istBenEing[0] = 1; }, 3, {}, {{ACHSE(0), IST_EINGANG_2}}}, 0},
        {{"incremental in synchronism is no input finding",
          {},
          [] {
              // TEST_SIGTYP_EING answers this state with 2 and not 1, and the input check lets it
              // pass. It is TEST_SIGNAL_VERSION that reports it, with code 9.
              alteFirmwareImGleichlauf();
              istSigTyp[0] = 0;
              istBenEing[0] = 8;
          }},
         0},
        {{"setpoint and actual value on one input",
          {},
          sollwerte(5, 0, 0),
          3,
          {},
          {{ACHSE(0), SOLL_IST_GLEICH}}},
         1},
        {{"second axis: setpoint and actual value on input 2",
          ZWEI_ACHSEN,
          sollwerte(5, 2, 2),
          4,
          {},
          {{ACHSE(1), SOLL_IST_GLEICH}}},
         2},
        {{"different setpoint inputs",
          ZWEI_ACHSEN,
          [] {
              // The second pair of parentheses runs the function that sollwerte returns; without
              // it nothing would be set.
              sollwerte(5, 0, 2)();
              istwerteDigital();
          },
          5,
          {},
          {{TITEL_MELDUNG, SOLL_VERSCHIEDEN}}},
         3},
        {{"different setpoint inputs on card type 8",
          {'8', ';', "010100111A20XXXX", 2},
          [] {
              // The same setpoints and actual values as in the case before. On card type 8 the
              // axes may take their setpoints from different inputs, so the code is 0.
              sollwerte(5, 0, 2)();
              istwerteDigital();
          }},
         0},
        {{"one actual-value input for both axes",
          ZWEI_ACHSEN,
          [] { istBenEing[1] = 0; },
          6,
          {},
          {{TITEL_MELDUNG, IST_GLEICH}}},
         4},
        {{"card type 4: pressure off its input",
          typ4,
          [] { druckEingaenge(0, 0, 5); },
          3,
          {},
          {{ACHSE(0), druckEingang1(1)}}},
         1},
        {{"card type 4: pressure set 1 off its input",
          typ4,
          [] { druckEingaenge(0, 4, 0); },
          3,
          {},
          {{ACHSE(0), druckEingang1(2)}}},
         1},
        {{"card type 4: both pressure sets on one input",
          typ4,
          [] { druckEingaenge(0, 5, 5); },
          3,
          {},
          {{ACHSE(0), MEHRFACH}}},
         1},
        {{"card type 4, class 6: the second pressure input does not count", typ4Klasse6,
          [] { druckEingaenge(0, 5, 5); }},
         0},
        {{"card type 4: separate inputs", typ4Zwei, typ4Getrennt}, 0},
        {{"card type 4: a pressure input on both axes",
          typ4Zwei,
          [typ4Getrennt] {
              typ4Getrennt();
              // Input 4 already belongs to set 0 of axis 0. The separate inputs have to be laid
              // out first, or the helper would undo this clash.
              lastDrBenEing[1][0] = 4;
          },
          6,
          {},
          {{TITEL_MELDUNG, IST_DRUCK_GLEICH}}},
         4},
        {{"card type 4, class 6: both axes count all eight inputs",
          typ4Klasse6Zwei,
          [typ4Getrennt] {
              typ4Getrennt();
              // Input 5 belongs to set 1 of axis 0, so the clash is between the second sets of
              // both axes, which class 6 leaves out when there is one axis.
              lastDrBenEing[1][1] = 5;
          },
          6,
          {},
          {{TITEL_MELDUNG, IST_DRUCK_GLEICH}}},
         4},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [] { return TEST_EINGAENGE(1); });
        Fall still = f.fall;
        still.meldungen.clear();
        FALL_PRUEFEN(still, [] { return TEST_EINGAENGE(0); });
        // TEST_EING_DOPPEL is asked on a set built anew, so its answer does not depend on what the
        // two runs above left behind.
        SATZ_AUS_VORGABEN(f.fall.karte);
        // Unlike the first table, this one has cases without a change. Their std::function is
        // empty and must not be called.
        if (f.fall.aendern) {
            f.fall.aendern();
        }
        EXPECT_EQ(TEST_EING_DOPPEL(), f.doppel) << f.fall.name;
    }
}

const Text3s TYP_NICHT = {
    "Der gewählte Signaltyp wird\nvon der QM4/QM5 Karte/Vexo Software\nnicht unterstützt!",
    "The choosen signal type is not\nsupported by the QM4/QM5 controller",
    "Le type de signal choisi n'est pas\nsupporté par le régulateur d'axe\nou par le logiciel "
    "Vexo"};
const Text3s EINGANG_NICHT = {
    "Der gewählte Eingang wird\nvon der QM4/QM5 Karte/Vexo Software\nnicht unterstützt!",
    "The choosen input is not\nsupported by the QM4/QM5 controller",
    "L'entrée choisie n'est pas\nsupportée par le régulateur d'axe\nni par le logiciel "
    "Vexo"};
// The colon and the space at the end are part of the word, since verbunden puts the text directly
// behind it.
const Text3s SOLLWERT = {"Sollwert: ", "Command value: ", "Valeur de consigne: "};
const Text3s ISTWERT = {"Istwert: ", "Actual value: ", "Valeur réelle: "};
const Text3s DRUCK_ISTWERT = {"Druck-Istwert: ", "Pressure Actual value: ", "Pression Valeur réelle: "};

// The signal's word and the text; in English, the one language whose text
// leaves room for it, the line that names the value refused.
Text3s verbunden(const Text3s &a, const Text3s &b, const std::string &zeile)
{
    return {a[0] + b[0], a[1] + b[1] + "\n" + zeile, a[2] + b[2]};
}
const std::string SOLL_INKREMENTAL = "Command Value Signal Type: Incremental";
// DigIn2 is input 9. The range runs over the four analog inputs and the profile, without the two
// position inputs.
const std::string SOLL_DIGIN2 = "Command Value Input: DigIn2; Setting range: AnaIn1, 2, 3, 4, Profile";

// Follows LASTDRUCK as a second message when the limitation has really been switched off, which
// happens on line; off line the first message stands alone.
const Text3s LASTDRUCK_AUS = {
    "Die Lastdruckbegrenzung wurde deaktiviert !\nBitte programmieren Sie den Achsregler neu (Datei OnLine)",
    "The load charge limitation has been deactivated !\nPlease reprogram the axis controller (File On Line)",
    "La limitation de pression a été déactivée !\nVeuillez programmer le régulateur à nouveau (Fichier On "
    "Line)"};

// Code 1 is a type and 2 an input the card does not support, 3 both on one signal, 4 the
// load-pressure limitation. From 6 on the finding concerns the axes together: 6 different setpoint
// types, 7 analog beside digital, 8 two digital types that do not go together, 9 incremental in
// synchronism.
TEST_F(Signaltests, SignalConfigurationAgainstCardAndFirmware)
{
    const Text3s inkremental = {
        "Istwert Signaltyp 'Incremental' ist bei\nGleichlaufregelung nicht zulässig!",
        "Signal type 'Incremental' is not admitted as\nactual value in case of\ntwo axis synchronism !",
        "Le type de signal 'Incremental' n'est pas\npermis comme valeur réelle en cas \nd'asservissement de "
        "synchronisme !"};
    const Text3s sollKonflikt = {"Sollwertkonflikt! Beide Achsen haben\nunterschiedlichen Sollwertsignaltyp.",
                                 "Command value conflict! Both axes have\ndifferent command signal types !",
                                 "Conflit sur la valeur de consigne! Les types de\nsignal de consigne sont "
                                 "différents pour les\ndeux axes."};
    const Text3s analogDigital = {
        "Die Istwerte der beiden Achsen sollten\nentweder beide analog oder beide digital sein!",
        "The actual value types of both axes should\nbe either analog or digital simultaneously!",
        "Les valeurs réelles des deux axes doivent être\nanalogiques ou digitales simultanément!"};
    const Text3s kombination = {
        "Ungültige Kombination der Istwert-Signaltypen\n  Achse1: SSI Gray/24 Bit\n  Achse2: SSI Binary/24 Bit",
        "Invalid combination of actual value types!\n  Axis1: SSI Gray/24 Bit\n  Axis2: SSI Binary/24 Bit",
        "Combinaison invalable des types de valeurs réelles!\n  Axe1: SSI Gray/24 Bit\n  Axe2: SSI Binary/24 "
        "Bit"};
    const Karte klasse8{'2', '8', "010100111A20XXXX", 2};
    // Takes type and input in turn for axis 0 and then axis 1. The types 1, 2 and 11 are SSI
    // signals on inputs 8 and 9, type 5 is a voltage on an analog input.
    auto istTypen = [](int t0, int e0, int t1, int e1) {
        return [=] {
            istSigTyp[0] = t0;
            istBenEing[0] = e0;
            istSigTyp[1] = t1;
            istBenEing[1] = e1;
        };
    };
    // Asks for the limitation and sets the connection, since the two decide together whether the
    // flag is cleared: on line it goes from '1' to '0', off line it stays '1'.
    auto lastdruck = [](char online) {
        return [online] {
            regzufkt[0][0] = '1';
            onlineFlag[0] = online;
        };
    };
    // When type and input of one signal are both refused, the code is 3 but the message names the
    // input alone. For the actual values, SSI Gray with 24 and 13 bit may be mixed, Gray with
    // binary gives 8, and Gray with 0-10 VDC gives 7, because one is digital and the other analog.
    const Fall faelle[] = {
        {"defaults"},
        {"defaults, two axes", ZWEI_ACHSEN},
        {"setpoint type not supported",
         {},
         [] { sollSigTyp[0] = 0; },
         1,
         {},
         {{ACHSE(0), verbunden(SOLLWERT, TYP_NICHT, SOLL_INKREMENTAL)}}},
        {"setpoint input not supported",
         {},
         [] { sollBenEing[0] = 9; },
         2,
         {},
         {{ACHSE(0), verbunden(SOLLWERT, EINGANG_NICHT, SOLL_DIGIN2)}}},
        {"setpoint type and input",
         {},
         sollwerte(0, 9, 9),
         3,
         {},
         {{ACHSE(0), verbunden(SOLLWERT, EINGANG_NICHT, SOLL_DIGIN2)}}},
        {"setpoint type outside the table",
         {},
         [] { sollSigTyp[0] = 40; },
         1,
         {},
         {{ACHSE(0), verbunden(SOLLWERT, TYP_NICHT, "Command Value Signal Type: 40")}}},
        {"actual value SSI Gray/25 below class 8",
         {'2', '7'},
         [] { istSigTyp[0] = 12; },
         1,
         {},
         {{ACHSE(0), verbunden(ISTWERT, TYP_NICHT, "Actual Value Signal Type: SSI Gray/25 Bit")}}},
        {"profile as actual value",
         {},
         [] { istSigTyp[0] = 10; },
         1,
         {},
         {{ACHSE(0), verbunden(ISTWERT, TYP_NICHT, "Actual Value Signal Type: Profile")}}},
        {"second axis actual-value input",
         ZWEI_ACHSEN,
         [] { istBenEing[1] = 10; },
         2,
         {},
         {{ACHSE(1), verbunden(ISTWERT, EINGANG_NICHT,
                               "Actual Value Input: Profile; Setting range: AnaIn1, 2, 3, 4, DigIn1, DigIn2")}}},
        {"incremental actual value in synchronism",
         {},
         [] {
             alteFirmwareImGleichlauf();
             // As an actual value the incremental type gets code 9 and a text of its own under the
             // general title. As a setpoint, in the case after this one, it is an unsupported type
             // like others, code 1 under the axis title.
             istSigTyp[0] = 0;
         },
         9,
         {},
         {{TITEL_MELDUNG, inkremental}}},
        {"incremental setpoint in synchronism is a type finding",
         {},
         [] {
             alteFirmwareImGleichlauf();
             sollSigTyp[0] = 0;
         },
         1,
         {},
         {{ACHSE(0), verbunden(SOLLWERT, TYP_NICHT, SOLL_INKREMENTAL)}}},
        {"load pressure type on card type 4",
         {'4', ';', HW_DRUCK},
         [] { lastDrSigTyp[0][1] = 2; },
         1,
         {},
         {{ACHSE(0), verbunden(DRUCK_ISTWERT, TYP_NICHT, "Pressure actual Signal Type 2: SSI Binary/24 Bit")}}},
        {"load pressure away from card type 4 is not checked", {}, [] { lastDrSigTyp[0][1] = 2; }},
        {"load-pressure limitation off line",
         {'1', '3'},
         lastdruck('0'),
         4,
         [] { EXPECT_EQ(regzufkt[0][0], '1'); },
         {{TITEL_MELDUNG, LASTDRUCK}}},
        {"load-pressure limitation on line is switched off",
         {'1', '3'},
         lastdruck('1'),
         4,
         [] { EXPECT_EQ(regzufkt[0][0], '0'); },
         {{TITEL_MELDUNG, LASTDRUCK}, {TITEL_MELDUNG, LASTDRUCK_AUS, 3}}},
        {"load-pressure limitation where it is supported",
         {'2', '3'},
         lastdruck('1'),
         0,
         [] { EXPECT_EQ(regzufkt[0][0], '1'); }},
        {"different setpoint types",
         ZWEI_ACHSEN,
         [] {
             sollSigTyp[1] = 5;
             // Input 0 suits the voltage type, so the setpoint of axis 1 is valid by itself and
             // what remains is its difference from the type of axis 0.
             sollBenEing[1] = 0;
         },
         6,
         {},
         {{TITEL_MELDUNG, sollKonflikt}}},
        {"SSI Gray 24 and 13 bit", klasse8, istTypen(1, 8, 11, 9)},
        {"SSI Gray and SSI binary", klasse8, istTypen(1, 8, 2, 9), 8, {}, {{TITEL_MELDUNG, kombination}}},
        {"SSI Gray and 0-10 VDC", klasse8, istTypen(1, 8, 5, 2), 7, {}, {{TITEL_MELDUNG, analogDigital}}},
    };
    for (const Fall &f : faelle) {
        FALL_PRUEFEN(f, [] { return TEST_SIGNAL_VERSION(1); });
        // Silent, except the load-pressure limitation, which is always shown.
        Fall still = f;
        // Code 4 keeps its messages in the silent run, and on line both of them, because clearing
        // the limitation changes what the controller does.
        if (f.code != 4) {
            still.meldungen.clear();
        }
        FALL_PRUEFEN(still, [] { return TEST_SIGNAL_VERSION(0); });
    }
}

} // namespace
