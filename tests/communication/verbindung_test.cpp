// Finding, identifying and addressing a card through the real serial
// layer against cards of every kind.
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Verbindung.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "platform/Serial.h"
#include "tests/communication/Verbindungslage.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Runs the shared card set-up over Kartenleitung; the recorder takes the messages in place of real
// windows and answers them.
class Verbindung : public VerbindungsLage<Kartenleitung>
{
  protected:
    Meldungsmitschrift meldungen;
};

TEST_F(Verbindung, NoAnswerAtAnyRateAsksAndClosesThePort)
{
    // The card's rate is not among the three that are probed, so the search runs through them all
    // and then asks whether to repeat. The No ends it, with baudrate at 9600 and the port closed.
    link.emu.setCardBaud(38400);
    Meldungsmitschrift::antworten({ANTWORT_NEIN});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), NICHT_WIEDERHOLT);
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text,
              "Der Achsregler reagiert nicht !\nSoll der Vorgang wiederholt werden ?");
    EXPECT_EQ(baudrate, 9600);
    EXPECT_FALSE(portOffen());
    EXPECT_EQ(received(MC_OFF), 3) << "one probe at each rate";
}

TEST_F(Verbindung, TheLinkTestAloneLeavesEverythingOffLine)
{
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_NUR_VERBINDUNG, 1), KARTE_BEREIT);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_FALSE(portOffen());
    // One byte is the whole traffic: the link test asks the card for no type, version or
    // configuration.
    EXPECT_EQ(fromPc(), std::string("\xA3"));
}

TEST_F(Verbindung, ANewerLevelIsRefusedAfterOneResynchronisation)
{
    emu::CardSpec neu = emu::cardSpec("QM4KK", ';');
    // The version decides here: other tests get past this check with a card of the same type and
    // level. The refusal leaves kommStufe at '/', the value also found after a broken link.
    neu.version = "V1.9.0.1";
    karteSetzen(neu);
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), VERSION_UNBEKANNT);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1);
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text,
              "Kartentyp: QM4KK\nSoftwareversion: V1.9.0.1\nVexo kann diese Version nicht lesen !");
    EXPECT_EQ(kommStufe[0], '/');
    EXPECT_EQ(onlineFlag[0], '0');
}

TEST_F(Verbindung, OldCardsByLevelAndVersionClass)
{
    karteTauschen(emu::cardSpec("QM430", '1')); // class 1: no hardware configuration to read
    unbekannt(0);
    link.emu.clearLog();
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(kommStufe[0], '1');
    // Without a configuration from the card, the slot gets the default, and the log shows that no
    // request for one went out.
    EXPECT_EQ(hwKonfig[0], hwVorgabe());
    EXPECT_EQ(received(0x23), 0) << "not asked";

    // The second card needs a forgotten identity and an empty log, or results and traffic of the
    // first would be counted for it.
    karteTauschen(emu::cardSpec("QM4RR", '2')); // class 3: in the information frame
    unbekannt(0);
    link.emu.clearLog();
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KARTE_BEREIT);
    EXPECT_EQ(kommStufe[0], '2');
    EXPECT_EQ(versionNr[0], '3');
    EXPECT_EQ(befehle(0xB4, 0xBF), "B6 B9");
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX");
}

TEST_F(Verbindung, AnInvalidHardwareConfigurationIsRefused)
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    // Character 4 is '3', where the accepted configuration of the QM4RR card above has '0'; the
    // rest is the same.
    s.hwConfig = "010130111A20XXXX";
    karteSetzen(s);
    // Differs from the card's string in character 10 too, '1' against '2', so the check below can
    // tell a restored value from one just read.
    hwKonfig[0] = "010100111A10XXXX";
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), HWKONFIG_UNGUELTIG);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text,
              "Die Hardware Konfiguration des\nAchsreglers ist ungültig !");
    EXPECT_EQ(hwKonfig[0], "010100111A10XXXX") << "restored";
    EXPECT_EQ(onlineFlag[0], '0');
    // After a download the same is not shown.
    ASSERT_EQ(OPEN_COM(1), 0);
    // The port is opened beforehand and the second argument is 0. No answer is queued for this
    // call, as it reports through its result alone.
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_NACH_DOWNLOAD, 0), HWKONFIG_UNGUELTIG);
}

TEST_F(Verbindung, AnIncompletelyProgrammedCard)
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    // Character 11 is '1' here and in the next test, the two in which the flash state is read.
    s.hwConfig = "010100111A21XXXX";
    s.flashStatus = "download";
    karteSetzen(s);
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), FLASH_UNVOLLSTAENDIG_1);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text, "Der Achsregler wurde unvollständig programmiert !");
    // FLASH_STATUS_TEST is called directly this time and needs an open port. It returns 1 and
    // leaves the phase at '2', with the card still off line.
    ASSERT_EQ(OPEN_COM(1), 0);
    EXPECT_EQ(FLASH_STATUS_TEST(), 1);
    EXPECT_EQ(statusZeichen[SZ_PHASE], '2');
    EXPECT_EQ(onlineFlag[0], '0');
}

// The flash state read fails beyond its retries: the link is broken off,
// and the test reports the failure, not a card on line.
TEST_F(Verbindung, AFlashStateThatCannotBeReadIsAFailure)
{
    emu::CardSpec s = emu::cardSpec("QM4KK", ';');
    s.hwConfig = "010100111A21XXXX";
    karteSetzen(s);
    // The fault is tied to one byte of one command, so the identification before it succeeds. With
    // times at -1 it does not wear off, and no retry gets through.
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = 0x24, .command = VERSION_TO_PC, .times = -1});
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(KOMMUNIKATION_TEST(TEST_OHNE_NETZ, 1), KEINE_VERBINDUNG);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(kommStufe[0], '/');
    // Notes are recorded with kind -1 among the messages, so all entries are searched for a real
    // one instead of looking at the last.
    bool gemeldet = false;
    for (const auto &m : Meldungsmitschrift::gezeigt())
        gemeldet = gemeldet || m.kind >= 0;
    EXPECT_TRUE(gemeldet) << "the link error is shown";
}

TEST_F(Verbindung, TheAxisIsSelectedOnceOnTheCard)
{
    alsIdentifiziert(karte().spec());
    nrAktA = 1;
    // The result is 1 when the axis was changed, 0 when it was already selected and -1 when the
    // number is not valid, as with 7 below.
    EXPECT_EQ(ACHS_WECHSEL(0), 1);
    EXPECT_EQ(nrAktiveAchse, 1);
    // The selection must also close its transfer; the card is then asked directly, since
    // nrAktiveAchse shows just the PC's side.
    EXPECT_EQ(link.emu.protocolState(), "idle");
    int achse = -1;
    link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { achse = c.achse; });
    EXPECT_EQ(achse, 1);
    // Emptied so that the check below sees the traffic of the second call alone.
    link.emu.clearLog();
    EXPECT_EQ(ACHS_WECHSEL(0), 0);
    EXPECT_EQ(fromPc(), "") << "the same axis again: no traffic";
    nrAktA = 7;
    EXPECT_EQ(ACHS_WECHSEL(0), -1);
}

} // namespace
