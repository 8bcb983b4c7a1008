// The axis ring and axis list of a dialog, filled from the network axes.
#include "communication/Achsliste.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"
#include "tests/support/netzachsen_hilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uitest;

namespace
{

class Achsliste : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AUSGANGSLAGE();
        sprache = 1;
    }
    void TearDown() override
    {
        AUSGANGSLAGE();
        UiTest::TearDown();
    }
};

// A dialog's axis ring and axis list, each holding stale items first.
const char *const achsPanel = R"({ "panels": [ { "name": "P_ACHSEN", "title": "Achsen", "controls": [
    { "name": "ACHSE", "type": "ring", "top": 20, "left": 10,
      "items": [ { "label": "alt", "value": 7 } ] },
    { "name": "LISTE", "type": "list", "top": 60, "left": 10,
      "items": [ { "label": "alt", "value": 7 }, { "label": "alt", "value": 8 } ] } ] } ] })";

struct Eintrag {
    std::string text;
    int wert;
    bool operator==(const Eintrag &) const = default;
};

std::vector<Eintrag> eintraege(int panel, int ctrl)
{
    int n = -1;
    GetNumListItems(panel, ctrl, &n);
    std::vector<Eintrag> v;
    for (int i = 0; i < n; ++i) {
        Eintrag e{"", -1};
        GetLabelFromIndex(panel, ctrl, i, &e.text);
        GetValueFromIndex(panel, ctrl, i, &e.wert);
        v.push_back(e);
    }
    return v;
}

TEST_F(Achsliste, AxisRingAndListHoldThePresentAxesByValue)
{
    RegisterTestResource("achsen.uir", achsPanel);
    int panel = LoadPanel(0, "achsen.uir", 1);
    ASSERT_GT(panel, 0);
    // Roles 3, 0, 2, 0, 2 with one axis in use per card: 0, 2 and 4 present.
    NETZACHSEN_EINRICHTEN(1, "30202", 1);
    onlineFlag[0] = '1';
    achsname[2] = "Presse";
    const int ring = Ctrl(panel, "ACHSE"), liste = Ctrl(panel, "LISTE");
    ACHSLISTE(panel, ring, 1);
    ACHSLISTE(panel, liste, 2);
    EXPECT_EQ(eintraege(panel, ring),
              (std::vector<Eintrag>{{"o-o[M]   ", 0}, {"o/o[N]   Presse", 2}, {"o/o[N]   ", 4}}));
    EXPECT_EQ(eintraege(panel, liste), (std::vector<Eintrag>{{"#0 ", 0}, {"#2 Presse", 2}, {"#4 ", 4}}));

    // A dialog finds the item of an axis by its value.
    EXPECT_EQ(SetCtrlVal(panel, ring, 4), UI_OK);
    int index = -1;
    GetCtrlIndex(panel, ring, &index);
    EXPECT_EQ(index, 2);

    // Refilled after the network changed: nothing stale is left.
    NETZACHSEN_EINRICHTEN(1, "3");
    ACHSLISTE(panel, ring, 0);
    EXPECT_EQ(eintraege(panel, ring), (std::vector<Eintrag>{{"", 0}, {"", 1}}));
    netzBetrieb = 0;
    achsAktiv.fill(0);
    INIT_NETZ_ACHSEN();
    ACHSLISTE(panel, ring, 1);
    EXPECT_TRUE(eintraege(panel, ring).empty());
}

} // namespace
