// The limit check of single parameters: every value of an index range of
// the current network axis against its minimum and maximum.
#include "parameter/Partest.h"

#include "parameter/Grenzwerte.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/PartestIntern.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

namespace
{

constexpr double TOLERANZ = 1e-9;
constexpr int PAR_ZUSATZFKT = 19;
constexpr int PAR_AUFZ_AUFL = 174;
constexpr double AUFZ_AUFL_MIN = 0.001;

// The profile parameters and every number above 209 are not checked.
bool geprueft(int parNr)
{
    return parNr <= 209 && !(parNr >= 181 && parNr <= 190);
}

// The values of one parameter for one axis: its elements, or the sets or
// channels that a selector counts.
struct Gang {
    int *zaehler = nullptr;
    int anzahl = 1;
};

Gang gangVon(int parNr)
{
    if (parNr == PAR_ZUSATZFKT) {
        return {nullptr, 5};
    }
    if (parNr >= 173 && parNr <= 175) {
        return {&sigAufzKanal, ANZ_AUFZ_KANAELE};
    }
    if (parNr >= 63 && parNr <= 67) {
        return {&drIstGruppe, 2};
    }
    if (parNr >= 72 && parNr <= 78) {
        return {&regParGruppe, 2};
    }
    if (parNr >= 202 && parNr <= 209) {
        return {&drRegParGruppe, 2};
    }
    return {};
}

void satzwahlNull()
{
    regParGruppe = drIstGruppe = sigAufzKanal = drRegParGruppe = 0;
}

std::string alsText(char c)
{
    return std::string(1, c);
}
std::string alsText(int i)
{
    return fmt::format("{}", i);
}
std::string alsText(double d)
{
    return fmt::format("{:f}", d);
}

template <class T> bool unterMin(T v, T m)
{
    if constexpr (std::is_same_v<T, double>) {
        return v < m - TOLERANZ;
    } else {
        return v < m;
    }
}

template <class T> bool ueberMax(T v, T m)
{
    if constexpr (std::is_same_v<T, double>) {
        return v > m + TOLERANZ;
    } else {
        return v > m;
    }
}

// A value that is no number has no place between the limits: it counts as
// above the maximum, or below the minimum where there is no maximum.
template <class T> bool keineZahl(T v)
{
    if constexpr (std::is_same_v<T, double>) {
        return !std::isfinite(v);
    } else {
        return false;
    }
}

// The finding's code when the parameter is named (1 below, 2 above), 0 unnamed.
int befund(int code, int parNr, int element, std::string &name)
{
    return SELECT_PAR_NAME_D(name, parNr, element) ? code : 0;
}

// A value as the user reads it: a double without trailing zeros.
std::string alsWert(char c)
{
    return alsText(c);
}
std::string alsWert(int i)
{
    return alsText(i);
}
std::string alsWert(double d)
{
    return fmt::format("{}", d);
}

// The named correction for the list that a KorrekturenMerken keeps; a
// parameter of several sets or channels names the one (satz 0, 1, ...).
template <class T>
void merken(int parNr, int element, int satz, T alt, T neu, const std::optional<T> &m,
            const std::optional<T> &M)
{
    if (KorrekturenMerken::liste == nullptr) {
        return;
    }
    // Named in the user's language; the trace keeps the German name.
    const std::string name = PAR_NAME(parNr, element);
    std::string bereich = m ? alsWert(*m) : std::string();
    if (M) {
        bereich += " ... " + alsWert(*M);
    }
    KorrekturenMerken::liste->push_back(
        {satz < 0 ? name : fmt::format("{} {}", name, satz + 1), alsWert(alt), alsWert(neu), bereich});
}

template <class T> void verfolgen(const std::string &name, T alt, const char *grenze, T wert)
{
    if (testAusgabePar) {
        TracePrint("\n-->GRENZWERT-VERLETZUNG");
        TracePrintf("\n{}={}", name, alsText(alt));
        TracePrintf("\t{}={}", grenze, alsText(wert));
    }
}

// Writes the default, or the limit where the parameter has none.
template <class T> void vorgabeOder(T *v, int parNr, int element, T grenze)
{
    if (!SELECT_PAR_DEFAULT(v, parNr, element)) {
        *v = grenze;
    }
}

// Checks one value and corrects it; the finding's code, none when in range.
// satz: the set or channel of the value, -1 for a parameter of one.
template <class T> std::optional<int> wertPruefen(T *v, int parNr, int element, int satz)
{
    const T alt = *v;
    std::optional<int> c;
    std::string name;
    T m{}, M{};
    bool hatMin = SELECT_PAR_MIN(&m, parNr, element) != 0;
    bool hatMax = SELECT_PAR_MAX(&M, parNr, element) != 0;
    bool fremd = keineZahl(*v);
    if (hatMin && (unterMin(*v, m) || (fremd && !hatMax))) {
        c = befund(1, parNr, element, name);
        if (*c) {
            verfolgen(name, *v, "Minimum", m);
        }
        if (parNr == PAR_ZUSATZFKT) {
            vorgabeOder(v, parNr, element, m);
        } else {
            *v = m;
        }
        fremd = false;
    }
    if (hatMax && (ueberMax(*v, M) || fremd)) {
        c = befund(2, parNr, element, name);
        if (*c) {
            verfolgen(name, *v, "Maximum", M);
        }
        vorgabeOder(v, parNr, element, M);
    }
    if constexpr (std::is_same_v<T, double>) {
        if (parNr == PAR_AUFZ_AUFL && *v >= 0.0 && *v < AUFZ_AUFL_MIN) {
            *v = AUFZ_AUFL_MIN;
        }
    }
    if (c && *c) {
        merken<T>(parNr, element, satz, alt, *v, hatMin ? std::optional<T>(m) : std::nullopt,
                  hatMax ? std::optional<T>(M) : std::nullopt);
    }
    return c;
}

// The code of the last finding of one parameter's walk, 0 none.
int parameterPruefen(int parNr)
{
    const ParEintrag *e = PAR_EINTRAG(parNr);
    if (e == nullptr || e->typ == TYP_TEXT) {
        return 0;
    }
    Gang g = gangVon(parNr);
    int c = 0;
    for (int k = 0; k < g.anzahl; ++k) {
        if (g.zaehler) {
            *g.zaehler = k;
        }
        int element = e->typ == TYP_DOUBLE ? 0 : k;
        const int satz = g.zaehler ? k : -1;
        void *adr = SELECT_PAR_INFO(nullptr, nullptr, nullptr, parNr, element);
        if (adr == nullptr) {
            continue;
        }
        std::optional<int> b;
        switch (e->typ) {
        case TYP_ZEICHEN:
            b = wertPruefen(static_cast<char *>(adr), parNr, element, satz);
            break;
        case TYP_INT:
            b = wertPruefen(static_cast<int *>(adr), parNr, element, satz);
            break;
        case TYP_DOUBLE:
            b = wertPruefen(static_cast<double *>(adr), parNr, element, satz);
            break;
        default:
            break;
        }
        if (b) {
            c = *b;
        }
    }
    return c;
}

} // namespace

KorrekturenMerken::KorrekturenMerken(std::vector<Korrektur> &ziel) : vorher_(liste)
{
    liste = &ziel;
}

KorrekturenMerken::~KorrekturenMerken()
{
    liste = vorher_;
}

int TEST_PAR(int firstIndex, int lastIndex, int)
{
    if (firstIndex > lastIndex) {
        return 0;
    }
    int ergebnis = 0;
    for (int i = std::max(firstIndex, 0); i <= lastIndex && i < ANZ_PARAMETER; ++i) {
        satzwahlNull();
        int p = parNummern[i];
        if (!geprueft(p)) {
            continue;
        }
        if (int c = parameterPruefen(p); c != 0) {
            ergebnis = c;
        }
    }
    // The walk's counters must not stay one past the last set or channel.
    satzwahlNull();
    return ergebnis;
}
