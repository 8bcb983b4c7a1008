// Bare card commands and the record information before a store, against
// a card of the emulator.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr int INFO = 0xB9; // the record information as the card keeps it

// Fixture for BEFEHL_SENDEN. With 1 as second argument a store is preceded by the record
// information: date at 0x20, time at 0x21 and file name at 0x22. The mc_ variables are the
// program's copy of what the card holds, and comparing with them decides which fields are written.
class Befehlsenden : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        // The same name on both sides, so by default the file does not count as changed.
        par_datei[0] = "werk.par";
        mc_dateiname[0] = "werk.par";
        datNeuLesen[0] = '0';
        std::string zeit;
        DATE_TIME(heute, zeit);
        link.emu.clearLog();
    }
    void TearDown() override
    {
        // These globals outlast the test. An inconsistency note left at '1' would hold back the
        // stores of later tests.
        statusZeichen[SZ_INKONSISTENZ] = '2';
        statusZeichen[SZ_NETZ_MELDUNG] = '0';
        par_datei.fill("noname");
        Kartenleitung::TearDown();
    }
    std::string heute;
    Meldungsmitschrift meldungen;
};

TEST_F(Befehlsenden, EveryCommandInItsOwnFrame)
{
    struct Fall {
        int befehl;
        std::string bytes;
    };
    const Fall faelle[] = {
        {SAVE_TO_EEPROM, "\xA2\xA4\xA3"}, {LOAD_FROM_EEPROM, "\xA2\xA5\xA3"}, {GOTO_POS1, "\xA2\xAF\xA3"},
        {GOTO_POS2, "\xA2\xB0\xA3"},      {SW_DOWNLOAD, "\xA2\xB1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.befehl);
        // Set before each command, so that the reset by the download command becomes visible.
        statusZeichen[SZ_NETZ_MELDUNG] = '1';
        link.emu.clearLog();
        EXPECT_EQ(BEFEHL_SENDEN(f.befehl, 0), 0);
        EXPECT_EQ(fromPc(), f.bytes) << "no MC_OFF after the download command";
        if (f.befehl == SW_DOWNLOAD) {
            EXPECT_EQ(statusZeichen[SZ_NETZ_MELDUNG], '0');
        }
        // Closes the frame that the download command leaves open. The byte is not compared,
        // because the next pass clears the log first.
        STEUER_BEFEHLE(MC_OFF, 0);
    }
}

TEST_F(Befehlsenden, WhoMayBeSentTo)
{
    statusZeichen[SZ_INKONSISTENZ] = '1';
    // The result is 0 although nothing went out, so 0 does not prove that a command reached the
    // card.
    EXPECT_EQ(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0) << "held back while the inconsistency note stands";
    EXPECT_EQ(fromPc(), "");
    statusZeichen[SZ_INKONSISTENZ] = '2';

    onlineFlag[0] = '0';
    EXPECT_EQ(BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0), -1) << "no card on line at all";
    EXPECT_EQ(fromPc(), "");

    // Another card comes on line while the current one, card 0, stays off.
    onlineFlag[3] = '1';
    EXPECT_EQ(BEFEHL_SENDEN(GOTO_POS1, 0), -1) << "a travel needs the current card on line";
    EXPECT_EQ(fromPc(), "");
    EXPECT_EQ(BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0), 0) << "a reload goes to it all the same";
    EXPECT_EQ(fromPc(), "\xA2\xA5\xA3");
    onlineFlag[3] = '0';
}

TEST_F(Befehlsenden, TheRecordInformationWritesWhatChanged)
{
    struct Fall {
        const char *name;
        // An empty kartenDatum stands for today, which is filled in when the case runs.
        std::string datei, kartenDatum;
        char neuLesen;
        bool datum, dateiname; // written besides the time
    };
    // A new file name also writes the date, even if that is unchanged. The name "noname" counts as
    // a new name on a card already read, but not while datNeuLesen is '1'.
    const Fall faelle[] = {
        {"same day, same file: the time alone", "werk.par", "", '0', false, false},
        {"another day", "werk.par", "01-01-1999", '0', true, false},
        {"a new file", "links/presse.par", "", '0', true, true},
        {"no file while the card is to be read again", "noname", "", '1', false, false},
        {"no file on a card read", "noname", "", '0', true, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A known text in all three fields shows which of them the store left untouched.
        for (int code = 0x20; code <= 0x22; ++code)
            aufKarteSetzen(0, INFO, code, "alt");
        par_datei[0] = f.datei;
        mc_dateiname[0] = "werk.par";
        mc_dateidatum[0] = f.kartenDatum.empty() ? heute : f.kartenDatum;
        datNeuLesen[0] = f.neuLesen;
        link.emu.clearLog();
        EXPECT_EQ(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0);
        EXPECT_EQ(aufKarte(0, INFO, 0x20), f.datum ? heute : "alt");
        // The time is compared with the program's copy and not with the clock, which may have
        // moved on.
        EXPECT_EQ(aufKarte(0, INFO, 0x21), std::string(mc_dateizeit[0].sv()));
        EXPECT_EQ(aufKarte(0, INFO, 0x22), f.dateiname ? f.datei : "alt");
        EXPECT_EQ(mc_dateiname[0], f.dateiname ? f.datei : "werk.par");
        EXPECT_EQ(mc_dateidatum[0], heute);
        // The frame with the record opens the log and the store command with MC_OFF ends it, so
        // the card stores the new record and not the old one.
        EXPECT_EQ(fromPc().substr(0, 2), "\xA2\xBA") << "the record goes first";
        EXPECT_EQ(fromPc().substr(fromPc().size() - 2), "\xA4\xA3");
        EXPECT_EQ(onlineFlag[0], '1');
    }
}

TEST_F(Befehlsenden, ALongFileNameIsCutToTheCardsField)
{
    par_datei[0] = "ein_sehr_langer_dateiname_der_presse.par";
    EXPECT_EQ(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0);
    // The first 24 characters remain, and the program's copy is cut in the same way, so both sides
    // stay equal.
    EXPECT_EQ(mc_dateiname[0], "ein_sehr_langer_dateinam");
    EXPECT_EQ(aufKarte(0, INFO, 0x22), "ein_sehr_langer_dateinam");
}

TEST_F(Befehlsenden, AFailedStoreIsReportedAndBreaksOff)
{
    link.emu.addFault({.kind = emu::FaultKind::WrongEcho, .byte = SAVE_TO_EEPROM, .times = -1});
    mc_dateidatum[0] = heute;
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_NE(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0);
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0) << "one message for the failure";
    EXPECT_EQ(received(SAVE_TO_EEPROM), 6) << "three tries, resynchronised, three more";
    // After the failure the card counts as off line, and its type and record information are
    // forgotten.
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_TRUE(kartentyp[0].leer());
    EXPECT_TRUE(mc_dateidatum[0].leer());
    EXPECT_TRUE(mc_dateiname[0].leer());
}

TEST_F(Befehlsenden, AFailedRecordWriteStoresNothing)
{
    link.emu.addFault({.kind = emu::FaultKind::NoEcho, .byte = PARAM_INFO_TO_MC, .times = -1});
    // The record write fails before the store command, which therefore must not appear in the log
    // at all.
    par_datei[0] = "neu.par";
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_NE(BEFEHL_SENDEN(SAVE_TO_EEPROM, 1), 0);
    EXPECT_EQ(Meldungsmitschrift::offeneAntworten(), 0) << "one message for the failure";
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_TRUE(kartentyp[0].leer());
}

} // namespace
