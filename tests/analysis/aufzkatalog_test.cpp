/*
 * Builds the list of recordable signals from global card data and checks its rows, its row
 * look-ups and the texts derived from it. The tests share one pattern: they set globals such as
 * card type, axis count, units and the current slot QM4_nummer, call gebaut() to fill the
 * fixture's list, then compare rows or texts. The list is a snapshot, so changed card data shows
 * up in its rows only after another gebaut(). The text functions read the globals at the time of
 * the call, so units, axis names and language may change without a rebuild.
 */
#include "parameter/Aufzkatalog.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "analysis/Vorgabewerte.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Aufzkatalog : public ::testing::Test
{
  protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override { zuruecksetzen(); }
    // Runs before and after each test because this state is global: without the second run, a card
    // type or network set here would leak into whichever test follows in the same process.
    static void zuruecksetzen()
    {
        sprache = 0;
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        kartentypNr.fill('0');
        for (auto &r : regzufkt)
            r.fill('0');
        for (auto &r : reglertyp)
            r.fill('0');
        achsAnzahl.fill(1);
        wegEinheit.fill(0);
        lastDrEinheit.fill(0);
        for (auto &h : hwKonfig)
            h = "010100111A20XXXX";
        for (auto &n : achsname)
            n = "";
        sigAufzTyp.fill(0);
        // Drops a network that a test has set up, so that axis numbers are again those of a single
        // card.
        NETZACHSEN_EINRICHTEN(0);
    }
    AufzKatalog katalog{};
    // Fills the fixture's own list and also returns a copy. The tests ignore the copy and read
    // katalog, which keeps its old rows until the next call.
    AufzKatalog gebaut()
    {
        LESE_AUFZ_TYPEN(katalog);
        return katalog;
    }
};

// Compares field by field instead of whole rows, so that a failure names the field and the row
// that differ.
void zeileGleich(const AufzTypEintrag &z, const AufzTypEintrag &e, int zeile)
{
    EXPECT_EQ(z.code, e.code) << "row " << zeile;
    EXPECT_EQ(z.signalNr, e.signalNr) << "row " << zeile;
    EXPECT_EQ(z.gruppe, e.gruppe) << "row " << zeile;
    EXPECT_EQ(z.auswahl, e.auswahl) << "row " << zeile;
    EXPECT_EQ(z.art, e.art) << "row " << zeile;
    EXPECT_EQ(z.einheitTyp, e.einheitTyp) << "row " << zeile;
    EXPECT_EQ(z.skalKlasse, e.skalKlasse) << "row " << zeile;
}

// The first and last row of every block of the list, on the card type that
// offers every signal.
TEST_F(Aufzkatalog, PressureCardOffersEverySignalUnderItsCode)
{
    kartentypNr[0] = '4';
    achsAnzahl[0] = 2;
    gebaut();
    struct Zeile {
        int zeile;
        AufzTypEintrag e;
    };
    // Row and code part company at row 9: codes 41 and 42 are inserted there, so from row 11 on
    // the code is the row minus 2, for example row 28 with code 26 and row 42 with code 40.
    const Zeile stichprobe[] = {
        {0, {0, 0, 0, 0, 2, 0, 13}},       {1, {1, 1, 0, 1, 2, 0, 13}},
        {2, {2, 2, 1, 0, 2, 0, 14}},       {5, {5, 5, 2, 1, 2, 0, 14}},
        {6, {6, 6, 3, -1, 2, 0, 14}},      {7, {7, 7, 4, 0, 2, 1, 15}},
        {8, {8, 8, 4, 1, 2, 1, 15}},       {9, {41, 41, 11, 0, 2, 1, 15}},
        {10, {42, 42, 11, 1, 2, 1, 15}},   {11, {9, 9, 5, 1000, 3, -1, 0}},
        {28, {26, 26, 5, 1017, 3, -1, 0}}, {29, {27, 27, 6, 1000, 3, -1, 0}},
        {34, {32, 32, 6, 1005, 3, -1, 0}}, {35, {33, 33, 7, 0, 2, 2, 11}},
        {36, {34, 34, 7, 1, 2, 2, 11}},    {37, {35, 35, 8, 1004, 2, 3, 12}},
        {40, {38, 38, 8, 1007, 2, 3, 12}}, {41, {39, 39, 9, -1, 2, 2, 1}},
        {42, {40, 40, 10, -1, 2, 2, 1}},
    };
    for (const Zeile &z : stichprobe)
        zeileGleich(katalog[z.zeile], z.e, z.zeile);
    for (const AufzTypEintrag &z : katalog)
        EXPECT_EQ(z.signalNr, z.code);
}

TEST_F(Aufzkatalog, OtherCardTypesLackTheSecondPressureSet)
{
    // Types '4' and '7' are left out because they have tests of their own. The rows 9 and 10 stay
    // in the list as -1 entries, so the rows behind them do not move up and code 40 is still in
    // row 42.
    for (char typ : {'0', '1', '2', '3', '5', '6', '8'}) {
        kartentypNr[0] = typ;
        gebaut();
        zeileGleich(katalog[9], {-1, -1, -1, -1, -1, -1, -1}, 9);
        zeileGleich(katalog[10], {-1, -1, -1, -1, -1, -1, -1}, 10);
        for (int i = 0; i < ANZ_AUFZ_SIGNALE; ++i) {
            if (i != 9 && i != 10) {
                EXPECT_EQ(katalog[i].signalNr, katalog[i].code) << typ << " row " << i;
            }
        }
        EXPECT_EQ(katalog[42].code, 40);
    }
}

TEST_F(Aufzkatalog, SpecialControllerRecordsNothing)
{
    kartentypNr[0] = '7';
    gebaut();
    for (int i = 0; i < ANZ_AUFZ_SIGNALE; ++i)
        zeileGleich(katalog[i], {-1, -1, -1, -1, -1, -1, -1}, i);
    // With no available row left, the look-up still answers 0, so a caller gets a valid index but
    // a row full of -1.
    EXPECT_EQ(STRUCT_INDEX(katalog, 0), 0);
    EXPECT_EQ(STRUCT_INDEX(katalog, 17), 0);
}

// Lists the groups in row order and merges only neighbouring rows of one group. Rows with a
// negative group are skipped, which covers both missing signals and hidden ones.
std::vector<int> sichtbareGruppen(const AufzKatalog &k)
{
    std::vector<int> g;
    for (const AufzTypEintrag &z : k)
        if (z.gruppe >= 0 && (g.empty() || g.back() != z.gruppe))
            g.push_back(z.gruppe);
    return g;
}

TEST_F(Aufzkatalog, HiddenGroupsByCardTypeFunctionsAndAxes)
{
    kartentypNr[0] = '3';
    gebaut();
    // One axis and a function digit of '0' hide groups 3 and 4; group 11 is missing because this
    // card type has no second pressure set.
    EXPECT_EQ(sichtbareGruppen(katalog), (std::vector<int>{0, 1, 2, 5, 6, 7, 8, 9, 10}));
    // A hidden row keeps its code and number.
    EXPECT_EQ(katalog[6].code, 6);
    EXPECT_EQ(katalog[6].signalNr, 6);
    EXPECT_EQ(katalog[7].signalNr, 7);

    regzufkt[0][0] = '1';
    achsAnzahl[0] = 2;
    gebaut();
    EXPECT_EQ(sichtbareGruppen(katalog), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    regzufkt[0][0] = '0';
    achsAnzahl[0] = 1;
    kartentypNr[0] = '4';
    gebaut();
    // The pressure card shows group 4 even with one axis, while group 3 stays hidden. Group 11
    // stands between 4 and 5 because its rows are 9 and 10.
    EXPECT_EQ(sichtbareGruppen(katalog), (std::vector<int>{0, 1, 2, 4, 11, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Aufzkatalog, CatalogueOfTheCurrentSlot)
{
    QM4_nummer = 5;
    kartentypNr[5] = '4';
    gebaut();
    EXPECT_EQ(katalog[9].code, 41);
    // Slot 4 still has type '0' from the reset, so the rebuild must drop the rows that slot 5
    // offered.
    QM4_nummer = 4;
    gebaut();
    EXPECT_EQ(katalog[9].code, -1);
}

TEST_F(Aufzkatalog, RowLookUps)
{
    kartentypNr[0] = '3';
    gebaut();
    EXPECT_EQ(STRUCT_INDEX(katalog, 9), 11);
    EXPECT_EQ(STRUCT_INDEX(katalog, 40), 42);
    EXPECT_EQ(STRUCT_INDEX(katalog, 41), 0); // not on this card: the first available row
    EXPECT_EQ(STRUCT_INDEX(katalog, -1), 9); // the first unavailable row matches -1
    EXPECT_EQ(SIG_AUFZ_TYP(katalog, 3, -1), 6);
    // Looks up by group and selection: group 5 starts at row 11 with selection 1000, so 1017 is
    // row 11 + 17 = 28, its last one. 1018 therefore finds nothing and gives -1, not row 0 as
    // STRUCT_INDEX would.
    EXPECT_EQ(SIG_AUFZ_TYP(katalog, 5, 1017), 28);
    EXPECT_EQ(SIG_AUFZ_TYP(katalog, 8, 1004), 37);
    EXPECT_EQ(SIG_AUFZ_TYP(katalog, 12, 0), -1);
    EXPECT_EQ(SIG_AUFZ_TYP(katalog, 5, 1018), -1);
}

TEST_F(Aufzkatalog, GroupNamesInThreeLanguages)
{
    const Text3 erste = {"Sollwert", "Preset value", "Valeur de consigne"};
    const Text3 letzte = {"Druck-Istwert2", "Press.Actual Val.2", "Pression Val.actuelle 2"};
    const Text3 dritte = {"Gleichl.Regeldif", "Synchronism diff.", "Diff. de synchronisme"};
    // The global language is the loop counter and ends at 3, outside the three languages. The
    // short names below are indexed directly and do not depend on it; TearDown sets it back to 0.
    for (sprache = 0; sprache < 3; ++sprache) {
        EXPECT_STREQ(AUFZ_AUSWAHL_TEXT(0), erste[sprache]);
        EXPECT_STREQ(AUFZ_AUSWAHL_TEXT(3), dritte[sprache]);
        EXPECT_STREQ(AUFZ_AUSWAHL_TEXT(11), letzte[sprache]);
        EXPECT_STREQ(AUFZ_AUSWAHL_TEXT(-1), "[?]");
        EXPECT_STREQ(AUFZ_AUSWAHL_TEXT(12), "[?]");
    }
    EXPECT_STREQ(aufzGruppenNamen[0].kurz[2], "Val.consigne");
    EXPECT_STREQ(aufzGruppenNamen[3].kurz[0], "Gl.Lauf Regeldiff.");
    EXPECT_STREQ(aufzGruppenNamen[11].kurz[1], "Press.Actual2");
}

// Starts from a marker text, so a call that leaves its output untouched shows up as "vorher"
// instead of passing for an empty unit.
std::string einheit(int typ, int auswahl)
{
    std::string t = "vorher";
    KANAL_EINHEIT(t, typ, auswahl);
    return t;
}

TEST_F(Aufzkatalog, UnitTexts)
{
    wegEinheit[1] = 1;
    // A selection of -1 takes the unit of axis 0.
    EXPECT_EQ(einheit(0, -1), "[m]");
    EXPECT_EQ(einheit(0, 1), "[mm]");
    EXPECT_EQ(einheit(0, 2), "[?]");
    reglertyp[0][1] = '3';
    wegEinheit[1] = 4;
    EXPECT_EQ(einheit(0, 1), "[N]");
    lastDrEinheit[0] = 1;
    EXPECT_EQ(einheit(1, 0), "[mbar]");
    EXPECT_EQ(einheit(1, 1000), "[?]");
    EXPECT_EQ(einheit(2, -1), "[V]");
    // Selections from 1000 pick a character of this string: '0' at position 0 gives volts, '1' at
    // position 1 gives milliamperes and 'X' at position 2 is unknown. Position 8 holds '0' too,
    // yet 1008 is refused, so the range ends at 1007.
    hwKonfig[0] = "01X0000000000000";
    EXPECT_EQ(einheit(3, 1000), "[V]");
    EXPECT_EQ(einheit(3, 1001), "[mA]");
    EXPECT_EQ(einheit(3, 1002), "[?]");
    EXPECT_EQ(einheit(3, 1007), "[V]");
    EXPECT_EQ(einheit(3, 1008), "[?]");
    EXPECT_EQ(einheit(3, 0), "[?]");
    // Type -1 means a signal without a unit and gives an empty text; other unknown types give
    // "[?]".
    EXPECT_EQ(einheit(-1, 1003), "");
    EXPECT_EQ(einheit(-2, 0), "[?]");
}

TEST_F(Aufzkatalog, UnitIndexOutsideItsTableGivesTheUnknownUnit)
{
    wegEinheit[0] = 5;
    lastDrEinheit[0] = 6;
    EXPECT_EQ(einheit(0, 0), "[?]");
    EXPECT_EQ(einheit(1, 0), "[?]");
    wegEinheit[0] = -1;
    EXPECT_EQ(einheit(0, 0), "[?]");
    // A negative slot must be caught before it is used as an index, for the axis units and for the
    // hardware string alike.
    QM4_nummer = -1;
    EXPECT_EQ(einheit(0, 0), "[?]");
    EXPECT_EQ(einheit(3, 1000), "[?]");
}

// In a network the units are those of the current card's own axes.
TEST_F(Aufzkatalog, UnitsOfTheCurrentCardsAxesInANetwork)
{
    QM4_nummer = 2;
    NETZACHSEN_EINRICHTEN(1, "3020");
    ASSERT_EQ(NR_NETZ_ACHSE(2, 1, 0), 3);
    wegEinheit[1] = 2;
    wegEinheit[3] = 1;
    lastDrEinheit[2] = 3;
    // Selection 1 on slot 2 is network axis 3, so index 1 gives millimetres; taking the selection
    // itself as the axis would read index 2. The pressure unit is stored per slot.
    EXPECT_EQ(einheit(0, 1), "[mm]");
    EXPECT_EQ(einheit(1, 0), "[psi]");
    QM4_nummer = 1; // a slot without network axes
    EXPECT_EQ(einheit(0, 0), "[?]");
}

struct Kanaltexte {
    std::string auswahl, einheit;
};

Kanaltexte texte(const AufzKatalog &k, int kanal)
{
    Kanaltexte t{"vorher", "vorher"};
    EXPECT_EQ(AUFZ_ZUSATZ_EINH_TEXT(t.auswahl, t.einheit, k, kanal), 0);
    return t;
}

TEST_F(Aufzkatalog, ChannelTexts)
{
    gebaut();
    // These are codes, not rows: 12 is row 14 with selection 1003, shown as "Nr. 4", and 36 is row
    // 38 with selection 1005, shown as "Nr. 6". The '1' at position 5 of the hardware string makes
    // the latter milliamperes.
    sigAufzTyp = {1, 12, 39, 6, 30, 36};
    wegEinheit[1] = 1;
    hwKonfig[0] = "0000010000000000";
    const char *axis2[] = {"Achse 2", "Axis 2", "Axe 2"};
    const char *nr4[] = {"Nr. 4", "Nr. 4", "No. 4"};
    for (sprache = 0; sprache < 3; ++sprache) {
        Kanaltexte t = texte(katalog, 0);
        EXPECT_EQ(t.auswahl, axis2[sprache]);
        EXPECT_EQ(t.einheit, "[mm]");
        t = texte(katalog, 1);
        EXPECT_EQ(t.auswahl, nr4[sprache]);
        EXPECT_EQ(t.einheit, "");
    }
    sprache = 0;
    Kanaltexte t = texte(katalog, 2);
    EXPECT_EQ(t.auswahl, "");
    EXPECT_EQ(t.einheit, "[V]");
    t = texte(katalog, 3);
    EXPECT_EQ(t.auswahl, "");
    EXPECT_EQ(t.einheit, "[m]");
    t = texte(katalog, 4);
    EXPECT_EQ(t.auswahl, "Nr. 4");
    t = texte(katalog, 5);
    EXPECT_EQ(t.auswahl, "Nr. 6");
    EXPECT_EQ(t.einheit, "[mA]");
}

TEST_F(Aufzkatalog, ChannelOutsideItsTableOrUnknownSignal)
{
    gebaut();
    for (int kanal : {-1, 6}) {
        Kanaltexte t = texte(katalog, kanal);
        EXPECT_EQ(t.auswahl, "");
        EXPECT_EQ(t.einheit, "[?]");
    }
    sigAufzTyp[0] = 99; // the first available row: code 0, axis 0
    Kanaltexte t = texte(katalog, 0);
    EXPECT_EQ(t.auswahl, "Achse 1");
    EXPECT_EQ(t.einheit, "[m]");
    kartentypNr[0] = '7';
    gebaut();
    // The look-up falls back to row 0, which is now all -1, so both texts are empty rather than
    // "[?]".
    t = texte(katalog, 0);
    EXPECT_EQ(t.auswahl, "");
    EXPECT_EQ(t.einheit, "");
}

TEST_F(Aufzkatalog, AxisNamesInTheChannelText)
{
    gebaut();
    sigAufzTyp[0] = 3;
    achsname[1] = "Hubwerk   ";
    EXPECT_EQ(texte(katalog, 0).auswahl, "Hubwerk");
    EXPECT_EQ(achsname[1].sv(), "Hubwerk"); // the blanks are cut in the stored name
    // A name of blanks only counts as no name and falls back to the numbered axis.
    achsname[1] = "   ";
    EXPECT_EQ(texte(katalog, 0).auswahl, "Achse 2");
    // The placeholder is recognised only in capitals; this spelling is shown like an ordinary
    // name.
    achsname[1] = "<<default>>";
    EXPECT_EQ(texte(katalog, 0).auswahl, "<<default>>");

    achsname[1] = "<<DEFAULT>>";
    int karte = 0, achse = 0;
    short erste = 0;
    // The expected text depends on whether the program's own look-up knows axis 1. The other three
    // results are only there to satisfy the call.
    bool vorhanden = QM4_NR_ACHS_NR(&karte, &achse, &erste, 1, 0) == 1;
    EXPECT_EQ(texte(katalog, 0).auswahl, vorhanden ? "Achse2" : "Axis invalid");
}

TEST_F(Aufzkatalog, AxisNameOfTheCurrentCardInANetwork)
{
    QM4_nummer = 2;
    NETZACHSEN_EINRICHTEN(1, "3020");
    gebaut();
    sigAufzTyp[0] = 1;
    achsname[1] = "Fremd";
    achsname[3] = "Eigen";
    EXPECT_EQ(texte(katalog, 0).auswahl, "Eigen");
}

} // namespace
