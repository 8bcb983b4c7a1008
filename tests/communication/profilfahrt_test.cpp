// The test travel commands against a card whose axis runs its profiles.
#include "communication/Befehle.h"
#include "communication/Gruppesenden.h"
#include "communication/Profilfahrt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "platform/Zeit.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Kartenleitung.h"
#include "tests/support/Profilsaetze.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Runs the test travel commands over the link against an emulated card whose drive carries out its
// profiles. The fixture puts the same three records into the PC's store and, in raw units,
// straight onto the card, so no transfer is needed. One ProfilFahrtZustand, z, goes through
// PROFIL_STOP, SEQ_1_STOP_TEMP and PROFDATA_LESEN and remembers whether a temporary stop time is
// on the card. A travel test starts the axis, polls with bisEnde until the run ends and then
// compares the emulated position.
class Profilfahrt : public Kartenleitung
{
  protected:
    void SetUp() override
    {
        Kartenleitung::SetUp();
        INIT_PROFILE();
        // At 0.001 per raw unit the target 5 is 5000 on the card and the speed 100 is 100000, as
        // in the texts below; both sides must change together.
        istAufl.fill(0.001);
        digEin[0] = "000000000000000000";
        sollSigTyp[0] = 10;
        // Home at 5, then on to 20 and 8; raw units on the card.
        PROFIL_ANHAENGEN(0, {SATZ(5, 100, 1000, 1000), SATZ(20, 100, 1000, 1000, 0.2), SATZ(8, 100, 1000, 1000)});
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            c.profiles.profiles[0] = {{"5000", "100000", "1000000", "1000000", "0", "0"},
                                      {"20000", "100000", "1000000", "1000000", "0.2", "0"},
                                      {"8000", "100000", "1000000", "1000000", "0", "0"}};
            c.drive.enabled = true;
            c.drive.timeScale = 5.0;
        });
        profilNr = seqNr = 0;
        ASSERT_EQ(PROFIL_STOP(0, z, 0), 0) << "armed: enable and run on";
    }
    void TearDown() override
    {
        INIT_PROFILE();
        Kartenleitung::TearDown();
    }
    double lage()
    {
        double p = 0;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { p = c.drive.position(0); });
        return p;
    }
    std::string stopAufKarte()
    {
        std::string s;
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) { s = c.profiles.profiles[0][0][4]; });
        return s;
    }
    // Polls the run status until it ends (or about 5 s pass).
    int bisEnde(int modus)
    {
        for (int i = 0; i < 200; ++i) {
            const int r = PROFDATA_LESEN(modus, z);
            if (r != 0)
                return r;
            Delay(0.02);
        }
        // Out of time reads as 0, so a caller that expects 1 fails instead of hanging.
        return 0;
    }
    ProfilFahrtZustand z;
};

TEST_F(Profilfahrt, ProfileNumberOnTheInputs)
{
    profilNr = 5;
    EXPECT_EQ(DIGEIN_SETZEN(1), 0);
    // Profile 5 is 0101 in binary and the inputs carry its lowest bit first, so the four
    // characters from index 5 on read 1010.
    EXPECT_EQ(aufKarte(0, PARA_GRP_K_TO_MC, 0x20)->substr(5, 4), "1010");
}

TEST_F(Profilfahrt, HomeTravelStopsAtTheFirstRecordAndTheStopTimeIsRestored)
{
    int modus = FAHRT_HOME;
    beaFlag = 10;
    EXPECT_EQ(SEQ_1_STOP_TEMP(1, z), 1);
    EXPECT_EQ(SEQ_1_STOP_TEMP(1, z), 0) << "sent once";
    EXPECT_EQ(stopAufKarte(), "0.1");
    EXPECT_EQ(sequenz.stopZeit, 0.0) << "the edit buffer is left alone";
    EXPECT_EQ(profilListe[0]->stopZeit, 0.0) << "and so is the store";
    EXPECT_EQ(PROFIL_KOMMANDO(modus, 2), 0);
    EXPECT_EQ(bisEnde(modus), 1);
    EXPECT_NEAR(lage(), 5000, 1) << "the temporary stop ends the run at the first record";
    EXPECT_EQ(PROFIL_STOP(0, z, 0), 0);
    EXPECT_EQ(z.stopZeitFlag, 0);
    EXPECT_EQ(stopAufKarte(), "0");
}

TEST_F(Profilfahrt, ChainRunPauseAndResume)
{
    int modus = FAHRT_KETTE;
    beaFlag = 8;
    seqNr = 0;
    ASSERT_EQ(PROFIL_KOMMANDO(modus, 2), 0);
    Delay(0.05);
    EXPECT_EQ(PROFIL_KOMMANDO(modus, 0), 0);
    EXPECT_EQ(modus, 9);
    // Read only after the pause was accepted: the two positions are compared exactly, so any creep
    // of the axis shows.
    const double angehalten = lage();
    Delay(0.1);
    EXPECT_EQ(lage(), angehalten) << "paused";
    EXPECT_EQ(PROFIL_KOMMANDO(modus, 1), 0);
    EXPECT_EQ(modus, 8);
    EXPECT_EQ(bisEnde(modus), 1);
    EXPECT_NEAR(lage(), 20000, 1) << "the chain ends at the record with a stop time";
    EXPECT_EQ(PROFIL_KOMMANDO(modus = 7, 2), -1) << "no start from a paused mode";
}

TEST_F(Profilfahrt, WholeProfileAndDirectMove)
{
    int modus = FAHRT_PROFIL;
    ASSERT_EQ(PROFIL_STOP(0, z, 1), 0);
    ASSERT_EQ(PROFIL_KOMMANDO(modus, 3), 0);
    EXPECT_EQ(bisEnde(modus), 1) << "digital output 3";
    EXPECT_NEAR(lage(), 8000, 1);

    beaFlag = 7;
    // 12.5 / 0.001 gives the raw target 12500, which none of the three records has, so the axis
    // cannot have got there by a profile.
    sequenz.sollPos = 12.5;
    ASSERT_EQ(WERTE_SENDEN(PARA_GRP_P_TO_MC, 2, 0x23), 0);
    EXPECT_EQ(bisEnde(1), 1);
    EXPECT_NEAR(lage(), 12500, 1);
    EXPECT_EQ(PROFDATA_LESEN(2, z), 0) << "no read after the move";
}

TEST_F(Profilfahrt, ARestoreThatFailsKeepsTheFlag)
{
    EXPECT_EQ(SEQ_1_STOP_TEMP(1, z), 1);
    // With the link off the restore cannot reach the card. The flag has to stay 1, as it tells the
    // later PROFIL_STOP that the stop time is still to be put back.
    onlineFlag[0] = '0';
    EXPECT_EQ(SEQ_1_STOP_TEMP(0, z), 0) << "off line nothing is sent";
    EXPECT_EQ(z.stopZeitFlag, 1) << "still on the card";
    onlineFlag[0] = '1';
    EXPECT_EQ(PROFIL_STOP(1, z, 0), 0);
    EXPECT_EQ(z.stopZeitFlag, 0);
    EXPECT_EQ(stopAufKarte(), "0");
    EXPECT_EQ(z.gestoppt, 2);
}

} // namespace
