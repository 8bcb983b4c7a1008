// The recording transfer through the serial layer against the emulated
// card's recorder: commands, a whole recording row by row, and the link
// failing or lying in the middle of it. No windows: the transfer shows none.
#include "analysis/Aufzeichnung.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Messwerte.h"
#include "emulator/ModelCard.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Streckenlagen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using emu::FaultKind;

class Aufztransfer : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        ASSERT_TRUE(AUFZ_ZWEI_KANAELE(link, t));
    }
    void TearDown() override
    {
        t.modus = AUFZ_RUHE;
        AUFZ_LESEN(t);
        Kartenleitung::TearDown();
    }
    // Read steps until one reports something other than a stored row or a
    // pending answer, or the card was silent for `stille` seconds.
    int lesenBis(double stille = 1.0) { return AUFZ_LESEN_BIS(t, stille); }
    AufzTransfer t;
};

TEST_F(Aufztransfer, CommandsFollowTheStateTable)
{
    aufzKanalAktiv = {1, 0, 1, 0, 0, 1};
    sigAufzKanal = 3;
    ASSERT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_MASKE), 0);
    EXPECT_EQ(karte().recorder.mask(), 37) << "channels 0, 2 and 5";
    EXPECT_EQ(sigAufzKanal, 3) << "the selector is restored after the mask travelled in it";

    struct Fall {
        int modus, befehl, code, nachher;
    };
    const Fall faelle[] = {
        {AUFZ_RUHE, AUFZ_BEF_START, 2, AUFZ_LESEN_LAEUFT},
        {AUFZ_PAUSE, AUFZ_BEF_START, 3, AUFZ_LESEN_LAEUFT},
        {AUFZ_ANFORDERN, AUFZ_BEF_START, -1, AUFZ_ANFORDERN},
        {AUFZ_RUHE, AUFZ_BEF_STOP_RESET, -1, AUFZ_RUHE},
        {AUFZ_LESEN_LAEUFT, AUFZ_BEF_STOP_RESET, 1, AUFZ_RUHE},
        {AUFZ_ANFORDERN, AUFZ_BEF_STOP_HALTEN, 1, AUFZ_PAUSE},
        {AUFZ_BLOCKIERT, AUFZ_BEF_MASKE, -1, AUFZ_BLOCKIERT},
        {AUFZ_RUHE, AUFZ_BEF_NUR_SCHLIESSEN, -1, AUFZ_RUHE},
    };
    for (const Fall &f : faelle) {
        link.emu.clearLog();
        t.modus = f.modus;
        EXPECT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, f.befehl), 0);
        EXPECT_EQ(t.modus, f.nachher) << "state " << f.modus << " command " << f.befehl;
        EXPECT_EQ(sigAufzBeaFlag, f.code) << "state " << f.modus << " command " << f.befehl;
        EXPECT_EQ(befehle(0xC0, 0xCF), f.code < 0 ? "" : "CD")
            << "state " << f.modus << " command " << f.befehl;
    }
}

TEST_F(Aufztransfer, AWholeRecordingArrivesRowByRowAndEndsWithTheCardsFullMark)
{
    ASSERT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_START), 0);
    // Started; on a slow machine it may have filled its memory already.
    EXPECT_EQ(karte().recorder.starts(), 1);
    EXPECT_EQ(lesenBis(), AUFZ_ENDE);
    EXPECT_EQ(t.modus, AUFZ_BEENDET);
    EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN);
    EXPECT_EQ(aufzStatus, 3);
    // Stored in chart units: raw * 2 / 6 with scale 1; the step comes at row 100.
    const double f = 2.0 / 6.0;
    const emu::Recorder &rec = karte().recorder;
    for (int r : {0, 99, 100, 150, 999}) {
        EXPECT_DOUBLE_EQ(aufzPuffer[r][0], rec.sample(0, r * 0.01) * f) << "row " << r;
        EXPECT_DOUBLE_EQ(aufzPuffer[r][1], rec.sample(2, r * 0.01) * f) << "row " << r;
        EXPECT_EQ(link.emu.recording(emu::Emulator::WIRED)->rows[r].size(), 2u)
            << "the card records channels 0 and 2";
    }
    EXPECT_EQ(aufzPuffer[99][0], 0.0);
    EXPECT_GT(aufzPuffer[999][1], 0.9 * aufzPuffer[999][0]) << "the axis has followed the step";
}

TEST_F(Aufztransfer, ACardThatFallsSilentKeepsTheRowsReceivedSoFar)
{
    link.emu.addFault({.kind = FaultKind::Silence, .times = -1, .param = 400});
    ASSERT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_START), 0);
    EXPECT_EQ(lesenBis(0.5), AUFZ_KEINE_ANTWORT);
    const int erhalten = aufzLeseIndex;
    EXPECT_GT(erhalten, 100);
    EXPECT_LT(erhalten, AUFZ_ZEILEN);
    EXPECT_EQ(aufzStatus, 1) << "the window, not the transfer, notes the data";
    link.emu.setFaults({}); // the card back, so that the stream closes quietly
    // What came is intact: the rows match what the card recorded.
    for (int r = 0; r < erhalten; ++r) {
        ASSERT_DOUBLE_EQ(aufzPuffer[r][1], karte().recorder.sample(2, r * 0.01) * 2.0 / 6.0) << "row " << r;
    }
}

TEST_F(Aufztransfer, AGarbledRowIsAskedForAgainAndNoRowIsLostOrDoubled)
{
    link.emu.addFault({.kind = FaultKind::CutText,
                       .byte = BLOCK_AUFZ_NAECHSTE,
                       .on = emu::FaultTarget::Text,
                       .skip = 200,
                       .times = 1});
    ASSERT_EQ(SIGAUFZ_AUFZEICH_KOMMANDO(t, AUFZ_BEF_START), 0);
    EXPECT_EQ(lesenBis(), AUFZ_ENDE);
    EXPECT_EQ(link.emu.faultHits(0), 1);
    EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN);
    for (int r = 0; r < AUFZ_ZEILEN; ++r) {
        ASSERT_DOUBLE_EQ(aufzPuffer[r][1], karte().recorder.sample(2, r * 0.01) * 2.0 / 6.0) << "row " << r;
    }
}

TEST_F(Aufztransfer, ACardWithMoreRowsThanTheMemoryEndsTheReadingWithoutOverwriting)
{
    emu::Recording r;
    for (int i = 0; i < AUFZ_ZEILEN + 5; ++i)
        r.rows.push_back({i, -i});
    r.withCardStatus = true;
    link.emu.setRecording(emu::Emulator::WIRED, std::move(r));
    t.modus = AUFZ_LESEN_LAEUFT;
    EXPECT_EQ(lesenBis(), AUFZ_ZU_VIELE);
    EXPECT_EQ(t.modus, AUFZ_BEENDET);
    EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN - 1);
    EXPECT_DOUBLE_EQ(aufzPuffer[AUFZ_ZEILEN - 1][0], (AUFZ_ZEILEN - 1) * 2.0 / 6.0)
        << "the last row is the card's row 999, not a later one";
}

} // namespace
