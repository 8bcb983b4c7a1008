// Number helpers and the command-line switches.
#include "parameter/Hilfsfkt.h"

#include <climits>
#include <cmath>

#include <fmt/core.h>

// Compares, clamps and rounds numbers, and turns command-line arguments into mode settings. The
// numeric functions keep no state; the rounding ones hand back a value they cannot scale sensibly,
// such as a non-finite one, unchanged. Only the two switch functions at the end write shared
// variables, `modemModus` and `uebertragungsModus`.
double MAX_FLOAT(double a, double b)
{
    return b > a ? b : a;
}
double MIN_FLOAT(double a, double b)
{
    return a > b ? b : a;
}
int MAX_INT(int a, int b)
{
    return a < b ? b : a;
}
int MIN_INT(int a, int b)
{
    return b < a ? b : a;
}

// Answers 1 only when *value was changed; a null pointer and a value already in range both give 0.
int INT_WERT_BEGRENZEN(int *value, int min, int max)
{
    if (value == nullptr)
        return 0;
    if (*value < min) {
        *value = min;
        return 1;
    }
    if (*value > max) {
        *value = max;
        return 1;
    }
    return 0;
}

// 1 when a is greater, 2 when it is smaller, 0 when they differ by no more than tol; a NaN also
// gives 0.
int COMPARE_DOUBLE(double a, double b, double tol)
{
    if (a > b + tol)
        return 1;
    if (a < b - tol)
        return 2;
    return 0;
}

double ABS_DOUBLE(double x)
{
    return x >= 0 ? x : -x;
}
int SIGN_DOUBLE(double x)
{
    return x >= 0 ? 1 : -1;
}
int ABS_INT(int a)
{
    // -INT_MIN would overflow, so it saturates to INT_MAX.
    return a == INT_MIN ? INT_MAX : (a < 0 ? -a : a);
}
int SIGN_INT(int a)
{
    return a < 0 ? -1 : 1;
}

// Scales |x| by tens and collects the scale in p: 347 becomes 3.47 with p = 100, so the result is
// 300.
double MSDIGIT(double x, double *power)
{
    double p = 1.0;
    double result = 0.0;
    // A non-finite x has no leading digit; the scaling loops would not end.
    if (!std::isfinite(x) || std::fabs(x) < 1e-15) {
        p = 0.0;
    } else {
        double b = std::fabs(x);
        while (b < 1) {
            p *= 0.1;
            b *= 10;
        }
        while (b > 10) {
            p *= 10;
            b *= 0.1;
        }
        result = std::trunc(b) * p;
        if (x < 0)
            result = -result;
    }
    if (power != nullptr)
        *power = p;
    return result;
}

int ANZ_DEZ_STELLEN(double x)
{
    std::string text = fmt::format("{:.10f}", x - std::trunc(x));
    DEL_TRAILING_ZERO(text, 29);
    // The integer part is gone, so three characters reach the point even in "-0.25".
    std::size_t point = text.substr(0, 3).find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

double SCHRITT_GROESSE(int n)
{
    double step = 1.0;
    // Stopping at 0 ends the loop early for a huge n.
    for (int i = 0; i < n && step != 0.0; ++i)
        step *= 0.1;
    return step;
}

// Halves round away from zero, the same way for both signs.
static double naechsteGanzzahl(double q)
{
    return std::round(q);
}

double DEZIMAL_RUNDEN(double x, int n)
{
    if (n < 0 || n > 9 || !std::isfinite(x) || std::fabs(x) > 1e16)
        return x;
    // Only the fraction is scaled: 12.3456 with n = 2 gives 34.56, rounded to 35, hence 12.35.
    double t = std::trunc(x);
    double p = std::pow(10.0, n);
    return t + naechsteGanzzahl((x - t) * p) / p;
}

double PARAMETER_RUNDEN(double value, double step)
{
    if (!std::isfinite(value) || !std::isfinite(step) || std::fabs(value) > 1e16 || step < 1e-15)
        return value;
    double q = value / step;
    if (std::fabs(q) > 2e9)
        return value;
    return step * naechsteGanzzahl(q);
}

// A value in range comes back without rounding; otherwise the nearest step inside the violated
// limit is taken: 12 with max 10 and step 3 gives 9.
double SCHRITT_IM_BEREICH(double value, double min, double max, double step)
{
    constexpr double tol = 1e-10;
    const bool ueber = COMPARE_DOUBLE(value, max, tol) == 1;
    const bool unter = COMPARE_DOUBLE(value, min, tol) == 2;
    if (!ueber && !unter)
        return value;
    const double grenze = ueber ? max : min;
    if (!std::isfinite(step) || step < 1e-15 || std::fabs(grenze / step) > 2e9)
        return grenze;
    // A hair of slack, so that a limit on the grid counts as on it.
    const double q = grenze / step;
    const double k = step * (ueber ? std::floor(q + 1e-9) : std::ceil(q - 1e-9));
    // With min 4, max 5 and step 3 no multiple fits: 7 would become 3, so the limit 5 is returned.
    if (COMPARE_DOUBLE(k, min, tol) == 2 || COMPARE_DOUBLE(k, max, tol) == 1)
        return grenze;
    return k;
}

// ---- Command line ----------------------------------------------------------

namespace hilfsfkt
{
namespace
{

bool gleichOhneGross(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace
} // namespace hilfsfkt

int MODEM_STATUS(std::string_view arg)
{
    modemModus = hilfsfkt::gleichOhneGross(arg, "m1") ? -1 : hilfsfkt::gleichOhneGross(arg, "m2") ? 1 : 0;
    return modemModus != 0 ? 0 : -1;
}

int TRANS_STATUS(std::string_view arg)
{
    static constexpr std::array<std::string_view, 4> schalter = {"u1", "u2", "u3", "u4"};
    // An unknown argument also clears an earlier setting and answers -1.
    uebertragungsModus = 0;
    for (std::size_t i = 0; i < schalter.size(); ++i)
        if (hilfsfkt::gleichOhneGross(arg, schalter[i]))
            uebertragungsModus = static_cast<int>(i) + 1;
    return uebertragungsModus != 0 ? 0 : -1;
}
