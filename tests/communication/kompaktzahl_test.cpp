// The compact number texts of the data blocks, checked against the card
// emulator's own encoder.
#include "communication/Kompaktzahl.h"
#include "emulator/LiveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>

namespace
{

std::string zahl(std::initializer_list<int> zeichen)
{
    std::string s;
    for (int c : zeichen)
        s.push_back(static_cast<char>(c));
    return s;
}

TEST(Kompaktzahl, Values)
{
    struct Fall {
        std::string text;
        int wert;
    };
    const Fall faelle[] = {
        {"-", 0},
        {"+0", 0},
        {zahl({'+', 0x30, 0x31}), 128},
        {zahl({'+', 0x31, 0x30, 0x31}), 16385},
        {zahl({'-', 0x35}), -5},
        {zahl({' ', 0x35}), 5}, // any other sign character is positive
        {zahl({'+', 0xAF}), 127},
        {zahl({'+', 0x31, 0x09, 0x35}), 1}, // ends at its TAB
        {zahl({'+', 0xAF, 0xAF, 0xAF, 0xAF, 0x37}), INT_MAX},
        {zahl({'-', 0x30, 0x30, 0x30, 0x30, 0x38}), INT_MIN},
    };
    for (const Fall &f : faelle) {
        int wert = -77;
        EXPECT_TRUE(KOMPAKT_ZAHL_LESEN(f.text, wert)) << f.wert;
        EXPECT_EQ(wert, f.wert);
        EXPECT_EQ(ZAHL_DEKOMPRIMIEREN(f.text), f.wert);
    }
}

// Only as many digits as a 32-bit int holds: no shift beyond its width.
TEST(Kompaktzahl, InvalidTexts)
{
    const std::string faelle[] = {
        "",
        zahl({'+', 0x30, 0x30, 0x30, 0x30, 0x30, 0x30}), // six digits, even of zeros
        zahl({'+', 0xAF, 0xAF, 0xAF, 0xAF, 0xAF, 0xAF, 0xAF, 0xAF}),
        zahl({'+', 0x30, 0x30, 0x30, 0x30, 0x38}), // 2^31
        zahl({'-', 0x31, 0x30, 0x30, 0x30, 0x38}), // -(2^31 + 1)
        zahl({'+', 0x2F}),                         // below the digits
        zahl({'+', 0xB0}),                         // above them
        "+1$",
    };
    for (const std::string &f : faelle) {
        int wert = -77;
        EXPECT_FALSE(KOMPAKT_ZAHL_LESEN(f, wert)) << f.size();
        EXPECT_EQ(wert, -77);
        EXPECT_EQ(ZAHL_DEKOMPRIMIEREN(f), 0);
    }
}

TEST(Kompaktzahl, EncoderWritesSignDigitsAndTab)
{
    std::string out = "alt";
    EXPECT_EQ(ZAHL_KOMPRIMIEREN(16385, out), 4);
    EXPECT_EQ(out, zahl({'+', 0x31, 0x30, 0x31, 0x09}));
    EXPECT_EQ(ZAHL_KOMPRIMIEREN(0, out), 2);
    EXPECT_EQ(out, "+0\t");
    EXPECT_EQ(ZAHL_KOMPRIMIEREN(INT_MIN, out), 6);
    EXPECT_EQ(ZAHL_DEKOMPRIMIEREN(out), INT_MIN);
}

// The card's encoder and ours agree on every int the card can send.
TEST(Kompaktzahl, AgreesWithTheCardsEncoder)
{
    std::mt19937 zufall(7);
    std::uniform_int_distribution<int> alle(INT_MIN, INT_MAX);
    std::vector<int> werte = {0, 1, -1, 127, 128, -128, 16383, 16384, INT_MAX, INT_MIN};
    for (int i = 0; i < 2000; ++i)
        werte.push_back(alle(zufall) >> (i % 31));
    for (int w : werte) {
        const std::string karte = emu::compactNumber(w);
        EXPECT_EQ(ZAHL_DEKOMPRIMIEREN(karte), w) << w;
        std::string unser;
        ZAHL_KOMPRIMIEREN(w, unser);
        EXPECT_EQ(unser, karte + '\t') << w;
    }
}

// The fuzzer's entry on random and near-number inputs: it must neither
// crash nor find a value that does not survive its own encoding.
TEST(Kompaktzahl, FuzzEntryOnRandomBytes)
{
    std::mt19937 zufall(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> ziffer(0x30, 0xAF);
    std::uniform_int_distribution<int> laenge(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::uint8_t> daten(static_cast<std::size_t>(laenge(zufall)));
        for (std::size_t k = 0; k < daten.size(); ++k)
            daten[k] = static_cast<std::uint8_t>(k == 0 || i % 2 ? byte(zufall) : ziffer(zufall));
        EXPECT_EQ(kompaktZahlPruefen(daten.data(), daten.size()), 0);
    }
    EXPECT_EQ(kompaktZahlPruefen(nullptr, 0), 0);
}

} // namespace
