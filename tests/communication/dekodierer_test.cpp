// The decoders of every read command, one command a case, on the in-memory
// port: a card of a real generation (the emulator's model card, in memory,
// or scripted texts) answers at once, and the case says how many values
// the read asks for and where what the card holds is stored. The road
// through the serial layer keeps its tests against the emulator
// (gruppelesen_test.cpp, infodecoder_test.cpp).
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Kartenidentitaet.h"
#include "tests/support/SkriptPort.h"
#include "tests/support/Speicherkarte.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dekodierer_test
{

// --- Every read command on a model card --------------------------------------------------

// A text on the card's axis 0: of the case's command (befehl 0) or of
// another, in set (or channel) satz of a group with a selector.
struct Kartenwert {
    // The position within the group, counted from 0x20: 0x20 is the card's first value, 0x29 its
    // tenth.
    int code;
    std::string text;
    int satz = 0;
    int befehl = 0;
};

// A case runs in three steps: the fixture puts werte on the card and lets vorbereiten add to it,
// the test reads befehl once and counts the requests against anforderungen, then gelesen checks
// the program's variables.
struct Lesefall {
    const char *name;
    int befehl;
    emu::CardSpec karte;
    std::vector<Kartenwert> werte;
    int anforderungen;                                      // the values the read asks for
    std::function<void(int achse)> gelesen;                 // what the program holds then; achse is nrAktA
    std::function<void(emu::ModelCard &)> vorbereiten = {}; // the card beyond its texts
};

// Without a stufe the card has level ';', the last of the levels these tests go through.
emu::CardSpec karte(const char *typ, char stufe = ';')
{
    return emu::cardSpec(typ, stufe);
}

// A card with a joystick on input 5: group C has its four joystick values.
emu::CardSpec mitJoystick()
{
    emu::CardSpec s = karte("QM4KK");
    // Index 4 is input 5, as the text counts from zero. It raises the values of group C from 9 to
    // 13.
    s.hwConfig[4] = '2';
    return s;
}

// Put into istAufl before each case, as if group D had been read earlier. A card value of 40
// therefore becomes 0.4 in group F.
constexpr double AUFL = 0.01;                 // istAufl of the axis read
constexpr double LASTDR_AUFL[] = {0.25, 0.5}; // lastDrAufl of its two sets

// Values a case does not list keep what the model card holds by itself. A count written as a
// product is sets times values, such as 2 * 19 for group D, and a level with fewer values has a
// smaller count.
const Lesefall lesefaelle[] = {
    {"A",
     PARA_GRP_A_TO_PC,
     karte("QM4KK"),
     {{0x20, "3"}, {0x21, "1"}, {0x25, "1"}},
     6,
     [](int) {
         EXPECT_EQ(reglertyp[0][0], '3');
         // The first value is the type, so the entries start one position later: 0x21 fills entry
         // 0 and 0x25 entry 4. They are kept as characters, not as numbers.
         EXPECT_EQ(regzufkt[0][0], '1');
         EXPECT_EQ(regzufkt[0][4], '1');
     }},
    // The identity only, nothing stored off a network: its errors keep
    // their tests on the line.
    {"B", PARA_GRP_B_TO_PC, karte("QM4KK"), {}, 2, [](int) {}},
    {"B_Stufe7", PARA_GRP_B_TO_PC, karte("QM4KK", '7'), {}, 1, [](int) {}},
    {"C",
     PARA_GRP_C_TO_PC,
     karte("QM4KK"),
     {{0x20, "2"}, {0x22, "20"}, {0x28, "100"}},
     9,
     [](int a) {
         EXPECT_EQ(ventiltyp[a], '2');
         EXPECT_DOUBLE_EQ(imax_A[a], 10.0) << "times the magnet current's factor 0.5";
         EXPECT_DOUBLE_EQ(ditherFreq[a], 200.0) << "times the control cycle 2";
     }},
    {"C_Joystick",
     PARA_GRP_C_TO_PC,
     mitJoystick(),
     {{0x29, "12.6"}, {0x2C, "1"}},
     13,
     [](int a) {
         // 12.6 must become 13; plain truncation would give 12.
         EXPECT_EQ(joystOff[a], 13) << "rounded";
         EXPECT_EQ(joystKabelTe[a], '1');
     }},
    {"D",
     PARA_GRP_D_TO_PC,
     karte("QM4KK"),
     {{0x20, "2"},
      {0x28, "0.002"},
      {0x29, "5"},
      {0x2F, "0.25", 0},
      {0x30, "8", 0},
      {0x2F, "0.5", 1},
      {0x30, "40", 1}},
     2 * 19,
     [](int a) {
         EXPECT_EQ(wegEinheit[a], 2);
         EXPECT_DOUBLE_EQ(istAufl[a], 0.002);
         // 5 * 0.002 = 0.01. With the 0.01 set before the case it would be 0.05, so 0x28 has to be
         // stored before 0x29 is scaled.
         EXPECT_DOUBLE_EQ(offsetMesssys[a], 0.01) << "times the resolution read just before";
         EXPECT_DOUBLE_EQ(lastDrAufl[a][0], 0.25);
         EXPECT_DOUBLE_EQ(lastDrOffset[a][0], 2.0) << "times its own set's resolution";
         EXPECT_DOUBLE_EQ(lastDrAufl[a][1], 0.5);
         // 40 * 0.5 = 20; with the first set's 0.25 it would be 10.
         EXPECT_DOUBLE_EQ(lastDrOffset[a][1], 20.0);
     }},
    {"D_Stufe6",
     PARA_GRP_D_TO_PC,
     karte("QM4KK", '6'),
     {{0x20, "3"}, {0x29, "4"}, {0x2D, "0.75"}},
     16,
     [](int a) {
         // The first position is the same at both levels; the shift by two only concerns later
         // values.
         EXPECT_EQ(wegEinheit[a], 3);
         EXPECT_EQ(lastDrEinheit[a], 4) << "the card's 10th value is the program's 12th";
         EXPECT_DOUBLE_EQ(lastDrAufl[a][0], 0.75) << "its 14th the program's 16th";
         EXPECT_DOUBLE_EQ(lastDrAufl[a][1], 0.75) << "one set on the card: the second is a copy";
     }},
    {"E",
     PARA_GRP_E_TO_PC,
     karte("QM4KK"),
     {{0x21, "8", 0}, {0x21, "16", 1}},
     2 * 6,
     [](int a) {
         // 8 * 0.125 = 1.0 for set 0 and 16 * 0.125 = 2.0 for set 1. Different texts per set show
         // that the set is selected before its values are read.
         EXPECT_DOUBLE_EQ(stellVer[a][0], 1.0) << "times the percent factor 0.125";
         EXPECT_DOUBLE_EQ(stellVer[a][1], 2.0);
     }},
    {"E_Nachgiebigkeit",
     PARA_GRP_E_TO_PC,
     karte("QM4RR"),
     {{0x27, "24", 0}, {0x27, "8", 1}},
     2 * 8,
     [](int a) {
         // This card type has eight values per set instead of six, and 0x27 is the last of them.
         // The percent factor applies here too: 24 * 0.125 = 3.0.
         EXPECT_DOUBLE_EQ(ccGain[a][0], 3.0);
         EXPECT_DOUBLE_EQ(ccGain[a][1], 1.0);
     }},
    {"E_Stufe3",
     PARA_GRP_E_TO_PC,
     karte("QM4KK", '3'),
     {{0x20, "8"}},
     5,
     [](int a) {
         EXPECT_DOUBLE_EQ(stellVer[a][0], 1.0) << "the card's first value is the program's second";
         EXPECT_DOUBLE_EQ(stellVer[a][1], 1.0) << "one set on the card: the second is a copy";
     }},
    {"F",
     PARA_GRP_F_TO_PC,
     karte("QM4KK"),
     {{0x20, "40"}, {0x24, "300"}},
     5,
     [](int a) {
         // 40 * 0.01 = 0.4 and 300 * 0.01 = 3.0, with the resolution from AUFL.
         EXPECT_DOUBLE_EQ(regBeschl[a], 0.4) << "times the resolution";
         EXPECT_DOUBLE_EQ(regGeschw[a], 3.0);
     }},
    {"G",
     PARA_GRP_G_TO_PC,
     karte("QM4KK"),
     {{0x20, "50"}, {0x23, "2"}, {0x28, "1500"}},
     9,
     [](int a) {
         EXPECT_DOUBLE_EQ(posFenster[a], 0.5);
         EXPECT_EQ(refArt[a], 2);
         // The card gives 1500 ms and the program keeps 1.5 s.
         EXPECT_DOUBLE_EQ(schlFehlVerz[a], 1.5) << "milliseconds";
     }},
    {"G_Stufe6",
     PARA_GRP_G_TO_PC,
     karte("QM4KK", '6'),
     {{0x23, "7"}, {0x24, "3"}},
     8,
     [](int a) {
         // 7 * 0.01 = 0.07. The offset takes 0x23 on this card, which moves refArt from 0x23 to
         // 0x24.
         EXPECT_DOUBLE_EQ(offsetMesssys[a], 0.07) << "the older card's offset stands in group G";
         EXPECT_EQ(refArt[a], 3) << "the values after it lie one further on";
     }},
    {"H",
     PARA_GRP_H_TO_PC,
     karte("QM4KK"),
     {{0x20, "100"}, {0x28, "5"}},
     9,
     [](int a) {
         // Both values are scaled by the resolution: 100 * 0.01 = 1.0 and 5 * 0.01 = 0.05.
         EXPECT_DOUBLE_EQ(heilv[a], 1.0);
         EXPECT_DOUBLE_EQ(rsaltv[a], 0.05);
     }},
    {"H_Lastdruckgrenze",
     PARA_GRP_H_TO_PC,
     karte("QM4KG"),
     {{0x29, "30"}},
     10,
     [](int a) { EXPECT_DOUBLE_EQ(lastDrBegr[a], 7.5) << "times the first set's resolution"; }},
    {"I",
     PARA_GRP_I_TO_PC,
     karte("QM4KK"),
     {{0x20, "77"}, {0x21, "5"}},
     2,
     [](int a) {
         // These two are stored as read, without the resolution.
         EXPECT_EQ(cref[a], 77);
         EXPECT_EQ(cbegr[a], 5);
     }},
    {"K",
     PARA_GRP_K_TO_PC,
     karte("QM4KK"),
     {{0x20, "101010101010101010"}, {0x21, "11110000"}},
     2,
     [](int) { EXPECT_EQ(digEin[0].sv(), "10101010101010101011110000") << "26 inputs in two texts"; }},
    {"K_Stufe5",
     PARA_GRP_K_TO_PC,
     karte("QM4KK", '5'),
     {{0x20, "1"}, {0x28, "0"}, {0x20, "0", 0, PARA_GRP_L_TO_PC}, {0x28, "1", 0, PARA_GRP_L_TO_PC}},
     9 + 9,
     [](int) {
         // At this level each input is a value of its own, nine in group K and nine in group L.
         // The read of K fetches L as well, which is why the case sets texts under both commands
         // and expects 9 + 9 requests.
         EXPECT_EQ(digEin[0][0], '1');
         EXPECT_EQ(digEin[0][8], '0');
         EXPECT_EQ(digEin[0][9], '0') << "inputs 10 to 18 come with group L";
         EXPECT_EQ(digEin[0][17], '1');
     }},
    {"L", PARA_GRP_L_TO_PC, karte("QM4KK"), {}, 0, [](int) {}},
    {"L_Stufe5",
     PARA_GRP_L_TO_PC,
     karte("QM4KK", '5'),
     {{0x20, "1"}, {0x28, "1"}},
     9,
     [](int) {
         // Read alone, group L still starts at index 9, so 0x28 lands at 9 + 8 = 17 and the inputs
         // of group K are not overwritten.
         EXPECT_EQ(digEin[0][9], '1');
         EXPECT_EQ(digEin[0][17], '1');
     }},
    {"M",
     PARA_GRP_M_TO_PC,
     karte("QM4KK"),
     {{0x20, "101010"}, {0x21, "11001100"}},
     2,
     [](int) { EXPECT_EQ(digAus[0].sv(), "10101011001100") << "14 outputs in two texts"; }},
    {"M_Stufe5",
     PARA_GRP_M_TO_PC,
     karte("QM4KK", '5'),
     {{0x20, "1"}, {0x25, "1"}},
     6,
     [](int) {
         // One value per output, six in all: 0x20 is index 0 and 0x25 index 5.
         EXPECT_EQ(digAus[0][0], '1');
         EXPECT_EQ(digAus[0][5], '1');
     }},
    {"N", PARA_GRP_N_TO_PC, karte("QM4KK"), {{0x20, "1"}}, 1, [](int a) { EXPECT_EQ(reglerEin[a], 1); }},
    {"O",
     PARA_GRP_O_TO_PC,
     karte("QM4KK"),
     {{0x22, "5", 2}, {0x23, "0.5", 4}, {0x25, "20"}},
     5 * 3 + 7,
     [](int) {
         // For this group satz is the channel, so 0x22 given for channel 2 must end up at index 2
         // and not at that of the channel read last.
         EXPECT_EQ(sigAufzTyp[2], 5) << "each channel chosen, then read";
         EXPECT_DOUBLE_EQ(sigAufzAufl[4], 0.5);
         EXPECT_DOUBLE_EQ(sigAufzSTime, 0.02) << "with the last channel, in milliseconds";
     }},
    {"P",
     PARA_GRP_P_TO_PC,
     karte("QM4KK"),
     {},
     10,
     [](int) {
         EXPECT_EQ(profilNr, 4);
         // 250 * 0.01 = 2.5, while the stop time is taken as it is.
         EXPECT_DOUBLE_EQ(sequenz.sollPos, 2.5) << "times the resolution of the profile's axis";
         EXPECT_DOUBLE_EQ(sequenz.stopZeit, 0.5);
         EXPECT_EQ(sequenz.seqAusg, 1);
     },
     [](emu::ModelCard &c) {
         // The first sequence of profile 4 asked for, as the transfer asks.
         c.profiles.profiles[4] = {{"250", "30", "200", "300", "0.5", "1"}};
         // The profile has to be on the card before the selection. The two writes count as one
         // frame, and the "4" written to 0x21 has to match the profile number filled above.
         c.profiles.frameBegun();
         c.profiles.written(0x21, "4");
         c.profiles.written(0x23, "5");
         c.profiles.frameEnded();
     }},
    {"Q",
     PARA_GRP_Q_TO_PC,
     karte("QM4KK"),
     {{0x22, "8", 0}, {0x22, "16", 1}},
     2 * 9,
     [](int a) {
         // As in group E, each set gets its own text: 8 * 0.125 = 1.0 and 16 * 0.125 = 2.0.
         EXPECT_DOUBLE_EQ(drPVerst[a][0], 1.0) << "times the percent factor 0.125";
         EXPECT_DOUBLE_EQ(drPVerst[a][1], 2.0);
     }},
    {"Q_ohneDruckregler", PARA_GRP_Q_TO_PC, karte("QM4KG"), {}, 0, [](int) {}},
    {"Skalierung",
     CONFIG_TO_PC,
     karte("QM4KK"),
     {{0x21, "0.25"}, {0x29, "3"}},
     15,
     [](int) {
         // The scale constants are taken over unscaled. Other groups calculate with them, as group
         // C does with both.
         EXPECT_DOUBLE_EQ(f_magnetstrom, 0.25);
         EXPECT_EQ(f_regelzyklus, 3);
     }},
    {"Version",
     VERSION_TO_PC,
     karte("QM4KE", '4'),
     {},
     4,
     [](int) {
         // The case lists no texts because these come from the card specification itself. Level
         // '4' reports four of them.
         EXPECT_EQ(kartentyp[0].sv(), "QM4KE");
         EXPECT_EQ(hwKonfig[0].sv(), "010100111A20XXXX");
     }},
    {"Ventilistwert",
     DATA_EINZEL_TO_PC,
     karte("QM4KK"),
     {{0x20, "9"}},
     1,
     [](int a) { EXPECT_DOUBLE_EQ(ventIstwert[a], 0.09) << "times the resolution"; }},
    {"Karteninfo",
     PARAM_INFO_TO_PC,
     karte("QM4KK"),
     {{0x20, "01-15-2024"}, {0x21, "12:30:00"}},
     4,
     [](int) {
         EXPECT_EQ(mc_dateidatum[0].sv(), "01-15-2024");
         EXPECT_EQ(mc_dateizeit[0].sv(), "12:30:00");
     }},
    {"Feldbus",
     BUS_INFO_TO_PC,
     karte("QM4KK", '9'),
     {{0x21, "3"}, {0x22, "17"}, {0x23, "500"}},
     4,
     [](int) {
         EXPECT_EQ(b_busWahl, 0) << "the bus the card has chosen";
         // The network number, address and baud rate are stored under the bus the card reported,
         // here index 0.
         EXPECT_EQ(b_netzID[0], 3);
         EXPECT_EQ(b_adresse[0][0], 17);
         EXPECT_EQ(b_baudRate[0][0], 500);
     }},
    {"Feldbus_Stufe5",
     BUS_INFO_TO_PC,
     karte("QM4KK", '5'),
     {{0x22, "Profibus"}, {0x25, "ok"}},
     6,
     [](int) {
         EXPECT_EQ(b_busTyp.sv(), "Profibus");
         EXPECT_EQ(b_dpStat.sv(), "ok");
     }},
};

// Port and card are built anew for each case, and the program's global variables are reset before
// and after it. SetUp then identifies the card, fixes the resolutions, fills the card and only at
// the end connects it to the port.
class Lesebefehl : public ::testing::TestWithParam<Lesefall>
{
  protected:
    void SetUp() override
    {
        AUSGANGSLAGE();
        const Lesefall &f = GetParam();
        ALS_IDENTIFIZIERT(f.karte, 0);
        nrAktiveAchse = 0;
        // Must come before the resolutions below, which are stored at this axis index.
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
        istAufl[nrAktA] = AUFL;
        lastDrAufl[nrAktA] = {LASTDR_AUFL[0], LASTDR_AUFL[1]};
        // befehl 0 stands for the command under test; another one is used where a read fetches a
        // second group, as K does with L.
        for (const Kartenwert &w : f.werte)
            karte.karte().setIn(0, w.befehl != 0 ? w.befehl : f.befehl, w.code, w.satz, w.text);
        if (f.vorbereiten)
            f.vorbereiten(karte.karte());
        port.karte = karte.antworten();
        // Drops what has been written so far, so that the request count covers only the read under
        // test.
        port.geschrieben.clear();
    }
    // The decoders write to globals that outlive the test, so the starting state is restored for
    // whichever test runs next.
    void TearDown() override { AUSGANGSLAGE(); }

    SkriptPort port;
    // Initialised from the parameter at construction, so the card already exists when SetUp writes
    // to it.
    Speicherkarte karte{GetParam().karte};
};

TEST_P(Lesebefehl, StoresWhatTheCardHolds)
{
    const Lesefall &f = GetParam();
    // The return value alone proves little: reads that ask for nothing also return 0. The count
    // and the stored values carry the test.
    EXPECT_EQ(WERTE_LESEN(f.befehl, 1, 0, 0), 0);
    EXPECT_EQ(port.geschriebenZahl(WERT_ANFORDERN), f.anforderungen) << "the whole group at the card's level";
    EXPECT_EQ(karte.karte().strayReads(), 0) << "nothing asked that the card does not have";
    f.gelesen(nrAktA);
}

INSTANTIATE_TEST_SUITE_P(Befehle, Lesebefehl, ::testing::ValuesIn(lesefaelle),
                         [](const ::testing::TestParamInfo<Lesefall> &i) {
                             // The name becomes the end of the test's name, as in
                             // Befehle/Lesebefehl.StoresWhatTheCardHolds/D_Stufe6. GoogleTest
                             // needs it to be unique and made of letters, digits and underscores.
                             return std::string(i.param.name);
                         });

// Every read command of every card type at every level asks only for
// positions the card has there.
TEST(Lesebefehle, EachAsksOnlyWhatTheCardHasAtEveryLevel)
{
    const int befehle[] = {PARA_GRP_A_TO_PC, PARA_GRP_B_TO_PC, PARA_GRP_C_TO_PC,  PARA_GRP_D_TO_PC,
                           PARA_GRP_E_TO_PC, PARA_GRP_F_TO_PC, PARA_GRP_G_TO_PC,  PARA_GRP_H_TO_PC,
                           PARA_GRP_I_TO_PC, PARA_GRP_K_TO_PC, PARA_GRP_L_TO_PC,  PARA_GRP_M_TO_PC,
                           PARA_GRP_N_TO_PC, PARA_GRP_O_TO_PC, PARA_GRP_P_TO_PC,  PARA_GRP_Q_TO_PC,
                           CONFIG_TO_PC,     VERSION_TO_PC,    DATA_EINZEL_TO_PC, PARAM_INFO_TO_PC,
                           BUS_INFO_TO_PC};
    // Eight types, eleven levels and 21 commands give 1848 reads. Levels are characters, and ';'
    // follows '9' directly in this list.
    for (const char *typ : {"QM430", "QM4KG", "QM4RR", "QM4KK", "QM4KL", "QM4KN", "QM4KE", "QM4KA"})
        for (const char stufe : std::string_view("0123456789;"))
            for (const int befehl : befehle) {
                SCOPED_TRACE(fmt::format("{} level {} command {:02X}", typ, stufe, befehl));
                // Each combination starts from the reset state, so that nothing stored for the
                // previous type or level influences which values are asked for.
                AUSGANGSLAGE();
                SkriptPort port;
                Speicherkarte karte(emu::cardSpec(typ, stufe));
                ALS_IDENTIFIZIERT(karte.karte().spec(), 0);
                nrAktiveAchse = 0;
                nrAktA = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
                port.karte = karte.antworten();
                // Also 0 where the card has nothing to read for the command, such as group L at
                // level ';'.
                EXPECT_EQ(WERTE_LESEN(befehl, 1, 0, 0), 0);
                EXPECT_EQ(karte.karte().strayReads(), 0);
            }
    // A plain TEST has no TearDown, so the globals are reset here.
    AUSGANGSLAGE();
}

// --- The information reads on scripted texts ---------------------------------------------

// The decoders on the in-memory port: the texts a card of that type and
// level answers, scripted exactly (those of the emulator's model card).
class Infotexte : public ::testing::Test
{
  protected:
    using Texte = std::map<std::pair<int, int>, std::string>;
    // Gives the tests a usable default card; most of them call karte() again with the type and
    // level they need.
    void SetUp() override
    {
        AUSGANGSLAGE();
        karte(emu::cardSpec("QM4KK", ';'));
    }
    void TearDown() override { AUSGANGSLAGE(); }
    // Slot 0 identified as that card, which answers with texte and the
    // scale constants, versions and bus information of the model card.
    void karte(const emu::CardSpec &spec, Texte texte = {})
    {
        ALS_IDENTIFIZIERT(spec, 0);
        nrAktiveAchse = 0;
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, 0, 0);
        // The scale constants as the model card reports them at its level.
        const emu::ModelCard modell(0, spec);
        // emplace keeps an entry that is already there, so texts passed in by a test win over the
        // model card's. A position without a value answers "?".
        for (int code = 0x20; code < 0x20 + modell.positions(CONFIG_TO_PC); ++code)
            texte.emplace(std::pair{CONFIG_TO_PC, code},
                          modell.readValue(0, CONFIG_TO_PC, code).value_or("?"));
        const std::string versionen[] = {spec.typeCode, spec.version,     spec.firmware,
                                         spec.hwConfig, spec.flashStatus, spec.networkConfig};
        // All six are provided whatever the level. How many are asked for is thus the decoder's
        // decision, which the request counts check.
        for (int i = 0; i < 6; ++i)
            texte.emplace(std::pair{VERSION_TO_PC, 0x20 + i}, versionen[i]);
        const char *const bus[] = {"Profibus", "3", "0815", "ok", "ok", "1.5M"};
        for (int i = 0; i < 6; ++i)
            texte.emplace(std::pair{BUS_INFO_TO_PC, 0x20 + i}, bus[i]);
        // texte is moved into the port's card, so additions have to be made before this line.
        port.karte = RAHMENKARTE(std::move(texte));
        port.geschrieben.clear();
    }
    // Counts since geschrieben was last cleared, which karte() does on each call.
    int anforderungen() const { return port.geschriebenZahl(WERT_ANFORDERN); }

    SkriptPort port;
};

TEST_F(Infotexte, ScaleConstantsByLevel)
{
    karte(emu::cardSpec("QM430", '1'));
    // At this level the card does not report the two analog factors; the read derives them from
    // these reciprocals: 1 / 4 = 0.25 and 1 / 8 = 0.125.
    f_ana_aufl_int_1 = 4.0;
    f_ana_aufl_int_15_bit_1 = 8.0;
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 11);
    EXPECT_EQ(f_magnetstrom, 0.5);
    EXPECT_EQ(f_regelzyklus, 2);
    EXPECT_EQ(f_s12bit, 0.0048828125);
    EXPECT_EQ(f_ana_aufl_int, 0.25) << "from the stored reciprocal";
    EXPECT_EQ(f_ana_aufl_int_15_bit, 0.125);

    karte(emu::cardSpec("QM4KK", ';'));
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 15);
    // Now the factors come from the card among its 15 constants, and no longer from the
    // reciprocals 4 and 8 stored above.
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
    EXPECT_DOUBLE_EQ(f_ana_aufl_int_15_bit, 1.0 / 3276.8);

    // A card reporting 0 leaves the factor as it was.
    karte(emu::cardSpec("QM4KK", ';'), {{{CONFIG_TO_PC, 0x2D}, "0"}});
    EXPECT_EQ(WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0), 0);
    // The value is still the one from the previous read: karte() changes the card but does not
    // reset this factor.
    EXPECT_DOUBLE_EQ(f_ana_aufl_int, 1.0 / 8388608.0);
}

TEST_F(Infotexte, VersionsByLevel)
{
    karte(emu::cardSpec("QM4KE", '4'));
    // The mark "alt" has to survive the first read, because level '4' does not report these two
    // values.
    flash_status = "alt";
    netzKonfig = "alt";
    // Emptied so that the check below can only pass if the read itself fills it.
    kartentyp[0] = "";
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(anforderungen(), 4);
    EXPECT_EQ(kartentyp[0], "QM4KE");
    EXPECT_EQ(QM4_SW_Version[0], "V1.1.0.7");
    EXPECT_EQ(firmwareVersion[0], "2.10");
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX");
    EXPECT_EQ(flash_status, "alt");
    EXPECT_EQ(netzKonfig, "alt");

    karte(emu::cardSpec("QM4KE", ';'));
    EXPECT_EQ(WERTE_LESEN(VERSION_TO_PC, 1, 0, 0), 0);
    // At level ';' the same command also brings these two, replacing the marks.
    EXPECT_EQ(flash_status, "success");
    EXPECT_EQ(netzKonfig, "00000000000000000");
}

TEST_F(Infotexte, FieldbusOfOlderCards)
{
    karte(emu::cardSpec("QM4KN", '5'));
    b_busWahl = 1;
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 3, 0x27, 0), 0);
    // The program asks from 0x27, but the request names 0x23, the card's fourth position: older
    // cards hold these values four places earlier.
    EXPECT_EQ(port.geschrieben.substr(0, 5), std::string("\xA2\xBB\xF1\x23\xF0"));
    EXPECT_EQ(anforderungen(), 3) << "card positions 4 to 6";
    EXPECT_EQ(b_wdStat, "ok");
    EXPECT_EQ(b_dpStat, "ok");
    EXPECT_EQ(b_baudString, "1.5M");

    port.geschrieben.clear();
    b_busTyp = "";
    // The older card has no counterpart for this position, so the read succeeds without a request.
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0x24, 0), 0);
    EXPECT_EQ(anforderungen(), 0);

    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(b_busTyp, "Profibus");
    // The address goes under the bus chosen in the program, index 1, as this card does not report
    // a choice. For the same reason b_busWahl stays 1.
    EXPECT_EQ(b_adresse[0][1], 3);
    EXPECT_EQ(b_idNr, "0815");
    EXPECT_EQ(b_busWahl, 1);

    karte(emu::cardSpec("QM4KN", '1'));
    EXPECT_EQ(WERTE_LESEN(BUS_INFO_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(port.geschrieben, std::string("\xA2\xA3")) << "below level 2 nothing is exchanged";
}

TEST_F(Infotexte, ValveActualValue)
{
    karte(emu::cardSpec("QM4KK", ';'), {{{DATA_EINZEL_TO_PC, 0x20}, "9"}});
    // Set after karte(), which determines the axis index used here. The read scales with the
    // resolution valid at that moment: 9 * 0.5 = 4.5, which is exact in binary and allows
    // EXPECT_EQ.
    istAufl[nrAktA] = 0.5;
    EXPECT_EQ(WERTE_LESEN(DATA_EINZEL_TO_PC, 1, 0, 0), 0);
    EXPECT_EQ(ventIstwert[nrAktA], 4.5);
}

} // namespace dekodierer_test
