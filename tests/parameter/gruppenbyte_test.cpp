// Wire addresses by communication level and card type.
#include "parameter/Gruppenbyte.h"

#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace gruppenbyte_test
{

constexpr int KEINE = -1;

struct Fall {
    int nr, element;
    char stufe, typ;
    int senden;
    int befehl, code; // KEINE: no address
};

// clang-format off
constexpr Fall faelle[] = {
    // 60 moved from group G to group D at level '7'.
    {60, 0, '6', '1', 0, 0xD6, 0x23}, {60, 0, '7', '1', 0, 0xD3, 0x29},
    // The network node joined group B at '8' (addressable from '9').
    {22, 0, '7', '1', 0, 0xD1, 0x20}, {22, 0, '8', '1', 0, 0xD1, 0x21},
    {21, 0, '8', '1', 0, KEINE, 0}, {21, 0, '9', '1', 0, 0xD1, 0x20},
    {23, 0, '7', '1', 1, KEINE, 0}, {23, 0, '8', '1', 1, 0xC1, 0x22},
    // The hardware configuration moved from the information to the version frame.
    {5, 0, '1', '1', 0, KEINE, 0}, {5, 0, '3', '1', 0, 0xB9, 0x24}, {5, 0, '4', '1', 0, 0xB6, 0x23},
    {5, 0, '3', '1', 1, KEINE, 0}, {5, 0, '4', '1', 1, 0xBD, 0x23},
    {6, 0, '4', '1', 0, KEINE, 0}, {6, 0, '5', '1', 1, 0xBD, 0x24}, {7, 0, '8', '1', 0, 0xB6, 0x25},
    // The card-information frame: date, time, file name, axis name.
    {2, 0, ';', '1', 1, 0xBA, 0x20}, {3, 0, ';', '1', 1, 0xBA, 0x21},
    {1, 0, ';', '1', 0, 0xB9, 0x22}, {4, 0, '.', '1', 0, 0xB9, 0x23},
    // Fieldbus frames.
    {13, 0, '5', '1', 1, KEINE, 0}, {13, 0, '5', '1', 0, 0xBB, 0x20}, {13, 0, '8', '1', 0, KEINE, 0},
    {10, 0, '7', '1', 0, 0xBB, 0x21}, {10, 0, '8', '1', 1, 0xBC, 0x22}, {10, 0, '1', '1', 0, KEINE, 0},
    {17, 0, '2', '1', 0, 0xBB, 0x25}, {12, 0, '9', '1', 1, 0xBC, 0x24},
    // Load-pressure values exist on card types 2, 3 and 4 only, and moved at '7'.
    {63, 0, '6', '1', 0, KEINE, 0}, {63, 0, '6', '3', 1, 0xC3, 0x2A}, {63, 0, ';', '3', 1, 0xC3, 0x2C},
    {61, 0, '6', '4', 0, KEINE, 0}, {61, 0, '7', '2', 0, 0xD3, 0x2A}, {67, 0, '7', '4', 0, 0xD3, 0x30},
    {69, 0, '1', '4', 0, 0xD3, 0x2F}, {69, 0, '7', '4', 0, 0xD3, 0x32}, {62, 0, '0', '4', 0, KEINE, 0},
    // Group E gained its set selector at '4'; 77, 78 only on type 3.
    {71, 0, '3', '1', 0, KEINE, 0}, {72, 0, '3', '1', 0, 0xD4, 0x20}, {72, 0, '4', '1', 0, 0xD4, 0x21},
    {78, 0, '4', '3', 1, 0xC4, 0x27}, {78, 0, '4', '1', 1, KEINE, 0},
    {94, 0, '6', '1', 0, 0xD6, 0x24}, {97, 0, '7', '1', 0, 0xD6, 0x26}, {99, 0, '8', '1', 0, KEINE, 0},
    {111, 0, '1', '2', 0, 0xD7, 0x29}, {111, 0, '1', '4', 0, KEINE, 0},
    {171, 0, '1', '1', 0, KEINE, 0}, {179, 0, '2', '1', 0, 0xDD, 0x28}, {190, 0, '.', '1', 1, 0xCE, 0x29},
    {201, 0, '4', '5', 0, KEINE, 0}, {201, 0, '5', '5', 0, 0xDF, 0x20}, {209, 0, '5', '1', 0, KEINE, 0},
    // Additional functions by element.
    {19, 4, '1', '1', 1, 0xC0, 0x25}, {19, 5, '1', '1', 1, KEINE, 0}, {19, -1, '1', '1', 1, KEINE, 0},
    // Digital images: single values up to '5', texts from '6'.
    {131, 12, '5', '1', 1, 0xCA, 0x23}, {131, 8, '5', '1', 0, 0xD9, 0x28}, {131, 18, '5', '4', 0, KEINE, 0},
    {131, 12, '6', '1', 1, 0xC9, 0x20}, {131, 20, '6', '4', 1, 0xC9, 0x21}, {131, 20, '6', '1', 1, KEINE, 0},
    {131, 32, '6', '4', 1, KEINE, 0}, {131, -1, '6', '4', 1, KEINE, 0},
    {151, 6, '5', '4', 1, KEINE, 0}, {151, 5, '5', '1', 0, 0xDB, 0x25}, {151, 13, ';', '4', 0, 0xDB, 0x21},
    // Write-only and read-only numbers.
    {301, 0, '1', '1', 1, 0xB4, 0x20}, {304, 0, '1', '1', 0, KEINE, 0},
    {311, 0, '1', '1', 1, 0xB5, 0x20}, {325, 0, ';', '1', 1, 0xB5, 0x2E}, {311, 0, '1', '1', 0, KEINE, 0},
    {331, 0, '.', '1', 0, 0xB6, 0x20}, {331, 0, '3', '1', 1, KEINE, 0}, {331, 0, '4', '1', 1, 0xBD, 0x20},
    {333, 0, '1', '1', 0, 0xB6, 0x22}, {332, 0, '1', '1', 1, KEINE, 0},
    {351, 0, ';', '1', 0, KEINE, 0}, {351, 0, ';', '1', 1, KEINE, 0}, {20, 0, ';', '1', 0, KEINE, 0},
};
// clang-format on

class Gruppenbyte : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        QM4_nummer = 0;
        kommStufe.fill('/');
        kartentypNr.fill('0');
    }
};

TEST_F(Gruppenbyte, AddressesByLevelCardTypeAndDirection)
{
    QM4_nummer = 3;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "parameter " << f.nr << " element " << f.element << " level "
                                        << f.stufe << " type " << f.typ << " senden " << f.senden);
        kommStufe[3] = f.stufe;
        kartentypNr[3] = f.typ;
        int befehl = 0x77, code = 0x77;
        int r = GRUPPE_BYTE_NR(f.nr, f.element, &befehl, &code, f.senden);
        if (f.befehl == KEINE) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(befehl, 0x77) << "outputs left alone";
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(befehl, f.befehl);
            EXPECT_EQ(code, f.code);
        }
    }
}

TEST_F(Gruppenbyte, TheWiredCardIsAskedForItsNodeAtAnyLevel)
{
    QM4_nummer = -1;
    int befehl = 0, code = 0;
    EXPECT_EQ(GRUPPE_BYTE_NR(21, 0, &befehl, &code, 0), 1);
    EXPECT_EQ(befehl, 0xD1);
    EXPECT_EQ(code, 0x20);
    EXPECT_EQ(GRUPPE_BYTE_NR(21, 0, &befehl, &code, 1), 1);
    EXPECT_EQ(befehl, 0xC1);
}

// Every parameter of the program's layout at the newest level sits where
// the dictionary puts it: group command and byte number agree.
TEST_F(Gruppenbyte, NewestLevelIsTheDictionarysLayout)
{
    QM4_nummer = 0;
    kommStufe[0] = ';';
    for (char typ : std::string("12345")) {
        kartentypNr[0] = typ;
        for (const ParEintrag &e : parTabelle) {
            if (e.gruppe == ' ' || e.nummer == 19 || e.nummer == 131 || e.nummer == 151)
                continue;
            int befehl = 0, code = 0;
            if (GRUPPE_BYTE_NR(e.nummer, 0, &befehl, &code, 1) == 0)
                continue;
            int element = 0;
            SCOPED_TRACE(e.nummer);
            EXPECT_EQ(GRUPPE_ZU_INDEX(befehl, code - 0x1F, &element), e.index);
        }
    }
}

} // namespace gruppenbyte_test
