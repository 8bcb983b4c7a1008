// The windows are painted while the link waits (a probe of a silent card,
// a prescribed pause), and nothing else runs then: no timer tick.
#include "emulator/Pty.h"
#include "platform/Serial.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/main.h"
#include "tests/support/Malbereich.h"
#include "tests/support/UiHarness.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

using namespace uitest;

namespace
{

int ticks = 0;
int TickZaehlen(int, int, int event, void *, int, int)
{
    if (event == EV_TIMER_TICK)
        ++ticks;
    return 0;
}

class Malen : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_EQ(pty.open(), 0);
        ASSERT_EQ(OpenComConfig(3, pty.slavePath(), 9600, 0, 8, 1, 512, 512), 0);
        RegisterCallback("TimerCallback", TickZaehlen);
        panel = LoadPanel(0, "main.uir", MAINPANEL);
        ASSERT_GT(panel, 0);
        SetCtrlAttribute(panel, MAINPANEL_TIMER, Attr::Interval, 0.05);
        DisplayPanel(panel);
        Pump(0.1);
        PanelWidget(panel)->installEventFilter(&zaehler);
        ticks = 0;
    }
    void TearDown() override
    {
        PanelWidget(panel)->removeEventFilter(&zaehler);
        CloseCom(3);
        UiTest::TearDown();
    }
    emu::Pty pty;
    int panel = 0;
    Malzaehler zaehler;
};

TEST_F(Malen, EveryWaitOfTheLinkPaintsAndRunsNothingElse)
{
    struct Fall {
        const char *name;
        std::function<void()> warten;
    };
    const Fall faelle[] = {
        {"a probe that waits for a silent card's echo",
         [] {
             SetComTime(3, 0.4);
             ComWrtByte(3, 0xA2);
             EXPECT_EQ(ComRdByte(3), COM_ERR_TIMEOUT);
         }},
        {"a prescribed pause", [] { Delay(0.4); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        zaehler.malungen = 0;
        ticks = 0;
        // A change that needs a repaint, made just before the wait.
        SetCtrlVal(panel, MAINPANEL_TEXTMSG, f.name);
        PanelWidget(panel)->update();
        f.warten();
        EXPECT_GT(zaehler.malungen, 0) << "the window stayed unpainted through the wait";
        EXPECT_EQ(ticks, 0) << "the timer ticked inside the wait";
    }
    // After the wait the timer ticks again.
    Pump(0.2);
    EXPECT_GT(ticks, 0);
}

} // namespace
