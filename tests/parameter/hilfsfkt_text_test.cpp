/*
 * Exercises the text, conversion, array and command-line helpers, mostly by running tables of
 * inputs through one function each. The helpers hand back a status or count as return value and
 * the real result through a reference, a pointer or a global. The tests therefore check both, and
 * several preset the output to a value the helper would not produce, to see that it is written
 * even on failure. Apart from the two mode globals in the last test, the cases share no state.
 */
#include "parameter/Hilfsfkt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace
{
// Serves both trimming tests, but result differs in meaning: the remaining length for spaces, and
// for zeros 1 if decimals remain or 0 for a whole number. In both, -1 means that nothing is left.
struct Trimmen {
    const char *text;
    int maxLen;
    const char *expected;
    int result;
};

TEST(DelTrailingSpace, CutsAndTrims)
{
    // The text is cut to maxLen first and trimmed afterwards: "abc def" cut to 4 is "abc ", which
    // leaves "abc". A negative length empties the text.
    const Trimmen cases[] = {
        {"ab  ", 10, "ab", 2}, {"   ", 10, "", -1}, {"abc def", 4, "abc", 3},
        {"", 5, "", -1},       {"abc", -1, "", -1}, {" a b ", 29, " a b", 4},
    };
    for (const Trimmen &c : cases) {
        // The helper edits its argument in place, so each case works on a copy.
        std::string text = c.text;
        EXPECT_EQ(c.result, DEL_TRAILING_SPACE(text, c.maxLen)) << c.text;
        EXPECT_EQ(c.expected, text) << c.text;
    }
}

TEST(DelTrailingZero, RemovesDecimalZeros)
{
    // Zeros go only behind a decimal point, so "120" stays whole. A point left without decimals
    // goes too, and ".000" becomes "0" rather than an empty text. "1.2300" is cut to "1.23" and
    // then has nothing to trim.
    const Trimmen cases[] = {
        {"12.50", 29, "12.5", 1}, {"12.000", 29, "12", 0},  {".000", 29, "0", 0},
        {"5", 29, "5", 0},        {"", 29, "", -1},         {"120", 29, "120", 0},
        {"1.2300", 4, "1.23", 1}, {"-0.50", 29, "-0.5", 1}, {"abc", 0, "", -1},
    };
    for (const Trimmen &c : cases) {
        std::string text = c.text;
        EXPECT_EQ(c.result, DEL_TRAILING_ZERO(text, c.maxLen)) << c.text;
        EXPECT_EQ(c.expected, text) << c.text;
    }
}

TEST(AsciiToAnsi, MapsCardCharacters)
{
    // 0x23 is '#', the substitute for codes without a counterpart. The input is reduced to its low
    // byte, so 0x181 acts as 0x81 and -1 as 0xFF.
    const std::array<std::array<int, 2>, 12> cases = {{
        {0x81, 0xFC},
        {0xB3, 0x23},
        {0x41, 0x41},
        {0x14, 0xB6},
        {0x15, 0xA7},
        {0x7C, 0xA6},
        {0x7F, 0x23},
        {0x9E, 0x23},
        {0xE6, 0xB5},
        {0xFD, 0x94},
        {0x181, 0xFC}, // only the low byte counts
        {-1, 0x23},
    }};
    for (const auto &c : cases)
        EXPECT_EQ(c[1], ASCII_TO_ANSI(c[0])) << std::hex << c[0];
    // 54 codes map to something other than '#'.
    EXPECT_EQ(54, std::count_if(zeichenTabelle.begin(), zeichenTabelle.end(),
                                [](unsigned char c) { return c != '#'; }));
}

TEST(HexZeichen, RecognisesDigitsWithTheLenientLetterTest)
{
    // Letters with the top bit set, 0xC1 to 0xC6 and 0xE1 to 0xE6, pass as well. The cast prints
    // them as 193 and up even where char is signed.
    for (char c : std::string("09AFaf\xC1\xC6\xE1\xE6"))
        EXPECT_EQ(1, IST_HEX_ZEICHEN(c)) << int(static_cast<unsigned char>(c));
    // These lie next to the accepted ranges: '/' before '0', ':' after '9', '@' before 'A', 'G'
    // after 'F'.
    for (char c : std::string("Gg /:@\xC7\x80"))
        EXPECT_EQ(0, IST_HEX_ZEICHEN(c)) << int(static_cast<unsigned char>(c));
    EXPECT_EQ(9, HEX_ZEICHEN_TO_INT('9'));
    EXPECT_EQ(10, HEX_ZEICHEN_TO_INT('a'));
    EXPECT_EQ(15, HEX_ZEICHEN_TO_INT('F'));
}

// In the good cases result is the number of blanks skipped; -1 is a bad character and -2 more than
// eight digits.
struct Hex {
    const char *text;
    int result, value;
};

TEST(HexStringToInt, ReadsUpToEightDigitsWithoutOverflow)
{
    // Eight digits fill all 32 bits, so from 80000000 on the value is negative. Blanks do not
    // separate numbers: "DEAD BEEF" is read as one.
    const Hex cases[] = {
        {" 1F ", 2, 31},
        {"12345678 9", -2, 0},
        {"123456789", -2, 0},
        {"1G", -1, 0},
        {"", 0, 0},
        {"ffff", 0, 0xFFFF},
        {"7FFFFFFF", 0, INT_MAX},
        {"80000000", 0, INT_MIN},
        {"FFFFFFFF", 0, -1},
        {"DEAD BEEF", 1, static_cast<int>(0xDEADBEEFu)},
    };
    for (const Hex &c : cases) {
        // Preset so that the 0 expected after a failure proves that the function wrote it.
        int value = 12345;
        EXPECT_EQ(c.result, HEX_STRING_TO_INT(c.text, &value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
}

TEST(BinArrayToInt, FirstFlagIsTheHighestBit)
{
    const int flags[] = {1, 0, 1};
    EXPECT_EQ(5, BIN_ARRAY_TO_INT(flags, 3));
    EXPECT_EQ(0, BIN_ARRAY_TO_INT(flags, 0));
    EXPECT_EQ(0, BIN_ARRAY_TO_INT(flags, 4)); // beyond the array
    const int state[] = {7, 0};               // non-zero counts as 1
    EXPECT_EQ(2, BIN_ARRAY_TO_INT(state, 2));
    // One element more than an int has bits, so the call with 33 is refused for the bit count and
    // not for the array length.
    std::array<int, 33> ones{};
    ones.fill(1);
    EXPECT_EQ(-1, BIN_ARRAY_TO_INT(ones, 32));
    EXPECT_EQ(0, BIN_ARRAY_TO_INT(ones, 33));
}

TEST(BinStringToInt, LastCharacterIsBitZero)
{
    EXPECT_EQ(5, BIN_STRING_TO_INT("101"));
    // The 'x' counts as a set bit: 4 + 2 = 6.
    EXPECT_EQ(6, BIN_STRING_TO_INT("1x0"));
    EXPECT_EQ(-1, BIN_STRING_TO_INT(std::string(32, '1')));
    EXPECT_EQ(0, BIN_STRING_TO_INT(std::string(33, '1')));
}

struct Feld {
    int value, plus, width, zeroPad, rightAlign;
    const char *expected;
    int result;
};

TEST(IntToString, WritesTheField)
{
    // Padding zeros go between sign and digits. A number wider than its field is replaced by
    // asterisks and returns 0, so cut-off digits cannot pass for a value. Width 0 means as wide as
    // needed.
    const Feld cases[] = {
        {42, 0, 0, 0, 0, "42", 2},     {42, 1, 0, 0, 0, "+42", 3},
        {-7, 0, 5, 1, 1, "-0007", 5},  {-7, 0, 5, 0, 1, "   -7", 5},
        {7, 1, 5, 1, 1, "+0007", 5},   {7, 0, 5, 0, 0, "7    ", 5},
        {12345, 0, 3, 0, 1, "***", 0}, {INT_MIN, 0, 0, 0, 0, "-2147483648", 11},
    };
    for (const Feld &c : cases) {
        std::string out;
        EXPECT_EQ(c.result, INT_TO_STRING(out, c.value, c.plus, c.width, c.zeroPad, c.rightAlign))
            << c.expected;
        EXPECT_EQ(c.expected, out);
    }
    std::string out;
    // The width is limited to 100.
    EXPECT_EQ(100, INT_TO_STRING(out, 1, 0, 500, 0, 1));
}

TEST(IntArrays, FindDuplicatesSortAndSearch)
{
    const int values[] = {4, 7, 4, 7};
    int i = -1, j = -1;
    // The pair with the lowest first index is reported: the 4 at 0 and 2, before the 7 at 1 and 3.
    EXPECT_EQ(1, TEST_INT_ARRAY_DOPPEL(values, 4, 0, &i, &j));
    EXPECT_EQ(0, i);
    EXPECT_EQ(2, j);
    EXPECT_EQ(1, TEST_INT_ARRAY_DOPPEL(values, 99, 1, &i, &j)); // end beyond the array
    EXPECT_EQ(1, i);
    EXPECT_EQ(3, j);
    // The end is exclusive: only 4 and 7 are compared. Without a duplicate both indexes are reset
    // to 0.
    EXPECT_EQ(0, TEST_INT_ARRAY_DOPPEL(values, 2, 0, &i, &j));
    EXPECT_EQ(0, i);
    EXPECT_EQ(0, j);

    std::array<int, 5> sortiert = {3, 1, 5, 2, 4};
    // Order 0 sorts downwards; an order of 2 or a negative count is refused.
    EXPECT_EQ(0, SORT_INT_ARRAY(sortiert, 5, 0));
    EXPECT_EQ((std::array<int, 5>{5, 4, 3, 2, 1}), sortiert);
    EXPECT_EQ(-1, SORT_INT_ARRAY(sortiert, -1, 0));
    EXPECT_EQ(-1, SORT_INT_ARRAY(sortiert, 5, 2));

    // The search bounds are inclusive, so 5 is the last valid index here. pos is both the start
    // and the place of the hit.
    const short reihe[] = {1, 3, 3, 3, 8, 9};
    int pos = 0;
    EXPECT_EQ(1, SUCHE_IN_INT_ARRAY(&pos, reihe, 8, 0, 5, 0, 0, 0));
    EXPECT_EQ(4, pos);
    pos = 0;
    // With these two flags set the return value counts the hits, three here, and pos names the
    // first.
    EXPECT_EQ(3, SUCHE_IN_INT_ARRAY(&pos, reihe, 3, 0, 5, 1, 1, 0));
    EXPECT_EQ(1, pos);
    pos = 5;
    // The last flag searches downwards, so from 5 the first 3 met is the one at index 3.
    EXPECT_EQ(1, SUCHE_IN_INT_ARRAY(&pos, reihe, 3, 0, 5, 0, 0, 1));
    EXPECT_EQ(3, pos);
    EXPECT_EQ(0, SUCHE_IN_INT_ARRAY(&pos, reihe, 4, 0, 5, 1, 0, 0));
    pos = 0;
    EXPECT_EQ(-1, SUCHE_IN_INT_ARRAY(&pos, reihe, 3, 0, 6, 0, 0, 0)); // range past the end
    // A start outside the range is refused as well.
    pos = 7;
    EXPECT_EQ(-1, SUCHE_IN_INT_ARRAY(&pos, reihe, 3, 0, 5, 0, 0, 0));

    int r = RANDOM_INT();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 99);
}

struct Schalter {
    const char *arg;
    int result, mode;
};

TEST(CommandLine, ModemAndTransferSwitches)
{
    const Schalter modem[] = {{"m1", 0, -1}, {"M2", 0, 1}, {"m3", -1, 0}, {"m1x", -1, 0}, {"", -1, 0}};
    for (const Schalter &c : modem) {
        // A preset no switch can produce: a rejected argument must reset the mode to 0, not leave
        // the old one.
        modemModus = 99;
        EXPECT_EQ(c.result, MODEM_STATUS(c.arg)) << c.arg;
        EXPECT_EQ(c.mode, modemModus) << c.arg;
    }
    // The letter may have either case, and the argument must be exactly two characters long.
    const Schalter trans[] = {{"u4", 0, 4}, {"U1", 0, 1}, {"u5", -1, 0}, {"u", -1, 0}, {"u22", -1, 0}};
    for (const Schalter &c : trans) {
        uebertragungsModus = 99;
        EXPECT_EQ(c.result, TRANS_STATUS(c.arg)) << c.arg;
        EXPECT_EQ(c.mode, uebertragungsModus) << c.arg;
    }
}
} // namespace
