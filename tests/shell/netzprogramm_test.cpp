// Programming a card behind the master in a connected network through the
// On Line / Off Line window, against a network of emulated cards: the node
// reached through the master holds the PC's set value for value, and the
// master and the other node keep theirs; a set copied in the PC from one
// node's slot to another's arrives on the other node; a node chosen in the
// window whose selection fails is selected on the retry or shown as failed.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/Parameterkopie.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "shell/Kartenprogramm.h"
#include "shell/Vexo.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Knotenwahl.h"
#include "tests/support/Satzwerte.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

constexpr int MASTER = 0, KNOTEN = 2, ANDERER = 5;

using Bild = std::array<emu::AxisImage, 2>;

// Every parameter-group value card a holds is card b's at the same place;
// how many a holds.
int gleicheGruppen(const Bild &a, const Bild &b)
{
    int werte = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        for (const auto &[key, gruppe] : a[k])
            for (const auto &[code, text] : gruppe.texts)
                if (key >= PARA_GRP_A_TO_PC && key <= 0xDF) {
                    ++werte;
                    const auto g = b[k].find(key);
                    const bool da = g != b[k].end() && g->second.texts.count(code) == 1;
                    EXPECT_TRUE(da && g->second.texts.at(code) == text)
                        << "axis " << k << " group " << std::hex << key << " code " << code << ": " << text;
                }
    return werte;
}

class Netzknoten : public Kartenstart
{
  protected:
    Netzknoten() : Kartenstart(MODELLNETZ({MASTER, KNOTEN, ANDERER}, emu::cardSpec("QM4KG", ';'))) {}
    void SetUp() override
    {
        Kartenstart::SetUp();
        // The nodes hold the valid set the master was given.
        const Bild vorgabe = bild(MASTER);
        for (int id : {KNOTEN, ANDERER})
            link.emu.withCard(id, [&](emu::Card &c) { c.image = vorgabe; });
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
        ASSERT_EQ(netzOnline, 1) << "the wired master connects its network at start";
        ClearShownWindows();
    }
    Bild bild(int id)
    {
        Bild b;
        link.emu.withCard(id, [&](emu::Card &c) { b = c.image; });
        return b;
    }
    template <class F> auto mitKarte(int id, F f)
    {
        decltype(f(std::declval<emu::Card &>())) r{};
        link.emu.withCard(id, [&](emu::Card &c) { r = f(c); });
        return r;
    }
    // The card's parameter groups and record emptied: it answers the fill
    // text everywhere until the PC writes them again.
    void leeren(int id)
    {
        link.emu.withCard(id, [](emu::Card &c) {
            for (auto &achse : c.image)
                for (auto &[key, gruppe] : achse)
                    if ((key >= PARA_GRP_A_TO_PC && key <= 0xDF) || key == PARAM_INFO_TO_PC)
                        gruppe.texts.clear();
        });
    }
    std::string alleMeldungen() const
    {
        std::string s;
        for (const auto &m : meldungen())
            s += "[" + m + "] ";
        return s;
    }
    // The answers that choose the network axis of the node's first axis in
    // the window's ring and press a button there.
    static std::vector<Answer> knotenUnd(const char *taste, int id = KNOTEN)
    {
        return {knotenWaehlen(id), Press(taste).On("P_ACHS_1")};
    }
    // The answer that chooses the network axis of the node's first axis.
    static Answer knotenWaehlen(int id = KNOTEN) { return achseImOnlineFenster(id); }
};

// In the window, one visit: take the node's set over, take the node off
// line, change the set in the PC and empty the card, program it, and take
// the node's memory over again. The off-line button is enabled only once
// an action has ended: pressing it is the step that waits for the action
// (a click during a read is dropped).
TEST_F(Netzknoten, ANodeIsProgrammedThroughTheMasterValueForValue)
{
    const int n = NR_NETZ_ACHSE(KNOTEN, 0, 0);
    std::vector<std::string> pcSatz;
    Bild master, anderer, knoten;
    const Answer offLine = Press("TASTE_OFF").On("P_ACHS_1");
    std::vector<Answer> a = knotenUnd("TASTE_UEB");
    a.insert(a.end(), {offLine, JA, Do([&](int) {
                           achsname[static_cast<std::size_t>(n)] = "Knoten";
                           par_datei[KNOTEN] = "knoten.par";
                           pcSatz = SATZ_VON(KNOTEN);
                           leeren(KNOTEN);
                           master = bild(MASTER);
                           anderer = bild(ANDERER);
                       }),
                       Press("TASTE_PR").On("P_ACHS_1"), JA, offLine, JA, Do([&](int) {
                           knoten = bild(KNOTEN);
                           datenGeaendert[KNOTEN] = '0';
                       }),
                       Press("TASTE_UEB").On("P_ACHS_1"), offLine, "TASTE_NEIN", Do([](int) {}),
                       Press("TASTE_ABBR").On("P_ACHS_1")});
    ScriptAnswers(a);
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    EXPECT_EQ(PendingAnswers(), 0) << alleMeldungen();
    ClearAnswers();
    EXPECT_EQ(QM4_nummer, KNOTEN);
    EXPECT_EQ(onlineFlag[KNOTEN], '1');
    EXPECT_EQ(netzOnline, 1);
    EXPECT_EQ(mitKarte(KNOTEN, [](emu::Card &c) { return c.eepromStores; }), 1);
    EXPECT_EQ(link.emu.value(KNOTEN, 0, PARAM_INFO_TO_PC, 0x23), "Knoten");
    EXPECT_EQ(link.emu.value(KNOTEN, 0, PARAM_INFO_TO_PC, 0x22), "knoten.par");
    EXPECT_TRUE(bild(MASTER) == master) << "the master only relays";
    EXPECT_TRUE(bild(ANDERER) == anderer) << "the other node is not written";

    // What arrived is the set the master holds (the node's before it was emptied).
    EXPECT_GT(gleicheGruppen(knoten, master), 50);

    // Value for value: the node's memory taken over into a PC set of defaults.
    const std::vector<std::string> gelesen = SATZ_VON(KNOTEN);
    ASSERT_EQ(gelesen.size(), pcSatz.size());
    for (std::size_t i = 0; i < pcSatz.size(); ++i)
        EXPECT_EQ(gelesen[i], pcSatz[i]);
}

// The set of one node copied in the PC to the slot of another and
// programmed there: the second node's memory holds what the first one's
// does, value for value.
TEST_F(Netzknoten, ACopiedSetArrivesOnTheOtherNode)
{
    Bild quelle, ziel;
    link.emu.setValue(KNOTEN, 0, PARAM_INFO_TO_PC, 0x23, "Quelle");
    const Answer offLine = Press("TASTE_OFF").On("P_ACHS_1");
    std::vector<Answer> a = knotenUnd("TASTE_UEB");
    a.insert(a.end(), {offLine, "TASTE_NEIN", Do([&](int) {
                           EXPECT_EQ(PARAMETER_KOPIEREN(ANDERER, KNOTEN), 0);
                           leeren(ANDERER);
                           quelle = bild(KNOTEN);
                       })});
    for (const Answer &b : knotenUnd("TASTE_PR", ANDERER))
        a.push_back(b);
    a.insert(a.end(), {JA, offLine, "TASTE_NEIN", Do([&](int) { ziel = bild(ANDERER); }),
                       Press("TASTE_ABBR").On("P_ACHS_1")});
    ScriptAnswers(a);
    EXPECT_EQ(ACHSR_NEU_JA_NEIN_1(), 0) << alleMeldungen();
    EXPECT_EQ(PendingAnswers(), 0) << alleMeldungen();
    ClearAnswers();
    EXPECT_EQ(QM4_nummer, ANDERER);
    EXPECT_EQ(onlineFlag[ANDERER], '1');
    EXPECT_EQ(mitKarte(ANDERER, [](emu::Card &c) { return c.eepromStores; }), 1);
    EXPECT_EQ(link.emu.value(ANDERER, 0, PARAM_INFO_TO_PC, 0x23), "Quelle") << "the axis name copied";
    EXPECT_GT(gleicheGruppen(ziel, quelle), 50);
}

// The node's axis chosen in the window's ring while the selection's echo
// is wrong: once, the selection is sent again after the resynchronisation
// and the node is the addressed one; always, the link error is shown and
// the node broken off, never taken as selected.
using NetzknotenAuswahl = Auswahlfall<Netzknoten>;

TEST_P(NetzknotenAuswahl, TheChosenNodeIsSelectedOrTheFailureShown)
{
    sprache = 1;
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    std::vector<Answer> a{knotenWaehlen()};
    if (immer())
        a.push_back(Press(MELDUNG_OK));
    // The window is left once the selection has settled: a press during the
    // resynchronisation would break its wait off.
    a.push_back(wartenBis([&](int) { return immer() || gewaehlteKarte == KNOTEN; },
                          [] { ScriptAnswers({Press("TASTE_ABBR").On("P_ACHS_1")}); }, 60));
    ScriptAnswers(a);
    ACHSR_NEU_JA_NEIN_1();
    ClearAnswers();
    const int adressiert = link.emu.addressedNode();
    const int getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    EXPECT_GT(getroffen, 0) << "the selection was hit";
    EXPECT_EQ(QM4_nummer, KNOTEN);
    if (!immer()) {
        EXPECT_EQ(adressiert, KNOTEN) << "sent again and confirmed";
        EXPECT_EQ(gewaehlteKarte, KNOTEN);
        EXPECT_FALSE(LINKFEHLER_GEZEIGT()) << alleMeldungen();
        EXPECT_EQ(netzOnline, 1);
        return;
    }
    EXPECT_TRUE(LINKFEHLER_GEZEIGT()) << "told in the user's language: " << alleMeldungen();
    EXPECT_NE(gewaehlteKarte, KNOTEN) << "never taken as selected";
    EXPECT_EQ(onlineFlag[KNOTEN], '0') << "the node broken off";
    EXPECT_EQ(netzOnline, 1) << "the rest of the network stays connected";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, NetzknotenAuswahl, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
