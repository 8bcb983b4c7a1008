// The recording memory's scaling and export: automatic scaling within the
// dictionary's limits, conversion of stored rows, transfer vectors from
// bad scales, discarding, the cursor row and the export text.
#include "analysis/Aufzanzeige.h"
#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzexport.h"
#include "communication/Aufztransfer.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Starts each test from an empty buffer with channel 0 alone active, scale 1 and offset 0, so that
// stored values and scaled values are easy to relate.
class Aufzskalierung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (auto &z : aufzPuffer)
            z.fill(0.0);
        aufzKanalAktiv = {1, 0, 0, 0, 0, 0};
        sigAufzAufl.fill(1.0);
        sigAufzOffset.fill(0.0);
        aufzKanalSkal.fill(0);
        aufzLeseIndex = aufzGraphIndex = 0;
        sprache = 0;
    }
    // Writes one value per row into column 0 and sets both row counters to the number written.
    // Rows beyond that keep earlier values, so only the counters mark where the data ends.
    static void spalte0(std::initializer_list<double> werte)
    {
        int r = 0;
        for (double v : werte)
            aufzPuffer[r++][0] = v;
        aufzLeseIndex = aufzGraphIndex = r;
    }
};

TEST_F(Aufzskalierung, AutoScalingCentresTheDrawnRowsWithinTheLimits)
{
    struct Fall {
        std::initializer_list<double> werte;
        double aufl, offset;
        double neueAufl, neuerOffset;
    };
    // The new offset is the old one minus old scale times mean times 3: 0 - 1 * 0.5 * 3 = -1.5 in
    // the first case. In the last, about -3000001.5 is held at -999999. The flat case has a range
    // of only 0.0005 and keeps its scale of 2.
    const Fall faelle[] = {
        {{0.2, 0.5, 0.8}, 1.0, 0.0, 0.4, -1.5},           // half range 0.3 per division: 0.4
        {{0.5, 0.5005}, 2.0, 1.0, 2.0, 1.0 - 2.0 * 0.50025 * 3}, // flat: only the offset moves
        {{-1e6, 1e6}, 1e6, 0.0, 999999, 0.0},             // a scale beyond the maximum is held there
        {{1e6, 1e6 + 1}, 1.0, 0.0, 0.6, -999999},         // and so is the offset
    };
    for (const Fall &f : faelle) {
        spalte0(f.werte);
        sigAufzAufl[0] = f.aufl;
        sigAufzOffset[0] = f.offset;
        AUFZ_AUTO_SKALIERUNG({1, 1, 1, 1, 1, 1}, 1);
        EXPECT_NEAR(sigAufzAufl[0], f.neueAufl, 1e-9) << "scale " << f.aufl;
        EXPECT_NEAR(sigAufzOffset[0], f.neuerOffset, 1e-6) << "scale " << f.aufl;
    }
    spalte0({0.2, 0.8});
    AUFZ_AUTO_SKALIERUNG({0, 1, 1, 1, 1, 1}, 1);
    // 0.6 is left over from the last case of the loop, so this check depends on the loop having
    // run before it.
    EXPECT_EQ(sigAufzAufl[0], 0.6) << "a hidden channel keeps its scale";
}

TEST_F(Aufzskalierung, StoredRowsAreConvertedOnlyWithUsableFactors)
{
    spalte0({1.0, 2.0});
    const std::array<double, 1> eins = {1.0}, null = {0.0}, zwei = {2.0}, nan = {NaN};
    // Equal old and new factors mean nothing to convert: the result is 0 and the rows stay as they
    // are.
    EXPECT_EQ(AUFZ_SPEICHER_AKTUALISIEREN(eins, null, eins, null, 1), 0);
    EXPECT_EQ(aufzPuffer[1][0], 2.0);
    EXPECT_EQ(AUFZ_SPEICHER_AKTUALISIEREN(eins, null, zwei, eins, 1), 1);
    EXPECT_EQ(aufzPuffer[1][0], 5.0) << "1 + 2 * (2 - 0)";
    // The buffer still holds the 5.0 of the conversion above. A zero old factor could not be
    // divided out, and a zero or NaN new one would destroy the stored values for good.
    for (const auto &[alt, neu] : {std::pair{null, zwei}, std::pair{zwei, null}, std::pair{zwei, nan}}) {
        EXPECT_EQ(AUFZ_SPEICHER_AKTUALISIEREN(alt, null, neu, null, 1), 0);
        EXPECT_EQ(aufzPuffer[1][0], 5.0) << "a factor of 0 or NaN leaves the column alone";
    }
}

TEST_F(Aufzskalierung, BadScalesNeverGiveInfOrNaNFactors)
{
    struct Fall {
        double aufl, offset, skal;
        double aufl_nachher;
        bool faktorNull;
    };
    // An unusable scale is replaced in the global itself by 0.001, not just for this call. In the
    // last case the scale is good but the class factor is 0: the scale stays 2.0 and the transfer
    // factor becomes 0 instead of an infinity.
    const Fall faelle[] = {{0.0, 0.0, 1.0, 0.001, false}, {NaN, 0.0, 1.0, 0.001, false}, {-5, 0.0, 1.0, 0.001, false},
                           {INF, NaN, 1.0, 0.001, false}, {2.0, 1.0, 0.0, 2.0, true}};
    f_sspg = 1.0;
    for (const Fall &f : faelle) {
        sigAufzAufl[0] = f.aufl;
        sigAufzOffset[0] = f.offset;
        aufzKanalSkal[0] = f.skal == 0.0 ? 1 : 0; // class 1 takes f_sspg
        f_sspg = f.skal;
        double faktor = 0, versatz = 0;
        AUFZ_KANAL_VEKTOR(0, faktor, versatz);
        EXPECT_TRUE(std::isfinite(faktor) && std::isfinite(versatz)) << "scale " << f.aufl;
        EXPECT_EQ(sigAufzAufl[0], f.aufl_nachher) << "scale " << f.aufl;
        EXPECT_EQ(faktor == 0.0, f.faktorNull) << "scale " << f.aufl;
    }
}

TEST_F(Aufzskalierung, DiscardingActsOnlyOnAMemoryWithData)
{
    struct Fall {
        int status;
        char online;
        int nachher;
    };
    // Only status 2 and above is discarded, and the online flag then picks the new status: 1 on
    // line, -1 off line. The lower states come back unchanged, with date and rows kept.
    for (const Fall f : {Fall{2, '1', 1}, Fall{3, '0', -1}, Fall{1, '1', 1}, Fall{0, '1', 0}, Fall{-1, '1', -1}}) {
        QM4_nummer = 0;
        onlineFlag[0] = f.online;
        aufzStatus = f.status;
        aufzDatum = "07-14-2024";
        spalte0({3.0});
        AUFZEICHNUNG_INIT();
        EXPECT_EQ(aufzStatus, f.nachher) << f.status;
        const bool verworfen = f.status >= 2;
        EXPECT_EQ(aufzDatum.sv().empty(), verworfen) << f.status;
        EXPECT_EQ(aufzPuffer[0][0], verworfen ? 0.0 : 3.0) << f.status;
    }
    onlineFlag[0] = '0';
}

TEST_F(Aufzskalierung, MaskAndCursorRows)
{
    aufzKanalAktiv = {1, 0, 1, 0, 0, 1};
    // Each active channel sets the bit of its index: channels 0, 2 and 5 give 1 + 4 + 32 = 37.
    EXPECT_EQ(AUFZ_KANAL_MASKE(), 37);
    using aufzanzeige::CURSOR_LAGE;
    EXPECT_EQ(CURSOR_LAGE(5.0, 5.0, 0.005).zeile, 999) << "held at total - sample time";
    EXPECT_EQ(CURSOR_LAGE(-1.0, 5.0, 0.005).zeile, 0);
    // 1.2526 / 0.005 is 250.52, rounded to row 251; the time returned is that of the row, 251 *
    // 0.005 = 1.255, not the one passed in.
    EXPECT_EQ(CURSOR_LAGE(1.2526, 5.0, 0.005).zeile, 251);
    EXPECT_DOUBLE_EQ(CURSOR_LAGE(1.2526, 5.0, 0.005).zeit, 1.255);
    EXPECT_EQ(CURSOR_LAGE(NaN, 5.0, 0.005).zeile, 0);
}

TEST_F(Aufzskalierung, TheExportWritesHeaderHeadAndEveryDrawnRow)
{
    // Buffer columns follow the active channels without gaps: column 0 belongs to channel 1 and
    // column 1 to channel 4. Scales and texts are still indexed by channel, offsets by column.
    aufzKanalAktiv = {0, 1, 0, 0, 1, 0};
    sigAufzAufl = {1.0, 2.0, 1.0, 1.0, 0.5, 1.0};
    sigAufzSTime = 0.01;
    aufzDatum = "07-14-2024";
    aufzZeit = "12:30:05";
    for (int r = 0; r < 250; ++r) {
        aufzPuffer[r][0] = r / 1000.0;
        aufzPuffer[r][1] = 1.0;
    }
    aufzGraphIndex = 250;
    AufzKanalTexte texte;
    // The unit in brackets is cut from the name and the separate unit text put in its place, so
    // the head reads "Position mm".
    texte.name[1] = "Position [mm]";
    texte.einheit[1] = "mm";
    texte.name[4] = "Druck";
    texte.einheit[4] = "bar";
    const std::array<double, 2> offset = {0.0, 0.25};
    const std::string t = AUFZ_EXPORT_TEXT(texte, offset, 2, 1);
    EXPECT_NE(t.find("Datum Aufzeichnung [TT-MM-JJ]: 14-07-2024\n"), std::string::npos);
    EXPECT_NE(t.find("Startzeit [hh:mm:ss]: 12:30:05\nZeit [s]\tPosition mm\tDruck bar\n"), std::string::npos);
    // Row 1 holds 0.001 and 1.0: (0.001 - 0) * 3 * 2 = 0.006 and (1 - 0.25) * 3 * 0.5 = 1.125. The
    // last argument of the export picks the decimal comma.
    EXPECT_NE(t.find("\n0,010\t0,006000\t1,125000"), std::string::npos) << "(v - offset) * 3 * scale, comma";
    // No line break follows the last row, so the text ends on the final digit of 1,125000.
    EXPECT_EQ(t.back(), '0');
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 5 + 250);
    EXPECT_NE(t.rfind("\n2,490\t"), std::string::npos) << "the last row is 249";
    aufzGraphIndex = 0;
    const std::string leer = AUFZ_EXPORT_TEXT(texte, offset, 2, 0);
    EXPECT_EQ(std::count(leer.begin(), leer.end(), '\n'), 5 + 1) << "an empty recording still has row 0";
    EXPECT_NE(leer.find("\n0.000\t0.000000\t1.125000"), std::string::npos) << "decimal point";
}

} // namespace
