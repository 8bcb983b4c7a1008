// Limits, defaults, steps, the axis resolutions and the rounding pass.
#include "communication/Linkglobals.h"
#include "parameter/Grenztabelle.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Basislagen.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace
{

// Single-card operation on slot 0 with both axes; everything put back after.
class Grenzwerte : public Grenzwertlage<::testing::Test>
{
  protected:
    Meldungsmitschrift meldungen;
};

// A number read back through the parameter's own type.
struct Zahl {
    // Neither start value matches an expected one: -9 is no answer of the select functions, and
    // NaN compares unequal to everything.
    int ergebnis = -9;
    double wert = std::numeric_limits<double>::quiet_NaN();
};

// F writes through a void pointer, so the buffer must have the parameter's own type; the entry's
// typ picks it. The start values -12345 and '?' show up in wert if F writes nothing. Use it only
// for numbers that have an entry, since e is not checked, and not for text parameters, which would
// end up in the one-character branch.
template <int (*F)(void *, int, int)> Zahl lesen(int nr)
{
    Zahl z;
    const ParEintrag *e = PAR_EINTRAG(nr);
    if (e->typ == TYP_INT) {
        int i = -12345;
        z.ergebnis = F(&i, nr, 0);
        z.wert = i;
    } else if (e->typ == TYP_DOUBLE) {
        double d = -12345;
        z.ergebnis = F(&d, nr, 0);
        z.wert = d;
    } else {
        char c = '?';
        z.ergebnis = F(&c, nr, 0);
        // A character is kept as its code, so '3' reads back as 51 and can be compared with a
        // character literal.
        z.wert = c;
    }
    return z;
}
Zahl minimum(int nr)
{
    return lesen<SELECT_PAR_MIN>(nr);
}
Zahl maximum(int nr)
{
    return lesen<SELECT_PAR_MAX>(nr);
}
Zahl vorgabe(int nr)
{
    return lesen<SELECT_PAR_DEFAULT>(nr);
}

// Expected row for one parameter. Character parameters give their limits as character literals,
// which become codes here: '0' is 48.
struct ZeilenFall {
    int nr;
    double min, max, def, schritt;
    int dez; // -9: no step
};

// Reads fixed rows back through the public select functions. Rows whose values depend on the axis,
// card or version are left to the tests of the rules below.
TEST_F(Grenzwerte, TableSample)
{
    // clang-format off
    const ZeilenFall faelle[] = {
        {8, 0, 1, 1, 0, -9},          {10, -1, 255, 1, 0, -9},        {12, 0, 100, 0, 0, -9},
        {19, '0', '1', '0', 0, -9},   {31, '0', '2', '0', 0, -9},     {32, 0, 952, 150, 1, 4},
        {35, 0, 1802, 700, 1, 4},     {36, -20, 20, 0, 0.1, 2},       {39, 20, 250, 100, 1, 2},
        {40, -500, 500, 0, 0, -9},    {43, '0', '1', '1', 0, -9},     {55, 0, 999999, 100, 0.001, 6},
        {63, 4, 9, 9, 0, -9},         {66, 0.1, 99999, 100, 0.001, 6}, {67, -999999, 99999, 0, 0.001, 6},
        {68, 0.01, 99999, 1, 0.01, 6}, {74, 0.01, 500, 10, 0.01, 2},  {78, 0, 500, 100, 0.01, 2},
        {85, 0, 100000, 10, 0.01, 6}, {95, 0, 999999, 0.5, 0.01, 3},  {96, 0, 0, 0, 0, -9},
        {99, 0, 30, 0, 0.01, 2},      {106, -400000, 400000, -1000, 0.1, 6}, {111, 0, 99999, 100, 0.1, 6},
        {161, 0, 1, 1, 0, -9},        {171, -1, 10, 1, 0, -9},        {176, 0.002, 60, 0.01, 0.001, 0},
        {179, 0, 1, 1, 0, -9},        {184, -2, 10, 0, 0, -9},        {185, -400000, 400000, 0, 0.001, 6},
        {189, 0, 60, 0, 0.01, 2},     {202, 1, 100, 10, 1, 2},        {208, 0, 100, 1, 0.01, 2},
        {304, -5, 9, 0, 0, -9},       {312, 0.000001, 100000, 1, 0.01, 10}, {317, 0.0000001, 100000, 0.001, 0.01, 14},
        {320, 1, 100, 1, 0, -9},      {322, 0.0000001, 0.0001, 0.0000011920928955, 0, -9},
        {323, 0.000001, 0.001, 0.00030517578125, 0, -9}, {324, 100000, 1000000, 838860.8, 0, -9},
        {325, 1000, 10000, 3276.8, 0, -9}, {351, -40000, 400000, 0, 0, -9},
    };
    // clang-format on
    for (const ZeilenFall &f : faelle) {
        EXPECT_EQ(minimum(f.nr).ergebnis, 1) << f.nr;
        EXPECT_DOUBLE_EQ(minimum(f.nr).wert, f.min) << f.nr;
        EXPECT_DOUBLE_EQ(maximum(f.nr).wert, f.max) << f.nr;
        EXPECT_EQ(vorgabe(f.nr).ergebnis, 1) << f.nr;
        EXPECT_DOUBLE_EQ(vorgabe(f.nr).wert, f.def) << f.nr;
        double schritt = -1;
        // The same -9 that marks a row without a step is the start value here. For such a row the
        // call must answer 0 and leave dez alone, so one comparison covers both cases; a real 0,
        // as in row 176, stays distinct.
        int dez = -9;
        EXPECT_EQ(SELECT_STEP_PREC(&schritt, &dez, f.nr, 0), f.dez == -9 ? 0 : 1) << f.nr;
        EXPECT_EQ(dez, f.dez) << f.nr;
        if (f.dez != -9) {
            EXPECT_DOUBLE_EQ(schritt, f.schritt) << f.nr;
        }
    }
}

// Checks table and parameter list against each other in both directions: each listed number finds
// a row, the sizes agree, and each row has a parameter entry whose type suits its limits. A new
// parameter therefore needs its row in the table as well.
TEST_F(Grenzwerte, EveryRowFitsItsParameter)
{
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        EXPECT_NE(GRENZ_ZEILE(parNummern[i]), nullptr) << parNummern[i];
    }
    EXPECT_EQ(grenzTabelle().size(), static_cast<std::size_t>(ANZ_PARAMETER));
    for (const GrenzZeile &z : grenzTabelle()) {
        const ParEintrag *e = PAR_EINTRAG(z.nummer);
        ASSERT_NE(e, nullptr) << z.nummer;
        // These two are images addressed one position at a time, so their limits are single
        // characters although the type need not be TYP_ZEICHEN.
        bool bild = z.nummer == 131 || z.nummer == 151;
        for (const GrenzWert *w : {&z.min, &z.max, &z.vorgabe}) {
            switch (w->art) {
            case GrenzArt::Zahl:
                EXPECT_TRUE(e->typ == TYP_INT || e->typ == TYP_DOUBLE) << z.nummer;
                break;
            case GrenzArt::Zeichen:
                EXPECT_TRUE(e->typ == TYP_ZEICHEN || bild) << z.nummer;
                break;
            case GrenzArt::Text:
            case GrenzArt::TextSprache:
            case GrenzArt::NichtsDazu:
                EXPECT_EQ(e->typ, TYP_TEXT) << z.nummer;
                break;
            default:
                break;
            }
        }
        // 181 is exempt: it answers a step of 1, but the rounding pass leaves its value alone.
        if (z.schritt.minimum > 0 && z.nummer != 181) {
            EXPECT_EQ(e->typ, TYP_DOUBLE) << z.nummer; // the rounding pass relies on it
        }
    }
    EXPECT_EQ(GRENZ_ZEILE(20), nullptr);
    EXPECT_EQ(GRENZ_ZEILE(331), nullptr);
}

// The target must be the storage the parameter really has, here std::string for 1 and a Text of
// fitting length for the others, because the functions only receive a void pointer.
TEST_F(Grenzwerte, TextsAndCharacters)
{
    std::string name = "alt";
    EXPECT_EQ(SELECT_PAR_MIN(&name, 1, 0), 1);
    EXPECT_EQ(name, "alt"); // answered, nothing written
    EXPECT_EQ(SELECT_PAR_DEFAULT(&name, 1, 0), 1);
    EXPECT_EQ(name, "");

    // The default axis name follows the global language: 0 gives the German text, 1 the English
    // and 2 the French.
    Text<19> achse;
    const char *namen[] = {"A__chse", "A__xis", "A__xe"};
    for (int s = 0; s < 3; ++s) {
        sprache = s;
        EXPECT_EQ(SELECT_PAR_DEFAULT(&achse, 4, 0), 1);
        EXPECT_EQ(achse.sv(), namen[s]);
    }
    Text<16> hw;
    EXPECT_EQ(SELECT_PAR_MIN(&hw, 5, 0), 1);
    EXPECT_EQ(hw.sv(), "000000000A100000");
    EXPECT_EQ(SELECT_PAR_MAX(&hw, 5, 0), 1);
    EXPECT_EQ(hw.sv(), "111111111C2XXXXX");
    EXPECT_EQ(SELECT_PAR_DEFAULT(&hw, 5, 0), 1);
    EXPECT_EQ(hw.sv(), "010100111A20XXXX");
    Text<8> flash;
    // Minimum and default are independent: this text has no minimum, so the answer is 0, yet its
    // default is filled in.
    EXPECT_EQ(SELECT_PAR_MIN(&flash, 6, 0), 0);
    EXPECT_EQ(SELECT_PAR_DEFAULT(&flash, 6, 0), 1);
    EXPECT_EQ(flash.sv(), "success");
    Text<17> netz;
    EXPECT_EQ(SELECT_PAR_DEFAULT(&netz, 7, 0), 1);
    EXPECT_EQ(netz.sv(), "30000000000000000");

    Text<32> bild;
    bild = "0000";
    // Only the addressed character is written, without a terminator after it, so the neighbours
    // stay: '2' at position 2 turns "0000" into "0020".
    EXPECT_EQ(SELECT_PAR_DEFAULT(&bild[2], 131, 0), 1); // one position of the image
    EXPECT_EQ(bild.sv(), "0020");
    EXPECT_EQ(SELECT_PAR_MAX(&bild[0], 151, 0), 1);
    EXPECT_EQ(bild.sv(), "2020");
}

// An answer of 0 also promises that the target is untouched, which the 77 shows. It covers
// parameters lacking just that value, numbers without a row, and a null target even where a
// minimum exists, as for 8.
TEST_F(Grenzwerte, NumbersWithoutAValueAnswerZero)
{
    int i = 77;
    EXPECT_EQ(SELECT_PAR_DEFAULT(&i, 23, 0), 0);
    EXPECT_EQ(i, 77);
    EXPECT_EQ(SELECT_PAR_MIN(&i, 13, 0), 0);
    EXPECT_EQ(SELECT_PAR_MIN(&i, 20, 0), 0);  // not a parameter
    EXPECT_EQ(SELECT_PAR_MIN(&i, 332, 0), 0); // a card text, not in the set
    EXPECT_EQ(SELECT_PAR_MIN(&i, -1, 0), 0);
    EXPECT_EQ(SELECT_PAR_MIN(nullptr, 8, 0), 0);
    EXPECT_EQ(i, 77);
}

// Some limits and defaults are worked out from the current selection when they are read, so each
// block sets the globals its rule looks at and then asks again.
TEST_F(Grenzwerte, RulesOfTheCurrentAxisAndCard)
{
    // One controller type per axis: '1' on axis 0 allows up to 4, '3' on axis 1 up to 5.
    reglertyp[0] = {'1', '3'};
    EXPECT_EQ(maximum(51).wert, 4);
    nrAktiveAchse = 1;
    EXPECT_EQ(maximum(51).wert, 5);
    EXPECT_EQ(vorgabe(64).wert, 7);
    nrAktiveAchse = 0;
    EXPECT_EQ(vorgabe(64).wert, 5);
    // The second load-pressure set shares the first one's input where card
    // types 2 and 3 hold it; the card with 26 inputs, whose check counts
    // both sets, and a card of no known type give it a sensor of its own.
    for (const char typ : std::string_view("012345678")) {
        kartentypNr[0] = typ;
        const bool geteilt = typ == '2' || typ == '3';
        for (const int achse : {0, 1}) {
            nrAktiveAchse = achse;
            drIstGruppe = 0;
            EXPECT_EQ(vorgabe(64).wert, achse == 0 ? 5 : 7) << typ;
            drIstGruppe = 1;
            // For axis 1 with the second set, card type '2' gives input 7, as with the first set,
            // while type '5' gives input 3.
            EXPECT_EQ(vorgabe(64).wert, geteilt ? (achse == 0 ? 5 : 7) : (achse == 0 ? 1 : 3)) << typ;
        }
    }
    drIstGruppe = 0;
    nrAktiveAchse = 0;
    kartentypNr[0] = '0';

    // The version character decides: '8' raises the maximum to 14, '7' keeps 10. '/' comes just
    // before '0' in ASCII and also gets 10, so a character that is no digit does not open the
    // larger range.
    for (int nr : {52, 56}) {
        versionNr[0] = '7';
        EXPECT_EQ(maximum(nr).wert, 10) << nr;
        versionNr[0] = '8';
        EXPECT_EQ(maximum(nr).wert, 14) << nr;
        versionNr[0] = '/';
        EXPECT_EQ(maximum(nr).wert, 10) << nr;
    }

    kartentypNr[0] = '5';
    EXPECT_EQ(vorgabe(18).wert, '3');
    kartentypNr[0] = '4';
    EXPECT_EQ(vorgabe(18).wert, '0');

    // The default of 9 is the selected card number itself. The selection goes back to 0 because
    // the per-card values set in this test belong to slot 0.
    QM4_nummer = 9;
    EXPECT_EQ(vorgabe(9).wert, 9);
    QM4_nummer = 0;

    struct {
        int typ;
        double min, max, def;
    } const aufl[] = {{5, 0.1, 1000, 10},    {4, 0.1, 1000, 10},   {9, 0.1, 1000, 10},
                      {10, 0.001, 10, 0.01}, {3, 0.001, 10, 0.01}, {-1, 0.001, 10, 0.01}};
    // The limits of 59 follow the signal type of this axis. Types 4, 5 and 9 get the wide range
    // with default 10; 3, 10 and even -1 get the fine one with default 0.01.
    nrAktA = 1;
    for (const auto &f : aufl) {
        istSigTyp[1] = f.typ;
        EXPECT_DOUBLE_EQ(minimum(59).wert, f.min) << f.typ;
        EXPECT_DOUBLE_EQ(maximum(59).wert, f.max) << f.typ;
        EXPECT_DOUBLE_EQ(vorgabe(59).wert, f.def) << f.typ;
    }
}

// A rule that needs a card or axis must answer 0 when the selected number is out of range. Each
// selection is put back before the next is spoiled, so that only one cause is tested at a time.
TEST_F(Grenzwerte, RulesRefuseASelectionOutOfRange)
{
    QM4_nummer = 16;
    EXPECT_EQ(maximum(51).ergebnis, 0);
    EXPECT_EQ(maximum(52).ergebnis, 0);
    EXPECT_EQ(vorgabe(18).ergebnis, 0);
    EXPECT_EQ(vorgabe(56).ergebnis, 0);
    QM4_nummer = 0;
    nrAktA = 32;
    EXPECT_EQ(minimum(59).ergebnis, 0);
    double s = 0;
    // The step of 81 depends on the axis resolution, so axis 32 makes it fail. The decimals
    // pointer may be null, as the successful call below shows.
    EXPECT_EQ(SELECT_STEP_PREC(&s, nullptr, 81, 0), 0);
    EXPECT_EQ(SELECT_STEP_PREC(&s, nullptr, 32, 0), 1); // a fixed step needs no axis
    nrAktA = 0;
    nrAktiveAchse = 2;
    EXPECT_EQ(vorgabe(64).ergebnis, 0);
}

// A hardware configuration with the signal type expected for both axes and the analog or digital
// input expected for each.
struct IstFall {
    const char *hw;
    int typ;
    int eingang0, eingang1;
};

// In these rows the first four characters and the ninth decide. With '1' in ninth place, two or
// more '0' give type 5, otherwise two or more '1' give type 8, and the axes take the first and
// second matching position. "0111..." has one '0' and '1' at 1, 2 and 3: type 8, inputs 1 and 2.
// In all other rows the result is type 2 with inputs 8 and 9.
TEST_F(Grenzwerte, ActualValueDefaultsFollowTheAnalogInputs)
{
    const IstFall faelle[] = {
        {"010100111A20XXXX", 5, 0, 2}, {"011100111A20XXXX", 8, 1, 2}, {"010100110A20XXXX", 2, 8, 9},
        {"0X1X00111A20XXXX", 2, 8, 9}, // too few declared inputs
        {"000100111A20XXXX", 5, 0, 1}, {"100000111A20XXXX", 5, 1, 2}, {"011000111A20XXXX", 5, 0, 3},
        {"111000111A20XXXX", 8, 0, 1}, {"X110X0111A20XXXX", 8, 1, 2}, {"0X0XX0111A20XXXX", 5, 0, 2},
        {"10X1X0111A20XXXX", 8, 0, 3}, {"00XX00111A20XXXX", 5, 0, 1}, {"", 2, 8, 9},
    };
    for (const IstFall &f : faelle) {
        hwKonfig[0] = f.hw;
        for (int achse = 0; achse < 2; ++achse) {
            nrAktiveAchse = achse;
            EXPECT_EQ(vorgabe(56).wert, f.typ) << f.hw;
            EXPECT_EQ(vorgabe(57).wert, achse == 0 ? f.eingang0 : f.eingang1) << f.hw << " axis " << achse;
        }
    }
    hwKonfig[0] = "1X0XX0111A20XXXX"; // 0 and 1 once each: no analog type
    nrAktiveAchse = 1;
    EXPECT_EQ(vorgabe(57).wert, 9);
    // The '0' characters stand at positions 0 and 1, so axis 1 gets input 1.
    hwKonfig[0] = "00X1X0111A20XXXX"; // two matching: axis 1 takes the second
    EXPECT_EQ(vorgabe(57).wert, 1);
    int w = 5;
    // 58 is not one of the numbers this function serves: it answers -1 and, unlike the refusals
    // above, sets the target to 0.
    EXPECT_EQ(SELECT_DEFAULT_IST(&w, 58), -1);
    EXPECT_EQ(w, 0);
}

// The step is the larger of the parameter's own smallest step and the resolution of the axis: 81
// starts at 0.01, so 0.001 gives 0.01 and 0.5 gives 0.5. The decimals do not follow the
// resolution. 55 has a fixed step and stays at 0.001 even with a resolution of 10.
TEST_F(Grenzwerte, StepsOfPositionValuesFollowTheResolution)
{
    struct {
        int nr;
        double aufl, schritt;
        int dez;
    } const faelle[] = {
        {81, 0.001, 0.01, 6}, {81, 0.5, 0.5, 6},      {104, 0.05, 0.1, 6},   {104, 1, 1, 6},
        {60, 0.001, 0.01, 2}, {185, 0.001, 0.001, 6}, {186, 0.001, 0.01, 6}, {55, 10, 0.001, 6},
    };
    nrAktA = 1;
    for (const auto &f : faelle) {
        aufloesungSchritt[1] = f.aufl;
        double s = 0;
        int d = 0;
        EXPECT_EQ(SELECT_STEP_PREC(&s, &d, f.nr, 0), 1) << f.nr;
        EXPECT_DOUBLE_EQ(s, f.schritt) << f.nr << " " << f.aufl;
        EXPECT_EQ(d, f.dez) << f.nr;
    }
    double s = 0;
    int d = 42;
    EXPECT_EQ(SELECT_STEP_PREC(&s, &d, 181, 0), 1);
    EXPECT_EQ(s, 1.0);
    EXPECT_EQ(d, 42); // decimals left alone
    EXPECT_EQ(SELECT_STEP_PREC(&s, &d, 131, 0), 0);
    EXPECT_EQ(SELECT_STEP_PREC(&s, &d, 40, 0), 0);
}

// Type and resolution of both axes going in; the mask of bad axes, the steps and the decimals
// coming out. In the mask 1 stands for axis 0 and 2 for axis 1.
struct AuflFall {
    int typ0;
    double aufl0;
    int typ1;
    double aufl1;
    int ergebnis;
    double schritt0, schritt1;
    int dez0, dez1;
};

// The step is the resolution rounded down to a power of ten, not below 0.001: 0.05 gives 0.01 with
// 2 decimals, and 0.0999 also gives 0.01. An analog resolution is scaled first. A bad axis falls
// back to 0.001 with 3 decimals and does not disturb the other one. The rows sit close to the
// limits: analog 1 and 500000 pass, 0.99 and 500001 do not.
TEST_F(Grenzwerte, AxisResolutionsAndTheBadAxes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const AuflFall faelle[] = {
        {0, 0.001, 0, 0.01, 0, 0.001, 0.01, 3, 2},
        {0, 0.005, 0, 0.05, 0, 0.001, 0.01, 3, 2},
        {0, 0.1, 11, 0.0999, 0, 0.1, 0.01, 1, 2},
        {5, 1000, 4, 1, 0, 0.01, 0.001, 2, 3},         // 1000 * 5/65536 = 0.0763
        {9, 500000, 6, 70000, 0, 10, 1, 0, 0},
        {0, 0.5, 0, 0.01, 1, 0.001, 0.01, 3, 2},       // a bad axis 0 is reported
        {0, 0.01, 0, 0.5, 2, 0.01, 0.001, 2, 3},
        {10, 0.01, 4, 0.5, 3, 0.001, 0.001, 3, 3},     // invalid type, analog too fine
        {15, 0.01, -1, 0.01, 3, 0.001, 0.001, 3, 3},   // types outside the table
        {0, nan, 5, 500001, 3, 0.001, 0.001, 3, 3},
        {0, 0.0009, 7, 0.99, 3, 0.001, 0.001, 3, 3},
    };
    // clang-format on
    for (const AuflFall &f : faelle) {
        istSigTyp[0] = f.typ0;
        istAufl[0] = f.aufl0;
        istSigTyp[1] = f.typ1;
        istAufl[1] = f.aufl1;
        achsDezimalen[0] = achsDezimalen[1] = 3;
        // 7 is no power of ten, so a step that was not calculated stands out.
        aufloesungSchritt[0] = aufloesungSchritt[1] = 7;
        nrAktA = 1;
        EXPECT_EQ(CALC_AUFL_SOLL_IST(), f.ergebnis) << f.typ0 << " " << f.aufl0;
        EXPECT_DOUBLE_EQ(aufloesungSchritt[0], f.schritt0) << f.aufl0;
        EXPECT_DOUBLE_EQ(aufloesungSchritt[1], f.schritt1) << f.aufl1;
        EXPECT_EQ(achsDezimalen[0], f.dez0) << f.aufl0;
        EXPECT_EQ(achsDezimalen[1], f.dez1) << f.aufl1;
    }
    EXPECT_EQ(AUFL_ACHSE_FALSCH(0) | AUFL_ACHSE_FALSCH(1), 3);
}

// The card is found from the network axis nrAktA, not from QM4_nummer: axis 2 leads to slot 3
// while slot 0 stays selected.
TEST_F(Grenzwerte, ResolutionsOfACardInTheNetwork)
{
    netzBetrieb = 1;
    netzKonfig = "30020000000000000"; // slot 3 owns network axes 2 and 3
    anzHwAchsen[3] = 2;
    achsAktiv[3] = 3;
    INIT_NETZ_ACHSEN();
    istAufl[2] = 0.01;
    istAufl[3] = 0.5;
    QM4_nummer = 0;
    nrAktiveAchse = 0;
    nrAktA = 2;
    // The mask counts axes within the card: the bad network axis 3 is the second axis of slot 3
    // and is reported as axis 1.
    EXPECT_EQ(CALC_AUFL_SOLL_IST(), AUFL_ACHSE_FALSCH(1));
    EXPECT_DOUBLE_EQ(aufloesungSchritt[3], 0.001);
    EXPECT_DOUBLE_EQ(aufloesungSchritt[2], 0.01);
    EXPECT_EQ(QM4_nummer, 0); // selection as it was
    EXPECT_EQ(nrAktA, 2);

    anzHwAchsen[3] = 1; // a one-axis card: its second axis is not looked at
    aufloesungSchritt[3] = 7;
    EXPECT_EQ(CALC_AUFL_SOLL_IST(), 0);
    EXPECT_EQ(aufloesungSchritt[3], 7);

    // Without a card for the axis the answer is -1, which differs from each mask value of 0 to 3.
    nrAktA = 4; // no card
    EXPECT_EQ(CALC_AUFL_SOLL_IST(), -1);
    nrAktA = -1;
    EXPECT_EQ(CALC_AUFL_SOLL_IST(), -1);
}

// The pass has to reach both sets and both axes whatever is selected at the moment, and leave the
// selection as it found it. Values are rounded to the nearest step: 12.3456 with step 0.01 becomes
// 12.35, and 150.6 with step 1 becomes 151.
TEST_F(Grenzwerte, RoundingPassChangesOnlyDoublesWithAStep)
{
    aufloesungSchritt[0] = 0.1;
    aufloesungSchritt[1] = 0.001;
    pAnteil[0] = {12.3456, 7.891};
    pAnteil[1] = {1.006, 2.0049};
    lastDrAufl[1] = {0.12345, 3.33333};
    regPos1[0] = 10.06;
    regPos1[1] = 10.06;
    joystOff[0] = 7;
    imin_A[0] = 150.6;
    profilAchse[0] = 3;
    drRegBereich[0] = {10.567, 1.2345};
    sigAufzAufl[0] = 1.23456;
    trigLevel = 0.12345;
    // All four selections start at 1, so a pass that left them at 0 would be noticed at the end.
    regParGruppe = 1;
    drIstGruppe = 1;
    nrAktA = 1;
    nrAktiveAchse = 1;

    PARAMETER_SKALIEREN();

    EXPECT_DOUBLE_EQ(pAnteil[0][0], 12.35);
    EXPECT_DOUBLE_EQ(pAnteil[0][1], 7.89);
    EXPECT_DOUBLE_EQ(pAnteil[1][0], 1.01);
    EXPECT_DOUBLE_EQ(pAnteil[1][1], 2.0);
    EXPECT_DOUBLE_EQ(lastDrAufl[1][0], 0.123);
    EXPECT_DOUBLE_EQ(lastDrAufl[1][1], 3.333);
    EXPECT_DOUBLE_EQ(regPos1[0], 10.1); // step of the axis's resolution
    // The finer resolution of axis 1 leaves 10.06 as it is, while the 0.1 of axis 0 moves the same
    // value to 10.1.
    EXPECT_DOUBLE_EQ(regPos1[1], 10.06);
    EXPECT_DOUBLE_EQ(imin_A[0], 151);
    EXPECT_EQ(joystOff[0], 7);
    EXPECT_EQ(profilAchse[0], 3);                 // 181 is not rounded
    EXPECT_DOUBLE_EQ(drRegBereich[0][0], 10.567); // after index 99
    EXPECT_DOUBLE_EQ(drRegBereich[0][1], 1.2345);
    EXPECT_DOUBLE_EQ(sigAufzAufl[0], 1.235);
    EXPECT_DOUBLE_EQ(trigLevel, 0.123);
    EXPECT_EQ(regParGruppe, 1);
    EXPECT_EQ(drIstGruppe, 1);
    EXPECT_EQ(nrAktA, 1);
    EXPECT_EQ(nrAktiveAchse, 1);
}

// The axis is taken from profilAchse of the profile, not from the current selection, so the same
// record is rounded differently in the two profiles.
TEST_F(Grenzwerte, RoundingPassRoundsProfileRecordsByTheirAxis)
{
    INIT_PROFILE();
    aufloesungSchritt[0] = 0.1;
    aufloesungSchritt[1] = 0.001;
    profilAchse[0] = 0;
    profilAchse[1] = 1;
    for (int p = 0; p < 2; ++p) {
        int index = 0;
        // The global record is the source for SEQUENZ_UEBERNEHMEN, so it must be filled before
        // each call.
        sequenz = Sequenz{1.23456, 2.3456, 3.4567, 4.5678, 0.456, 3, nullptr};
        ASSERT_NE(SEQUENZ_UEBERNEHMEN(SEQUENZ_ADR(p, &index)), nullptr);
    }
    PARAMETER_SKALIEREN();
    const Sequenz *a = profilListe[0];
    EXPECT_DOUBLE_EQ(a->sollPos, 1.2);
    EXPECT_DOUBLE_EQ(a->geschw, 2.3);
    EXPECT_DOUBLE_EQ(a->verz, 4.6);
    // The stop time does not follow the axis: 0.456 becomes 0.46 although the axis step is 0.1.
    EXPECT_DOUBLE_EQ(a->stopZeit, 0.46);
    EXPECT_EQ(a->seqAusg, 3);
    const Sequenz *b = profilListe[1];
    EXPECT_DOUBLE_EQ(b->sollPos, 1.235);
    // The speed has a smallest step of 0.01, so 2.3456 becomes 2.35, while the position above uses
    // the full 0.001 of the axis.
    EXPECT_DOUBLE_EQ(b->geschw, 2.35);
    EXPECT_DOUBLE_EQ(b->beschl, 3.46);
    EXPECT_TRUE(SEQUENZ_ENDE(b->naechste));
}

// The arguments are the type before the change, then the type, input and resolution the dialog
// started with; the new type is already in istSigTyp. The result is 0 when the kind stays the same
// and 1 when the resolution was set anew.
TEST_F(Grenzwerte, ChangeOfTheActualSignalKind)
{
    nrAktA = 1;
    istSigTyp[1] = 3;
    istAufl[1] = 0.004;
    EXPECT_EQ(IST_AUFLOESUNG(2, 5, 1, 400.0), 0); // digital to digital
    EXPECT_DOUBLE_EQ(istAufl[1], 0.004);

    istSigTyp[1] = 5;
    // The new type equals the second argument, so input 1 and resolution 400 are restored instead
    // of a default.
    EXPECT_EQ(IST_AUFLOESUNG(2, 5, 1, 400.0), 1); // back to the type the dialog saw
    EXPECT_EQ(istBenEing[1], 1);
    EXPECT_DOUBLE_EQ(istAufl[1], 400.0);

    istSigTyp[1] = 6;
    // Type 6 is analog like 5 but not the one the dialog saw, so 400 does not apply and the analog
    // default of 10 is used.
    EXPECT_EQ(IST_AUFLOESUNG(2, 5, 1, 400.0), 1); // off line: the default of the new kind
    EXPECT_DOUBLE_EQ(istAufl[1], 10.0);

    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty()) << "no question off line";
}

} // namespace
