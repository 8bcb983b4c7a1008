/*
 * Checks the fixed-length texts behind the parameter values: the global buffer `wert`, the
 * selection ParAuswahl and the Text helpers. Overlong input must be cut, and positions outside the
 * buffer must neither store nor return anything. `wert` outlives each test, so every test that
 * uses it first clears or formats it.
 */
#include "parameter/Parinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(Wertpuffer, ClearedTextsWithAndWithoutTheMark)
{
    WERT_LOESCHEN(1);
    for (int i = 0; i < ANZ_WERTE; ++i) {
        // The mark takes the place of the first blank: 1 + 28 characters, the same 29 as without
        // it.
        EXPECT_EQ(wert[i], "\x01" + std::string(28, ' ')) << i;
        EXPECT_TRUE(wert.nichtEmpfangen(i));
    }
    for (int markieren : {0, 2}) { // only 1 marks
        WERT_LOESCHEN(markieren);
        for (int i = 0; i < ANZ_WERTE; ++i) {
            EXPECT_EQ(wert[i], std::string(29, ' ')) << i;
            EXPECT_FALSE(wert.nichtEmpfangen(i));
        }
    }
}

TEST(Wertpuffer, WritesAreCutAndStayInTheirText)
{
    WERT_LOESCHEN(1);
    wert.setzen(3, std::string(40, 'x'));
    EXPECT_EQ(wert[3], std::string(29, 'x'));
    EXPECT_EQ(std::string(wert.c_str(3)), std::string(29, 'x'));
    EXPECT_TRUE(wert.nichtEmpfangen(4)); // the neighbour keeps its mark
    EXPECT_FALSE(wert.nichtEmpfangen(3));
    wert.setzen(3, "12.5");
    EXPECT_EQ(wert[3], "12.5");
    wert.setzen(3, "");
    EXPECT_EQ(wert[3], "");
}

TEST(Wertpuffer, PositionsOutsideTheBufferAreIgnored)
{
    WERT_FORMATIEREN();
    for (int i : {-1, ANZ_WERTE, 1000}) {
        wert.setzen(i, "lost");
        EXPECT_EQ(wert[i], "");
        EXPECT_STREQ(wert.c_str(i), "");
        EXPECT_FALSE(wert.nichtEmpfangen(i));
    }
    for (int i = 0; i < ANZ_WERTE; ++i) {
        EXPECT_EQ(wert[i], std::string(29, ' '));
    }
}

TEST(Auswahl, ClearingSelectsNothing)
{
    ParAuswahl a;
    // Filled with other values first, so that the zeros below can only come from the clearing.
    a.auswahl.fill('1');
    a.element.fill(-1);
    AUSWAHL_LOESCHEN(a);
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        EXPECT_EQ(a.auswahl[i], '0');
        EXPECT_EQ(a.element[i], 0);
    }
}

TEST(Textwert, CutToCapacityAndReadWithinTheBuffer)
{
    Text<5> t;
    EXPECT_TRUE(t.leer());
    t = "abcdefgh";
    EXPECT_EQ(t.sv(), "abcde");
    EXPECT_STREQ(t.c_str(), "abcde");
    t.setzen("xy");
    EXPECT_TRUE(t == "xy");
    // Length 3 of 4 characters: the 'd' must not be read, even though no NUL stops the reader
    // earlier.
    char roh[4] = {'a', 'b', 'c', 'd'}; // no NUL within the buffer
    EXPECT_EQ(textLesen(roh, 3), "abc");
    textSetzen(nullptr, 3, "ignored");
    EXPECT_EQ(textLesen(nullptr, 3), "");
}

} // namespace
