// The recording memory's life, its automatic scaling, the conversion of the
// stored rows and the cursor read-out.
#include "analysis/Aufzeichnung.h"

#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"

#include <algorithm>
#include <cmath>

namespace
{

// Works on the shared recording memory: empties it, fits the scales of shown channels to their
// rows, converts stored rows to new transfer vectors and reads physical values back. Columns are
// packed, so column j belongs to the j-th active channel, not to channel j. AUFZ_AUTO_SKALIERUNG
// changes only scales and offsets; the caller then derives new vectors, converts the rows with
// AUFZ_SPEICHER_AKTUALISIEREN and renews the read-out. Drawn rows are bounded by aufzGraphIndex,
// received rows by aufzLeseIndex.
constexpr double FLACH = 0.001;
constexpr double KLEINSTE_AUFL = 0.001;

double grenze(int parNr, bool maximum, double ersatz)
{
    double v = ersatz;
    if (maximum)
        SELECT_PAR_MAX(&v, parNr, 0);
    else
        SELECT_PAR_MIN(&v, parNr, 0);
    return v;
}

double begrenzt(double v, int parNr)
{
    const double lo = grenze(parNr, false, -1e300);
    const double hi = grenze(parNr, true, 1e300);
    // std::clamp would let a NaN through. A value that is not finite becomes the lower limit if
    // that is positive, else the permitted value nearest 0.
    if (!std::isfinite(v))
        return lo > 0.0 ? lo : std::clamp(0.0, lo, hi);
    return std::clamp(v, lo, hi);
}

bool brauchbar(double f)
{
    return std::isfinite(f) && f != 0.0;
}

} // namespace

void AUFZEICHNUNG_INIT()
{
    if (aufzStatus < 2)
        return;
    for (auto &zeile : aufzPuffer)
        zeile.fill(0.0);
    aufzGraphIndex = 0;
    aufzLeseIndex = 0;
    const bool online = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] == '1';
    aufzStatus = online ? 1 : -1;
    aufzDatum = "";
    aufzZeit = "";
}

int AUFZ_SPALTEN_KANAL(int spalte)
{
    int j = 0;
    for (int k = 0; k < AUFZ_SPALTEN; ++k) {
        if (aufzKanalAktiv[static_cast<std::size_t>(k)] == 0)
            continue;
        // With channels 0, 2 and 5 active, column 1 gives channel 2 and column 3 gives -1.
        if (j == spalte)
            return k;
        ++j;
    }
    return -1;
}

void AUFZ_AUTO_SKALIERUNG(const std::array<int, AUFZ_SPALTEN> &anzeige, int kanalZahl)
{
    // At least one row is taken, so row 0 is evaluated even when nothing is drawn yet.
    const int zeilen = std::clamp(aufzGraphIndex, 1, AUFZ_ZEILEN);
    for (int j = 0; j < std::min(kanalZahl, AUFZ_SPALTEN); ++j) {
        const int k = AUFZ_SPALTEN_KANAL(j);
        if (k < 0 || anzeige[static_cast<std::size_t>(k)] == 0)
            continue;
        double lo = aufzPuffer[0][static_cast<std::size_t>(j)];
        double hi = lo;
        for (int r = 1; r < zeilen; ++r) {
            const double v = aufzPuffer[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        const auto kk = static_cast<std::size_t>(k);
        const double s0 = sigAufzAufl[kk];
        if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(s0))
            continue;
        // A nearly flat signal keeps its scale, since its tiny range would blow up the noise; only
        // its offset is moved.
        if (hi - lo > FLACH) {
            double p = 0.0;
            const double neu = MSDIGIT(s0 * (hi - lo) / 2.0, &p) + p;
            sigAufzAufl[kk] = begrenzt(std::max(neu, KLEINSTE_AUFL), 174);
        }
        // Uses the old scale s0, because the rows were stored with it. The 3 matches the read
        // factor of AUFZ_ABLESUNG_INIT: with s0 = 2 and rows from -1 to 3 the offset drops by 2 *
        // 2 / 2 * 3 = 6, before the limits apply.
        sigAufzOffset[kk] = begrenzt(sigAufzOffset[kk] - s0 * (hi + lo) / 2.0 * 3.0, 175);
    }
}

int AUFZ_SPEICHER_AKTUALISIEREN(std::span<const double> alterFaktor, std::span<const double> alterVersatz,
                                std::span<const double> neuerFaktor, std::span<const double> neuerVersatz,
                                int kanalZahl)
{
    // The shortest vector sets the column count, and a negative kanalZahl counts as 0.
    const std::size_t n = std::min({alterFaktor.size(), alterVersatz.size(), neuerFaktor.size(),
                                    neuerVersatz.size(), static_cast<std::size_t>(std::max(kanalZahl, 0)),
                                    static_cast<std::size_t>(AUFZ_SPALTEN)});
    const int zeilen = std::clamp(aufzLeseIndex, 0, AUFZ_ZEILEN);
    int geaendert = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (alterFaktor[j] == neuerFaktor[j] && alterVersatz[j] == neuerVersatz[j])
            continue;
        if (!brauchbar(alterFaktor[j]) || !brauchbar(neuerFaktor[j]) || !std::isfinite(alterVersatz[j]) ||
            !std::isfinite(neuerVersatz[j]))
            continue;
        const double q = neuerFaktor[j] / alterFaktor[j];
        for (int r = 0; r < zeilen; ++r) {
            double &v = aufzPuffer[static_cast<std::size_t>(r)][j];
            // Takes off the old offset, rescales and adds the new one. With offset 1 and factor 2
            // changing to 0 and 4, a stored 5 becomes 0 + 2 * (5 - 1) = 8.
            v = neuerVersatz[j] + q * (v - alterVersatz[j]);
        }
        geaendert = 1;
    }
    return geaendert;
}

void AUFZ_ABLESUNG_INIT(AufzAblesung &a, std::span<const double> versatz)
{
    a = AufzAblesung{};
    for (std::size_t j = 0; j < std::min(versatz.size(), a.versatz.size()); ++j)
        a.versatz[j] = versatz[j];
    int j = 0;
    for (int k = 0; k < AUFZ_SPALTEN; ++k) {
        if (aufzKanalAktiv[static_cast<std::size_t>(k)] == 0)
            continue;
        // The scale is found by channel k but stored by packed column j, the order of the buffer.
        a.faktor[static_cast<std::size_t>(j)] = 3.0 * sigAufzAufl[static_cast<std::size_t>(k)];
        ++j;
    }
    a.spalten = j;
}

double AUFZ_ABLESEN(const AufzAblesung &a, int zeile, int spalte)
{
    if (zeile < 0 || zeile >= std::min(aufzGraphIndex, AUFZ_ZEILEN) || spalte < 0 || spalte >= a.spalten)
        return 0.0;
    const auto j = static_cast<std::size_t>(spalte);
    return (aufzPuffer[static_cast<std::size_t>(zeile)][j] - a.versatz[j]) * a.faktor[j];
}
