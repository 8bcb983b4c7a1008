// Valve currents, following-error limits, resolutions and drive limits, on
// whole default sets with chosen changes.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "tests/support/Partestlage.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{

// Adds nothing to Partestlage; it gives the tests below a suite name of their own.
class Abgleich : public Partestlage
{
};

// The expected code names the last failing pair: 1 for solenoid A of axis 0, 2 for B of axis 0, 4
// for B of axis 1. Mode 0 reports nothing, mode 1 shows the text with the menu hint, mode 2 the
// short text with the currents.
TEST_F(Abgleich, ValveCurrents)
{
    const Text3s lang = {
        "Imin sollte kleiner sein als Imax\nBitte überprüfen Sie die Parameter\nim Menü: 'Parameter Ventile'",
        "Imin should be less than Imax\nPlease check parameters\nin menu: 'Parameters Valves'",
        "Imin doit être inférieur à Imax\nVeuillez vérifier les paramètres\nsous le menu: 'Paramètres "
        "Valves'"};
    // The short text has room for the currents of the solenoid below it.
    const Text3s kurzB = {"Imin sollte kleiner sein als Imax\nImin B: 701.000000; Imax B: 700.000000",
                          "Imin should be less than Imax\nImin B: 701.000000; Imax B: 700.000000",
                          "Imin doit être inférieur à Imax\nImin B: 701.000000; Imax B: 700.000000"};
    // Builds a check that is called later, so the expected values are captured by copy. It shows
    // that a bad pair is reported without the minimum currents being altered.
    auto unveraendert = [](int n, double iminA, double iminB) {
        return [=] {
            EXPECT_EQ(imin_A[n], iminA);
            EXPECT_EQ(imin_B[n], iminB);
        };
    };
    struct Stromfall {
        Fall fall;
        int modus;
    };
    // A case lists its name, the card, the change to the default set, the expected code, a check
    // afterwards and the expected messages. Equality already fails: 700 against 700 returns 1. A
    // NaN passes because comparisons with NaN are false.
    const Stromfall faelle[] = {
        {{"defaults", ZWEI_ACHSEN}, 1},
        {{"Imin A equal to Imax A",
          {},
          [] { imin_A[0] = imax_A[0]; },
          1,
          unveraendert(0, 700, 150),
          {{ACHSE(0), lang, 3}}},
         1},
        {{"Imin B above Imax B on axis 1, short text",
          ZWEI_ACHSEN,
          [] { imin_B[1] = imax_B[1] + 1; },
          4,
          unveraendert(1, 150, 701),
          {{ACHSE(1), kurzB, 3}}},
         2},
        {{"last failure decides, first is shown",
          ZWEI_ACHSEN,
          [] {
              // Both values exceed a maximum of 700. The check goes on after axis 0, so the code
              // ends as 4 for axis 1, while the one message expected belongs to axis 0.
              imin_A[0] = 800;
              imin_B[1] = 800;
          },
          4,
          {},
          {{ACHSE(0), lang, 3}}},
         1},
        {{"silent", {}, [] { imin_B[0] = 900; }, 2}, 0},
        {{"a NaN passes", {}, [] { imin_A[0] = NaN; }, 0}, 1},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_I_MIN_MAX(0, f.modus); });
    }
}

// Codes 1 and 2 stand for axis 0 and axis 1, and when both fail the last one counts. Mode 0 is
// silent, mode 1 adds the coarse value with its range, and mode 2 adds the menu hint instead.
TEST_F(Abgleich, FollowingErrorLimits)
{
    const Text3s regel = {
        "Überwachung der Regeldifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'",
        "Checking the regulation difference\nThe Error threshold 'coarse' should be greater as 'fine'",
        "Contrôle de la différence de régulation\nLe seuil erreur 'gros' doit être supérieur à "
        "'fin'"};
    const Text3s gleichlauf = {
        "Überwachung der Gleichlaufdifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'",
        "Monotoring the synchronism difference\nThe Error threshold 'coarse' should be greater as 'fine'",
        "Contrôle de la différence de synchronisme\nLe seuil erreur 'gros' doit être supérieur à 'fin'"};
    const Text3s regelMenue = {
        "Überwachung der Regeldifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'\nsiehe Menü: "
        "'Parameter Antrieb Allgemein'",
        "Checking the regulation difference\nThe Error threshold 'coarse' should be greater as 'fine'\nSee "
        "menu: "
        "'Parameters Drive General'",
        "Contrôle de la différence de régulation\nLe seuil erreur 'gros' doit être supérieur à 'fin'\nVoire "
        "menu: "
        "'Paramètres Commande Généraux"};
    const Text3s gleichlaufMenue = {"Überwachung der Gleichlaufdifferenz\nDer Grenzwert 'grob' sollte "
                                    "grösser sein als 'fein'\nsiehe Menü: "
                                    "'Parameter Antrieb Allgemein'",
                                    "Monitoring the synchronism difference\nThe Error threshold 'coarse' "
                                    "should be greater as 'fine'\nSee menu: "
                                    "'Parameters Drive General'",
                                    "Contrôle de la différence de synchronisme\nLe seuil erreur 'gros' doit "
                                    "être supérieur à 'fin'\nVoire "
                                    "menu: 'Paramètres Commande Généraux"};
    // The two-line texts with the coarse limit and its range below.
    auto mitGrob = [](const Text3s &t, const char *grob, const char *fein) {
        // The allowed range starts at the fine limit itself, so 0.4 against 0.5 reads "0.400000;
        // Einstellbereich: 0.500000 ... 999999.000000". The numbers are passed as strings because
        // the comparison needs the six decimals as written.
        const std::string bereich = std::string(fein) + " ... 999999.000000";
        return Text3s{t[0] + "\nSchleppfehlergrenzwert grob: " + grob + "; Einstellbereich: " + bereich,
                      t[1] + "\nContouring error threshold coarse: " + grob + "; Setting range: " + bereich,
                      t[2] + "\nErreur de traînage, seuil gros: " + grob + "; Plage de réglage: " + bereich};
    };
    const Text3s regel04 = mitGrob(regel, "0.400000", "0.500000"), regel01 = mitGrob(regel, "0.100000", "0.500000"),
                 gleichlauf04 = mitGrob(gleichlauf, "0.400000", "0.500000");
    // Axis 1 defaults to an equal pair, which passes, so a case that gives two values puts axis 0
    // alone to the test.
    auto grenzen = [](double grob0, double fein0, double grob1 = 50, double fein1 = 50) {
        return [=] {
            schlFehlGrob[0] = grob0;
            schlFehl[0] = fein0;
            schlFehlGrob[1] = grob1;
            schlFehl[1] = fein1;
        };
    };
    // Tells a reported limit from a corrected one, since the return code alone does not show
    // whether the coarse value was overwritten.
    auto grobIst = [](double g) { return [g] { EXPECT_EQ(schlFehlGrob[0], g); }; };
    // The second character is the version class. With '9' the two limits are compared, with '8'
    // the coarse one is replaced by the fine one.
    const Karte klasse9{'2', '9'}, klasse9Zwei{'2', '9', "010100111A20XXXX", 2};
    struct Schleppfall {
        Fall fall;
        // nurAktuelle 1 restricts the comparison to the selected axis; with 0 both axes of a
        // two-axis card are compared.
        int modus, nurAktuelle;
    };
    // Axis 0 gets an equal pair and passes, axis 1 has 0.4 below 0.5 and fails. Controller type
    // '2' turns the wording from regulation difference to synchronism difference.
    auto gleichlaufZwei = [grenzen] {
        grenzen(50, 50, 0.4, 0.5)();
        reglertyp[0] = {'2', '2'};
    };
    // 0.5 against 0.50000005 is accepted because the gap of 5e-8 lies within the tolerance, and
    // class 9 leaves the value alone. Class 8 takes over the fine limit in both its cases, even
    // when 0.4 becomes 0.5, and returns 0 without a message.
    const Schleppfall faelle[] = {
        {{"within the tolerance", klasse9, grenzen(0.5, 0.50000005), 0, grobIst(0.5)}, 1, 0},
        {{"class 8 copies the fine limit", {'2', '8'}, grenzen(0.5, 0.50000005), 0, grobIst(0.50000005)},
         1,
         0},
        {{"class 8 copies a smaller one too", {'2', '8'}, grenzen(0.4, 0.5), 0, grobIst(0.5)}, 1, 0},
        {{"coarse below fine", klasse9, grenzen(0.4, 0.5), 1, grobIst(0.4), {{ACHSE(0), regel04, 3}}}, 1, 0},
        {{"pressure controller speaks of control",
          klasse9,
          [grenzen] {
              grenzen(0.4, 0.5)();
              // Type '3' keeps the wording about the regulation difference, unlike type '2' in
              // gleichlaufZwei.
              reglertyp[0][0] = '3';
          },
          1,
          {},
          {{ACHSE(0), regel04, 3}}},
         1,
         0},
        {{"synchronism on axis 1", klasse9Zwei, gleichlaufZwei, 2, {}, {{ACHSE(1), gleichlauf04, 3}}}, 1, 0},
        {{"network operation speaks of synchronism",
          klasse9,
          [grenzen] {
              grenzen(0.4, 0.5)();
              // INIT_NETZ_ACHSEN takes no arguments, so the network mode and the configuration are
              // put in place before it is called. The message title then becomes "Achse0.1", and
              // the text speaks of synchronism although no controller type was changed.
              netzBetrieb = 1;
              netzKonfig = "30000000000000000";
              INIT_NETZ_ACHSEN();
          },
          1,
          {},
          {{{"Achse0.1", "Axis0.1", "Axe0.1"}, gleichlauf04, 3}}},
         1,
         0},
        {{"menu hint", klasse9, grenzen(0.4, 0.5), 1, {}, {{ACHSE(0), regelMenue, 3}}}, 2, 0},
        {{"menu hint, synchronism", klasse9Zwei, gleichlaufZwei, 2, {}, {{ACHSE(1), gleichlaufMenue, 3}}},
         2,
         0},
        {{"both axes: the last decides, the first is shown",
          klasse9Zwei,
          grenzen(0.1, 0.5, 0.4, 0.5),
          2,
          {},
          {{ACHSE(0), regel01, 3}}},
         1,
         0},
        {{"current axis only: axis 0",
          klasse9Zwei,
          grenzen(0.1, 0.5, 0.4, 0.5),
          1,
          {},
          {{ACHSE(0), regel01, 3}}},
         1,
         1},
        {{"current axis only: axis 1",
          klasse9Zwei,
          [grenzen] {
              // Both axes break the rule, and the selection decides which one is reported. With
              // axis 1 selected, code 2 and the text for 0.4 are expected, while the 0.1 on axis 0
              // goes unmentioned.
              grenzen(0.1, 0.5, 0.4, 0.5)();
              nrAktA = nrAktiveAchse = 1;
          },
          2,
          {},
          {{ACHSE(1), regel04, 3}}},
         1,
         1},
        {{"current axis only: the other axis is not compared", klasse9Zwei, grenzen(50, 50, 0.4, 0.5), 0},
         1,
         1},
        {{"silent", klasse9, grenzen(0.4, 0.5), 1}, 0, 0},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_SCHLEPP_GROB_FEIN(f.modus, f.nurAktuelle); });
    }
}

// The resolution bound as the platform formatter writes "%f".
std::string alsF(double x)
{
    char buf[64];
    // 0.0390625 lies exactly halfway between 0.039062 and 0.039063, and a C library may round such
    // a tie either way. Taking the platform's own result keeps the text comparison independent of
    // that choice.
    std::snprintf(buf, sizeof buf, "%f", x);
    return buf;
}

// Joins an opening chosen by the kind of actual value, a middle part chosen by direction, the
// bound and a suffix. groesser is true when the ratio is too low, because the text then asks for a
// greater setpoint resolution: 10 to 1 on a digital actual value gives the text with 32.
Text3s verhaeltnisText(bool istAnalog, bool groesser, double grenze)
{
    const Text3s praefix = istAnalog ? Text3s{"Bei analogen Soll- und Istwertsignalen, ",
                                              "Analog command value and sensor input : ",
                                              "Valeur de consigne et actuelle analogique : "}
                                     : Text3s{"Bei analogen Soll- und digitalen Istwertsignalen, ",
                                              "Analog command value and digital sensor input : ",
                                              "Valeur de consigne analogique et valeur actuelle digitale : "};
    const Text3s mitte =
        groesser
            ? Text3s{"\nsollte die Sollwert-Auflösung grösser sein als\n ",
                     "\nThe command value resolution should be greater than\nthe actual value resolution, "
                     "multiplied by ",
                     "La résolution\nde la valeur de consigne doit être supérieure à la résolution\nde la "
                     "valeur réelle, multipliée par "}
            : Text3s{"\nsollte die Sollwert-Auflösung kleiner sein als\n ",
                     "\nThe command value resolution should be less than\nthe actual value resolution, "
                     "multiplied by ",
                     "La résolution\nde la valeur de consigne doit être inférieure à la résolution\nde la "
                     "valeur réelle, multipliée par "};
    const Text3s suffix = {" Mal die Istwert-Auflösung !", " !", " !"};
    Text3s t;
    for (int l = 0; l < 3; ++l) {
        t[l] = praefix[l] + mitte[l] + alsF(grenze) + suffix[l];
    }
    return t;
}

// Setpoint and actual value of network axis n: type and resolution.
std::function<void()> aufloesung(int sollTyp, double soll, int istTyp, double ist, int n = 0)
{
    // The assignments run when the returned function is called, not while the case table is built.
    // The values are captured by copy because the arguments are gone by then.
    return [=] {
        sollSigTyp[n] = sollTyp;
        sollAufl[n] = soll;
        istSigTyp[n] = istTyp;
        istAufl[n] = ist;
    };
}

std::function<void()> sollIst(double a0, double a1 = 0)
{
    return [=] {
        EXPECT_EQ(sollAufl[0], a0);
        // 0 means that axis 1 is not checked, so this helper cannot express an expected resolution
        // of 0 there.
        if (a1 != 0) {
            EXPECT_EQ(sollAufl[1], a1);
        }
    };
}

// These signal types serve for setpoint and actual value alike. The type 10 used in one case below
// is a profile setpoint, which passes even at a ratio of 300.
constexpr int ANALOG = 5, DIGITAL = 1;

// Expected codes are 1 for the rule of 250 on axis 0, 3 for unequal analog setpoints, and 4 and 5
// for the ratio on axis 0 and axis 1. One code and one message are expected even when two rules
// are broken: 300 to 1 on analog values gives 1, not 4.
TEST_F(Abgleich, SetpointAgainstActualValueResolution)
{
    const Text3s faktor250 = {"Bei analogen Sensorwerten, sollte die\nSollwert-Auflösung kleiner sein "
                              "als\n250 Mal die Istwert-Auflösung!",
                              "Analog sensor input:\nThe command value resolution should be less than\nthe "
                              "actual value resolution, "
                              "multiplied by 250!",
                              "Valeur réelle analogique:\nLa résolution de la valeur de consigne doit être "
                              "inférieure à\nla résolution de "
                              "la valeur réelle, multipliée par 250!"};
    const Text3s gleich = {
        "Bei analogen Sollwertsignale, müssen die\nSollwert-Auflösungen für beide Achsen\ngleich sein !",
        "Analog command signal:\nThe command value resolution should\nbe equal for both axes !",
        "Valeur de consigne analogique:\nLa résolution de la valeur de consigne doit être\négale pour les "
        "deux "
        "axes !"};
    // The actual-value resolution of 0.1 turns setpoints of 0.01 and 0.02 into ratios of 0.1 and
    // 0.2. Both lie between 0.0390625 and 250, so the rule about equal axes is the one left to
    // respond.
    auto zweiAchsen = [](double soll0, double soll1) {
        return [=] {
            aufloesung(ANALOG, soll0, ANALOG, 0.1, 0)();
            aufloesung(ANALOG, soll1, ANALOG, 0.1, 1)();
        };
    };
    struct Auflfall {
        Fall fall;
        int korrigieren;
    };
    // With correction on, the setpoint resolution moves to the bound it broke. Against an actual
    // value of 1, 300 becomes 250, 10 becomes 32, 300000 becomes 209715.2 and 0.01 becomes
    // 0.0390625. With correction off, code and message stay the same and the value is left alone.
    // The pair rule lifts both axes to the larger value, 0.02, except on card type '8', where they
    // may differ.
    const Auflfall faelle[] = {
        {{"defaults", ZWEI_ACHSEN, {}, 0, sollIst(100)}, 1},
        {{"250 times, corrected",
          {},
          aufloesung(ANALOG, 300, ANALOG, 1),
          1,
          sollIst(250),
          {{ACHSE(0), faktor250}}},
         1},
        {{"250 times, reported: the ratio is a second finding without message",
          {},
          aufloesung(ANALOG, 300, ANALOG, 1),
          1,
          sollIst(300),
          {{ACHSE(0), faktor250}}},
         0},
        {{"profile setpoint is free", {}, aufloesung(10, 300, ANALOG, 1), 0, sollIst(300)}, 1},
        {{"ratio below 32 on a digital actual value",
          {},
          aufloesung(ANALOG, 10, DIGITAL, 1),
          4,
          sollIst(32),
          {{ACHSE(0), verhaeltnisText(false, true, 32)}}},
         1},
        {{"ratio above 209715.2",
          {},
          aufloesung(ANALOG, 300000, DIGITAL, 1),
          4,
          sollIst(209715.2),
          {{ACHSE(0), verhaeltnisText(false, false, 209715.2)}}},
         1},
        {{"ratio below 0.0390625 on analog values",
          {},
          aufloesung(ANALOG, 0.01, ANALOG, 1),
          4,
          sollIst(0.0390625),
          {{ACHSE(0), verhaeltnisText(true, true, 0.0390625)}}},
         1},
        {{"ratio on axis 1, the pair rule adds no message",
          ZWEI_ACHSEN,
          aufloesung(ANALOG, 300000, DIGITAL, 1, 1),
          5,
          [] { EXPECT_EQ(sollAufl[1], 300000); },
          {{ACHSE(1), verhaeltnisText(false, false, 209715.2)}}},
         0},
        {{"two analog setpoints take the larger resolution",
          ZWEI_ACHSEN,
          zweiAchsen(0.01, 0.02),
          3,
          sollIst(0.02, 0.02),
          {{TITEL_MELDUNG, gleich}}},
         1},
        {{"two setpoints reported only",
          ZWEI_ACHSEN,
          zweiAchsen(0.01, 0.02),
          3,
          sollIst(0.01, 0.02),
          {{TITEL_MELDUNG, gleich}}},
         0},
        {{"card type 8 keeps two resolutions",
          {'8', ';', "010100111A20XXXX", 2},
          zweiAchsen(0.01, 0.02),
          0,
          sollIst(0.01, 0.02)},
         1},
        // No ratio of a resolution that is no positive number.
        {{"actual-value resolution 0", {}, aufloesung(ANALOG, 10, DIGITAL, 0), 0, sollIst(10)}, 1},
        {{"negative actual-value resolution", {}, aufloesung(ANALOG, 10, DIGITAL, -1), 0, sollIst(10)}, 1},
        {{"NaN actual-value resolution", {}, aufloesung(ANALOG, 10, ANALOG, NaN), 0, sollIst(10)}, 1},
        {{"infinite actual-value resolution", {}, aufloesung(ANALOG, 10, DIGITAL, INF), 0, sollIst(10)}, 1},
    };
    for (const auto &f : faelle) {
        FALL_PRUEFEN(f.fall, [&] { return TEST_SOLL_IST_AUFL(f.korrigieren, 1); });
        // The message flag must not influence the result: the second run expects no messages but
        // the same code and the same correction.
        Fall still = f.fall;
        still.meldungen.clear();
        FALL_PRUEFEN(still, [&] { return TEST_SOLL_IST_AUFL(f.korrigieren, 0); });
    }
}

// Asked when a test-run position, acceleration or deceleration has to move. A test-run speed that
// is too high leads to ALLE instead.
const Text3s TESTFAHRT = {
    "Die Testverfahrensparameter aus dem Menü\n'Parameter_Regler' werden an den\nGrenzwerten angepasst",
    "The Test movement parameters from the menu\n'Parameters_Controller' will be adjusted\nto the limit "
    "values",
    "Les paramètres du 'Déplacement test' du menu\n'Paramètres_Régulateur' seront adaptés aux valeurs\nde "
    "limitation"};
// Asked for movement values such as rapid speed, manual acceleration and reference switch speed.
// The test-run speed leads here too, even when it is the one value out of range.
const Text3s ALLE = {
    "Alle Parameter für Position, Geschwindigkeit und\nBeschleunigung (Verzögerung) werden an "
    "den\nGrenzwerten angepasst (ausg. Profile)",
    "All position, speed and acceleration (decelaration)\nparameters will be adjusted to the limit "
    "values\n(profiles are not affected)",
    "Tous les paramètres de position, vitesse et\naccélération (ralentissement) seront adaptés "
    "\naux valeurs de limitation (sans profils)"};
// Asked when the limits themselves have to change: swapped stroke limits, or an acceleration limit
// above what the analog sensor allows.
const Text3s GRENZWERTE = {
    "Die Grenzwerte für Geschwindigkeit und Beschleunigung\n(Verzögerung) oder Wegbegrenzung aus dem "
    "Menü\n'Parameter_Antrieb_Begrenzungen' werden angepasst",
    "The limit values of speed and acceleration (decelaration)\nor stroke limits from the menu "
    "'Parameters_Drive_Limitations'\nwill be adjusted",
    "Les valeurs de limitation pour les paramètres de\nvitesse et accélération (ralentissement) ou "
    "déplacement\ndu menu'Paramètres_Commande_Limites' seront adaptées"};

// Unlike the messages expected further up, this one is a question, and the answer decides whether
// the corrections are made. After ANTWORT_ABBRECHEN the data must be as before.
Erwartung frage(const Text3s &text, int antwort = ANTWORT_OK)
{
    return {TITEL_MELDUNG, text, 4, 1, antwort};
}

// Travel limitation on, stroke limits and the test-run positions.
std::function<void()> weg(double neg, double pos, double testPos)
{
    return [=] {
        // Without this switch the stroke limits are not examined: the case "stroke limits without
        // travel limitation" sets a swapped pair directly and expects it to stay.
        cbegr[0] = 1;
        negWegBegr[0] = neg;
        posWegBegr[0] = pos;
        regPos1[0] = regPos2[0] = testPos;
    };
}

// The order is acceleration, speed, lower stroke, upper stroke. The default set holds 10, 20,
// -1000 and 1000, so cases that touch the stroke alone repeat 10 and 20.
void grenzenSind(double acc, double speed, double neg, double pos)
{
    EXPECT_EQ(abesch[0], acc);
    EXPECT_EQ(agesch[0], speed);
    EXPECT_EQ(negWegBegr[0], neg);
    EXPECT_EQ(posWegBegr[0], pos);
}

TEST_F(Abgleich, DriveLimits)
{
    // v refers to an array that outlives the call and can be captured by reference. w is a
    // parameter of the outer lambda and has to be copied, because the inner one runs after the
    // outer has returned.
    auto wert = [](ProAchse<double> &v, double w) { return [&v, w] { v[0] = w; }; };
    auto unveraendert = [] {
        grenzenSind(10, 20, 500, 100);
        EXPECT_EQ(regPos1[0], 0);
    };
    // Swapped stroke limits are exchanged and held within their own range, so 500000 and -500000
    // end as -400000 and 400000. The test-run position is judged against the exchanged pair: 200
    // lies between 100 and 500 and raises no question of its own. A deceleration of 10.00000005
    // against 10 is within the tolerance and stays.
    const Fall faelle[] = {
        {"defaults", {}, {}, 0, [] { grenzenSind(10, 20, -1000, 1000); }},
        {"stroke limits swapped",
         {},
         weg(500, 100, 200),
         1,
         [] { grenzenSind(10, 20, 100, 500); },
         {frage(GRENZWERTE)}},
        {"swapped stroke limits kept within their own limits",
         {},
         weg(500000, -500000, 0),
         1,
         [] { grenzenSind(10, 20, -400000, 400000); },
         {frage(GRENZWERTE)}},
        {"stroke limits without travel limitation",
         {},
         [] {
             negWegBegr[0] = 500;
             posWegBegr[0] = 100;
         },
         0,
         [] { grenzenSind(10, 20, 500, 100); }},
        {"test-run position outside the stroke",
         {},
         weg(-100, 100, 150),
         1,
         [] {
             // Both positions are pulled from 150 back to the upper stroke limit. The next case
             // does the same at the lower end, from -150 to -100.
             EXPECT_EQ(regPos1[0], 100);
             EXPECT_EQ(regPos2[0], 100);
         },
         {frage(TESTFAHRT)}},
        {"test-run position below the stroke",
         {},
         weg(-100, 100, -150),
         1,
         [] { EXPECT_EQ(regPos1[0], -100); },
         {frage(TESTFAHRT)}},
        {"test-run acceleration",
         {},
         wert(regBeschl, 11),
         1,
         [] { EXPECT_EQ(regBeschl[0], 10); },
         {frage(TESTFAHRT)}},
        {"test-run deceleration within the tolerance",
         {},
         wert(regVerzoeg, 10.00000005),
         0,
         [] { EXPECT_EQ(regVerzoeg[0], 10.00000005); }},
        {"test-run speed alone asks for all values",
         {},
         wert(regGeschw, 25),
         1,
         [] { EXPECT_EQ(regGeschw[0], 20); },
         {frage(ALLE)}},
        {"rapid speed", {}, wert(heilv, 30), 1, [] { EXPECT_EQ(heilv[0], 20); }, {frage(ALLE)}},
        {"manual acceleration", {}, wert(hbesch, 30), 1, [] { EXPECT_EQ(hbesch[0], 10); }, {frage(ALLE)}},
        {"reference switch speed", {}, wert(rsaltv, 21), 1, [] { EXPECT_EQ(rsaltv[0], 20); }, {frage(ALLE)}},
        {"analog sensor bounds the limits",
         {},
         [] {
             // With this resolution the analog sensor caps the acceleration limit at 127, so 200
             // is cut. The speed limit of 100 stays, and heilv equals it, so there is no question
             // about the movement values.
             istAufl[0] = 0.1;
             abesch[0] = 200;
             agesch[0] = 100;
             heilv[0] = 100;
         },
         1,
         [] {
             // Compared with a small rounding tolerance, since 0.1 has no exact binary form and
             // the bound depends on it.
             EXPECT_DOUBLE_EQ(abesch[0], 127);
             EXPECT_DOUBLE_EQ(agesch[0], 100);
         },
         {frage(GRENZWERTE)}},
        {"digital sensor does not",
         {},
         [] {
             // With signal type 1 the resolution has no bearing on the limits: even 0.001, far
             // finer than the 0.1 above, leaves 200 in place.
             istSigTyp[0] = 1;
             istAufl[0] = 0.001;
             abesch[0] = 200;
         },
         0,
         [] { EXPECT_EQ(abesch[0], 200); }},
        {"cancelled: nothing changes",
         {},
         [] {
             // weg returns a function, hence the second pair of parentheses that runs it. The data
             // breaks a stroke rule and a test-run rule, yet one question is expected: cancelling
             // the test-run question ends the check with -1 before the limits are asked about.
             weg(500, 100, 0)();
             regBeschl[0] = 50;
         },
         -1,
         [unveraendert] {
             // The stroke pair must still be swapped, 500 and 100, so no partial correction may
             // remain after a cancel.
             unveraendert();
             EXPECT_EQ(regBeschl[0], 50);
         },
         {frage(TESTFAHRT, ANTWORT_ABBRECHEN)}},
        {"limits question cancelled",
         {},
         weg(500, 100, 200),
         -1,
         [] { grenzenSind(10, 20, 500, 100); },
         {frage(GRENZWERTE, ANTWORT_ABBRECHEN)}},
    };
    for (const Fall &f : faelle) {
        FALL_PRUEFEN(f, [] { return TEST_BEGRENZUNGEN(0, 1); });
        // -1 comes from cancelling a question, and the silent run asks none, so these cases cannot
        // be repeated there.
        if (f.code == -1) {
            continue;
        }
        // Without questions the corrections are made as if the answer had been OK, so code and
        // final values must match the first run. The copy is needed because f is const.
        Fall still = f;
        still.meldungen.clear();
        FALL_PRUEFEN(still, [] { return TEST_BEGRENZUNGEN(0, 0); });
    }
    // Both numbers lie outside the network axes, one past the end and one before the start. Adding
    // the results lets a single case cover both calls.
    FALL_PRUEFEN({"no such network axis"},
                 [] { return TEST_BEGRENZUNGEN(32, 1) + TEST_BEGRENZUNGEN(-1, 1); });
}

} // namespace
