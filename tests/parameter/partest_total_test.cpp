// The limit check of single parameters and the whole check of a card, on
// whole default sets with chosen changes.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"
#include "platform/Trace.h"
#include "tests/support/Partestlage.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace
{

// The tests name parameters by number, while TEST_PAR takes positions in the parameter table. A
// range such as 10 to 325 therefore has to be converted at both ends.
int idx(int parNr)
{
    return PAR_INDEX(parNr);
}

// The range the whole check gives the limit check.
int ganzerBereich()
{
    return TEST_PAR(idx(10), idx(325), 0);
}

// Holds a reference to the target, which must outlive the function; the tests pass globals. Both
// arguments share T, so the value has to have exactly the target's type: 2000.0 for a double, '5'
// for a character.
template <class T> std::function<void()> setzen(T &ziel, T wert)
{
    return [&ziel, wert] { ziel = wert; };
}

// Reads the value when the function runs and not when the table is built, which is why it takes a
// reference. The comparison is exact even for doubles, so a value that should be left alone must
// not have moved by a single bit.
template <class T> std::function<void()> ist(const T &wert, T erwartet)
{
    return [&wert, erwartet] { EXPECT_EQ(wert, erwartet); };
}

// Runs a before b. Both are copied into the result, so temporaries can be passed.
std::function<void()> und(std::function<void()> a, std::function<void()> b)
{
    return [a, b] {
        a();
        b();
    };
}

class Grenzpruefung : public Partestlage
{
};

// TEST_PAR returns 0 for no finding, 1 for a value below its minimum and 2 for one above its
// maximum. Each case also checks what the value has become.
TEST_F(Grenzpruefung, ValuesOutsideTheirLimits)
{
    // Doubles have a tolerance of 1e-9: an Imin of -0.5e-9 stays as it is with code 0, while -2e-9
    // becomes 0.0 with code 1. A value too low mostly gets the minimum, one too high the default,
    // so Imax 2000 becomes 700 and not 1802. Several findings leave the code of the last: -5 and
    // then 600 in the two controller sets give 2, the other order gives 1. NaN lies neither below
    // nor above a limit by comparison, yet counts as too high.
    const Fall faelle[] = {
        {"defaults"},
        {"defaults, two axes", ZWEI_ACHSEN},
        {"a double within 1e-9 below its minimum",
         {},
         setzen(imin_A[0], -0.5e-9),
         0,
         ist(imin_A[0], -0.5e-9)},
        {"a double more than 1e-9 below", {}, setzen(imin_A[0], -2e-9), 1, ist(imin_A[0], 0.0)},
        {"a double within 1e-9 above its maximum",
         {},
         setzen(imax_A[0], 1802 + 0.5e-9),
         0,
         ist(imax_A[0], 1802 + 0.5e-9)},
        {"a double above its maximum gets the default",
         {},
         setzen(imax_A[0], 2000.0),
         2,
         ist(imax_A[0], 700.0)},
        {"an integer below its minimum", {}, setzen(sollBenEing[0], -1), 1, ist(sollBenEing[0], 0)},
        {"an integer above its maximum gets the default",
         {},
         setzen(sollBenEing[0], 11),
         2,
         ist(sollBenEing[0], 10)},
        {"a character above its maximum", {}, setzen(ventiltyp[0], '5'), 2, ist(ventiltyp[0], '0')},
        {"an additional function below its minimum gets the default",
         {},
         setzen(regzufkt[0][3], ' '),
         1,
         ist(regzufkt[0][3], '0')},
        {"an additional function above its maximum",
         {},
         setzen(regzufkt[0][4], 'x'),
         2,
         ist(regzufkt[0][4], '0')},
        {"second controller set", {}, setzen(stellVer[0][1], 600.0), 2, ist(stellVer[0][1], 100.0)},
        {"second load-pressure set", {}, setzen(lastDrSigTyp[0][1], 2), 1, ist(lastDrSigTyp[0][1], 4)},
        {"second pressure-controller set",
         {},
         setzen(drRegBereich[0][1], 0.5),
         1,
         ist(drRegBereich[0][1], 1.0)},
        {"last recording channel", {}, setzen(sigAufzTyp[5], 50), 2, ist(sigAufzTyp[5], 0)},
        {"recording scale below its minimum",
         {},
         setzen(sigAufzAufl[2], -1.0),
         1,
         ist(sigAufzAufl[2], 0.001)},
        {"recording scale just below 0.001 is raised silently",
         {},
         setzen(sigAufzAufl[3], 0.0009999995),
         0,
         ist(sigAufzAufl[3], 0.001)},
        {"second axis of a two-axis card is not the current one", ZWEI_ACHSEN, setzen(imax_A[1], 2000.0), 0,
         ist(imax_A[1], 2000.0)},
        {"the last finding of a walk decides",
         {},
         und(setzen(stellVer[0][0], -5.0), setzen(stellVer[0][1], 600.0)),
         2},
        {"... in either order", {}, und(setzen(stellVer[0][0], 600.0), setzen(stellVer[0][1], -5.0)), 1},
        {"the last parameter with a finding decides",
         {},
         und(setzen(imax_A[0], 2000.0), setzen(regBeschl[0], -1.0)),
         1},
        {"an unnamed value is corrected, not counted",
         {'1', ';'},
         setzen(lastDrAufl[0][1], 0.0),
         0,
         ist(lastDrAufl[0][1], 0.1)},
        {"the same value named on card type 2",
         {},
         setzen(lastDrAufl[0][1], 0.0),
         1,
         ist(lastDrAufl[0][1], 0.1)},
        {"above a maximum without a default: the maximum (unnamed)",
         {},
         setzen(canAdr, 300),
         0,
         ist(canAdr, 255)},
        // Not checked: identification, profiles and everything above 209.
        {"network ID", {}, setzen(b_netzID[0], 99), 0, ist(b_netzID[0], 99)},
        {"profile speed", {}, setzen(sequenz.geschw, 200000.0), 0, ist(sequenz.geschw, 200000.0)},
        {"direct valve current", {}, setzen(stromAsend[0], 2000), 0, ist(stromAsend[0], 2000)},
        {"scaling constant", {}, setzen(f_sspg, 0.0), 0, ist(f_sspg, 0.0)},
        // A value that is no number is out of range.
        {"NaN gets the default", {}, setzen(imax_A[0], NaN), 2, ist(imax_A[0], 700.0)},
        {"+inf gets the default", {}, setzen(istAufl[0], INF), 2, ist(istAufl[0], 10.0)},
        {"-inf gets the minimum", {}, setzen(regPos1[0], -INF), 1, ist(regPos1[0], -400000.0)},
        {"NaN in a set", {}, setzen(pAnteil[0][1], NaN), 2, ist(pAnteil[0][1], 100.0)},
        {"NaN recording scale", {}, setzen(sigAufzAufl[1], NaN), 2, ist(sigAufzAufl[1], 100.0)},
    };
    for (const Fall &f : faelle) {
        FALL_PRUEFEN(f, ganzerBereich);
    }
}

// The walk uses the selectors to reach the sets behind a parameter and leaves them at 0, whatever
// they held before and whichever parameters the range covers.
TEST_F(Grenzpruefung, SelectorsEndAtZero)
{
    struct Bereich {
        int erster, letzter;
    };
    // Some ranges cover parameters with several sets; the last holds a single parameter. The
    // selectors have to end at 0 after each of them.
    for (Bereich b : {Bereich{idx(72), idx(78)},
                      {idx(173), idx(175)},
                      {idx(63), idx(67)},
                      {idx(202), idx(209)},
                      {idx(10), idx(325)},
                      {idx(19), idx(19)}}) {
        // Built anew in each round, since the call before has already set the selectors to 0.
        SATZ_AUS_VORGABEN(ZWEI_ACHSEN);
        // Values other than 0, so that a missing reset shows up. Channel 4 is a valid one, the
        // last being 5.
        regParGruppe = drIstGruppe = drRegParGruppe = 1;
        sigAufzKanal = 4;
        // Also shows that selectors standing on another set at the start do not turn valid
        // defaults into a finding.
        EXPECT_EQ(TEST_PAR(b.erster, b.letzter, 0), 0);
        EXPECT_EQ(regParGruppe, 0) << b.erster;
        EXPECT_EQ(drIstGruppe, 0) << b.erster;
        EXPECT_EQ(sigAufzKanal, 0) << b.erster;
        EXPECT_EQ(drRegParGruppe, 0) << b.erster;
    }
    // An empty range does nothing at all.
    SATZ_AUS_VORGABEN();
    // The state for the empty range: a selector that is not 0 and an Imax above its limit. Both
    // have to survive the call, as the checks below it demand.
    regParGruppe = 1;
    imax_A[0] = 2000;
    // The first index lies behind the last, so there is nothing to walk. The function then returns
    // before it touches the selectors, unlike a range without findings.
    EXPECT_EQ(TEST_PAR(idx(33), idx(32), 0), 0);
    EXPECT_EQ(regParGruppe, 1);
    // The refused value is left standing on purpose: it is the finding that the call with indices
    // outside the table has to make.
    EXPECT_EQ(imax_A[0], 2000);
    // An index outside the table is not read.
    EXPECT_EQ(TEST_PAR(-5, ANZ_PARAMETER + 5, 0), 2);
    // The 2000 from the step before has been replaced by the default. So the parameters inside the
    // table are still checked when both ends of the range lie outside it.
    EXPECT_EQ(imax_A[0], 700);
}

// With testAusgabePar set, the limit check writes each of these three findings to the trace, with
// the refused value and the limit it broke.
TEST_F(Grenzpruefung, TraceOfANamedFinding)
{
    SATZ_AUS_VORGABEN();
    // One finding for each way a value is printed: a double, an integer and a character. Two are
    // too high and one too low. The whole walk returns 1, so the setpoint input, the one that is
    // too low, comes last of the three.
    imax_A[0] = 2000;
    sollBenEing[0] = -3;
    ventiltyp[0] = '9';
    // Emptied after the set has been built, so that the trace holds the output of the check alone.
    ClearTrace();
    testAusgabePar = 1;
    EXPECT_EQ(ganzerBereich(), 1);
    // Switched off before the checks on the text, so that the second half of the test runs without
    // it.
    testAusgabePar = 0;
    std::string trace = TraceContents();
    // Doubles appear with six decimals. The name follows directly on the heading line, so this
    // also checks that the heading precedes the finding.
    EXPECT_NE(trace.find("-->GRENZWERT-VERLETZUNG\nImax A=2000.000000\tMaximum=1802.000000"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("=-3\tMinimum=0"), std::string::npos) << trace;
    // The character is printed as itself, 9, and not as its character code.
    EXPECT_NE(trace.find("=9\tMaximum=2"), std::string::npos) << trace;
    ClearTrace();
    // The first walk has corrected all three values, so one has to be broken again; otherwise an
    // empty trace would prove nothing. With this single finding the code is 2.
    imax_A[0] = 2000;
    EXPECT_EQ(ganzerBereich(), 2);
    EXPECT_EQ(TraceContents(), "") << "no trace while the flag is off";
}

// ---- Whole check -----------------------------------------------------------------

const Text3s ONLINE = {
    "Ein oder mehrere Parameter der Achsreglerkarte\nsind ausserhalb Toleranz und wurden "
    "korrigiert.\nBitte programmieren Sie den Achsregler neu (Datei OnLine)",
    "One or more axis controller parameters are out of range\nand have been modified. Please "
    "check the modified values\nand reprogram the axis controller (File On Line)",
    "Un ou plusieurs paramètres du régulateur sont\nhors tolérance et ont été "
    "modifiés.\nVeuillez programmer le régulateur de nouveau (Fichier On Line)"};
// Chosen when TEST_PAR_TOTAL gets 0. It asks the user to save the data again, where ONLINE asks
// for the controller to be reprogrammed.
const Text3s OFFLINE = {
    "Ein oder mehrere Parameter sind ausserhalb\nToleranz und wurden korrigiert. Bitte "
    "überprüfen\nund speichern Sie die Daten erneut",
    "One or more parameters are out of range\nand have been modified. Please check and\nresave "
    "the data in a file",
    "Un ou plusieurs paramètres sont hors tolérance\net ont été modifiés. Veuillez les vérifier "
    "\net les sauvegarder à nouveau dans un fichier"};
// A second message after a corrected controller type on line; off line the correction is reported
// without it.
const Text3s NEU_PROGRAMMIEREN = {"Bitte programmieren Sie den Achsregler neu (Datei OnLine)",
                                  "Please reprogram the axis controller (File On Line)",
                                  "Veuillez programmer le régulateur de nouveau (Fichier On Line)"};
const Text3s BEGRENZUNGEN = {
    "Einige Parameter für Geschwindigkeit und\nBeschleunigung (Verzögerung) aus dem "
    "Menü\n'Parameter_Antrieb_Begrenzungen' wurden angepasst",
    "Some parameters of speed and acceleration (decelaration)\nfrom the menu "
    "'Parameters_Drive_Limitations'\nhave been adjusted",
    "Quelques paramètres de limitation pour les paramètres de\nvitesse et accélération "
    "(ralentissement) du menu\n'Paramètres_Commande_Limites' ont été adaptés"};
// Shown when the valve type is the first finding. After a limit violation the type is still
// corrected and the code is still 2, but this text is left out.
const Text3s VENTILTYP = {
    "Der Ventiltyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The valve type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "Ce type de valve n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};
// For a controller type that does not fit the card, such as '2' on one-axis hardware or '0' on
// card type 5. REGLER_VERSION covers synchronism that is refused on hardware with two axes. Both
// go with code 3.
const Text3s REGLER_ACHSREGLER = {
    "Der Reglertyp wird vom aktuellen Achsregler\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\naxis controller and has been modified !",
    "Le type du régulateur n'est pas supporté par\nle régulateur d'axes actuel et a été modifié !"};
const Text3s REGLER_VERSION = {
    "Der Reglertyp wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The regulator type is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "Le type du régulateur n'est pas supporté par la version\nactuelle de Vexo/QM4/QM5 et a été modifié !"};
// Equal values count as a finding too: the case sets Imin to 700, which is the default of Imax.
const Text3s IMIN_LANG = {
    "Imin sollte kleiner sein als Imax\nBitte überprüfen Sie die Parameter\nim Menü: 'Parameter Ventile'",
    "Imin should be less than Imax\nPlease check parameters\nin menu: 'Parameters Valves'",
    "Imin doit être inférieur à Imax\nVeuillez vérifier les paramètres\nsous le menu: 'Paramètres Valves'"};
// The numbers belong to the case: 1.000000 is the coarse threshold it sets, and the range starts
// at 50.000000 because coarse has to lie above fine.
const Text3s SCHLEPP = {
    "Überwachung der Regeldifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'\n"
    "Schleppfehlergrenzwert grob: 1.000000; Einstellbereich: 50.000000 ... 999999.000000",
    "Checking the regulation difference\nThe Error threshold 'coarse' should be greater as 'fine'\n"
    "Contouring error threshold coarse: 1.000000; Setting range: 50.000000 ... 999999.000000",
    "Contrôle de la différence de régulation\nLe seuil erreur 'gros' doit être supérieur à 'fin'\n"
    "Erreur de traînage, seuil gros: 1.000000; Plage de réglage: 50.000000 ... 999999.000000"};
// Only the English text carries the line with the refused input and its range; the other two
// languages stop after the finding.
const Text3s SOLL_EINGANG_VERSION = {
    "Sollwert: Der gewählte Eingang wird\nvon der QM4/QM5 Karte/Vexo Software\nnicht unterstützt!",
    "Command value: The choosen input is not\nsupported by the QM4/QM5 controller\nCommand Value Input: DigIn2; "
    "Setting range: AnaIn1, 2, 3, 4, Profile",
    "Valeur de consigne: L'entrée choisie n'est pas\nsupportée par le régulateur d'axe\nni par le logiciel "
    "Vexo"};
// The profile setpoint on the second position input.
const Text3s SOLL_EINGANG_9 = {
    "Der Soll-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!\nSollwert Eingang: WegEin2; "
    "Einstellbereich: Profil",
    "The preset signaltype doesn't\nmatch the entry in use!\nCommand Value Input: DigIn2; Setting range: Profile",
    "Le type du signal de consigne\nne convient pas à l'entrée utilisée!\nEntrée du signal de la consigne: "
    "EntrDig2; Plage de réglage: Profil"};
// The factor is printed with six decimals. The case behind this text has a ratio of 0.1 to 0.01,
// that is 10.
const Text3s AUFLOESUNG_32 = {
    "Bei analogen Soll- und digitalen Istwertsignalen, \nsollte die Sollwert-Auflösung grösser sein als\n "
    "32.000000 Mal die Istwert-Auflösung !",
    "Analog command value and digital sensor input : \nThe command value resolution should be greater "
    "than\nthe "
    "actual value resolution, multiplied by 32.000000 !",
    "Valeur de consigne analogique et valeur actuelle digitale : La résolution\nde la valeur de consigne "
    "doit être "
    "supérieure à la résolution\nde la valeur réelle, multipliée par 32.000000 !"};

Erwartung info(const Text3s &text)
{
    // The summaries and the advice to reprogram come under the general title and with 3 as the
    // third field, unlike findings given with title and text alone.
    return {TITEL_MELDUNG, text, 3};
}

// The summary with each corrected Imax (2000, above its range) listed under
// it by axis on the card and name, its new value the default.
Text3s imaxListe(const Text3s &text, std::initializer_list<std::pair<int, const char *>> werte)
{
    Text3s t = text;
    for (std::size_t l = 0; l < 3; ++l) {
        // Declared inside the loop so that each language starts again with an empty line before
        // its list; the entries after the first follow on a line of their own.
        const char *trenner = "\n\n";
        for (const auto &[achse, name] : werte) {
            // The name is the same in all languages here, while the axis title and the word for
            // the range come from the language l. For Imax A the part after the axis reads "Imax
            // A: 2000 → 700;" followed by the range 0 ... 1802.
            t[l] += trenner + ACHSE(achse)[l] + ": " + name + ": 2000 → 700; " + txtEinstellbereich[l] +
                    " 0 ... 1802";
            trenner = "\n";
        }
    }
    return t;
}

// The summary with one corrected value listed under it, the parameter named
// in each language.
Text3s einWertListe(const Text3s &text, int achse, const Text3s &name, const char *alt, const char *neu,
                    const char *bereich)
{
    Text3s t = text;
    // Old value, new value and range are passed as text, because the message shows them without
    // decimals: the case for the test position expects "-500000" and not "-500000.000000".
    for (std::size_t l = 0; l < 3; ++l)
        t[l] += "\n\n" + ACHSE(achse)[l] + ": " + name[l] + ": " + alt + " → " + neu + "; " +
                txtEinstellbereich[l] + " " + bereich;
    return t;
}

// The parameter name for regPos1, which differs by language and so needs einWertListe and not
// imaxListe.
const Text3s TESTFAHRT_POS1 = {"Testverfahren Pos.1", "Test Moving Pos.1", "Déplacement Test Pos.1"};

// An analog setpoint with a resolution ten times the digital actual
// value's: the ratio is below 32.
void aufloesungZuKlein()
{
    // A voltage setpoint on input 0 and an SSI actual value on input 8: the check concerns this
    // pairing of analog and digital, and the two inputs do not clash.
    sollSigTyp[0] = 5;
    sollBenEing[0] = 0;
    // With 0.01 below this makes a ratio of 10. The smallest setpoint resolution allowed would be
    // 32 times 0.01, or 0.32, the value expected when the program corrects it.
    sollAufl[0] = 0.1;
    istSigTyp[0] = 1;
    istBenEing[0] = 8;
    istAufl[0] = 0.01;
}

// The selection on network axis n, axis a of slot 0.
std::function<void()> auswahlIst(int n, int a)
{
    // Gives back a function, so that the selection is read after the check has run. The slot has
    // to be 0 in all uses.
    return [=] {
        EXPECT_EQ(QM4_nummer, 0);
        EXPECT_EQ(nrAktA, n);
        EXPECT_EQ(nrAktiveAchse, a);
    };
}

class Gesamtpruefung : public Partestlage
{
};

struct GesamtFall {
    Fall fall;
    // Passed to TEST_PAR_TOTAL and decides between the texts ONLINE and OFFLINE. It is an argument
    // of its own and does not set onlineFlag.
    int online;
};

// The code names the finding: 1 a limit, 2 the valve type, 3 the controller type, 4 valve
// currents, following error or inputs, 5 the load-pressure limitation, 7 the resolution, 8 the
// drive limits.
TEST_F(Gesamtpruefung, CodesCorrectionsAndMessages)
{
    // The two hardware strings differ at position 10, which holds 1 for one axis and 2 for two.
    // Both cards have class 5, so the hardware decides which of the two controller texts appears.
    const Karte einachsig5{'2', '5', "010100111A10XXXX"}, zweiachsig5{'2', '5', "010100111A20XXXX", 2},
        klasse9{'2', '9'};
    // Makes axis 1 the current one in both countings. One case expects the selection to stay
    // there, another expects it to move because the axis goes away.
    auto achse1Aktuell = [] {
        nrAktA = 1;
        nrAktiveAchse = 1;
    };
    // A limit violation changes how later findings are handled. The resolution alone gives 7 with
    // a message and keeps 0.1; after a limit it is raised to 0.32 without a message and the code
    // stays 1. Drive limits are adjusted either way, with code 8 and two messages or with 1 and
    // the summary alone. Valve type and valve currents keep their codes 2 and 4 but lose their
    // text, while the following error is shown in spite of the limit.
    const GesamtFall faelle[] = {
        {{"defaults", {}, {}, 0, auswahlIst(0, 0)}, 0},
        {{"defaults, two axes, axis 1 current", ZWEI_ACHSEN, achse1Aktuell, 0, auswahlIst(1, 1)}, 1},
        {{"a limit off line",
          {},
          setzen(imax_A[0], 2000.0),
          1,
          ist(imax_A[0], 700.0),
          {info(imaxListe(OFFLINE, {{0, "Imax A"}}))}},
         0},
        {{"a limit on line",
          {},
          setzen(imax_A[0], 2000.0),
          1,
          {},
          {info(imaxListe(ONLINE, {{0, "Imax A"}}))}},
         1},
        {{"only axis 1 violates: one summary",
          ZWEI_ACHSEN,
          setzen(imax_B[1], 2000.0),
          1,
          ist(imax_B[1], 700.0),
          {info(imaxListe(OFFLINE, {{1, "Imax B"}}))}},
         0},
        {{"both axes violate: still one summary, naming both",
          ZWEI_ACHSEN,
          und(setzen(imax_B[0], 2000.0), setzen(imax_B[1], 2000.0)),
          1,
          ist(imax_B[1], 700.0),
          {info(imaxListe(OFFLINE, {{0, "Imax B"}, {1, "Imax B"}}))}},
         0},
        {{"valve type 2", {}, setzen(ventiltyp[0], '2'), 2, ist(ventiltyp[0], '0'), {{ACHSE(0), VENTILTYP}}},
         0},
        {{"valve type after a limit: corrected silently",
          {},
          und(setzen(ventiltyp[0], '2'), setzen(imax_A[0], 2000.0)),
          2,
          ist(ventiltyp[0], '0'),
          {info(imaxListe(OFFLINE, {{0, "Imax A"}}))}},
         0},
        {{"controller type off line on one-axis hardware",
          einachsig5,
          setzen(reglertyp[0][0], '2'),
          3,
          und(ist(reglertyp[0][0], '0'), ist(achsAnzahl[0], short(1))),
          {{ACHSE(0), REGLER_ACHSREGLER}}},
         0},
        {{"controller type on line asks to reprogram",
          einachsig5,
          setzen(reglertyp[0][0], '2'),
          3,
          {},
          {{ACHSE(0), REGLER_ACHSREGLER}, info(NEU_PROGRAMMIEREN)}},
         1},
        {{"card type 5 gets pressure controllers",
          {'5', '3'},
          setzen(reglertyp[0][0], '0'),
          3,
          [] {
              // Card type 5 does not fall back to '0' as the other cards here do: '0' is the very
              // value refused, and both axes get '3'.
              EXPECT_EQ(reglertyp[0][0], '3');
              EXPECT_EQ(reglertyp[0][1], '3');
          },
          {{ACHSE(0), REGLER_ACHSREGLER}}},
         0},
        {{"synchronism refused: one axis left, the current one moves",
          zweiachsig5,
          [achse1Aktuell] {
              // Synchronism on both axes, which class 5 refuses although the hardware has two.
              // Axis 1 is made current so that the correction removes the axis in use.
              reglertyp[0] = {'1', '1'};
              achse1Aktuell();
          },
          3,
          [] {
              EXPECT_EQ(reglertyp[0][0], '0');
              EXPECT_EQ(reglertyp[0][1], '0');
              // Without synchronism one axis is left. The selection must then go back to axis 0,
              // or it would point at an axis that no longer exists.
              EXPECT_EQ(achsAnzahl[0], 1);
              EXPECT_EQ(achsAktiv[0], 1);
              auswahlIst(0, 0)();
          },
          {{ACHSE(0), REGLER_VERSION}}},
         0},
        {{"a limit named in the user's language",
          {},
          setzen(regPos1[0], -500000.0),
          1,
          ist(regPos1[0], -400000.0),
          {info(einWertListe(OFFLINE, 0, TESTFAHRT_POS1, "-500000", "-400000", "-400000 ... 400000"))}},
         0},
        {{"valve currents", {}, setzen(imin_A[0], 700.0), 4, {}, {{ACHSE(0), IMIN_LANG, 3}}}, 0},
        {{"valve currents after a limit: no message",
          {},
          und(setzen(imin_A[0], 700.0), setzen(imax_B[0], 2000.0)),
          4,
          {},
          {info(imaxListe(OFFLINE, {{0, "Imax B"}}))}},
         0},
        {{"following error is shown after a limit too",
          klasse9,
          und(setzen(schlFehlGrob[0], 1.0), setzen(imax_B[0], 2000.0)),
          4,
          {},
          {info(imaxListe(OFFLINE, {{0, "Imax B"}})), {ACHSE(0), SCHLEPP, 3}}},
         0},
        {{"load-pressure limitation",
          {'1', ';'},
          setzen(regzufkt[0][0], '1'),
          5,
          {},
          {{TITEL_MELDUNG, LASTDRUCK}}},
         0},
        {{"setpoint input: configuration, then inputs",
          {},
          setzen(sollBenEing[0], 9),
          4,
          {},
          {{ACHSE(0), SOLL_EINGANG_VERSION}, {ACHSE(0), SOLL_EINGANG_9}}},
         0},
        {{"resolution reported",
          {},
          aufloesungZuKlein,
          7,
          ist(sollAufl[0], 0.1),
          {{ACHSE(0), AUFLOESUNG_32}}},
         0},
        {{"resolution corrected silently after a limit",
          {},
          und(aufloesungZuKlein, setzen(imax_A[0], 2000.0)),
          1,
          [] { EXPECT_DOUBLE_EQ(sollAufl[0], 0.32); },
          {info(imaxListe(OFFLINE, {{0, "Imax A"}}))}},
         0},
        {{"drive limits",
          {},
          setzen(regGeschw[0], 25.0),
          8,
          ist(regGeschw[0], 20.0),
          {{TITEL_MELDUNG, BEGRENZUNGEN}, info(ONLINE)}},
         1},
        {{"drive limits after a limit: silent",
          {},
          und(setzen(regGeschw[0], 25.0), setzen(imax_A[0], 2000.0)),
          1,
          ist(regGeschw[0], 20.0),
          {info(imaxListe(OFFLINE, {{0, "Imax A"}}))}},
         0},
        {{"drive limits of axis 1",
          ZWEI_ACHSEN,
          setzen(hbesch[1], 25.0),
          8,
          ist(hbesch[1], 10.0),
          {{TITEL_MELDUNG, BEGRENZUNGEN}, info(OFFLINE)}},
         0},
    };
    for (const auto &f : faelle) {
        // Run once per case and not a second time in silence: whether messages appear depends on
        // the findings here and not on an argument.
        FALL_PRUEFEN(f.fall, [&] { return TEST_PAR_TOTAL(f.online); });
    }
}

// The program's defaults pass the whole check on every card type of every
// generation, with the hardware profile its card reports (the card with 26
// inputs declares its four more analog inputs current loops), on one axis
// and on two.
TEST_F(Gesamtpruefung, DefaultsPassOnEveryCardOfEveryGeneration)
{
    for (char typ : std::string_view("012345678")) {
        // The characters ':' and ';' come directly after '9' in the character set, so the classes
        // run on from 9 without a gap. With 9 card types, 12 classes and 2 axis counts, 216
        // default sets are checked.
        for (char klasse : std::string_view("0123456789:;")) {
            for (int achsen : {1, 2}) {
                // Names the combination in a failure message; otherwise the same two checks would
                // fail without saying for which card.
                SCOPED_TRACE(::testing::Message()
                             << "card type " << typ << ", class " << klasse << ", axes " << achsen);
                // Card type 4 needs a hardware string of its own, with 1 at positions 4 and 5,
                // because its load-pressure signals are currents on the additional inputs.
                SATZ_AUS_VORGABEN({typ, klasse, typ == '4' ? "010111111A20XXXX" : "010100111A20XXXX", achsen});
                MELDUNGEN_LEEREN();
                EXPECT_EQ(TEST_PAR_TOTAL(0), 0);
                // The text of the first message is fetched only when the check fails, and then the
                // list is not empty, so front is not called on an empty list.
                EXPECT_TRUE(MELDUNGEN().empty()) << MELDUNGEN().front().text;
            }
        }
    }
}

TEST_F(Gesamtpruefung, LeavesSelectorsAndWaitCursor)
{
    // Both states of the wait cursor are tried. A check that simply switched it off at the end
    // would pass with 0 and fail with 1.
    for (int cursor : {0, 1}) {
        SATZ_AUS_VORGABEN(ZWEI_ACHSEN);
        // Selectors other than 0 at the start, so that the checks below can tell a reset from a
        // value that was never touched.
        regParGruppe = drIstGruppe = drRegParGruppe = 1;
        sigAufzKanal = 3;
        // Set after the defaults and right before the check, so that the state compared afterwards
        // is the one the check found.
        modellHaken.sanduhrSetzen(cursor);
        EXPECT_EQ(TEST_PAR_TOTAL(0), 0);
        // The cursor has to come back as it was, while the selectors go to 0 as they do after a
        // limit check by itself.
        EXPECT_EQ(modellHaken.sanduhrZustand(), cursor);
        EXPECT_EQ(regParGruppe, 0);
        EXPECT_EQ(drIstGruppe, 0);
        EXPECT_EQ(sigAufzKanal, 0);
        EXPECT_EQ(drRegParGruppe, 0);
    }
    // The last round leaves the cursor switched on, so it is switched off again for the tests that
    // follow.
    modellHaken.sanduhrSetzen(0);
}

} // namespace
