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
#include "shell/Kartenprogramm.h"
#include "shell/Vexo.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace uitest;

namespace abbruch_stumme_karte
{

// The time-out the program starts with, before it knows the card.
constexpr double START_TIMEOUT = 20.0;
// What a wait may last after the press: the link's normal time-out.
constexpr double KURZ = 1.0;
// What the link's own rules (the time-outs that ran out, the pauses asked
// for) may cost from the press until the program is back: a few normal
// time-outs, far under the start-up time-out a wait on the card had.
constexpr double NACH_DRUCK = 4 * KURZ;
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
        // A read while the waits are broken does not wait.
        if (mitschreiben && !WaitsBroken())
            laengstesWarten = std::max(laengstesWarten, zeit);
    }
};

struct Sprache {
    const char *name;
    char ziffer;         // of the settings file
    const char *fenster; // the progress window's text
    const char *abgebrochen;
};

const Sprache sprachen[] = {
    {"German", '0', "Laden Parameterwerte Achse 1", "Die Verbindung mit\ndem Achsregler\nwurde abgebrochen!"},
    {"English", '1', "Loading parameters axis 1", "The axis controller\nhas been disconnected!"},
    {"French", '2', "Charger valeurs des\nparamètres d'axe 1",
     "La liaison avec\nle régulateur d'axe\na été interrompue!"},
};

std::string hex(const std::vector<int> &bytes)
{
    std::string s;
    for (int b : bytes)
        s += fmt::format("{:02X} ", b);
    return s;
}

// The program against the card through the recording port; Cancel is
// pressed as a user presses it.
class StummeKarte : public Kartenstart
{
  protected:
    void SetUp() override
    {
        Kartenstart::SetUp();
        setLinkPort(&port);
    }
    void TearDown() override
    {
        wache.stop();
        setLinkPort(nullptr);
        Kartenstart::TearDown();
    }
    // Cancel on a transfer's progress window once the card has been
    // silent for `warten` seconds while the window is up; the port takes
    // down what follows the press.
    void abbrechenImWarten(std::function<bool()> stumm, double warten)
    {
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [this, stumm, warten] {
            const int fenster = TopPopup();
            if (!stumm() || fenster <= 0 || FindCtrlByName(fenster, "PROZENT") < 0 ||
                FindCtrlByName(fenster, "ABBR") < 0)
                return;
            if (stummSeit < 0)
                stummSeit = SteadySeconds();
            if (SteadySeconds() - stummSeit < warten)
                return;
            wache.stop();
            titel = CtrlLabel(fenster, FindCtrlByName(fenster, "PROZENT"));
            port.mitschreiben = true;
            gedrueckt.emplace();
            UserCommit(fenster, FindCtrlByName(fenster, "ABBR"));
        });
        wache.start();
    }
    // After the press: the bytes that reached the card, and no wait that
    // used more than the normal time-out.
    void danachNur(const std::vector<int> &bytes) const
    {
        EXPECT_EQ(hex(port.bytes), hex(bytes));
        EXPECT_LE(port.laengstesWarten, KURZ) << "no wait after the press used a long time-out";
    }
    void keinLinkFehler() const
    {
        for (const std::string &m : meldungen()) {
            EXPECT_EQ(m.find("RS232"), std::string::npos) << m;
            EXPECT_EQ(m.find("Communication"), std::string::npos) << m;
        }
    }

    Mitschreiber port;
    QTimer wache;
    double stummSeit = -1;
    // From the press on: the waits by the link's rules.
    std::optional<VorgeschriebeneDauer> gedrueckt;
    std::string titel;
};

class AbbruchStummeKarte : public StummeKarte, public ::testing::WithParamInterface<Sprache>
{
  protected:
    void SetUp() override
    {
        StummeKarte::SetUp();
        daten.schreiben(std::string(1, GetParam().ziffer) + "201\n1\n1\n");
        START_AUSGANGSLAGE(link, START_TIMEOUT);
        port.zeit = START_TIMEOUT;
    }
};

// A transfer of the choice window, begun on a card read and taken off
// line; the card falls silent for good while it waits for the echo of
// `befehl`.
struct Transfer {
    const char *name;
    int befehl;
    const char *fenster; // the progress window's text at the press
    std::vector<Answer> antworten;
    std::vector<std::string> meldungen;
    std::vector<int> danach; // what the card is sent after the press
    int skip = 0;            // echoes of befehl the card still gives
    int profilSaetze = 0;    // records in profile 0 of the PC's store
};

const std::vector<Answer> programmieren = {Press("TASTE_PR").On("P_ACHS_1"), JA, NEIN, JA};
const std::vector<std::string> programmiert = {
    "Do you really want to reprogram the axis controller\nwith the actual data?",
    "The axis controller is probably\nprogrammed incorrectly!",
    "Do you want to keep\nthe newly read card type ?"};

// After the press the card is sent only the opening of the one transfer
// the Cancel asks for (the magnet release, the reload from EEPROM, the
// store of the profiles sent), behind the break of the frame it was left
// in; it does not answer, and nothing follows.
const Transfer transfers[] = {
    {.name = "take_over",
     .befehl = PARA_GRP_E_TO_PC,
     .fenster = "Loading parameters axis 1",
     .antworten = {Press("TASTE_UEB").On("P_ACHS_1"), OK_TASTE_MELDUNG},
     .meldungen = {"The axis controller\nhas been disconnected!"},
     .danach = {RESYNC_ABBRUCH, MC_ON}},
    {.name = "programming",
     .befehl = PARA_GRP_E_TO_MC,
     .fenster = "Transmitting parameters axis1",
     .antworten = programmieren,
     .meldungen = programmiert,
     .danach = {RESYNC_ABBRUCH, MC_ON}},
    {.name = "profile_send",
     .befehl = PARA_GRP_P_TO_MC,
     .fenster = "Transmitting Profiles",
     .antworten = programmieren,
     .meldungen = programmiert,
     .danach = {RESYNC_ABBRUCH, MC_ON},
     .skip = 1,
     .profilSaetze = 3},
};

class AbbruchNachStille : public StummeKarte, public ::testing::WithParamInterface<Transfer>
{
  protected:
    void SetUp() override
    {
        StummeKarte::SetUp();
        ASSERT_NO_FATAL_FAILURE(gelesenUndOffLine());
        port.zeit = kommTimeout;
    }

    bool verstummt = false;
};

TEST_P(AbbruchStummeKarte, CancelDuringTheStartUpReadEndsAsCancelWithTheCardOffLine)
{
    link.emu.setFaults({{.kind = emu::FaultKind::Silence, .times = -1, .param = HOERT_BIS}});
    abbrechenImWarten([this] { return link.emu.faultHits(0) > 0; }, WARTEN_BIS_ABBRUCH);
    ScriptAnswers({OK_TASTE_MELDUNG});
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_TRUE(gedrueckt.has_value()) << "Cancel was pressed while the card was silent";
    // By the link's rules the way back cost no long time-out.
    EXPECT_LT(gedrueckt->sekunden(), NACH_DRUCK) << "the program came back to the user";
    EXPECT_EQ(titel.substr(0, std::string_view(GetParam().fenster).size()), GetParam().fenster);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(meldungen(), std::vector<std::string>{GetParam().abgebrochen});
    EXPECT_EQ(onlineFlag[0], '0');
    // The frame the card was left in is broken, and the magnet release tried.
    danachNur({RESYNC_ABBRUCH, MC_ON});
    EXPECT_FALSE(WaitsBroken());
}

INSTANTIATE_TEST_SUITE_P(Sprachen, AbbruchStummeKarte, ::testing::ValuesIn(sprachen),
                         [](const ::testing::TestParamInfo<Sprache> &i) {
                             return std::string(i.param.name);
                         });

TEST_P(AbbruchNachStille, CancelInTheWaitEndsAsCancelWithoutALinkFailure)
{
    const Transfer &t = GetParam();
    if (t.profilSaetze > 0)
        PROFIL_ANHAENGEN(0, std::vector<Sequenz>(static_cast<std::size_t>(t.profilSaetze), SATZ(10, 5)));
    link.emu.setFaults({{.kind = emu::FaultKind::NoEcho, .byte = t.befehl, .skip = t.skip, .times = 1}});
    // From the withheld echo on the card hears nothing more.
    const auto stumm = [this, &t] {
        if (link.emu.faultHits(0) > 0 && !verstummt) {
            link.emu.addFault({.kind = emu::FaultKind::Silence, .times = -1});
            verstummt = true;
        }
        return verstummt;
    };
    abbrechenImWarten(stumm, 0.3 * KURZ);
    ScriptAnswers(t.antworten);
    const int r = ACHSR_NEU_JA_NEIN_1();
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    ASSERT_TRUE(gedrueckt.has_value()) << "Cancel was pressed while the card was silent";
    // By the link's rules the way back cost no long time-out.
    EXPECT_LT(gedrueckt->sekunden(), NACH_DRUCK) << "the program came back to the user";
    EXPECT_EQ(titel.substr(0, std::string_view(t.fenster).size()), t.fenster);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(meldungen(), t.meldungen);
    keinLinkFehler();
    danachNur(t.danach);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_FALSE(WaitsBroken());
}

INSTANTIATE_TEST_SUITE_P(Transfers, AbbruchNachStille, ::testing::ValuesIn(transfers),
                         [](const ::testing::TestParamInfo<Transfer> &i) {
                             return std::string(i.param.name);
                         });

} // namespace abbruch_stumme_karte
