// The frames of the byte protocol on the in-memory port: what goes on the
// wire byte for byte and what is stored, with no line and no waiting.
// The same frames keep their tests against the emulator on a
// pseudo-terminal (serhand_*_test.cpp).
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/SkriptPort.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace
{

class Rahmen : public ::testing::Test
{
  protected:
    void SetUp() override { port.karte = LESEKARTE({{0x20, "1.5"}, {0x21, "12345"}, {0x22, "-7"}}); }
    SkriptPort port;
};

TEST_F(Rahmen, ReadFrameByteForByte)
{
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_EQ(wert[2], "12345");
    EXPECT_EQ(wert[3], "-7");
    EXPECT_TRUE(wert.nichtEmpfangen(4));
    EXPECT_EQ(port.geschrieben,
              bytes({PARA_GRP_C_TO_PC, 0xF1, 0x20, 0xF0, 0xF1, 0x21, 0xF0, 0xF1, 0x22, 0xF0, 0xF2}));
    EXPECT_EQ(port.geleert(), 3) << "the input is flushed before each value request";
}

TEST_F(Rahmen, GroupReadSkipsNegativeSelections)
{
    std::array<signed char, ANZ_WERTE> sel{};
    sel.fill(-1);
    sel[1] = 0;
    sel[3] = 0;
    EXPECT_EQ(GRUPPE_TO_PC(PARA_GRP_C_TO_PC, sel, 3), 0);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_TRUE(wert.nichtEmpfangen(2));
    EXPECT_EQ(wert[3], "-7");
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_PC, 0xF1, 0x20, 0xF0, 0xF1, 0x22, 0xF0, 0xF2}));
}

TEST_F(Rahmen, NaNBecomesTwentyNineNinesAndAnEmptyTextIsAValue)
{
    port.karte = LESEKARTE({{0x20, "NaN"}, {0x21, ""}});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 2), 0);
    EXPECT_EQ(wert[1], std::string(29, '9'));
    EXPECT_EQ(wert[2], "");
    EXPECT_EQ(port.geschriebenZahl(0xF0), 2) << "each taken at the first request";
}

TEST_F(Rahmen, AValueThatNeverComesFailsTheFrameAfterThreeRequests)
{
    port.karte = LESEKARTE({{0x20, "1.5"}});
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 2), KOMM_FEHLER_ECHO);
    EXPECT_EQ(wert[1], "1.5");
    EXPECT_EQ(port.geschriebenZahl(0xF0), 1 + 3);
    EXPECT_EQ(port.geschriebenZahl(0xF2), 0) << "no end byte after a failed value";
}

TEST_F(Rahmen, WrongCommandEchoEndsTheFrameBeforeAnyValue)
{
    port.karte = [](int byte, int vorher) {
        return byte == PARA_GRP_C_TO_PC ? "\x55" : SkriptPort::echo(byte, vorher);
    };
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), KOMM_FEHLER_ECHO);
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_PC, PARA_GRP_C_TO_PC, PARA_GRP_C_TO_PC}))
        << "three tries, no pause needed";
}

TEST_F(Rahmen, NetworkSkipRuleExchangesOnlyCommandAndEnd)
{
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    hwKonfig[0] = "0000000000001000";
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 3), 0);
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_PC, 0xF2}));
    EXPECT_TRUE(wert.nichtEmpfangen(1));
    QM4_nummer = -1; // the wired card itself: never skipped
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 1), 0);
    EXPECT_EQ(wert[1], "1.5");
}

TEST_F(Rahmen, WriteFrameByteForByte)
{
    port.karte = SkriptPort::echo;
    WERT_LOESCHEN(0);
    wert.setzen(1, "2.5");
    wert.setzen(2, "!");
    EXPECT_EQ(PARATOMC_BEFEHLE(PARA_GRP_C_TO_MC, 0x20, 2), 0);
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_MC, 0xF1, 9,    0x20, 9,    0xF1, 9,   '2', '.',  '5', 9,
                                       0xF1,      9,    0x21, 9,    0xF1, 9,    '!', 9,   0xF2, 9}));
}

TEST_F(Rahmen, GroupWriteSendsOnlySelectedPositionsAndNothingWithoutOne)
{
    port.karte = SkriptPort::echo;
    WERT_LOESCHEN(0);
    wert.setzen(1, "2.5");
    wert.setzen(3, "x");
    std::array<int, ANZ_WERTE> sel{};
    sel[5] = 1; // beyond count
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 3), 0);
    EXPECT_EQ(port.geschrieben, "");
    sel[1] = 1;
    sel[3] = 1;
    EXPECT_EQ(GRUPPE_TO_MC(PARA_GRP_C_TO_MC, sel, 3), 0);
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_MC, 0xF1, 9,    0x20, 9,    0xF1, 9,   '2', '.',  '5', 9,
                                       0xF1,      9,    0x22, 9,    0xF1, 9,    'x', 9,   0xF2, 9}));
}

TEST_F(Rahmen, StatusPrefixRaisesItsFlagsAndTheNextByteIsTheEcho)
{
    struct Fall {
        int prefix;
        const char *vorher;
        const char *nachher;
    };
    const Fall faelle[] = {
        {0x12, "0200002", "0210002"},
        {0x13, "0200002", "0201002"},
        {0x14, "0200002", "0211002"},
        {0x14, "0220002", "0221002"}, // a latched '2' stays
    };
    for (const Fall &f : faelle) {
        for (std::size_t i = 0; i < 7; ++i)
            statusZeichen[i] = f.vorher[i];
        port.karte = [p = f.prefix](int byte, int) {
            return std::string{static_cast<char>(p), static_cast<char>(byte)};
        };
        port.geschrieben.clear();
        EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0) << f.prefix;
        EXPECT_EQ(std::string(statusZeichen.data(), 7), std::string(f.nachher).replace(1, 1, 1, '1'))
            << f.prefix;
        EXPECT_EQ(port.geschrieben, bytes({MC_ON})) << "sent once";
    }
}

TEST_F(Rahmen, BreakByteIsWrittenAndNothingRead)
{
    port.karte = [](int, int) { return std::string("\x55"); };
    EXPECT_EQ(STEUER_BEFEHLE(RESYNC_ABBRUCH, 0), 0);
    EXPECT_EQ(port.geschrieben, bytes({RESYNC_ABBRUCH}));
    EXPECT_EQ(port.eingang, "\x55") << "the byte that came is left unread";
}

TEST_F(Rahmen, StopOnFailGivesUpAtTheFirstWrongEcho)
{
    port.karte = [](int, int) { return std::string("\x55"); };
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), KOMM_FEHLER_ECHO);
    EXPECT_EQ(port.geschrieben, bytes({MC_OFF}));
}

} // namespace
