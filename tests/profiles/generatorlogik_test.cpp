// The generator's decisions apart from its window: the states of the
// travel controls by run mode, the end of a motion, the jog target, the
// field colours and the edits of the current record.
#include "parameter/Parwerte.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

namespace
{

// Calls the generator's rules directly and compares their results with tables and hand-set
// numbers. The run mode, motion end and jog tests hand over all input as arguments and need no
// fixture. The field and edit tests work on globals: the profile list, the limit arrays of axis 0
// and the record buffer `sequenz`, which the fixture sets before each test and resets after it.
// The edit test is one chain of steps in which each call works on the list and buffer left by the
// one before, so its steps cannot be reordered.
struct ZustandFall {
    GenZustandEingabe e;
    bool freig, start, home, tipp, ziel; // dimmed
};

TEST(GeneratorZustand, DimmedTravelControlsFollowTheRunMode)
{
    // The five flags after the inner braces are release, start, home, jog and go-to, and true
    // means dimmed. Neighbouring rows mostly differ in one input: the first two only in being
    // online, which frees the release, and the first two LAUF_BEREIT rows only in the
    // whole-profile flag, which frees the start.
    const ZustandFall faelle[] = {
        // mode, seqNr, whole, end current, online, card type
        {{LAUF_KEINE, 1, false, false, false, '0'}, true, true, true, true, true},
        {{LAUF_KEINE, 1, false, false, true, '0'}, false, true, true, true, true},
        {{LAUF_GESPERRT, 1, false, false, true, '4'}, true, true, true, true, true},
        {{LAUF_BEREIT, 1, false, false, true, '0'}, false, true, false, true, false},
        {{LAUF_BEREIT, 1, true, false, true, '0'}, false, false, false, true, false},
        {{LAUF_BEREIT, 0, false, false, true, '0'}, false, true, true, true, false},
        {{LAUF_AM_ZIEL, 1, false, false, true, '0'}, false, true, false, false, false},
        {{LAUF_TIPP_FERTIG, 1, false, false, true, '0'}, false, true, false, false, false},
        {{8, 2, false, false, true, '0'}, false, false, false, true, false},
        {{9, 2, false, false, true, '0'}, false, false, false, true, false}, // a paused chain can go on
        {{LAUF_AM_START, 2, false, false, true, '0'}, false, false, false, true, false},
        {{LAUF_AM_START, 2, false, true, true, '0'}, false, true, true, true, false},
    };
    for (const ZustandFall &f : faelle) {
        const GenZustand z = GENERATOR_ZUSTAND(f.e);
        SCOPED_TRACE(testing::Message() << "mode " << f.e.modus << " seq " << f.e.seqNr << " whole "
                                        << f.e.ganzesProfil << " end " << f.e.endeAktuell);
        EXPECT_EQ(z.freigDimmed, f.freig);
        EXPECT_EQ(z.startDimmed, f.start);
        EXPECT_EQ(z.homeDimmed, f.home);
        EXPECT_EQ(z.tippDimmed, f.tipp);
        EXPECT_EQ(z.gotoDimmed, f.ziel);
    }
}

TEST(GeneratorZustand, LockedFieldsAndColours)
{
    // The sweep starts below 0 because the release shows as on from mode 0 upwards, so -2 and -1
    // must give off.
    for (int m = -2; m <= 12; ++m) {
        const GenZustand z = GENERATOR_ZUSTAND({m, 1, false, false, true, '0'});
        EXPECT_EQ(z.nummernGesperrt, m == 1 || m == 6 || m == 8 || m == 10) << m;
        EXPECT_EQ(z.sollPosGesperrt, m == 1 || m == 3 || m == 4) << m;
        EXPECT_EQ(z.rueckRot, m == 3) << m;
        EXPECT_EQ(z.vorRot, m == 4) << m;
        EXPECT_EQ(z.freigAn, m >= 0) << m;
        // The moving modes are the union of the two lock sets above: 6, 8 and 10 lock the numbers,
        // 3 and 4 the target position, and 1 locks both. A new moving mode has to be entered in
        // these lists too.
        EXPECT_EQ(LAUF_BEWEGT(m), m == 1 || m == 3 || m == 4 || m == 6 || m == 8 || m == 10) << m;
    }
}

TEST(GeneratorLauf, TheEndOfAMotionLeadsToItsRestingMode)
{
    // Pairs of the mode before and after the end. Modes 7, 9 and 11 do not count as moving, yet
    // end like 6, 8 and 10, and mode 2 stays as it is.
    const std::array<std::pair<int, int>, 10> faelle = {
        {{1, 2}, {3, 5}, {4, 5}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 12}, {11, 12}, {2, 2}}};
    for (auto [vorher, nachher] : faelle)
        EXPECT_EQ(LAUF_BEENDET(vorher), nachher) << vorher;
}

TEST(GeneratorLauf, JogTargetsStayInTheStrokeLimits)
{
    // Three steps of 0.1 up from 10 give 10.3, which the wide limits let through and these cut to
    // 10.25. Two steps of 1 down from -9.5 would give -11.5 and stop at -10.
    const GenGrenzen g{-10, 10.25, 0.001};
    EXPECT_DOUBLE_EQ(TIPP_ZIEL(10, 0.1, 3, true, {-100, 100, 0.001}), 10.3);
    EXPECT_DOUBLE_EQ(TIPP_ZIEL(10, 0.1, 3, true, g), 10.25);
    EXPECT_DOUBLE_EQ(TIPP_ZIEL(-9.5, 1, 2, false, g), -10);
}

class GeneratorSpeicher : public ::testing::Test
{
  protected:
    Meldungsmitschrift meldungen;

    void SetUp() override
    {
        INIT_PROFILE();
        agesch[0] = 100;
        abesch[0] = 1000;
        cbegr[0] = 1;
        negWegBegr[0] = -50;
        posWegBegr[0] = 50;
    }
    void TearDown() override
    {
        INIT_PROFILE();
        sequenz = Sequenz{};
        cbegr[0] = 0;
    }
};

TEST_F(GeneratorSpeicher, FieldLimitsFollowTheAxis)
{
    const GenGrenzen ziel = GENERATOR_GRENZEN(GenFeld::SollPos, 0);
    EXPECT_DOUBLE_EQ(ziel.min, -50);
    EXPECT_DOUBLE_EQ(ziel.max, 50);
    EXPECT_DOUBLE_EQ(GENERATOR_GRENZEN(GenFeld::Geschw, 0).max, 100);
    EXPECT_DOUBLE_EQ(GENERATOR_GRENZEN(GenFeld::Verz, 0).max, 1000);
    // The stroke limits of -50 and 50 are still set; switching the limitation off alone must widen
    // the range.
    cbegr[0] = 0;
    EXPECT_GT(GENERATOR_GRENZEN(GenFeld::SollPos, 0).max, 50) << "the dictionary's range without the limitation";
}

TEST_F(GeneratorSpeicher, FieldColoursMarkWhatTheDriveCannot)
{
    // Each value tests one rule against the fixture's limits: target 60 is beyond 50, speed
    // 100.004 is over 100 by less than the tolerance, acceleration 500 is below the 800 needed but
    // 800 is still under 1000, and deceleration 2000 is above 1000.
    sequenz = SATZ(60, 100.004, 500, 2000);
    GenFarben f = GENERATOR_FARBEN(0, 0, 800, 900);
    EXPECT_EQ(f.sollPos, FARBE_FEHLER) << "beyond the stroke limit";
    EXPECT_EQ(f.geschw, FARBE_NORMAL) << "within half a step of the limit";
    EXPECT_EQ(f.beschl, FARBE_WARNUNG) << "the kinematics needed more than entered";
    EXPECT_EQ(f.verz, FARBE_FEHLER) << "above the drive's limit";
    f = GENERATOR_FARBEN(1, 0, 800, 900);
    EXPECT_EQ(f.sollPos, FARBE_FEHLER);
    EXPECT_EQ(f.beschl, FARBE_NORMAL) << "mode 1 looks at the target only";
    EXPECT_EQ(GENERATOR_FARBEN(-1, 0, 0, 0).sollPos, FARBE_NORMAL);
}

TEST_F(GeneratorSpeicher, EditsSetTheCardsCommand)
{
    // In an empty profile the list head is the end record itself, so taking the buffer over into
    // it has to append instead of overwrite. The targets 1, 2 and 3 used below tell the records
    // apart.
    Sequenz *ende = profilListe[0];
    sequenz = SATZ(1, 10);
    Sequenz *erster = GEN_UEBERNEHMEN(ende);
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(beaFlag, 3) << "into the end record: appended";
    EXPECT_EQ(ANZ_SEQUENZEN(0, 1), 1);
    sequenz = SATZ(2, 10);
    EXPECT_EQ(GEN_UEBERNEHMEN(erster), erster);
    EXPECT_EQ(beaFlag, 2);
    sequenz = SATZ(3, 10);
    Sequenz *neu = GEN_EINFUEGEN(0, erster);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(beaFlag, 1);
    EXPECT_EQ(profilListe[0], neu);
    // The buffer still holds target 3 from the insertion, so reading 2 further down proves that
    // deleting loaded the successor. From here the test goes on with the returned record, not with
    // `neu`.
    Sequenz *danach = GEN_LOESCHEN(0, neu);
    EXPECT_EQ(beaFlag, 0);
    EXPECT_EQ(danach, profilListe[0]);
    EXPECT_DOUBLE_EQ(sequenz.sollPos, 2) << "the following record is in the buffer";
    EXPECT_EQ(PUFFER_GEAENDERT(danach), 0);
    sequenz.geschw = 11;
    EXPECT_EQ(PUFFER_GEAENDERT(danach), 1);
}

} // namespace
