/*
 * Checks the parameter dictionary, which finds a parameter by its number, by its position in the
 * running order, or by group command and byte, and then turns it into an address, type, text
 * length and scale factor. The lookups read global selectors such as card slot, axis, bus and
 * profile, so a test sets these first and queries afterwards. The fixture puts the selectors and
 * the number order back around each test, because they are shared by the whole process. Expected
 * values are written out in tables here and not computed from the dictionary.
 */
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using I = ParIndex;
using S = ParSkal;

// Puts the current selection and every selector back to the start values.
class Parinfo : public ::testing::Test
{
  protected:
    // Runs before each test and again from TearDown, so a test may change the selectors and the
    // number order freely. It does not reset scale factors, resolutions or texts; a test that
    // writes those has to put them back itself.
    void SetUp() override
    {
        // Zero is a valid choice for each of these selectors, so a test starts from a selection
        // that can be resolved.
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        b_busWahl = drIstGruppe = regParGruppe = drRegParGruppe = 0;
        sigAufzKanal = trigKanal = profilNr = 0;
        profilAchse.fill(0);
        NETZACHSEN_EINRICHTEN(0); // profile axes map to network axes 0 and 1
        kartentypNr.fill('0');
        // The numbers go back before INIT_PAR_INDEX runs, so that it works on the restored order
        // and not on one a test has swapped.
        parNummern = gespeichert;
        INIT_PAR_INDEX();
    }
    // Leaves the start values behind for whatever test runs next, even one that does not use this
    // fixture.
    void TearDown() override { SetUp(); }
    // A copy made when the fixture object is constructed, before SetUp. GoogleTest builds a new
    // object for each test, so the copy is right only as long as the test before has restored
    // parNummern.
    const std::array<std::int16_t, ANZ_PARAMETER> gespeichert = parNummern;
};

// A sample of the dictionary as the table of parameters gives it: first
// and last index, the first index of every group, every storage shape,
// type and scale factor kind.
struct Erwartet {
    // index is the position in parNummern, nummer the number the parameter is addressed by. The
    // two differ because the numbers have gaps: 351 is at index 138. An index of -1 marks a card
    // text that has an entry but no position.
    int index, nummer;
    // A blank means that the parameter belongs to no group; byteNr is then 0.
    char gruppe;
    // Counts from 1 within the group and numbers parameters, not elements.
    int byteNr;
    const char *name;
    // textLaenge stays 0 for numbers and also for some texts, such as number 1, so a 0 alone does
    // not tell that the value is no text.
    int typ, textLaenge;
    // The selectors that pick the value, outer array index first. Number 10 has Karte and Bus, so
    // with slot 3 and bus 1 it stands for b_adresse[3][1].
    ParIndex aussen, innen;
    // Names where the factor comes from, not its value, since the factor is looked up at each
    // call. Keine is reported as -1.0.
    ParSkal skal;
};

// clang-format off
constexpr Erwartet stichprobe[] = {
    {0, 1, ' ', 0, "dateiname", TYP_TEXT, 0, I::Keiner, I::Keiner, S::Keine},
    {1, 2, ' ', 0, "dateidatum", TYP_TEXT, 0, I::Karte, I::Keiner, S::Keine},
    {3, 4, ' ', 0, "achsname[nrAktA]", TYP_TEXT, 19, I::Achse, I::Keiner, S::Keine},
    {6, 7, ' ', 0, "", TYP_TEXT, 17, I::Keiner, I::Keiner, S::Keine},
    {9, 10, ' ', 0, "b_adresse[QM4_nummer][b_busWahl]", TYP_INT, 0, I::Karte, I::Bus, S::Keine},
    {11, 12, ' ', 0, "b_telTyp[nrAktA][b_busWahl]", TYP_INT, 0, I::Achse, I::Bus, S::Keine},
    {13, 14, ' ', 0, "b_idNr", TYP_TEXT, 5, I::Keiner, I::Keiner, S::Keine},
    {17, 18, 'A', 1, "reglertyp[nrAktA]", TYP_ZEICHEN, 0, I::Karte, I::AchsNr, S::Keine},
    {18, 19, 'A', 2, "regzufkt[QM4_nummer]", TYP_ZEICHEN, 0, I::Karte, I::Element, S::Keine},
    {19, 21, 'B', 1, "QM4_nummer", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {20, 22, 'B', 2, "nrAktA", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {22, 31, 'C', 1, "ventiltyp[nrAktA]", TYP_ZEICHEN, 0, I::Achse, I::Keiner, S::Keine},
    {23, 32, 'C', 2, "imin_A[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::Magnetstrom},
    {30, 39, 'C', 9, "ditherFreq[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::Regelzyklus},
    {34, 43, 'C', 13, "Joyst.Kabelüberw.[nrAktA]", TYP_ZEICHEN, 0, I::Achse, I::Keiner, S::Keine},
    {35, 51, 'D', 1, "wegEinheit[nrAktA]", TYP_INT, 0, I::Achse, I::Keiner, S::Keine},
    {44, 60, 'D', 10, "offsetMesssys[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::IstAufl},
    {47, 63, 'D', 13, "lastDrSigTyp[nrAktA][drIstGr]", TYP_INT, 0, I::Achse, I::DrIst, S::Keine},
    {51, 67, 'D', 17, "lastDrOffset[nrAktA][drIstGr]", TYP_DOUBLE, 0, I::Achse, I::DrIst, S::LastDrAuflSatz},
    {52, 68, 'D', 18, "lastDrZylV[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::Prozent},
    {54, 71, 'E', 1, "regParGruppe", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {61, 78, 'E', 8, "ccGain[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::RegPar, S::Prozent},
    {62, 81, 'F', 1, "regBeschl[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::IstAufl},
    {67, 91, 'G', 1, "posFenster[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::IstAufl},
    {75, 99, 'G', 9, "schlFehlVerz[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::Milli},
    {76, 101, 'H', 1, "heilv[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::IstAufl},
    {85, 111, 'H', 10, "lastDrBegr[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::LastDrAufl0},
    {86, 121, 'I', 1, "cref[nrAktA]", TYP_INT, 0, I::Achse, I::Keiner, S::Keine},
    {88, 131, 'K', 1, "digEin[QM4_nummer]", TYP_TEXT, 32, I::Karte, I::BildElement, S::Keine},
    {89, 151, 'M', 1, "digAus[QM4_nummer]", TYP_TEXT, 32, I::Karte, I::BildElement, S::Keine},
    {90, 161, 'N', 1, "reglerEin[nrAktA]", TYP_INT, 0, I::Achse, I::Keiner, S::Keine},
    {91, 171, 'O', 1, "sigAufzBeaFlag", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {93, 173, 'O', 3, "sigAufzTyp", TYP_INT, 0, I::Kanal, I::Keiner, S::Keine},
    {96, 176, 'O', 6, "sigAufzSTime", TYP_DOUBLE, 0, I::Keiner, I::Keiner, S::Milli},
    {98, 178, 'O', 8, "trigLevel", TYP_DOUBLE, 0, I::Keiner, I::Keiner, S::Trigger},
    {100, 181, 'P', 1, "profilAchse[profilNr]", TYP_INT, 0, I::Profil, I::Keiner, S::Keine},
    {104, 185, 'P', 5, "sequenz.sollPos", TYP_DOUBLE, 0, I::Keiner, I::Keiner, S::IstAuflProfil},
    {109, 190, 'P', 10, "sequenz.seqAusg", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {110, 201, 'Q', 1, "drRegParGruppe", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {111, 202, 'Q', 2, "drRegBereich[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::DrRegPar, S::DruckRegler},
    {114, 205, 'Q', 5, "drIFenUnt", TYP_DOUBLE, 0, I::Achse, I::DrRegPar, S::DruckRegler},
    {118, 209, 'Q', 9, "drSollwAufsch[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::DrRegPar, S::Prozent},
    {119, 301, ' ', 0, "stromAsend[nrAktA]", TYP_INT, 0, I::Achse, I::Keiner, S::Keine},
    {122, 304, ' ', 0, "qm4_control_mode", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {132, 320, ' ', 0, "f_regelzyklus", TYP_INT, 0, I::Keiner, I::Keiner, S::Keine},
    {137, 325, ' ', 0, "f_ana_aufl_int_15_bit_1", TYP_DOUBLE, 0, I::Keiner, I::Keiner, S::Keine},
    {138, 351, ' ', 0, "ventIstwert[nrAktA]", TYP_DOUBLE, 0, I::Achse, I::Keiner, S::IstAufl},
    {-1, 331, ' ', 0, "", TYP_TEXT, 15, I::Karte, I::Keiner, S::Keine},
    {-1, 332, ' ', 0, "", TYP_TEXT, 10, I::Karte, I::Keiner, S::Keine},
    {-1, 333, ' ', 0, "", TYP_TEXT, 5, I::Karte, I::Keiner, S::Keine},
};
// clang-format on

TEST_F(Parinfo, TableAgreesWithTheSample)
{
    for (const Erwartet &x : stichprobe) {
        SCOPED_TRACE(x.nummer);
        const ParEintrag *e = PAR_EINTRAG(x.nummer);
        // Ends the test here if the entry is absent, as the lines below dereference it.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->index, x.index);
        EXPECT_EQ(e->gruppe, x.gruppe);
        EXPECT_EQ(e->byteNr, x.byteNr);
        EXPECT_STREQ(e->name, x.name);
        EXPECT_EQ(e->typ, x.typ);
        EXPECT_EQ(e->textLaenge, x.textLaenge);
        EXPECT_EQ(e->aussen, x.aussen);
        EXPECT_EQ(e->innen, x.innen);
        EXPECT_EQ(e->skal, x.skal);
        // The card texts 331 to 333 carry index -1, which must not be used on parNummern.
        if (x.index >= 0) {
            EXPECT_EQ(parNummern[x.index], x.nummer);
        }
    }
}

TEST_F(Parinfo, DefinedNumbersAreExactlyTheListedRanges)
{
    // First and last number of each run, both inclusive. The runs add up to 139 numbers, which
    // fits the indices 0 to 138.
    const int bereiche[][2] = {{1, 19},    {21, 23},   {31, 43},   {51, 69},   {71, 78},
                               {81, 85},   {91, 99},   {101, 109}, {111, 111}, {121, 122},
                               {131, 131}, {151, 151}, {161, 161}, {171, 179}, {181, 190},
                               {201, 209}, {301, 304}, {311, 325}, {351, 351}};
    // One element more than MAX_PAR_NR so that the highest number is itself a valid index; the
    // braces set every element to false.
    std::array<bool, MAX_PAR_NR + 1> definiert{};
    for (const auto &b : bereiche) {
        for (int n = b[0]; n <= b[1]; ++n) {
            definiert[n] = true;
        }
    }
    int anzahl = 0;
    for (int n = 0; n <= MAX_PAR_NR; ++n) {
        // These three have an entry and can be queried, but they take no place in parNummern and
        // so are left out of the count against ANZ_PARAMETER.
        bool kartentext = n >= 331 && n <= 333;
        EXPECT_EQ(PAR_EINTRAG(n) != nullptr, definiert[n] || kartentext) << n;
        anzahl += definiert[n];
    }
    EXPECT_EQ(anzahl, ANZ_PARAMETER);
    EXPECT_EQ(PAR_EINTRAG(-1), nullptr);
    EXPECT_EQ(PAR_EINTRAG(352), nullptr);
}

TEST_F(Parinfo, EveryGroupStartsAtItsFirstIndexAndLIsEmpty)
{
    // There is no J, so the position of a letter equals the low four bits of its group command: K
    // is at 9 and answers to 0xC9, Q is at 15 and answers to 0xCF.
    const char buchstaben[] = "ABCDEFGHIKLMNOPQ";
    // Runs parallel to the letters; -1 stands at position 10, the empty group L.
    const int ersteNummer[] = {18, 21, 31, 51, 71, 81, 91, 101, 121, 131, -1, 151, 161, 171, 181, 201};
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        // L has to be left before the table access below, where its -1 would be an index.
        if (ersteNummer[k] < 0) {
            EXPECT_EQ(gruppeErsterIndex[k], -1);
            continue;
        }
        const ParEintrag &e = parTabelle[gruppeErsterIndex[k]];
        EXPECT_EQ(e.nummer, ersteNummer[k]);
        EXPECT_EQ(e.gruppe, buchstaben[k]);
        EXPECT_EQ(e.byteNr, 1);
    }
}

// A 0 in parNrZuIndex is ambiguous: it is the index of parameter 1 and also what an undefined
// number such as 20 reads. PAR_INDEX tells them apart by returning -1, and does so for 331 too,
// although that number has an entry.
TEST_F(Parinfo, ReverseIndex)
{
    EXPECT_EQ(parNrZuIndex[351], 138);
    EXPECT_EQ(parNrZuIndex[131], 88);
    EXPECT_EQ(parNrZuIndex[1], 0);
    EXPECT_EQ(parNrZuIndex[20], 0); // undefined reads like parameter 1
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        EXPECT_EQ(parNrZuIndex[parNummern[i]], i);
        EXPECT_EQ(PAR_INDEX(parNummern[i]), i);
    }
    EXPECT_EQ(PAR_INDEX(20), -1);
    EXPECT_EQ(PAR_INDEX(331), -1);
}

// After the swap parNummern[24] holds 32, so PAR_INDEX(32) must give 24, without the test calling
// INIT_PAR_INDEX again. The address must still be that of imin_A: what a number stands for hangs
// on the number, not on its position.
TEST_F(Parinfo, ReorderedNumbersDoNotMoveTheValues)
{
    std::swap(parNummern[23], parNummern[24]); // as the reader does for an old file
    nrAktA = 2;
    int typ = -1, laenge = -1;
    double skal = 0;
    EXPECT_EQ(SELECT_PAR_INFO(&typ, &laenge, &skal, 32, 0), &imin_A[2]);
    EXPECT_EQ(PAR_INDEX(32), 24);
}

// A group command and byte with the index and the element they must lead to; an index of -1 means
// that nothing is there.
struct GruppenFall {
    int befehl, byteNr, index, element;
};

TEST_F(Parinfo, GroupByteToIndex)
{
    // The low four bits of the command pick the group, and 0xC0 and 0xD0 commands act alike. 0xC3
    // with byte 10 is group D, which starts at index 35, so 35 + 9 = 44. In group A bytes 2 to 6
    // are the five elements of index 18, so byte 6 gives element 4 and byte 7 nothing. In K and M
    // the second byte lands inside the same image, at element 18 and 6. Byte 4 of B must not run
    // on into C, whose first index is 22.
    const GruppenFall faelle[] = {
        {0xD0, 1, 17, 0},
        {0xC0, 2, 18, 0},
        {0xC0, 6, 18, 4},
        {0xC3, 10, 44, 0},
        {0xD4, 8, 61, 0},
        {0xC9, 1, 88, 0},
        {0xC9, 2, 88, 18},
        {0xDB, 2, 89, 6},
        {0xDB, 1, 89, 0},
        {0xCA, 1, -1, 0},
        {0xBF, 1, -1, 0},
        {0xE0, 1, -1, 0},
        {0xCF, 9, 118, 0},
        {0xDE, 10, 109, 0},
        {0xC7, 10, 85, 0},
        // beyond or before its group: nothing
        {0xCF, 10, -1, 0},
        {0xC0, 7, -1, 0},
        {0xC9, 3, -1, 0},
        {0xC1, 4, -1, 0},
        {0xC2, 0, -1, 0},
        {0xD2, -5, -1, 0},
    };
    for (const GruppenFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << std::hex << f.befehl << " byte " << std::dec << f.byteNr);
        // A value that no case expects, so the check below proves that the element is written, as
        // 0, even when the index is -1.
        int element = 99;
        EXPECT_EQ(GRUPPE_ZU_INDEX(f.befehl, f.byteNr, &element), f.index);
        EXPECT_EQ(element, f.element);
    }
}

// Tries every group with bytes well past its end; the longest, D, has 19 parameters. Each index
// from 17 to 118 must turn up once, which rules out both gaps and groups that overlap.
TEST_F(Parinfo, GroupWalkCoversEveryGroupParameterOnce)
{
    std::array<int, ANZ_PARAMETER> gesehen{};
    for (int k = 0; k < 16; ++k) {
        for (int b = 1; b <= 40; ++b) {
            int element = 0;
            int i = GRUPPE_ZU_INDEX(0xC0 + k, b, &element);
            // Further bytes of an element parameter return the same index with a higher element,
            // so only element 0 is counted. Otherwise index 18 would be seen five times.
            if (i >= 0 && element == 0) {
                ++gesehen[i];
            }
        }
    }
    for (int i = 0; i < ANZ_PARAMETER; ++i) {
        EXPECT_EQ(gesehen[i], (i >= 17 && i <= 118) ? 1 : 0) << i;
    }
}

// On an undefined number the length becomes 0 and the factor -1.0, but the type is not written. A
// caller that goes by the type must therefore look at the returned address first or preset the
// type.
TEST_F(Parinfo, UndefinedNumberGivesNothingAndKeepsType)
{
    for (int nr : {0, 20, 330, 334, 352, -7}) {
        int typ = 42, laenge = 5;
        double skal = 3.0;
        EXPECT_EQ(SELECT_PAR_INFO(&typ, &laenge, &skal, nr, 0), nullptr) << nr;
        EXPECT_EQ(typ, 42);
        EXPECT_EQ(laenge, 0);
        EXPECT_EQ(skal, -1.0);
    }
}

// Address and scale factor of a value for a selection the test sets up.
struct Abfrage {
    // The start values differ from what a successful query of an unscaled or scaled value writes,
    // so an output left unwritten shows up in the checks.
    int typ = -1, laenge = -1;
    double skal = 0;
    void *adr = nullptr;
    // The query runs once, in the constructor, with the selectors as they are at that moment.
    // Changing a selector later does not move adr; a new object is needed.
    Abfrage(int nr, int element) { adr = SELECT_PAR_INFO(&typ, &laenge, &skal, nr, element); }
};

TEST_F(Parinfo, AddressesFollowTheSelection)
{
    // Slot, network axis, channel and profile get different values, so an address built with the
    // wrong one of them does not match by chance.
    QM4_nummer = 3;
    NETZACHSEN_EINRICHTEN(0); // slot 3 owns the network axes
    nrAktiveAchse = 1;
    // Network-wide axis, as opposed to nrAktiveAchse, which counts within a card. Number 18 uses
    // the latter and lands on reglertyp[3][1], while number 31 uses this one and lands on
    // ventiltyp[5].
    nrAktA = 5;
    b_busWahl = 1;
    drIstGruppe = 1;
    regParGruppe = 1;
    drRegParGruppe = 1;
    sigAufzKanal = 4;
    profilNr = 7;
    struct Fall {
        int nr, element;
        const void *adr;
    };
    // Number 22 resolves to nrAktiveAchse although its dictionary name is nrAktA, so the name text
    // is no guide to the variable. For the images 131 and 151 the address is the same whatever the
    // element, and for 72 the element has no effect.
    const Fall faelle[] = {
        {1, 0, &dateiname},
        {2, 0, &dateidatum[3]},
        {4, 0, &achsname[5]},
        {6, 0, &flash_status},
        {7, 0, &netzKonfig},
        {8, 0, &b_busWahl},
        {9, 0, &b_netzID[3]},
        {10, 0, &b_adresse[3][1]},
        {11, 0, &b_baudRate[3][1]},
        {12, 0, &b_telTyp[5][1]},
        {17, 0, &b_baudString},
        {18, 0, &reglertyp[3][1]},
        {19, 4, &regzufkt[3][4]},
        {19, 0, &regzufkt[3][0]},
        {21, 0, &QM4_nummer},
        {22, 0, &nrAktiveAchse},
        {23, 0, &canAdr},
        {31, 0, &ventiltyp[5]},
        {33, 0, &imax_A[5]},
        {43, 0, &joystKabelTe[5]},
        {59, 0, &istAufl[5]},
        {61, 0, &drIstGruppe},
        {63, 0, &lastDrSigTyp[5][1]},
        {67, 0, &lastDrOffset[5][1]},
        {72, 9, &stellVer[5][1]},
        {78, 0, &ccGain[5][1]},
        {111, 0, &lastDrBegr[5]},
        {131, 0, &digEin[3]},
        {131, 31, &digEin[3]},
        {151, 6, &digAus[3]},
        {161, 0, &reglerEin[5]},
        {172, 0, &sigAufzKanal},
        {173, 0, &sigAufzTyp[4]},
        {175, 0, &sigAufzOffset[4]},
        {181, 0, &profilAchse[7]},
        {185, 0, &sequenz.sollPos},
        {188, 0, &sequenz.verz},
        {190, 0, &sequenz.seqAusg},
        {202, 0, &drRegBereich[5][1]},
        {209, 0, &drSollwAufsch[5][1]},
        {303, 0, &magfrei[5]},
        {304, 0, &qm4_control_mode},
        {311, 0, &f_sspg},
        {325, 0, &f_ana_aufl_int_15_bit_1},
        {351, 0, &ventIstwert[5]},
        {331, 0, &kartentyp[3]},
        {332, 0, &QM4_SW_Version[3]},
        {333, 0, &firmwareVersion[3]},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Abfrage(f.nr, f.element).adr, f.adr) << f.nr << " element " << f.element;
    }
}

// The parameters with elements, each by its name: the five additional
// functions and the characters of the input and output images. Each
// element of the range has its value's address (an image's character is
// placed by the caller, at the image), one beyond either end none; the
// type and the length hold either way.
TEST_F(Parinfo, ElementRangesOfTheElementParameters)
{
    QM4_nummer = 2;
    struct Fall {
        int nr;
        const char *name;
        int elemente;
        const void *erstes, *letztes; // the addresses of element 0 and the last
        int typ, laenge;
    };
    const Fall faelle[] = {
        {19, "regzufkt", 5, &regzufkt[2][0], &regzufkt[2][4], TYP_ZEICHEN, 0},
        {131, "digEin", 32, &digEin[2], &digEin[2], TYP_TEXT, 32},
        {151, "digAus", 32, &digAus[2], &digAus[2], TYP_TEXT, 32},
    };
    // Collects from the table itself which parameters take an element, so a newly added one fails
    // the comparison below until it gets a case of its own.
    std::vector<int> mitElementen;
    for (const ParEintrag &e : parTabelle)
        for (ParIndex i : {e.aussen, e.innen})
            if (i == ParIndex::Element || i == ParIndex::BildElement)
                mitElementen.push_back(e.nummer);
    EXPECT_EQ(mitElementen, (std::vector<int>{19, 131, 151})) << "a row below for each";

    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(PAR_EINTRAG(f.nr), nullptr);
        // A prefix match, because the dictionary name goes on with the selector, as in
        // regzufkt[QM4_nummer].
        EXPECT_TRUE(std::string_view(PAR_EINTRAG(f.nr)->name).starts_with(f.name)) << PAR_EINTRAG(f.nr)->name;
        const int letztes = f.elemente - 1;
        // One below the range, both ends, and one above; for regzufkt that is -1, 0, 4 and 5.
        for (int element : {-1, 0, letztes, f.elemente}) {
            SCOPED_TRACE(element);
            const Abfrage a(f.nr, element);
            // For the images both ends give the same address, so only the null outside the range
            // shows the limit there.
            EXPECT_EQ(a.adr, element == 0 ? f.erstes : element == letztes ? f.letztes : nullptr);
            EXPECT_EQ(a.typ, f.typ);
            EXPECT_EQ(a.laenge, f.laenge);
        }
    }
}

TEST_F(Parinfo, TextLengthsAndFileName)
{
    Abfrage datei(1, 0);
    EXPECT_EQ(datei.typ, TYP_TEXT);
    EXPECT_EQ(datei.laenge, 0);
    EXPECT_EQ(Abfrage(3, 0).laenge, 0);
    EXPECT_EQ(Abfrage(4, 0).laenge, 19);
    EXPECT_EQ(Abfrage(7, 0).laenge, 17);
    EXPECT_EQ(Abfrage(331, 0).laenge, 15);
    // A number has length 0, just as the file name above does; the type is what separates them.
    Abfrage zahl(32, 0);
    EXPECT_EQ(zahl.typ, TYP_DOUBLE);
    EXPECT_EQ(zahl.laenge, 0);
}

// The reported length is the count of characters that may be written at the address. For an axis
// name it is 19, so the text ends after "an axis name that i".
TEST_F(Parinfo, TextWrittenThroughItsAddressIsCutToItsLength)
{
    nrAktA = 6;
    Abfrage a(4, 0);
    textSetzen(static_cast<char *>(a.adr), a.laenge, "an axis name that is far too long");
    EXPECT_EQ(achsname[6].sv(), "an axis name that i");
    EXPECT_EQ(achsname[7].sv(), ""); // the neighbour is untouched
    // The fixture does not reset axis names, so the test clears the one it wrote.
    achsname[6].setzen("");
}

// Several factors depend on a selector as well. With pressure set 1 chosen, number 67 takes
// lastDrAufl[4][1] = 0.2, whereas 111 keeps to set 0 and gets 0.1. Number 185 goes through the
// profile: profilAchse[9] is 1, so it takes istAufl[1] = 0.002 and not the 0.01 of the selected
// axis 4.
TEST_F(Parinfo, ScaleFactorsAreReadAtCallTime)
{
    nrAktA = 4;
    f_magnetstrom = 0.25;
    f_regelzyklus = 3;
    f_prozent = 0.5;
    istAufl[4] = 0.01;
    istAufl[1] = 0.002;
    lastDrAufl[4] = {0.1, 0.2};
    drIstGruppe = 1;
    profilNr = 9;
    profilAchse[9] = 1;
    struct Fall {
        int nr;
        double skal;
    };
    // Numbers 36 and 189 have no factor and give -1.0; 99 and 176 use a fixed 0.001 that none of
    // the values set above influences.
    const Fall faelle[] = {{32, 0.25},  {38, 0.25},   {39, 3.0},    {36, -1.0},   {68, 0.5},   {72, 0.5},
                           {209, 0.5},  {60, 0.01},   {93, 0.01},   {351, 0.01},  {67, 0.2},   {111, 0.1},
                           {99, 0.001}, {176, 0.001}, {185, 0.002}, {188, 0.002}, {189, -1.0}, {178, 1.0}};
    for (const Fall &f : faelle) {
        EXPECT_DOUBLE_EQ(Abfrage(f.nr, 0).skal, f.skal) << f.nr;
    }
    f_prozent = 2.0; // a new card's factor is seen at once
    EXPECT_DOUBLE_EQ(Abfrage(72, 0).skal, 2.0);
    // These globals are outside what the fixture restores, so they are zeroed by hand.
    f_magnetstrom = f_prozent = 0;
    f_regelzyklus = 0;
    istAufl.fill(0);
    lastDrAufl[4] = {0, 0};
}

// Numbers 202, 205 and 206 take their factor from one of two places, chosen by the type character
// of the selected card: '5' leads to the axis resolution istAufl, '2' to the pressure resolution
// lastDrAufl.
TEST_F(Parinfo, PressureControllerScaleDependsOnCardType)
{
    QM4_nummer = 1;
    nrAktA = 3;
    istAufl[3] = 0.005;
    lastDrAufl[3] = {0.1, 0.2};
    drIstGruppe = 1;
    // Index 1 is the slot selected above; the other slots keep the '0' from the fixture, so
    // reading the wrong slot would be noticed.
    kartentypNr[1] = '5';
    for (int nr : {202, 205, 206}) {
        EXPECT_DOUBLE_EQ(Abfrage(nr, 0).skal, 0.005) << nr;
    }
    kartentypNr[1] = '2';
    for (int nr : {202, 205, 206}) {
        EXPECT_DOUBLE_EQ(Abfrage(nr, 0).skal, 0.1) << nr; // set 0 even with drIstGruppe 1
    }
    // Number 203 is in the same group but takes the percent factor, not the pressure one.
    EXPECT_DOUBLE_EQ(Abfrage(203, 0).skal, f_prozent);
    istAufl[3] = 0;
    lastDrAufl[3] = {0, 0};
}

// A selector out of its range must give no address: values from a card or
// a file must never index past an array.
TEST_F(Parinfo, SelectorOutOfRangeGivesNoAddress)
{
    // One selector, the bad value to put into it, and a parameter that depends on it. For 185 and
    // 178 the value itself is no array element; there the selector is needed only to find the
    // factor, and the address must be refused all the same.
    struct Fall {
        const char *was;
        int *selektor;
        int wert;
        int nr;
    };
    const Fall faelle[] = {
        {"slot -1", &QM4_nummer, -1, 9},
        {"slot 16", &QM4_nummer, 16, 2},
        {"slot 16 image", &QM4_nummer, 16, 131},
        {"slot 16 card type", &QM4_nummer, 16, 331},
        {"axis 32", &nrAktA, 32, 32},
        {"axis -1", &nrAktA, -1, 4},
        {"axis 32 set", &nrAktA, 32, 72},
        {"axis on card 2", &nrAktiveAchse, 2, 18},
        {"pressure set 2", &drIstGruppe, 2, 63},
        {"pressure set 2 scale", &drIstGruppe, 2, 67},
        {"controller set -1", &regParGruppe, -1, 72},
        {"pressure controller set 2", &drRegParGruppe, 2, 202},
        {"bus 2", &b_busWahl, 2, 10},
        {"bus -1 axis", &b_busWahl, -1, 12},
        {"channel 6", &sigAufzKanal, 6, 173},
        {"channel 6 resolution", &sigAufzKanal, 6, 174},
        {"channel 6 offset", &sigAufzKanal, 6, 175},
        {"channel -1", &sigAufzKanal, -1, 173},
        {"profile 16", &profilNr, 16, 181},
        {"profile 16 scale", &profilNr, 16, 185},
        {"trigger channel 6", &trigKanal, 6, 178},
    };
    for (const Fall &f : faelle) {
        // The old value goes back before the checks, so each case runs with a single bad selector
        // and a failing check leaves nothing behind.
        int alt = *f.selektor;
        *f.selektor = f.wert;
        Abfrage a(f.nr, 0);
        *f.selektor = alt;
        EXPECT_EQ(a.adr, nullptr) << f.was;
        EXPECT_EQ(a.skal, -1.0) << f.was;
        // The type does not depend on the selection, so it is reported even without an address.
        EXPECT_EQ(a.typ, PAR_EINTRAG(f.nr)->typ) << f.was;
    }
}

// Here the selector is in range but the value it leads to is not. A scaled parameter whose factor
// cannot be found gets no address, so that nobody works on the value with a wrong scale.
TEST_F(Parinfo, ScaleSourcesOutOfRangeGiveNoAddress)
{
    profilNr = 2;
    profilAchse[2] = 32; // a profile axis read from a damaged file
    EXPECT_EQ(Abfrage(186, 0).adr, nullptr);
    EXPECT_NE(Abfrage(189, 0).adr, nullptr); // unscaled fields of the record stay reachable
    profilAchse[2] = 2; // a card has axes 0 and 1 only
    EXPECT_EQ(Abfrage(186, 0).adr, nullptr);
    profilAchse[2] = 1;
    EXPECT_EQ(Abfrage(186, 0).adr, &sequenz.geschw);
    QM4_nummer = -1; // while the wired card is asked for its ID
    nrAktA = 0;
    // The axis is valid; it is the card type, needed to choose the factor, that cannot be read for
    // slot -1.
    EXPECT_EQ(Abfrage(205, 0).adr, nullptr);
    // The slot selector must stay reachable while it holds -1, otherwise it could not be set to a
    // valid slot through its parameter.
    EXPECT_EQ(Abfrage(21, 0).adr, &QM4_nummer);
}

// The value 6 leaves the selector itself and settings without a channel, such as 176, reachable,
// while the per-channel arrays end at index 5.
TEST_F(Parinfo, ChannelSixIsAValidSelectorButNoChannel)
{
    sigAufzKanal = 6;
    EXPECT_EQ(Abfrage(172, 0).adr, &sigAufzKanal);
    EXPECT_EQ(Abfrage(176, 0).adr, &sigAufzSTime);
    sigAufzKanal = 5;
    EXPECT_EQ(Abfrage(174, 0).adr, &sigAufzAufl[5]);
}

// A caller may leave out the outputs it does not need. Byte 3 of group A is element 1 of index 18,
// and the index comes back even though the element has nowhere to go.
TEST_F(Parinfo, NullOutputArgumentsAreTolerated)
{
    nrAktA = 1;
    EXPECT_EQ(SELECT_PAR_INFO(nullptr, nullptr, nullptr, 33, 0), &imax_A[1]);
    EXPECT_EQ(GRUPPE_ZU_INDEX(0xC0, 3, nullptr), 18);
}

} // namespace
