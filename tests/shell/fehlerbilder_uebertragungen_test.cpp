// The failure sweep beyond the start-up read: the profile transfer, the
// network configuration's read and send, the recording upload and the
// modem (dial, hang-up), each under every fault the emulated
// card can play. Each road ends within its time-outs; a link that stays
// broken leaves the card off line with a message, and nothing half
// received is kept.
#include "analysis/Aufzeichnung.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Modem.h"
#include "communication/Profiluebertragung.h"
#include "communication/Serhand.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "shell/Kartenlink.h"
#include "tests/support/Fehlerbilder.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Streckenlagen.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

// What the link's own rules (its pauses and the time-outs that ran out) may
// cost a road here at the test's time-out of 0.3 s: far above what any
// needs. The wall time, which a loaded machine stretches many times over
// the answers' way, is bounded only against a hang.
constexpr double UEBERTRAGUNG_GRENZE = 30.0;
constexpr double HAENGT = 90.0;

class Uebertragungsfehler : public KartenStrecke, public ::testing::WithParamInterface<Fehlerbild>
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        link.emu.clearLog();
    }
    // The fault of the row on every answer to this command.
    emu::Fault fehler(int befehl) const
    {
        return {.kind = GetParam().art, .command = befehl, .times = GetParam().mal};
    }
    // Runs the transfer under the fault, each message answered (unless the
    // transfer scripts its own answers); its result.
    int unter(emu::Fault f, const std::function<int()> &uebertragung, bool antworten = true)
    {
        link.emu.setFaults({f});
        if (antworten)
            ScriptAnswers(std::vector<Answer>(12, Press("TASTE_NEIN")));
        const EchteDauer dauer;
        const VorgeschriebeneDauer vorgeschrieben;
        const int r = uebertragung();
        sekunden = dauer.sekunden();
        ClearAnswers();
        link.emu.clearFaults();
        EXPECT_LT(vorgeschrieben.sekunden(), UEBERTRAGUNG_GRENZE) << "the transfer ends within its time-outs";
        EXPECT_LT(sekunden, TESTFRIST(HAENGT)) << "the transfer ends";
        return r;
    }
    bool gemeldet() const
    {
        for (const auto &w : ShownWindows())
            if (w.kind >= 0)
                return true;
        return false;
    }
    // A row the link gets through ends as a clean transfer, any other with
    // the card off line and the user told. A written value's echo is
    // taken by its first characters: without its TAB, or followed by more,
    // it is still the value.
    bool ueberstanden(bool schreibend = false) const
    {
        const emu::FaultKind k = GetParam().art;
        return GetParam().ueberstanden ||
               (schreibend && (k == emu::FaultKind::MissingTab || k == emu::FaultKind::LongText));
    }
    void wieDieZeileSagt(int ergebnis, bool schreibend = false)
    {
        if (ueberstanden(schreibend)) {
            EXPECT_EQ(ergebnis, 0);
            EXPECT_EQ(onlineFlag[0], '1');
            return;
        }
        EXPECT_NE(ergebnis, 0);
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_TRUE(gemeldet()) << "the user is told";
    }
    double sekunden = 0.0;
};

// --- profiles --------------------------------------------------------------------------------

// The begin mark's answers: the command's echo, the two markers and the
// byte code of its one value, the value's echo and the end byte's.
constexpr int BEGINNMARKE_ANTWORTEN = 6;

class Profilfehler : public Uebertragungsfehler
{
  protected:
    void SetUp() override
    {
        Uebertragungsfehler::SetUp();
        for (int a = 0; a < ANZ_NETZACHSEN; ++a) {
            istAufl[a] = 0.001;
            agesch[a] = 1000.0;
            abesch[a] = 5000.0;
        }
        PROFIL_ANHAENGEN(0, {SATZ(12.5, 100, 200, 300, 0.5, 1)});
        PROFIL_ANHAENGEN(5, {SATZ(1, 10, 20, 30, 1.25, 0)});
        vorher0 = PROFIL_INHALT(0);
        vorher5 = PROFIL_INHALT(5);
    }
    std::size_t aufKarte(int p)
    {
        std::size_t n = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { n = c.profiles.profiles[p].size(); });
        return n;
    }
    std::vector<std::vector<double>> vorher0, vorher5;
};

// The begin mark goes through: the card is given 10 s to empty its
// profile memory, and each of its tries would wait that long.
TEST_P(Profilfehler, SendingTheProfiles)
{
    emu::Fault f = fehler(PARA_GRP_P_TO_MC);
    f.skip = BEGINNMARKE_ANTWORTEN;
    // An echo without its TAB, or with more behind it, is waited out to
    // the time-out and then taken: on the values' echoes only, so that a
    // sequence is not four time-outs a value.
    if (f.kind == emu::FaultKind::MissingTab || f.kind == emu::FaultKind::LongText)
        f.on = emu::FaultTarget::Text;
    const int r = unter(f, [] { return UEBERTRAGUNG_PROFILE(1); });
    wieDieZeileSagt(r, true);
    EXPECT_EQ(PROFIL_INHALT(0), vorher0) << "the store is not touched by a send";
    if (ueberstanden(true)) {
        EXPECT_EQ(aufKarte(0), 1u);
        EXPECT_EQ(aufKarte(5), 1u);
    } else {
        EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "a card broken off is not told to store";
    }
}

// A read that breaks off keeps each profile as it was or as the card has it.
TEST_P(Profilfehler, ReadingTheProfiles)
{
    ASSERT_EQ(UEBERTRAGUNG_PROFILE(1), 0);
    ClearShownWindows();
    link.emu.clearLog();
    const int r = unter(fehler(PARA_GRP_P_TO_PC), [] { return UEBERTRAGUNG_PROFILE(0); });
    wieDieZeileSagt(r);
    EXPECT_EQ(PROFIL_INHALT(0), vorher0);
    EXPECT_EQ(PROFIL_INHALT(5), vorher5);
}

INSTANTIATE_TEST_SUITE_P(Karte, Profilfehler, FEHLERBILDER(), FEHLERBILD_NAME);

// --- network configuration -------------------------------------------------------------------

constexpr const char *KARTEN_NETZ = "32200000000000002";
constexpr const char *PC_NETZ = "32000000000000002";

using Netzkonfigfehler = Uebertragungsfehler;

TEST_P(Netzkonfigfehler, ReadingTheConfiguration)
{
    aufKarteSetzen(0, VERSION_TO_PC, 0x25, KARTEN_NETZ);
    netzKonfig = PC_NETZ;
    const int r = unter(fehler(VERSION_TO_PC), [] { return WERTE_LESEN(VERSION_TO_PC, 1, 0x25, 0); });
    wieDieZeileSagt(r);
    if (GetParam().ueberstanden) {
        EXPECT_EQ(netzKonfig.sv(), KARTEN_NETZ);
    } else {
        EXPECT_TRUE(netzKonfig.sv() == PC_NETZ || netzKonfig.sv() == KARTEN_NETZ) << netzKonfig.sv();
    }
}

TEST_P(Netzkonfigfehler, SendingTheConfiguration)
{
    aufKarteSetzen(0, VERSION_TO_PC, 0x25, PC_NETZ);
    netzKonfig = KARTEN_NETZ;
    const int r = unter(fehler(VERSION_TO_MC), [] { return WERTE_SENDEN(VERSION_TO_MC, 1, 0x25); });
    wieDieZeileSagt(r, true);
    if (ueberstanden(true)) {
        EXPECT_EQ(aufKarte(0, VERSION_TO_PC, 0x25), std::string(KARTEN_NETZ));
    }
}

INSTANTIATE_TEST_SUITE_P(Karte, Netzkonfigfehler, FEHLERBILDER(), FEHLERBILD_NAME);

// --- recording upload ------------------------------------------------------------------------

// The card records its two channels at once and the upload runs.
class Aufzeichnungsfehler : public Uebertragungsfehler
{
  protected:
    void SetUp() override
    {
        Uebertragungsfehler::SetUp();
        ASSERT_TRUE(AUFZ_ZWEI_KANAELE(link, t));
        ASSERT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_START), 0);
    }
    void TearDown() override
    {
        t.modus = AUFZ_RUHE;
        AUFZ_LESEN(t);
        KartenStrecke::TearDown();
    }
    AufzTransfer t;
};

// Every row that arrived is the card's, in its place: none lost before it,
// none doubled, none garbled.
TEST_P(Aufzeichnungsfehler, TheUploadKeepsOnlyWholeRows)
{
    // A row the link gets through ends with the upload; the silence that
    // ends any other only has to outlast the time-out and a retry.
    const double stille = GetParam().ueberstanden ? TESTFRIST(10.0) : 1.0;
    const int r = unter(fehler(DATEN_MESSWERTE), [this, stille] { return AUFZ_LESEN_BIS(t, stille); });
    if (GetParam().ueberstanden) {
        EXPECT_EQ(r, AUFZ_ENDE);
        EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN);
    }
    const emu::Recorder &rec = karte().recorder;
    for (int z = 0; z < aufzLeseIndex; ++z) {
        ASSERT_DOUBLE_EQ(aufzPuffer[z][0], rec.sample(0, z * 0.01) * 2.0 / 6.0) << "row " << z;
        ASSERT_DOUBLE_EQ(aufzPuffer[z][1], rec.sample(2, z * 0.01) * 2.0 / 6.0) << "row " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Karte, Aufzeichnungsfehler, FEHLERBILDER(), FEHLERBILD_NAME);

// --- modem -----------------------------------------------------------------------------------

class Modemfehler : public Uebertragungsfehler
{
  protected:
    void SetUp() override
    {
        Uebertragungsfehler::SetUp();
        MODEM_SCHNELL(link);
        telefonNummer = "0711 123";
        ASSERT_EQ(checkModem(), 0);
        onlineFlag[0] = '0';
    }
    void TearDown() override
    {
        MODEM_ZURUECK();
        telefonNummer.clear();
        KartenStrecke::TearDown();
    }
    // The dial through the modem window and the identification through the
    // line, as going on line does.
    static int waehlenUndVerbinden()
    {
        std::vector<Answer> a = {Press("ONLINE_TASTE").On("P_MODEM"), Press("CLOSE_TASTE").On("P_MODEM")};
        a.insert(a.end(), 12, Answer(Press("TASTE_NEIN")));
        ScriptAnswers(a);
        return VERBINDUNG_HERSTELLEN();
    }
    // On line through the line, as after a clean dial.
    void verbunden()
    {
        ASSERT_EQ(unterOhneFehler(), 0);
        ASSERT_EQ(modemVerbindung, 1);
        ASSERT_EQ(onlineFlag[0], '1');
        ClearShownWindows();
        link.emu.clearLog();
    }
    int unterOhneFehler()
    {
        const int r = waehlenUndVerbinden();
        ClearAnswers();
        return r;
    }
};

// The line comes up whatever the card does; the card behind it is
// identified or, where the link stays broken, reported, the line kept.
TEST_P(Modemfehler, DialAndIdentify)
{
    const int r = unter(fehler(VERSION_TO_PC), [] { return waehlenUndVerbinden(); }, false);
    EXPECT_EQ(modemVerbindung, 1);
    EXPECT_TRUE(link.emu.modemLineUp()) << "a broken link does not hang up";
    wieDieZeileSagt(r);
}

// After a transfer under the fault the user hangs up in the modem window:
// the line goes down and the card off line.
TEST_P(Modemfehler, HangUpAfterAFaultyTransfer)
{
    verbunden();
    const int r = unter(fehler(PARA_GRP_A_TO_PC), [] { return WERTE_LESEN(PARA_GRP_A_TO_PC, 2, 0, 0); });
    wieDieZeileSagt(r);
    ScriptAnswers({Press("OFFLINE_TASTE").On("P_MODEM"), Press("CLOSE_TASTE").On("P_MODEM")});
    const VorgeschriebeneDauer dauer;
    EXPECT_EQ(openModemWindow(), 0);
    EXPECT_LT(dauer.sekunden(), UEBERTRAGUNG_GRENZE);
    ClearAnswers();
    EXPECT_EQ(modemVerbindung, 0);
    EXPECT_FALSE(link.emu.modemLineUp());
    EXPECT_EQ(onlineFlag[0], '0');
}

INSTANTIATE_TEST_SUITE_P(Karte, Modemfehler, FEHLERBILDER(), FEHLERBILD_NAME);

} // namespace
