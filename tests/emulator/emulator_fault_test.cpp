// Each fault of the emulator's table, seen on the wire through our serial layer.
#include "tests/support/EmulatorPort.h"

#include "platform/Serial.h"
#include "platform/Zeit.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using namespace emu;

namespace
{

// Each test runs on a fixture object of its own, so it starts with a newly opened line, an
// emulator without faults and the one stored value "12345". A test puts faults into the emulator,
// sends bytes through the serial layer, and checks both what comes back and ComLastError. Faults
// are used up by the answers they hit, so the order and number of exchanges matter: one more
// exchange could consume a hit that a later line expects.
class CardFault : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test talks
        // to a line that did not open.
        ASSERT_EQ(link.open(), 0);
        link.emu.setValue(0, 0, 0xD2, 0x21, "12345");
    }
    // MC_ON and the read of group C up to the value request of byte code 0x21.
    void intoValue()
    {
        // An ASSERT in a helper leaves only the helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(link.openTransfer(0xD2));
        ASSERT_EQ(link.exchange(MARKER), MARKER);
        ASSERT_EQ(link.exchange(0x21), 0x21);
    }
    // Up to n bytes, each within the time-out.
    std::string bytes(int n)
    {
        std::string b;
        // The size is tested before the read, so a full result does not wait for one more byte. A
        // negative return ends the loop, while 0x00 counts as a byte.
        for (int c = 0; static_cast<int>(b.size()) < n && (c = ComRdByte(link.port)) >= 0;)
            b.push_back(static_cast<char>(c));
        return b;
    }
    bool logHas(std::string_view text) const { return link.emu.logText().find(text) != std::string::npos; }

    EmulatorPort link;
};

} // namespace

TEST_F(CardFault, NoEchoDropsTheAnswerOnceThenTheRetryIsAnswered)
{
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON});
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
    // The index is the fault's place in the table, counted from 0 in the order added.
    EXPECT_EQ(link.emu.faultHits(0), 1);
    EXPECT_TRUE(logHas("fault no-echo on 0xA2"));
}

TEST_F(CardFault, NoEchoOfAValueRequestLeavesTheCardReadyForTheRepeat)
{
    // The code 0x21 is answered twice: by its own echo in intoValue() and by the value text.
    // Limiting the fault to Text lets the echo pass and saves the hit for the value.
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = 0x21, .command = 0xD2, .on = FaultTarget::Text});
    intoValue();
    EXPECT_EQ(link.requestValue(), "");
    // An empty result could also be an empty value; the last error shows that nothing came within
    // the time-out.
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.requestValue(), "12345");
}

TEST_F(CardFault, WrongEchoSendsAnotherByte)
{
    // Without a param the emulator picks the wrong byte itself; with one it sends exactly that
    // byte, here 0x41.
    link.emu.setFaults({{.kind = FaultKind::WrongEcho, .byte = 0xD2},
                        {.kind = FaultKind::WrongEcho, .byte = MC_OFF, .param = 0x41}});
    ASSERT_EQ(link.exchange(MC_ON), MC_ON);
    int echo = link.exchange(0xD2);
    EXPECT_GE(echo, 0);
    EXPECT_NE(echo, 0xD2);
    // The bytes 0x12 to 0x14 announce status changes before an echo, so a wrong echo in that range
    // would be taken for a different event.
    EXPECT_FALSE(echo >= 0x12 && echo <= 0x14) << "never a status-change prefix";
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_EQ(link.exchange(MC_OFF), 0x41);
}

TEST_F(CardFault, WrongEchoOfAWrittenValueStillStoresIt)
{
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = 0x20, .command = 0xC2, .on = FaultTarget::Text});
    ASSERT_TRUE(link.openTransfer(0xC2));
    // Only the echo is altered, its first digit going from 2 to 3. A differing echo therefore does
    // not prove that the card kept the old value.
    EXPECT_EQ(link.writeValue(0x20, "2.5"), "3.5");
    EXPECT_EQ(link.emu.value(0, 0, 0xD2, 0x20), "2.5");
}

TEST_F(CardFault, MissingTabSendsTheWholeTextWithoutItsTerminator)
{
    // No target is needed: the echo of 0x21 in intoValue() carries no TAB to leave out, so the
    // fault is still unused when the value is requested.
    link.emu.addFault({.kind = FaultKind::MissingTab, .byte = 0x21});
    intoValue();
    // The text looks complete, and only ComLastError tells that its end was never seen.
    EXPECT_EQ(link.requestValue(), "12345");
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.requestValue(), "12345");
    EXPECT_EQ(ComLastError(), 0) << "the repeat is whole";
}

TEST_F(CardFault, MissingTabOfAMarkerEchoInAWriteFrame)
{
    // In a write frame the marker's echo ends with a TAB, while in a read frame it is a bare byte.
    // The command 0xC2 ties the fault to the frame where there is a TAB to lose.
    link.emu.addFault({.kind = FaultKind::MissingTab, .byte = MARKER, .command = 0xC2});
    ASSERT_TRUE(link.openTransfer(0xC2));
    EXPECT_EQ(link.token("\xF1"), "\xF1");
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
}

TEST_F(CardFault, CutTextSendsThePartBeforeTheCut)
{
    // The param is the number of characters kept: 2 of "12345" leaves "12", and no TAB follows.
    link.emu.addFault({.kind = FaultKind::CutText, .byte = 0x21, .param = 2});
    intoValue();
    EXPECT_EQ(link.requestValue(), "12");
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    // setFaults replaces the whole table. With no byte given the fault fits this answer too, and
    // with no param it keeps 5 / 2 = 2 characters.
    link.emu.setFaults({{.kind = FaultKind::CutText}});
    EXPECT_EQ(link.requestValue(), "12") << "by default half of the text";
}

TEST_F(CardFault, StrayByteComesBeforeTheEcho)
{
    link.emu.addFault({.kind = FaultKind::StrayByte, .byte = MC_ON, .param = 0x00});
    EXPECT_EQ(link.exchange(MC_ON), 0x00);
    // exchange() reads a single byte, so the true echo is still waiting. Left unread, it would be
    // taken for the answer to the next byte.
    EXPECT_EQ(ComRdByte(link.port), MC_ON);
}

TEST_F(CardFault, SilenceAfterSomeBytesIgnoresEverythingUntilCleared)
{
    // A times of -1 has no end, and param is the count of bytes still heard. openTransfer sends
    // two (MC_ON and 0xD2), the marker is the third, and so 0x21 is the first one ignored.
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1, .param = 3});
    ASSERT_TRUE(link.openTransfer(0xD2));
    EXPECT_EQ(link.exchange(MARKER), MARKER);
    EXPECT_EQ(link.exchange(0x21), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_OFF), COM_ERR_TIMEOUT);
    EXPECT_TRUE(logHas("fault silence"));
    link.emu.clearFaults();
    EXPECT_EQ(link.exchange(0x21), 0x21) << "the card kept its state while it was deaf";
    EXPECT_EQ(link.requestValue(), "12345");
}

TEST_F(CardFault, SilenceForSomeBytesOnly)
{
    // Without a param the silence starts at the first byte, and times counts the bytes ignored.
    link.emu.addFault({.kind = FaultKind::Silence, .times = 2});
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
}

TEST_F(CardFault, SlowEepromCommandIsEchoedLate)
{
    link.emu.addFault({.kind = FaultKind::SlowEeprom, .param = 400});
    // The param is in milliseconds, so the time-out must be well above 0.4 s or the late echo
    // would be read as none.
    SetComTime(link.port, 2.0);
    ASSERT_EQ(link.exchange(MC_ON), MC_ON);
    double start = Timer();
    EXPECT_EQ(link.exchange(0xA5), 0xA5);
    // The bound sits 10 ms under the delay to allow for timer tolerance.
    EXPECT_GE(Timer() - start, 0.39);
}

TEST_F(CardFault, SkipAndTimesChooseWhichAnswersAreHit)
{
    // The first fitting answer passes, the second and third are dropped, the fourth passes.
    // Skipped answers do not count as hits, hence 2 below.
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON, .skip = 1, .times = 2});
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
    EXPECT_EQ(link.emu.faultHits(0), 2);
}

TEST_F(CardFault, APrefixWaitsForAnEchoThatIsSent)
{
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON});
    link.emu.setStatusPrefix(0x12);
    // The dropped answer takes no prefix with it; the announcement stays pending and comes before
    // the next echo that is sent.
    EXPECT_EQ(link.exchange(MC_ON), COM_ERR_TIMEOUT);
    EXPECT_EQ(link.exchange(MC_ON), 0x12);
    EXPECT_EQ(ComRdByte(link.port), MC_ON);
}

TEST_F(CardFault, GarbageFloodComesBeforeTheAnswer)
{
    for (int menge : {3000, -1}) {
        SCOPED_TRACE(menge);
        // Replacing the table in each round gives the fault a new count, as the round before has
        // used it up.
        link.emu.setFaults({{.kind = FaultKind::GarbageFlood, .byte = MC_ON, .param = menge}});
        EXPECT_NE(link.exchange(MC_ON), MC_ON) << "the noise is never taken for the echo";
        // A param of -1 stands for not set and gives the default of 4096 bytes.
        const int noise = menge > 0 ? menge : 4096;
        // The exchange above has already taken the first noise byte. For 3000 that leaves 2999
        // bytes of noise and the echo, again 3000 in all.
        const std::string rest = bytes(noise);
        ASSERT_EQ(rest.size(), static_cast<std::size_t>(noise));
        EXPECT_EQ(rest.back(), static_cast<char>(MC_ON)) << "the noise, then the echo";
        EXPECT_EQ(link.exchange(MC_ON), MC_ON) << "the card goes on";
    }
}

TEST_F(CardFault, LongTextIsPaddedWithDigitsBeforeItsTab)
{
    link.emu.addFault({.kind = FaultKind::LongText, .byte = 0x21, .on = FaultTarget::Text});
    intoValue();
    ASSERT_EQ(ComWrtByte(link.port, 0xF0), 1);
    std::string text;
    // The limit is twice the expected length, so the size checked below is set by the card's TAB
    // and not by the reader.
    ComRdTerm(link.port, text, 20000, '\t');
    EXPECT_EQ(ComLastError(), 0) << "its TAB comes";
    // The default length of 10000 includes the value itself: 5 digits of it and 9995 of padding.
    ASSERT_EQ(text.size(), 10000u);
    EXPECT_EQ(text.substr(0, 5), "12345");
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(link.requestValue(), "12345") << "once unless told";
}

TEST_F(CardFault, WrongRateSendsWhatThePortFramesOfTheAnswer)
{
    link.emu.setFaults({{.kind = FaultKind::WrongRate, .byte = MC_ON, .param = 50}});
    const std::string seen = framedAtRate(std::string(1, char(MC_ON)), 50);
    ASSERT_GE(seen.size(), 1u);
    // char may be signed, so the expected byte is widened as unsigned to match the 0 to 255 that
    // exchange() returns.
    EXPECT_EQ(link.exchange(MC_ON), static_cast<unsigned char>(seen[0]));
    // The read below asks for more bytes than are expected and ends by time-out, so a short one
    // keeps the test quick.
    SetComTime(link.port, 0.1);
    EXPECT_EQ(std::string(1, seen[0]).append(bytes(10)), seen);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
}

TEST(FramedAtRate, ThePortsReceiverOfAnotherRate)
{
    // The second argument is the card's rate in percent of the port's.
    const std::string echo = "\xA2\xD2\xF1";
    EXPECT_EQ(framedAtRate(echo, 100), echo) << "at its own rate the bytes come through";
    // A card twice as fast: a frame of the port spans two of its bytes.
    const std::string fast = framedAtRate(echo, 200);
    EXPECT_LE(fast.size(), echo.size());
    EXPECT_NE(fast, echo);
    // Half as fast: each of its bits is two of the port's.
    const std::string slow = framedAtRate(echo, 50);
    // A byte of 10 bits lasts 20 bit times of the port, so one of its frames covers only half of
    // it, and a later falling edge starts another.
    EXPECT_GT(slow.size(), echo.size());
    EXPECT_EQ(framedAtRate("", 200), "");
    // A slow card's 0xFF is its start bit, read as a byte of low bits,
    // then the mark of its data: nothing more.
    EXPECT_EQ(framedAtRate("\xFF", 50), std::string(1, char(0xFE)));
}

TEST_F(CardFault, VanishHangsTheLineUpAndTheDeviceIsGone)
{
    // The param is the number of bytes still answered before the device goes.
    link.emu.addFault({.kind = FaultKind::Vanish, .param = 1});
    const std::string device = link.anschluss();
    EXPECT_EQ(link.exchange(MC_ON), MC_ON);
    const int r = link.exchange(MC_ON);
    EXPECT_LT(r, 0);
    EXPECT_NE(r, COM_ERR_TIMEOUT) << "a hang-up, not a silent card";
    EXPECT_TRUE(logHas("fault vanish"));
    EXPECT_LT(OpenComConfig(link.port, device, 9600, 0, 8, 1, 512, 512), 0) << "the device is gone";
    // The device went with the fault, so the emulator is started anew and the port opened again
    // before anything can be exchanged.
    link.emu.stop();
    ASSERT_EQ(link.emu.start(), 0);
    // With a byte given, counting starts at that byte: both MC_ON are free, 0xD2 is the one
    // answered, and the marker after it meets the hang-up.
    link.emu.setFaults({{.kind = FaultKind::Vanish, .byte = 0xD2, .param = 1}});
    ASSERT_EQ(link.open(), 0);
    EXPECT_EQ(link.exchange(MC_ON), MC_ON) << "plugged in again it answers";
    EXPECT_EQ(link.exchange(MC_ON), MC_ON) << "bytes before its byte do not count";
    EXPECT_EQ(link.exchange(0xD2), 0xD2);
    EXPECT_LT(link.exchange(MARKER), 0) << "gone one byte after its byte";
}

TEST(FaultForm, TextFormsOfTheTable)
{
    std::string error;
    // The form is a name, then a colon and key=value pairs parted by commas. Numbers may be
    // hexadecimal with 0x or decimal.
    auto f = parseFault("no-echo:byte=0xA2,times=2", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, FaultKind::NoEcho);
    EXPECT_EQ(f->byte, 0xA2);
    EXPECT_EQ(f->times, 2);
    f = parseFault("cut-text:cmd=0xD2,skip=1,param=3", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, FaultKind::CutText);
    EXPECT_EQ(f->command, 0xD2);
    EXPECT_EQ(f->skip, 1);
    EXPECT_EQ(f->param, 3);
    f = parseFault("wrong-echo:byte=0x21,on=text", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->on, FaultTarget::Text);
    f = parseFault("silence:param=100", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->times, -1) << "silence lasts unless told otherwise";
    // Every kind by its name, each name once, the rows in the kinds' order.
    std::set<std::string_view> namen;
    for (std::size_t i = 0; i < faultKinds.size(); ++i) {
        const FaultKindInfo &k = faultKinds[i];
        // Row i must hold the kind of value i, so that a kind can serve as index into the table.
        EXPECT_EQ(static_cast<std::size_t>(k.kind), i) << k.name;
        EXPECT_TRUE(namen.insert(k.name).second) << k.name << " twice";
        f = parseFault(k.name, error);
        ASSERT_TRUE(f) << k.name;
        EXPECT_EQ(f->kind, k.kind) << k.name;
        EXPECT_EQ(faultName(k.kind), k.name);
    }
    f = parseFault("vanish:param=40", error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, FaultKind::Vanish);
    EXPECT_EQ(f->param, 40);

    // In turn: an unknown name, a key without a value, a value that is no number, an unknown key
    // and an unknown target.
    for (const char *bad :
         {"no-such", "no-echo:byte", "no-echo:byte=zz", "no-echo:colour=1", "no-echo:on=all"}) {
        // Cleared each time, so that the message of one bad text cannot pass for that of the next.
        error.clear();
        EXPECT_FALSE(parseFault(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
