/*
 * Checks two readers of Intel HEX text: READ_H86_START_ADRESSE, which gets the load address from
 * the first two records, and the full check, which returns a code and a line number. The full
 * check is reached three ways: on a string with HEX_TEXT_PRUEFEN, on a path with
 * HEX_DATEI_PRUEFEN, and piece by piece with HexPruefung, where weiter takes the pieces and
 * schluss gives the verdict. Tests that need a real path share the HexDatei fixture; the others
 * work on strings in memory. Damaged texts are built from records that are otherwise well formed,
 * so that one fault decides the result.
 */
#include "parameter/Hexdatei.h"

#include "tests/support/Hexsaetze.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

using namespace hextest;

namespace
{

class HexDatei : public ::testing::Test
{
  protected:
    // The process id keeps test processes running at the same time from sharing a path. Nothing is
    // created here: each test decides what, if anything, lies at this path.
    std::filesystem::path pfad = std::filesystem::temp_directory_path() /
                                 ("vexo_hex_" + std::to_string(::getpid()) + ".h86");
    // Also runs after tests that created nothing; remove then just returns false.
    void TearDown() override { std::filesystem::remove(pfad); }
    // Takes the text through a real file, because the reader accepts a path. A failed write is
    // reported, but the read still follows, so look at the write failure first.
    int start(const std::string &text)
    {
        EXPECT_TRUE(Schreiben(pfad, text));
        return READ_H86_START_ADRESSE(pfad);
    }
};

// Sixteen data bytes at offset 0. The checksum is the two's complement of the sum: 0x10 + 0x78 =
// 0x88, which gives 0x78.
const std::string daten0000 = ":10000000000102030405060708090A0B0C0D0E0F78\n";

TEST_F(HexDatei, StartAddressFromTheFirstTwoRecords)
{
    // The address and the error codes come back in the same int, so one field holds either of
    // them.
    struct Fall {
        std::string text;
        int erwartet;
    };
    // A type 02 record gives a segment that counts 16 bytes: 0x0E00 * 16 = 0xE000. A type 04
    // record gives the upper 16 bits: 0x0001 << 16 plus offset 0x8000 is 0x18000. The last rows
    // stand at the edge of int: 0x7FFF with offset 0xFFFF is exactly 0x7FFFFFFF, while 0x8000 with
    // offset 0 is one more and must be refused rather than turn into a negative value.
    const Fall faelle[] = {
        {":020000020E00EE\n" + daten0000, 0xE000},
        {":020000040001F9\n:10800000000102030405060708090A0B0C0D0E0F78\n", 0x18000},
        {":020000040001f9\n:108000000001020304050607\n", 0x18000}, // lower case, second record only needs its address
        {":020000020e00EE\n" + daten0000, 0xE000},
        {":10000000000102030405060708090A0B0C0D0E0F78\n" + daten0000, H86_FEHLERHAFT}, // begins with data
        {":020000030000FB\n" + daten0000, H86_KEIN_HEX},                              // type 03
        {"020000040001F9\n" + daten0000, H86_KEIN_HEX},                               // no colon
        {":0200000400\n" + daten0000, H86_FEHLERHAFT},                                // too short
        {":020000040G01F9\n" + daten0000, H86_FEHLERHAFT},                            // bad digit
        {":020000040001F9\n:1000\n", H86_KEIN_HEX},                                   // second too short
        {":020000040001F9\n1080000000010203040506\n", H86_KEIN_HEX},                  // second no colon
        {":020000040001F9\n", -2},                                        // ends after line 1
        {"", -2},                                                         // empty file
        {":02000004 001F9\n" + daten0000, H86_FEHLERHAFT},                            // blank among the digits
        {":02000004FFFFFC\n:10FFFF00000102030405060708090A0B0C0D0E0F78\n", H86_ADRESSE_ZU_GROSS},
        {":020000047FFFFC\n:10FFFF00000102030405060708090A0B0C0D0E0F78\n", 0x7FFFFFFF},
        {":020000048000FC\n:10000000000102030405060708090A0B0C0D0E0F78\n", H86_ADRESSE_ZU_GROSS},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(f.erwartet, start(f.text)) << f.text;
    }
}

TEST_F(HexDatei, MissingFileCannotBeOpened)
{
    // The name is appended to a path that does not exist itself, so the open fails whatever else
    // the temporary directory holds.
    EXPECT_EQ(H86_NICHT_OFFEN, READ_H86_START_ADRESSE(pfad / "fehlt.h86"));
    EXPECT_EQ(HEX_NICHT_GEFUNDEN, HEX_DATEI_PRUEFEN(pfad / "fehlt.h86").code);
}

TEST_F(HexDatei, WhatIsNoFileIsNeitherOpenedNorRead)
{
    // A FIFO would block the open, the zero device never end a line.
    ASSERT_EQ(::mkfifo(pfad.c_str(), 0600), 0);
    // The FIFO has to exist by now. Were pfad just missing, the first two expectations would hold
    // for the wrong reason.
    for (const std::filesystem::path &p : {pfad, std::filesystem::path("/dev/zero")}) {
        EXPECT_EQ(H86_NICHT_OFFEN, READ_H86_START_ADRESSE(p)) << p;
        EXPECT_EQ(HEX_NICHT_GEFUNDEN, HEX_DATEI_PRUEFEN(p).code) << p;
        // Something that is not a regular file counts as not found, not as too large.
        EXPECT_FALSE(HEX_DATEI_ZU_GROSS(p)) << p;
    }
}

TEST_F(HexDatei, AFileLargerThanAnyCardsMemoryIsRefusedUnread)
{
    // Sparse: it costs no disk. Read, it would be 240 MiB of zero bytes.
    for (const auto groesse : {HEX_DATEI_MAX, HEX_DATEI_MAX + 1}) {
        // Each pass starts from a new, empty file, which resize_file then extends with a hole.
        std::filesystem::remove(pfad);
        ASSERT_TRUE(Schreiben(pfad, ""));
        std::filesystem::resize_file(pfad, groesse);
        // The limit is inclusive: a file of exactly HEX_DATEI_MAX bytes is still admitted.
        EXPECT_EQ(HEX_DATEI_ZU_GROSS(pfad), groesse > HEX_DATEI_MAX);
        int gelesen = 0;
        // The callback counts its calls and would answer false at the third one.
        const HexBefund b = HEX_DATEI_PRUEFEN(pfad, [&](std::uint64_t, std::uint64_t) { return ++gelesen < 3; });
        EXPECT_EQ(b.code, groesse > HEX_DATEI_MAX ? HEX_ZU_GROSS : HEX_ZU_VIELE_DATEN) << groesse;
        EXPECT_EQ(b.zeile, groesse > HEX_DATEI_MAX ? 0 : 1) << groesse;
        EXPECT_EQ(gelesen, 0) << "the first block already decides";
    }
}

TEST(HexPruefung, TheVerdictIsTheSameForAnyPieces)
{
    // Upper address 0x0001, so the data record at 0x8000 lands at 0x18000.
    const std::string kopf = Satz(4, 0, {0x00, 0x01}) + "\r\n";
    const std::string gut = Satz(0, 0x8000, {1, 2, 3, 4}) + "\r\n";
    const std::string ende = ":00000001FF\r\n";
    const std::string texte[] = {
        Firmware(300),
        kopf + gut + ende + "\n  \n\t\r\n",           // blank lines at the end
        kopf + "  \n" + gut + ende,                     // a blank line inside
        kopf + gut + ende + std::string(2000, ' '),    // a long blank line at the end
        kopf + std::string(2000, ' ') + "\n" + gut + ende, // a long blank line inside
        kopf + std::string(600, 'A') + "\r\n" + ende,   // a line too long for a record
        kopf + gut + "\r\r\n" + ende,                   // a stray CR
        kopf + gut + ende + "\n\r\n",
    };
    for (const auto &text : texte) {
        // The verdict on the undivided text is the reference; this test fixes no codes of its own.
        const HexBefund ganz = HEX_TEXT_PRUEFEN(text);
        // Size 1 separates every CR from its LF. 523 is the longest record with its line end: the
        // colon, 2 * (1 + 2 + 1 + 255 + 1) digits, CR and LF; 524 is one more.
        for (std::size_t stueck : {1u, 2u, 7u, 64u, 523u, 524u}) {
            // The checker carries state from piece to piece, so each piece size needs a new one.
            HexPruefung p;
            // The work is done in the condition. When weiter returns false the feeding stops
            // early, and schluss must still deliver the right code and line. substr shortens the
            // last piece by itself.
            for (std::size_t i = 0; i < text.size() && p.weiter(std::string_view(text).substr(i, stueck)); i += stueck) {
            }
            const HexBefund b = p.schluss();
            EXPECT_EQ(b.code, ganz.code) << stueck << ": " << text.substr(0, 80);
            EXPECT_EQ(b.zeile, ganz.zeile) << stueck << ": " << text.substr(0, 80);
        }
    }
}

TEST(HexPruefung, AcceptsAWholeFirmware)
{
    // 70000 bytes do not fit into the 65536 that a 16-bit offset can reach, so the upper address
    // has to change on the way.
    for (std::size_t n : {2u, 16u, 17u, 70000u}) {
        const HexBefund b = HEX_TEXT_PRUEFEN(Firmware(n));
        EXPECT_EQ(HEX_OK, b.code) << n << " line " << b.zeile;
    }
    // Segment addressing and Unix line ends, end in blank lines.
    EXPECT_EQ(HEX_OK, HEX_TEXT_PRUEFEN(Satz(2, 0, {0x0E, 0x00}) + "\n" + Satz(0, 0, {1, 2, 3}) + "\n" +
                                       Satz(3, 0, {0, 0, 0x40, 0}) + "\n:00000001FF\n\n\n")
                          .code);
}

TEST(HexPruefung, EachDamageGivesItsLoaderCodeAndLine)
{
    const std::string kopf = Satz(4, 0, {0x00, 0x01}) + "\n";
    const std::string gut = Satz(0, 0x8000, {1, 2, 3, 4}) + "\n";
    const std::string ende = ":00000001FF\n";
    // The last character is the line feed, so size() - 2 is the final checksum digit. The record
    // sums to 0x8E, checksum 72; flipping the lowest bit makes it 73, still a hex digit, so the
    // sum fails and not the character test.
    std::string pruefsumme = gut;
    pruefsumme[pruefsumme.size() - 2] ^= 1;
    struct Fall {
        std::string text;
        int code;
        int zeile;
    };
    // A count above the bytes present gives HEX_ZU_KURZ, one below them HEX_ZU_VIELE_DATEN. In the
    // first 24-bit row the data starts at 0xFFFFFE, so its third byte would fall on 0x1000000,
    // just past the range.
    const Fall faelle[] = {
        {kopf + "1000800001\n" + ende, HEX_KEIN_DOPPELPUNKT, 2},
        {kopf + "\n" + gut + ende, HEX_KEIN_DOPPELPUNKT, 2},          // blank line inside
        {kopf + ":0480000001\n" + ende, HEX_ZU_KURZ, 2},
        {kopf + ":04800000010203F1\n" + ende, HEX_ZU_KURZ, 2},          // count says more than there is
        {kopf + ":0480000001020304Z1\n" + ende, HEX_FALSCHES_ZEICHEN, 2},
        {kopf + ":0480000001020304F\n" + ende, HEX_FALSCHES_ZEICHEN, 2}, // half a byte
        {kopf + Satz(6, 0, {}) + "\n" + ende, HEX_UNBEKANNTER_TYP, 2},
        {kopf + Satz(4, 0, {1}) + "\n" + ende, HEX_LINEAR_LAENGE, 2},
        {kopf + Satz(2, 0, {1, 2, 3}) + "\n" + ende, HEX_SEGMENT_LAENGE, 2},
        {kopf + ":0280000001020304EF\n" + ende, HEX_ZU_VIELE_DATEN, 2}, // more than the count
        {kopf + Satz(0, 0x8000, {}) + "\n" + ende, HEX_DATEN_LAENGE, 2},
        {kopf + pruefsumme + ende, HEX_PRUEFSUMME, 2},
        {kopf + gut + Satz(1, 0, {0}) + "\n", HEX_ENDE_LAENGE, 3},
        {Satz(4, 0, {0x00, 0xFF}) + "\n" + Satz(0, 0xFFFE, {1, 2, 3}) + "\n" + ende, HEX_UEBER_24_BIT, 2},
        {Satz(4, 0, {0x01, 0x00}) + "\n" + gut + ende, HEX_UEBER_24_BIT, 2},
        {kopf + gut, HEX_UNGUELTIG, 0},                  // no end record
        {kopf + gut + ende + gut, HEX_UNGUELTIG, 4},     // data after the end
        {kopf + ende, HEX_UNGUELTIG, 0},                 // nothing to load
        {gut + gut + ende, HEX_UNGUELTIG, 1},            // no start address
        {"", HEX_UNGUELTIG, 0},
    };
    for (const auto &f : faelle) {
        const HexBefund b = HEX_TEXT_PRUEFEN(f.text);
        EXPECT_EQ(f.code, b.code) << f.text;
        EXPECT_EQ(f.zeile, b.zeile) << f.text;
    }
}

TEST_F(HexDatei, FileCheckReadsTheWholeFile)
{
    ASSERT_TRUE(Schreiben(pfad, Firmware(1 << 16)));
    EXPECT_EQ(HEX_OK, HEX_DATEI_PRUEFEN(pfad).code);
    EXPECT_EQ(0x18000, READ_H86_START_ADRESSE(pfad));
    std::string kaputt = Firmware(1 << 16);
    // The damage sits in the middle, so a check that stopped after the beginning would miss it.
    // Which code results depends on the character replaced, hence the plain EXPECT_NE.
    kaputt[kaputt.size() / 2] = 'x';
    ASSERT_TRUE(Schreiben(pfad, kaputt));
    EXPECT_NE(HEX_OK, HEX_DATEI_PRUEFEN(pfad).code);
    // A directory exists but is not a file, and gets the same code as a missing one.
    EXPECT_EQ(HEX_NICHT_GEFUNDEN, HEX_DATEI_PRUEFEN(pfad.parent_path()).code);
}

} // namespace
