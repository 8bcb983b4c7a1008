// Cancel pressed while the start-up read waits for a card that has gone
// silent for good: what the program sends after the press is the magnet
// release alone, none of its waits uses the long start-up time-out, no
// link failure is shown and the read ends as a Cancel, the card off line.
// Against the emulator through the real serial layer.
#include "communication/Befehle.h"
#include "communication/Fortschritt.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "platform/ComPort.h"
#include "platform/Serial.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "resources/hilfe.h"
#include "shell/Kartenlink.h"
#include "shell/Vexo.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace uitest;

namespace abbruch_stumme_karte
{

// The time-out the program starts with, before it knows the card.
constexpr double START_TIMEOUT = 20.0;
// What a wait may last after the press: the link's normal time-out.
constexpr double KURZ = 1.0;
// Bytes the card hears from the program's start until it falls silent:
// the link is made and the first groups of axis 1 are read.
constexpr int HOERT_BIS = 400;
// How long the user waits on the silent card before pressing Cancel.
constexpr double WARTEN_BIS_ABBRUCH = 6.0;

// The serial layer, with the time-outs handed to it and the bytes
// written taken down while `mitschreiben` is set.
class Mitschreiber final : public ComPort
{
  public:
    int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits,
                      int stopBits, int inQueueSize, int outQueueSize) override
    {
        return ::OpenComConfig(port, deviceName, baud, parity, dataBits, stopBits, inQueueSize, outQueueSize);
    }
    int CloseCom(int port) override { return ::CloseCom(port); }
    int ComWrtByte(int port, int byte) override
    {
        const int r = ::ComWrtByte(port, byte);
        if (mitschreiben && r == 1)
            bytes.push_back(byte & 0xFF);
        return r;
    }
    int ComWrt(int port, std::string_view data) override
    {
        const int r = ::ComWrt(port, data);
        if (mitschreiben)
            for (char c : data.substr(0, static_cast<std::size_t>(std::max(r, 0))))
                bytes.push_back(static_cast<unsigned char>(c));
        return r;
    }
    int ComRdByte(int port) override
    {
        merken();
        return ::ComRdByte(port);
    }
    int ComRdTerm(int port, std::string &text, int maxCount, int terminator) override
    {
        merken();
        return ::ComRdTerm(port, text, maxCount, terminator);
    }
    int FlushInQ(int port) override { return ::FlushInQ(port); }
    int FlushOutQ(int port) override { return ::FlushOutQ(port); }
    int GetInQLen(int port) override { return ::GetInQLen(port); }
    int GetComStat(int port) override { return ::GetComStat(port); }
    int SetComTime(int port, double seconds) override
    {
        zeit = seconds;
        return ::SetComTime(port, seconds);
    }

    bool mitschreiben = false;
    std::vector<int> bytes;     // sent since mitschreiben was set
    double laengstesWarten = 0; // the longest time-out a read had since then
    double zeit = 5.0;          // the time-out last handed to the layer

  private:
    void merken()
    {
        if (mitschreiben)
            laengstesWarten = std::max(laengstesWarten, zeit);
    }
};

struct Sprache {
    const char *name;
    char ziffer; // of the settings file
    const char *fenster; // the progress window's text
    const char *abgebrochen;
};

const Sprache sprachen[] = {
    {"German", '0', "Laden Parameterwerte Achse 1", "Die Verbindung mit\ndem Achsregler\nwurde abgebrochen!"},
    {"English", '1', "Loading parameters axis 1", "The axis controller\nhas been disconnected!"},
    {"French", '2', "Charger valeurs des\nparamètres d'axe 1", "La liaison avec\nle régulateur d'axe\na été interrompue!"},
};

class AbbruchStummeKarte : public Kartenstart, public ::testing::WithParamInterface<Sprache>
{
  protected:
    void SetUp() override
    {
        Kartenstart::SetUp();
        daten.schreiben(std::string(1, GetParam().ziffer) + "201\n1\n1\n");
        START_AUSGANGSLAGE(link, START_TIMEOUT);
        port.zeit = START_TIMEOUT;
        setLinkPort(&port);
    }
    void TearDown() override
    {
        wache.stop();
        setLinkPort(nullptr);
        Kartenstart::TearDown();
    }
    // Cancel on the progress window of the first axis once the card has
    // been silent for a while, as a user presses it.
    void abbrechenImWarten()
    {
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [this] {
            if (link.emu.faultHits(0) == 0 || TopPopup() != panel_P_STATUS)
                return;
            if (stummSeit < 0)
                stummSeit = SteadySeconds();
            if (SteadySeconds() - stummSeit < WARTEN_BIS_ABBRUCH)
                return;
            wache.stop();
            titel = CtrlLabel(panel_P_STATUS, P_STATUS_PROZENT);
            port.mitschreiben = true;
            gedrueckt = SteadySeconds();
            UserCommit(panel_P_STATUS, P_STATUS_ABBR);
        });
        wache.start();
    }

    Mitschreiber port;
    QTimer wache;
    double stummSeit = -1;
    double gedrueckt = -1;
    std::string titel;
};

std::string hex(const std::vector<int> &bytes)
{
    std::string s;
    for (int b : bytes)
        s += fmt::format("{:02X} ", b);
    return s;
}

} // namespace abbruch_stumme_karte

using namespace abbruch_stumme_karte;

TEST_P(AbbruchStummeKarte, CancelDuringTheStartUpReadEndsAsCancelWithTheCardOffLine)
{
    link.emu.setFaults({{.kind = emu::FaultKind::Silence, .times = -1, .param = HOERT_BIS}});
    abbrechenImWarten();
    ScriptAnswers({OK_TASTE_MELDUNG});
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    const double zurueck = SteadySeconds();
    ASSERT_GE(gedrueckt, 0.0) << "Cancel was pressed while the card was silent";
    EXPECT_EQ(titel.substr(0, std::string_view(GetParam().fenster).size()), GetParam().fenster);
    EXPECT_LT(zurueck - gedrueckt, TESTFRIST(6.0)) << "the program came back to the user";
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(meldungen(), std::vector<std::string>{GetParam().abgebrochen});
    EXPECT_EQ(onlineFlag[0], '0');
    // The frame the card was left in is broken, and the magnet release tried.
    EXPECT_EQ(hex(port.bytes), hex({RESYNC_ABBRUCH, MC_ON}));
    EXPECT_LE(port.laengstesWarten, KURZ) << "no wait after the press used the start-up time-out";
    EXPECT_FALSE(WaitsBroken());
}

INSTANTIATE_TEST_SUITE_P(Sprachen, AbbruchStummeKarte, ::testing::ValuesIn(sprachen),
                         [](const ::testing::TestParamInfo<Sprache> &i) { return std::string(i.param.name); });
