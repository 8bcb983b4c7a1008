// Value texts of the wire and the layouts of older card generations.
#include "communication/Befehle.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "tests/support/Ausgangslage.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// Checks the conversion between program values and the texts that travel on the wire, in both
// directions, and the rearranging of those texts for cards of older levels. The conversion tests
// share the table `wert`, whose texts count from position 1: PAR_TO_WERT fills a position,
// WERT_TO_PAR reads one back into a variable. The second fixture builds on the first: it describes
// a card through global variables, marks its texts by position, and lets SENDEWERT_VERSIONEN or
// LESEWERT_VERSIONEN move them in place. Because the settings are globals, the base fixture
// restores them before and after each test.
const std::string NAN_TEXT(29, '9');

class Werttext : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AUSGANGSLAGE();
        WERT_LOESCHEN(1);
        testAusgabe = 0;
    }
    void TearDown() override { AUSGANGSLAGE(); }
    // The text PAR_TO_WERT makes of a double.
    static std::string doubleText(double v, double scale, int decimals)
    {
        // EXPECT is needed here, since the ASSERT macros return without a value and do not compile
        // in a function that returns a string. A failed conversion is reported and the text is
        // still compared by the caller.
        EXPECT_EQ(PAR_TO_WERT(&v, TYP_DOUBLE, scale, decimals, 1), 0);
        return std::string(wert[1]);
    }
};

TEST_F(Werttext, TextsGoWithTheirBlanksEscapedAndControlBytesCleaned)
{
    // `feld` is the most characters the text may take; 0 sets no field, and the 34 digits are then
    // cut to 29. Tab and newline end up as the same 0x1B that stands for a blank, and an empty
    // text becomes a lone 0x1B so that it still occupies its place. The split literals are
    // deliberate: in "\x1Bb" the compiler would read the b as a further hex digit.
    struct Fall {
        const char *gespeichert;
        int feld;
        const char *draht;
    } faelle[] = {
        {"", 19, "\x1B"},
        {"Achse links", 19, "Achse\x1Blinks"},
        {"a\tb\nc", 19,
         "a\x1B"
         "b\x1B"
         "c"},
        {"0123456789012345678901234567890123", 0, "01234567890123456789012345678"},
        {"Zylinder Presse oben", 19, "Zylinder\x1BPresse\x1Bobe"}, // cut to its field
        {"Überlänge-Überlänge", 16, "\xDC"
                                    "berl\xE4nge-\xDC"
                                    "berl\xE4"}, // 16 characters, one byte each on the wire
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        EXPECT_EQ(PAR_TO_WERT(f.gespeichert, TYP_TEXT, -1.0, 0, 3, f.feld), 0);
        EXPECT_EQ(wert[3], f.draht);
    }
}

TEST_F(Werttext, NumbersGoAsTheShortestFixedPointText)
{
    // A scale of -1.0 means unscaled. The decimals are an upper bound, as trailing zeros and a
    // bare point are dropped: 0.1 with three decimals stays "0.1".
    EXPECT_EQ(doubleText(4.0, -1.0, 2), "4");
    EXPECT_EQ(doubleText(0.1, -1.0, 3), "0.1");
    EXPECT_EQ(doubleText(0.0, -1.0, 3), "0");
    EXPECT_EQ(doubleText(1250.0, -1.0, 3), "1250");
    EXPECT_EQ(doubleText(2.5, -1.0, 3), "2.5");
    EXPECT_EQ(doubleText(1.0 / 3.0, -1.0, 10), "0.3333333333");
    EXPECT_EQ(doubleText(1.0 / 3.0, -1.0, 11), "0.333333") << "outside 0..10: six places";
    EXPECT_EQ(doubleText(-2.26, -1.0, 1), "-2.3");
    EXPECT_EQ(doubleText(1.0, 3.0, 0), "0.333333") << "a scaled double takes six decimals";
    // Sending divides by the scale, so 12.5 / 0.5 gives 25. WERT_TO_PAR multiplies by it on the
    // way back.
    EXPECT_EQ(doubleText(12.5, 0.5, 1), "25");
    int i = -17;
    char c = '3';
    EXPECT_EQ(PAR_TO_WERT(&i, TYP_INT, -1.0, 0, 2), 0);
    EXPECT_EQ(wert[2], "-17");
    EXPECT_EQ(PAR_TO_WERT(&c, TYP_ZEICHEN, -1.0, 0, 2), 0);
    EXPECT_EQ(wert[2], "3");
}

TEST_F(Werttext, ADoubleWhoseDigitsDoNotFitIsNotSentCut)
{
    // 1e29 has 30 digits and -1e22 has 23 plus its sign, so their whole parts alone are too long.
    // Cutting them would send a different number, hence the error; infinity and NaN take the same
    // way out.
    for (double v : {1e29, -1e22, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(v);
        // The old text is put in first to show that a refused value also empties the position.
        // Otherwise "alt" could go out as if it were the new value.
        wert.setzen(1, "alt");
        EXPECT_EQ(PAR_TO_WERT(&v, TYP_DOUBLE, -1.0, 3, 1), WERT_PASST_NICHT);
        EXPECT_TRUE(wert.nichtEmpfangen(1));
    }
    // Sending divides by the factor, so 0.0 has to be refused before the division.
    double v = 5.0;
    EXPECT_EQ(PAR_TO_WERT(&v, TYP_DOUBLE, 0.0, 3, 1), WERT_PASST_NICHT) << "a factor not yet read";
    // Only decimals beyond the field are cut: the number stays the same.
    v = 123456789012345.123456;
    EXPECT_EQ(PAR_TO_WERT(&v, TYP_DOUBLE, -1.0, 10, 1), 0);
    // A double of this size moves in steps of 1/64, so its further decimals are not those of the
    // literal. The comparison stops after 15 digits, the point and one decimal.
    EXPECT_EQ(wert[1].substr(0, 17), "123456789012345.1");
    std::string t;
    EXPECT_EQ(DEZ_RUNDEN(t, 1234567890123456789012.0, 0, 22), 0) << "22 digits fit";
    EXPECT_EQ(DEZ_RUNDEN(t, 12345678901234567890123.0, 0, 22), WERT_PASST_NICHT);
    // `t` still held the 22 digits of the successful call, so the empty string shows that a
    // failure clears the target.
    EXPECT_EQ(t, "");
}

TEST_F(Werttext, ReceivedTextsAreStored)
{
    Text<19> name;
    name = "vorher";
    // A lone 0x1B is the wire form of the empty text and has to replace "vorher", not become a
    // blank.
    wert.setzen(4, "\x1B");
    EXPECT_EQ(WERT_TO_PAR(&name, TYP_TEXT, -1.0, 19, 4), 0);
    EXPECT_EQ(name, "");
    wert.setzen(4, "Achse\x1Blinks");
    EXPECT_EQ(WERT_TO_PAR(&name, TYP_TEXT, -1.0, 19, 4), 0);
    EXPECT_EQ(name, "Achse links");
    Text<5> kurz;
    wert.setzen(4, "abcdefgh");
    // Result 1 reports a cut text, but the first five characters are stored all the same.
    EXPECT_EQ(WERT_TO_PAR(&kurz, TYP_TEXT, -1.0, 5, 4), 1);
    EXPECT_EQ(kurz, "abcde");
    EXPECT_EQ(WERT_TO_PAR(&kurz, TYP_TEXT, -1.0, 0, 4), 1) << "no capacity known: nothing stored";
    EXPECT_EQ(kurz, "abcde");
}

TEST_F(Werttext, ReceivedNumbersAndCharacters)
{
    // `ergebnis` 0 means stored, 1 stored with a replacement value, 2 refused with the target
    // untouched. A character is stored as '0' plus the number: "12" gives 48 + 12 = 60, which is
    // '<'. Numbers outside the range, such as 300 and -1, become '0' + 207 = 255. The 29 nines are
    // refused for an int and a character but are an ordinary number for a double, so with factor 2
    // they give 2e29.
    struct Fall {
        int typ;
        const char *text;
        double faktor;
        int ergebnis;
        double erwartet; // the stored value (unchanged: 77)
    } faelle[] = {
        {TYP_INT, "42", -1.0, 0, 42},
        {TYP_INT, " -7", -1.0, 0, -7},
        {TYP_INT, "+8", -1.0, 0, 8},
        {TYP_INT, "12.9", -1.0, 0, 12},
        {TYP_INT, "abc", -1.0, 2, 77},
        {TYP_INT, "", -1.0, 2, 77},
        {TYP_INT, "99999999999", -1.0, 2, 77},
        {TYP_INT, NAN_TEXT.c_str(), -1.0, 2, 77},
        {TYP_DOUBLE, "1.5", -1.0, 0, 1.5},
        {TYP_DOUBLE, "25", 0.5, 0, 12.5},
        {TYP_DOUBLE, "-1e-3", -1.0, 0, -0.001},
        {TYP_DOUBLE, "x1", -1.0, 2, 77},
        {TYP_DOUBLE, "inf", -1.0, 2, 77},
        {TYP_DOUBLE, NAN_TEXT.c_str(), 2.0, 0, 2e29},
        {TYP_ZEICHEN, "3", -1.0, 0, '3'},
        {TYP_ZEICHEN, "12", -1.0, 0, '<'},
        {TYP_ZEICHEN, "300", -1.0, 1, '0' + 207},
        {TYP_ZEICHEN, "-1", -1.0, 1, '0' + 207},
        {TYP_ZEICHEN, "0012345", -1.0, 0, '<'}, // read from the first four characters
        {TYP_ZEICHEN, "?", -1.0, 2, 77},
        {TYP_ZEICHEN, NAN_TEXT.c_str(), -1.0, 2, 77},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << f.typ << " text '" << f.text << "'");
        wert.setzen(5, f.text);
        // 77 is the mark for "not written": it is the value the rows with result 2 expect to find
        // again.
        int i = 77;
        double d = 77;
        char c = 77;
        void *ziel = f.typ == TYP_INT      ? static_cast<void *>(&i)
                     : f.typ == TYP_DOUBLE ? static_cast<void *>(&d)
                                           : static_cast<void *>(&c);
        ASSERT_EQ(WERT_TO_PAR(ziel, f.typ, f.faktor, 0, 5), f.ergebnis);
        // The cast keeps 255 positive; where char is signed it would otherwise compare as -1.
        double gespeichert = f.typ == TYP_INT ? i : f.typ == TYP_DOUBLE ? d : static_cast<unsigned char>(c);
        EXPECT_DOUBLE_EQ(gespeichert, f.erwartet);
    }
    int i = 5;
    // Clearing from position 1 also empties position 5, which the loop filled last.
    WERT_LOESCHEN(1);
    EXPECT_EQ(WERT_TO_PAR(&i, TYP_INT, -1.0, 0, 5), 2) << "not received";
    EXPECT_EQ(i, 5);
}

TEST_F(Werttext, WireFormOfTexts)
{
    std::string t = "a b";
    // Direction 1 makes the wire form and 0 undoes it, including the lone 0x1B for an empty text.
    // Direction 2 converts the character set, and an unknown direction such as 7 leaves the text
    // alone.
    STRING_AUFBEREITEN(t, 1);
    EXPECT_EQ(t, "a\x1B"
                 "b");
    STRING_AUFBEREITEN(t, 0);
    EXPECT_EQ(t, "a b");
    t = "";
    STRING_AUFBEREITEN(t, 1);
    EXPECT_EQ(t, "\x1B");
    STRING_AUFBEREITEN(t, 0);
    EXPECT_EQ(t, "");
    t = "\x84";
    STRING_AUFBEREITEN(t, 2);
    EXPECT_EQ(static_cast<unsigned char>(t[0]), ASCII_TO_ANSI(0x84));
    t = "a b";
    STRING_AUFBEREITEN(t, 7);
    EXPECT_EQ(t, "a b");
}

// --- Old card generations ---------------------------------------------------------------

class Versionen : public Werttext
{
  protected:
    // Describes card 0 as the version functions see it. Type '4' has 26 inputs and 14 outputs, the
    // others here 18 and 6; these counts decide how the digital images are divided.
    void karte(char stufe, char typ = '1')
    {
        kommStufe[0] = stufe;
        kartentypNr[0] = typ;
        onlineFlag[0] = '1';
        anzDigEin[0] = typ == '4' ? 26 : 18;
        anzDigAus[0] = typ == '4' ? 14 : 6;
    }
    // Flags 1..n set, texts "p<position>".
    std::array<int, ANZ_WERTE> alle(int n)
    {
        // Index 0 stays unused so that flags and texts share the same positions. Since each text
        // names its original place, a later comparison shows where it was moved.
        std::array<int, ANZ_WERTE> f{};
        for (int p = 1; p <= n; ++p) {
            f[p] = 1;
            wert.setzen(p, fmt::format("p{}", p));
        }
        return f;
    }
    // Joins the flagged texts up to `letzte`, each followed by a blank. Unflagged positions are
    // skipped, so a gap does not show here and has to be checked through `f` or `wert`.
    static std::string gesendet(const std::array<int, ANZ_WERTE> &f, int letzte)
    {
        std::string s;
        for (int p = 1; p <= letzte; ++p)
            if (f[p])
                s += std::string(wert[p]) + " ";
        return s;
    }
};

TEST_F(Versionen, GroupGOfLevel6GetsTheOffsetPlace)
{
    karte('6');
    auto f = alle(9);
    int befehl = PARA_GRP_G_TO_MC, letzte = 9;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    // Position 4 is opened up and p4 to p9 move on by one, to 5 to 10. The new place carries no
    // flag because there is no value for it, which is why the joined string looks unchanged.
    EXPECT_EQ(letzte, 10);
    EXPECT_EQ(f[4], 0);
    EXPECT_EQ(gesendet(f, letzte), "p1 p2 p3 p4 p5 p6 p7 p8 p9 ");
    EXPECT_EQ(wert[5], "p4");
    EXPECT_EQ(wert[10], "p9");
}

TEST_F(Versionen, GroupDBelowLevel7LosesTheOffsetTheSelectorAndTheSetOffset)
{
    karte('6', '4');
    auto f = alle(19);
    int befehl = PARA_GRP_D_TO_MC, letzte = 19;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    // Positions 10, 11 and 17 drop out and the rest close up: 19 - 3 = 16. With only 11 positions,
    // below, just 10 and 11 are lost, leaving 9.
    EXPECT_EQ(letzte, 16);
    EXPECT_EQ(gesendet(f, letzte), "p1 p2 p3 p4 p5 p6 p7 p8 p9 p12 p13 p14 p15 p16 p18 p19 ");
    // Another card type: 11 positions, 12..19 not flagged.
    karte('6', '1');
    f = alle(11);
    letzte = 11;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 9);
    EXPECT_EQ(gesendet(f, letzte), "p1 p2 p3 p4 p5 p6 p7 p8 p9 ");
}

TEST_F(Versionen, GroupsBAndEOfOldCardsHaveNoNodeOrSetSelector)
{
    karte('7');
    auto f = alle(3);
    int befehl = PARA_GRP_B_TO_MC, letzte = 3;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    // `letzte` is the last position, not the number of texts: it is 2 although p2 alone is
    // flagged.
    EXPECT_EQ(letzte, 2);
    EXPECT_EQ(gesendet(f, letzte), "p2 ");
    karte('3', '3');
    f = alle(8);
    befehl = PARA_GRP_E_TO_MC;
    letzte = 8;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 7);
    EXPECT_EQ(gesendet(f, letzte), "p2 p3 p4 p5 p6 p7 p8 ");
    // Levels are compared as characters and go on after '9' in ASCII order, so ';' is a higher
    // level than '7'.
    karte(';', '3');
    f = alle(8);
    letzte = 8;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 8) << "the newest layout is left alone";
}

TEST_F(Versionen, OldCardsAreSentOnlyTheInputsThatChanged)
{
    karte('5');
    // Group K carries the first nine inputs and group L the other nine. The single flag of the
    // group is spread over one position per input, so `letzte` grows from 1 to 9, and the first
    // call sends them all.
    digEin[0] = "010101010101010101";
    auto f = alle(1);
    int befehl = PARA_GRP_K_TO_MC, letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 9);
    EXPECT_EQ(gesendet(f, letzte), "0 1 0 1 0 1 0 1 0 ");
    f = alle(1);
    befehl = PARA_GRP_L_TO_MC;
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "1 0 1 0 1 0 1 0 1 ");

    // Index 2 is the third input of group K, hence flag 3. Index 12 is the fourth of group L, 12 -
    // 9 + 1 = 4. The other inputs equal what was last sent and stay unflagged.
    digEin[0][2] = '1';
    digEin[0][12] = '1';
    f = alle(1);
    befehl = PARA_GRP_K_TO_MC;
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "1 ");
    EXPECT_EQ(f[3], 1);
    f = alle(1);
    befehl = PARA_GRP_L_TO_MC;
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(f[4], 1);
    EXPECT_EQ(gesendet(f, letzte), "1 ");

    // After a refresh nothing goes until an input changes; no flag, nothing at all.
    digEin[0] = "222222222222222222";
    befehl = PARA_GRP_K_TO_MC;
    // With the last argument 1 the call takes the current image as already known to the card.
    // Without it, the next call would find all nine inputs changed and send them.
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 1);
    f = alle(1);
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "");
    f = {};
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 0);

    digAus[0] = "101010";
    f = alle(1);
    befehl = PARA_GRP_M_TO_MC;
    letzte = 1;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(letzte, 6);
    EXPECT_EQ(gesendet(f, letzte), "1 0 1 0 1 0 ");
}

TEST_F(Versionen, NewerCardsTakeTheImageAsTexts)
{
    karte('6', '4');
    auto f = alle(2);
    // From this level the image goes as text from `wert`, not as single values from `digEin`. The
    // first text holds all 26 inputs and is cut to the first 18, as the other 8 travel in the
    // second. The 14 outputs further down divide into 6 and 8 in the same way.
    wert.setzen(1, "01010101010101010111111111");
    wert.setzen(2, "11111111");
    int befehl = PARA_GRP_K_TO_MC, letzte = 2;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "010101010101010101 11111111 ");
    karte('6', '1');
    f = alle(2);
    wert.setzen(1, "010101010101010101");
    letzte = 2;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "010101010101010101 ") << "no second part on 18 inputs";
    karte('6', '4');
    f = alle(2);
    wert.setzen(1, "10101010101010");
    wert.setzen(2, "10101010");
    befehl = PARA_GRP_M_TO_MC;
    letzte = 2;
    SENDEWERT_VERSIONEN(&befehl, f, &letzte, 0);
    EXPECT_EQ(gesendet(f, letzte), "101010 10101010 ");
}

TEST_F(Versionen, OldLayoutsAreReadIntoTheProgramsWithoutLosingAText)
{
    karte('7');
    QM4_nummer = 0;
    wert.setzen(1, "1"); // the old card's axis number
    // Reading is the reverse of sending: the value the old card does not know is put in from the
    // program's own variable, here `QM4_nummer`, and the received text moves from 1 to 2.
    LESEWERT_VERSIONEN(PARA_GRP_B_TO_PC, 0x20, 1);
    EXPECT_EQ(wert[1], "0");
    EXPECT_EQ(wert[2], "1");

    karte('3');
    regParGruppe = 1;
    WERT_LOESCHEN(1);
    for (int p = 1; p <= 5; ++p)
        wert.setzen(p, fmt::format("e{}", p));
    LESEWERT_VERSIONEN(PARA_GRP_E_TO_PC, 0x20, 5);
    EXPECT_EQ(wert[1], "1");
    EXPECT_EQ(wert[2], "e1");
    EXPECT_EQ(wert[6], "e5");

    // Two values are put in front here, the bus choice and the network number, so six received
    // texts end at position 8.
    karte('5');
    b_busWahl = 1;
    b_netzID[0] = 4;
    WERT_LOESCHEN(1);
    for (int p = 1; p <= 6; ++p)
        wert.setzen(p, fmt::format("b{}", p));
    LESEWERT_VERSIONEN(BUS_INFO_TO_PC, 0x20, 6);
    EXPECT_EQ(wert[1], "1");
    EXPECT_EQ(wert[2], "4");
    EXPECT_EQ(wert[3], "b1");
    EXPECT_EQ(wert[8], "b6");
}

TEST_F(Versionen, GroupDAndGOfOldCards)
{
    karte('6', '4');
    // The three places an old card leaves out, 10, 11 and 17, are filled from the program's values
    // for axis 1. `drIstGruppe` starts at 1 so that its reset to 0 can be seen; it has to agree
    // with the "0" put in at position 11.
    nrAktA = 1;
    offsetMesssys[1] = 12.345;
    lastDrOffset[1][0] = 0.5;
    drIstGruppe = 1;
    WERT_LOESCHEN(1);
    for (int p = 1; p <= 16; ++p)
        wert.setzen(p, fmt::format("d{}", p));
    LESEWERT_VERSIONEN(PARA_GRP_D_TO_PC, 0x20, 16);
    EXPECT_EQ(wert[9], "d9");
    EXPECT_EQ(wert[10], "12.35");
    EXPECT_EQ(wert[11], "0");
    EXPECT_EQ(drIstGruppe, 0);
    EXPECT_EQ(wert[12], "d10");
    EXPECT_EQ(wert[16], "d14");
    EXPECT_EQ(wert[17], "0.500");
    EXPECT_EQ(wert[18], "d15");
    EXPECT_EQ(wert[19], "d16");

    WERT_LOESCHEN(1);
    for (int p = 1; p <= 8; ++p)
        wert.setzen(p, fmt::format("g{}", p));
    LESEWERT_VERSIONEN(PARA_GRP_G_TO_PC, 0x20, 8);
    EXPECT_EQ(wert[3], "g3");
    // The old card's position 4 has no counterpart and is dropped, so g5 to g8 move down by one.
    // Position 8 must then count as not received, or g8 would be there twice.
    EXPECT_EQ(wert[4], "g5");
    EXPECT_EQ(wert[7], "g8");
    EXPECT_TRUE(wert.nichtEmpfangen(8));
}

// A digital image as its text: one character per input, '0' forced off,
// '1' forced on, '2' left free. A value or character that is none of them
// never forces an input: it becomes free, and the result says something
// was replaced; a text shorter than asked fills only its own length.
TEST_F(Werttext, DigitalImageTexts)
{
    constexpr int AUS = 0, EIN = 1, FREI = 2;
    std::array<int, 4> v = {AUS, EIN, FREI, 7};
    std::string t;
    // Direction 1 turns values into text and 0 turns text into values. With a count of 3, below,
    // the 7 is not looked at and the result is 0.
    EXPECT_EQ(MAKE_STR_DIGEINAUS(t, v, 4, 1), -1) << "7 is no input state";
    EXPECT_EQ(t, "0122") << "the input of the 7 is left free";
    EXPECT_EQ(MAKE_STR_DIGEINAUS(t, v, 3, 1), 0);
    EXPECT_EQ(t, "012");
    v = {AUS, AUS, EIN, AUS};
    t = "1x";
    EXPECT_EQ(MAKE_STR_DIGEINAUS(t, v, 3, 0), -1) << "an unknown character and a short text";
    EXPECT_EQ(v[0], EIN);
    EXPECT_EQ(v[1], FREI) << "'x' reads as a free input, not as forced";
    EXPECT_EQ(v[2], EIN) << "beyond the text: unchanged";
    EXPECT_EQ(MAKE_STR_DIGEINAUS(t, v, 2, 5), -1) << "no such direction";
    EXPECT_EQ(t, "1x");
    EXPECT_EQ(v[0], EIN) << "and nothing converted";
}

TEST_F(Werttext, ScaleFactorsByKind)
{
    f_magnetstrom = 0.5;
    f_regelzyklus = 3;
    istAufl[2] = 0.01;
    lastDrAufl[2] = {0.1, 0.2};
    drIstGruppe = 1;
    // -1.0 is the mark for "unscaled" that the conversions take. Kind 15 depends on the sensor
    // group as well, so with `drIstGruppe` 1 it gives the second entry, 0.2. An index or kind
    // outside the tables gives the neutral factor 1.0.
    EXPECT_EQ(SKAL_FAKTOR(0, 0), -1.0);
    EXPECT_EQ(SKAL_FAKTOR(2, 0), 0.5);
    EXPECT_EQ(SKAL_FAKTOR(10, 0), 3.0);
    EXPECT_EQ(SKAL_FAKTOR(14, 2), 0.01);
    EXPECT_EQ(SKAL_FAKTOR(15, 2), 0.2);
    EXPECT_EQ(SKAL_FAKTOR(14, 40), 1.0);
    EXPECT_EQ(SKAL_FAKTOR(99, 0), 1.0);
}

} // namespace
