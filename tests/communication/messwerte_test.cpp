// Measured values of the current card through the serial layer against
// the card emulator: which slots are asked for, how their texts become
// values, the check value, the status words and the failure rule.
#include "analysis/Aufzpuffer.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Textallg.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Messlink.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace messwerte_test
{

using emu::Emulator;
using emu::FaultKind;

// The texts of the messages shown (the status notes left out).
std::vector<std::string> meldungen()
{
    std::vector<std::string> texte;
    // Status notes carry a negative kind, so this test drops them and keeps the order of the rest.
    for (const GezeigteMeldung &w : Meldungsmitschrift::gezeigt())
        if (w.kind >= 0)
            texte.push_back(w.text);
    return texte;
}

int zaehle(const std::string &text, const std::string &teil)
{
    int n = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (auto p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
        ++n;
    return n;
}

// The tests drive DATEN_EINLESEN through its four modes. Mode 0 opens the card and reads, mode 1
// reads on a connection already open, mode 2 closes and mode 3 opens without reading. A successful
// read leaves the connection open, so a mode 1 call needs a mode 0 or 3 before it.
class Messwerte : public Messlink
{
  protected:
    // Sets the text the emulated card will answer for a slot. Slots are kept per command, so slot
    // 1 of DATEN_DIAGNOSE is another value than slot 1 of DATEN_MESSWERTE.
    void messwert(int slot, std::string text, int cmd = DATEN_MESSWERTE)
    {
        link.emu.setMeasured(Emulator::WIRED, 0, cmd, slot, std::move(text));
    }
    // The role is one character of the card's hardware configuration. The tests use '1' for a
    // network slave, '2' for a master and 'X' for a card in neither role.
    void rolle(char r) { hwKonfig[0][12] = r; }
    // About what is sent and counted, not how long the link pauses between.
    KurzePausen pausen;
};

TEST_F(Messwerte, SlotsAreAskedForInOrderWithTheCheckLast)
{
    struct Fall {
        const char *name;
        int first, count, cmd;
        char rolle, stufe;
        int kanal0;
        std::string bytes;
    };
    // Each expected string is MC_ON, the command, the slot bytes and the check 0x2A. Slots 1 to 10
    // and 12 to 19 are sent as 0x1F plus the slot number; slot 11 would come out as 0x2A, the byte
    // of the check. The status slots 0x38 and 0x3A go in just before the check when role, level or
    // recording channel call for them.
    const Fall faelle[] = {
        {"axis data", 1, 10, DATEN_MESSWERTE, 'X', ':', 0,
         bytes({0xA2, 0xE0, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A})},
        {"network slave of level ;", 1, 10, DATEN_MESSWERTE, '1', ';', 0,
         bytes({0xA2, 0xE0, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x38, 0x3A, 0x2A})},
        {"slot 11 is never asked", 10, 3, DATEN_MESSWERTE, 'X', ':', 0,
         bytes({0xA2, 0xE0, 0x29, 0x2B, 0x2A})},
        {"synchronism of two axes", 12, 6, DATEN_MESSWERTE, 'X', ':', 0,
         bytes({0xA2, 0xE0, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x2A})},
        {"network poll of a master", 20, 1, DATEN_MESSWERTE, '2', ':', 0, bytes({0xA2, 0xE0, 0x38, 0x2A})},
        {"card status without channel or level", 21, 1, DATEN_MESSWERTE, 'X', ':', 0,
         bytes({0xA2, 0xE0, 0x2A})},
        {"card status by its recording channel", 21, 1, DATEN_MESSWERTE, 'X', ':', 1,
         bytes({0xA2, 0xE0, 0x3A, 0x2A})},
        {"nothing above slot 26", 26, 5, DATEN_MESSWERTE, 'X', ':', 0, bytes({0xA2, 0xE0, 0x2A})},
        {"diagnosis adds no status", 1, 1, DATEN_DIAGNOSE, '1', ';', 0, bytes({0xA2, 0xE1, 0x20, 0x2A})},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        rolle(f.rolle);
        kommStufe[0] = f.stufe;
        aufzKanalAktiv[0] = f.kanal0;
        link.emu.clearLog();
        EXPECT_EQ(DATEN_EINLESEN(0, f.first, f.count, f.cmd), 0);
        EXPECT_EQ(gesendet(), f.bytes);
    }
}

TEST_F(Messwerte, ValuesAreScaledOnArrival)
{
    struct Fall {
        int slot;
        const char *text;
        // A function instead of a value, because the variable has to be read after the transfer
        // and not while the table is being built.
        std::function<double()> wert;
        double erwartet;
    };
    // The raw numbers are whole units: 2400 becomes 24.0 by a factor of 0.01, and 2000 at slot 8
    // becomes 10.0 by 0.005. Positions are multiplied by the resolution of the axis, here 0.001.
    // Blanks around a number and a leading plus sign are accepted.
    const Fall faelle[] = {
        {1, "2400", [] { return data_vcc; }, 24.0},        {2, "1500", [] { return data_sollpos[0]; }, 1.5},
        {3, "-250", [] { return data_istpos[0]; }, -0.25}, {4, " 10 ", [] { return data_regdiff[0]; }, 0.01},
        {5, "300", [] { return data_anaein[0]; }, 300.0},  {6, "1000", [] { return data_maga[0]; }, 100.0},
        {7, "+5", [] { return data_magb[0]; }, 0.5},       {8, "2000", [] { return data_anaaus[0]; }, 10.0},
    };
    for (const Fall &f : faelle)
        messwert(f.slot, f.text);
    // The card sends 22 characters here, of which the first 18 are kept.
    messwert(9, "1010101010101010101111");
    messwert(10, "110011");
    ASSERT_EQ(DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE), 0);
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(f.wert(), f.erwartet) << "slot " << f.slot;
    EXPECT_EQ(data_digein, "101010101010101010"); // its 18 inputs
    EXPECT_EQ(data_digaus, "110011");
    EXPECT_EQ(messwertUngueltig, 0u);

    // The card's second axis: its own array entry and resolution.
    nrAktiveAchse = nrAktA = 1;
    ASSERT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_istpos[1], -0.5);
    EXPECT_DOUBLE_EQ(data_istpos[0], -0.25);
}

TEST_F(Messwerte, AnalogInputOfALoadPressureCardIsScaledByItsSet)
{
    // These two settings switch slot 5 from the plain factor 1 to 0.25, so the same 300 that is
    // 300.0 in the test above becomes 75.0.
    regzufkt[0][0] = '1';
    drIstGruppe = 1;
    messwert(5, "300");
    ASSERT_EQ(DATEN_EINLESEN(0, 5, 1, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_anaein[0], 75.0);
}

TEST_F(Messwerte, SynchronismSlotsGoToTheirFixedAxes)
{
    // Slots 12 to 19 get 100 to 800, a different number for each, so a value stored in the wrong
    // place shows up. Slot 13, for example, holds 200 and becomes 0.4 on the second axis, by
    // 0.002.
    for (int slot = 12; slot <= 19; ++slot)
        messwert(slot, std::to_string(100 * (slot - 11)));
    // The active axis is moved away from 0 to show that it does not steer these slots, unlike
    // slots 2 to 8.
    nrAktiveAchse = 1;
    ASSERT_EQ(DATEN_EINLESEN(0, 12, 8, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_istpos[0], 0.1);
    EXPECT_DOUBLE_EQ(data_istpos[1], 0.4);
    EXPECT_DOUBLE_EQ(data_regdiff[0], 0.3);
    EXPECT_DOUBLE_EQ(data_anaaus[0], 2.0);
    EXPECT_DOUBLE_EQ(data_anaaus[1], 2.5);
    EXPECT_DOUBLE_EQ(data_sollpos[0], 0.6);
    EXPECT_DOUBLE_EQ(data_sollpos[1], 1.4);
    EXPECT_EQ(data_seqterm, 800);
}

TEST_F(Messwerte, DiagnosisCodeIsAnInteger)
{
    messwert(1, "-1", DATEN_DIAGNOSE);
    // Slot 1 of the other command goes to data_vcc; the value set here must survive, as the
    // command and not just the slot chooses the target.
    data_vcc = 3.0;
    ASSERT_EQ(DATEN_EINLESEN(0, 1, 1, DATEN_DIAGNOSE), 0);
    EXPECT_EQ(diag_code, -1);
    EXPECT_DOUBLE_EQ(data_vcc, 3.0);
}

// A text that is no value leaves the stored value as it was, never scaled
// again, and its slot is reported.
TEST_F(Messwerte, GarbledValueKeepsTheStoredValue)
{
    // These cover trailing characters, a decimal comma, hexadecimal, words that a C number parser
    // would accept, a number too large for a double, a doubled sign and a sign without digits.
    for (const char *text : {"1x5", "abc", "1,5", "0x10", "nan", "inf", "1e999", "++5", "-"}) {
        SCOPED_TRACE(text);
        // Scaling the stored 12.5 a second time by slot 1's factor would leave 0.125.
        data_vcc = 12.5;
        data_digein = "111111111111111111";
        messwert(1, text);
        messwert(2, "250");
        messwert(9, "1O1010101010101010"); // a letter among the inputs
        ASSERT_EQ(DATEN_EINLESEN(0, 1, 9, DATEN_MESSWERTE), 0);
        EXPECT_DOUBLE_EQ(data_vcc, 12.5);
        EXPECT_DOUBLE_EQ(data_sollpos[0], 0.25);
        EXPECT_EQ(data_digein, "111111111111111111");
        // Bit n stands for slot n. A bad text neither fails the call nor stops the slots after it:
        // slot 2 is still stored.
        EXPECT_EQ(messwertUngueltig, (1u << 1) | (1u << 9));
    }
    messwert(1, "2400");
    // The report covers one call. Bit 9 is gone as well, although slot 9 is not asked for here and
    // still holds its bad text.
    ASSERT_EQ(DATEN_EINLESEN(1, 1, 1, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_vcc, 24.0);
    EXPECT_EQ(messwertUngueltig, 0u);
}

TEST_F(Messwerte, TooFewDigitalInputsKeepTheImage)
{
    data_digaus = "101010";
    // Two characters where six are needed: the text is refused as a whole, and the first two
    // places are not overwritten.
    messwert(10, "11");
    ASSERT_EQ(DATEN_EINLESEN(0, 10, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(data_digaus, "101010");
    EXPECT_EQ(messwertUngueltig, 1u << 10);
}

TEST_F(Messwerte, AFailedSlotIsAskedAgain)
{
    // 0x22 is the request byte of slot 3 (0x1F + 3). A cut answer costs one repeat of that slot
    // alone, without a resynchronisation.
    link.emu.addFault({.kind = FaultKind::CutText, .byte = 0x22});
    messwert(3, "4000");
    ASSERT_EQ(DATEN_EINLESEN(0, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_istpos[0], 4.0);
    EXPECT_EQ(received(0x22), 2);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 0);
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(Messwerte, AWrongCheckOnceIsResynchronisedAndReadAgain)
{
    // The fault hits the text answered to the check. As the check vouches for the whole block,
    // slot 3 is requested again too, which is why 0x22 arrives twice.
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = 0x2A, .on = emu::FaultTarget::Text});
    messwert(3, "4000");
    ASSERT_EQ(DATEN_EINLESEN(0, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_DOUBLE_EQ(data_istpos[0], 4.0);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1);
    EXPECT_EQ(received(0x22), 2);
    EXPECT_TRUE(meldungen().empty());
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST_F(Messwerte, AWrongCheckValueBreaksOffAtTheSecondFailure)
{
    struct Fall {
        int mode;
        int ergebnis;
    };
    for (const Fall &f : {Fall{0, MESSWERT_ABGEBROCHEN}, Fall{1, MESSWERT_LESEN_ABBR}}) {
        SCOPED_TRACE(f.mode);
        // The pass before has taken the card off line, and an off-line card would return
        // MESSWERT_OFFLINE without sending anything.
        onlineFlag[0] = '1';
        ASSERT_EQ(OPEN_COM(1), 0);
        link.emu.setCheckValue(Emulator::WIRED, "1997");
        if (f.mode == 1) {
            // Mode 1 needs an open connection. Mode 3 succeeds despite the wrong check value
            // because it does not ask for the check.
            ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
        }
        Meldungsmitschrift::leeren();
        // A marker value: nothing read in a block whose check failed may reach the stored values.
        data_istpos[0] = 7.0;
        // One answer for each of the two messages expected below; they have to be queued before
        // the call that shows them.
        Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK});
        EXPECT_EQ(DATEN_EINLESEN(f.mode, 3, 1, DATEN_MESSWERTE), f.ergebnis);
        EXPECT_EQ(meldungen(),
                  (std::vector<std::string>{KOMMUNIKATION_FEHLERMELDUNG_TEXT(KOMM_FEHLER_MODEM, 0),
                                            txtVerbindungAbgebrochen[0]}));
        EXPECT_EQ(onlineFlag[0], '0');
        EXPECT_DOUBLE_EQ(data_istpos[0], 7.0);
    }
}

TEST_F(Messwerte, ACardThatDoesNotOpenIsDisconnectedInTheUsersLanguage)
{
    // Added once before the loop, so the fault has to last through the repeats of all three
    // passes.
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = MC_ON, .times = -1});
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        sprache = s;
        onlineFlag[0] = '1';
        ASSERT_EQ(OPEN_COM(1), 0);
        Meldungsmitschrift::leeren();
        Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK});
        EXPECT_EQ(DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE), MESSWERT_ABGEBROCHEN);
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        EXPECT_EQ(Meldungsmitschrift::letzte()->text, txtVerbindungAbgebrochen[s]);
        EXPECT_EQ(Meldungsmitschrift::letzte()->title, txtMeldungsTitel[s]);
        EXPECT_EQ(Meldungsmitschrift::letzte()->kind, 0);
        EXPECT_EQ(onlineFlag[0], '0');
    }
}

TEST_F(Messwerte, OffLineCardSendsNothing)
{
    onlineFlag[0] = '0';
    EXPECT_EQ(DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE), MESSWERT_OFFLINE);
    // Closing is refused in the same way: with the card off line not even the end of the frame is
    // sent.
    EXPECT_EQ(DATEN_EINLESEN(2, 0, 0, 0), MESSWERT_OFFLINE);
    EXPECT_EQ(gesendet(), "");
}

TEST_F(Messwerte, OpenOnlyAndClose)
{
    // The slot and count given with mode 3 send nothing; the card just enters its measuring state.
    EXPECT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(gesendet(), bytes({MC_ON, DATEN_MESSWERTE}));
    EXPECT_EQ(stateBecomes("measure"), "measure");
    link.emu.clearLog();
    EXPECT_EQ(DATEN_EINLESEN(2, 0, 0, 0), 0);
    EXPECT_EQ(gesendet(), bytes({RAHMEN_ENDE, MC_OFF}));
    EXPECT_EQ(stateBecomes("idle"), "idle");
}

TEST_F(Messwerte, CloseWithoutEndEchoStillSendsMcOff)
{
    ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
    link.emu.addFault({.kind = FaultKind::NoEcho, .byte = RAHMEN_ENDE, .times = -1});
    link.emu.clearLog();
    EXPECT_EQ(DATEN_EINLESEN(2, 0, 0, 0), 0);
    // The end byte is tried three times. The card is switched off even without an echo, and the
    // close still reports success.
    EXPECT_EQ(gesendet(), bytes({RAHMEN_ENDE, RAHMEN_ENDE, RAHMEN_ENDE, MC_OFF}));
}

TEST_F(Messwerte, CloseWithAWrongEndEchoIsResynchronised)
{
    ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
    // Three wrong echoes use up all three tries of the end byte, so the close has to resynchronise
    // before it sends MC_OFF.
    link.emu.addFault({.kind = FaultKind::WrongEcho, .byte = RAHMEN_ENDE, .times = 3});
    link.emu.clearLog();
    EXPECT_EQ(DATEN_EINLESEN(2, 0, 0, 0), 0);
    EXPECT_EQ(received(RESYNC_ABBRUCH), 1);
    EXPECT_EQ(received(MC_OFF), 1);
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(Messwerte, StatusFlagsAreClearedAtTheStartUnlessLatched)
{
    ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
    // '1' is a fresh announcement and is dropped at the start of the next read; '2' is latched and
    // outlives it.
    statusZeichen[SZ_NETZ_MELDUNG] = '1';
    statusZeichen[SZ_KARTEN_MELDUNG] = '2';
    EXPECT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0');
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '2');
}

TEST_F(Messwerte, CardStatusChangeIsShownOnce)
{
    // This level makes the read ask for the card status as well, although only slot 3 is
    // requested.
    kommStufe[0] = ';';
    link.emu.setCardStatus(Emulator::WIRED, 5);
    testAusgabe = 1;
    // The trace is emptied so that the counts at the end cover just the four reads of this test.
    ClearTrace();
    EXPECT_EQ(DATEN_EINLESEN(0, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(qm4_status, 5);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '1') << "announced before the MC_ON echo";
    EXPECT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(statusZeichen[SZ_KARTEN_MELDUNG], '0');
    messwert(MESSWERT_KARTENSTATUS, "zz");
    EXPECT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(qm4_status, 5) << "an unreadable status word is no change";
    link.emu.setCardStatus(Emulator::WIRED, 6);
    EXPECT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    const std::string spur = TraceContents();
    EXPECT_EQ(qm4_status, 6);
    EXPECT_EQ(zaehle(spur, "-->STATUS-Aenderung"), 2);
    // The status is written with its lowest bit first: 5 is bits 0 and 2, so 101 and then zeros,
    // and 6 is bits 1 and 2, so 011.
    EXPECT_EQ(zaehle(spur, "\nstatusBit=1010000000000000"), 1);
    EXPECT_EQ(zaehle(spur, "\nstatusBit=0110000000000000"), 1);
}

TEST_F(Messwerte, NetworkStatusRaisesTheNetworkError)
{
    struct Fall {
        const char *name;
        char rolle;
        int online;
        int status;
        int ergebnis;
        int gespeichert;
        bool geschlossen;
    };
    // A status other than 0 breaks the read off. A positive one is stored as it is, while -7 is
    // stored as -2. The frame is closed on the wire only when the network is connected.
    const Fall faelle[] = {
        {"none", '2', 0, 0, 0, 0, false},
        {"single node card", '1', 0, 7, MESSWERT_ABGEBROCHEN, 7, false},
        {"negative", '2', 0, -7, MESSWERT_ABGEBROCHEN, -2, false},
        {"connected network closes", '2', 1, 7, MESSWERT_ABGEBROCHEN, 7, true},
    };
    Meldungsmitschrift::antworten({ANTWORT_OK}); // the single card's note, once: the first error latches
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        rolle(f.rolle);
        netzOnline = f.online;
        link.emu.setNetworkStatus(Emulator::WIRED, f.status);
        link.emu.setStatusPrefix(0);
        link.emu.clearLog();
        EXPECT_EQ(DATEN_EINLESEN(0, 20, 1, DATEN_MESSWERTE), f.ergebnis);
        EXPECT_EQ(data_netzstatus, f.gespeichert);
        const std::string aus = gesendet();
        // The length is tested first, because size() - 2 wraps round on a shorter string and
        // substr would then throw.
        EXPECT_EQ(aus.size() >= 2 && aus.substr(aus.size() - 2) == bytes({RAHMEN_ENDE, MC_OFF}),
                  f.geschlossen);
    }
}

TEST_F(Messwerte, NetworkChangeAnnouncedOnAConnectedNetworkBreaksOff)
{
    rolle('1');
    netzOnline = 1;
    data_istpos[0] = 4.0;
    link.emu.setStatusPrefix(PRAEFIX_NETZ);
    Meldungsmitschrift::antworten({ANTWORT_OK}); // the network error note
    // The call returns 0 although no slot was read, so the result alone does not tell the caller
    // that the card has gone off line.
    EXPECT_EQ(DATEN_EINLESEN(0, 1, 10, DATEN_MESSWERTE), 0);
    EXPECT_EQ(gesendet(), bytes({MC_ON, DATEN_MESSWERTE})) << "a slave is not asked meanwhile";
    EXPECT_EQ(data_netzstatus, NETZSTATUS_ANGEKUENDIGT);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_DOUBLE_EQ(data_istpos[0], 4.0);
    EXPECT_EQ(messwertUngueltig, 0u);
}

TEST_F(Messwerte, LatchedNetworkChangeSkipsTheSlotsOfASlave)
{
    // The connection is opened before the flag is set by hand, so the read below can run in mode 1
    // and starts with the latch in place.
    ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
    rolle('1');
    netzOnline = 1;
    statusZeichen[SZ_NETZ_MELDUNG] = '2';
    data_istpos[0] = 4.0;
    link.emu.clearLog();
    EXPECT_EQ(DATEN_EINLESEN(1, 3, 1, DATEN_MESSWERTE), 0);
    EXPECT_EQ(gesendet(), "");
    EXPECT_DOUBLE_EQ(data_istpos[0], 4.0);
    EXPECT_EQ(onlineFlag[0], '1');
}

TEST(MesswertSlots, RequestBytesAndTheLookup)
{
    // Slot 0 is the check. From 20 on the bytes no longer follow the slot number: 21 is 0x3A but
    // 26 is 0x39.
    const std::pair<int, int> bytes[] = {{0, 0x2A},  {1, 0x20},  {10, 0x29}, {12, 0x2B}, {19, 0x32},
                                         {20, 0x38}, {21, 0x3A}, {26, 0x39}, {34, 0x41}};
    for (auto [slot, byte] : bytes)
        EXPECT_EQ(MESSWERT_BYTE(slot), byte) << slot;

    nrAktiveAchse = 1;
    // Two indexes work together: nrAktiveAchse picks the element of the value array, nrAktA the
    // resolution. Different numbers show which is used where.
    nrAktA = 3;
    istAufl[3] = 0.004;
    int typ = -1;
    double faktor = 0.0;
    EXPECT_EQ(SELECT_MESSW_INFO(&typ, &faktor, 3, 0), &data_istpos[1]);
    EXPECT_EQ(typ, TYP_DOUBLE);
    EXPECT_DOUBLE_EQ(faktor, 0.004);
    EXPECT_EQ(SELECT_MESSW_INFO(&typ, &faktor, 9, 0), &data_digein);
    EXPECT_EQ(typ, TYP_TEXT);
    EXPECT_EQ(SELECT_MESSW_INFO(&typ, &faktor, 19, 0), &data_seqterm);
    EXPECT_EQ(typ, TYP_INT);
    // These slots have no variable of their own here, the check and the status words among them,
    // so a caller must test for null before it stores anything.
    for (int slot : {0, 11, 20, 21, 35, -1})
        EXPECT_EQ(SELECT_MESSW_INFO(&typ, &faktor, slot, 0), nullptr) << slot;
    // This test has no fixture, so it puts the shared axis numbers back itself.
    nrAktiveAchse = nrAktA = 0;
}

// In a network the card's axes are its own network axes, not 0 and 1.
TEST_F(Messwerte, SynchronismSlotsUseTheCardsOwnAxesInANetwork)
{
    NETZACHSEN_EINRICHTEN(1, "32");
    QM4_nummer = 1;
    ASSERT_EQ(NR_NETZ_ACHSE(1, 0, 0), 2);
    // Card 1 takes over the state the fixture gave card 0; without the on-line flag the read would
    // end at once with MESSWERT_OFFLINE.
    onlineFlag[1] = '1';
    hwKonfig[1] = hwKonfig[0];
    kommStufe[1] = kommStufe[0];
    versionNr[1] = versionNr[0];
    istAufl[2] = 0.01;
    istAufl[3] = 0.02;
    messwert(12, "100");
    messwert(13, "100");
    ASSERT_EQ(DATEN_EINLESEN(0, 12, 2, DATEN_MESSWERTE), 0);
    // The resolution comes from network axes 2 and 3 (100 * 0.01 and 100 * 0.02), but the values
    // are stored under the card's own axes 0 and 1.
    EXPECT_DOUBLE_EQ(data_istpos[0], 1.0);
    EXPECT_DOUBLE_EQ(data_istpos[1], 2.0);
}

} // namespace messwerte_test
