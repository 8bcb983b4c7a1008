// The faults the emulated card can play, against each transfer of the
// start-up read: the read ends within its time-outs, a link that stays
// broken leaves the card off line with a message, and the set in the PC is
// either the one before the read or, where the read got through, the
// card's.
#include "communication/Befehle.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "parameter/Kartendaten.h"
#include "parameter/Pardatei.h"
#include "shell/Kartenlink.h"
#include "shell/Vexo.h"
#include "tests/support/Fehlerbilder.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace uitest;

namespace
{

struct Uebertragung {
    const char *name;
    int befehl; // the card's answers to this command go wrong
};

constexpr Uebertragung uebertragungen[] = {
    {"identification", VERSION_TO_PC}, {"scale constants", CONFIG_TO_PC}, {"group A", PARA_GRP_A_TO_PC},
    {"group D", PARA_GRP_D_TO_PC},     {"group E", PARA_GRP_E_TO_PC},     {"status poll", DATEN_MESSWERTE},
};

// The main panel's status poll on a card on line: its link test, then the
// card's status word it was told of.
constexpr Uebertragung abfrageTeile[] = {{"link test", MC_OFF}, {"status word", DATEN_MESSWERTE}};

// The value lines of the PC's set as they would go into a file: the two
// axis blocks and the profiles, behind the file's 12 header lines.
std::vector<std::string> satz()
{
    std::vector<std::string> z;
    const std::string t = PARDATEI_TEXT();
    for (std::size_t pos = 0, n = 0; pos < t.size(); ++n) {
        const std::size_t ende = t.find("\r\n", pos);
        if (n >= 12) {
            z.push_back(t.substr(pos, ende - pos));
        }
        pos = ende == std::string::npos ? t.size() : ende + 2;
    }
    return z;
}

// Each value is the one before the read or the card's: a transfer that
// broke off may have taken the groups it finished, never anything else.
void vorherOderKarte(const std::vector<std::string> &jetzt, const std::vector<std::string> &vorher,
                     const std::vector<std::string> &karte)
{
    ASSERT_EQ(jetzt.size(), vorher.size());
    for (std::size_t i = 0; i < jetzt.size(); ++i) {
        if (jetzt[i] != vorher[i] && jetzt[i] != karte[i]) {
            ADD_FAILURE() << "value line " << i + 13 << ": '" << jetzt[i] << "', before '" << vorher[i]
                          << "', card '" << karte[i] << "'";
            return;
        }
    }
}

class Fehlerbilder : public Kartenstart, public ::testing::WithParamInterface<Fehlerbild>
{
  protected:
    // The PC's set before the read and the card's after a clean one.
    void SetUp() override
    {
        Kartenstart::SetUp();
        ASSERT_EQ(VEXO_INIT(0), 0);
        vorher = satz();
        link.emu.clearLog();
        ACHSREGLER_LESEN(1);
        ASSERT_EQ(onlineFlag[0], '1');
        karte = satz();
        leseBytes = static_cast<int>(link.emu.fromPc().size());
    }
    void neuStart(double zeit = 0.3)
    {
        OPEN_COM(0);
        ResetUi();
        START_AUSGANGSLAGE(link, zeit);
        ASSERT_EQ(VEXO_INIT(0), 0);
        ASSERT_EQ(satz(), vorher);
        link.emu.clearLog();
    }
    // The start-up read under the faults, each message and each repeat
    // question answered No.
    void lesenMit(std::vector<emu::Fault> fehler)
    {
        link.emu.setFaults(std::move(fehler));
        ScriptAnswers(std::vector<Answer>(12, Press("TASTE_NEIN")));
        const EchteDauer dauer;
        const VorgeschriebeneDauer vorgeschrieben;
        ACHSREGLER_LESEN(1);
        ClearAnswers();
        link.emu.clearFaults();
        EXPECT_LT(vorgeschrieben.sekunden(), 30.0) << "the read ends within its time-outs";
        EXPECT_LT(dauer.sekunden(), TESTFRIST(90.0)) << "the read ends";
    }
    // The main panel's timer tick on the card on line under the fault; the
    // seconds its waits took by the link's rules.
    double abfrageMit(emu::Fault fehler)
    {
        ClearShownWindows();
        link.emu.setFaults({fehler});
        ScriptAnswers(std::vector<Answer>(4, Press("TASTE_NEIN")));
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        statusZeichen[SZ_PHASE] = '0';
        statusZeichen[SZ_KARTEN_MELDUNG] = '1';
        const EchteDauer dauer;
        const VorgeschriebeneDauer vorgeschrieben;
        QM4_STATUS_ABFRAGE(0); // the card's tick of the main panel's timer
        ClearAnswers();
        link.emu.clearFaults();
        EXPECT_LT(dauer.sekunden(), TESTFRIST(90.0)) << "the poll ends";
        return vorgeschrieben.sekunden();
    }
    // A message holds the text (by default: the port cannot be opened, as
    // when the device is gone).
    bool gemeldet(std::string_view text = "Serial port cannot be opened") const
    {
        std::string alle;
        for (const auto &m : meldungen())
            alle += "[" + m + "] ";
        const bool ja = alle.find(text) != std::string::npos;
        if (!ja)
            ADD_FAILURE() << "messages: " << alle;
        return ja;
    }
    std::vector<std::string> vorher, karte;
    int leseBytes = 0; // what a clean start-up read sends the card
};

TEST_P(Fehlerbilder, EveryTransferOfTheStartUpRead)
{
    const Fehlerbild &f = GetParam();
    for (const Uebertragung &u : uebertragungen) {
        SCOPED_TRACE(std::string(f.name) + " on " + u.name);
        neuStart();
        lesenMit({{.kind = f.art, .command = u.befehl, .times = f.mal}});
        if (f.ueberstanden) {
            EXPECT_EQ(onlineFlag[0], '1');
            vorherOderKarte(satz(), karte, karte);
            continue;
        }
        EXPECT_EQ(onlineFlag[0], '0');
        bool gemeldet = false;
        for (const auto &w : ShownWindows()) {
            gemeldet = gemeldet || w.kind >= 0;
        }
        EXPECT_TRUE(gemeldet) << "the user is told";
        vorherOderKarte(satz(), vorher, karte);
    }
}

// The poll stores no parameter: a poll that gets through leaves the set
// as the card's; one that breaks off tells the user, takes the card off
// line and leaves each value the card's or the one before the read (the
// break-off forgets what the connection learnt).
TEST_P(Fehlerbilder, TheMainPanelsStatusPoll)
{
    const Fehlerbild &f = GetParam();
    for (const Uebertragung &u : abfrageTeile) {
        SCOPED_TRACE(std::string(f.name) + " on the poll's " + u.name);
        if (onlineFlag[0] != '1') {
            neuStart();
            ACHSREGLER_LESEN(1);
            ASSERT_EQ(onlineFlag[0], '1');
        }
        emu::Fault fehler{.kind = f.art, .times = f.mal};
        (u.befehl == MC_OFF ? fehler.byte : fehler.command) = u.befehl;
        EXPECT_LT(abfrageMit(fehler), 30.0) << "the poll ends within its time-outs";
        // The link test is one probe, not tried again: a lost or wrong echo
        // breaks off; a byte before the echo is read past, and the echo
        // carries no text to cut or to lose its TAB.
        const bool echoFehler = f.art == emu::FaultKind::NoEcho || f.art == emu::FaultKind::WrongEcho ||
                                f.art == emu::FaultKind::GarbageFlood || f.art == emu::FaultKind::WrongRate;
        const bool bricht = u.befehl == MC_OFF ? echoFehler : !f.ueberstanden;
        bool gemeldet = false;
        for (const auto &w : ShownWindows())
            gemeldet = gemeldet || w.kind >= 0;
        if (!bricht) {
            EXPECT_EQ(onlineFlag[0], '1');
            EXPECT_FALSE(gemeldet);
            EXPECT_EQ(satz(), karte) << "nothing stored";
            continue;
        }
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_TRUE(gemeldet) << "the user is told";
        vorherOderKarte(satz(), vorher, karte);
    }
}

// A card that vanishes after a number of bytes of the read, up to its
// last transfer.
TEST_F(Fehlerbilder, ACardThatVanishesMidRead)
{
    ASSERT_GT(leseBytes, 400);
    for (int nach : {0, 40, 400, leseBytes - 20}) {
        SCOPED_TRACE(nach);
        neuStart();
        lesenMit({{.kind = emu::FaultKind::Silence, .times = -1, .param = nach}});
        EXPECT_EQ(onlineFlag[0], '0');
        vorherOderKarte(satz(), vorher, karte);
    }
}

// An unplugged card is found by the hang-up, not by a time-out: a time-out
// so long that a loaded machine never reaches it before the card is gone.
constexpr double kSteckerZeit = 3.0;

// The card is unplugged while a transfer runs: at its command byte or a
// few bytes into it. The line hangs up and the device is gone, so every
// retry fails at once; the road ends with a message, the card off line,
// and nothing of the broken transfer kept. Plugged in again, it is read.
TEST_F(Fehlerbilder, ACardThatIsUnpluggedMidTransfer)
{
    for (const Uebertragung &u : uebertragungen) {
        for (int nach : {0, 5}) {
            SCOPED_TRACE(std::string(u.name) + ", " + std::to_string(nach) + " bytes in");
            link.emu.stop();
            ASSERT_EQ(link.emu.start(), 0);
            neuStart(kSteckerZeit);
            lesenMit({{.kind = emu::FaultKind::Vanish, .byte = u.befehl, .param = nach}});
            EXPECT_EQ(onlineFlag[0], '0');
            EXPECT_TRUE(gemeldet()) << "the user is told the port is gone";
            vorherOderKarte(satz(), vorher, karte);
        }
    }
    link.emu.stop();
    ASSERT_EQ(link.emu.start(), 0);
    neuStart();
    ACHSREGLER_LESEN(1);
    EXPECT_EQ(onlineFlag[0], '1');
    EXPECT_EQ(satz(), karte);
}

// Unplugged during the main panel's status poll: its link test (one
// probe, not resynchronised: a failure that is no time-out is reported as
// a faulty controller or link) or the status word it reads (resynchronised:
// the port is gone).
TEST_F(Fehlerbilder, ACardThatIsUnpluggedDuringTheStatusPoll)
{
    const char *const meldung[] = {"Axis regulator or communication incorrect !",
                                   "Serial port cannot be opened"};
    for (std::size_t i = 0; i < std::size(abfrageTeile); ++i) {
        const Uebertragung &u = abfrageTeile[i];
        SCOPED_TRACE(u.name);
        link.emu.stop();
        ASSERT_EQ(link.emu.start(), 0);
        neuStart(kSteckerZeit);
        ACHSREGLER_LESEN(1);
        ASSERT_EQ(onlineFlag[0], '1');
        EXPECT_LT(abfrageMit({.kind = emu::FaultKind::Vanish, .byte = u.befehl}), 30.0)
            << "the poll ends within its time-outs";
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_TRUE(gemeldet(meldung[i])) << "the user is told";
        vorherOderKarte(satz(), vorher, karte);
    }
}

// A stray byte before every scale constant's text: the factors do not
// read as numbers. That is a failed try; the repeat gets them clean when
// the stray bytes were only on the first, else the card stays off line and
// keeps nothing of them, and no parameter is read with a stale factor.
TEST_F(Fehlerbilder, UnreadableScaleConstantsAreAFailedTry)
{
    struct Fall {
        const char *name;
        int mal;
        bool online;
    };
    const Fall faelle[] = {{"on the first try", 15, true}, {"on every try", -1, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        neuStart();
        const double vorherFaktor = f_magnetstrom;
        lesenMit({{.kind = emu::FaultKind::StrayByte,
                   .command = CONFIG_TO_PC,
                   .on = emu::FaultTarget::Text,
                   .times = f.mal,
                   .param = 'x'}});
        EXPECT_GE(received(CONFIG_TO_PC), 2) << "read again";
        EXPECT_EQ(onlineFlag[0], f.online ? '1' : '0');
        if (f.online) {
            EXPECT_EQ(satz(), karte);
            continue;
        }
        EXPECT_EQ(f_magnetstrom, vorherFaktor) << "no factor of the damaged texts";
        EXPECT_EQ(received(PARA_GRP_A_TO_PC), 0) << "no group read with the old factors";
        EXPECT_EQ(satz(), vorher);
        bool gemeldet = false;
        for (const auto &w : ShownWindows())
            gemeldet = gemeldet || w.kind >= 0;
        EXPECT_TRUE(gemeldet) << "the user is told";
    }
}

INSTANTIATE_TEST_SUITE_P(Karte, Fehlerbilder, FEHLERBILDER(), FEHLERBILD_NAME);

} // namespace
