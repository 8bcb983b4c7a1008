// The port handling of the link layer, the block texts and the probes
// after a firmware download.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"
#include "tests/support/Testfrist.h"
#include "tests/support/LinkFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using emu::FaultKind;

class Port : public LinkFixture
{
  protected:
    // Puts bytes in the input queue: the card echoes MC_ON.
    void eingangFuellen()
    {
        // Written straight to the port, because STEUER_BEFEHLE would read the echo itself and
        // leave the queue empty.
        ComWrtByte(comPort, MC_ON);
        // The echo comes from the emulator in its own time, so the queue has to be watched; 30 is
        // only the upper limit of the wait.
        WARTEN_BIS([] { return GetInQLen(comPort) > 0; }, 30);
        ASSERT_GT(GetInQLen(comPort), 0);
    }
    void inMesswertModus(std::vector<std::string> block)
    {
        link.emu.setBlock(0, BLOCK_ANALYSE, std::move(block));
        // The order matters: the transfer is opened, the card is put into measured-value mode, and
        // only then is the block requested. Its texts are left in the input for EING_PUFFER_LESEN.
        ASSERT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
        ASSERT_EQ(DATEN_BEFEHLE(DATEN_MESSWERTE), 0);
        ASSERT_EQ(SEND_BYTES(BLOCK_ANALYSE, SB_BLOCK), 0);
    }
};

TEST_F(Port, OpenOnlyWhenNotOpenEmptiesTheInputQueue)
{
    eingangFuellen();
    // On an open port 1 only empties the queue; after the 0 below has closed it, the same call
    // opens it again.
    EXPECT_EQ(OPEN_COM(1), 0);
    EXPECT_EQ(GetInQLen(comPort), 0);
    EXPECT_EQ(OPEN_COM(0), 0);
    EXPECT_EQ(DELETE_COM_IN(comPort), COM_ERR_NOT_OPEN);
    EXPECT_EQ(OPEN_COM(1), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
}

TEST_F(Port, DeleteComInReportsWhatWasQueued)
{
    eingangFuellen();
    // The result is the number of bytes thrown away: the one echo, then nothing.
    EXPECT_EQ(DELETE_COM_IN(comPort), 1);
    EXPECT_EQ(DELETE_COM_IN(comPort), 0);
}

TEST_F(Port, ReopenAndFlush)
{
    eingangFuellen();
    // 3 empties the input, and after 2 the port can be used at once; a number such as 9 also
    // returns 0.
    EXPECT_EQ(OPEN_COM(3), 0);
    EXPECT_EQ(GetInQLen(comPort), 0);
    EXPECT_EQ(OPEN_COM(2), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0);
    EXPECT_EQ(OPEN_COM(9), 0);
}

TEST_F(Port, OpenFailureGivesTheLayersCode)
{
    // The port has to be closed first, since a 1 on an open port would only flush and never look
    // at the changed path.
    OPEN_COM(0);
    ::setenv("VEXO_COM1", "/nonexistent/tty", 1);
    EXPECT_EQ(OPEN_COM(1), COM_ERR_NO_PORT);
    EXPECT_EQ(OPEN_COM(2), COM_ERR_NO_PORT);
    EXPECT_EQ(OPEN_COM(4), 0) << "how 4 ignores the result";
    comPort = 9;
    EXPECT_EQ(OPEN_COM(1), COM_ERR_PORT_NUMBER) << "a port outside 1..8 is not reported as open";
}

TEST_F(Port, ModemLineKeepsThePortOpen)
{
    modemVerbindung = 1;
    eingangFuellen();
    // While the modem flag is set, closing is reduced to a flush; once it is cleared below, the
    // same call really closes the port.
    EXPECT_EQ(OPEN_COM(0), 0);
    EXPECT_EQ(GetInQLen(comPort), 0) << "only flushed";
    EXPECT_EQ(OPEN_COM(2), 0);
    EXPECT_EQ(STEUER_BEFEHLE(MC_ON, 0), 0) << "still open";
    modemVerbindung = 0;
    EXPECT_EQ(OPEN_COM(0), 0);
    EXPECT_EQ(GetInQLen(comPort), COM_ERR_NOT_OPEN);
}

TEST_F(Port, BlockTextsAndTheirFaults)
{
    // On the last text: inside a block a missing TAB joins two texts, which
    // only the block's reader can tell by their count.
    link.emu.addFault({.kind = FaultKind::MissingTab, .byte = BLOCK_ANALYSE, .skip = 1});
    inMesswertModus({"1", "22"});
    // 1 means that a text was taken and is not its length: the 29-character text in the next test
    // gives 1 as well.
    EXPECT_EQ(EING_PUFFER_LESEN(1, 1), 1);
    EXPECT_EQ(wert[1], "1");
    double start = Timer();
    EXPECT_EQ(EING_PUFFER_LESEN(2, 1), -1) << "the TAB did not come";
    EXPECT_EQ(wert[2], "") << "\"22\" without its TAB is no value";
    EXPECT_GE(Timer() - start, 1.0) << "a pause, then both queues flushed";
    // With 0 as second argument an empty input is no fault and gives 0; with 1 a text is expected,
    // and its absence gives -1.
    EXPECT_EQ(EING_PUFFER_LESEN(3, 0), 0);
}

TEST_F(Port, OverlongBlockTextIsNoValue)
{
    // The two texts lie on either side of the limit: 29 characters are stored, 30 are refused.
    inMesswertModus({std::string(29, 'a'), std::string(30, 'b')});
    EXPECT_EQ(EING_PUFFER_LESEN(1, 1), 1);
    EXPECT_EQ(wert[1], std::string(29, 'a'));
    EXPECT_EQ(EING_PUFFER_LESEN(2, 1), -1);
    EXPECT_EQ(wert[2], "");
    // The remains of the refused text are flushed too; otherwise the next read would begin in the
    // middle of it.
    EXPECT_EQ(GetInQLen(comPort), 0);
}

TEST_F(Port, BlockTextThatNeverComes)
{
    EXPECT_EQ(EING_PUFFER_LESEN(1, 0), 0);
    EXPECT_EQ(EING_PUFFER_LESEN(1, 1), -1);
    OPEN_COM(0);
    EXPECT_EQ(EING_PUFFER_LESEN(1, 0), COM_ERR_NOT_OPEN);
}

TEST_F(Port, BlockTraceWhileTheDataTraceIsOn)
{
    inMesswertModus({"7.5"});
    // Block texts have a trace switch of their own, separate from the testAusgabe that traces read
    // frames.
    testAusgabeData = 1;
    ClearTrace();
    EXPECT_EQ(EING_PUFFER_LESEN(4, 1), 1);
    testAusgabeData = 0;
    EXPECT_EQ(TraceContents(), "\nwert[4] = 7.5");
}

TEST_F(Port, McOffProbesEndWhenTheCardAnswers)
{
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_OFF});
    // The first probe's echo is lost and the second is answered, which ends the probing long
    // before the five seconds are up.
    EXPECT_EQ(MC_OFF_SENDEN(5.0), 0);
    EXPECT_EQ(received(MC_OFF), 2);
}

TEST_F(Port, McOffProbesOfASilentCardTimeOut)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1});
    double start = Timer();
    // With two seconds allowed, probes go out at about 0, 1 and 2 s, hence the three counted
    // below.
    EXPECT_EQ(MC_OFF_SENDEN(2.0), COM_ERR_TIMEOUT);
    EXPECT_GE(Timer() - start, 2.0);
    // The last probe reaches the card, however loaded the machine.
    WARTEN_BIS([this] { return received(MC_OFF) >= 3; }, 30);
    EXPECT_EQ(received(MC_OFF), 3) << "one at once, then one a second";
    // A closed port is reported as such and not as a card that stays silent.
    OPEN_COM(0);
    EXPECT_EQ(MC_OFF_SENDEN(2.0), COM_ERR_NOT_OPEN);
}

} // namespace
