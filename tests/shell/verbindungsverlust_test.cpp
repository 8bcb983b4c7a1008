// A link lost while the program waits, as the main panel's timer finds
// it: the program started against the emulator and its card read, the
// timer ticking through the window layer, then the card pulled (silent)
// or its adapter unplugged (the device gone). The status line shows the
// lost link once the poll that asks has told the user, within two ticks.
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "platform/Ui.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

struct Verlust {
    const char *name;
    emu::EmulatorSettings (*karte)();
    emu::FaultKind art;
    int feld;         // of the status line that shows the link
    const char *vorher, *nachher;
    const char *meldung;
};

void PrintTo(const Verlust &v, std::ostream *os)
{
    *os << v.name;
}

constexpr const char *txtStumm = "The axis controller doesn't answer !\nThe communication will be interrupted.";
constexpr const char *txtFehlerhaft =
    "Axis regulator or communication incorrect !\nThe communication will be interrupted.";

// The network read at start-up: every card off line, nothing for the card
// poll to ask; the network poll asks through the master.
emu::EmulatorSettings netzVomStart()
{
    return MODELLNETZ({0, 1});
}

// A node card wired alone, of the class before the status word: only the
// network poll asks it.
emu::EmulatorSettings knotenOhneStatuswort()
{
    return MODELLKARTE(emu::networkCard(emu::cardSpec("QM4KK", ':'), false));
}

const Verlust verluste[] = {
    {"network_master_pulled", netzVomStart, emu::FaultKind::Silence, 3, "Network ON-Line", "Network OFF-Line",
     txtStumm},
    {"network_adapter_unplugged", netzVomStart, emu::FaultKind::Vanish, 3, "Network ON-Line", "Network OFF-Line",
     txtFehlerhaft},
    {"node_card_without_status_word_pulled", knotenOhneStatuswort, emu::FaultKind::Silence, 2, "ON-Line",
     "OFF-Line", txtStumm},
    // The card poll asks the card on every tick after the read.
    {"card_pulled", [] { return MODELLKARTE(); }, emu::FaultKind::Silence, 2, "ON-Line", "OFF-Line", txtStumm},
};

int takte = 0;

// The program's timer callback, its ticks counted.
int gezaehlterTakt(int panel, int control, int event, void *data, int d1, int d2)
{
    if (event == EV_TIMER_TICK)
        ++takte;
    return TimerCallback(panel, control, event, data, d1, d2);
}

class Verbindungsverlust : public Kartenstart, public ::testing::WithParamInterface<Verlust>
{
  protected:
    Verbindungsverlust() : Kartenstart(GetParam().karte()) {}
    // The field's whole text: a text cut to fit shows whole as its tooltip.
    std::string gezeigt(int f) const
    {
        std::string tipp;
        GetCtrlAttribute(panel_MAINPANEL, STATUSZEILE_FELD(f), Attr::ToolTip, &tipp);
        if (!tipp.empty())
            return tipp;
        const std::string text = feld(f);
        const auto a = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
        return a == std::string::npos ? std::string() : text.substr(a, e - a + 1);
    }
    // Runs the event loop until `bis` ticks have come since the start.
    static bool tickenBis(int bis)
    {
        return WARTEN_BIS([bis] { return takte >= bis; }, 30, [] { Pump(0.01); });
    }
};

TEST_P(Verbindungsverlust, IsShownWithinTwoTicks)
{
    const Verlust &v = GetParam();
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_TRUE(meldungen().empty()) << meldungen().front();
    ASSERT_EQ(gezeigt(v.feld), v.vorher);
    takte = 0;
    InstallCtrlCallback(panel_MAINPANEL, MAINPANEL_TIMER, gezaehlterTakt, nullptr);
    // The program waits; the polls have their turns.
    ASSERT_TRUE(tickenBis(2));
    EXPECT_EQ(gezeigt(v.feld), v.vorher) << "the card answers";
    EXPECT_TRUE(meldungen().empty());

    link.emu.addFault({.kind = v.art, .times = -1});
    const int gezogen = takte;
    ScriptAnswers({OK_TASTE_MELDUNG});
    ASSERT_TRUE(WARTEN_BIS([&] { return gezeigt(v.feld) == v.nachher; }, 60, [] { Pump(0.01); }))
        << "still \"" << gezeigt(v.feld) << "\" after " << takte - gezogen << " ticks";
    EXPECT_LE(takte - gezogen, 2) << "the poll of the first tick that asks finds it";
    EXPECT_EQ(meldungen(), std::vector<std::string>{v.meldung});
    EXPECT_EQ(onlineFlag[QM4_nummer], '0');
    EXPECT_EQ(netzOnline, 0);
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no polls of a link broken off";
}

INSTANTIATE_TEST_SUITE_P(Abfrage, Verbindungsverlust, ::testing::ValuesIn(verluste),
                         [](const ::testing::TestParamInfo<Verlust> &info) { return std::string(info.param.name); });

} // namespace
