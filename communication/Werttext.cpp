// Stored values to value texts and back, the wire form of texts, and the
// number texts of the card.
#include "communication/Werttext.h"
#include "communication/Linkspur.h"

#include "communication/Sendetext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include <fmt/core.h>

namespace werttext
{
namespace
{

// Converts program values to the texts that travel in `wert` and back. PAR_TO_WERT formats one
// value by its type and fills one position; WERT_TO_PAR parses a position into the caller's
// memory. Numbers leave through DEZ_RUNDEN and come in through zahlLesen, while texts pass
// STRING_AUFBEREITEN in both directions, mode 1 out and mode 0 in. A scale factor divides on the
// way out and multiplies on the way in, so both calls need the same factor from SKAL_FAKTOR.
constexpr char ESC = '\x1B';
constexpr int WERT_ZEICHEN = WERT_LAENGE - 1;
constexpr int ZEICHEN_LESEN = 4; // a character value is read from at most 4 characters
constexpr int ZEICHEN_MAX = 207; // and stored as '0' + at most 207
constexpr double KEIN_FAKTOR = -1.0;

std::string_view ohneBlanks(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    return t;
}

void nichtEmpfangenSetzen(int position)
{
    wert.setzen(position, std::string_view(&WERT_NICHT_EMPFANGEN, 1));
}

// The exact comparison works because -1.0 is handed on as a constant and not computed. A true
// factor of -1.0 would count as none.
bool hatFaktor(double scale)
{
    return scale != KEIN_FAKTOR;
}

int textAusWert(void *value, int maxLen, int position)
{
    if (maxLen < 1)
        return 1;
    std::string s(wert[position]);
    STRING_AUFBEREITEN(s, 0);
    const std::string voll = EMPFANGSTEXT(s);
    const std::string text = EMPFANGSTEXT(s, static_cast<std::size_t>(maxLen));
    zeichenSetzen(static_cast<char *>(value), static_cast<std::size_t>(maxLen), text);
    return text.size() < voll.size() ? 1 : 0;
}

// Reads a number and stores the character that many places after '0': "5" gives '5', and "250" is
// clamped to 207, which gives 48 + 207 = 255, the highest byte value. A negative number also ends
// at 207. On 2, c is left as it was.
int zeichenAusWert(char &c, std::string_view text)
{
    int n = 0;
    // The NaN test needs the whole text and so comes before the cut: the first four nines alone
    // would read as 9999 and be stored as 207.
    if (IST_NAN_ERSATZ(text) || !WERT_ALS_INT(text.substr(0, ZEICHEN_LESEN), n))
        return 2;
    int r = 0;
    if (n < 0 || n > ZEICHEN_MAX) {
        n = ZEICHEN_MAX;
        r = 1;
    }
    c = static_cast<char>('0' + n);
    return r;
}

} // namespace
} // namespace werttext

bool IST_NAN_ERSATZ(std::string_view text)
{
    return text.size() == static_cast<std::size_t>(werttext::WERT_ZEICHEN) &&
           text.find_first_not_of('9') == std::string_view::npos;
}

namespace werttext
{
namespace
{
// The number at the start of text (after blanks and a '+').
template <class T> bool zahlLesen(std::string_view text, T &ziel)
{
    text = ohneBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T v{};
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (fehler != std::errc())
        return false;
    // from_chars also reads "inf" and "nan" as valid reals; they stop here, before ziel is
    // touched.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v))
            return false;
    ziel = v;
    return true;
}
} // namespace
} // namespace werttext

bool WERT_ALS_INT(std::string_view text, int &n)
{
    return werttext::zahlLesen(text, n);
}

bool WERT_ALS_REAL(std::string_view text, double &x)
{
    return werttext::zahlLesen(text, x);
}

int DEZ_RUNDEN(std::string &text, double value, int decimals, int maxLen)
{
    text.clear();
    // "inf" and "nan" have no point and are short enough to pass the length test below, so they
    // are refused first.
    if (!std::isfinite(value))
        return WERT_PASST_NICHT;
    const int stellen = decimals >= 0 && decimals <= 10 ? decimals : 6;
    std::string voll = fmt::format("{:.{}f}", value, stellen);
    // Cutting decimals rounds; cutting digits before the point sends another number.
    const std::size_t punkt = std::min(voll.find('.'), voll.size());
    // With 12345.6 the point is at index 5: maxLen 4 is refused, maxLen 5 passes and only decimals
    // are lost. A minus sign counts as a place, and a text without a point counts whole.
    if (maxLen < 0 || punkt > static_cast<std::size_t>(maxLen))
        return WERT_PASST_NICHT;
    text = std::move(voll);
    return DEL_TRAILING_ZERO(text, maxLen);
}

// Mode 0 reverses mode 1, but a text of one blank goes out as a lone ESC, just like an empty text,
// and so comes back empty.
int STRING_AUFBEREITEN(std::string &text, int mode)
{
    switch (mode) {
    case 1:
        if (text.empty())
            text.assign(1, werttext::ESC);
        else
            std::replace(text.begin(), text.end(), ' ', werttext::ESC);
        break;
    case 0:
        if (text.size() == 1 && text[0] == werttext::ESC)
            text.clear();
        else
            std::replace(text.begin(), text.end(), werttext::ESC, ' ');
        break;
    case 2:
        for (char &c : text)
            c = static_cast<char>(ASCII_TO_ANSI(static_cast<unsigned char>(c)));
        break;
    default:
        break;
    }
    return 0;
}

int PAR_TO_WERT(const void *value, int type, double scale, int decimals, int position, int feldLaenge)
{
    std::string text;
    switch (type) {
    case TYP_TEXT: {
        // strnlen bounds the search for the NUL to the bytes that feld characters can take, so a
        // full buffer without one is not read past that.
        const char *s = static_cast<const char *>(value);
        const std::size_t feld =
            feldLaenge > 0 ? static_cast<std::size_t>(feldLaenge) : werttext::WERT_ZEICHEN;
        // The store holds feld characters, in UTF-8.
        text = SENDETEXT_BEREINIGEN(std::string_view(s, strnlen(s, feld * UTF8_JE_ZEICHEN)), feld);
        STRING_AUFBEREITEN(text, 1);
        break;
    }
    case TYP_ZEICHEN:
        text.assign(1, *static_cast<const char *>(value));
        break;
    case TYP_INT:
        text = std::to_string(*static_cast<const int *>(value));
        break;
    case TYP_DOUBLE: {
        const double v = *static_cast<const double *>(value);
        const bool skaliert = werttext::hatFaktor(scale);
        // With a factor the caller's decimals give way to SKALIERT_DEZIMALEN. A value of 5 with
        // scale 0.01 becomes "500"; a scale of 0 makes the quotient infinite or NaN, which
        // DEZ_RUNDEN refuses.
        if (DEZ_RUNDEN(text, skaliert ? v / scale : v, skaliert ? SKALIERT_DEZIMALEN : decimals,
                       DOUBLE_TEXT_LAENGE) == WERT_PASST_NICHT) {
            werttext::nichtEmpfangenSetzen(position);
            linkSpur(fmt::format("{} (does not fit its field, not sent)", v));
            return WERT_PASST_NICHT;
        }
        break;
    }
    default:
        break;
    }
    wert.setzen(position, text);
    linkSpur(EMPFANGSTEXT(text)); // the wire's bytes as text
    return 0;
}

int WERT_TO_PAR(void *value, int type, double scale, int maxLen, int position)
{
    if (wert.nichtEmpfangen(position) || value == nullptr)
        return 2;
    const std::string_view text = wert[position];
    int r = 0;
    switch (type) {
    case TYP_TEXT:
        r = werttext::textAusWert(value, maxLen, position);
        linkSpur(static_cast<const char *>(value));
        return r;
    case TYP_ZEICHEN:
        r = werttext::zeichenAusWert(*static_cast<char *>(value), text);
        break;
    case TYP_INT: {
        int n = 0;
        if (IST_NAN_ERSATZ(text) || !WERT_ALS_INT(text, n))
            return 2;
        *static_cast<int *>(value) = n;
        break;
    }
    case TYP_DOUBLE: {
        double x = 0.0;
        if (!WERT_ALS_REAL(text, x))
            return 2;
        *static_cast<double *>(value) = werttext::hatFaktor(scale) ? x * scale : x;
        break;
    }
    default:
        return 2;
    }
    if (r != 2)
        linkSpur(std::string(text));
    return r;
}

// The two neutral results differ for PAR_TO_WERT: -1.0 means no factor and keeps the caller's
// decimals, while 1.0 counts as a factor and switches to six decimals.
double SKAL_FAKTOR(int kind, int index)
{
    const bool achse = index >= 0 && index < ANZ_NETZACHSEN;
    switch (kind) {
    case 0:
        return werttext::KEIN_FAKTOR;
    case 1:
        return f_sspg;
    case 2:
        return f_magnetstrom;
    case 3:
        return f_schwelle;
    case 4:
        return f_sollstrom;
    case 5:
        return f_sollistof;
    case 6:
        return f_prozent;
    case 7:
        return f_sollspg;
    case 8:
        return f_korr_u_i;
    case 9:
        return f_schliesschwelle;
    case 10:
        return f_regelzyklus;
    case 11:
        return f_s12bit;
    case 12:
        return f_ana_aufl_int;
    case 13:
        return f_ana_aufl_int_15_bit;
    case 14:
        return achse ? istAufl[index] : 1.0;
    case 15:
        return achse && (drIstGruppe == 0 || drIstGruppe == 1) ? lastDrAufl[index][drIstGruppe] : 1.0;
    default:
        return 1.0;
    }
}

int MAKE_STR_DIGEINAUS(std::string &text, std::span<int> values, int length, int direction)
{
    const int n = std::clamp(length, 0, static_cast<int>(values.size()));
    // A span shorter than length cuts the job and is reported as -1; a negative length counts as 0
    // and is no error.
    int r = n < length ? -1 : 0;
    if (direction == 1) {
        text.clear();
        for (int i = 0; i < n; ++i) {
            const int v = values[static_cast<std::size_t>(i)];
            if (v < 0 || v > 2)
                r = -1;
            text.push_back(static_cast<char>('0' + (v >= 0 && v <= 2 ? v : 2)));
        }
        return r;
    }
    if (direction != 0)
        return -1;
    // Only the first m values are written: "01" with length 3 sets two values, leaves the third as
    // it was and returns -1.
    const int m = std::min(n, static_cast<int>(text.size()));
    if (m < n)
        r = -1;
    for (int i = 0; i < m; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '2')
            r = -1;
        values[static_cast<std::size_t>(i)] = c >= '0' && c <= '2' ? c - '0' : 2;
    }
    return r;
}
