// The controller-type dialog in a network whose cards differ in what they
// admit: node 2 offers the load-pressure limitation, the master does not.
// Each value goes to the card it belongs to, also when the card's selection
// fails on the wire, and OK and Cancel reach every card that got a write.
#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "resources/konfig.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Schreibrahmen.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace uitest;

namespace reglertypnetz_test
{

using ::MELDUNG_OK; // the card's message button, not a neighbour's of the same name

constexpr int GRUPPE_A_LESEN = 0xD0;
constexpr int ZUSATZ_0 = '!';
constexpr int MASTER = 0, KNOTEN = 2;

class ReglertypNetz : public Netzstrecke
{
  protected:
    void SetUp() override
    {
        Netzstrecke::SetUp();
        const emu::CardSpec kg = emu::networkCard(emu::cardSpec("QM4KG", ';'), false);
        ASSERT_TRUE(link.emu.setCard(std::make_unique<emu::ModelCard>(KNOTEN, kg)));
        alsIdentifiziert(kg, KNOTEN);
        sprache = 0;
        for (int slot : {0, 2, 5}) {
            reglertyp[slot] = {'0', '0'};
            achsAnzahl[slot] = achsAktiv[slot] = 1;
            // Both cards' sets say on: the master's from a file made for
            // another card, and each card holds it in RAM and EEPROM.
            regzufkt[slot] = {'1', '0', '0', '0', '0'};
            aufKarteSetzen(0, GRUPPE_A_LESEN, ZUSATZ_0, "1", 0, slot);
            link.emu.withCard(slot, [](emu::Card &c) { c.eeprom = c.image; });
        }
        INIT_NETZ_ACHSEN();
        nrAktA = NR_NETZ_ACHSE(KNOTEN, 0, 0);
        ASSERT_GE(ACHS_WECHSEL(0), 0);
        logNeu();
    }
    void logNeu()
    {
        link.emu.clearLog();
        knotenVorher = link.emu.addressedNode();
    }
    void TearDown() override
    {
        for (int slot : {0, 2, 5})
            regzufkt[slot] = {'0', '0', '0', '0', '0'};
        Netzstrecke::TearDown();
    }
    std::string zusatzAuf(int slot) { return aufKarte(0, GRUPPE_A_LESEN, ZUSATZ_0, 0, slot).value_or("?"); }
    int speicherungen(int slot)
    {
        int n = -1;
        link.emu.withCard(slot, [&](emu::Card &c) { n = c.eepromStores; });
        return n;
    }
    // Picks the master's axis in the axis ring.
    static Answer zumMaster()
    {
        return Do([](int p) {
            int i = -1;
            ASSERT_GE(GetIndexFromValue(p, P_REGLTYP_ACHSE, &i, NR_NETZ_ACHSE(MASTER, 0, 0)), 0);
            EXPECT_EQ(UserSetIndex(p, P_REGLTYP_ACHSE, i), 1);
        });
    }
    // Each group A write of function 0 by the node the master relayed it
    // to, as the wire carried it: "2:0" node 2 got '0'.
    std::string zusatzSchreiben() const { return NETZ_SCHREIBUNGEN(fromPc(), knotenVorher, 0xC0, ZUSATZ_0); }
    static constexpr int knotenBefehl = 0xC1; // the master's node selection
    int knotenVorher = -1;
};

// The caption drawn above a control: the panel's label that stands over it.
const QLabel *beschriftungUeber(int p, int ctrl)
{
    const QRect feld(CtrlInt(p, ctrl, Attr::Left), CtrlInt(p, ctrl, Attr::Top), CtrlInt(p, ctrl, Attr::Width),
                     CtrlInt(p, ctrl, Attr::Height));
    QWidget *flaeche = PanelWidget(p);
    for (const QLabel *l : flaeche->findChildren<QLabel *>())
        if (!l->property("vexoCtrl").isValid() && l->parentWidget() == flaeche && l->isVisibleTo(flaeche) &&
            l->geometry().bottom() < feld.top() && l->geometry().bottom() >= feld.top() - 4 &&
            l->geometry().left() < feld.right() && l->geometry().right() > feld.left())
            return l;
    return nullptr;
}

// In network mode the network control mode shows under its caption, in
// each language, centred on it; the axis ring keeps its own.
TEST_F(ReglertypNetz, TheNetworkControlModeShowsUnderItsCaption)
{
    const char *const beschriftung[] = {"Multi-Achsen\nGleichlauf", "Multi axes\nsynchronism",
                                        "Synchronisme\nmulti-axes"};
    const char *const mittelwert[] = {"Netz-Gleichlauf Mittelwert (Local Bus)",
                                      "Net synchronism average value (Local bus)",
                                      "Synchronisme par réseau, val. moyenne (Bus local)"};
    netzKonfig[16] = '2';
    for (int s : {0, 1, 2}) {
        sprache = s;
        SCOPED_TRACE(s);
        std::string text, wert;
        int mitteText = -1, mitteFeld = -2;
        ScriptAnswers({Do([&](int p) {
                           const QLabel *l = beschriftungUeber(p, P_REGLTYP_REGNET);
                           ASSERT_NE(l, nullptr) << "no caption over the network control mode";
                           text = l->text().toStdString();
                           mitteText = l->fontMetrics()
                                           .boundingRect(l->geometry(), int(l->alignment()), l->text())
                                           .center()
                                           .x();
                           mitteFeld = CtrlInt(p, P_REGLTYP_REGNET, Attr::Left) +
                                       CtrlInt(p, P_REGLTYP_REGNET, Attr::Width) / 2;
                           wert = CtrlText(p, P_REGLTYP_REGNET);
                           SaveScreenshot(p, std::string("reglertyp_netz_") +
                                                 (s == 0   ? "de"
                                                  : s == 1 ? "en"
                                                           : "fr") +
                                                 ".png");
                       }),
                       Press("ABBR_TASTE")});
        REGLERTYP();
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(text, beschriftung[s]);
        EXPECT_NEAR(mitteText, mitteFeld, 2) << "centred on the control";
        EXPECT_EQ(wert, mittelwert[s]);
    }
    sprache = 0;
}

// The edge case: the master does not admit function 0, so switching to it
// hides the box, clears the master's element 0 and sends that to the
// master; node 2, left behind, keeps its limitation on.
TEST_F(ReglertypNetz, SwitchingToACardWithoutTheFunctionClearsItOnThatCardOnly)
{
    int sichtbarVorher = -1, sichtbarNachher = -1;
    ScriptAnswers({Do([&](int p) { GetCtrlAttribute(p, P_REGLTYP_ZUSATZF_0, Attr::Visible, &sichtbarVorher); }),
                   zumMaster(), ruhen(),
                   Do([&](int p) { GetCtrlAttribute(p, P_REGLTYP_ZUSATZF_0, Attr::Visible, &sichtbarNachher); }),
                   Press("OK_TASTE")});
    REGLERTYP();
    EXPECT_EQ(sichtbarVorher, 1) << "node 2 offers the function";
    EXPECT_EQ(sichtbarNachher, 0);
    EXPECT_EQ(regzufkt[MASTER][0], '0');
    EXPECT_EQ(regzufkt[KNOTEN][0], '1');
    EXPECT_EQ(zusatzSchreiben(), "0:0") << SCHREIBRAHMEN_TEXT(fromPc());
    EXPECT_EQ(zusatzAuf(MASTER), "0");
    EXPECT_EQ(zusatzAuf(KNOTEN), "1") << "the card left behind holds its own value";
    EXPECT_EQ(speicherungen(MASTER), 1) << "the master's change stored";
    EXPECT_EQ(speicherungen(KNOTEN), 0) << "nothing written to node 2, nothing stored there";
}

// A write on each card, then OK or Cancel: each card that got one stores
// it, or drops it and holds what it held before the dialog.
TEST_F(ReglertypNetz, OkAndCancelReachEveryCardThatGotAWrite)
{
    for (const char *taste : {"OK_TASTE", "ABBR_TASTE"}) {
        SCOPED_TRACE(taste);
        link.emu.withCard(MASTER, [](emu::Card &c) { c.eepromStores = 0; });
        link.emu.withCard(KNOTEN, [](emu::Card &c) { c.eepromStores = 0; });
        ScriptAnswers({Press("ZUSATZF_0"), ruhen(), zumMaster(), ruhen(), Press(taste)});
        REGLERTYP();
        EXPECT_EQ(zusatzSchreiben(), "2:0 0:0") << SCHREIBRAHMEN_TEXT(fromPc());
        const bool ok = std::string(taste) == "OK_TASTE";
        EXPECT_EQ(speicherungen(MASTER), ok ? 1 : 0);
        EXPECT_EQ(speicherungen(KNOTEN), ok ? 1 : 0);
        EXPECT_EQ(zusatzAuf(MASTER), ok ? "0" : "1");
        EXPECT_EQ(zusatzAuf(KNOTEN), ok ? "0" : "1");
        EXPECT_EQ(regzufkt[KNOTEN][0], ok ? '0' : '1');
        // The next round starts from the cards' and the set's first state.
        for (int slot : {MASTER, KNOTEN}) {
            regzufkt[slot][0] = '1';
            aufKarteSetzen(0, GRUPPE_A_LESEN, ZUSATZ_0, "1", 0, slot);
            link.emu.withCard(slot, [](emu::Card &c) { c.eeprom = c.image; });
        }
        nrAktA = NR_NETZ_ACHSE(KNOTEN, 0, 0);
        ACHS_WECHSEL(0);
        logNeu();
    }
}

// The selection of a written card fails at OK, once and again: the user
// is told and that card's store is given up instead of going to the card
// still addressed; the current card stores its own, once.
TEST_F(ReglertypNetz, AStoreWhoseCardCannotBeSelectedIsToldAndGivenUp)
{
    link.emu.withCard(MASTER, [](emu::Card &c) { c.eepromStores = 0; });
    ScriptAnswers({Press("ZUSATZF_0"), ruhen(), zumMaster(), ruhen(), Do([this](int p) {
                       // Every try of the node's selection, none of the master's after it.
                       link.emu.addFault({.kind = emu::FaultKind::WrongEcho, .command = knotenBefehl, .times = 4});
                       ClearShownWindows();
                       UserCommit(p, P_REGLTYP_OK_TASTE);
                   }),
                   Answer("TASTE_NEIN"), Answer("TASTE_NEIN")});
    REGLERTYP();
    link.emu.clearFaults();
    ClearAnswers();
    EXPECT_EQ(speicherungen(MASTER), 1) << "the master stores once, its own";
    std::string meldungen;
    for (const auto &w : ShownWindows())
        meldungen += w.text;
    EXPECT_NE(meldungen.find("Die Verbindung"), std::string::npos) << "the user is told: " << meldungen;
}

// The master's selection under a wrong echo of its command: `mal` the
// answers hit (three: one selection failed, sent again after the
// resynchronisation), -1 every one. The cleared element lands on the
// master; a selection that stays wrong ends with the link error and the
// network off line, and the write never reaches node 2, left behind.
using ReglertypNetzSchnitt = Auswahlfall<ReglertypNetz>;

TEST_P(ReglertypNetzSchnitt, TheClearedFunctionLandsOnTheMasterOrNowhere)
{
    sprache = 1;
    const bool bleibt = immer();
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    std::vector<Answer> a{zumMaster()};
    if (bleibt)
        a.push_back(Press(MELDUNG_OK));
    a.insert(a.end(), {ruhen(), Press("OK_TASTE")});
    ScriptAnswers(a);
    REGLERTYP();
    const int getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    EXPECT_GT(getroffen, 0) << "the selection was hit";
    const bool gemeldet = LINKFEHLER_GEZEIGT();
    EXPECT_EQ(zusatzAuf(KNOTEN), "1") << "nothing lands on the card left behind";
    EXPECT_EQ(speicherungen(KNOTEN), 0);
    if (!bleibt) {
        // (The frames the wrong echoes broke off are no frames to decode.)
        EXPECT_EQ(zusatzAuf(MASTER), "0");
        EXPECT_EQ(speicherungen(MASTER), 1);
        EXPECT_FALSE(gemeldet);
        EXPECT_EQ(onlineFlag[MASTER], '1');
        return;
    }
    EXPECT_EQ(zusatzSchreiben(), "") << SCHREIBRAHMEN_TEXT(fromPc());
    EXPECT_TRUE(gemeldet) << "told in the user's language";
    EXPECT_EQ(onlineFlag[MASTER], '0') << "broken off";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, ReglertypNetzSchnitt, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace reglertypnetz_test
