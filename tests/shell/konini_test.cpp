// The settings file: its current and older forms, the defaults of a file
// that is missing or invalid, reading the flag alone, and writing it so
// that a failure never leaves it cut.
#include "communication/Linkglobals.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "shell/Konini.h"
#include "tests/support/Datenordner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace konini_test
{

class Konini : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Values no file gives, so a read that leaves one alone shows.
        sprache = 7;
        baudrate = 1;
        comPort = 77;
        druckSchnittstelle = 77;
        QM4_nummer = 0;
        hwKonfig[0] = "010100111A20XXXX";
    }
    Datenordner daten;
};

struct Fall {
    const char *datei; // nullptr: no file
    int ergebnis, sprache, achsen, flag, baud, port, druck;
};

TEST_F(Konini, FullReadOfEveryForm)
{
    const Fall faelle[] = {
        {"1202\n3\n1\n", 0, 1, 2, 0, 19200, 3, 1},
        {"0110\n2\n4\n", 0, 0, 1, 1, 4800, 2, 4},
        {"/201\n1\n1\n", -1, 1, 2, 0, 9600, 1, 1},        // language not chosen: English
        {"0\n1\n2\n", 2, 0, -1, 0, 9600, 1, 2},           // oldest form: the card kind is asked
        {"21\n8\n3\n", 3, 2, 1, 0, 9600, 8, 3},           // language and axis count
        {"121\n4\n1\n", 4, 1, 2, 1, 9600, 4, 1},          // without the baud code
        {"1202\n  5 x\n2abc\n", 0, 1, 2, 0, 19200, 5, 2}, // first integer of lines 2 and 3
        {nullptr, 1, 1, -1, 0, 9600, 1, 1},
        {"", 1, 1, -1, 0, 9600, 1, 1},
        {"1135\n3\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // baud code 5
        {"1202\n9\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // port 9 spoils a valid line 1
        {"1202\n3\n5\n", 1, 1, -1, 0, 9600, 1, 1},  // print setting 5
        {"1202\n3\n", 1, 1, -1, 0, 9600, 1, 1},     // line 3 missing
        {"12020\n3\n1\n", 1, 1, -1, 0, 9600, 1, 1}, // line 1 too long
        {"3202\n3\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // language 3
        {"1302\n3\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // three axes
        {"1222\n3\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // flag 2
        {"1202\nx\n1\n", 1, 1, -1, 0, 9600, 1, 1},  // no number
    };
    for (const auto &f : faelle) {
        SetUp();
        if (f.datei)
            daten.schreiben(f.datei);
        else
            std::filesystem::remove(daten.konfig());
        int flag = 9, achsen = 9;
        SCOPED_TRACE(f.datei ? f.datei : "(no file)");
        EXPECT_EQ(KONFIGURATION_LADEN(&flag, &achsen, 0), f.ergebnis);
        EXPECT_EQ(sprache, f.sprache);
        EXPECT_EQ(achsen, f.achsen);
        EXPECT_EQ(flag, f.flag);
        EXPECT_EQ(baudrate, f.baud);
        EXPECT_EQ(comPort, f.port);
        EXPECT_EQ(druckSchnittstelle, f.druck);
    }
}

TEST_F(Konini, FlagAloneLeavesEverythingElse)
{
    struct FlagFall {
        const char *datei;
        int ergebnis, flag;
    };
    const FlagFall faelle[] = {
        {"1212\n3\n1\n", 0, 1}, {"121\n3\n1\n", 0, 1},  {"1202\n9\n9\n", 0, 0},
        {"12\n3\n1\n", 1, 0},   {"1232\n3\n1\n", 1, 0}, {"", 1, 0},
    };
    for (const auto &f : faelle) {
        SetUp();
        daten.schreiben(f.datei);
        int flag = 9, achsen = 9;
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(KONFIGURATION_LADEN(&flag, &achsen, 1), f.ergebnis);
        EXPECT_EQ(flag, f.flag);
        EXPECT_EQ(achsen, 9);
        EXPECT_EQ(sprache, 7);
        EXPECT_EQ(comPort, 77);
        EXPECT_EQ(baudrate, 1);
        EXPECT_EQ(druckSchnittstelle, 77);
    }
}

TEST_F(Konini, WritesTheCurrentFormInAFolderItCreates)
{
    struct SchreibFall {
        int sprache, baud, flag;
        char achsen;
        const char *text;
    };
    const SchreibFall faelle[] = {
        {2, 4800, 1, '1', "2110\n3\n2\n"},
        {0, 19200, 0, '2', "0202\n3\n2\n"},
        {1, 9600, 0, '2', "1201\n3\n2\n"},
        {1, 57600, 0, '2', "1201\n3\n2\n"}, // any other rate: code 1
    };
    ASSERT_FALSE(std::filesystem::exists(daten.ordner()));
    for (const auto &f : faelle) {
        sprache = f.sprache;
        baudrate = f.baud;
        comPort = 3;
        druckSchnittstelle = 2;
        hwKonfig[0][10] = f.achsen;
        EXPECT_EQ(KONFIGURATION_SPEICHERN(f.flag), 0);
        EXPECT_EQ(daten.lesen(), f.text);
    }
    // What is written reads back the same.
    int flag = 9, achsen = 9;
    EXPECT_EQ(KONFIGURATION_LADEN(&flag, &achsen, 0), 0);
    EXPECT_EQ(sprache, 1);
    EXPECT_EQ(comPort, 3);
}

// A write that fails (here: no byte may be written, as on a full disk)
// keeps the old file whole and leaves nothing beside it.
TEST_F(Konini, FailedWriteKeepsTheOldFile)
{
    daten.schreiben("0110\n2\n4\n");
    sprache = 1;
    baudrate = 19200;
    comPort = 5;
    druckSchnittstelle = 1;
    auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit null = alt;
    null.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &null), 0);
    int r = KONFIGURATION_SPEICHERN(0);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(daten.lesen(), "0110\n2\n4\n");
    int dateien = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(daten.ordner()))
        ++dateien;
    EXPECT_EQ(dateien, 1);
}

} // namespace konini_test
