// The parameter pointer cache over the network axes.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parzeiger.h"
#include "tests/support/Ausgangslage.h"

#include <gtest/gtest.h>

namespace
{

// Two cards with two axes each, in slots 0 and 2: network axes 0 and 1 belong to card 0, axes 2
// and 3 to card 2. The globals are reset before and after each test.
class Parzeiger : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AUSGANGSLAGE();
        netzBetrieb = 1;
        netzKonfig = "30200000000000000";
        achsAktiv.fill(3);
        anzHwAchsen.fill(2);
    }
    void TearDown() override { AUSGANGSLAGE(); }
    static void *zeiger(int parNr, int achse) { return parZeiger[PAR_INDEX(parNr)][achse]; }
};

TEST_F(Parzeiger, CachesEveryAssignedAxisWithTheSetsAtZero)
{
    QM4_nummer = 2;
    nrAktiveAchse = 1;
    nrAktA = 3;
    // Selections other than 0 show that the cache is filled with index 0 all the same, and that
    // the caller's choices come back afterwards.
    drIstGruppe = regParGruppe = drRegParGruppe = b_busWahl = 1;
    sigAufzKanal = 6; // no channel: would give no address
    trigKanal = 9;
    EXPECT_EQ(INIT_NETZ_ACHSEN(), 4);

    EXPECT_EQ(zeiger(1, 0), &dateiname);
    EXPECT_EQ(zeiger(32, 2), &imin_A[2]);
    // Values kept per card are shared by its axes, so axis 1 points to b_netzID[0]. Axis 3 is the
    // second axis of card 2, hence reglertyp[2][1], while imin_A is indexed by the network axis
    // itself.
    EXPECT_EQ(zeiger(9, 1), &b_netzID[0]);
    EXPECT_EQ(zeiger(9, 2), &b_netzID[2]);
    EXPECT_EQ(zeiger(10, 3), &b_adresse[2][0]);
    EXPECT_EQ(zeiger(18, 3), &reglertyp[2][1]);
    EXPECT_EQ(zeiger(66, 1), &lastDrAufl[1][0]);
    EXPECT_EQ(zeiger(72, 3), &stellVer[3][0]);
    EXPECT_EQ(zeiger(173, 0), &sigAufzTyp[0]);
    EXPECT_NE(zeiger(178, 0), nullptr); // trigger channel brought into range for the fill
    EXPECT_EQ(zeiger(202, 2), &drRegBereich[2][0]);
    EXPECT_EQ(zeiger(32, 4), nullptr); // network axis 4 has no card
    EXPECT_EQ(parTyp[PAR_INDEX(32)], TYP_DOUBLE);
    EXPECT_EQ(parTyp[PAR_INDEX(18)], TYP_ZEICHEN);
    EXPECT_EQ(parTyp[PAR_INDEX(40)], TYP_INT);
    EXPECT_EQ(parTyp[PAR_INDEX(4)], TYP_TEXT);

    EXPECT_EQ(QM4_nummer, 2);
    EXPECT_EQ(nrAktiveAchse, 1);
    EXPECT_EQ(nrAktA, 3);
    EXPECT_EQ(drIstGruppe + regParGruppe + drRegParGruppe + b_busWahl, 4);
    EXPECT_EQ(trigKanal, 9);
    // Unlike trigKanal, which returns to 9, the recording channel stays at 0 and does not go back
    // to 6.
    EXPECT_EQ(sigAufzKanal, 0);
}

TEST_F(Parzeiger, AbsentAxesAreCachedTooAndStaleEntriesCleared)
{
    // The first fill caches four axes, so that the entries of axes 2 and 3 are there to go stale
    // when card 2 is removed.
    INIT_NETZ_ACHSEN();
    achsAktiv.fill(1);
    netzKonfig = "30000000000000000";
    EXPECT_EQ(INIT_NETZ_ACHSEN(), 2);
    EXPECT_EQ(zeiger(32, 1), &imin_A[1]);
    EXPECT_EQ(zeiger(32, 2), nullptr);
}

} // namespace
