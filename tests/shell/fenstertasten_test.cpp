// The Escape key of the editing dialogs and the live windows, through real
// key events: it presses the window's Cancel or Close button, whichever
// control has the focus, and nothing else.
#include "platform/UiProbe.h"
#include "resources/analysewerte.h"
#include "resources/aufzeichnung.h"
#include "resources/feldbus.h"
#include "resources/generator.h"
#include "resources/hilfe.h"
#include "resources/konfig.h"
#include "resources/live.h"
#include "resources/modem.h"
#include "resources/netzkonfig.h"
#include "resources/paramet.h"
#include "resources/regler.h"
#include "resources/signale.h"
#include "resources/zuordnung.h"
#include "tests/support/UiHarness.h"

#include <QApplication>

#include <string>

using namespace uitest;

namespace
{

struct Fenster {
    const char *datei;
    int panel;
    int abbruch; // the button Escape presses
};

// Each row is loaded on its own by file and panel number, so a new window needs only a new row.
// Where the third entry is an OK or Close button, that is the one Escape has to press, as in
// P_DATEN or P_MODEM.
constexpr Fenster fenster[] = {
    {"paramet.uir", P_VENTPAR1, P_VENTPAR1_ABBR_TASTE},
    {"paramet.uir", P_COMPPAR, P_COMPPAR_ABBR_TASTE},
    {"paramet.uir", P_DRPAR, P_DRPAR_ABBR_TASTE},
    {"paramet.uir", P_ANTRIEB1, P_ANTRIEB1_ABBR_TASTE},
    {"paramet.uir", P_ANTRIEB2, P_ANTRIEB2_ABBR_TASTE},
    {"regler.uir", P_REGPAR, P_REGPAR_ABBR_TASTE},
    {"konfig.uir", P_REGLTYP, P_REGLTYP_ABBR_TASTE},
    {"konfig.uir", P_VENTYP, P_VENTYP_ABBR_TASTE},
    {"konfig.uir", P_ACHSWAHL, P_ACHSWAHL_ABBR_TASTE},
    {"konfig.uir", P_SCHNITT, P_SCHNITT_ABBR_TASTE},
    {"konfig.uir", P_SPRACHE, P_SPRACHE_ABBR_TASTE},
    {"signale.uir", P_EINGANG1, P_EINGANG1_ABBR_TASTE},
    {"signale.uir", P_SKALIER, P_SKALIER_ABBR_TASTE},
    {"zuordnung.uir", P_DIGEA, P_DIGEA_ABBR_TASTE},
    {"zuordnung.uir", P_DIGEA_1, P_DIGEA_1_ABBR_TASTE},
    {"zuordnung.uir", P_JOYSTPAR, P_JOYSTPAR_ABBR_TASTE},
    {"zuordnung.uir", P_SIGZUORD, P_SIGZUORD_ABBR_TASTE},
    {"netzkonfig.uir", P_NETZ_1, P_NETZ_1_ABBR_TASTE},
    {"modem.uir", P_MODEM, P_MODEM_CLOSE_TASTE},
    {"generator.uir", P_GENERAT, P_GENERAT_ABBR_TASTE},
    {"live.uir", P_DATEN, P_DATEN_OK_TASTE},
    {"live.uir", P_DATEN_1, P_DATEN_1_OK_TASTE},
    {"live.uir", P_GLDATEN, P_GLDATEN_OK_TASTE},
    {"live.uir", P_GLDATEN1, P_GLDATEN1_OK_TASTE},
    {"live.uir", P_HANDB, P_HANDB_SCHLIESSEN_TASTE},
    {"live.uir", P_VENTBET, P_VENTBET_ABBR_TASTE},
    {"analysewerte.uir", P_DATEN_IN, P_DATEN_IN_OK_TASTE},
    {"aufzeichnung.uir", P_SIGAUFZ, P_SIGAUFZ_SCHL_TASTE},
    {"feldbus.uir", BUS_DIAG, BUS_DIAG_ABBR_TASTE},
    {"hilfe.uir", P_KENNW, P_KENNW_ABBR_TASTE},
    {"hilfe.uir", P_BUSINFO, P_BUSINFO_ABBR_TASTE},
    {"hilfe.uir", P_HILFTXT, P_HILFTXT_SCHL_TASTE},
};

class Fenstertasten : public UiTest
{
};

// The commit the next user event brings, 0 none.
int naechsterCommit(int panel)
{
    // Both start at 0, so an event that fills in neither of them cannot pass for a commit of this
    // panel.
    int p = 0, c = 0;
    const int typ = GetUserEvent(0, &p, &c);
    // An event of another type or from another panel also gives 0, although it has been taken from
    // the queue. A loop that reads until 0 therefore stops at the first such event, not only at an
    // empty queue.
    return typ == EV_COMMIT && p == panel ? c : 0;
}

TEST_F(Fenstertasten, EscapePressesCancelOrCloseWhereverTheFocusIs)
{
    for (const Fenster &f : fenster) {
        const int p = LoadPanel(0, f.datei, f.panel);
        ASSERT_GT(p, 0) << f.datei << " " << f.panel;
        InstallPopup(p);
        Pump();
        // Commits left over from loading and showing the window are read away first, or the check
        // after the key could take one of them for the Escape.
        while (naechsterCommit(p) != 0) {
        }
        // The button's constant name serves only the failure messages.
        std::string name;
        GetCtrlAttribute(p, f.abbruch, Attr::ConstantName, &name);
        // From the first control of the tab order and from the one after it.
        for (int schritt = 0; schritt < 2; ++schritt) {
            EXPECT_EQ(UserKey(p, "Escape"), 1) << name;
            // The commit is only read here and nothing acts on it, so the window stays open and
            // the second step can press Escape in it again.
            EXPECT_EQ(naechsterCommit(p), f.abbruch) << f.datei << " " << name << " step " << schritt;
            EXPECT_EQ(naechsterCommit(p), 0) << "one commit only: " << name;
            UserKey(p, "Tab");
            // Tab may bring a commit of its own from the control it leaves, which must not be
            // counted in the next step.
            while (naechsterCommit(p) != 0) {
            }
        }
        RemovePopup(0);
        DiscardPanel(p);
    }
}

struct Liste {
    const char *datei;
    int panel;
    int ring;
    int abbruch;
};

constexpr Liste listen[] = {
    {"konfig.uir", P_SCHNITT, P_SCHNITT_SERPORT, P_SCHNITT_ABBR_TASTE},
    {"konfig.uir", P_SPRACHE, P_SPRACHE_SPRACHE, P_SPRACHE_ABBR_TASTE},
    {"konfig.uir", P_VENTYP, P_VENTYP_VENTYP, P_VENTYP_ABBR_TASTE},
    {"konfig.uir", P_REGLTYP, P_REGLTYP_REGTYP, P_REGLTYP_ABBR_TASTE},
    {"live.uir", P_DATEN, P_DATEN_ACHSE, P_DATEN_OK_TASTE},
    {"live.uir", P_HANDB, P_HANDB_ACHSE, P_HANDB_SCHLIESSEN_TASTE},
};

// Escape on an open drop-down list closes the list and nothing else: the
// window stays, with the choice it showed; the next Escape leaves it.
TEST_F(Fenstertasten, EscapeOnAnOpenListClosesOnlyTheList)
{
    for (const Liste &l : listen) {
        const int p = LoadPanel(0, l.datei, l.panel);
        ASSERT_GT(p, 0) << l.datei << " " << l.panel;
        std::string name;
        GetPanelAttribute(p, Attr::ConstantName, &name);
        // The list gets its own three items, so the check does not depend on what the resource
        // file or the program puts there.
        ClearListCtrl(p, l.ring);
        for (int i = 0; i < 3; ++i)
            InsertListItem(p, l.ring, -1, "item " + std::to_string(i), i);
        // The middle item is chosen: a step up would give 0 and a step down 2, so either shows in
        // the later comparison with 1.
        SetCtrlIndex(p, l.ring, 1);
        InstallPopup(p);
        SetActiveCtrl(p, l.ring);
        Pump();
        while (naechsterCommit(p) != 0) {
        }
        EXPECT_EQ(UserKey(p, "Alt+Down"), 1);
        // With no list open, the next Escape would go straight to the window and the checks below
        // would say nothing about lists, hence the stop here.
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << name << ": the list opens";
        EXPECT_EQ(UserKey(p, "Escape"), 1);
        Pump();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name << ": the list closes";
        EXPECT_EQ(naechsterCommit(p), 0) << name << ": the window stays";
        // Starts at -1 so that a read that delivers nothing cannot look like the expected 1.
        int index = -1;
        GetCtrlIndex(p, l.ring, &index);
        EXPECT_EQ(index, 1) << name;
        EXPECT_EQ(UserKey(p, "Escape"), 1);
        // The same key now reaches the window, which shows that the closed list no longer holds it
        // back.
        EXPECT_EQ(naechsterCommit(p), l.abbruch) << name;
        RemovePopup(0);
        DiscardPanel(p);
    }
}

TEST_F(Fenstertasten, ADimmedCancelButtonTakesNoEscape)
{
    // A window that dims its Cancel button while it works is not left by
    // the key either.
    const int p = LoadPanel(0, "paramet.uir", P_VENTPAR1);
    ASSERT_GT(p, 0);
    InstallPopup(p);
    // Dimmed only after the window is up, as a dialog does when it starts working.
    SetCtrlAttribute(p, P_VENTPAR1_ABBR_TASTE, Attr::Dimmed, 1);
    Pump();
    while (naechsterCommit(p) != 0) {
    }
    // The key's own result is left open; what counts is that no commit follows.
    UserKey(p, "Escape");
    EXPECT_EQ(naechsterCommit(p), 0);
    RemovePopup(0);
    DiscardPanel(p);
}

} // namespace
