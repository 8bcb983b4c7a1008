// Network axis numbering, look-ups, the master axis and the axis labels.
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks how the axes of up to sixteen cards are numbered as network axes 0 to 31, how that
// numbering is searched in both directions, and how the master axis, the axis labels and the axis
// list are drawn from it. Inputs and tables are globals: a test sets the current card or the
// roles, the masks and the hardware axis counts, has the tables rebuilt, and then looks up.
// QM4_NR_ACHS_NR leads from a network axis to card and axis, NR_NETZ_ACHSE leads back. The
// starting state is set before and after each test because the globals outlive it.
class Netzachsen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        AUSGANGSLAGE();
        sprache = 1;
    }
    void TearDown() override
    {
        AUSGANGSLAGE();
    }
    // Network operation with the given roles (ID 0 first), every card with
    // mask `maske` and two hardware axes; rebuilds both tables.
    static int netz(const char *rollen, short maske)
    {
        // The rebuilds below read these inputs, so they have to be in place first.
        netzBetrieb = 1;
        netzKonfig = rollen;
        achsAktiv.fill(maske);
        anzHwAchsen.fill(2);
        // With 1 as last argument the call rebuilds and returns the number of axes in use, which
        // can be smaller than the number of network axes handed out.
        int n = QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 0, 1);
        NR_NETZ_ACHSE(0, 0, 1);
        return n;
    }
    // One look-up with its three outputs. The result is 1 for an axis in use, 0 for a numbered
    // axis its card does not use, and -1 for a number no card owns.
    struct Nachschlag {
        int ergebnis, karte, achse;
        short erste;
    };
    static Nachschlag suchen(int netzAchse)
    {
        // No look-up yields -7, so an output that still holds it was not written.
        Nachschlag n{0, -7, -7, -7};
        n.ergebnis = QM4_NR_ACHS_NR(&n.karte, &n.achse, &n.erste, netzAchse, 0);
        return n;
    }
    Meldungsmitschrift meldungen;
};

TEST_F(Netzachsen, SingleCardOwnsAxesZeroAndOne)
{
    QM4_nummer = 5;
    achsAktiv[5] = 3;
    anzHwAchsen[5] = 2;
    netzKonfig = "22222222222222222"; // roles do not count outside network operation
    EXPECT_EQ(QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 0, 1), 2);
    EXPECT_EQ(NR_NETZ_ACHSE(0, 0, 1), 0);
    for (int a = 0; a < 2; ++a) {
        Nachschlag n = suchen(a);
        EXPECT_EQ(n.ergebnis, 1);
        EXPECT_EQ(n.karte, 5);
        EXPECT_EQ(n.achse, a);
        EXPECT_EQ(n.erste, 0);
    }
    for (int a = 2; a < 32; ++a) {
        EXPECT_EQ(suchen(a).ergebnis, -1) << a;
    }
    EXPECT_EQ(NR_NETZ_ACHSE(5, 0, 0), 0);
    EXPECT_EQ(NR_NETZ_ACHSE(5, 1, 0), 1);
    for (int slot = 0; slot < 16; ++slot) {
        if (slot != 5) {
            EXPECT_EQ(NR_NETZ_ACHSE(slot, 0, 0), -1) << slot;
        }
    }
    // One character per slot: the card in slot 5 begins at network axis 0, and '/' stands for a
    // slot without network axes.
    EXPECT_EQ(std::string(karteErsteNetzachse.data(), 16), "/////0//////////");
}

TEST_F(Netzachsen, SingleCardFollowsTheCurrentSlotOnlyAfterARebuild)
{
    QM4_nummer = 2;
    anzHwAchsen[2] = anzHwAchsen[9] = 2;
    INIT_NETZ_ACHSEN();
    // Changing the current slot leaves the tables alone, so slot 2 still owns axis 0 until the
    // next rebuild hands it to slot 9.
    QM4_nummer = 9;
    EXPECT_EQ(NR_NETZ_ACHSE(9, 0, 0), -1);
    EXPECT_EQ(suchen(0).karte, 2);
    INIT_NETZ_ACHSEN();
    EXPECT_EQ(NR_NETZ_ACHSE(9, 0, 0), 0);
    EXPECT_EQ(NR_NETZ_ACHSE(2, 0, 0), -1);
}

TEST_F(Netzachsen, NetworkGivesEachTakingPartCardTwoAxes)
{
    // Cards 0, 2 and 4 take part and mask 1 leaves each its first axis. Numbers are still given in
    // pairs, 0/1, 2/3 and 4/5, so six are taken while three axes count.
    EXPECT_EQ(netz("30202000000000000", 1), 3);
    const int erwarteteKarte[] = {0, 0, 2, 2, 4, 4};
    for (int a = 0; a < 6; ++a) {
        Nachschlag n = suchen(a);
        EXPECT_EQ(n.karte, erwarteteKarte[a]) << a;
        EXPECT_EQ(n.erste, a - a % 2) << a;
        if (a % 2 == 0) {
            EXPECT_EQ(n.ergebnis, 1) << a;
            EXPECT_EQ(n.achse, 0) << a;
        } else {
            EXPECT_EQ(n.ergebnis, 0) << a; // absent: axis left alone
            EXPECT_EQ(n.achse, -7) << a;
        }
    }
    EXPECT_EQ(suchen(6).ergebnis, -1);
    EXPECT_EQ(NR_NETZ_ACHSE(4, 1, 0), 5); // an absent axis keeps its number
    EXPECT_EQ(NR_NETZ_ACHSE(1, 0, 0), -1);
    // Both tables have one character per network axis, and '.' marks a number nobody owns. In the
    // second, '/' marks a numbered axis that is not in use.
    EXPECT_EQ(std::string(netzachseKarte.data(), 8), "002244..");
    EXPECT_EQ(std::string(netzachseTeilachse.data(), 8), "0/0/0/..");

    std::vector<int> werte;
    for (const AchsListenEintrag &e : ACHSLISTE_EINTRAEGE(0)) {
        werte.push_back(e.netzAchse);
    }
    EXPECT_EQ(werte, (std::vector<int>{0, 2, 4}));
}

TEST_F(Netzachsen, RolesOneToThreeTakePartAndErrorOrAbsentShiftNothing)
{
    // Cards 0, 4 and 5 take part and get the pairs 0/1, 2/3 and 4/5. The cards between them use up
    // no numbers, so axis 1 of card 4 is 3.
    EXPECT_EQ(netz("14043100000000000", 3), 6);
    EXPECT_EQ(NR_NETZ_ACHSE(0, 0, 0), 0);
    EXPECT_EQ(NR_NETZ_ACHSE(1, 0, 0), -1); // role '4'
    EXPECT_EQ(NR_NETZ_ACHSE(2, 0, 0), -1); // role '0'
    EXPECT_EQ(NR_NETZ_ACHSE(4, 1, 0), 3);
    EXPECT_EQ(NR_NETZ_ACHSE(5, 0, 0), 4);
}

TEST_F(Netzachsen, SixteenCardsFillAllThirtyTwoAxes)
{
    EXPECT_EQ(netz("32222222222222222", 3), 32);
    Nachschlag n = suchen(31);
    EXPECT_EQ(n.karte, 15);
    EXPECT_EQ(n.achse, 1);
    EXPECT_EQ(n.erste, 30);
    EXPECT_EQ(NR_NETZ_ACHSE(15, 1, 0), 31);
}

TEST_F(Netzachsen, CardWithOnlyItsSecondAxisInUse)
{
    // Mask bit 1 is the second axis. The first keeps number 0 but is reported as absent and is
    // missing from the list.
    netz("30000000000000000", 2);
    EXPECT_EQ(suchen(0).ergebnis, 0);
    Nachschlag n = suchen(1);
    EXPECT_EQ(n.ergebnis, 1);
    EXPECT_EQ(n.achse, 1);
    EXPECT_EQ(ACHSLISTE_EINTRAEGE(0).size(), 1u);
}

TEST_F(Netzachsen, OutOfRangeArgumentsFail)
{
    netz("30000000000000000", 3);
    EXPECT_EQ(suchen(32).ergebnis, -1);
    EXPECT_EQ(suchen(-1).ergebnis, -1);
    EXPECT_EQ(NR_NETZ_ACHSE(-1, 0, 0), -1);
    EXPECT_EQ(NR_NETZ_ACHSE(16, 0, 0), -1);
    EXPECT_EQ(NR_NETZ_ACHSE(0, 2, 0), -1);
    EXPECT_EQ(NR_NETZ_ACHSE(0, -1, 0), -1);
    // No rebuild follows, so the hardware axis count is read at the look-up itself and not taken
    // from the tables.
    anzHwAchsen[0] = 0; // owns network axes, but no hardware axes
    EXPECT_EQ(NR_NETZ_ACHSE(0, 0, 0), -1);
}

TEST_F(Netzachsen, MasterAxis)
{
    int master = -5;
    EXPECT_EQ(NR_MASTER_ACHSE_0(&master), -1); // not in network operation
    EXPECT_EQ(master, -5);

    EXPECT_EQ(Meldungsmitschrift::gezeigt().size(), 0u) << "nothing shown outside network operation";

    // Without a master the warning comes every time.
    netz("12000000000000000", 1);
    // The second pass would fail if the warning were shown only once.
    for (int mal = 0; mal < 2; ++mal) {
        Meldungsmitschrift::leeren();
        Meldungsmitschrift::antworten({ANTWORT_OK}); // its OK
        EXPECT_EQ(NR_MASTER_ACHSE_0(&master), -2);
        ASSERT_NE(Meldungsmitschrift::letzte(), nullptr);
        EXPECT_EQ(Meldungsmitschrift::letzte()->text,
                  "No Master regulation card found\nPlease switch off network\n(Menu 'File_Network')");
        EXPECT_EQ(Meldungsmitschrift::letzte()->title, "VEXO QM4/QM5 Message");
        EXPECT_EQ(Meldungsmitschrift::letzte()->kind, 0);
        EXPECT_EQ(Meldungsmitschrift::letzte()->icon, 4);
    }
    Meldungsmitschrift::leeren();

    // Card 0 takes axes 0/1 and the absent card 1 none, so the master, card 2, begins at axis 2.
    // The number comes back both as the result and through the pointer.
    netz("10302000000000000", 1);
    EXPECT_EQ(NR_MASTER_ACHSE_0(&master), 2);
    EXPECT_EQ(master, 2);

    // The master role is still found, but a card without hardware axes has no axis to return. This
    // gets its own code, -3, and no message.
    anzHwAchsen[2] = 0;
    EXPECT_EQ(NR_MASTER_ACHSE_0(&master), -3);
    EXPECT_EQ(Meldungsmitschrift::gezeigt().size(), 0u) << "only a missing master is shown";
}

TEST_F(Netzachsen, LabelsInSingleCardOperation)
{
    QM4_nummer = 3;
    anzHwAchsen[3] = 2;
    achsAktiv[3] = 3;
    INIT_NETZ_ACHSEN();
    std::string out;
    EXPECT_EQ(ACHSNAMEN_DARST(out, "<<DEFAULT>>", 1, 1), 0);
    EXPECT_EQ(out, "Axis2"); // no slot and no tag outside network operation
    // Only the spelling in capitals is the placeholder for a default name; in small letters it is
    // an ordinary name.
    EXPECT_EQ(ACHSNAMEN_DARST(out, "<<default>>", 0, 1), 0);
    EXPECT_EQ(out, "<<default>>");
    EXPECT_EQ(ACHSNAMEN_DARST(out, "Hubzylinder links oben", 0, 2), 0);
    EXPECT_EQ(out, "Hubzylinder links o");
    EXPECT_EQ(ACHSNAMEN_DARST(out, "Hubzylinder links oben", 5, 1), 1); // not assigned
    EXPECT_EQ(out, "Hubzylinder links o");
    // 19 characters, never 19 bytes of UTF-8.
    EXPECT_EQ(ACHSNAMEN_DARST(out, "Größenprüfung Süd äöü", 0, 2), 0);
    EXPECT_EQ(out, "Größenprüfung Süd ä");
    EXPECT_EQ(ACHSNAMEN_DARST(out, "Größenprüfung Süd äöü", 5, 1), 1);
    EXPECT_EQ(out, "Größenprüfung Süd ä");
}

// One label with the state of its card. Mode 0 gives the bare name, mode 1 puts line state and
// role before it, mode 2 the card number.
struct LabelFall {
    int modus;
    char online;
    char version;
    const char *name;
    int achse;
    const char *erwartet;
};

TEST_F(Netzachsen, LabelsInNetworkOperation)
{
    sprache = 0;
    netz("32100000000000000", 3);
    // Only '0' is drawn as a broken line "o/o"; '/' looks like on line. Version characters compare
    // by their code, so ';' counts as newer than '9', the oldest here that shows a role. Default
    // names count cards from 0 and axes from 1: axis 3 is card 1, second axis, hence "1.2".
    const LabelFall faelle[] = {
        {1, '1', ';', "Presse", 0, "o-o[M]   Presse"},
        {1, '0', ';', "Presse", 2, "o/o[N]   Presse"},
        {1, '/', ';', "Presse", 4, "o-o[  ]   Presse"},
        {1, '1', '8', "Presse", 0, "o-o[  ]   Presse"}, // too old for a network role
        {1, '1', '9', "<<DEFAULT>>", 3, "o-o[N]   Achse1.2"},
        {1, '0', ';', "1234567890123456789xyz", 4, "o/o[  ]   1234567890123456789"},
        {2, '1', ';', "<<DEFAULT>>", 5, "#2 Achse2.2"},
        {0, '1', ';', "<<DEFAULT>>", 2, "Achse1.1"},
    };
    for (const LabelFall &f : faelle) {
        // Halving gives the slot only because the cards taking part sit at 0, 1 and 2 without a
        // gap.
        int slot = f.achse / 2;
        onlineFlag[slot] = f.online;
        versionNr[slot] = f.version;
        std::string out;
        EXPECT_EQ(ACHSNAMEN_DARST(out, f.name, f.achse, f.modus), 0) << f.erwartet;
        EXPECT_EQ(out, f.erwartet);
    }
    std::string lang;
    ACHSNAMEN_DARST(lang, "1234567890123456789", 4, 1);
    // Ten characters of line state, role and spacing come before the 19 of the name.
    EXPECT_EQ(lang.size(), 29u);
}

TEST_F(Netzachsen, ListCarriesLabelsAndNetworkAxes)
{
    sprache = 2;
    netz("30300000000000000", 3);
    // Names are stored by network axis, not by slot: index 3 below is the second axis of card 2,
    // since card 1 is absent.
    achsname[1] = "Rechts";
    onlineFlag[0] = '1';
    std::vector<AchsListenEintrag> liste = ACHSLISTE_EINTRAEGE(1);
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0].text, "o-o[M]   ");
    EXPECT_EQ(liste[1].text, "o-o[M]   Rechts");
    EXPECT_EQ(liste[3].text, "o/o[M]   ");
    EXPECT_EQ(liste[3].netzAchse, 3);
    achsname[3] = "<<DEFAULT>>";
    EXPECT_EQ(ACHSLISTE_EINTRAEGE(2)[3].text, "#2 Axe2.2");
}

} // namespace
