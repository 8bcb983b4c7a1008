// The valve-actuation window: the drive words of a percentage, and the
// window against a card on the emulator (open loop on entry, the words
// written while a group runs, a card that is not in open loop gets none,
// back to automatic with both words 0 on close, a stop taken at once while
// the program waits for the card).
#include "analysis/Ventilbetaetigung.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "resources/live.h"
#include "tests/support/Haltnutzer.h"
#include "tests/support/Livestrecke.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

TEST(VentilWorte, APercentageGivesItsDriveWordTruncatedTowardZero)
{
    const std::pair<int, int> faelle[] = {{100, 1024}, {50, 512}, {-50, -512}, {33, 337}, {-33, -337},
                                          {1, 10},     {-1, -10}, {0, 0},      {-100, -1024}};
    for (auto [prozent, wort] : faelle) {
        EXPECT_EQ(VENT_ANSTEUERWORT(prozent), wort) << prozent;
    }
    EXPECT_EQ(VENT_WORTE(50, 0).a, 512);
    EXPECT_EQ(VENT_WORTE(50, 0).b, 0);
    EXPECT_EQ(VENT_WORTE(-20, 1).a, 0);
    EXPECT_EQ(VENT_WORTE(-20, 1).b, -204);
}

TEST(VentilWorte, AProportionalValveTakesOnlyPositiveCurrents)
{
    EXPECT_EQ(VENT_SCHIEBER('0').min, 0);
    EXPECT_EQ(VENT_SCHIEBER('0').max, 100);
    EXPECT_STREQ(VENT_SCHIEBER('0').beschriftung[1], "Current [%]");
    for (char typ : {'1', '2'}) {
        EXPECT_EQ(VENT_SCHIEBER(typ).min, -100);
        EXPECT_STREQ(VENT_SCHIEBER(typ).beschriftung[0], "Spannung [%]");
    }
}

class Ventilbetaetigung : public Livestrecke
{
  protected:
    void SetUp() override
    {
        Livestrecke::SetUp();
        betriebsModus.fill('0');
        reglertyp[0] = {'0', '0'};
        ventiltyp[0] = '0';
        ventiltyp[1] = '2';
        achsname[0] = "Hubwerk";
        achsname[1] = "<<DEFAULT>>";
        // The image as read from a card: every input free. Switching modes
        // forces single characters of it; an image never read is too short
        // for the card to take the switch.
        digEin[0] = std::string(18, '2');
    }
    void TearDown() override
    {
        netzBetrieb = 0;
        betriebsModus.fill('0');
        Livestrecke::TearDown();
    }
    std::string wort(int code) { return aufKarte(0, 0xB4, code).value_or("none"); }
    static int wert(int p, int c) { return ganzzahl(p, c, -9999); }
};

TEST_F(Ventilbetaetigung, ARunningGroupDrivesTheValveAndClosingStopsItInAutomaticMode)
{
    const DigEinBilder vorher = digEin;
    double start = 0;
    ScriptAnswers({
        Press("TASTE_JA"),
        Do([&](int p) {
            EXPECT_EQ(betriebsModus[0], '1');
            EXPECT_EQ(karte().modes().mode(), emu::Mode::OpenLoop) << "the card went into open loop" << karte().modes().refusals();
            EXPECT_EQ(CtrlInt(p, P_VENTBET_START_1, Attr::Dimmed), 0);
            link.emu.clearLog();
            SetCtrlVal(p, P_VENTBET_STROM_1, 50);
            EXPECT_EQ(UserCommit(p, P_VENTBET_STROM_1), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(received(0xB4), 0) << "a stopped group sends nothing";
            EXPECT_EQ(UserCommit(p, P_VENTBET_START_1), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(wert(p, P_VENTBET_START_1), 1);
            EXPECT_EQ(stromAsend[0], 512);
            EXPECT_EQ(stromBsend[0], 0);
            EXPECT_EQ(wort(0x20), "512");
            EXPECT_EQ(CtrlInt(p, P_VENTBET_STROM_1, Attr::BackColour), 0x00FF00);
            start = karte().handPosition(0);
            EXPECT_TRUE(WARTEN_BIS([&] { return karte().handPosition(0) > start; }, 10))
                << "coil A moves the axis forward";
            EXPECT_EQ(UserCommit(p, P_VENTBET_MAGNET_AB_1), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(wort(0x20), "0");
            EXPECT_EQ(wort(0x21), "512") << "both words in one write after the coil change";
            SetCtrlVal(p, P_VENTBET_STROM_1, 20);
            EXPECT_EQ(UserCommit(p, P_VENTBET_STROM_1), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(wort(0x21), "204");
            EXPECT_TRUE(SaveScreenshot(p, "ventilbetaetigung_de.png"));
        }),
        Press("ABBR_TASTE"),
    });
    EXPECT_EQ(VENT_BET(), 1);
    EXPECT_EQ(wort(0x20), "0");
    EXPECT_EQ(wort(0x21), "0");
    EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic);
    EXPECT_EQ(betriebsModus[0], '0');
    for (int slot = 0; slot < ANZ_KARTEN; ++slot) {
        EXPECT_EQ(digEin[slot].sv(), vorher[slot].sv()) << slot;
    }
}

// The valve driven while the program still waits for the card's answer to
// the drive word (an echo lost, or a slow line): the stop (the operate
// button again, or the window's Close by its key) is taken at once and
// both words reach the card as 0, which got nothing before them but the
// break of the frame it was left in; no link error comes and the card
// stays on line.
class VentilbetaetigungHalt : public Ventilbetaetigung
{
  protected:
    void TearDown() override
    {
        nutzer.heilen();
        Ventilbetaetigung::TearDown();
    }
    bool steht() { return wort(ERSTER_BYTE_CODE) == "0" && wort(ERSTER_BYTE_CODE + 1) == "0"; }
    Haltnutzer nutzer{link.emu};
};

TEST_F(VentilbetaetigungHalt, AStopWhileTheValveIsDrivenIsTakenAtOnce)
{
    kommTimeout = 5.0;
    const Livefenster gruppe1 = {.knopf = P_VENTBET_START_1,
                                 .schliessen = P_VENTBET_ABBR_TASTE,
                                 .befehl = PRESET_TO_MC,
                                 .vorher = {Press("TASTE_JA")},
                                 .vorbereiten = [](int p) { SetCtrlVal(p, P_VENTBET_STROM_1, 50); },
                                 .bewegt = [this] { return !steht(); },
                                 .steht = [this] { return steht(); },
                                 .zeigen = [] { return VENT_BET(); }};
    for (const Haltfall &f : HALTFAELLE) {
        SCOPED_TRACE(f.name);
        LIVE_HALT(nutzer, f, gruppe1, kommTimeout);
        EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic) << "back in automatic on close";
    }
}

TEST_F(Ventilbetaetigung, StoppingAGroupSendsBothWordsAsZero)
{
    ScriptAnswers({Press("TASTE_JA"), Do([](int p) {
                       SetCtrlVal(p, P_VENTBET_STROM_1, 100);
                       UserCommit(p, P_VENTBET_START_1);
                   }),
                   Do([this](int p) {
                       EXPECT_EQ(wort(0x20), "1024");
                       UserCommit(p, P_VENTBET_START_1);
                   }),
                   Do([this](int p) {
                       EXPECT_EQ(wert(p, P_VENTBET_START_1), 0);
                       EXPECT_EQ(wort(0x20), "0");
                       EXPECT_EQ(wort(0x21), "0");
                       EXPECT_EQ(CtrlInt(p, P_VENTBET_STROM_1, Attr::BackColour), 0x808080);
                   }),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(VENT_BET(), 1);
}

TEST_F(Ventilbetaetigung, ACardThatDidNotGoIntoOpenLoopGetsNoDriveWord)
{
    betriebsModus[0] = '2'; // manual single axis: no way to open loop from there
    ScriptAnswers({Press("TASTE_JA"), Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_VENTBET_START_1, Attr::Dimmed), 1);
                       EXPECT_EQ(CtrlInt(p, P_VENTBET_START_2, Attr::Dimmed), 1);
                       EXPECT_EQ(UserCommit(p, P_VENTBET_START_1), 0);
                   }),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(VENT_BET(), 1);
    EXPECT_EQ(received(0xB4), 0);
}

TEST_F(Ventilbetaetigung, ARefusedSwitchToOpenLoopShowsItsMessageAndNoWindow)
{
    netzBetrieb = 1; // network mode chosen but not connected: the master must be reached first
    ScriptAnswers({Press("TASTE_JA"), MELDUNG_OK});
    EXPECT_EQ(VENT_BET(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_NE(LastMessage()->text.find("Master QM4"), std::string::npos) << LastMessage()->text;
    for (const ShownWindow &w : ShownWindows()) {
        EXPECT_NE(w.panel, "P_VENTBET");
    }
    EXPECT_EQ(received(0xB4), 0);
}

TEST_F(Ventilbetaetigung, CancelOnTheWarningAndASlaveCardTouchNothing)
{
    ScriptAnswers({Press("TASTE_NEIN")});
    EXPECT_EQ(VENT_BET(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Die Regelung wird ausgeschaltet.\nDie Achse bewegt sich ungeregelt !");
    hwKonfig[0][12] = '1';
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(VENT_BET(), 0);
    EXPECT_NE(LastMessage()->text.find("Slave-QM4"), std::string::npos);
    hwKonfig[0][12] = '0';
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Ventilbetaetigung, TwoGroupsOnATwoAxisCardInGermanAndEnglish)
{
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Press("TASTE_JA"), Do([s](int p) {
                           EXPECT_EQ(CtrlInt(p, P_VENTBET_STROM_2, Attr::Visible), 1);
                           EXPECT_EQ(CtrlInt(p, P_VENTBET_ACHSE, Attr::Visible), 0);
                           EXPECT_EQ(CtrlInt(p, P_VENTBET_MAGNET_AB_1, Attr::Dimmed), 0);
                           // A control valve on axis 2: voltage, and its coil switch stays usable.
                           EXPECT_EQ(CtrlInt(p, P_VENTBET_MAGNET_AB_2, Attr::Dimmed), 0);
                           EXPECT_EQ(CtrlLabel(p, P_VENTBET_STROM_2), s ? "Voltage [%]" : "Spannung [%]");
                           EXPECT_EQ(CtrlText(p, P_VENTBET_TEXTMSG_1), "Hubwerk");
                           EXPECT_EQ(CtrlText(p, P_VENTBET_TEXTMSG_2), s ? "Axis2" : "Achse2");
                           SetCtrlVal(p, P_VENTBET_STROM_2, -40);
                           UserCommit(p, P_VENTBET_START_2);
                       }),
                       Do([s](int p) {
                           EXPECT_EQ(stromAsend[1], -409);
                           EXPECT_TRUE(SaveScreenshot(p, s ? "ventilbetaetigung_en.png" : "ventilbetaetigung_zwei_de.png"));
                       }),
                       Press("ABBR_TASTE")});
        EXPECT_EQ(VENT_BET(), 1);
        EXPECT_EQ(aufKarte(1, 0xB4, 0x20).value_or("none"), "0");
    }
}

using NetzVentilbetaetigung = NetzModusstrecke;

// From the master to a card outside the control association and on to a
// slave: a slave's open loop is switched through the card wired to the PC
// (the master), so no card is left in open loop behind the window.
TEST_F(NetzVentilbetaetigung, ToASlaveTheModesGoThroughTheWiredCard)
{
    netzKonfig[5] = '1';
    QM4_nummer = 0;
    nrAktA = NR_NETZ_ACHSE(0, 0, 0);
    const int aussen = NR_NETZ_ACHSE(5, 0, 0), slave = NR_NETZ_ACHSE(2, 0, 0);
    auto waehlen = [](int achse) {
        return Do([achse](int p) {
            SetCtrlVal(p, P_VENTBET_ACHSE, achse);
            EXPECT_EQ(UserCommit(p, P_VENTBET_ACHSE), 1);
        });
    };
    std::string modi;
    auto merken = [&] {
        return Do([&](int) {
            for (int k : {0, 2, 5})
                modi += betriebsModus[static_cast<std::size_t>(k)];
            modi += karte(5).modes().mode() == emu::Mode::OpenLoop ? "o" : "-";
            modi += karte(0).modes().mode() == emu::Mode::OpenLoop ? "o" : "-";
            modi += karte(2).modes().mode() == emu::Mode::OpenLoop ? "o " : "- ";
        });
    };
    ScriptAnswers({Press("TASTE_JA"), merken(), waehlen(aussen), merken(), waehlen(slave), merken(),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(VENT_BET(), 1);
    // Modes of slots 0, 2, 5, then open loop on cards 5, 0 (master), 2.
    EXPECT_EQ(modi, "100-o- 001o-- 100-o- ");
    for (int k : {0, 2, 5}) {
        EXPECT_EQ(karte(k).modes().mode(), emu::Mode::Automatic) << "card " << k;
        EXPECT_EQ(onlineFlag[static_cast<std::size_t>(k)], '1') << "slot " << k;
    }
}

} // namespace
