// Values that must agree with each other: valve currents, the coarse and
// fine following-error limits, setpoint against actual-value resolution,
// and the motion values of an axis against its drive limits.
#include "parameter/Partest.h"

#include "parameter/Netzachsen.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/PartestIntern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/core.h>

namespace
{

// Slack that ueber and unter hand to COMPARE_DOUBLE, so that rounding noise in a stored value does
// not count as a violation.
constexpr double GRENZ_TOLERANZ = 1e-7;
// An actual-value resolution of 0.01 admits a setpoint resolution of up to 2.5.
constexpr double FAKTOR_SOLL_AUFL = 250.0;
// Multiplied by the actual-value resolution, this caps both the acceleration and the speed limit:
// 0.01 gives 12.7.
constexpr double FAKTOR_ANALOG_GRENZEN = 1270.0;
constexpr int PAR_SCHLEPP_GROB = 98;
// TEST_I_MIN_MAX computes the names from this number: solenoid B (m = 1) reads 34 and 35, so the
// four parameters must stay consecutive and in this order.
constexpr int PAR_IMIN_A = 32; // Imax A, Imin B and Imax B follow

// Ratio sollAufl / istAufl admitted for an analog setpoint.
struct Verhaeltnis {
    // Both bounds are themselves admitted; only a ratio strictly outside them is a finding.
    double unten, oben;
};
// While correcting, the upper bound is rarely what decides: faktorRegel runs first and has already
// brought a ratio of 300 down to 250.
constexpr Verhaeltnis VERHAELTNIS_ANALOG = {0.0390625, 256.0};
constexpr Verhaeltnis VERHAELTNIS_DIGITAL = {32.0, 209715.2};

constexpr Text3 txtIminLang = {
    "Imin sollte kleiner sein als Imax\nBitte überprüfen Sie die Parameter\nim Menü: "
    "'Parameter Ventile'",
    "Imin should be less than Imax\nPlease check parameters\nin menu: 'Parameters Valves'",
    "Imin doit être inférieur à Imax\nVeuillez vérifier les paramètres\nsous le menu: "
    "'Paramètres Valves'"};
constexpr Text3 txtIminKurz = {"Imin sollte kleiner sein als Imax", "Imin should be less than Imax",
                               "Imin doit être inférieur à Imax"};

constexpr Text3 txtRegeldifferenz = {
    "Überwachung der Regeldifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'",
    "Checking the regulation difference\nThe Error threshold 'coarse' should be greater as 'fine'",
    "Contrôle de la différence de régulation\nLe seuil erreur 'gros' doit être supérieur à 'fin'"};
constexpr Text3 txtGleichlaufdifferenz = {
    "Überwachung der Gleichlaufdifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'",
    "Monotoring the synchronism difference\nThe Error threshold 'coarse' should be greater as 'fine'",
    "Contrôle de la différence de synchronisme\nLe seuil erreur 'gros' doit être supérieur à 'fin'"};
constexpr Text3 txtGleichlaufdifferenzMenue = {
    "Überwachung der Gleichlaufdifferenz\nDer Grenzwert 'grob' sollte grösser sein als 'fein'",
    "Monitoring the synchronism difference\nThe Error threshold 'coarse' should be greater as 'fine'",
    "Contrôle de la différence de synchronisme\nLe seuil erreur 'gros' doit être supérieur à 'fin'"};
// Begins with a line break because it is appended to a finished text.
constexpr Text3 txtMenueAllgemein = {"\nsiehe Menü: 'Parameter Antrieb Allgemein'",
                                     "\nSee menu: 'Parameters Drive General'",
                                     "\nVoire menu: 'Paramètres Commande Généraux"};

constexpr Text3 txtSoll250 = {
    "Bei analogen Sensorwerten, sollte die\nSollwert-Auflösung kleiner sein als\n250 Mal die "
    "Istwert-Auflösung!",
    "Analog sensor input:\nThe command value resolution should be less than\nthe actual value resolution, "
    "multiplied by 250!",
    "Valeur réelle analogique:\nLa résolution de la valeur de consigne doit être inférieure à\nla résolution "
    "de "
    "la valeur réelle, multipliée par 250!"};
// The ratio message is put together from prefix, middle part, the violated bound as a number, and
// suffix; verhaeltnisRegel chooses the first two.
constexpr Text3 txtPraefixAnalog = {
    "Bei analogen Soll- und Istwertsignalen, ",
    "Analog command value and sensor input : ", "Valeur de consigne et actuelle analogique : "};
constexpr Text3 txtPraefixDigital = {"Bei analogen Soll- und digitalen Istwertsignalen, ",
                                     "Analog command value and digital sensor input : ",
                                     "Valeur de consigne analogique et valeur actuelle digitale : "};
constexpr Text3 txtGroesser = {
    "\nsollte die Sollwert-Auflösung grösser sein als\n ",
    "\nThe command value resolution should be greater than\nthe actual value resolution, "
    "multiplied by ",
    "La résolution\nde la valeur de consigne doit être supérieure à la résolution\nde la "
    "valeur réelle, multipliée par "};
constexpr Text3 txtKleiner = {
    "\nsollte die Sollwert-Auflösung kleiner sein als\n ",
    "\nThe command value resolution should be less than\nthe actual value resolution, "
    "multiplied by ",
    "La résolution\nde la valeur de consigne doit être inférieure à la résolution\nde la "
    "valeur réelle, multipliée par "};
// German names the actual-value resolution after the number, the other languages before it, so
// theirs only closes the sentence.
constexpr Text3 txtSuffix = {" Mal die Istwert-Auflösung !", " !", " !"};
constexpr Text3 txtSollGleich = {
    "Bei analogen Sollwertsignale, müssen die\nSollwert-Auflösungen für beide "
    "Achsen\ngleich sein !",
    "Analog command signal:\nThe command value resolution should\nbe equal for both "
    "axes !",
    "Valeur de consigne analogique:\nLa résolution de la valeur de consigne doit "
    "être\négale pour les deux axes !"};

// Question for result 1 of bewegungBefund; result 2 asks with txtAlleBewegung instead.
constexpr Text3 txtTestfahrt = {
    "Die Testverfahrensparameter aus dem Menü\n'Parameter_Regler' werden an "
    "den\nGrenzwerten angepasst",
    "The Test movement parameters from the menu\n'Parameters_Controller' will be "
    "adjusted\nto the limit values",
    "Les paramètres du 'Déplacement test' du menu\n'Paramètres_Régulateur' seront "
    "adaptés aux valeurs\nde limitation"};
constexpr Text3 txtAlleBewegung = {
    "Alle Parameter für Position, Geschwindigkeit und\nBeschleunigung (Verzögerung) "
    "werden an den\nGrenzwerten angepasst (ausg. Profile)",
    "All position, speed and acceleration (decelaration)\nparameters will be adjusted "
    "to the limit values\n(profiles are not affected)",
    "Tous les paramètres de position, vitesse et\naccélération (ralentissement) "
    "seront adaptés \naux valeurs de limitation (sans profils)"};
// Asked only when the drive limits themselves change and no motion value lies outside them.
constexpr Text3 txtGrenzwerte = {
    "Die Grenzwerte für Geschwindigkeit und Beschleunigung\n(Verzögerung) oder "
    "Wegbegrenzung aus dem Menü\n'Parameter_Antrieb_Begrenzungen' werden angepasst",
    "The limit values of speed and acceleration (decelaration)\nor stroke limits from "
    "the menu 'Parameters_Drive_Limitations'\nwill be adjusted",
    "Les valeurs de limitation pour les paramètres de\nvitesse et accélération "
    "(ralentissement) ou déplacement\ndu menu'Paramètres_Commande_Limites' seront "
    "adaptées"};

bool analog(int signalTyp)
{
    return SIGNAL_ART(signalTyp) == SIGNAL_ANALOG;
}

bool ueber(double wert, double grenze)
{
    // Result 1 of COMPARE_DOUBLE is taken as "wert is above grenze", result 2 in unter as "below";
    // whatever else it returns is no violation.
    return COMPARE_DOUBLE(wert, grenze, GRENZ_TOLERANZ) == 1;
}

bool unter(double wert, double grenze)
{
    return COMPARE_DOUBLE(wert, grenze, GRENZ_TOLERANZ) == 2;
}

// The first finding of a resolution check is shown (when asked for) and
// decides the code; every finding is corrected when asked for.
struct AuflBefund {
    int korrigieren, zeigen;
    // 0 means nothing found yet, so no rule may report 0 as its own code.
    int code = 0;

    void melden(int befundCode, std::string_view titel, std::string_view text)
    {
        // Later findings change neither the code nor show a second message. The rules therefore
        // correct the value before they call this, not depending on whether it returns early.
        if (code != 0) {
            return;
        }
        code = befundCode;
        if (zeigen) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, titel, text);
        }
    }
};

// An analog actual value bounds the setpoint resolution at 250 times its own.
void faktorRegel(AuflBefund &b, int a, int n)
{
    // The comparison is negated on purpose of NaN: with a NaN on either side it is false, the
    // function returns and the value stays as it is. A profile setpoint is exempt.
    if (!analog(istSigTyp[n]) || sollSigTyp[n] == TYP_PROFIL ||
        !(sollAufl[n] > FAKTOR_SOLL_AUFL * istAufl[n])) {
        return;
    }
    if (b.korrigieren) {
        sollAufl[n] = FAKTOR_SOLL_AUFL * istAufl[n];
    }
    // Axis 0 reports 1 and axis 1 reports 2, which leaves 3 free for the pair rule.
    b.melden(a + 1, ACHS_TITEL(n, a), TXT(txtSoll250));
}

// An analog setpoint keeps its resolution within a ratio range of the
// actual-value resolution; a resolution that is no positive number gives no ratio.
void verhaeltnisRegel(AuflBefund &b, int a, int n)
{
    // A zero, negative, NaN or infinite divisor stops here, before the division below.
    if (!analog(sollSigTyp[n]) || !(istAufl[n] > 0.0) || !std::isfinite(istAufl[n])) {
        return;
    }
    bool istAnalog = analog(istSigTyp[n]);
    Verhaeltnis v = istAnalog ? VERHAELTNIS_ANALOG : VERHAELTNIS_DIGITAL;
    // Uses the setpoint resolution as faktorRegel left it. If it is NaN, both comparisons below
    // fail and the value passes untouched.
    double q = sollAufl[n] / istAufl[n];
    const Text3 *mitte = nullptr;
    double grenze = 0.0;
    // With a digital actual value of resolution 0.001 and a setpoint resolution of 0.01 the ratio
    // is 10, below 32, and the correction gives 32 * 0.001 = 0.032.
    if (q < v.unten) {
        mitte = &txtGroesser;
        grenze = v.unten;
    } else if (q > v.oben) {
        mitte = &txtKleiner;
        grenze = v.oben;
    } else {
        return;
    }
    if (b.korrigieren) {
        sollAufl[n] = grenze * istAufl[n];
    }
    std::string text = fmt::format("{}{}{:f}{}", TXT(istAnalog ? txtPraefixAnalog : txtPraefixDigital),
                                   TXT(*mitte), grenze, TXT(txtSuffix));
    // Axis 0 reports 4 and axis 1 reports 5, so the code tells this rule from the factor rule.
    b.melden(a + 4, ACHS_TITEL(n, a), text);
}

// Both axes of a synchronised card share one analog setpoint resolution.
void achsPaarRegel(AuflBefund &b, int slot)
{
    // The second axis is taken to be the network axis right after the first, hence the check of k
    // + 1 against the array size before anything is read there.
    int k = partestNetzAchse(0);
    if (partestAchsen(slot) != 2 || kartentypNr[slot] == '8' || k < 0 || k + 1 >= ANZ_NETZACHSEN ||
        !analog(sollSigTyp[k + 1]) || sollAufl[k] == sollAufl[k + 1]) {
        return;
    }
    if (b.korrigieren) {
        // One result goes to both axes, so the exact comparison above finds them equal on the next
        // run.
        sollAufl[k] = sollAufl[k + 1] = MAX_FLOAT(sollAufl[k], sollAufl[k + 1]);
    }
    b.melden(3, TXT(txtMeldungsTitel), TXT(txtSollGleich));
}

// The limits of parameter parNr, read for the current selection; none
// missing is the full range.
double inGrenzen(double wert, int parNr)
{
    double m = 0.0;
    // m holds a limit only after the call has returned non-zero, so the call must stand before the
    // comparison. The maximum is applied last and would win if the two limits contradicted each
    // other.
    if (SELECT_PAR_MIN(&m, parNr, 0) && wert < m) {
        wert = m;
    }
    if (SELECT_PAR_MAX(&m, parNr, 0) && wert > m) {
        wert = m;
    }
    return wert;
}

// Copies of the drive limits of one axis, written back only at the end.
struct Antriebsgrenzen {
    double acc, speed, neg, pos;
    // Set when the swap or the analog cap altered a copy. It lets TEST_BEGRENZUNGEN report a
    // change even if every motion value already fits.
    bool geaendert = false;
};

// The motion values of network axis n that the drive limits bound.
int bewegungBefund(const Antriebsgrenzen &g, int n)
{
    // Positions count only while the stroke limitation of the axis is switched on;
    // bewegungBegrenzen applies the same condition.
    bool weg = cbegr[n] != 0;
    int c = 0;
    if (ueber(regBeschl[n], g.acc) || ueber(regVerzoeg[n], g.acc) || ueber(regGeschw[n], g.speed) ||
        (weg && (ueber(regPos1[n], g.pos) || unter(regPos1[n], g.neg) || ueber(regPos2[n], g.pos) ||
                 unter(regPos2[n], g.neg)))) {
        c = 1;
    }
    // Runs after the first check, so a 2 found here replaces a 1 and selects the wider question.
    for (double v : {regGeschw[n], heilv[n], hschlv[n], rsuchv[n], rsaltv[n]}) {
        if (ueber(v, g.speed)) {
            c = 2;
        }
    }
    if (ueber(hbesch[n], g.acc)) {
        c = 2;
    }
    return c;
}

void hoechstens(double &wert, double grenze)
{
    // Compares without tolerance: once a correction runs, a value that is above the limit by less
    // than the slack is also set exactly to it. A NaN stays.
    if (wert > grenze) {
        wert = grenze;
    }
}

void bewegungBegrenzen(const Antriebsgrenzen &g, int n)
{
    // Caps the whole group whichever code bewegungBefund gave; the code only chooses the wording
    // of the question.
    for (double *v : {&regBeschl[n], &regVerzoeg[n], &hbesch[n]}) {
        hoechstens(*v, g.acc);
    }
    for (double *v : {&regGeschw[n], &heilv[n], &hschlv[n], &rsuchv[n], &rsaltv[n]}) {
        hoechstens(*v, g.speed);
    }
    if (cbegr[n] != 0) {
        // With limits -5 and 100, a position of 120 becomes 100 and one of -8 becomes -5.
        for (double *v : {&regPos1[n], &regPos2[n]}) {
            hoechstens(*v, g.pos);
            if (*v < g.neg) {
                *v = g.neg;
            }
        }
    }
}

// The coarse limit refused and its range: from the fine limit up to its own maximum.
std::string grobZeile(int n)
{
    double max = 0.0;
    // Without a maximum the line ends after the fine limit, so the range is shown open at the top.
    std::string bis = SELECT_PAR_MAX(&max, PAR_SCHLEPP_GROB, 0) ? fmt::format(" ... {:f}", max) : "";
    return fmt::format("{}: {:f}; {} {:f}{}", PAR_NAME(PAR_SCHLEPP_GROB), schlFehlGrob[n],
                       TXT(txtEinstellbereich), schlFehl[n], bis);
}

} // namespace

int TEST_I_MIN_MAX(int, int messageMode)
{
    int code = 0;
    // The walk goes on after a finding, so the returned code belongs to the last failing axis,
    // while the message describes the first.
    partestJedeAchse([&](int a, int n) {
        // A NaN passes: only a value known to be too large is a finding.
        const std::array<std::pair<double, double>, 2> magnete = {
            {{imin_A[n], imax_A[n]}, {imin_B[n], imax_B[n]}}};
        for (int m = 0; m < 2; ++m) {
            // Equal currents are a finding too, since Imin has to be strictly smaller.
            if (magnete[m].first >= magnete[m].second) {
                // Solenoid B of axis 1 gives 2 * 1 + 1 + 1 = 4.
                code = 2 * a + 1 + m;
                if (messageMode == 1 || messageMode == 2) {
                    // Both currents of the solenoid, by their names.
                    const std::string zeile =
                        fmt::format("{}: {:f}; {}: {:f}", PAR_NAME(PAR_IMIN_A + 2 * m), magnete[m].first,
                                    PAR_NAME(PAR_IMIN_A + 1 + 2 * m), magnete[m].second);
                    BEFUND_ZEIGEN(0, SYMBOL_INFO, 1, ACHS_TITEL(n, a),
                                  MIT_ZEILE(TXT(messageMode == 1 ? txtIminLang : txtIminKurz), zeile));
                    // The lambda holds the parameter by reference, so clearing it silences the
                    // remaining solenoids and axes.
                    messageMode = 0;
                }
            }
        }
        return false;
    });
    return code;
}

int TEST_SCHLEPP_GROB_FEIN(int messageMode, int currentAxisOnly)
{
    int slot = partestSlot();
    int code = 0;
    partestJedeAchse([&](int a, int n) {
        // Cards before class 9 have one following-error limit only.
        if (versionNr[slot] < '9') {
            schlFehlGrob[n] = schlFehl[n];
        }
        if ((currentAxisOnly == 0 || n == nrAktA) && unter(schlFehlGrob[n], schlFehl[n])) {
            code = a + 1;
            if (messageMode == 1 || messageMode == 2) {
                char regler = reglertyp[slot][a];
                // Controller types '0' and '3' outside network operation get the text about the
                // regulation difference, all other cases the one about synchronism.
                bool regelung = (regler == '0' || regler == '3') && netzBetrieb == 0;
                std::string text =
                    TXT(regelung ? txtRegeldifferenz
                                 : (messageMode == 2 ? txtGleichlaufdifferenzMenue : txtGleichlaufdifferenz));
                if (messageMode == 2) {
                    text += TXT(txtMenueAllgemein);
                }
                BEFUND_ZEIGEN(0, SYMBOL_INFO, 1, ACHS_TITEL(n, a), MIT_ZEILE(text, grobZeile(n)));
                // One message per call; later axes can still overwrite the code.
                messageMode = 0;
            }
        }
        return false;
    });
    return code;
}

int TEST_SOLL_IST_AUFL(int correct, int showMessage)
{
    int slot = partestSlot();
    // Shared by all rules of this call, so the order of the calls decides which finding is
    // reported: axis by axis, factor before ratio, the pair last.
    AuflBefund befund{correct, showMessage};
    partestJedeAchse([&](int a, int n) {
        // Must come before the ratio rule. With an analog actual value of 0.01 and a setpoint of
        // 3.0, correction gives 2.5 here, and the ratio of 250 then passes the bound of 256.
        faktorRegel(befund, a, n);
        verhaeltnisRegel(befund, a, n);
        return false;
    });
    // The pair rule uses slot as an array index. It follows the walk so that it levels values the
    // rules for single axes have already corrected.
    if (slot >= 0) {
        achsPaarRegel(befund, slot);
    }
    return befund.code;
}

int TEST_BEGRENZUNGEN(int netAxis, int ask)
{
    if (netAxis < 0 || netAxis >= ANZ_NETZACHSEN) {
        return 0;
    }
    const int n = netAxis;
    // Works on copies, so a cancelled question can return without having to restore anything.
    Antriebsgrenzen g{abesch[n], agesch[n], negWegBegr[n], posWegBegr[n]};
    if (cbegr[n] != 0 && ueber(g.neg, g.pos)) {
        // Limits entered the wrong way round, such as 50 and -50, are exchanged to -50 and 50.
        // Each value now belongs to the other parameter and must be fitted to that one's own
        // range.
        std::swap(g.neg, g.pos);
        g.neg = inGrenzen(g.neg, 106);
        g.pos = inGrenzen(g.pos, 107);
        g.geaendert = true;
    }
    if (analog(istSigTyp[n])) {
        // An analog sensor cannot follow more than 1270 resolution steps.
        double grenze = FAKTOR_ANALOG_GRENZEN * istAufl[n];
        for (double *v : {&g.acc, &g.speed}) {
            if (ueber(*v, grenze)) {
                *v = grenze;
                g.geaendert = true;
            }
        }
    }
    // Judged against the adjusted copies, so a motion value that was within the old limit can
    // become a finding through the analog cap.
    int c = bewegungBefund(g, n);
    if (c != 0) {
        // Only answer 2 lets the correction proceed; any other leaves both motion values and
        // limits as they were. With ask 0 the question is never shown.
        if (ask && BEFUND_ZEIGEN(1, SYMBOL_WARNUNG, 0, TXT(txtMeldungsTitel),
                                 c == 1 ? txtTestfahrt : txtAlleBewegung) != 2) {
            return -1;
        }
        bewegungBegrenzen(g, n);
        // Code 2 only served to choose the text; the caller just learns that something changed.
        c = 1;
    } else if (g.geaendert) {
        c = 1;
        if (ask && BEFUND_ZEIGEN(1, SYMBOL_WARNUNG, 0, TXT(txtMeldungsTitel), txtGrenzwerte) != 2) {
            return -1;
        }
    }
    // Reached only when no question was cancelled. Limits altered together with motion values are
    // stored here as well, after that single question; unaltered copies write back the same
    // values.
    abesch[n] = g.acc;
    agesch[n] = g.speed;
    negWegBegr[n] = g.neg;
    posWegBegr[n] = g.pos;
    return c;
}
