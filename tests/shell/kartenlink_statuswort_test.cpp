// The start-up's card read against a card on the emulator that answers
// the identification and its scale constants but not its status word:
// the read stops at the status poll, tells the user once, reads no
// parameter group and leaves the card off line.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Status.h"
#include "shell/Kartenlink.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uitest;

namespace
{

using KartenlinkStatuswort = Kartenstart;

TEST_F(KartenlinkStatuswort, TheReadStopsAtTheStatusPollWithTheCardOffLine)
{
    ASSERT_EQ(VEXO_INIT(0), 0);
    link.emu.setFaults(
        {{.kind = emu::FaultKind::NoEcho, .byte = MESSWERT_BYTE(MESSWERT_KARTENSTATUS), .times = -1}});
    link.emu.clearLog();
    ScriptAnswers({OK_TASTE_MELDUNG, OK_TASTE_MELDUNG});
    EXPECT_NE(ACHSREGLER_LESEN(1), 0);
    EXPECT_EQ(meldungen(),
              (std::vector<std::string>{"Please check the RS232 connection!\nIs the port correct?",
                                        "The axis controller\nhas been disconnected!"}))
        << "one report, no repeat question";
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_GT(received(CONFIG_TO_PC), 0) << "the scale constants came first";
    EXPECT_EQ(received(PARA_GRP_B_TO_MC), 0) << "no axis selected";
    EXPECT_EQ(received(PARA_GRP_A_TO_PC), 0) << "no group read";
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(achsGelesen[0], 0);
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no polls of a card off line";
}

} // namespace
