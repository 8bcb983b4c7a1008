// The controller dialog in a network, switched from the master to node 2
// while the node's selection fails on the wire: the node's set selector
// goes to node 2 once the selection is confirmed, and to no card when the
// selection fails twice (the master, left addressed, never gets it).
#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "dialogs/Paramet.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "platform/UiProbe.h"
#include "resources/regler.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogwerte.h"
#include "tests/support/Netzstrecke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace uitest;

namespace regelparameternetz_test
{

using ::MELDUNG_OK; // the card's message button, not a neighbour's of the same name

constexpr int MASTER = 0, KNOTEN = 2;
constexpr int SATZWAHL_SCHREIBEN = 0xC4, SATZWAHL_LESEN = 0xD4;

class RegelparameterNetz : public Netzstrecke
{
  protected:
    void SetUp() override
    {
        Netzstrecke::SetUp();
        REGLERDIALOG_WERTE();
        sprache = 1;
        nrAktA = NR_NETZ_ACHSE(MASTER, 0, 0);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        link.emu.clearLog();
    }
    // The controller set the node's selector chooses on its axis 0.
    int satzAufKnoten()
    {
        int satz = -1;
        link.emu.withCard(KNOTEN, [&](emu::Card &c) {
            if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
                satz = m->selected(0, SATZWAHL_LESEN);
        });
        return satz;
    }
    static Answer zumKnoten()
    {
        return Do([](int p) {
            int i = -1;
            ASSERT_GE(GetIndexFromValue(p, P_REGPAR_ACHSE, &i, NR_NETZ_ACHSE(KNOTEN, 0, 0)), 0);
            EXPECT_EQ(UserSetIndex(p, P_REGPAR_ACHSE, i), 1);
        });
    }
};

// The answers the wrong echo hits: three fail the switch's first
// selection, which is sent again; nine fail it and both tries of the
// selection that the selector waits for, which is then broken off (later
// selections, as Cancel's, are answered again).
class RegelparameterNetzAuswahl : public Auswahlfall<RegelparameterNetz>
{
  protected:
    bool zweimal() const { return GetParam() > AUSWAHL_EINMAL; }
};

TEST_P(RegelparameterNetzAuswahl, TheNodesSelectorGoesToTheNodeOrNowhere)
{
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    std::vector<Answer> a{zumKnoten()};
    if (zweimal())
        a.push_back(Press(MELDUNG_OK));
    // The dialog is left once the selection has settled: a press during the
    // resynchronisation would break its wait off.
    a.push_back(wartenBis([&](int) { return zweimal() || gewaehlteKarte == KNOTEN; },
                          [] { ScriptAnswers({Press("ABBR_TASTE")}); }, 60));
    ScriptAnswers(a);
    REGPAR();
    ClearAnswers();
    const int getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    EXPECT_GT(getroffen, 0) << "the selection was hit";
    // The dialog's entry writes the master's selector; the node's follows
    // the switch. (The frames the wrong echoes broke off are no frames to
    // decode; a write command byte is never part of a value text.)
    const std::string bytes = fromPc();
    const auto schreiben = std::count(bytes.begin(), bytes.end(), char(SATZWAHL_SCHREIBEN));
    if (!zweimal()) {
        EXPECT_EQ(schreiben, 2);
        EXPECT_EQ(satzAufKnoten(), 1) << "the node got its selector";
        EXPECT_FALSE(LINKFEHLER_GEZEIGT());
        return;
    }
    EXPECT_EQ(schreiben, 1) << "no card got node 2's selector";
    EXPECT_EQ(satzAufKnoten(), 0);
    EXPECT_TRUE(LINKFEHLER_GEZEIGT()) << "told in the user's language";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, RegelparameterNetzAuswahl,
                         ::testing::Values(AUSWAHL_EINMAL, 3 * AUSWAHL_EINMAL),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return i.param > AUSWAHL_EINMAL ? "failed_twice" : "one_failed_selection";
                         });

} // namespace regelparameternetz_test
