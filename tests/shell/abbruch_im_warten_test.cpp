// Cancel pressed while the program waits for a card that does not answer:
// the card read at start, the take over and the programming end at once,
// as a Cancel between two of their steps ends them, with no link error;
// without the press the same transfer waits the card's time-out out.
// Against the emulator through the real serial layer.
#include "communication/Befehle.h"
#include "communication/Fortschritt.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/hilfe.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprogramm.h"
#include "shell/Vexo.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Kartenstart.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>

using namespace uitest;

namespace
{

// Long enough that only a press can end a wait for the card early.
constexpr double TIMEOUT = 60.0;

class AbbruchImWarten : public Kartenstart
{
  protected:
    // The card leaves the next echo of command out: the program waits its
    // whole time-out for it.
    void echoBleibtAus(int command)
    {
        link.emu.setFaults({{.kind = emu::FaultKind::NoEcho, .byte = command, .times = 1}});
    }
    // Cancel on the progress window once the program has sent command and
    // waits for its echo, as a user presses it; the time of the press.
    void abbrechenNach(int command)
    {
        gedrueckt = -1;
        wache.setInterval(10);
        QObject::disconnect(&wache, nullptr, nullptr, nullptr);
        QObject::connect(&wache, &QTimer::timeout, [this, command] {
            if (received(command) == 0 || TopPopup() != panel_P_STATUS)
                return;
            wache.stop();
            gedrueckt = SteadySeconds();
            UserCommit(panel_P_STATUS, P_STATUS_ABBR);
        });
        wache.start();
    }
    // Seconds from the press to the end of f, and f's result.
    std::pair<int, double> messen(const std::function<int()> &f)
    {
        const int r = f();
        wache.stop();
        return {r, gedrueckt < 0 ? -1.0 : SteadySeconds() - gedrueckt};
    }
    // The card read and on line, then taken off line through the item;
    // the card's time-out made long.
    void offLine()
    {
        ASSERT_NO_FATAL_FAILURE(gelesenUndOffLine());
        kommTimeout = TIMEOUT;
    }
    std::string alleMeldungen() const
    {
        std::string alle;
        for (const std::string &m : meldungen())
            alle += m + "\n--\n";
        return alle;
    }
    void linkFehlerZeigtKeinen() const
    {
        for (const std::string &m : meldungen()) {
            EXPECT_EQ(m.find("Communication"), std::string::npos) << m;
            EXPECT_EQ(m.find("Please check or reset"), std::string::npos) << m;
        }
    }

    QTimer wache;
    double gedrueckt = -1;
};

} // namespace

TEST_F(AbbruchImWarten, TheCardReadAtStartEndsAtOnce)
{
    START_AUSGANGSLAGE(link);
    ASSERT_EQ(VEXO_INIT(0), 0);
    kommTimeout = TIMEOUT;
    echoBleibtAus(PARA_GRP_E_TO_PC);
    abbrechenNach(PARA_GRP_E_TO_PC);
    ScriptAnswers({OK_TASTE_MELDUNG});
    const auto [r, sekunden] = messen([] { return ACHSREGLER_LESEN(1); });
    EXPECT_EQ(r, 2) << "the result of a Cancel";
    ASSERT_GE(sekunden, 0.0) << "Cancel was pressed";
    EXPECT_LT(sekunden, TIMEOUT / 2) << "the press ended the wait for the echo";
    EXPECT_EQ(meldungen(), std::vector<std::string>{"The axis controller\nhas been disconnected!"});
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_FALSE(WaitsBroken()) << "the press was taken";
}

TEST_F(AbbruchImWarten, TheTakeOverEndsAtOnce)
{
    offLine();
    echoBleibtAus(PARA_GRP_E_TO_PC);
    abbrechenNach(PARA_GRP_E_TO_PC);
    ScriptAnswers({Press("TASTE_UEB").On("P_ACHS_1"), OK_TASTE_MELDUNG});
    const auto [r, sekunden] = messen([] { return ACHSR_NEU_JA_NEIN_1(); });
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    EXPECT_EQ(r, 2) << alleMeldungen();
    ASSERT_GE(sekunden, 0.0) << "Cancel was pressed";
    EXPECT_LT(sekunden, TIMEOUT / 2) << "the press ended the wait for the echo";
    linkFehlerZeigtKeinen();
    EXPECT_FALSE(WaitsBroken());
}

TEST_F(AbbruchImWarten, TheProgrammingEndsAtOnceAndTheCardKeepsItsOwnSet)
{
    offLine();
    echoBleibtAus(PARA_GRP_E_TO_MC);
    abbrechenNach(PARA_GRP_E_TO_MC);
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA, NEIN, JA});
    const auto [r, sekunden] = messen([] { return ACHSR_NEU_JA_NEIN_1(); });
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    EXPECT_EQ(r, 2) << alleMeldungen();
    ASSERT_GE(sekunden, 0.0) << "Cancel was pressed";
    EXPECT_LT(sekunden, TIMEOUT / 2) << "the press ended the wait for the echo";
    linkFehlerZeigtKeinen();
    EXPECT_NE(alleMeldungen().find("The axis controller is probably\nprogrammed incorrectly!"), std::string::npos)
        << alleMeldungen();
    EXPECT_GE(received(LOAD_FROM_EEPROM), 1) << "the card drops what it was sent";
    EXPECT_FALSE(WaitsBroken());
}
