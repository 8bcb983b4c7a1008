// Card versions, card types and the hardware configuration.
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The functions under test take the card from QM4_nummer and read globals indexed by it. Each test
// therefore starts with slot 3 on line, with type '1' and a valid hardware text, and TearDown puts
// the globals back because they outlive the test.
class KartenversionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        QM4_nummer = 3;
        onlineFlag[3] = '1';
        kartentypNr[3] = '1';
        hwKonfig[3] = "010100111A20XXXX";
    }
    void TearDown() override
    {
        onlineFlag.fill('0');
        kartentypNr.fill('0');
        hwKonfig[3] = "";
        QM4_SW_Version[3] = "";
        QM4_nummer = 0;
    }
};

struct VersionFall {
    const char *text;
    int klasse;
    char stufe;
};

TEST_F(KartenversionTest, VersionTextsGiveClassAndLevel)
{
    // Known levels from "1.0" on are '0' plus the class, so 10 gives ':' and 11 gives ';'. Below
    // that they can differ: "0.4c" and "0.5" have class 3 but level '2'. An unknown text gives -1
    // and '/', the character before '0'. A leading V is accepted, a trailing blank is not.
    const VersionFall faelle[] = {
        {"0.3", 0, '0'},  {"0.31", 0, '0'},  {"0.4a", 1, '1'}, {"0.4b", 2, '2'}, {"0.4c", 3, '2'},
        {"0.4C", 3, '2'}, {"0.5", 3, '2'},   {"1.0", 3, '3'},  {"1.1", 4, '4'},  {"1.2", 5, '5'},
        {"1.3", 6, '6'},  {"V1.4", 7, '7'},  {"1.4", 7, '7'},  {"1.5", 8, '8'},  {"1.6", 9, '9'},
        {"1.7", 10, ':'}, {"1.8", 11, ';'},  {"1.9", -1, '/'}, {"", -1, '/'},    {"1.8 ", -1, '/'},
        {"V", -1, '/'},   {"1.80", -1, '/'},
    };
    for (const VersionFall &f : faelle) {
        EXPECT_EQ(QM4_VERSION_NUMMER(f.text), f.klasse) << f.text;
        EXPECT_EQ(QM4_KOMM_NUMMER(f.text, '1'), f.stufe) << f.text;
    }
}

TEST_F(KartenversionTest, OffLineSlotHasLevelDot)
{
    onlineFlag[3] = '0';
    EXPECT_EQ(QM4_KOMM_NUMMER("1.8", '1'), '.');
    // The class depends on the text alone; being off line changes only the level.
    EXPECT_EQ(QM4_VERSION_NUMMER("1.8"), 11);
    // While the wired card is asked for its ID the level follows the text.
    QM4_nummer = -1;
    EXPECT_EQ(QM4_KOMM_NUMMER("1.8", '1'), ';');
}

struct KurzFall {
    const char *version;
    char ziffer;
    int ergebnis;
    const char *kurz;
};

TEST_F(KartenversionTest, ShortVersionIsCutFromTheFullText)
{
    // With digit '3' or '4' the text is cut before its second dot, so "1.8" without one fails. The
    // result holds at most nine characters: "1234567.9" just fits. Digits '1' and '2' take the
    // text as it is, cut to nine.
    const KurzFall faelle[] = {
        {"1.8.0.5", '3', 0, "1.8"},
        {"1.10.2", '4', 0, "1.10"},
        {"1.8", '3', 1, ""},
        {"12345678.9.1", '3', 1, ""},
        {"1234567.9.1", '3', 0, "1234567.9"},
        {"1.8.0.5", '1', 0, "1.8.0.5"},
        {"1.8.0.5.77", '2', 0, "1.8.0.5.7"},
        {"1.8.0.5", '/', 1, ""},
        {"", '0', 1, ""},
    };
    for (const KurzFall &f : faelle) {
        // Preset to show that a failure empties the output instead of leaving an old version in
        // it.
        std::string kurz = "alt";
        EXPECT_EQ(QM4_SOFTWARE_VERSION(kurz, f.version, f.ziffer), f.ergebnis)
            << f.version << " " << f.ziffer;
        EXPECT_EQ(kurz, f.kurz) << f.version << " " << f.ziffer;
    }
}

struct TypFall {
    const char *text;
    char ziffer;
    int ein;
    int aus;
};

TEST_F(KartenversionTest, CardTypeCodesGiveDigitAndInputs)
{
    // The code must match in full length but not in case: "QM4KK " with a blank is unknown. An
    // unknown type gets '0' and still receives the 18 and 6 inputs and outputs, so the counts are
    // usable afterwards.
    const TypFall faelle[] = {
        {"QM430", '1', 18, 6},  {"QM4KG", '2', 18, 6},  {"QM4RR", '3', 18, 6}, {"QM4KK", '4', 26, 14},
        {"qm4kk", '4', 26, 14}, {"QM4KL", '5', 18, 6},  {"QM4KN", '6', 18, 6}, {"QM4KE", '7', 18, 6},
        {"QM4KA", '8', 18, 6},  {"QM4KK ", '0', 18, 6}, {"", '0', 18, 6},      {"QM4K", '0', 18, 6},
    };
    for (const TypFall &f : faelle) {
        // Cleared so that each row proves the counts were written, not left over from the row
        // before.
        anzDigEin[3] = 0;
        anzDigAus[3] = 0;
        EXPECT_EQ(TEST_KARTENTYP(f.text), f.ziffer) << f.text;
        EXPECT_EQ(anzDigEin[3], f.ein) << f.text;
        EXPECT_EQ(anzDigAus[3], f.aus) << f.text;
    }
}

struct HwFall {
    const char *text;
    int ergebnis;
};

TEST_F(KartenversionTest, HardwareConfigurationIsCheckedPerPosition)
{
    // Positions count from 0 and have their own permitted characters: '2' is valid at 4 but not at
    // 6. Position 9 also affects others: with 'C' there, 11 may be '1', while '1' or '2' at 12 is
    // refused; with 'B', '2' at 12 is accepted.
    const HwFall faelle[] = {
        {"010100111A20XXXX", 0},  {"010100111A20XXXXtail", 0}, // judged on its first 16
        {"010100111A20XXX", -1},  {"000022000A1XXXXX", 0},     {"111111111C2XXXXX", 0},
        {"010130111A20XXXX", -1}, // '3' at 4
        {"010100211A20XXXX", -1}, // '2' at 6
        {"010100111D20XXXX", -1}, // 'D' at 9
        {"010100111A3XXXXX", -1}, // '3' at 10
        {"010100111A2YXXXX", -1}, // 'Y' at 11
        {"010100111A2X1XX3", -1}, // '3' at 15
        {"010100111C21XXXX", 0},  // CAN Open leaves position 11 free
        {"010100111C201XXX", -1}, // but admits no network role at 12
        {"010100111C202XXX", -1}, {"010100111C200XXX", 0},     {"010100111B202XXX", 0},
    };
    for (const HwFall &f : faelle) {
        EXPECT_EQ(TEST_HWKONFIG(f.text), f.ergebnis) << f.text;
    }
}

// Fills the matrix with a character the adjustment does not write, so untouched cells can be told
// from cleared ones. Column 11 holds the terminator.
SignalMatrix volleMatrix()
{
    SignalMatrix m;
    for (auto &zeile : m) {
        zeile.fill('x');
        zeile[11] = '\0';
    }
    return m;
}

// The explicit length is needed because no terminator follows the eighth character.
std::string anfang(const SignalMatrix &m, int zeile)
{
    return std::string(m[zeile].data(), 8);
}

TEST_F(KartenversionTest, MatrixFollowsTheDeclaredAnalogInputs)
{
    SignalMatrix m = volleMatrix();
    MATRIX_EINGAENGE_ANPASSEN(m);
    // The first four characters of the configuration are 0101. Rows 4 to 7 take them inverted,
    // 1010, and rows 8 and 9 as they are; on this card type columns 4 to 7 become 0.
    for (int z = 4; z <= 7; ++z) {
        EXPECT_EQ(anfang(m, z), "10100000") << z;
    }
    EXPECT_EQ(anfang(m, 8), "01010000");
    EXPECT_EQ(anfang(m, 9), "01010000");
    EXPECT_EQ(anfang(m, 3), "xxxxxxxx");
    EXPECT_EQ(anfang(m, 10), "xxxxxxxx");
    EXPECT_EQ(m[4][8], 'x'); // characters 8..11 stay

    // Differs from the fixture's text only at position 8. With '0' there, the same rows are
    // cleared whatever the first characters say.
    hwKonfig[3] = "010100110A20XXXX";
    m = volleMatrix();
    MATRIX_EINGAENGE_ANPASSEN(m);
    for (int z = 4; z <= 9; ++z) {
        EXPECT_EQ(anfang(m, z), "00000000") << z;
    }
}

TEST_F(KartenversionTest, MatrixTakesFourMoreInputsOnTheLargeCard)
{
    kartentypNr[3] = '4';
    // Type '4' uses eight characters: 01101001 appears inverted as 10010110 in row 4 and unchanged
    // in row 9.
    hwKonfig[3] = "011010011A20XXXX";
    SignalMatrix m = volleMatrix();
    MATRIX_EINGAENGE_ANPASSEN(m);
    EXPECT_EQ(anfang(m, 4), "10010110");
    EXPECT_EQ(anfang(m, 9), "01101001");
}

struct VergleichFall {
    const char *a;
    const char *b;
    int ergebnis;
};

TEST(VersionVergleich, PartsCompareAsNumbers)
{
    const VergleichFall faelle[] = {
        {"1.8.0.10", "1.8.0.5", 1}, {"1.8.0.4", "1.8.0.5", -1}, {"1.8.0.5", "1.8.0.5", 0},
        {"1.8.1", "1.8.0.5", 1},    {"1.10", "1.8.0.5", 1},     {"1.8", "1.8.0.5", -1},
        {"1.8.0", "1.8", 0},        {"V1.8.0.5", "1.8.0.5", 0}, {"1.8.0.5a", "1.8.0.5", 1},
        {"0.4A", "0.4b", -1},       {"0.4B", "0.4b", 0},        {"", "1.8.0.5", -1},
        {"2", "1.99.99", 1},
    };
    for (const VergleichFall &f : faelle) {
        EXPECT_EQ(VERSION_VERGLEICHEN(f.a, f.b), f.ergebnis) << f.a << " vs " << f.b;
        // Swapping the arguments must flip the sign, which covers each row in both directions.
        EXPECT_EQ(VERSION_VERGLEICHEN(f.b, f.a), -f.ergebnis) << f.b << " vs " << f.a;
    }
}

TEST_F(KartenversionTest, IncrementalSynchronismNeedsFirmwareFrom1805)
{
    // Reuses the comparison struct with b left empty. A result of 1 means that the firmware is
    // older than 1.8.0.5.
    const VergleichFall faelle[] = {
        {"1.8.0.4", "", 1}, {"1.8.0.5", "", 0}, {"1.8.1", "", 0}, {"1.8.0.10", "", 0}, {"1.7.9.9", "", 1},
    };
    for (const VergleichFall &f : faelle) {
        QM4_SW_Version[3] = f.a;
        EXPECT_EQ(cCheckIncGleichlauf(), f.ergebnis) << f.a;
    }
    // The same version gave 1 above; off line it must give 0, so an absent card raises no
    // objection.
    QM4_SW_Version[3] = "1.8.0.4";
    onlineFlag[3] = '0';
    EXPECT_EQ(cCheckIncGleichlauf(), 0);
}

// Reads initial values of globals without a fixture, so it holds only while no earlier test in the
// process changes these slots. The other tests here work on slot 3.
TEST(Kartendaten, SlotsStartWithoutACard)
{
    EXPECT_EQ(softwareVersion[15].sv(), "1.8");
    // Stored as a character: '0' + 11 is ';'.
    EXPECT_EQ(versionNr[0], '0' + QM4_VERSION_NUMMER("1.8"));
    EXPECT_EQ(kommStufe[7], '/');
    EXPECT_EQ(anzDigEin[2], 18);
    EXPECT_EQ(anzDigAus[2], 6);
}

} // namespace
