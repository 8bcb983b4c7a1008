#include "communication/Sendetext.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Textfall {
    std::string ein;
    std::size_t feld;
    std::string aus;
};

TEST(Sendetext, ControlBytesBecomeBlanksAndTheTextFitsItsField)
{
    using namespace std::string_literals;
    const Textfall faelle[] = {
        {"Achse 1", 19, "Achse 1"},
        {"a\tb\rc\nd\x1B"
         "e\x01\x1F",
         19, "a b c d e  "},
        {"nul\0in"s, 19, "nul in"},
        {"\x7F\xF1\xF2", 19, "\x7F\xF1\xF2"}, // only bytes below 0x20 are control bytes here
        {"Hubzylinder links", 8, "Hubzylin"},
        {std::string(40, 'x'), 100, std::string(29, 'x')}, // never more than a value holds
        {"", 19, ""},
        {"abc", 0, ""},
    };
    for (const Textfall &f : faelle)
        EXPECT_EQ(SENDETEXT_BEREINIGEN(f.ein, f.feld), f.aus) << f.ein;
}

TEST(Sendetext, CutNeverSplitsAUtf8Character)
{
    EXPECT_EQ(SENDETEXT_BEREINIGEN("Zylinder rück", 11), "Zylinder r");
    EXPECT_EQ(SENDETEXT_BEREINIGEN("Zylinder rück", 12), "Zylinder rü");
    EXPECT_EQ(SENDETEXT_BEREINIGEN("€€", 4), "€") << "three-byte characters";
    EXPECT_EQ(SENDETEXT_BEREINIGEN("ab\xB0\xB1", 3), "ab\xB0")
        << "single bytes of another code page are kept";
}

} // namespace
