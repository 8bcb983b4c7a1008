// The analysis, fieldbus and synchronism blocks through the serial layer
// against the card emulator.
#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "platform/Trace.h"
#include "tests/support/Messlink.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Each test starts with an empty send log, so gesendet() lists just the block commands the test
// itself causes. The tests then set what the emulated card answers, call one of the block readers
// and compare its result, the stored values and the commands sent.
class Datenbloecke : public Messlink
{
  protected:
    void SetUp() override
    {
        Messlink::SetUp();
        // The measured values are set up first and must succeed; the ASSERT ends SetUp here
        // otherwise. The commands this causes are dropped from the log on the next line.
        ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
        link.emu.clearLog();
    }
    void zahlen(int byte, std::vector<std::optional<long long>> werte)
    {
        link.emu.setBlockNumbers(emu::Emulator::WIRED, byte, std::move(werte));
    }
};

// With a request flag of 1 the read sends its own command, takes the block and asks for the next
// one, hence two commands. With 0 it takes the waiting block and sends just the follow-up. The
// factors work per position: -3 * 0.5 = -1.5 and 200 * 0.01 = 2.0.
TEST_F(Datenbloecke, AnalysisValuesAreScaledAndTheNextBlockIsAsked)
{
    zahlen(BLOCK_ANALYSE, {5, -3, 200});
    const std::array<double, 3> faktor = {1.0, 0.5, 0.01};
    std::array<double, 3> werte{};
    EXPECT_EQ(ANALYSE_DATA_LESEN(werte, 1, 3, faktor), BLOCK_GELESEN);
    EXPECT_EQ(werte, (std::array<double, 3>{5.0, -1.5, 2.0}));
    EXPECT_EQ(gesendet(), bytes({BLOCK_ANALYSE, BLOCK_ANALYSE}));

    // The next block is ready: read without a request of its own.
    ASSERT_TRUE(antwortDa());
    // Changed only after the answer to the follow-up has arrived. Set earlier, the new numbers
    // could already be in that block and the check for the old ones would fail.
    zahlen(BLOCK_ANALYSE, {1, 1, 100});
    werte.fill(0.0);
    EXPECT_EQ(ANALYSE_DATA_LESEN(werte, 0, 3, faktor), BLOCK_GELESEN);
    EXPECT_EQ(werte, (std::array<double, 3>{5.0, -1.5, 2.0})) << "the block asked for before";
    EXPECT_EQ(gesendet(), bytes({BLOCK_ANALYSE, BLOCK_ANALYSE, BLOCK_ANALYSE}));
}

// Only a text already queued shows: the trace's pause per value lets the
// card's whole answer arrive before the check.
TEST_F(Datenbloecke, AnalysisBlockWithATextTooManyFailsTwice)
{
    // Four values for a read of three. The two commands expected below are the first attempt and
    // one repeat, after which the read gives up.
    zahlen(BLOCK_ANALYSE, {5, 6, 7, 8});
    const std::array<double, 3> faktor = {1.0, 1.0, 1.0};
    // The -1.0 marks show that a failed block leaves the caller's array untouched.
    std::array<double, 3> werte = {-1.0, -1.0, -1.0};
    testAusgabeData = 1;
    ClearTrace();
    EXPECT_EQ(ANALYSE_DATA_LESEN(werte, 1, 3, faktor), BLOCK_FEHLER);
    const std::string spur = TraceContents();
    EXPECT_EQ(werte, (std::array<double, 3>{-1.0, -1.0, -1.0}));
    EXPECT_EQ(gesendet(), bytes({BLOCK_ANALYSE, BLOCK_ANALYSE}));
    EXPECT_NE(spur.find("\nBefehl = 0x35"), std::string::npos);
}

TEST_F(Datenbloecke, EndOfDataAsksAgainOnlyWithoutRequest)
{
    const std::array<double, 2> faktor = {1.0, 1.0};
    std::array<double, 2> werte{};
    zahlen(BLOCK_BUS_PZD, {std::nullopt});
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 1, 2, faktor), BLOCK_ENDE);
    EXPECT_EQ(gesendet(), bytes({BLOCK_BUS_PZD})) << "the caller asks afresh";
    zahlen(BLOCK_BUS_PZD, {1, 2});
    link.emu.clearLog();
    // The caller sends the request itself, so the read with flag 0 finds an answer.
    EXPECT_EQ(SEND_BYTES(BLOCK_BUS_PZD, SB_BLOCK), 0);
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 0, 2, faktor), BLOCK_GELESEN);
    ASSERT_TRUE(antwortDa());
    zahlen(BLOCK_BUS_PZD, {std::nullopt});
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 0, 2, faktor), BLOCK_GELESEN); // the block asked for before
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 0, 2, faktor), BLOCK_ENDE);
    // One command from SEND_BYTES and one from each of the three reads: the read that met the end
    // of data also asked again, unlike the one with request flag 1 above.
    EXPECT_EQ(gesendet(), bytes({BLOCK_BUS_PZD, BLOCK_BUS_PZD, BLOCK_BUS_PZD, BLOCK_BUS_PZD}));
}

TEST_F(Datenbloecke, ValuesThatAreNoCompactNumberFailTheBlock)
{
    const std::string faelle[] = {
        "5",                                       // no sign
        std::string("+") + std::string(6, '\x30'), // six digits: beyond 32 bits
        std::string("+\xAF\xAF\xAF\xAF\x38"),      // above the int range
        std::string("+\x2F"),                      // no digit
    };
    const std::array<double, 2> faktor = {1.0, 1.0};
    for (const std::string &text : faelle) {
        SCOPED_TRACE(text);
        // The first value is good in each case and only the second is wrong. As werte[0] must stay
        // -1.0 too, nothing may be stored before the whole block has been decoded.
        link.emu.setBlock(emu::Emulator::WIRED, BLOCK_BUS_PZD, {"+1", text});
        std::array<double, 2> werte = {-1.0, -1.0};
        EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 1, 2, faktor), BLOCK_FEHLER);
        EXPECT_EQ(werte, (std::array<double, 2>{-1.0, -1.0}));
    }
}

TEST_F(Datenbloecke, ProcessData)
{
    zahlen(BLOCK_BUS_PZD, {100, -100});
    const std::array<double, 2> faktor = {0.1, 0.1};
    std::array<double, 2> werte{};
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 1, 2, faktor), BLOCK_GELESEN);
    EXPECT_EQ(werte, (std::array<double, 2>{10.0, -10.0}));
}

// A state text keeps at most 17 characters here, shorter ones arrive whole, and an empty text
// replaces the old content.
TEST_F(Datenbloecke, StateTextsAreCut)
{
    link.emu.setBlock(emu::Emulator::WIRED, BLOCK_BUS_ZUSTAND, {"Betriebsbereit mit Fehler", "OK", ""});
    std::array<std::string, 3> texte = {"a", "b", "c"};
    EXPECT_EQ(BUSZUSTAND_DATA_LESEN(texte, 1, 3), BLOCK_GELESEN);
    EXPECT_EQ(texte, (std::array<std::string, 3>{"Betriebsbereit mi", "OK", ""}));
}

TEST_F(Datenbloecke, CountBeyondTheCallersArrayReadsWhatFits)
{
    zahlen(BLOCK_BUS_PZD, {1, 2});
    const std::array<double, 2> faktor = {1.0, 1.0};
    std::array<double, 2> werte{};
    // 30 values are asked for but the array holds two, so its size limits the count and the
    // two-value block is accepted.
    EXPECT_EQ(BUSPZD_DATA_LESEN(werte, 1, 30, faktor), BLOCK_GELESEN);
    EXPECT_EQ(werte, (std::array<double, 2>{1.0, 2.0}));
}

TEST_F(Datenbloecke, SynchronismLearnsWhichValuesArePresent)
{
    zahlen(BLOCK_GLEICHLAUF, {10, std::nullopt, -30});
    std::array<int, 3> werte = {99, 99, 99};
    std::array<char, 3> arten = {'x', 'x', 'x'};
    // The request call only records in arten which positions hold a value, '1' or '0'. Later calls
    // compare each block with that pattern, so arten must be passed on unchanged.
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 3, 1), BLOCK_GELESEN);
    EXPECT_EQ(arten, (std::array<char, 3>{'1', '0', '1'}));
    EXPECT_EQ(werte, (std::array<int, 3>{99, 99, 99})) << "no value on the request call";
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 3, 0), BLOCK_GELESEN);
    // The absent position is skipped, not zeroed: 99 stays between 10 and -30.
    EXPECT_EQ(werte, (std::array<int, 3>{10, 99, -30}));

    // The card now answers a value it did not have: the block is wrong.
    ASSERT_TRUE(antwortDa());
    zahlen(BLOCK_GLEICHLAUF, {10, 20, -30});
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 3, 0), BLOCK_GELESEN); // asked for before
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 3, 0), BLOCK_FEHLER);
    EXPECT_EQ(werte, (std::array<int, 3>{10, 99, -30}));
}

// The opposite direction: a position marked '1' comes back empty. The request call has already
// asked for the next block, so the first read still gets both values and only the second one sees
// the gap.
TEST_F(Datenbloecke, SynchronismValueThatWentMissingFails)
{
    zahlen(BLOCK_GLEICHLAUF, {10, 20});
    std::array<int, 2> werte{};
    std::array<char, 2> arten{};
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 2, 1), BLOCK_GELESEN);
    EXPECT_EQ(arten, (std::array<char, 2>{'1', '1'}));
    ASSERT_TRUE(antwortDa());
    zahlen(BLOCK_GLEICHLAUF, {10, std::nullopt});
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 2, 0), BLOCK_GELESEN);
    EXPECT_EQ(NETZ_GLEICHL_DATEN_LESEN(werte, arten, 2, 0), BLOCK_FEHLER);
}

} // namespace
