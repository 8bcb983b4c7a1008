// The frames of the byte protocol on the in-memory port: what goes on the
// wire byte for byte and what is stored, with no line and no waiting.
// The same frames keep their tests against the emulator on a
// pseudo-terminal (serhand_*_test.cpp); those that go alike on both ports
// run on each in serhand_ports_test.cpp.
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

// The frame functions run against a SkriptPort whose karte callback is given the written byte and
// the one before it and returns the card's answer. The port keeps all written bytes in geschrieben
// and unread answers in eingang, so a test can compare a whole frame or count one byte in it.
// SetUp installs a card that answers reads of 0x20 to 0x22; a test that needs other answers
// replaces karte before its first call.
class Rahmen : public ::testing::Test
{
  protected:
    void SetUp() override { port.karte = LESEKARTE({{0x20, "1.5"}, {0x21, "12345"}, {0x22, "-7"}}); }
    SkriptPort port;
};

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
    // One request fetches 0x20; the code 0x21, which the script does not hold, is asked for three
    // times before the frame gives up.
    EXPECT_EQ(port.geschriebenZahl(0xF0), 1 + 3);
    EXPECT_EQ(port.geschriebenZahl(0xF2), 0) << "no end byte after a failed value";
}

TEST_F(Rahmen, WrongCommandEchoEndsTheFrameBeforeAnyValue)
{
    // Only the command byte is answered wrongly and everything else is echoed properly, so the
    // failure can come from nowhere but the command.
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
    // No 0xF0 request goes out, yet the read returns 0, so a caller has to ask nichtEmpfangen to
    // learn that no value came.
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_PC, 0xF2}));
    EXPECT_TRUE(wert.nichtEmpfangen(1));
    QM4_nummer = -1; // the wired card itself: never skipped
    EXPECT_EQ(PARATOPC_BEFEHLE(PARA_GRP_C_TO_PC, 0x20, 1), 0);
    EXPECT_EQ(wert[1], "1.5");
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
    // The command goes without a TAB, but each later element is followed by one (9). A value takes
    // marker, byte code, marker, text: position 1 gives F1, 0x20, F1, "2.5" and position 3 gives
    // F1, 0x22, F1, "x". A single F2 closes the frame.
    EXPECT_EQ(port.geschrieben, bytes({PARA_GRP_C_TO_MC, 0xF1, 9,    0x20, 9,    0xF1, 9,   '2', '.',  '5', 9,
                                       0xF1,      9,    0x22, 9,    0xF1, 9,    'x', 9,   0xF2, 9}));
}

TEST_F(Rahmen, BreakByteIsWrittenAndNothingRead)
{
    // The answer is deliberately no echo of the break byte: a result of 0 shows that it is not
    // compared.
    port.karte = [](int, int) { return std::string("\x55"); };
    EXPECT_EQ(STEUER_BEFEHLE(RESYNC_ABBRUCH, 0), 0);
    EXPECT_EQ(port.geschrieben, bytes({RESYNC_ABBRUCH}));
    EXPECT_EQ(port.eingang, "\x55") << "the byte that came is left unread";
}

TEST_F(Rahmen, StopOnFailGivesUpAtTheFirstWrongEcho)
{
    port.karte = [](int, int) { return std::string("\x55"); };
    // The second argument 1 allows a single try, so MC_OFF is written once, where a wrongly echoed
    // read command is written three times.
    EXPECT_EQ(STEUER_BEFEHLE(MC_OFF, 1), KOMM_FEHLER_ECHO);
    EXPECT_EQ(port.geschrieben, bytes({MC_OFF}));
}

} // namespace
