// The manual-operation window: the movement characters, and the window
// against a card on the emulator (one direction at a time, the buttons
// latch, the axis moves, the stop image before automatic mode and the
// reload on close, refusals, the synchronism question, a stop taken at
// once while the program waits for the card).
#include "analysis/Handbetrieb.h"
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"
#include "resources/live.h"
#include "tests/support/Haltnutzer.h"
#include "tests/support/Livestrecke.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Testfrist.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace
{

TEST(HandBewegung, EachMovementSetsItsCharactersAndClearsTheOthers)
{
    struct Fall {
        int bewegung;
        const char *zeichen; // characters 9, 10, 11, 14
    };
    const Fall faelle[] = {{HAND_STOP, "0000"},        {HAND_EIL_VOR, "1010"},      {HAND_EIL_RUECK, "0110"},
                           {HAND_SCHLEICH_VOR, "1000"}, {HAND_SCHLEICH_RUECK, "0100"}, {HAND_REFERENZ, "0001"},
                           {17, "0000"}};
    for (const Fall &f : faelle) {
        Text<32> bild;
        bild = "111111111111111111";
        HAND_BEWEGUNG_SETZEN(bild, f.bewegung);
        const std::string s(bild.sv());
        EXPECT_EQ(std::string({s[9], s[10], s[11], s[14]}), f.zeichen) << f.bewegung;
        EXPECT_EQ(s.substr(0, 9), "111111111") << "other inputs stay";
        EXPECT_EQ(s.size(), 18u);
    }
}

TEST(HandBewegung, AShortImageIsFilledWithFreeInputsSoTheForcedOnesReachTheCard)
{
    Text<32> bild;
    bild = "01";
    HAND_BEWEGUNG_SETZEN(bild, HAND_EIL_VOR);
    EXPECT_EQ(bild.sv(), "012222222101220222");
}

class Handbetrieb : public Livestrecke
{
  protected:
    void SetUp() override
    {
        Livestrecke::SetUp();
        betriebsModus.fill('0');
        reglertyp[0] = {'0', '0'};
        achsAnzahl[0] = 2;
        digEin[0] = std::string(18, '2');
    }
    void TearDown() override
    {
        betriebsModus.fill('0');
        Livestrecke::TearDown();
    }
    std::string bild() { return aufKarte(0, 0xD9, 0x20).value_or("none"); }
    static int wert(int p, int c) { return ganzzahl(p, c); }
    // Characters 9, 10, 11 and 14 of what the card holds.
    std::string bewegung()
    {
        const std::string b = bild();
        return b.size() < 15 ? b : std::string({b[9], b[10], b[11], b[14]});
    }
};

TEST_F(Handbetrieb, OneDirectionAtATimeTheButtonsLatchAndTheAxisMoves)
{
    const DigEinBilder vorher = digEin;
    double start = 0;
    ScriptAnswers({
        Do([&](int p) {
            EXPECT_EQ(karte().modes().mode(), emu::Mode::ManualSync);
            EXPECT_EQ(betriebsModus[0], '5');
            EXPECT_EQ(bewegung(), "0000");
            start = karte().handPosition(0);
            EXPECT_EQ(UserCommit(p, P_HANDB_VORWAERTS), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(bewegung(), "1010");
            EXPECT_EQ(wert(p, P_HANDB_VORWAERTS), 1) << "the button stays pressed";
            EXPECT_TRUE(WARTEN_BIS([&] { return karte().handPosition(0) > start; }, 10))
                << "rapid forward moves the axis";
            link.emu.clearLog();
            EXPECT_EQ(UserCommit(p, P_HANDB_RUECKW_SCHL), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(bewegung(), "0100");
            EXPECT_EQ(received(0xC9), 1) << "from one movement to the other in a single send";
            EXPECT_EQ(wert(p, P_HANDB_VORWAERTS), 0);
            EXPECT_EQ(wert(p, P_HANDB_RUECKW_SCHL), 1);
            EXPECT_TRUE(SaveScreenshot(p, "handbetrieb_de.png"));
            const double hier = karte().handPosition(0);
            EXPECT_TRUE(WARTEN_BIS([&] { return karte().handPosition(0) < hier; }, 10)) << "creep reverse";
            EXPECT_EQ(UserCommit(p, P_HANDB_RUECKW_SCHL), 1);
        }),
        Do([&](int p) {
            EXPECT_EQ(bewegung(), "0000") << "the pressed button again stops";
            EXPECT_EQ(wert(p, P_HANDB_RUECKW_SCHL), 0);
            const double hier = karte().handPosition(0);
            Delay(0.02);
            EXPECT_EQ(karte().handPosition(0), hier);
            link.emu.clearLog();
        }),
        Press("SCHLIESSEN_TASTE"),
    });
    EXPECT_EQ(HAND_BETRIEB(), 1);
    // The stop image first, then the way back to automatic, then the reload.
    const std::size_t a5 = fromPc().rfind('\xA5');
    ASSERT_NE(a5, std::string::npos);
    EXPECT_LT(fromPc().find('\xC9'), a5);
    EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic);
    EXPECT_EQ(betriebsModus[0], '0');
    for (int slot = 0; slot < ANZ_KARTEN; ++slot) {
        EXPECT_EQ(digEin[slot].sv(), vorher[slot].sv()) << slot;
    }
}

// The axis moving by hand while the program still waits for the card's
// answer to the movement (an echo lost, or a slow line): the stop (the
// pressed button again, or the window's Close by its key) is taken at
// once and reaches the card, which got nothing before it but the break of
// the frame it was left in; no link error comes and the card stays on line.
class HandbetriebHalt : public Handbetrieb
{
  protected:
    void TearDown() override
    {
        nutzer.heilen();
        Handbetrieb::TearDown();
    }
    // Neither forward nor reverse forced on (automatic frees them).
    bool steht()
    {
        const std::string b = bewegung();
        return b.size() == 4 && b[0] != '1' && b[1] != '1';
    }
    Haltnutzer nutzer{link.emu};
};

TEST_F(HandbetriebHalt, AStopWhileTheAxisMovesIsTakenAtOnce)
{
    kommTimeout = 5.0;
    const Livefenster eilgang = {.knopf = P_HANDB_VORWAERTS,
                                 .schliessen = P_HANDB_SCHLIESSEN_TASTE,
                                 .befehl = PARA_GRP_K_TO_MC,
                                 .vorher = {},
                                 .vorbereiten = {},
                                 .bewegt = [this] { return bewegung() == "1010"; },
                                 .steht = [this] { return steht(); },
                                 .zeigen = [] { return HAND_BETRIEB(); }};
    for (const Haltfall &f : HALTFAELLE) {
        SCOPED_TRACE(f.name);
        LIVE_HALT(nutzer, f, eilgang, kommTimeout);
        EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic) << "back in automatic on close";
    }
}

TEST_F(Handbetrieb, CaptionsAreWholeInEachLanguage)
{
    for (int s : {0, 1, 2}) {
        sprache = s;
        std::vector<std::string> fehler = {"not looked at"};
        ScriptAnswers({Do([&](int p) { fehler = textFehler(p); }), PressKey("Escape")});
        EXPECT_EQ(HAND_BETRIEB(), 1);
        EXPECT_EQ(fehler, std::vector<std::string>{}) << "language " << s;
    }
}

TEST_F(Handbetrieb, CancelOnTheSynchronismQuestionKeepsTheAxesTogether)
{
    reglertyp[0] = {'1', '1'};
    sprache = 1;
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_HANDB_GLLAUF, Attr::Dimmed), 0);
                       EXPECT_EQ(CtrlLabel(p, P_HANDB_VORWAERTS), "__Forward");
                       EXPECT_TRUE(SaveScreenshot(p, "handbetrieb_en.png"));
                       UserCommit(p, P_HANDB_GLLAUF);
                   }),
                   Press("TASTE_NEIN"),
                   Do([](int) {}), // the message window's own last look at the events
                   Do([](int p) {
                       EXPECT_EQ(wert(p, P_HANDB_GLLAUF), 0);
                       EXPECT_EQ(betriebsModus[0], '5');
                   }).On("P_HANDB"),
                   Press("SCHLIESSEN_TASTE")});
    EXPECT_EQ(HAND_BETRIEB(), 1);
    ASSERT_GE(ShownWindows().size(), 1u);
    bool gefragt = false;
    for (const ShownWindow &w : ShownWindows())
        gefragt = gefragt || w.text.find("Synchronsm will be switched off") != std::string::npos;
    EXPECT_TRUE(gefragt);
}

TEST_F(Handbetrieb, OkOnTheSynchronismQuestionMovesOneAxisAlone)
{
    reglertyp[0] = {'1', '1'};
    ScriptAnswers({Do([](int p) { UserCommit(p, P_HANDB_GLLAUF); }), Press("TASTE_JA"), Do([](int) {}),
                   Do([this](int p) {
                       EXPECT_EQ(wert(p, P_HANDB_GLLAUF), 1);
                       EXPECT_EQ(betriebsModus[0], '2');
                       EXPECT_EQ(karte().modes().mode(), emu::Mode::ManualSingle);
                       EXPECT_EQ(bild()[HAND_ACHSWAHL], '0');
                   }).On("P_HANDB"),
                   Press("SCHLIESSEN_TASTE")});
    EXPECT_EQ(HAND_BETRIEB(), 1);
    EXPECT_EQ(karte().modes().mode(), emu::Mode::Automatic);
}

TEST_F(Handbetrieb, AnOffLineCardDimsTheDirectionsAndASlaveIsRefused)
{
    onlineFlag[0] = '0';
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_HANDB_VORWAERTS, Attr::Dimmed), 1);
                       EXPECT_EQ(UserCommit(p, P_HANDB_VORWAERTS), 0);
                   }),
                   Press("SCHLIESSEN_TASTE")});
    EXPECT_EQ(HAND_BETRIEB(), 1);
    EXPECT_EQ(received(0xC9), 0);
    onlineFlag[0] = '1';
    hwKonfig[0][12] = '1';
    link.emu.clearLog();
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(HAND_BETRIEB(), 0);
    hwKonfig[0][12] = '0';
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_NE(LastMessage()->text.find("Der Handbetrieb ist nur"), std::string::npos);
    EXPECT_EQ(fromPc(), "");
}

using NetzHandbetrieb = NetzModusstrecke;

// From the master to a card outside the control association: the direction
// buttons follow the new card, here one that is off line.
TEST_F(NetzHandbetrieb, FromTheMasterToAnotherCardTheDirectionsFollowTheNewCard)
{
    netzKonfig[2] = '1';
    onlineFlag[2] = '0';
    QM4_nummer = 0;
    nrAktA = NR_NETZ_ACHSE(0, 0, 0);
    const int neu = NR_NETZ_ACHSE(2, 0, 0);
    int vorher = -1, nachher = -1;
    ScriptAnswers({Do([&](int p) {
                       vorher = CtrlInt(p, P_HANDB_VORWAERTS, Attr::Dimmed);
                       SetCtrlVal(p, P_HANDB_ACHSE, neu);
                       EXPECT_EQ(UserCommit(p, P_HANDB_ACHSE), 1);
                   }),
                   Do([&](int p) { nachher = CtrlInt(p, P_HANDB_VORWAERTS, Attr::Dimmed); }),
                   Press("SCHLIESSEN_TASTE")});
    EXPECT_EQ(HAND_BETRIEB(), 1);
    EXPECT_EQ(vorher, 0) << "the master is on line";
    EXPECT_EQ(nachher, 1) << "the new card is off line";
}

} // namespace
