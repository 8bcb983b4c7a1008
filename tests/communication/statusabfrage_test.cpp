// The timer status polls and the network error handling, through the real
// serial layer against model cards on the emulator: when a poll works at
// all, how the two share the link phase, what reaches the wire, how a
// network's master is asked, and what a network error or a silent card
// sets off.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Textordner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using emu::Emulator;
using emu::FaultKind;
using namespace uitest;

using Abfrage = std::function<void(int force)>;
const Abfrage netzAbfrage = [](int force) { NETZ_STATUS_ABFRAGE(force); };
const Abfrage kartenAbfrage = [](int force) { QM4_STATUS_ABFRAGE(force); };

// The messages shown (the status notes left out).
std::vector<const ShownWindow *> meldungsfenster()
{
    std::vector<const ShownWindow *> m;
    for (const ShownWindow &w : ShownWindows())
        if (w.kind >= 0)
            m.push_back(&w);
    return m;
}

int meldungsZahl()
{
    return static_cast<int>(meldungsfenster().size());
}

// A network error shows the explanation of its status code first, then
// its own notice: two OKs.
const std::vector<Answer> ZWEI_OK = {MELDUNG_OK, MELDUNG_OK};

// The diagnosis texts of the network status codes the tests raise.
const std::string NETZTEXTE = "[Netz]\n"
                              "3=Knoten fehlt\n"
                              "4=Ring offen\n"
                              "5=Master ohne Knoten\n"
                              "9=Zeitueberschreitung\n"
                              "67=Knoten 3 ausgefallen\n";

class Statusabfrage : public KartenStrecke
{
  protected:
    Statusabfrage() = default;
    explicit Statusabfrage(emu::EmulatorSettings s) : KartenStrecke(std::move(s)) {}
    void SetUp() override
    {
        KartenStrecke::SetUp();
        texte.ueberall(NETZTEXTE);
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1'; // the card has been read
        statusZeichen[SZ_PHASE] = '0';
        link.emu.clearLog();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        gewaehlteKarte = gewaehlteAchse = -1;
        data_netzstatus = 0;
        KartenStrecke::TearDown();
    }
    static void rolle(char r) { hwKonfig[0][12] = r; }
    Textordner texte;
    bool stumm() const { return fromPc().empty(); }
    // Whether the first byte on the wire was the link test's probe.
    bool mitVerbindungstest() const { return !stumm() && fromPc()[0] == static_cast<char>(MC_OFF); }
};

TEST_F(Statusabfrage, ATimerCallRunsOnlyWhilePollingIsAllowedAForcedOneAlways)
{
    struct Fall {
        const char *name;
        Abfrage abfrage;
        int slotByte;
    };
    const Fall faelle[] = {{"network poll", netzAbfrage, 0x38}, {"card poll", kartenAbfrage, 0x3A}};
    rolle('1');
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '0';
        statusZeichen[SZ_PHASE] = '0';
        link.emu.clearLog();
        f.abfrage(0);
        EXPECT_TRUE(stumm());
        EXPECT_EQ(statusZeichen[SZ_PHASE], '0') << "a call that does not run leaves the phase";

        f.abfrage(1);
        EXPECT_FALSE(mitVerbindungstest()) << "forced: no link test";
        EXPECT_NE(fromPc().find(static_cast<char>(f.slotByte)), std::string::npos)
            << "the status word is read";
        EXPECT_TRUE(fromPc().ends_with(bytes({RAHMEN_ENDE, MC_OFF}))) << "and the transfer closed";
        EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
        EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
        EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
    }
    EXPECT_EQ(meldungsZahl(), 0);
}

TEST_F(Statusabfrage, AnUnforcedPollOnlyStepsAPhaseItFinds)
{
    struct Fall {
        char phase, danach;
    };
    // '1' a transfer under way (a nested event loop), '2' just ended, '3' a poll holds the link.
    const Fall faelle[] = {{'1', '1'}, {'2', '0'}, {'3', '3'}};
    rolle('1');
    for (const Abfrage &abfrage : {netzAbfrage, kartenAbfrage})
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string("phase ") + f.phase);
            statusZeichen[SZ_PHASE] = f.phase;
            statusZeichen[SZ_KARTEN_MELDUNG] = statusZeichen[SZ_NETZ_MELDUNG] = '1';
            link.emu.clearLog();
            abfrage(0);
            EXPECT_TRUE(stumm());
            EXPECT_EQ(statusZeichen[SZ_PHASE], f.danach);
            EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
            EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
        }
}

// On each tick (network poll first) one poll works; after a transfer
// (phase '2') that is the card poll, tick after tick.
TEST_F(Statusabfrage, ThePollsOfOneTickShareThePhase)
{
    struct Fall {
        const char *name;
        char phase;
        int kartenTests; // link tests of the card poll over two ticks
    };
    const Fall faelle[] = {{"after a transfer", '2', 2}, {"after a break-off", '0', 0}};
    rolle('X'); // the network poll of a single card has nothing to send
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        statusZeichen[SZ_PHASE] = f.phase;
        link.emu.clearLog();
        for (int tick = 0; tick < 2; ++tick) {
            NETZ_STATUS_ABFRAGE(0);
            QM4_STATUS_ABFRAGE(0);
        }
        EXPECT_EQ(received(MC_OFF), f.kartenTests);
        EXPECT_EQ(received(MC_ON), 0) << "nothing announced: no status read";
        EXPECT_EQ(statusZeichen[SZ_PHASE], f.phase == '2' ? '2' : '0');
    }
}

TEST_F(Statusabfrage, CardsWithoutANetworkRoleOrOfAnOlderClassAreLeftAlone)
{
    struct Fall {
        const char *name;
        char rolle, versionsklasse;
        Abfrage abfrage;
    };
    const Fall faelle[] = {
        {"single card without network hardware", 'X', ';', netzAbfrage},
        {"card status of a class 10 card", '1', ':', kartenAbfrage},
    };
    for (const Fall &f : faelle)
        for (int force : {0, 1}) {
            SCOPED_TRACE(std::string(f.name) + (force ? ", forced" : ""));
            rolle(f.rolle);
            versionNr[0] = f.versionsklasse;
            statusZeichen[SZ_NETZ_MELDUNG] = statusZeichen[SZ_KARTEN_MELDUNG] = '1';
            statusZeichen[SZ_PHASE] = '0';
            link.emu.clearLog();
            f.abfrage(force);
            EXPECT_TRUE(stumm()) << "no link test and no read";
            EXPECT_EQ(statusZeichen[SZ_PHASE], '2') << "the poll still had its turn";
        }
}

TEST_F(Statusabfrage, AStatusReadAnnouncedDuringTheLinkTest)
{
    rolle('1');
    link.emu.setCardStatus(Emulator::WIRED, 6); // announced before the next echo
    QM4_STATUS_ABFRAGE(0);
    EXPECT_TRUE(mitVerbindungstest());
    EXPECT_NE(fromPc().find(static_cast<char>(0x3A)), std::string::npos);
    EXPECT_EQ(qm4_status, 6);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '0');

    statusZeichen[SZ_PHASE] = '0';
    link.emu.clearLog();
    QM4_STATUS_ABFRAGE(0);
    EXPECT_EQ(fromPc(), bytes({MC_OFF})) << "nothing announced: only the link test";
}

TEST_F(Statusabfrage, ANegativeNetworkStatusBecomesMinusTwoAndIsReportedOnce)
{
    rolle('1');
    link.emu.setNetworkStatus(Emulator::WIRED, -7);
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_EQ(data_netzstatus, -2);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->text, "<Unbekannter Netzfehler>") << "the code is not in the texts";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Nicht-fataler Netzwerkfehler");
    EXPECT_EQ(LastMessage()->text,
              "Der angeschlossene Achsregler meldet einen Netzwerkfehler !\nVielleicht ist "
              "jedoch momentan gar kein Netz in Betrieb.\nDie Kommunikation mit dem "
              "angeschlossenen Regler ist weiterhin möglich.");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(onlineFlag[0], '1') << "the link stays up";
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '2');

    link.emu.setNetworkStatus(Emulator::WIRED, -8);
    link.emu.clearLog();
    NETZ_STATUS_ABFRAGE(1);
    EXPECT_TRUE(stumm()) << "further announcements are ignored until a break-off";
    EXPECT_EQ(meldungsZahl(), 2);
}

// The note of a single card comes once per connection; a break-off (-1)
// arms it again.
TEST_F(Statusabfrage, TheSingleCardsNoteIsShownOncePerConnection)
{
    struct Schritt {
        int code;
        int status;
        bool hinweis;
    };
    const Schritt schritte[] = {
        {1, 4, true},  {1, 4, false}, {1, 0, false}, {-1, 0, false},
        {1, 0, false}, {0, 0, false}, {1, 9, true},
    };
    int erwartet = 0;
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(testing::Message() << "code " << s.code << " status " << s.status);
        statusZeichen[SZ_NETZ_MELDUNG] = '0'; // as a network transition leaves it
        data_netzstatus = s.status;
        if (s.hinweis)
            ScriptAnswers(ZWEI_OK);
        EXPECT_EQ(NETZWERK_FEHLER(s.code), 0);
        erwartet += s.hinweis ? 2 : 0;
        EXPECT_EQ(meldungsZahl(), erwartet);
        EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], s.code > 0 ? '2' : '0');
    }
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST_F(Statusabfrage, TheNotesInEveryLanguage)
{
    struct Fall {
        int sprache;
        const char *titel, *text;
    };
    const Fall faelle[] = {
        {1, "Non-fatal network error",
         "The connected regulator is announcing a network error !\nPerhaps however no network is "
         "active.\nThe "
         "communication with the axis regulator keeps possible."},
        {2, "Erreur de réseau non-fatale",
         "Le régulateur d'axes annonce une erreur réseau !\nTout de même il n'y a peut-être pas de service "
         "réseau à ce moment.\nLa communication avec le régulateur reste possible."},
    };
    for (const Fall &f : faelle) {
        sprache = f.sprache;
        NETZWERK_FEHLER(-1);
        statusZeichen[SZ_NETZ_MELDUNG] = '0';
        data_netzstatus = 3;
        ScriptAnswers(ZWEI_OK);
        NETZWERK_FEHLER(1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->title, f.titel);
        EXPECT_EQ(LastMessage()->text, f.text);
    }
}

// Without the text file the explanation is the file's message; the notice
// follows all the same.
TEST_F(Statusabfrage, WithoutTheTextFileTheNoticeStillFollows)
{
    sprache = 1;
    Textordner leer;
    data_netzstatus = 4;
    ScriptAnswers(ZWEI_OK);
    NETZWERK_FEHLER(1);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->text, "Unable to open file\n'vexodiae.dgn'");
    EXPECT_EQ(meldungsfenster()[1]->title, "Non-fatal network error");
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST_F(Statusabfrage, AFailedLinkTestIsReportedAndBreaksOff)
{
    struct Fall {
        const char *name;
        Abfrage abfrage;
        FaultKind fehler;
        const char *text;
    };
    const Fall faelle[] = {
        {"network poll, card silent", netzAbfrage, FaultKind::NoEcho,
         "Der Achsregler reagiert nicht !\nDie Kommunikation wurde abgebrochen."},
        {"card poll, card silent", kartenAbfrage, FaultKind::NoEcho,
         "Der Achsregler reagiert nicht !\nDie Kommunikation wurde abgebrochen."},
        {"network poll, garbled echo", netzAbfrage, FaultKind::WrongEcho,
         "Achsregler oder Kommunikation fehlerhaft !\nDie Kommunikation wurde abgebrochen."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(OPEN_COM(1), 0);
        onlineFlag[0] = '1';
        rolle('1');
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '0';
        link.emu.setFaults({{.kind = f.fehler, .byte = MC_OFF, .times = -1}});
        ScriptAnswers({MELDUNG_OK});
        f.abfrage(0);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, f.text);
        EXPECT_EQ(LastMessage()->title, "VEXO QM4/QM5 Mitteilung");
        EXPECT_EQ(LastMessage()->icon, 4);
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
        EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
        EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
        EXPECT_LT(GetInQLen(comPort), 0) << "the port is closed";
        link.emu.clearFaults();
    }
}

// --- A network: master in slot 0, node card in slot 3 --------------------------------

emu::EmulatorSettings masterUndKnoten()
{
    emu::EmulatorSettings s = EmulatorPort::unpaced();
    s.netzIds = {0, 3};
    s.model = emu::cardSpec("QM4KK", ';');
    return s;
}

class Netzabfrage : public Statusabfrage
{
  protected:
    Netzabfrage() : Statusabfrage(masterUndKnoten()) {}
    void SetUp() override
    {
        Statusabfrage::SetUp();
        verbinden();
    }
    // Connected, the second axis of the node card current and addressed.
    void verbinden()
    {
        netzBetrieb = netzOnline = 1;
        netzKonfig = "30020000000000000";
        for (int slot : {0, 3})
            alsIdentifiziert(karte(slot).spec(), slot);
        QM4_nummer = 3;
        nrAktiveAchse = 1;
        nrAktA = NR_NETZ_ACHSE(3, 1, 0);
        gewaehlteKarte = gewaehlteAchse = -1;
        statusZeichen[SZ_NETZ_MELDUNG] = '0';
        ASSERT_EQ(ACHS_WECHSEL(0), 1);
        ASSERT_EQ(link.emu.addressedNode(), 3);
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '0';
        link.emu.clearLog();
    }
};

TEST_F(Netzabfrage, TheMastersStatusIsReadAndTheNodeAddressedAgain)
{
    const int achse = nrAktA;
    link.emu.setNetworkStatus(3, 7); // the node's own word is not the network's; announced
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_TRUE(mitVerbindungstest());
    EXPECT_NE(fromPc().find(static_cast<char>(0x38)), std::string::npos);
    EXPECT_EQ(data_netzstatus, 0) << "read from the master";
    EXPECT_EQ(meldungsZahl(), 0);
    EXPECT_EQ(nrAktA, achse);
    EXPECT_EQ(QM4_nummer, 3);
    EXPECT_EQ(nrAktiveAchse, 1);
    EXPECT_EQ(link.emu.addressedNode(), 3) << "the node card is addressed again on the wire";
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(onlineFlag[3], '1');
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0');
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');

    // Nothing announced: the link test only.
    statusZeichen[SZ_PHASE] = '0';
    link.emu.clearLog();
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_EQ(fromPc(), bytes({MC_OFF}));
}

TEST_F(Netzabfrage, ANodeThatFailsIsAFatalNetworkErrorUntilItRecovers)
{
    const int achse = nrAktA;
    ASSERT_TRUE(link.emu.failNode(3, 0x43));
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    EXPECT_EQ(data_netzstatus, 0x43) << "the master's network status";
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->title, "Netzwerk Fehler");
    EXPECT_EQ(meldungsfenster()[0]->text, "[Netz]\n67=Knoten 3 ausgefallen") << "explained first";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Fataler Netzwerkfehler");
    EXPECT_EQ(LastMessage()->text,
              "Ein Netzwerkfehler ist aufgetreten.\nBitte Netz ausschalten, einschalten und "
              "Netzverbindung\nwieder herstellen (Menü 'Datei_Netz, Netz verbinden').");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(netzOnline, 0) << "the link is taken off line";
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(onlineFlag[3], '0');
    EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0') << "a new connection watches again";
    EXPECT_EQ(QM4_nummer, 3);
    EXPECT_EQ(nrAktA, achse);

    // The node back, the network connected again: a forced poll finds it sound.
    ASSERT_TRUE(link.emu.recoverNode(3));
    ASSERT_EQ(OPEN_COM(1), 0);
    ASSERT_EQ(KOMM_KURZ_TEST(0), 0); // as going on line: it takes the recovery's announcement
    verbinden();
    NETZ_STATUS_ABFRAGE(1);
    EXPECT_EQ(data_netzstatus, 0);
    EXPECT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(onlineFlag[3], '1');
    EXPECT_EQ(link.emu.addressedNode(), 3);
}

// A silent line takes the whole network off line; a garbled echo only the
// current node card. The poll lets go of its running mark first, so the
// break-off can decide.
TEST_F(Netzabfrage, AFailedLinkTestBreaksOffAsFarAsTheFailureReaches)
{
    struct Fall {
        const char *name;
        FaultKind fehler;
        int netzDanach;
        char masterDanach, phaseDanach;
    };
    const Fall faelle[] = {
        {"silent", FaultKind::NoEcho, 0, '0', '2'},
        {"garbled echo", FaultKind::WrongEcho, 1, '1', '2'},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(OPEN_COM(1), 0);
        verbinden();
        link.emu.setFaults({{.kind = f.fehler, .byte = MC_OFF, .times = -1}});
        ScriptAnswers({MELDUNG_OK});
        NETZ_STATUS_ABFRAGE(0);
        link.emu.clearFaults();
        EXPECT_EQ(meldungsZahl(), 1);
        EXPECT_EQ(onlineFlag[3], '0');
        EXPECT_EQ(netzOnline, f.netzDanach);
        EXPECT_EQ(onlineFlag[0], f.masterDanach);
        EXPECT_EQ(statusZeichen[SZ_PHASE], f.phaseDanach);
        EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
        ClearShownWindows();
    }
}

TEST_F(Netzabfrage, ANetworkWithoutAMasterIsWarnedAboutAndNotRead)
{
    netzKonfig = "00020000000000000";
    ScriptAnswers({MELDUNG_OK});
    NETZ_STATUS_ABFRAGE(1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Keine Master-Reglerkarte gefunden\nBitte schalten Sie den Netzbetrieb "
                                   "aus\n(Menü 'Datei_Netz')");
    EXPECT_EQ(data_netzstatus, -2);
    EXPECT_EQ(received(0x38), 0);
    EXPECT_EQ(netzOnline, 1) << "no network error follows";
    EXPECT_EQ(onlineFlag[3], '1');
}

TEST_F(Netzabfrage, TheFatalErrorInEnglish)
{
    sprache = 1;
    link.emu.setNetworkStatus(Emulator::WIRED, 5);
    ScriptAnswers(ZWEI_OK);
    NETZ_STATUS_ABFRAGE(0);
    ASSERT_EQ(meldungsZahl(), 2);
    EXPECT_EQ(meldungsfenster()[0]->title, "Network Error");
    EXPECT_EQ(meldungsfenster()[0]->text, "[Netz]\n5=Master ohne Knoten");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Fatal network error");
    EXPECT_EQ(LastMessage()->text,
              "A network error occurred.\nPlease switch off the network and consequently "
              "switch on.\nMake network connection again (Menu 'File_Network, Connect')");
}

// The axis change sends its selection as any selection goes: an announced
// network change is polled first, and a node card's values stay out while
// a change is latched (the skip rule) instead of failing at their echoes.
TEST_F(Netzabfrage, AnAxisChangeGoesAsASelection)
{
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    nrAktA = NR_NETZ_ACHSE(0, 0, 0);
    EXPECT_EQ(ACHS_WECHSEL(0), 1);
    const std::string an = fromPc();
    const auto abfrage = an.find(static_cast<char>(DATEN_MESSWERTE));
    ASSERT_NE(abfrage, std::string::npos) << "the announced change is polled";
    EXPECT_LT(abfrage, an.rfind(static_cast<char>(PARA_GRP_B_TO_MC))) << "before the selection";
    EXPECT_EQ(link.emu.addressedNode(), 0);
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0');

    // Back to the node card, then its other axis while a change is latched.
    nrAktA = NR_NETZ_ACHSE(3, 1, 0);
    ASSERT_EQ(ACHS_WECHSEL(0), 1);
    statusZeichen[SZ_NETZ_MELDUNG] = '2';
    link.emu.clearLog();
    nrAktA = NR_NETZ_ACHSE(3, 0, 0);
    EXPECT_EQ(ACHS_WECHSEL(0), 1) << "nothing failed";
    EXPECT_EQ(befehle(0xC0, 0xCF), "") << "the node's values stay out";
    EXPECT_EQ(onlineFlag[3], '1');
}

} // namespace
