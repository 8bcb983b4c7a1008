#include "communication/Sendetext.h"

#include <gtest/gtest.h>

#include <string>

namespace sendetext_test
{

struct Fall {
    std::string ein;
    std::size_t feld;
    std::string aus;
};

TEST(Sendetext, ControlBytesBecomeBlanksAndTheTextFitsItsField)
{
    using namespace std::string_literals;
    const Fall faelle[] = {
        {"Achse 1", 19, "Achse 1"},
        {"a\tb\rc\nd\x1B"
         "e\x01\x1F",
         19, "a b c d e  "},
        {"nul\0in"s, 19, "nul in"},
        {"\x7F", 19, "\x7F"}, // only bytes below 0x20 are control bytes here
        {"Hubzylinder links", 8, "Hubzylin"},
        {std::string(40, 'x'), 100, std::string(29, 'x')}, // never more than a value holds
        {"", 19, ""},
        {"abc", 0, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SENDETEXT_BEREINIGEN(f.ein, f.feld), f.aus) << f.ein;
}

TEST(Sendetext, TheCardGetsWindows1252AndTheProgramUtf8)
{
    const Fall faelle[] = {
        {"Zylinder rück", 12,
         "Zylinder r\xFC"
         "c"}, // the field counts characters, not UTF-8 bytes
        {"Ä…ßü", 19, "\xC4\x85\xDF\xFC"},
        {"€€", 1, "\x80"},
        {"Winkel Ω", 19, "Winkel ?"}, // refused at entry; a file name may still hold one
        {"ab\xB0\xB1", 19, "ab??"},   // bytes that are no UTF-8
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SENDETEXT_BEREINIGEN(f.ein, f.feld), f.aus) << f.ein;
    EXPECT_EQ(EMPFANGSTEXT("\xC4\x85\xDF\xFC"), "Ä…ßü");
    EXPECT_EQ(EMPFANGSTEXT("\xC4\xC4\xC4", 2), "ÄÄ") << "a store of two characters";
    EXPECT_EQ(EMPFANGSTEXT("\xC4\xC4\xC4", 5), "ÄÄÄ");
}

} // namespace sendetext_test
