/*
 * Checks a store that holds one linked list of records per profile, each closed by an end record
 * without data. The tests fill the global record sequenz, find a position by index and take the
 * record over there, then walk the list from its head in profilListe. Counting, deleting,
 * inserting and the undo copy work on these same lists. The number of allocated records includes
 * the end records, and comparing it before and after a step reveals leaked or wrongly freed ones.
 * Store, selection and allocation limit are global, so the fixture resets them around each test.
 */
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "profiles/Profilspeicher.h"
#include "profiles/Sequenzspeicher.h"
#include "tests/support/Meldungsmitschrift.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A fresh store and selection for every test.
class Profilspeicher : public ::testing::Test
{
  protected:
    Meldungsmitschrift meldungen;

    void SetUp() override
    {
        sprache = 0;
        QM4_nummer = nrAktiveAchse = nrAktA = 0;
        NETZACHSEN_EINRICHTEN(0); // the current card owns network axes 0 and 1
        profilNr = seqNr = 0;
        // A value of -1 lifts the allocation limit. This must come before INIT_PROFILE, which
        // needs room for the end record of each profile.
        sequenzSpeicherGrenze(-1);
        INIT_PROFILE();
    }
    void TearDown() override
    {
        sequenzSpeicherGrenze(-1);
        INIT_PROFILE();
    }

    // Every window shown was the store's warning with this text.
    static void nurWarnungen(std::size_t anzahl, const std::string &text)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Meldungsmitschrift::gezeigt().size(), anzahl);
        for (const GezeigteMeldung &w : Meldungsmitschrift::gezeigt()) {
            EXPECT_EQ(w.text, text);
            EXPECT_EQ(w.title, "VEXO QM4/QM5 Mitteilung");
            EXPECT_EQ(w.kind, 0);
            EXPECT_EQ(w.icon, 4);
        }
    }

    // Appends records with sollPos = erster, erster + 1, ... to profile p.
    static void anhaengen(int p, int anzahl, double erster = 1.0)
    {
        for (int k = 0; k < anzahl; ++k) {
            // An index beyond the end makes the first call return null and set index to that of
            // the end record. With three records 1000 becomes 3, and the second call then returns
            // the end.
            int index = 1000;
            SEQUENZ_ADR(p, &index);
            Sequenz *ende = SEQUENZ_ADR(p, &index);
            sequenz = Sequenz{};
            sequenz.sollPos = erster + k;
            sequenz.seqAusg = k;
            ASSERT_NE(SEQUENZ_UEBERNEHMEN(ende), nullptr);
        }
    }

    // The targets of profile p in list order, walked by the store's rule.
    static std::vector<double> ziele(const Sequenz *kopf)
    {
        std::vector<double> v;
        // The end record stops the walk and is not collected, so an empty profile gives an empty
        // vector.
        for (const Sequenz *s = kopf; !SEQUENZ_ENDE(s); s = s->naechste) {
            v.push_back(s->sollPos);
        }
        return v;
    }
    static std::vector<double> ziele(int p) { return ziele(profilListe[p]); }
};

TEST_F(Profilspeicher, StartsWithSixteenEmptyProfiles)
{
    // An empty profile still has a head: its end record. No head is null, and the store starts
    // with as many allocated records as profiles.
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        const Sequenz *kopf = profilListe[p];
        ASSERT_TRUE(SEQUENZ_ENDE(kopf));
        EXPECT_EQ(kopf->sollPos, 0.0);
        EXPECT_EQ(kopf->seqAusg, 0);
        EXPECT_EQ(profilAchse[p], 0);
    }
    EXPECT_EQ(ANZ_SEQUENZEN(0, 0), 0);
    EXPECT_EQ(sequenzenBelegt(), ANZ_PROFILE);
}

TEST_F(Profilspeicher, TakingOverIntoTheEndAppendsANewEnd)
{
    // The end record is filled in place and a new end is linked behind it. Its address therefore
    // stays valid, and the head of the profile does not change.
    sequenz = {1.5, 2.0, 3.0, 4.0, 0.5, 7, nullptr};
    Sequenz *ende = profilListe[2];
    EXPECT_EQ(SEQUENZ_UEBERNEHMEN(ende), ende);
    EXPECT_EQ(profilListe[2], ende);
    EXPECT_FALSE(SEQUENZ_ENDE(ende));
    EXPECT_EQ(ende->sollPos, 1.5);
    EXPECT_EQ(ende->stopZeit, 0.5);
    EXPECT_EQ(ende->seqAusg, 7);
    const Sequenz *neuesEnde = ende->naechste;
    ASSERT_TRUE(SEQUENZ_ENDE(neuesEnde));
    EXPECT_EQ(neuesEnde->sollPos, 0.0);
    EXPECT_EQ(ANZ_SEQUENZEN(2, 1), 1);
}

TEST_F(Profilspeicher, TakingOverIntoADataRecordKeepsItsLink)
{
    anhaengen(0, 3);
    Sequenz *zweiter = profilListe[0]->naechste;
    Sequenz *dritter = zweiter->naechste;
    sequenz = Sequenz{};
    sequenz.sollPos = 42;
    // A copied null link would cut the list after the second record and lose the third. The take
    // over must copy the data and leave the link alone.
    sequenz.naechste = nullptr;
    EXPECT_EQ(SEQUENZ_UEBERNEHMEN(zweiter), zweiter);
    EXPECT_EQ(zweiter->naechste, dritter);
    EXPECT_EQ(ziele(0), (std::vector<double>{1, 42, 3}));
}

TEST_F(Profilspeicher, AddressByIndex)
{
    anhaengen(4, 3);
    int i = 3;
    Sequenz *ende = SEQUENZ_ADR(4, &i);
    EXPECT_TRUE(SEQUENZ_ENDE(ende));
    // One past the end gives null and corrects the index to the end's 3, which callers can use to
    // find the end. A negative index gives the head instead.
    i = 4;
    EXPECT_EQ(SEQUENZ_ADR(4, &i), nullptr);
    EXPECT_EQ(i, 3);
    i = -2;
    EXPECT_EQ(SEQUENZ_ADR(4, &i), profilListe[4]);
    i = 1;
    EXPECT_EQ(SEQUENZ_ADR(4, &i)->sollPos, 2.0);
    for (int p : {-1, ANZ_PROFILE}) {
        i = 0;
        EXPECT_EQ(SEQUENZ_ADR(p, &i), nullptr);
    }
}

TEST_F(Profilspeicher, LimitOfOneHundredRecords)
{
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        anhaengen(p, p < 4 ? 7 : 6); // 4 * 7 + 12 * 6 = 100
    }
    ASSERT_EQ(ANZ_SEQUENZEN(0, 0), MAX_SEQUENZEN);
    ASSERT_TRUE(Meldungsmitschrift::gezeigt().empty());
    // This is 116: the 100 data records and 16 end records. The limit counts data records alone,
    // and the refused calls below must leave both numbers unchanged.
    int belegt = sequenzenBelegt();
    Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_OK, ANTWORT_OK}); // OK to each refusal
    int fehler = 0;
    EXPECT_EQ(SEQUENZ_NEU(&fehler), nullptr);
    EXPECT_EQ(fehler, 1);
    // Profile 9 holds six records, so index 6 is its end. Taking over there would need a new end
    // record and is refused, with the old end left as it was.
    int i = 6;
    Sequenz *ende = SEQUENZ_ADR(9, &i);
    sequenz.sollPos = 99;
    EXPECT_EQ(SEQUENZ_UEBERNEHMEN(ende), nullptr);
    EXPECT_TRUE(SEQUENZ_ENDE(ende));
    EXPECT_EQ(SEQUENZ_EINFUEGEN(9, profilListe[9]), nullptr);
    EXPECT_EQ(sequenzenBelegt(), belegt);
    EXPECT_EQ(ANZ_SEQUENZEN(0, 0), MAX_SEQUENZEN);
    nurWarnungen(3, "Die maximale Anzahl Sequenzen ist überschritten !");
    // A data record can still be changed.
    EXPECT_EQ(SEQUENZ_UEBERNEHMEN(profilListe[9]), profilListe[9]);
    EXPECT_EQ(profilListe[9]->sollPos, 99);
}

TEST_F(Profilspeicher, OutOfMemoryIsRefused)
{
    // With the limit at the present number the next allocation fails. The store is empty, so the
    // refusal carries error 2 and not the 1 of the record limit.
    sequenzSpeicherGrenze(sequenzenBelegt());
    sprache = 2;
    Meldungsmitschrift::antworten({ANTWORT_OK, ANTWORT_ESCAPE});
    int fehler = 0;
    EXPECT_EQ(SEQUENZ_NEU(&fehler), nullptr);
    EXPECT_EQ(fehler, 2);
    EXPECT_EQ(SEQUENZ_UEBERNEHMEN(profilListe[0]), nullptr);
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[0]));
    ASSERT_EQ(Meldungsmitschrift::gezeigt().size(), 2u);
    for (const GezeigteMeldung &w : Meldungsmitschrift::gezeigt()) {
        EXPECT_EQ(w.text, "Mémoire complète !");
        EXPECT_EQ(w.title, "VEXO QM4/QM5 Information");
    }
}

TEST_F(Profilspeicher, CountModes)
{
    anhaengen(0, 2);
    anhaengen(5, 3);
    anhaengen(15, 1);
    // Mode 0 ignores the profile number: profile 7 is empty, yet the result is 2 + 3 + 1 = 6. Mode
    // 1 counts the data records of one profile, and mode 2 adds its end, 3 + 1 = 4.
    EXPECT_EQ(ANZ_SEQUENZEN(7, 0), 6);
    EXPECT_EQ(ANZ_SEQUENZEN(5, 1), 3);
    EXPECT_EQ(ANZ_SEQUENZEN(5, 2), 4);
    EXPECT_EQ(ANZ_SEQUENZEN(16, 1), 0);
}

TEST_F(Profilspeicher, OverlongListIsCutAtTheHundredAndFirst)
{
    // Bypass the limit as a damaged store would: 102 records in profile 3,
    // one more in profile 4.
    Sequenz *s = profilListe[3];
    for (int k = 0; k < 102; ++k) {
        Sequenz *neu = sequenzAnlegen();
        s->naechste = neu;
        s->sollPos = k + 1;
        s = neu;
    }
    profilListe[4]->naechste = sequenzAnlegen();
    // Counting also repairs the store. It stops at record 101, returns 101, cuts profile 3 back to
    // 100 and empties profile 4, which lies behind the cut. Of 119 allocated records 116 remain.
    EXPECT_EQ(ANZ_SEQUENZEN(0, 0), MAX_SEQUENZEN + 1);
    EXPECT_EQ(ANZ_SEQUENZEN(3, 1), MAX_SEQUENZEN);
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[4]));
    EXPECT_EQ(sequenzenBelegt(), ANZ_PROFILE + MAX_SEQUENZEN); // the cut records are freed
}

TEST_F(Profilspeicher, DeletingAListStopsAfterTheHundredAndFirst)
{
    Sequenz *s = profilListe[1];
    for (int k = 0; k < 105; ++k) {
        Sequenz *neu = sequenzAnlegen();
        s->naechste = neu;
        s = neu;
    }
    // PROFIL_LOESCHEN takes the profile from this global, not from a parameter.
    profilNr = 1;
    // The list has 105 data records and its end. One call frees 101 of them and returns -1,
    // leaving four and the end, so a second call is needed to finish and returns 4. The stop keeps
    // a damaged list from holding the loop.
    EXPECT_EQ(PROFIL_LOESCHEN(profilListe), -1);
    EXPECT_EQ(sequenzenBelegt(), ANZ_PROFILE + 4);
    EXPECT_EQ(PROFIL_LOESCHEN(profilListe), 4);
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[1]));
    // A profile number out of range deletes nothing and returns 0.
    profilNr = ANZ_PROFILE;
    EXPECT_EQ(PROFIL_LOESCHEN(profilListe), 0);
}

TEST_F(Profilspeicher, DeletingRecords)
{
    anhaengen(6, 3);
    Sequenz *kopf = profilListe[6];
    // Deleting returns the record that moves up to the freed index. For the first record that is
    // also the new head, so a pointer to the old head must not be used afterwards.
    Sequenz *weiter = SEQUENZ_LOESCHEN(6, kopf);
    EXPECT_EQ(profilListe[6], weiter);
    EXPECT_EQ(ziele(6), (std::vector<double>{2, 3}));
    Sequenz *letzter = weiter->naechste;
    Sequenz *ende = SEQUENZ_LOESCHEN(6, letzter); // takes index 1, now the end
    int i = 1;
    EXPECT_EQ(SEQUENZ_ADR(6, &i), ende);
    EXPECT_TRUE(SEQUENZ_ENDE(ende));
    EXPECT_EQ(SEQUENZ_LOESCHEN(6, ende), ende);              // the end is never deleted
    EXPECT_EQ(SEQUENZ_LOESCHEN(7, profilListe[6]), nullptr); // not in profile 7
    EXPECT_TRUE(SEQUENZ_ENDE(SEQUENZ_LOESCHEN(6, profilListe[6])));
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[6]));
    EXPECT_EQ(sequenzenBelegt(), ANZ_PROFILE);
}

TEST_F(Profilspeicher, InsertingRecords)
{
    anhaengen(8, 2, 10); // 10, 11
    sequenz = Sequenz{};
    sequenz.sollPos = 5;
    // The new record goes before the given one. Before the head it becomes the head itself, so
    // profilListe changes.
    Sequenz *neu = SEQUENZ_EINFUEGEN(8, profilListe[8]);
    EXPECT_EQ(profilListe[8], neu);
    sequenz.sollPos = 7;
    // The successor of 5 is 10, so 7 lands between them.
    SEQUENZ_EINFUEGEN(8, neu->naechste);
    // The list now holds 5, 7, 10 and 11, which makes index 4 the end record.
    int i = 4;
    sequenz.sollPos = 20;
    SEQUENZ_EINFUEGEN(8, SEQUENZ_ADR(8, &i)); // before the end: appends
    EXPECT_EQ(ziele(8), (std::vector<double>{5, 7, 10, 11, 20}));
    // A refused insertion must not leave an allocated record behind.
    int belegt = sequenzenBelegt();
    EXPECT_EQ(SEQUENZ_EINFUEGEN(9, profilListe[8]), nullptr); // not a record of profile 9
    EXPECT_EQ(SEQUENZ_EINFUEGEN(-1, profilListe[8]), nullptr);
    EXPECT_EQ(sequenzenBelegt(), belegt);
}

TEST_F(Profilspeicher, DeletingTheCardsProfilesKeepsOtherCards)
{
    anhaengen(0, 2);
    anhaengen(1, 3);
    profilAchse[1] = 1;
    anhaengen(2, 4);
    profilAchse[2] = 5; // not an axis of a card (an old file's value)
    anhaengen(3, 1);
    profilAchse[3] = 40;
    nrAktA = 1;
    nrAktiveAchse = 1;
    profilNr = 2;
    seqNr = 3;
    // Profiles 0 and 1 lie on the card's axes and give 2 + 3 = 5 deleted records. Profiles 2 and 3
    // keep theirs. The profile and sequence selection returns to 0, while the active axis stays.
    EXPECT_EQ(SEQUENZEN_LOESCHEN(), 5);
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[0]));
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[1]));
    EXPECT_EQ(ANZ_SEQUENZEN(2, 1), 4);
    EXPECT_EQ(ANZ_SEQUENZEN(3, 1), 1);
    EXPECT_EQ(profilNr, 0);
    EXPECT_EQ(seqNr, 0);
    EXPECT_EQ(nrAktA, 1);
    EXPECT_EQ(nrAktiveAchse, 1);
}

TEST_F(Profilspeicher, ANodeOfANetworkDeletesItsOwnProfiles)
{
    NETZACHSEN_EINRICHTEN(1, "3010");
    QM4_nummer = 2; // a node: network axes 2 and 3
    nrAktA = 2;
    anhaengen(0, 2);
    profilAchse[0] = 1; // the card's axis, as the generator stores it
    anhaengen(4, 3);
    // The node's first network axis is added to the stored one: 2 + 1 = 3 for profile 0 and 2 + 0
    // = 2 for profile 4. Both belong to the node, so all five records go.
    EXPECT_EQ(PROFIL_NETZACHSE(0), 3);
    EXPECT_EQ(PROFIL_NETZACHSE(4), 2);
    EXPECT_EQ(SEQUENZEN_LOESCHEN(), 5);
    EXPECT_EQ(ANZ_SEQUENZEN(0, 0), 0);
    // Deleting the records leaves the profile's axis assignment in place.
    EXPECT_EQ(profilAchse[0], 1);
    EXPECT_EQ(PROFIL_NETZACHSE(16), -1);
    QM4_nummer = 0;
    NETZACHSEN_EINRICHTEN(0);
}

TEST_F(Profilspeicher, CompareIsBitForBitWithTheLink)
{
    anhaengen(0, 2);
    Sequenz *r = profilListe[0];
    Sequenz kopie = *r;
    EXPECT_EQ(SEQUENZ_VERGLEICHEN(r, &kopie), 0);
    // Changes a fresh copy for each call, so the differences do not add up and each field is shown
    // to count by itself.
    auto geaendert = [&](auto aendern) {
        Sequenz b = *r;
        aendern(b);
        return SEQUENZ_VERGLEICHEN(r, &b);
    };
    EXPECT_EQ(geaendert([](Sequenz &b) { b.sollPos += 1; }), 1);
    EXPECT_EQ(geaendert([](Sequenz &b) { b.geschw = -1; }), 1);
    EXPECT_EQ(geaendert([](Sequenz &b) { b.beschl = 1; }), 1);
    EXPECT_EQ(geaendert([](Sequenz &b) { b.verz = 1; }), 1);
    EXPECT_EQ(geaendert([](Sequenz &b) { b.stopZeit = -0.0; }), 1); // -0.0 differs from 0.0 in its bits
    EXPECT_EQ(geaendert([](Sequenz &b) { b.seqAusg = 1; }), 1);
    EXPECT_EQ(geaendert([](Sequenz &b) { b.naechste = &b; }), 1);
}

TEST_F(Profilspeicher, UndoCopyRestoresTheListsOfItsTime)
{
    anhaengen(0, 3);
    anhaengen(11, 2, 50);
    profilAchse[11] = 1;
    int belegtVorher = sequenzenBelegt();
    ProfilKoepfe kopie{};
    profilNr = 4;
    // Mode 1 copies the lists into kopie and also sets the selected profile to 0. The copy has
    // records of its own, so later edits of the live lists cannot reach it.
    EXPECT_EQ(PROFILE_BACK_UP(kopie, 1), 0);
    EXPECT_EQ(profilNr, 0);
    EXPECT_EQ(ziele(kopie[0]), ziele(0));
    EXPECT_NE(kopie[0], profilListe[0]);

    // Edit: delete, change, append.
    SEQUENZ_LOESCHEN(0, profilListe[0]);
    profilListe[11]->sollPos = -1;
    anhaengen(7, 4);
    // Mode 0 frees the edited lists and makes the copy the live ones. The heads in kopie become
    // null, since two owners would free the same records twice.
    EXPECT_EQ(PROFILE_BACK_UP(kopie, 0), 0);
    EXPECT_EQ(ziele(0), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ziele(11), (std::vector<double>{50, 51}));
    EXPECT_TRUE(SEQUENZ_ENDE(profilListe[7]));
    EXPECT_EQ(sequenzenBelegt(), belegtVorher); // the edited records are gone
    for (const Sequenz *k : kopie) {
        EXPECT_EQ(k, nullptr); // the copy now belongs to the store
    }
    EXPECT_EQ(PROFILE_BACK_UP(kopie, 0), 1); // and cannot be restored twice
    EXPECT_EQ(ziele(0), (std::vector<double>{1, 2, 3}));
}

TEST_F(Profilspeicher, DiscardingTheCopyLeavesTheLiveLists)
{
    anhaengen(3, 2);
    int belegtVorher = sequenzenBelegt();
    ProfilKoepfe kopie{};
    ASSERT_EQ(PROFILE_BACK_UP(kopie, 1), 0);
    // The end records of empty profiles are copied too: 2 + 16 = 18 records become 36.
    EXPECT_EQ(sequenzenBelegt(), 2 * belegtVorher);
    // Mode -1 frees the copy and leaves the live lists alone.
    EXPECT_EQ(PROFILE_BACK_UP(kopie, -1), 0);
    EXPECT_EQ(sequenzenBelegt(), belegtVorher);
    EXPECT_EQ(ziele(3), (std::vector<double>{1, 2}));
}

TEST_F(Profilspeicher, CopyWithoutMemoryHoldsNothingAndRefusesRestore)
{
    anhaengen(2, 5);
    int belegtVorher = sequenzenBelegt();
    // The copy needs as many records as the store, 5 + 16 = 21, but only 10 are left. The part
    // already copied has to be freed again.
    sequenzSpeicherGrenze(belegtVorher + 10); // runs out in the middle of the copy
    ProfilKoepfe kopie{};
    EXPECT_EQ(PROFILE_BACK_UP(kopie, 1), 1);
    EXPECT_EQ(sequenzenBelegt(), belegtVorher);
    for (const Sequenz *k : kopie) {
        EXPECT_EQ(k, nullptr);
    }
    // With the limit lifted, the refused restore comes from the empty copy and not from missing
    // memory. Restoring it would otherwise replace the live lists with nothing.
    sequenzSpeicherGrenze(-1);
    EXPECT_EQ(PROFILE_BACK_UP(kopie, 0), 1);
    EXPECT_EQ(ziele(2), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(PROFILE_BACK_UP(kopie, -1), 0);
    EXPECT_EQ(sequenzenBelegt(), belegtVorher);
}

TEST_F(Profilspeicher, ResetKeepsTheLink)
{
    anhaengen(0, 2);
    Sequenz *r = profilListe[0];
    Sequenz *link = r->naechste;
    // Clears the data but returns and keeps the link, so the records behind it stay reachable.
    // Null is accepted and returned.
    EXPECT_EQ(SEQUENZ_RESET(r), link);
    EXPECT_EQ(r->sollPos, 0.0);
    EXPECT_EQ(r->seqAusg, 0);
    EXPECT_EQ(SEQUENZ_RESET(nullptr), nullptr);
}

} // namespace
