// Writing a recording as a tab-separated text file.
#include "analysis/Aufzexport.h"

#include "parameter/Dateiauswahl.h"
#include "parameter/Datum.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/FileIo.h"

#include <algorithm>

#include <fmt/core.h>

namespace
{

// Builds the export as one string in memory: five header lines, a column head, then one line per
// sample. AUFZ_EXPORT_TEXT takes its samples from aufzPuffer and its row count from
// aufzGraphIndex, so rows not yet handed to the chart are left out. Nothing is written to disk
// here.
constexpr Text3 txtSoftware = {"Software", "Software", "Logiciel"};
constexpr Text3 txtVersion = {"Version", "Version", "Version"};
constexpr Text3 txtKartentyp = {"Kartentyp", "Card type", "Type de carte"};
constexpr Text3 txtDatum = {"Datum Aufzeichnung [TT-MM-JJ]", "Recording date [dd-mm-yy]",
                            "Date d'enregistrement [jj-mm-aa]"};
constexpr Text3 txtStart = {"Startzeit [hh:mm:ss]", "Starting time [hh:mm:ss]", "Heure de démarrage [hh:mm:ss]"};
constexpr Text3 txtZeit = {"Zeit [s]", "Time [s]", "Temps [s]"};

constexpr const char *PRODUKT = "VEXO QM4/QM5";
constexpr const char *PROGRAMM_VERSION = "1.8";

// The text is formatted with a point first and that one character is then swapped, so zahl(0.5, 3,
// 1) gives "0,500".
std::string zahl(double v, int dezimalen, int komma)
{
    std::string t = fmt::format("{:.{}f}", v, dezimalen);
    if (komma)
        if (auto p = t.find('.'); p != std::string::npos)
            t[p] = ',';
    return t;
}

// Drops the character before the bracket as well: "Strom [A]" becomes "Strom". A name starting
// with '[' stays whole.
std::string kopfName(const std::string &name)
{
    const auto p = name.find('[');
    return p != std::string::npos && p >= 1 ? name.substr(0, p - 1) : name;
}

std::string kopf()
{
    std::string datum;
    MAKE_DATE(datum, aufzDatum.sv());
    // Without a valid slot the card type stays empty, as the number would index outside kartentyp.
    const bool slot = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN;
    std::string t;
    t += fmt::format("{}: {}\n", TXT(txtSoftware), PRODUKT);
    t += fmt::format("{}: {}\n", TXT(txtVersion), PROGRAMM_VERSION);
    t += fmt::format("{}: {}\n", TXT(txtKartentyp), slot ? std::string(kartentyp[QM4_nummer].sv()) : "");
    t += fmt::format("{}: {}\n", TXT(txtDatum), datum);
    t += fmt::format("{}: {}\n", TXT(txtStart), aufzZeit.sv());
    return t;
}

} // namespace

std::string AUFZ_EXPORT_TEXT(const AufzKanalTexte &texte, std::span<const double> offset, int spalten, int komma)
{
    std::string t = kopf() + TXT(txtZeit);
    std::array<double, AUFZ_SPALTEN> faktor{};
    int j = 0;
    for (int c = 0; c < AUFZ_SPALTEN; ++c) {
        const auto k = static_cast<std::size_t>(c);
        if (aufzKanalAktiv[k] == 0)
            continue;
        t += fmt::format("\t{} {}", kopfName(texte.name[k]), texte.einheit[k]);
        // j counts channels in use, matching the packed columns of aufzPuffer: with channels 0 and
        // 3 active, faktor[1] belongs to channel 3.
        if (j < AUFZ_SPALTEN)
            faktor[static_cast<std::size_t>(j++)] = 3.0 * sigAufzAufl[k];
    }
    // Bounds the value columns by the factors filled and the offsets supplied, since both are
    // indexed below.
    const int n = std::clamp(spalten, 0, std::min(j, static_cast<int>(offset.size())));
    const int zeilen = std::clamp(aufzGraphIndex, 1, AUFZ_ZEILEN);
    for (int r = 0; r < zeilen; ++r) {
        t += '\n';
        t += zahl(r * sigAufzSTime, 3, komma);
        for (int s = 0; s < n; ++s) {
            const auto ss = static_cast<std::size_t>(s);
            t += '\t';
            // A sample of 120 with offset 20 and scale 0.5 gives (120 - 20) * 1.5 = 150.
            t += zahl((aufzPuffer[static_cast<std::size_t>(r)][ss] - offset[ss]) * faktor[ss], 6, komma);
        }
    }
    return t;
}
