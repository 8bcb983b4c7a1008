// Recording rows from the card's memory into the recording buffer,
// through the serial layer against the card emulator.
#include "analysis/Aufzpuffer.h"
#include "communication/Befehle.h"
#include "communication/Datenbloecke.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "tests/support/Messlink.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{

using emu::FaultKind;

// Fixture around one wired card whose recording memory the tests script. A test loads it with
// speicher(), asks for the first row with zeile(1) and takes the following ones with zeile(0),
// because a stored row already sends the request for the next.
class Aufzlesen : public Messlink
{
  protected:
    void SetUp() override
    {
        Messlink::SetUp();
        aufzDatum = "";
        aufzZeit = "";
        // Reading a block of measured values has to work first. Its bytes are then cleared, so
        // that gesendet() begins with the requests of the test itself.
        ASSERT_EQ(DATEN_EINLESEN(3, 20, 1, DATEN_MESSWERTE), 0);
        link.emu.clearLog();
    }
    // The two status words are attached according to hwKonfig and versionNr as they stand at this
    // call, so a test that wants them must set both beforehand.
    void speicher(std::vector<std::vector<long long>> zeilen, bool voll, int ersterIndex = 0)
    {
        emu::Recording r;
        r.rows = std::move(zeilen);
        r.memoryFull = voll;
        r.firstIndex = ersterIndex;
        r.withNetworkStatus = hwKonfig[0][12] == '1';
        r.withCardStatus = versionNr[0] >= ';';
        link.emu.setRecording(emu::Emulator::WIRED, std::move(r));
    }
    // Two channels: raw * 0.5 + 1 and raw * 2. A call without request once
    // the card's answer is under way (else it finds nothing yet).
    int zeile(int request)
    {
        if (!request) {
            EXPECT_TRUE(antwortDa());
        }
        return AUFZ_DATA_LESEN(2, faktor, versatz, request);
    }
    static std::array<double, 2> reihe(int i) { return {aufzPuffer[i][0], aufzPuffer[i][1]}; }

    std::array<double, 2> faktor = {0.5, 2.0};
    std::array<double, 2> versatz = {1.0, 0.0};
};

TEST_F(Aufzlesen, RowsFillTheBufferUntilTheCardsMemoryIsFull)
{
    speicher({{2, 3}, {4, 5}, {6, -7}}, true);
    EXPECT_EQ(zeile(1), BLOCK_GELESEN);
    EXPECT_EQ(aufzLeseIndex, 1);
    EXPECT_EQ(aufzDatum.sv().size(), 10u) << "the start is taken with the first row";
    EXPECT_EQ(aufzZeit.sv().size(), 8u);
    EXPECT_EQ(zeile(0), BLOCK_GELESEN);
    EXPECT_EQ(zeile(0), BLOCK_GELESEN);
    EXPECT_EQ(aufzLeseIndex, 3);
    // Raw 2 and 3 give 2 * 0.5 + 1 = 2 and 3 * 2 = 6. The sign passes through, so the raw -7 of
    // the third row gives -14.
    EXPECT_EQ(reihe(0), (std::array<double, 2>{2.0, 6.0}));
    EXPECT_EQ(reihe(1), (std::array<double, 2>{3.0, 10.0}));
    EXPECT_EQ(reihe(2), (std::array<double, 2>{4.0, -14.0}));

    // The fourth answer carries the full mark instead of a row, so the index stays at 3 and no
    // further request goes out.
    EXPECT_EQ(zeile(0), BLOCK_SPEICHER_VOLL);
    EXPECT_EQ(aufzStatus, 3);
    EXPECT_EQ(aufzLeseIndex, 3);
    EXPECT_EQ(gesendet(),
              bytes({BLOCK_AUFZ_START, BLOCK_AUFZ_NAECHSTE, BLOCK_AUFZ_NAECHSTE, BLOCK_AUFZ_NAECHSTE}));
}

TEST_F(Aufzlesen, NoRowYetAsksAgainUntilOneComes)
{
    speicher({}, false);
    // Called directly, because zeile(0) expects an answer to be under way and would fail here.
    EXPECT_EQ(AUFZ_DATA_LESEN(2, faktor, versatz, 0), BLOCK_NICHTS) << "nothing queued: nothing waited for";
    EXPECT_EQ(gesendet(), "");
    EXPECT_EQ(zeile(1), BLOCK_ENDE);
    EXPECT_EQ(gesendet(), bytes({BLOCK_AUFZ_START})) << "the caller asks afresh";

    speicher({{2, 3}}, false);
    EXPECT_EQ(zeile(1), BLOCK_GELESEN);
    EXPECT_EQ(zeile(0), BLOCK_ENDE); // the card has no second row yet
    // The answer must be in before the row is added. Otherwise the pending request could already
    // pick up the new row, and the next call would not report BLOCK_ENDE.
    ASSERT_TRUE(antwortDa());
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.recording.rows.push_back({8, 9}); });
    EXPECT_EQ(zeile(0), BLOCK_ENDE); // asked for before the row came
    EXPECT_EQ(zeile(0), BLOCK_GELESEN);
    EXPECT_EQ(aufzLeseIndex, 2);
    EXPECT_EQ(reihe(1), (std::array<double, 2>{5.0, 18.0}));
}

// The buffer holds 1000 rows; a row beyond them is dropped, not written
// over the last one.
TEST_F(Aufzlesen, RowBeyondTheBufferEndsTheTransfer)
{
    // The rows get the indexes 998, 999 and 1000. The last place in the buffer is 999, so the
    // third row has none.
    speicher({{2, 2}, {4, 4}, {6, 6}}, false, 998);
    EXPECT_EQ(zeile(1), BLOCK_GELESEN);
    EXPECT_EQ(zeile(0), BLOCK_GELESEN);
    EXPECT_EQ(aufzLeseIndex, 1000);
    EXPECT_EQ(zeile(0), BLOCK_PUFFER_VOLL);
    EXPECT_EQ(aufzLeseIndex, 999);
    EXPECT_EQ(reihe(998), (std::array<double, 2>{2.0, 4.0}));
    EXPECT_EQ(reihe(999), (std::array<double, 2>{3.0, 8.0}));
    EXPECT_EQ(gesendet(), bytes({BLOCK_AUFZ_START, BLOCK_AUFZ_NAECHSTE, BLOCK_AUFZ_NAECHSTE}))
        << "no further row is asked for";
}

TEST_F(Aufzlesen, RowIndexOutsideTheBufferFails)
{
    // Here the very first row lies outside the buffer, which counts as an error and not as a full
    // buffer.
    speicher({{2, 2}}, false, 1000);
    EXPECT_EQ(zeile(1), BLOCK_FEHLER);
    EXPECT_EQ(aufzLeseIndex, 0);
}

TEST_F(Aufzlesen, AGarbledRowIsAskedForAgainWithItsIndex)
{
    link.emu.addFault(
        {.kind = FaultKind::WrongEcho, .byte = BLOCK_AUFZ_NAECHSTE, .on = emu::FaultTarget::Text});
    speicher({{2, 3}, {4, 5}}, false);
    EXPECT_EQ(zeile(1), BLOCK_GELESEN);
    // One call covers the garbled answer, the repeated request and the good row. The repeat goes
    // out as BLOCK_AUFZ_START, and the usual request for the next row follows it.
    EXPECT_EQ(zeile(0), BLOCK_GELESEN);
    EXPECT_EQ(link.emu.faultHits(0), 1);
    EXPECT_EQ(aufzLeseIndex, 2);
    EXPECT_EQ(reihe(1), (std::array<double, 2>{3.0, 10.0}));
    EXPECT_EQ(gesendet(),
              bytes({BLOCK_AUFZ_START, BLOCK_AUFZ_NAECHSTE, BLOCK_AUFZ_START, BLOCK_AUFZ_NAECHSTE}));
}

TEST_F(Aufzlesen, StatusWordsCloseEachRow)
{
    hwKonfig[0][12] = '1';
    versionNr[0] = ';';
    link.emu.setCardStatus(emu::Emulator::WIRED, 9);
    speicher({{2, 3}, {4, 5}, {6, 7}}, false);
    EXPECT_EQ(zeile(1), BLOCK_GELESEN);
    EXPECT_EQ(qm4_status, 9);
    EXPECT_EQ(data_qm4status, 9);
    // The second row must be answered while the network status is still 0, or it would already
    // carry the 4.
    ASSERT_TRUE(antwortDa());
    link.emu.setNetworkStatus(emu::Emulator::WIRED, 4);
    EXPECT_EQ(zeile(0), BLOCK_GELESEN); // asked for before the network failed
    EXPECT_EQ(data_netzstatus, 0);
    Meldungsmitschrift::antworten({ANTWORT_OK}); // OK to the single card's network error note
    EXPECT_EQ(zeile(0), BLOCK_NETZFEHLER);
    EXPECT_EQ(data_netzstatus, 4);
    // The third row is stored at index 2 but not counted, so the index still points at it after
    // the network error.
    EXPECT_EQ(aufzLeseIndex, 2);
    EXPECT_EQ(reihe(2), (std::array<double, 2>{4.0, 14.0}));
}

} // namespace
