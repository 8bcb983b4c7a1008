// A link lost while the program waits, as the main panel's timer finds
// it: the program started against the emulator and its card read, the
// timer ticking through the window layer, then the card pulled (silent),
// its adapter unplugged (the device gone) or the line of the modem in
// front of it dropped. The status line shows the lost link within two
// ticks, already under the message that tells the user.
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "platform/Ui.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Streckenlagen.h"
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

// The program started, its timer counted from here on.
class Wartend : public Kartenstart
{
  protected:
    using Kartenstart::Kartenstart;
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
    static void zaehlen()
    {
        takte = 0;
        InstallCtrlCallback(panel_MAINPANEL, MAINPANEL_TIMER, gezaehlterTakt, nullptr);
    }
    // Runs the event loop until `bis` ticks have come since the start.
    static bool tickenBis(int bis)
    {
        return WARTEN_BIS([bis] { return takte >= bis; }, 30, [] { Pump(0.01); });
    }
    // The answer to the message of the lost link: what field f shows while
    // it is open is kept in `unterMeldung`, then OK.
    std::vector<Answer> okNachBlick(int f)
    {
        return {Do([this, f](int) { unterMeldung = gezeigt(f); }), OK_TASTE_MELDUNG};
    }
    std::string unterMeldung;
    // Runs the event loop until field f shows text; false on a hang.
    bool zeigtBis(int f, const std::string &text)
    {
        return WARTEN_BIS([&] { return gezeigt(f) == text; }, 60, [] { Pump(0.01); });
    }
};

class Verbindungsverlust : public Wartend, public ::testing::WithParamInterface<Verlust>
{
  protected:
    Verbindungsverlust() : Wartend(GetParam().karte()) {}
};

TEST_P(Verbindungsverlust, IsShownWithinTwoTicks)
{
    const Verlust &v = GetParam();
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_TRUE(meldungen().empty()) << meldungen().front();
    ASSERT_EQ(gezeigt(v.feld), v.vorher);
    zaehlen();
    // The program waits; the polls have their turns.
    ASSERT_TRUE(tickenBis(2));
    EXPECT_EQ(gezeigt(v.feld), v.vorher) << "the card answers";
    EXPECT_TRUE(meldungen().empty());

    link.emu.addFault({.kind = v.art, .times = -1});
    const int gezogen = takte;
    ScriptAnswers(okNachBlick(v.feld));
    ASSERT_TRUE(zeigtBis(v.feld, v.nachher))
        << "still \"" << gezeigt(v.feld) << "\" after " << takte - gezogen << " ticks";
    EXPECT_LE(takte - gezogen, 2) << "the poll of the first tick that asks finds it";
    EXPECT_EQ(meldungen(), std::vector<std::string>{v.meldung});
    EXPECT_EQ(unterMeldung, v.nachher) << "the status line under the open message";
    EXPECT_EQ(onlineFlag[QM4_nummer], '0');
    EXPECT_EQ(netzOnline, 0);
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no polls of a link broken off";
}

INSTANTIATE_TEST_SUITE_P(Abfrage, Verbindungsverlust, ::testing::ValuesIn(verluste),
                         [](const ::testing::TestParamInfo<Verlust> &info) {
                             return std::string(info.param.name);
                         });

// The card reached through the emulated modem, dialled from the modem
// window when the program goes on line at start ("m2").
class Modemverlust : public Wartend
{
  protected:
    void SetUp() override
    {
        Wartend::SetUp();
        MODEM_SCHNELL(link);
        telefonNummer = "0711 123";
    }
    void TearDown() override
    {
        telefonNummer.clear();
        MODEM_ZURUECK();
        Wartend::TearDown();
    }
    std::string statusBox() const { return CtrlText(panel_MAINPANEL, MAINPANEL_STATUS_ZEILE); }
};

// After the drop the modem answers in command mode: it echoes every byte,
// so the poll's probe comes back as from the card; its "NO CARRIER" tells
// the line is gone.
TEST_F(Modemverlust, ADroppedLineIsShownWithinTwoTicks)
{
    const int aufgelegt = link.emu.pcHangUps();
    ScriptAnswers({Press("ONLINE_TASTE"), Press("CLOSE_TASTE")});
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_EQ(PendingAnswers(), 0);
    ASSERT_EQ(modemVerbindung, 1);
    ASSERT_TRUE(meldungen().empty()) << meldungen().front();
    ASSERT_EQ(gezeigt(2), "ON-Line");
    zaehlen();
    ASSERT_TRUE(tickenBis(2));
    EXPECT_EQ(gezeigt(2), "ON-Line") << "the card answers through the line";
    EXPECT_TRUE(meldungen().empty());

    ASSERT_TRUE(link.emu.dropModemLine());
    link.emu.clearLog();
    const int gefallen = takte;
    ScriptAnswers(okNachBlick(2));
    ASSERT_TRUE(zeigtBis(2, "OFF-Line"))
        << "still \"" << gezeigt(2) << "\" after " << takte - gefallen << " ticks";
    EXPECT_LE(takte - gefallen, 2) << "the poll of the first tick that asks finds it";
    EXPECT_EQ(meldungen(), std::vector<std::string>{"The modem connection is interrupted!"});
    EXPECT_EQ(unterMeldung, "OFF-Line") << "the status line under the open message";
    EXPECT_EQ(modemVerbindung, 0);
    EXPECT_NE(statusBox().find("Modem: No connection"), std::string::npos) << statusBox();
    EXPECT_EQ(onlineFlag[QM4_nummer], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0') << "no polls of a link broken off";
    EXPECT_EQ(link.emu.fromPc(), "") << "nothing of the card's protocol typed into the modem";
    EXPECT_EQ(link.emu.pcHangUps(), aufgelegt) << "the port stays open for the next dial";
}

} // namespace
