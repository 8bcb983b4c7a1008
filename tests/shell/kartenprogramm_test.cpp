// The On Line / Off Line item against the emulator through the real serial
// layer: taking a single card off line, programming the card with the PC's
// set (every value arrives, the card stores it), taking the card's set
// over into the PC, and the ways these end early.
#include "analysis/Aufzpuffer.h"
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Mutationen.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"
#include "shell/Kartenprogramm.h"
#include "shell/Vexo.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Satzwerte.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

constexpr const char *WIRKLICH = "Do you really want to reprogram the axis controller\nwith the actual data?";

class Kartenprogramm : public Kartenstart
{
  protected:
    Kartenprogramm() = default;
    explicit Kartenprogramm(emu::EmulatorSettings s) : Kartenstart(std::move(s)) {}
    // The program started with the card read and on line, then taken off
    // line through the item.
    // The test's short time-out is kept, so that failing exchanges stay short.
    void offLine(bool kurzBleiben = true)
    {
        const double kurz = kommTimeout;
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
        EXPECT_EQ(kommTimeout, 1.0) << "the normal time-out once the card is read";
        if (kurzBleiben)
            kommTimeout = kurz;
        ASSERT_EQ(onlineFlag[0], '1');
        ScriptAnswers({JA});
        ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
        ASSERT_EQ(onlineFlag[0], '0');
        ClearShownWindows();
        link.emu.clearLog();
    }
    bool fensterGezeigt() const
    {
        for (const auto &w : ShownWindows())
            if (w.panel == "P_ACHS_1")
                return true;
        return false;
    }
    // The card's own parameter groups and record emptied: it answers the
    // fill text everywhere until the PC writes them again.
    void karteLeeren()
    {
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            for (auto &achse : c.image)
                for (auto &[key, gruppe] : achse)
                    if ((key >= 0xD0 && key <= 0xDF) || key == PARAM_INFO_TO_PC)
                        gruppe.texts.clear();
        });
    }
    template <class F> auto mitKarte(F f)
    {
        decltype(f(std::declval<emu::Card &>())) r{};
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { r = f(c); });
        return r;
    }
    std::string alleMeldungen() const
    {
        std::string s;
        for (const auto &m : meldungen())
            s += "[" + m + "] ";
        return s;
    }
};

TEST_F(Kartenprogramm, OffLineWithASingleCardOnLineAsksAndOpensNoWindow)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ScriptAnswers({NEIN});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), -1);
    EXPECT_EQ(onlineFlag[0], '1') << "Cancel changes nothing";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "The axis controller\nwill be disconnected!");
    EXPECT_EQ(LastMessage()->title, "Warning");
    EXPECT_EQ(LastMessage()->kind, 1);
    ScriptAnswers({JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(feld(2), " OFF-Line ");
    EXPECT_FALSE(fensterGezeigt());
}

TEST_F(Kartenprogramm, ProgrammingWritesEveryValueAndStoresItInTheCard)
{
    offLine();
    karteLeeren();
    achsname[0] = "Presse";
    par_datei[0] = "presse.par";
    const std::vector<std::string> pcSatz = SATZ_VON(0);
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    EXPECT_EQ(meldungen(), std::vector<std::string>{WIRKLICH});
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(aufzStatus, 1) << "recording armed";
    EXPECT_EQ(feld(2), " ON-Line ");
    EXPECT_EQ(mitKarte([](emu::Card &c) { return c.eepromStores; }), 1);
    EXPECT_TRUE(mitKarte([](emu::Card &c) { return c.eeprom.has_value() && *c.eeprom == c.image; }))
        << "the card stored what it received";
    EXPECT_EQ(link.emu.value(emu::Emulator::WIRED, 0, PARAM_INFO_TO_PC, 0x23), "Presse");
    EXPECT_EQ(link.emu.value(emu::Emulator::WIRED, 0, PARAM_INFO_TO_PC, 0x22), "presse.par")
        << "the card's record names the PC's file";

    // Value for value: the card's set taken over into a PC set of defaults.
    ScriptAnswers({JA});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
    datenGeaendert[0] = '0';
    ClearShownWindows();
    ScriptAnswers({Press("TASTE_UEB").On("P_ACHS_1")});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    ClearAnswers();
    EXPECT_EQ(onlineFlag[0], '1');
    const std::vector<std::string> gelesen = SATZ_VON(0);
    ASSERT_EQ(gelesen.size(), pcSatz.size());
    for (std::size_t i = 0; i < pcSatz.size(); ++i)
        EXPECT_EQ(gelesen[i], pcSatz[i]);
}

} // namespace

namespace kartenprogramm_test
{

// A call of LIMITEN and how far the card's transfer was by then.
struct LimitenRuf {
    int slot, programmiert;
    int gruppeAGelesen; // reads of group A the card had answered
    int gespeichert;    // the card's stores into its EEPROM
};
std::vector<LimitenRuf> limitenRufe;
std::function<LimitenRuf(int, int)> limitenLage;
void limitenMerken(int slot, int programmiert)
{
    limitenRufe.push_back(limitenLage(slot, programmiert));
}

} // namespace kartenprogramm_test

namespace
{

// The card link calls LIMITEN once a card's set has come in whole and once
// the card has stored what it was programmed with; a road that ends early
// calls it not.
TEST_F(Kartenprogramm, LimitsAreCalledAfterEachReadAndProgrammingOfTheCard)
{
    namespace t = kartenprogramm_test;
    t::limitenRufe.clear();
    t::limitenLage = [this](int slot, int programmiert) {
        return t::LimitenRuf{slot, programmiert, received(PARA_GRP_A_TO_PC),
                             mitKarte([](emu::Card &c) { return c.eepromStores; })};
    };
    limitenGerufen = t::limitenMerken;
    struct Zurueck {
        ~Zurueck() { limitenGerufen = nullptr; }
    } zurueck;

    offLine(); // the start-up read
    ASSERT_EQ(t::limitenRufe.size(), 1u);
    EXPECT_EQ(t::limitenRufe[0].slot, 0);
    EXPECT_EQ(t::limitenRufe[0].programmiert, 0);
    EXPECT_GT(t::limitenRufe[0].gruppeAGelesen, 0);

    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    ClearAnswers();
    ASSERT_EQ(t::limitenRufe.size(), 2u);
    EXPECT_EQ(t::limitenRufe[1].slot, 0);
    EXPECT_EQ(t::limitenRufe[1].programmiert, 1);
    EXPECT_EQ(t::limitenRufe[1].gespeichert, 1) << "after the card stored its new set";

    ScriptAnswers({JA});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
    datenGeaendert[0] = '0';
    link.emu.clearLog();
    ScriptAnswers({Press("TASTE_UEB").On("P_ACHS_1")});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    ClearAnswers();
    ASSERT_EQ(t::limitenRufe.size(), 3u) << "taking the card off line calls nothing";
    EXPECT_EQ(t::limitenRufe[2].programmiert, 0);
    EXPECT_GT(t::limitenRufe[2].gruppeAGelesen, 0);
    EXPECT_EQ(t::limitenRufe[2].gruppeAGelesen, received(PARA_GRP_A_TO_PC)) << "after the whole read";

    // A take-over whose card falls silent half-way, and a programming whose
    // measuring-system warning is declined.
    ScriptAnswers({JA});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
    link.emu.setFaults({{.kind = emu::FaultKind::Silence, .times = -1, .param = 400}});
    std::vector<Answer> a = {Press("TASTE_UEB").On("P_ACHS_1")};
    for (int i = 0; i < 8; ++i)
        a.push_back(NEIN);
    ScriptAnswers(a);
    EXPECT_NE(ACHSR_NEU_JA_NEIN_1(), 0);
    ClearAnswers();
    link.emu.clearFaults();
    const auto n = static_cast<std::size_t>(NR_NETZ_ACHSE(0, 0, 0));
    istSigTyp[n] = 1;
    istBenEing[n] = 8;
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA, NEIN, JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 2) << alleMeldungen();
    ClearAnswers();
    EXPECT_EQ(t::limitenRufe.size(), 3u);
}

TEST_F(Kartenprogramm, ADeclinedMeasuringSystemWarningSendsNothing)
{
    offLine();
    const auto n = static_cast<std::size_t>(NR_NETZ_ACHSE(0, 0, 0));
    istSigTyp[n] = 1; // SSI Gray, on the first digital input
    istBenEing[n] = 8;
    // Programming, the warning declined, keep the card type read.
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA, NEIN, JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 2) << alleMeldungen();
    ASSERT_EQ(meldungen().size(), 3u) << alleMeldungen();
    EXPECT_EQ(meldungen()[1], "The choosen Signal type: 'SSI-Gray' should match the connected measuring\nsystem. "
                              "Misadjustment could damage the measuring system!\nDo you want to proceed?");
    EXPECT_EQ(received(PARA_GRP_A_TO_MC), 0);
    EXPECT_EQ(received(PARAM_INFO_TO_MC), 0);
    EXPECT_EQ(onlineFlag[0], '0');
}

TEST_F(Kartenprogramm, AFileNameTooLongForTheCardIsRefused)
{
    offLine();
    par_datei[0] = std::string(25, 'n');
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA, NEIN, JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 4) << alleMeldungen();
    EXPECT_EQ(meldungen().at(1),
              "Filename too long (max. 24 characters)\nPlease save parameters with a different name!");
    EXPECT_EQ(received(PARA_GRP_A_TO_MC), 0);
    EXPECT_EQ(onlineFlag[0], '0');
}

// A write cancelled half-way: the card drops what it received, reloads its
// own set and stores that again, without the PC's file in its record.
TEST_F(Kartenprogramm, ACancelledWriteLeavesTheCardWithItsOwnSet)
{
    offLine();
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.set(0, PARAM_INFO_TO_PC, 0x22, "alt.par");
        c.eeprom = c.image;
    });
    const auto alt = mitKarte([](emu::Card &c) { return c.image; });
    achsname[0] = "Neu";
    par_datei[0] = "neu.par";
    aufzStatus = 0;
    ScriptAnswers({Press("TASTE_PR").On("P_ACHS_1"), JA, Press("ABBR").On("P_STATUS"), NEIN, JA});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 2) << alleMeldungen();
    EXPECT_EQ(PendingAnswers(), 0);
    ClearAnswers();
    EXPECT_NE(alleMeldungen().find("The axis controller is probably\nprogrammed incorrectly!"), std::string::npos)
        << alleMeldungen();
    EXPECT_GE(received(LOAD_FROM_EEPROM), 1);
    EXPECT_EQ(mitKarte([](emu::Card &c) { return c.eepromStores; }), 1);
    EXPECT_TRUE(mitKarte([&](emu::Card &c) { return c.image == alt; })) << "the card's own set";
    EXPECT_EQ(link.emu.value(emu::Emulator::WIRED, 0, PARAM_INFO_TO_PC, 0x22), "alt.par")
        << "no record of the PC's file";
    EXPECT_NE(aufzStatus, 1);
}

// The card drops off during the write, or its store fails: the programming
// fails with the message, the card goes off line, no recording is armed.
struct Abbruchfall {
    const char *name;
    emu::Fault fehler;
};

TEST_F(Kartenprogramm, ACardThatDropsOffOrFailsToStoreEndsOffLine)
{
    const Abbruchfall faelle[] = {
        {"silent during the groups", {.kind = emu::FaultKind::Silence, .times = -1, .param = 400}},
        {"the store is refused", {.kind = emu::FaultKind::WrongEcho, .byte = SAVE_TO_EEPROM, .times = -1}},
    };
    bool erster = true;
    for (const Abbruchfall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (erster)
            offLine();
        else if (onlineFlag[0] == '1')
            KOMM_ABBRUCH_WAHL(2);
        erster = false;
        ClearShownWindows();
        aufzStatus = 0;
        link.emu.setFaults({f.fehler});
        std::vector<Answer> a = {Do([](int panel) {
                                 fprintf(stderr, "PR dimmed %d visible %d\n",
                                         CtrlInt(panel, Ctrl(panel, "TASTE_PR"), Attr::Dimmed),
                                         CtrlInt(panel, Ctrl(panel, "TASTE_PR"), Attr::Visible));
                             }),
                             Press("TASTE_PR").On("P_ACHS_1"), JA};
        for (int i = 0; i < 8; ++i)
            a.push_back(NEIN);
        ScriptAnswers(a);
        EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 1) << alleMeldungen();
        ClearAnswers();
        link.emu.clearFaults();
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_NE(aufzStatus, 1) << "no recording armed";
        EXPECT_GE(meldungen().size(), 2u) << "the link failure was told";
        EXPECT_EQ(feld(2), " OFF-Line ");
    }
}

// A write whose echo the card always cuts: the set selector of group E,
// which the take over writes inside its read and the programming with the
// group. Every try of that value waits out the time-out. The program
// starts at its long start-up time-out; what the user does afterwards runs
// at the normal one, so each road ends within what its retries add up to
// at 1 s (at the start-up time-out of 20 s the take over alone took four
// minutes). A selection the card never confirmed is not read on: the take
// over's read, like the programming's group write, gives up with the
// link's message and the card off line.
TEST_F(Kartenprogramm, AnEchoAlwaysCutEndsTakeOverAndProgrammingInTime)
{
    START_AUSGANGSLAGE(link, 20.0); // as a fresh process has it
    offLine(false);
    struct Fall {
        const char *name;
        std::vector<Answer> antworten;
        char online;
    };
    const Fall faelle[] = {{"take over", {Press("TASTE_UEB").On("P_ACHS_1")}, '0'},
                           {"programming", {Press("TASTE_PR").On("P_ACHS_1"), JA}, '0'}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (onlineFlag[0] == '1')
            KOMM_ABBRUCH_WAHL(2);
        ClearShownWindows();
        link.emu.setFaults({{.kind = emu::FaultKind::CutText, .command = PARA_GRP_E_TO_MC, .times = -1}});
        std::vector<Answer> a = f.antworten;
        a.insert(a.end(), 8, Answer(NEIN));
        ScriptAnswers(a);
        const EchteDauer dauer;
        const VorgeschriebeneDauer vorgeschrieben;
        ACHSR_NEU_JA_NEIN_1();
        const double sekunden = vorgeschrieben.sekunden();
        EXPECT_LT(dauer.sekunden(), TESTFRIST(120.0)) << "the road ends";
        ClearAnswers();
        EXPECT_GT(link.emu.faultHits(0), 3) << "the cut echoes were waited for";
        link.emu.clearFaults();
        EXPECT_LT(sekunden, 60.0);
        EXPECT_EQ(onlineFlag[0], f.online) << alleMeldungen();
        if (f.online == '0') {
            EXPECT_NE(alleMeldungen().find("Please check or reset\nthe axis controller!"), std::string::npos)
                << alleMeldungen();
        }
    }
}

// A card that drops off while its set is taken over: the PC's set is put
// back whole, wherever in the read the card went silent.
class Uebernahme : public Kartenprogramm, public testing::WithParamInterface<int>
{
};

TEST_P(Uebernahme, AFailedTakeOverLeavesThePcsSetWhole)
{
    offLine();
    const auto n = static_cast<std::size_t>(NR_NETZ_ACHSE(0, 0, 0));
    achsname[n] = "PC-Satz";
    regPos1[n] += 1.0; // the PC's set differs from the card's
    par_datei[0] = "pc.par";
    datenGeaendert[0] = '0';
    const std::vector<std::string> pcSatz = SATZ_VON(0);
    link.emu.setFaults({{.kind = emu::FaultKind::Silence, .times = -1, .param = GetParam()}});
    std::vector<Answer> a = {Press("TASTE_UEB").On("P_ACHS_1")};
    for (int i = 0; i < 8; ++i)
        a.push_back(NEIN);
    ScriptAnswers(a);
    EXPECT_NE(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    ClearAnswers();
    link.emu.clearFaults();
    EXPECT_GT(received(PARA_GRP_A_TO_PC), 0) << "the groups were being read";
    EXPECT_EQ(onlineFlag[0], '0');
    const std::vector<std::string> danach = SATZ_VON(0);
    ASSERT_EQ(danach.size(), pcSatz.size());
    for (std::size_t i = 0; i < pcSatz.size(); ++i)
        EXPECT_EQ(danach[i], pcSatz[i]);
    EXPECT_EQ(par_datei[0], "pc.par");
}

// Bytes the card takes before it falls silent (a whole take-over takes
// about 600): early in the groups, half-way, near the end.
INSTANTIATE_TEST_SUITE_P(StilleNach, Uebernahme, testing::Values(150, 400, 580));

} // namespace

namespace
{

// A master with two cards behind it.
class Netzprogramm : public Kartenprogramm
{
  protected:
    static emu::EmulatorSettings netz()
    {
        emu::EmulatorSettings s = MODELLKARTE();
        s.netzIds = {0, 2, 5};
        return s;
    }
    Netzprogramm() : Kartenprogramm(netz()) {}
};

TEST_F(Netzprogramm, WithoutANetworkConnectionOnlyTheMessage)
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ASSERT_EQ(netzOnline, 1) << "the wired master connects its network at start";
    KOMM_ABBRUCH_WAHL(1); // the connection broken off; network operation stays on
    ASSERT_EQ(netzBetrieb, 1);
    ASSERT_EQ(netzOnline, 0);
    ClearShownWindows();
    ScriptAnswers({NEIN});
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), -1);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0], "Please first make a network connection,\nor switch off the network mode !\nMenu "
                              "'File_Network'");
    EXPECT_FALSE(fensterGezeigt());
}

} // namespace
