// The timer status polls and the network error handling, through the real
// serial layer against model cards on the emulator: when a poll works at
// all, how the two share the link phase, what reaches the wire, how a
// network's master is asked, and what a failed link test or a network
// without a master sets off. The network error's explanation, a window of
// the diagnosis, is tested with the windows (statusabfrage_fenster_test).
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Verbindung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Serial.h"
#include "tests/communication/Statusabfragelage.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using emu::Emulator;
using emu::FaultKind;

using Abfrage = std::function<void(int force)>;
const Abfrage abfrageNetz = [](int force) { NETZ_STATUS_ABFRAGE(force); };
const Abfrage abfrageKarte = [](int force) { QM4_STATUS_ABFRAGE(force); };

// The messages shown (the status notes left out).
int meldungsZahl()
{
    const auto &w = Meldungsmitschrift::gezeigt();
    return static_cast<int>(
        std::count_if(w.begin(), w.end(), [](const GezeigteMeldung &m) { return m.kind >= 0; }));
}

class Statusabfrage : public StatusabfrageLage<Kartenleitung>
{
  protected:
    using StatusabfrageLage::StatusabfrageLage;
    Meldungsmitschrift mitschrift;
};

TEST_F(Statusabfrage, ATimerCallRunsOnlyWhilePollingIsAllowedAForcedOneAlways)
{
    struct Fall {
        const char *name;
        Abfrage abfrage;
        int slotByte;
    };
    const Fall faelle[] = {{"network poll", abfrageNetz, 0x38}, {"card poll", abfrageKarte, 0x3A}};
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
    for (const Abfrage &abfrage : {abfrageNetz, abfrageKarte})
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
// (phase '2') that is the card poll, tick after tick, after a break-off
// the network poll. A timer call with nothing to ask leaves the turn to
// the other poll. A network change is announced: only the network poll
// reads for it (the card poll's link test finds nothing of its own).
TEST_F(Statusabfrage, ThePollsOfOneTickShareThePhase)
{
    struct Fall {
        const char *name;
        char rolle, versionsklasse, phase;
        int verbindungstests, netzLesen; // over two ticks
        char danach;
    };
    const Fall faelle[] = {
        {"after a transfer", '1', ';', '2', 2, 0, '2'},
        {"after a break-off", '1', ';', '0', 2, 1, '0'},
        // Without network hardware the network poll has nothing to ask.
        {"single card, after a transfer", 'X', ';', '2', 2, 0, '2'},
        {"single card, after a break-off", 'X', ';', '0', 2, 0, '2'},
        // Nor has the card poll on a card of class 10.
        {"class 10 network card, after a transfer", '1', ':', '2', 1, 1, '0'},
        {"class 10 single card", 'X', ':', '0', 0, 0, '0'},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        rolle(f.rolle);
        versionNr[0] = f.versionsklasse;
        statusZeichen[SZ_PHASE] = f.phase;
        statusZeichen[SZ_NETZ_MELDUNG] = '1';
        statusZeichen[SZ_KARTEN_MELDUNG] = '0';
        link.emu.clearLog();
        for (int tick = 0; tick < 2; ++tick) {
            NETZ_STATUS_ABFRAGE(0);
            QM4_STATUS_ABFRAGE(0);
        }
        EXPECT_EQ(received(MC_OFF) - received(MC_ON), f.verbindungstests);
        EXPECT_EQ(received(MC_ON), f.netzLesen);
        EXPECT_EQ(received(MESSWERT_BYTE(MESSWERT_NETZSTATUS)), f.netzLesen);
        EXPECT_EQ(statusZeichen[SZ_PHASE], f.danach);
    }
    EXPECT_EQ(meldungsZahl(), 0);
}

TEST_F(Statusabfrage, CardsWithoutANetworkRoleOrOfAnOlderClassAreLeftAlone)
{
    struct Fall {
        const char *name;
        char rolle, versionsklasse;
        Abfrage abfrage;
    };
    const Fall faelle[] = {
        {"single card without network hardware", 'X', ';', abfrageNetz},
        {"card status of a class 10 card", '1', ':', abfrageKarte},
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
            if (force)
                EXPECT_EQ(statusZeichen[SZ_PHASE], '2') << "a forced poll has its turn";
            else
                EXPECT_EQ(statusZeichen[SZ_PHASE], '0') << "the other poll's turn";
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

TEST_F(Statusabfrage, AFailedLinkTestIsReportedAndBreaksOff)
{
    struct Fall {
        const char *name;
        Abfrage abfrage;
        FaultKind fehler;
        const char *text;
    };
    const Fall faelle[] = {
        {"network poll, card silent", abfrageNetz, FaultKind::NoEcho,
         "Der Achsregler reagiert nicht !\nDie Kommunikation wurde abgebrochen."},
        {"card poll, card silent", abfrageKarte, FaultKind::NoEcho,
         "Der Achsregler reagiert nicht !\nDie Kommunikation wurde abgebrochen."},
        {"network poll, garbled echo", abfrageNetz, FaultKind::WrongEcho,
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
        Meldungsmitschrift::antworten({ANTWORT_OK});
        f.abfrage(0);
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        EXPECT_EQ(Meldungsmitschrift::letzte()->text, f.text);
        EXPECT_EQ(Meldungsmitschrift::letzte()->title, "VEXO QM4/QM5 Mitteilung");
        EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 4);
        EXPECT_EQ(onlineFlag[0], '0') << "broken off";
        EXPECT_EQ(statusZeichen[SZ_ABFRAGE_ERLAUBT], '0');
        EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
        EXPECT_EQ(statusZeichen[SZ_KARTEN_ABFRAGE], '0');
        EXPECT_LT(GetInQLen(comPort), 0) << "the port is closed";
        link.emu.clearFaults();
    }
}

// --- A network: master in slot 0, node card in slot 3 --------------------------------

class Netzabfrage : public NetzabfrageLage<Statusabfrage>
{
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
        Meldungsmitschrift::antworten({ANTWORT_OK});
        NETZ_STATUS_ABFRAGE(0);
        link.emu.clearFaults();
        EXPECT_EQ(meldungsZahl(), 1);
        EXPECT_EQ(onlineFlag[3], '0');
        EXPECT_EQ(netzOnline, f.netzDanach);
        EXPECT_EQ(onlineFlag[0], f.masterDanach);
        EXPECT_EQ(statusZeichen[SZ_PHASE], f.phaseDanach);
        EXPECT_EQ(statusZeichen[SZ_NETZ_ABFRAGE], '0');
        Meldungsmitschrift::leeren();
    }
}

TEST_F(Netzabfrage, ANetworkWithoutAMasterIsWarnedAboutAndNotRead)
{
    netzKonfig = "00020000000000000";
    Meldungsmitschrift::antworten({ANTWORT_OK});
    NETZ_STATUS_ABFRAGE(1);
    ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text,
              "Keine Master-Reglerkarte gefunden\nBitte schalten Sie den Netzbetrieb "
              "aus\n(Menü 'Datei_Netz')");
    EXPECT_EQ(data_netzstatus, -2);
    EXPECT_EQ(received(0x38), 0);
    EXPECT_EQ(netzOnline, 1) << "no network error follows";
    EXPECT_EQ(onlineFlag[3], '1');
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
