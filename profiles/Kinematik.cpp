// Ramps, cuts, arrival speeds and times of the sequences of a profile.
#include "profiles/Kinematik.h"

#include "parameter/Grenzwerte.h"
#include "parameter/Meldungen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <cmath>

namespace
{

// Computes how a sequence moves: CALC_SEQUENZ_V_S places the ramp points, falling back to a
// triangle or one fitted ramp when the trapezoid does not fit. ZIEL_GESCHW supplies the arrival
// speed that such a calculation starts from. CALC_PROFIL_S_T then turns the finished points of a
// whole profile into times, sequence by sequence, and overwrites the speeds with them, so it has
// to come last. Points and ramps are changed in place in the caller's arrays. The warning
// functions stand apart: they test the shared buffer sequenz and the effective ramps against the
// axis limits.
constexpr Text3 txtAusserhalb = {
    "ACHTUNG: Ein oder mehrere Parameter liegen\nausserhalb der festgelegten Grenzwerte\nim Menü 'Parameter "
    "Antrieb Begrenzungen' !",
    "WARNING: One or more parameters are out of\nthe range of drive parameter limits from\nthe menu 'Parameters "
    "Drive Limits' !",
    "ATTENTION: Un ou plusieurs paramètres sont hors\nde la gamme des valeurs limites introduites\ndans le menu "
    "'Paramètres Commande Limites' !"};
constexpr Text3 txtBeschlEffektiv = {
    "ACHTUNG: Damit die Endgeschwindigkeit erreicht wird, ist\ndie effektive Beschleunigung grösser als der "
    "festgelegte\nGrenzwert im Menü 'Parameter Antrieb Begrenzungen'",
    "WARNING: The terminal speed causes an effective\nacceleration greater than the limit value\nfrom the menu "
    "'Parameters Drive Limits'",
    "ATTENTION: Afin d'atteindre la vitesse finale,\nl'accélération effective est supérieure à la "
    "valeur\nintroduite dans le menu 'Paramètres Commande Limites'"};
constexpr Text3 txtVerzEffektiv = {
    "ACHTUNG: Damit die Endgeschwindigkeit erreicht wird, ist\ndie effektive Verzögerung grösser als der "
    "Grenzwert\nim Menü 'Parameter Antrieb Begrenzungen'",
    "WARNING: The terminal speed causes an effective\ndeceleration greater than the limit value\nfrom the menu "
    "'Parameters Drive Limits'",
    "ATTENTION: Afin d'atteindre la vitesse finale,\nle ralentissement effectif est supérieur à la "
    "valeur\nintroduite dans le menu 'Paramètres Commande Limites'"};

// Mirrors a point about x0.
double spiegeln(double x, double x0)
{
    // The mirroring is its own inverse, so the same call undoes it: about 10, 3 becomes 17 and 17
    // becomes 3.
    return 2.0 * x0 - x;
}

int anpassenErgebnis(int r, int steiler, int flacher)
{
    return r == -1 ? flacher : r == 1 ? steiler : KIN_WIE_PROGRAMMIERT;
}

// The ramps overlap or miss the end speed: a triangle, or one ramp fitted.
int dreieckOderAnpassung(std::span<double, 4> x, std::span<double, 4> v, double vmax, double &acc, double &dec)
{
    // With one ramp missing there is nothing to cut, so the other one is fitted over the whole
    // way, and the result code names the ramp that was fitted.
    if (dec == 0.0)
        return anpassenErgebnis(SEQUENZ_ANPASSEN(x, v, acc), KIN_BESCHL_HOEHER, KIN_BESCHL_NIEDRIGER);
    if (acc == 0.0)
        return anpassenErgebnis(SEQUENZ_ANPASSEN(x, v, dec), KIN_VERZ_HOEHER, KIN_VERZ_NIEDRIGER);
    // Runs twice at most: if the first pass finds no cut, both ramps get the sign of the speed
    // change, and a second failure finds them already so and fits the final ramp. Both ramps are
    // nonzero here, so the sign test cannot stay false.
    for (;;) {
        if (CALC_SCHNITT_PARABOL(x, v, acc, dec) == 0) {
            bool unter = false, darueber = false;
            for (double s : v)
                (s < vmax ? unter : darueber) = true;
            // Speeds on both sides of vmax mean that it is passed on the way. From 80 to 0 over
            // 200 with vmax 50 and ramps of -10 and -20, the cut lies at 80 with a speed of 69.3,
            // so 50 is still crossed and the sequence counts as programmed.
            return unter && darueber ? KIN_WIE_PROGRAMMIERT : KIN_DREIECK;
        }
        // No cut: both ramps the way the end speed lies, once; then fitted.
        const bool schneller = v[3] > v[0];
        const bool schonSo = schneller ? (acc > 0.0 && dec > 0.0) : (acc < 0.0 && dec < 0.0);
        if (schonSo)
            return anpassenErgebnis(SEQUENZ_ANPASSEN(x, v, dec), KIN_VERZ_HOEHER, KIN_VERZ_NIEDRIGER);
        acc = schneller ? std::fabs(acc) : -std::fabs(acc);
        dec = schneller ? std::fabs(dec) : -std::fabs(dec);
    }
}

} // namespace

int CALC_X1_X2(double &a, double xStart, double &x, double vFrom, double vTo)
{
    x = xStart;
    if (vTo == vFrom)
        return 0;
    if (a == 0.0)
        return 1;
    // The sign flip reaches the caller's ramp, which the later cut and fit rely on. A final ramp
    // is computed backwards from the target with its negative sign: from 100 at speed 0 up to 20
    // with -10 the point is 100 + 400 * 0.5 / -10 = 80.
    if (vFrom > vTo)
        a = -a;
    x = xStart + (vTo * vTo - vFrom * vFrom) * 0.5 / a;
    return 0;
}

int CALC_SCHNITT_PARABOL(std::span<double, 4> x, std::span<double, 4> v, double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return 4;
    if (b - a == 0.0)
        return 2;
    // Along a ramp the squared speed is linear in the way. Equating v0² + 2a(x - x0) with v3² +
    // 2b(x - x3) gives the squared speed at the cut as n / (b - a).
    const double n = b * v[0] * v[0] - a * v[3] * v[3] - 2.0 * a * b * (x[0] - x[3]);
    // Different signs would make that square negative, and the root below would have no real
    // value.
    if ((n > 0.0 && b - a < 0.0) || (n < 0.0 && b - a > 0.0))
        return 3;
    const double w = n / (b - a);
    // Over 0 to 100 from rest to rest with ramps 10 and -10, n is -20000, w is 1000 and the cut
    // lies at 50. The range test expects x[0] below x[3], which CALC_SEQUENZ_V_S ensures by
    // mirroring.
    const double xs = x[0] + (w - v[0] * v[0]) * 0.5 / a;
    if (xs < x[0] || xs > x[3])
        return 1;
    x[1] = x[2] = xs;
    v[1] = v[2] = std::sqrt(w);
    return 0;
}

int SEQUENZ_ANPASSEN(std::span<double, 4> x, std::span<double, 4> v, double &a)
{
    x[1] = x[0];
    x[2] = x[3];
    v[1] = v[0];
    v[2] = v[3];
    if (x[3] - x[0] == 0.0)
        return 0;
    // From 0 to 30 over a way of 50 needs 900 * 0.5 / 50 = 9; a programmed 5 is replaced by it and
    // gives 1.
    const double noetig = (v[3] * v[3] - v[0] * v[0]) * 0.5 / (x[3] - x[0]);
    const int r = noetig == a ? 0 : std::fabs(noetig) > std::fabs(a) ? 1 : -1;
    a = noetig;
    return r;
}

int CALC_SEQUENZ_V_S(std::span<double, 4> x, std::span<double, 4> v, double vmax, double &acc, double &dec)
{
    if (x[3] == x[0]) {
        x[1] = x[2] = x[0];
        v[1] = v[0];
        v[2] = v[3];
        acc = dec = 0.0;
        return KIN_OHNE_WEG;
    }
    v[0] = std::fabs(v[0]);
    v[3] = std::fabs(v[3]);
    const bool rueckwaerts = x[0] > x[3];
    if (rueckwaerts)
        x[3] = spiegeln(x[3], x[0]);
    int ergebnis = 0;
    // Both calls must run before the decision, since they also sign the ramps for the fallback. A
    // result of 1 means a zero ramp that would have to change the speed, which rules out the
    // trapezoid just as overlapping ramps do.
    const int r1 = CALC_X1_X2(acc, x[0], x[1], v[0], vmax);
    const int r2 = CALC_X1_X2(dec, x[3], x[2], v[3], vmax);
    if (r1 == 0 && r2 == 0 && x[2] >= x[1])
        v[1] = v[2] = vmax;
    else
        ergebnis = dreieckOderAnpassung(x, v, vmax, acc, dec);
    if (rueckwaerts) {
        // x[0] is the mirror centre and stays. Only points and speeds are turned back; the ramps
        // keep the signs of the forward picture.
        for (int i = 1; i < 4; ++i)
            x[i] = spiegeln(x[i], x[0]);
        for (double &s : v)
            s = -std::fabs(s);
    }
    return ergebnis;
}

double CALC_SEQUENZ_ZEIT(std::span<double, 5> s, std::span<const double, 5> x, double acc, double dec, double t0,
                         bool store)
{
    double t = t0;
    for (int i = 1; i <= 4; ++i) {
        const double tVorher = t;
        if (x[i] == x[i - 1]) {
            // no way, no time
        } else if (s[i] != s[i - 1]) {
            // If only one ramp is left it serves every speed change; otherwise the first piece
            // uses acc and later ones dec.
            const double rampe = dec == 0.0 ? acc : acc == 0.0 ? dec : i == 1 ? acc : dec;
            t = rampe == 0.0 ? KIN_ZEIT_UNENDLICH : t + std::fabs((s[i] - s[i - 1]) / rampe);
        } else if (std::fabs(s[i]) < KIN_STILLSTAND) {
            t = KIN_ZEIT_UNENDLICH;
        } else {
            t += std::fabs((x[i] - x[i - 1]) / s[i]);
        }
        // The time may replace a speed only after the piece that starts there is done. s[4] keeps
        // its speed, because the next sequence begins with it.
        if (store)
            s[i - 1] = tVorher;
    }
    return t - t0;
}

int CALC_PROFIL_S_T(std::span<double> V, std::span<const double> X, std::span<double> T,
                    std::span<const double> stop, std::span<const double> acc, std::span<const double> dec, int n)
{
    double t = std::fabs(stop[0]);
    for (int j = 1; j <= (n - 1) / 4; ++j) {
        // Neighbouring sequences share a point: the first covers points 1 to 5, the second 5 to 9.
        const std::size_t b = static_cast<std::size_t>(4 * j - 3);
        T[static_cast<std::size_t>(j)] =
            CALC_SEQUENZ_ZEIT(V.subspan(b).first<5>(), X.subspan(b).first<5>(), acc[static_cast<std::size_t>(j)],
                              dec[static_cast<std::size_t>(j)], t, true);
        // Stops carry the direction in their sign, so the duration is their absolute value.
        t += T[static_cast<std::size_t>(j)] + std::fabs(stop[static_cast<std::size_t>(j)]);
    }
    V[static_cast<std::size_t>(n)] = t;
    return 0;
}

int RICHTUNG(double x, double ziel, int dir)
{
    return ziel > x ? 1 : ziel < x ? 0 : dir;
}

double ZIEL_GESCHW(const Sequenz &record, double x, int dir)
{
    const Sequenz *naechste = record.naechste;
    if (record.stopZeit > 0.0 || naechste == nullptr || SEQUENZ_ENDE(naechste) || naechste->geschw == 0.0)
        return 0.0;
    const int weiter = RICHTUNG(x, naechste->sollPos, dir);
    // A reversal has to pass through standstill; an unknown direction of -1 skips this test.
    if (dir >= 0 && weiter != dir)
        return 0.0;
    if (record.verz != 0.0)
        return naechste->geschw;
    // Without a final ramp the move keeps its own speed and leaves the change to the next record's
    // acceleration; if that is 0 too, it must arrive with the next speed already.
    return naechste->beschl != 0.0 ? record.geschw : naechste->geschw;
}

int SEQUENZ_WARNCODE(int code, int achse, int effAcc, int effDec)
{
    if (achse < 0 || achse >= ANZ_NETZACHSEN)
        return code;
    const double grenzeB = abesch[static_cast<std::size_t>(achse)];
    const double grenzeV = agesch[static_cast<std::size_t>(achse)];
    if (effAcc > grenzeB)
        code = 3;
    if (effDec > grenzeB)
        code = 5;
    auto drueber = [](double wert, double grenze, int parNr) {
        double schritt = 0.0;
        int dez = 0;
        SELECT_STEP_PREC(&schritt, &dez, parNr, 0);
        return wert > grenze + schritt / 2.0 || wert < 0.0;
    };
    // Tested last so that an entry out of range outranks the effective ramps, as 5 outranks 3
    // above.
    if (drueber(sequenz.geschw, grenzeV, 186) || drueber(sequenz.beschl, grenzeB, 187) ||
        drueber(sequenz.verz, grenzeB, 188))
        code = 1;
    return code;
}

int SEQUENZ_WARNUNG(int code, int achse, int effAcc, int effDec)
{
    const Text3 *text = nullptr;
    switch (SEQUENZ_WARNCODE(code, achse, effAcc, effDec)) {
    case 1:
        text = &txtAusserhalb;
        break;
    case 3:
        text = &txtBeschlEffektiv;
        break;
    case 5:
        text = &txtVerzEffektiv;
        break;
    default:
        return 0;
    }
    MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), TXT(*text), sprache);
    return 1;
}
