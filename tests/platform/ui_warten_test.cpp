// The windows while the program waits for the card: they take the user's
// clicks and keys at once and hand them to the program after the wait, in
// order and without loss, and no callback runs inside the wait; a press of
// a control that breaks waits ends the wait and every further one until
// the press is taken. An idle loop sleeps until the user does something.
#include "platform/Serial.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "tests/support/EmulatorPort.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

using namespace uitest;

namespace
{

std::vector<int> zusagen; // controls whose commit callback ran, in order
int waehrendWarten = 0;   // commit callbacks that ran while the read waited
bool liestGerade = false;

int Zusage(int, int ctrl, int event, void *, int, int)
{
    if (event == EV_COMMIT) {
        zusagen.push_back(ctrl);
        waehrendWarten += liestGerade ? 1 : 0;
    }
    return 0;
}

class Warten : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A card that never answers: every read waits its whole time-out.
        link.emu.addFault({.kind = emu::FaultKind::Silence, .times = -1});
        ASSERT_EQ(link.open(), 0);
        panel = NewPanel(0, "Warten", 10, 10, 200, 300);
        eins = NewCtrl(panel, CTRL_COMMAND, "Eins", 10, 10);
        zwei = NewCtrl(panel, CTRL_COMMAND, "Zwei", 50, 10);
        halt = NewCtrl(panel, CTRL_COMMAND, "Halt", 90, 10);
        SetCtrlAttribute(panel, halt, Attr::BreaksWaits, 1);
        SetCtrlAttribute(panel, zwei, Attr::Shortcut, "Escape");
        for (int c : {eins, zwei, halt})
            InstallCtrlCallback(panel, c, Zusage, nullptr);
        InstallPopup(panel);
        zusagen.clear();
        waehrendWarten = 0;
    }
    void TearDown() override
    {
        MendWaits();
        RemovePopup(panel);
        DiscardPanel(panel);
        UiTest::TearDown();
    }
    // Acts as the user after `sekunden`, while the program is busy.
    static void spaeter(double sekunden, std::function<void()> tat)
    {
        QTimer::singleShot(static_cast<int>(sekunden * 1000), std::move(tat));
    }
    // A byte read from the silent card with the time-out given: the
    // result and the seconds it took.
    std::pair<int, double> lesen(double timeout)
    {
        SetComTime(link.port, timeout);
        const double anfang = SteadySeconds();
        liestGerade = true;
        const int r = ComRdByte(link.port);
        liestGerade = false;
        return {r, SteadySeconds() - anfang};
    }
    int naechstes()
    {
        int p = 0, c = 0;
        return GetUserEvent(0, &p, &c) == EV_COMMIT && p == panel ? c : 0;
    }

    EmulatorPort link;
    int panel = 0, eins = 0, zwei = 0, halt = 0;
};

} // namespace

TEST_F(Warten, ClicksAndKeysDuringAWaitReachTheProgramAfterItInTheirOrder)
{
    spaeter(0.05, [&] {
        UserCommit(panel, eins);
        UserKey(panel, "Escape");
        UserCommit(panel, eins);
    });
    const auto [r, sekunden] = lesen(0.5);
    EXPECT_EQ(r, COM_ERR_TIMEOUT);
    EXPECT_GE(sekunden, 0.45) << "a press that does not break waits leaves the wait as it is";
    EXPECT_EQ(waehrendWarten, 0) << "no callback runs inside the wait";
    EXPECT_TRUE(zusagen.empty());
    EXPECT_EQ(naechstes(), eins);
    EXPECT_EQ(naechstes(), zwei) << "the key acts after the wait";
    EXPECT_EQ(naechstes(), eins);
    EXPECT_EQ(naechstes(), 0);
    EXPECT_EQ(zusagen, (std::vector<int>{eins, zwei, eins}));
}

TEST_F(Warten, APressThatBreaksWaitsEndsEveryWaitUntilItIsTaken)
{
    // A card silent for a minute: only the press can end the wait early.
    spaeter(0.05, [&] { UserCommit(panel, halt); });
    const auto [r, sekunden] = lesen(60.0);
    EXPECT_EQ(r, COM_ERR_TIMEOUT);
    EXPECT_LT(sekunden, 30.0) << "the press ended the wait";
    EXPECT_TRUE(WaitsBroken());
    EXPECT_LT(lesen(60.0).second, 30.0) << "and every wait after it";
    const double anfang = SteadySeconds();
    Delay(60.0);
    EXPECT_LT(SteadySeconds() - anfang, 30.0) << "a pause too";
    EXPECT_EQ(waehrendWarten, 0);

    EXPECT_EQ(naechstes(), halt) << "the press is taken at the next look for events";
    EXPECT_FALSE(WaitsBroken());
    EXPECT_GE(lesen(0.3).second, 0.25) << "then the link waits its time again";
}

TEST_F(Warten, AKeyThatPressesAControlThatBreaksWaitsBreaksThemToo)
{
    SetCtrlAttribute(panel, halt, Attr::Shortcut, "Ctrl+H");
    spaeter(0.05, [&] { UserKey(panel, "Ctrl+H"); });
    EXPECT_LT(lesen(60.0).second, 30.0);
    EXPECT_EQ(naechstes(), halt);
    EXPECT_FALSE(WaitsBroken());
}

TEST_F(Warten, APressOfAWindowThatIsGoneMendsTheWaits)
{
    spaeter(0.05, [&] {
        UserCommit(panel, halt);
        RemovePopup(panel);
    });
    EXPECT_LT(lesen(60.0).second, 30.0);
    EXPECT_EQ(naechstes(), 0) << "a press on a window no longer shown is not handed on";
    EXPECT_FALSE(WaitsBroken());
}

// Without the tests' answering hook, as in the program: a loop that looks
// for events and does nothing else sleeps until the user acts; one that
// reads the clock between its looks waits on time and gets its turns.
TEST_F(Warten, AnIdleLoopSleepsUntilTheUserActs)
{
    SetIdleHook({});
    int p = 0, c = 0;
    GetUserEvent(0, &p, &c);
    spaeter(0.2, [&] { UserCommit(panel, eins); });
    int leer = 0;
    while (naechstes() != eins && leer < 1000)
        ++leer;
    EXPECT_LE(leer, 3) << "the loop woke for nothing but the click";

    spaeter(0.2, [&] { UserCommit(panel, eins); });
    int getaktet = 0;
    for (; getaktet < 1000; ++getaktet) {
        Timer();
        if (naechstes() == eins)
            break;
    }
    EXPECT_GE(getaktet, 3) << "a loop that waits on time has its turns";
}

// Sleeping until the user acts leaves the loop no turns of its own, however
// long the window stands untouched: neither a loop that polls nor one that
// waits for the event wakes before the click.
TEST_F(Warten, AnUntouchedWindowGivesItsLoopNoTurnsOfItsOwn)
{
    const AsInTheProgram wieImProgramm;
    int p = 0, c = 0;
    GetUserEvent(0, &p, &c);
    spaeter(2.5, [&] { UserCommit(panel, eins); });
    int leer = 0;
    while (naechstes() != eins && leer < 1000)
        ++leer;
    EXPECT_LE(leer, 1) << "the polling loop woke before the click";

    int schlaefe = 0;
    const auto zaehler =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         [&schlaefe] { ++schlaefe; });
    spaeter(2.5, [&] { UserCommit(panel, eins); });
    EXPECT_EQ(GetUserEvent(1, &p, &c), EV_COMMIT);
    QObject::disconnect(zaehler);
    EXPECT_EQ(c, eins);
    EXPECT_LE(schlaefe, 2) << "the waiting loop woke before the click";
}

// A wait that serves the windows lasts its whole time, to the fraction of
// a millisecond below the grain of the window layer's timers: a read's
// time-out, a pause and the due time of a settling loop.
TEST_F(Warten, AWaitServingTheWindowsLastsItsWholeTime)
{
    const AsInTheProgram wieImProgramm;
    for (const double dauer : {0.0204, 0.0251, 0.0339}) {
        SCOPED_TRACE(dauer);
        EXPECT_GE(lesen(dauer).second, dauer) << "the read's time-out";
        const double anfang = SteadySeconds();
        Delay(dauer);
        EXPECT_GE(SteadySeconds() - anfang, dauer) << "the pause";
        ProcessSystemEvents();
        const double bis = Timer() + dauer;
        int p = 0, c = 0;
        EXPECT_EQ(GetUserEventUntil(bis, &p, &c), EV_NONE);
        EXPECT_GE(Timer(), bis) << "the settling loop's due time";
    }
}
