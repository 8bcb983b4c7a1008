#include "parameter/Hilfsfkt.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string kodiert(std::string_view text, int mode)
{
    std::string code;
    EXPECT_EQ(23, STRING_KODIEREN(code, text, mode, 0));
    return code;
}

TEST(StringKodieren, EveryRowGivesBackEveryLength)
{
    const std::string alphabet = "Kennwort-0123456789~ ";
    for (int row = 0; row <= 10; ++row) {
        for (std::size_t length = 0; length <= 20; ++length) {
            std::string text = alphabet.substr(0, length);
            std::string code = kodiert(text, row);
            ASSERT_EQ(23u, code.size());
            EXPECT_EQ(code.find('\0'), std::string::npos) << "row " << row;
            std::string plain = "old";
            EXPECT_EQ(static_cast<int>(length), STRING_KODIEREN(plain, code, -2, 0));
            EXPECT_EQ(text, plain);
        }
    }
}

TEST(StringKodieren, FillsTheTextPartWithLetters)
{
    // The empty text is padded with the twenty letters; scrambling those
    // letters as a text gives the same text part.
    std::string leer = kodiert("", 4);
    std::string buchstaben = kodiert("abcdefghijklmnopqrst", 4);
    EXPECT_EQ(leer[0], buchstaben[0]);
    EXPECT_EQ(leer.substr(3), buchstaben.substr(3));
    std::string plain = "x";
    EXPECT_EQ(0, STRING_KODIEREN(plain, leer, -2, 0));
    EXPECT_EQ("", plain);
}

TEST(StringKodieren, RowFromTheClockDecodes)
{
    std::string code = kodiert("service", -1);
    std::string plain;
    EXPECT_EQ(7, STRING_KODIEREN(plain, code, -2, 0));
    EXPECT_EQ("service", plain);
}

TEST(StringKodieren, RefusesBadModesAndDamagedCodes)
{
    std::string out = "unchanged";
    EXPECT_EQ(-1, STRING_KODIEREN(out, std::string(21, 'a'), 0, 0));
    EXPECT_EQ(-1, STRING_KODIEREN(out, "abc", -3, 0));
    EXPECT_EQ(-1, STRING_KODIEREN(out, "abc", 11, 0));

    std::string code = kodiert("fifteen-letters", 2);
    EXPECT_EQ(-1, STRING_KODIEREN(out, code.substr(0, 3), -2, 0));  // fewer than 4 characters
    EXPECT_EQ(-1, STRING_KODIEREN(out, code.substr(0, 10), -2, 0)); // cut off inside the text
    std::string badRow = code;
    badRow[0] = '0';
    EXPECT_EQ(-1, STRING_KODIEREN(out, badRow, -2, 0));
    std::string badLength = code;
    badLength[1] = static_cast<char>(badLength[1] + 20); // no digit once shifted back
    EXPECT_EQ(-1, STRING_KODIEREN(out, badLength, -2, 0));
    EXPECT_EQ("unchanged", out);

    // Only the first 23 characters of a code count.
    EXPECT_EQ(15, STRING_KODIEREN(out, code + "trailing", -2, 0));
    EXPECT_EQ("fifteen-letters", out);
}

// The text is counted and scrambled in characters of the single-byte set
// the code is kept in, not in the bytes the program holds them as; a
// character that set lacks cannot be kept and is refused.
TEST(StringKodieren, CountsTheTextInCharactersOfTheSingleByteSet)
{
    struct Fall {
        std::string text;
        int laenge; // characters, -1 refused
    };
    std::string umlaute;
    for (int i = 0; i < 20; ++i)
        umlaute += "ä";
    const Fall faelle[] = {
        {umlaute, 20},                // 40 bytes in UTF-8
        {umlaute + "ö", -1},          // 21 characters
        {"Grüße, 5 € Maß", 14},       // the euro sign is one byte of the set
        {"xxxxxxxxxxxxxxxxxxxß", 20}, // the last character two bytes in UTF-8
        {"Ω", -1},                    // not in the set
        {"Pfeil →", -1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        std::string code = "unchanged";
        const int r = STRING_KODIEREN(code, f.text, 3, 0);
        if (f.laenge < 0) {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(code, "unchanged");
            continue;
        }
        ASSERT_EQ(r, 23);
        EXPECT_EQ(code.size(), 23u);
        std::string plain;
        EXPECT_EQ(STRING_KODIEREN(plain, code, -2, 0), f.laenge);
        EXPECT_EQ(plain, f.text);
    }
}

TEST(StringKodieren, EchoPrintsTheResult)
{
    ClearTrace();
    std::string code;
    STRING_KODIEREN(code, "ab", 3, 1);
    EXPECT_EQ("\n" + code, TraceContents());
}
} // namespace
