// The profiles' records against the drive limits of their axes.
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Profilgrenzen.h"
#include "profiles/Profilspeicher.h"
#include "profiles/Sequenzspeicher.h"
#include "tests/support/Profilsaetze.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Compared for equality with the shown text, so the line break and the blank before the
// exclamation mark count too.
constexpr const char *ALLGEMEIN =
    "ACHTUNG: Die Parameter eines oder mehrerer Profile\nliegen ausserhalb der festgelegten Grenzwerte !";

// Axes 0 and 1 get the same limits, wide enough for the record of gut(). A test then tightens one
// limit or changes one field, and nothing else can cause the refusal.
class Profilgrenzen : public ::testing::Test
{
  protected:
    Meldungsmitschrift meldungen;

    void SetUp() override
    {
        sprache = 0;
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        NETZACHSEN_EINRICHTEN(0);
        INIT_PROFILE();
        // Stroke limitation starts switched off, so the position limits of 100 and -100 have no
        // effect until a test sets cbegr for the axis.
        for (int a = 0; a < 2; ++a) {
            cbegr[a] = 0;
            posWegBegr[a] = 100.0;
            negWegBegr[a] = -100.0;
            agesch[a] = 50.0;
            abesch[a] = 500.0;
        }
    }
    void TearDown() override
    {
        INIT_PROFILE();
        sprache = 0;
    }
};

// Lies inside the limits of SetUp in every checked field: target 10 between -100 and 100, speed 20
// under 50, acceleration and deceleration 100 under 500.
Sequenz gut()
{
    Sequenz s;
    s.sollPos = 10.0;
    s.geschw = 20.0;
    s.beschl = 100.0;
    s.verz = 100.0;
    return s;
}

void anhaengen(int p, const std::vector<Sequenz> &saetze)
{
    PROFIL_ANHAENGEN(p, saetze);
}

// Changes one field of a good record through a pointer to member. For example,
// mit(&Sequenz::geschw, 50.5) keeps target 10, so a refusal must come from the speed.
Sequenz mit(double Sequenz::*feld, double wert)
{
    Sequenz s = gut();
    s.*feld = wert;
    return s;
}

TEST_F(Profilgrenzen, EachFieldAgainstItsLimit)
{
    struct Fall {
        const char *name;
        Sequenz satz;
        int wegBegrenzung;
        int code; // -1 passes
    };
    // The next double above 100. It shows that the comparison has no tolerance, while exactly
    // 100.0 still passes.
    const double knappDrueber = std::nextafter(100.0, 200.0);
    // Rows about speed, acceleration and deceleration leave stroke limitation off. The row with
    // target 1e6 passes for the same reason, however far it lies beyond 100.
    const Fall faelle[] = {
        {"within every limit", gut(), 1, -1},
        {"any target without stroke limitation", mit(&Sequenz::sollPos, 1e6), 0, -1},
        {"a target on the positive limit", mit(&Sequenz::sollPos, 100.0), 1, -1},
        {"a target a hair above it", mit(&Sequenz::sollPos, knappDrueber), 1, PROFIL_GRENZE_POSITION},
        {"a target below the negative limit", mit(&Sequenz::sollPos, -100.5), 1, PROFIL_GRENZE_POSITION},
        {"a negative speed", mit(&Sequenz::geschw, -1.0), 0, PROFIL_GRENZE_GESCHW},
        {"a speed above the automatic speed", mit(&Sequenz::geschw, 50.5), 0, PROFIL_GRENZE_GESCHW},
        {"an acceleration above the limit", mit(&Sequenz::beschl, 501.0), 0, PROFIL_GRENZE_BESCHL},
        {"a deceleration above the limit", mit(&Sequenz::verz, 501.0), 0, PROFIL_GRENZE_VERZ},
        {"a negative deceleration", mit(&Sequenz::verz, -0.5), 0, PROFIL_GRENZE_VERZ},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Without this the records of the previous row would stay in profile 3 and shift the
        // expected indexes. The axis is assigned afterwards because a fresh store has its profiles
        // on axis 0.
        INIT_PROFILE();
        // Stroke limitation is set for axis 1 alone. A check that used axis 0 by mistake would let
        // the target rows pass and fail the test.
        cbegr[1] = f.wegBegrenzung;
        profilAchse[3] = 1;
        // The good record comes first, so the offender is expected at index 1 and a check that
        // stopped after the first record would be noticed.
        anhaengen(3, {gut(), f.satz});
        // The value -7 marks an output that was not written. When the records pass, sequenz
        // receives their number, here 2, and code must still be -7.
        int sequenz = -7, code = -7;
        EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(3, &sequenz, &code), f.code >= 0 ? 1 : 0);
        EXPECT_EQ(sequenz, f.code >= 0 ? 1 : 2) << "the offender's index, else the number of records";
        EXPECT_EQ(code, f.code >= 0 ? f.code : -7);
    }
}

TEST_F(Profilgrenzen, AnEmptyStorePassesInEveryMode)
{
    // An empty profile writes neither output, unlike a profile whose records pass, which reports
    // their number.
    int sequenz = -7, code = -7;
    EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(0, &sequenz, &code), 0);
    EXPECT_EQ(sequenz, -7);
    EXPECT_EQ(code, -7);
    for (int mode = 0; mode <= 5; ++mode)
        EXPECT_EQ(TEST_PROFILE_GRENZWERTE(mode), 0) << mode;
    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty());
}

TEST_F(Profilgrenzen, WhatEachModeShows)
{
    // Two offenders: profile 2 at index 1 with speed 60 over 50, and profile 5 at index 0 with
    // acceleration 600 over 500. The second one shows which modes go on after the first.
    anhaengen(2, {gut(), mit(&Sequenz::geschw, 60.0)});
    anhaengen(5, {mit(&Sequenz::beschl, 600.0)});
    // Mode 0 reports the violation through its result alone, without a window.
    EXPECT_EQ(TEST_PROFILE_GRENZWERTE(0), 1);
    EXPECT_EQ(TEST_PROFILE_GRENZWERTE(5), 0) << "any other mode goes on silently";
    EXPECT_TRUE(Meldungsmitschrift::gezeigt().empty());

    // The answer has to be queued before the call, because the window opens and is answered inside
    // it.
    Meldungsmitschrift::antworten({ANTWORT_OK});
    EXPECT_EQ(TEST_PROFILE_GRENZWERTE(1), 1);
    ASSERT_EQ(Meldungsmitschrift::gezeigt().size(), 1u);
    EXPECT_EQ(Meldungsmitschrift::letzte()->text, ALLGEMEIN);
    EXPECT_EQ(Meldungsmitschrift::letzte()->kind, 0);
    EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 4);

    // In mode 2 the answer decides the result: OK gives 1 and Escape gives 2. Emptying the
    // recorder first keeps the window count at one for each round.
    for (auto [antwort, ergebnis] : {std::pair{ANTWORT_OK, 1}, std::pair{ANTWORT_ESCAPE, 2}}) {
        Meldungsmitschrift::leeren();
        Meldungsmitschrift::antworten({antwort});
        EXPECT_EQ(TEST_PROFILE_GRENZWERTE(2), ergebnis);
        ASSERT_EQ(Meldungsmitschrift::gezeigt().size(), 1u) << "the profiles after the first offender are not tested";
        EXPECT_EQ(Meldungsmitschrift::letzte()->kind, 1);
    }

    Meldungsmitschrift::leeren();
    // Mode 4 shows a window for both offending profiles, in order of profile number, so it needs
    // two answers.
    Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK});
    EXPECT_EQ(TEST_PROFILE_GRENZWERTE(4), 1);
    ASSERT_EQ(Meldungsmitschrift::gezeigt().size(), 2u);
    EXPECT_EQ(Meldungsmitschrift::gezeigt()[0].text, "Profilnummer: 2   Sequenznummer: 1\nGeschwindigkeit\n"
                                      "Parameter ausserhalb des festgelegten Grenzwertes !");
    EXPECT_EQ(Meldungsmitschrift::gezeigt()[1].text, "Profilnummer: 5   Sequenznummer: 0\nProfil Beschleunigung\n"
                                      "Parameter ausserhalb des festgelegten Grenzwertes !");
}

TEST_F(Profilgrenzen, TheDetailedMessageInEachLanguage)
{
    // Target 200 exceeds the limit of 100 only while stroke limitation is on, so it is switched on
    // here for axis 0.
    cbegr[0] = 1;
    anhaengen(0, {mit(&Sequenz::sollPos, 200.0)});
    // Indexed by sprache: 0 is German, 1 English and 2 French.
    const std::vector<std::string> texte = {"Profilnummer: 0   Sequenznummer: 0\nSollposition\nParameter "
                                            "ausserhalb des festgelegten Grenzwertes !",
                                            "Profile number: 0   Sequence number: 0\nPreset Pos.\nParameter "
                                            "out of range of drive parameter limits",
                                            "Profil no.: 0   Séquence no.: 0\nPosition de "
                                            "consigne\nParamètre hors de la gamme des valeurs limites !"};
    for (int s = 0; s < 3; ++s) {
        sprache = s;
        Meldungsmitschrift::antworten({ANTWORT_OK});
        EXPECT_EQ(TEST_PROFILE_GRENZWERTE(3), 1);
        EXPECT_EQ(Meldungsmitschrift::letzte()->text, texte[static_cast<std::size_t>(s)]);
    }
}

TEST_F(Profilgrenzen, EachProfileByTheAxisItBelongsTo)
{
    // Speed 20 is above the 5 of axis 1 but below the 50 of axis 0. Reassigning the profile is
    // therefore enough to turn the refusal into a pass, with the record unchanged.
    agesch[1] = 5.0;
    profilAchse[7] = 1;
    anhaengen(7, {gut()});
    int sequenz = 0, code = 0;
    EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(7, &sequenz, &code), 1);
    EXPECT_EQ(code, PROFIL_GRENZE_GESCHW);
    profilAchse[7] = 0;
    EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(7, &sequenz, &code), 0);
}

TEST_F(Profilgrenzen, ANodeOfANetworkTestsAgainstItsOwnAxes)
{
    // Slots 0 (master) and 3: slot 3 owns network axes 2 and 3.
    NETZACHSEN_EINRICHTEN(1, "3001");
    QM4_nummer = 3;
    // Used directly as a network axis, the stored 0 would meet the limit of 50 and speed 20 would
    // pass. The refusal proves that the node's first axis is added.
    agesch[2] = 5.0; // axis 0 of the node
    profilAchse[7] = 0;
    anhaengen(7, {gut()});
    int sequenz = 0, code = 0;
    EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(7, &sequenz, &code), 1) << "the stored axis 0 is the node's axis 0";
    EXPECT_EQ(code, PROFIL_GRENZE_GESCHW);
    // The stored axis 0 now means network axis 0 with its limit of 50, so speed 20 passes.
    QM4_nummer = 0;
    EXPECT_EQ(TEST_PROFIL_BEGRENZUNGEN(7, &sequenz, &code), 0) << "on the master the same profile passes";
    EXPECT_EQ(profilAchse[7], 0) << "the store keeps the card's axis";
    NETZACHSEN_EINRICHTEN(0);
}

} // namespace
