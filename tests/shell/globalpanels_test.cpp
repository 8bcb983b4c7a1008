// The panels kept for the whole run: every one is loaded and checked at
// start, so that a damaged resource file stops the start instead of the
// dialog that needs it; each dialog then shows the panel loaded at start.
#include "analysis/Gleichlauf.h"
#include "analysis/Handbetrieb.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "platform/UiProbe.h"
#include "shell/Globalpanels.h"
#include "shell/Vexo.h"
#include "tests/support/Datenordner.h"
#include "tests/support/UiHarness.h"

#include <cstdlib>
#include <string>
#include <string_view>

using namespace uitest;

namespace
{

class Globalpanels : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        for (int n = 1; n <= 8; ++n)
            ::setenv(("VEXO_COM" + std::to_string(n)).c_str(), "/nonexistent/vexo-com", 1);
        // English, two axes: the start asks nothing before the card read.
        daten.schreiben("1212\n3\n1\n");
    }
    void TearDown() override
    {
        for (int n = 1; n <= 8; ++n)
            ::unsetenv(("VEXO_COM" + std::to_string(n)).c_str());
        UiTest::TearDown();
    }
    Datenordner daten;
};

std::string konstantenName(int panel)
{
    std::string name;
    GetPanelAttribute(panel, Attr::ConstantName, &name);
    return name;
}

// How many loaded panels carry this resource name.
int geladeneAnzahl(std::string_view name)
{
    int n = 0;
    for (int p : OpenPanels())
        n += konstantenName(p) == name ? 1 : 0;
    return n;
}

struct GehaltenesPanel {
    const char *name;
    const int *handle;
    void (*oeffnen)(); // the dialog that shows it, or nullptr
    const char *schliessen;
};

const GehaltenesPanel gehaltenePanels[] = {
    {"MAINPANEL", &panel_MAINPANEL, nullptr, nullptr},
    {"P_ANTRIEB1", &panel_P_ANTRIEB1, ANTRIEB_BEGRENZ, "ABBR_TASTE"},
    {"P_VENTYP", &panel_P_VENTYP, VENTILTYP, "ABBR_TASTE"},
    {"P_SCHNITT", &panel_P_SCHNITT, KONFIG_COM, "ABBR_TASTE"},
    {"P_ACHSWAHL", &panel_P_ACHSWAHL, ACHSWAHL, "ABBR_TASTE"},
    {"P_SPRACHE", &panel_P_SPRACHE, SPRACHWAHL, "ABBR_TASTE"},
    {"P_HANDB", &panel_P_HANDB, [] { HAND_BETRIEB(); }, "SCHLIESSEN_TASTE"},
    {"P_GLDATEN", &panel_P_GLDATEN, [] { GLEICHLAUFDATEN_STAND_ALONE(); }, "OK_TASTE"},
    {"P_INFO", &panel_P_INFO, nullptr, nullptr},
    {"P_STATUS", &panel_P_STATUS, nullptr, nullptr},
};

} // namespace

TEST_F(Globalpanels, EveryKeptPanelIsLoadedOnceAtStartAndItsDialogShowsThatOne)
{
    // The start-up's card read finds no card: No to the repeat questions.
    ScriptAnswers({"TASTE_NEIN", "TASTE_NEIN", "TASTE_NEIN"});
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    for (const GehaltenesPanel &g : gehaltenePanels) {
        EXPECT_EQ(geladeneAnzahl(g.name), 1) << g.name;
        EXPECT_EQ(konstantenName(*g.handle), g.name);
    }
    // The message window's panels were only checked.
    for (const char *name : {"P_FRAGE", "P_FRAGE_I", "P_WARNUNG", "P_FEHLER", "P_NEUTRAL"})
        EXPECT_EQ(geladeneAnzahl(name), 0) << name;
    for (const GehaltenesPanel &g : gehaltenePanels) {
        if (!g.oeffnen)
            continue;
        const int vorher = *g.handle;
        // Twice: a closed dialog keeps the panel for the next opening.
        for (int mal = 0; mal < 2; ++mal) {
            int gezeigt = 0;
            ScriptAnswers({Do([&](int p) { gezeigt = p; }), Press(g.schliessen).On(g.name)});
            g.oeffnen();
            EXPECT_EQ(gezeigt, vorher) << g.name << " opening " << mal;
            EXPECT_EQ(*g.handle, vorher) << g.name;
            EXPECT_EQ(geladeneAnzahl(g.name), 1) << g.name;
        }
    }
}

// A damaged file of a panel that only a dialog shows ends the start with
// the message of the start, in English, before the user can work.
TEST_F(Globalpanels, ADamagedFileOfADialogsPanelStopsTheStart)
{
    struct Fall {
        const char *datei;
        std::string inhalt;
    };
    // live.uir: its six panels there, each with a control of no known type.
    std::string fremdeControls = R"({"panels":[)";
    for (int i = 0; i < 6; ++i)
        fremdeControls += std::string(i ? "," : "") + R"({"name":"P","controls":[{"name":"X","type":"no such"}]})";
    fremdeControls += "]}";
    const Fall faelle[] = {
        {"paramet.uir", "{ damaged"},
        {"konfig.uir", R"({"panels":[]})"},
        {"live.uir", fremdeControls},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        ResetUi();
        RegisterTestResource(f.datei, f.inhalt);
        ScriptAnswers({"TASTE_NEIN"});
        EXPECT_EQ(VEXO_INIT(0), -1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, std::string("The file '") + f.datei + "' was not found\nor is damaged !");
        EXPECT_EQ(LastMessage()->title, "Error");
        EXPECT_EQ(LastMessage()->icon, 5);
        // Loaded up to the damaged file, nothing after it.
        EXPECT_EQ(geladeneAnzahl("MAINPANEL"), 1);
        EXPECT_EQ(geladeneAnzahl("P_STATUS"), 0);
    }
}
