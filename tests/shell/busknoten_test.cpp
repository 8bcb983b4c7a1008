// The fieldbus node window against the emulated card through the serial
// layer: the node rules, the internal bus of a network card, the external
// bus of an older card with its live states, and Send and Read for a card
// that is not on line yet.
#include "shell/Busknoten.h"
#include "shell/BusknotenIntern.h"

#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "emulator/Busknoten.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/hilfe.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Netzstrecke.h"

using namespace uitest;

namespace
{

// Goes with 0x21 or 0x22 into aufKarte and aufKarteSetzen to reach the bus values held on the
// card.
constexpr int BUS = 0xBB;

TEST(BusknotenRegeln, AddressAndNetworkIdRules)
{
    // One row is one call of the rule function. With welche 0 the address is judged first and the
    // network ID only if the address passes: a master with address 0 and ID 2 is refused for its
    // ID. With 1 only the ID is judged, and with 2 nothing is.
    struct Fall {
        bool netz;
        int bus;
        bool online;
        char rolle, extern_;
        int adresse, id, welche;
        const char *meldung; // German; "" accepted
    };
    // The rows with netz set expect the wording for a chosen controller, the others that for a
    // connected one. In both, role '2' must have 0 and role '1' must not; in a network 'X' is
    // judged like '1'. Off line the zeros pass that are refused on line, as the two rows with role
    // '1' and welche 1 show.
    const Fall faelle[] = {
        {true, 0, true, '2', 'A', 0, 0, 0, ""},
        {true, 0, true, '2', 'A', 3, 0, 0, "Der gewählte Achsregler ist ein 'Master'.\nNur die Knotenadresse gleich Null ist zugelassen !"},
        {true, 0, true, '1', 'A', 0, 4, 0, "Der gewählte Achsregler ist ein 'Slave'.\nEine Knotenadresse gleich Null ist nicht zugelassen !"},
        {true, 0, true, 'X', 'A', 0, 4, 0, "Der gewählte Achsregler ist ein 'Slave'.\nEine Knotenadresse gleich Null ist nicht zugelassen !"},
        {true, 1, true, '2', 'C', 0, 0, 0, "Eine Knotenadresse gleich Null ist nicht zugelassen !"},
        {false, 0, false, '0', 'A', 0, 0, 0, ""},
        {false, 0, true, '2', 'A', 1, 0, 0, "Der angeschlossene Achsregler ist ein 'Master'.\nNur die Knotenadresse gleich Null ist zugelassen !"},
        {false, 0, true, '1', 'A', 0, 3, 0, "Der angeschlossene Achsregler ist ein 'Slave'.\nEine Knotenadresse gleich Null ist nicht zugelassen !"},
        {false, 0, true, '0', 'A', 5, 3, 0, "Der angeschlossene Achsregler verfügt nicht\nüber einen internen ZOR-CAN Bus !"},
        {false, 1, true, '1', 'B', 0, 0, 0, "Eine Knotenadresse gleich Null ist nicht zugelassen !"},
        {false, 1, true, '1', 'B', 7, 0, 0, ""},
        {false, 1, true, '1', 'C', 7, 0, 0, "Die angeschlossene Karte verfügt nicht\nüber einen externen Busknoten"},
        // The network ID, after an accepted address or alone.
        {true, 0, true, '2', 'A', 0, 2, 0, "Der gewählte Achsregler ist ein 'Master'.\nNur die Identnummer gleich Null ist zugelassen !"},
        {true, 0, true, '1', 'A', 4, 0, 1, "Der gewählte Achsregler ist ein 'Slave'.\nEine ID-Nummer gleich Null ist nicht zugelassen !"},
        {false, 0, false, '1', 'A', 0, 0, 1, ""},
        {false, 0, true, '2', 'A', 0, 1, 1, "Der angeschlossene Achsregler ist ein 'Master'.\nNur die Identnummer gleich Null ist zugelassen !"},
        {false, 0, true, '1', 'A', 0, 0, 1, "Der angeschlossene Achsregler ist ein 'Slave'.\nEine ID-Nummer gleich Null ist nicht zugelassen !"},
        {false, 0, true, '1', 'A', 3, 3, 1, ""},
        {false, 1, true, '1', 'B', 0, 0, 1, ""}, // the external bus has no network ID
        {false, 0, true, '1', 'A', 0, 0, 2, ""}, // no such check
    };
    for (const Fall &f : faelle) {
        BusknotenLage l;
        l.netz = f.netz;
        l.bus = f.bus;
        l.online = f.online;
        l.rolle = f.rolle;
        l.externerBus = f.extern_;
        l.adresse = f.adresse;
        l.netzId = f.id;
        // The rule returns a pointer to a text in several languages, or null when the values are
        // accepted.
        const Text3 *t = BUSKNOTEN_VERSTOSS(l, f.welche);
        SCOPED_TRACE(testing::Message() << f.netz << f.bus << f.online << f.rolle << f.extern_ << f.adresse << "/"
                                        << f.id << " " << f.welche);
        // Null is turned into an empty string so that accepted and refused rows share one
        // comparison; index 0 is the German text.
        EXPECT_EQ(t ? std::string((*t)[0]) : std::string(), f.meldung);
    }
}

// Opens the node window on slot 0 with known values on the PC side. The derived fixtures change
// the card or the slot's state and keep the rest.
class Busknoten : public KartenStrecke
{
  protected:
    // The default argument lets TEST_F build the fixture without arguments, while a derived class
    // can hand in another card.
    explicit Busknoten(emu::CardSpec spec = emu::networkCard(emu::cardSpec("QM4KK", ';'), false))
        : KartenStrecke(std::move(spec))
    {
    }
    void SetUp() override
    {
        KartenStrecke::SetUp();
        sprache = 1;
        // Bus choice 0 is the internal bus and 1 the external one. The same number is the second
        // index of b_adresse, so the internal address starts at 3 and the external one at 5.
        b_busWahl = 0;
        b_adresse[0] = {3, 5};
        b_netzID[0] = 4;
        // Drops the traffic of the connection setup, so that later checks of the log see only what
        // the window sent.
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        KartenStrecke::TearDown();
    }
};

TEST_F(Busknoten, InternalBusOfAnOnLineSlave)
{
    for (int s : {0, 1}) {
        sprache = s;
        // The step runs while BUSKNOTEN_INFO holds the window open. It ends by pressing Cancel,
        // without which the call would not return.
        ScriptAnswers({Do([s](int p) {
            EXPECT_EQ(CtrlText(p, P_BUSINFO_BUSTYP), "ZOR-CAN");
            EXPECT_EQ(CtrlInt(p, P_BUSINFO_SENDEN_TASTE, Attr::Visible), 0) << "the card is on line";
            EXPECT_EQ(CtrlInt(p, P_BUSINFO_WD_STAT, Attr::Visible), 0);
            EXPECT_EQ(CtrlInt(p, P_BUSINFO_QM4_ID_NR, Attr::Visible), 1);
            EXPECT_TRUE(SaveScreenshot(p, s == 0 ? "busknoten_intern_de.png" : "busknoten_intern_en.png"));
            EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
        })});
        EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    }
    sprache = 1;
    link.emu.clearLog();
    // A new address goes to the card; the notice comes once; a slave's ID 0 is refused.
    ScriptAnswers({TypeInto("KNOTADRESSE", "7"), PressKey("Return"), ruhen(), Press("OK_TASTE").On("P_MELD_OK"),
                   weiter(), TypeInto("KNOTADRESSE", "8"), PressKey("Return"), ruhen(), weiter(),
                   TypeInto("QM4_ID_NR", "0"), PressKey("Return"), ruhen(), MELDUNG_OK, weiter(),
                   Do([](int p) {
                       // Starts at a value the control cannot be expected to hold, so a failed
                       // read does not pass for the old ID.
                       int v = -1;
                       GetCtrlVal(p, P_BUSINFO_QM4_ID_NR, &v);
                       EXPECT_EQ(v, 4) << "the old ID is back";
                       EXPECT_TRUE(Commit(p, "OK_TASTE"));
                   }),
                   Press("OK_TASTE")});
    EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    // The PC and the card must agree on the last address entered, while the refused ID 0 has left
    // the earlier 4 in place.
    EXPECT_EQ(b_adresse[0][0], 8);
    EXPECT_EQ(b_netzID[0], 4);
    // A value missing on the card becomes "?", so the check fails with a readable text instead of
    // throwing.
    EXPECT_EQ(aufKarte(0, BUS, 0x22, 0).value_or("?"), "8") << "the address of bus 0 on the card";
    EXPECT_EQ(datenGeaendert[0], '1');
    int notizen = 0;
    for (const auto &w : ShownWindows())
        notizen += w.panel == "P_MELD_OK";
    EXPECT_EQ(notizen, 1);
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "The connected axis controller is a 'Slave'.\nAn ID Number of zero is not admitted !");
    // Two addresses were sent but stored once, so the entries themselves do not write to the
    // EEPROM.
    EXPECT_EQ(karte().eepromStores, 1);
}

// Three reasons not to open the window at all. Each one shows a message and makes the call return
// 1 instead of 0.
TEST_F(Busknoten, OpeningRefusals)
{
    versionNr[0] = '8';
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(BUSKNOTEN_INFO(), 1);
    EXPECT_EQ(LastMessage()->text, "The connected axis controller doesn't\nprovide an internal ZOR-CAN bus !");
    versionNr[0] = '1';
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(BUSKNOTEN_INFO(), 1);
    EXPECT_EQ(LastMessage()->text, "The connected axis controller doesn't support a bus port");
    // Puts back the version the card was set up with, so that the third refusal comes from the
    // external bus and the 'A' at index 9 of the configuration, not from the version.
    versionNr[0] = ';';
    b_busWahl = 1;
    hwKonfig[0][9] = 'A';
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(BUSKNOTEN_INFO(), 1);
    EXPECT_EQ(LastMessage()->text, "The connected axis controller doesn't provide a bus port");
    EXPECT_EQ(LastMessage()->icon, 3);
    // The log was cleared in SetUp and is still empty: the refusals are decided from what the PC
    // holds, without asking the card.
    EXPECT_EQ(fromPc(), "");
}

// The same fixture with a card of version '7' that is not turned into a network card; zustaende
// changes its bus states, even while the window is open.
class AlterBusknoten : public Busknoten
{
  protected:
    AlterBusknoten() : Busknoten(emu::cardSpec("QM4KK", '7')) {}
    void zustaende(const emu::BusStates &z)
    {
        // The cast to a reference throws if the wired card is of another kind, so a wrong setup
        // ends the test instead of being ignored.
        link.emu.withCard(emu::Emulator::WIRED,
                          [&](emu::Card &c) { emu::setBusStates(dynamic_cast<emu::ModelCard &>(c), z); });
    }
};

TEST_F(AlterBusknoten, ExternalBusShowsItsStatesLive)
{
    b_busWahl = 1;
    for (int s : {1, 0}) {
        sprache = s;
        // The card has no EEPROM image to reload here: its values are set anew.
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            emu::setExternalBus(dynamic_cast<emu::ModelCard &>(c), "Profibus", 9, "0815");
        });
        // Set before the window opens, so the first scripted step already finds these states.
        zustaende({"ok", "wait prm", "12M"});
        // Capturing by reference is sound here, because BUSKNOTEN_INFO uses up the steps before
        // this turn of the loop ends.
        ScriptAnswers({ruhen(), Do([&](int p) {
                           EXPECT_EQ(CtrlText(p, P_BUSINFO_BUSTYP), "Profibus");
                           EXPECT_EQ(CtrlText(p, P_BUSINFO_ID_NR), "0815");
                           EXPECT_EQ(CtrlText(p, P_BUSINFO_DP_STAT), "wait prm");
                           int v = 0;
                           GetCtrlVal(p, P_BUSINFO_KNOTADRESSE, &v);
                           EXPECT_EQ(v, 9);
                           EXPECT_EQ(CtrlInt(p, P_BUSINFO_QM4_ID_NR, Attr::Visible), 0);
                           EXPECT_TRUE(SaveScreenshot(p, s == 0 ? "busknoten_extern_de.png" : "busknoten_extern_en.png"));
                           // The states change behind the open window. The next step expects the
                           // new texts without any key pressed, so they can only come from the
                           // window's own reading.
                           zustaende({"timeout", "data exch", "12M"});
                       }),
                       ruhen(), ruhen(), Do([](int p) {
                           EXPECT_EQ(CtrlText(p, P_BUSINFO_WD_STAT), "timeout") << "read on idle turns";
                           EXPECT_EQ(CtrlText(p, P_BUSINFO_DP_STAT), "data exch");
                           // An address of 0 cannot be entered on the external bus.
                           EXPECT_TRUE(Type(p, "KNOTADRESSE", "0"));
                           EXPECT_TRUE(KeyOn(p, "Return"));
                       }),
                       ruhen(), Press("ABBR_TASTE")});
        EXPECT_EQ(BUSKNOTEN_INFO(), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        // The 0 typed above arrived on the card as 1.
        EXPECT_EQ(aufKarte(0, BUS, 0x21).value_or("?"), "1") << "the least address of the external bus";
        // Three values meet here: the card began with 9, the entry made it 1, and the PC held 5
        // before the window opened. Only the 5 may remain on the PC.
        EXPECT_EQ(b_adresse[0][1], 5) << "Cancel puts back what the PC held";
        // Cancel makes the card reload its stored values, once per window; clearing the log below
        // keeps the count separate for each language.
        EXPECT_EQ(received(LOAD_FROM_EEPROM), 1);
        link.emu.clearLog();
    }
}

class OfflineBusknoten : public Busknoten
{
  protected:
    void SetUp() override
    {
        Busknoten::SetUp();
        // These follow the base SetUp because they override the state of slot 0 that it leaves.
        // The card stays wired, only the PC regards the slot as off line.
        onlineFlag[0] = '0';
        kartentyp[0] = "";
        hwKonfig[0] = "010100111A20XXXX";
    }
};

TEST_F(OfflineBusknoten, SendSetsUpTheWiredCardAndLeavesTheSlotOffline)
{
    // Both differ from the 3 and 4 of the fixture, so the checks on the card cannot be met by
    // values that were there before.
    b_adresse[0][0] = 6;
    b_netzID[0] = 9;
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_BUSINFO_SENDEN_TASTE, Attr::Visible), 1);
                       EXPECT_EQ(CtrlInt(p, P_BUSINFO_LESEN_TASTE, Attr::Visible), 1);
                       EXPECT_TRUE(SaveScreenshot(p, "busknoten_offline_en.png"));
                       EXPECT_TRUE(Commit(p, "SENDEN_TASTE"));
                   }),
                   Press("OK_TASTE").On("P_MELD_OK"), weiter(), Press("OK_TASTE")});
    EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(meldungen(), std::vector<std::string>{}) << "no failure";
    // Read from the emulated card itself, not from the PC's copy, so it proves that the ID was
    // transferred.
    EXPECT_EQ(karte().netzId, 9) << "the card answers as node 9";
    EXPECT_EQ(aufKarte(0, BUS, 0x22, 0).value_or("?"), "6");
    EXPECT_EQ(karte().eepromStores, 1) << "OK connects again to store";
    // Send and OK both talk to the card, yet flag, card type and configuration of the slot must
    // come out exactly as SetUp left them.
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(kartentyp[0], "");
    EXPECT_EQ(hwKonfig[0], "010100111A20XXXX");
}

TEST_F(OfflineBusknoten, ReadOfAnInvalidNetworkIdGivesFifteen)
{
    // With 20 and 12 on the card, Read reports the invalid network ID. The window then shows 15 as
    // the ID but takes over the address 12 unchanged.
    aufKarteSetzen(0, BUS, 0x21, "20");
    aufKarteSetzen(0, BUS, 0x22, "12", 0);
    ScriptAnswers({Press("LESEN_TASTE"), MELDUNG_OK, weiter(), Do([](int p) {
                       int v = 0;
                       GetCtrlVal(p, P_BUSINFO_QM4_ID_NR, &v);
                       EXPECT_EQ(v, 15);
                       // The variable still holds 15 from the read before, so a failed read would
                       // not pass as 12.
                       GetCtrlVal(p, P_BUSINFO_KNOTADRESSE, &v);
                       EXPECT_EQ(v, 12);
                       EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
                   })});
    EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().front(), "The connected regulator has an invalid network ID\nor an invalid ZOR-CAN "
                                   "network adress !\nPlease justify and send again.");
    // The 15 was only in the window; Cancel returns to the 4 set in SetUp.
    EXPECT_EQ(b_netzID[0], 4) << "Cancel puts the entry value back";
    EXPECT_EQ(onlineFlag[0], '0');
}

} // namespace

namespace
{

TEST_F(Busknoten, RestartNoticeInEachLanguage)
{
    // The notice is called directly here, without the node window, so the test loads the panel
    // itself and uses it for three calls before discarding it.
    const int panel = LoadPanel(0, "hilfe.uir", P_MELD_OK);
    ASSERT_GT(panel, 0);
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Do([s](int p) {
            const std::string text = CtrlText(p, P_MELD_OK_TEXTMSG);
            // Searching backwards from position 0 can only match at the very start, so this tests
            // the beginning of the text.
            EXPECT_EQ(text.rfind(s == 0 ? "Wenn der angeschlossene" : "If the connected", 0), 0u);
            // The English search text spans a line break, so it also fixes where that line wraps.
            EXPECT_NE(text.find(s == 0 ? "OffLine Modus" : "mode\nOff Line"), std::string::npos);
            EXPECT_EQ(GetActiveCtrl(p), P_MELD_OK_OK_TASTE);
            EXPECT_TRUE(SaveScreenshot(p, s == 0 ? "busknoten_hinweis_de.png" : "busknoten_hinweis_en.png"));
            EXPECT_TRUE(Commit(p, "OK_TASTE"));
        })});
        // The second argument decides on the off-line paragraph: 1 includes it, 0 leaves it out.
        EXPECT_EQ(BUSKNOTEN_MITTEILUNG(panel, 1), 0);
    }
    // Without the off-line paragraph the ID paragraph follows the restart note.
    ScriptAnswers({Do([](int p) {
        // The loop ended with the language at 1, so the English words are the ones to look for.
        EXPECT_EQ(CtrlText(p, P_MELD_OK_TEXTMSG).find("Off Line"), std::string::npos);
        EXPECT_NE(CtrlText(p, P_MELD_OK_TEXTMSG).find("Net ID Nr."), std::string::npos);
        EXPECT_TRUE(Commit(p, "OK_TASTE"));
    })});
    EXPECT_EQ(BUSKNOTEN_MITTEILUNG(panel, 0), 0);
    DiscardPanel(panel);
}

// Several cards behind a master, with node 5 as the one to choose. Its address 7 and ID 5 differ,
// so a mix-up of the two controls would show.
class NetzBusknoten : public Netzstrecke
{
  protected:
    void SetUp() override
    {
        Netzstrecke::SetUp();
        sprache = 1;
        b_busWahl = 0;
        b_adresse[5][0] = 7;
        b_netzID[5] = 5;
        link.emu.clearLog();
    }
    void TearDown() override
    {
        sprache = 0;
        Netzstrecke::TearDown();
    }
};

TEST_F(NetzBusknoten, TheRingChoosesANodeBehindTheMaster)
{
    ScriptAnswers({Do([](int p) {
        EXPECT_EQ(CtrlInt(p, P_BUSINFO_ACHSE, Attr::Visible), 1);
        EXPECT_EQ(GetActiveCtrl(p), P_BUSINFO_ACHSE);
        int index = -1;
        // The ring is searched by the value that stands for node 5, so the test does not depend on
        // the order of its entries. A failed ASSERT leaves only this step; the steps after it
        // still run.
        ASSERT_EQ(GetIndexFromValue(p, P_BUSINFO_ACHSE, &index, NR_NETZ_ACHSE(5, 0, 0)), 0);
        EXPECT_EQ(UserSetIndex(p, P_BUSINFO_ACHSE, index), 1);
    }),
                   weiter(), Do([this](int p) {
                       EXPECT_EQ(QM4_nummer, 5);
                       // The PC's choice and the node the emulator has selected are checked
                       // separately, since the first could change without the second.
                       EXPECT_EQ(link.emu.addressedNode(), 5) << "the master relays to node 5";
                       int v = 0;
                       GetCtrlVal(p, P_BUSINFO_KNOTADRESSE, &v);
                       EXPECT_EQ(v, 7);
                       GetCtrlVal(p, P_BUSINFO_QM4_ID_NR, &v);
                       EXPECT_EQ(v, 5);
                       // A connected network owns the on-line cards' addresses.
                       EXPECT_EQ(CtrlInt(p, P_BUSINFO_KNOTADRESSE, Attr::CtrlMode), MODE_INDICATOR);
                       EXPECT_EQ(CtrlInt(p, P_BUSINFO_SENDEN_TASTE, Attr::Visible), 0);
                       EXPECT_TRUE(SaveScreenshot(p, "busknoten_netz_en.png"));
                       EXPECT_TRUE(Commit(p, "OK_TASTE"));
                   })});
    EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    // The master is the card that stays addressed if a selection fails, so the store count of both
    // cards is checked.
    EXPECT_EQ(karte(5).eepromStores, 1) << "OK stores in the chosen node";
    EXPECT_EQ(karte(0).eepromStores, 0);
}

// The node chosen in the ring while its selection's echo is wrong: once, it
// is sent again and OK stores in that node; always, the link error is shown
// and the node broken off, and OK stores in no card, least of all in the
// master left addressed.
using NetzBusknotenAuswahl = Auswahlfall<NetzBusknoten>;

TEST_P(NetzBusknotenAuswahl, OkStoresInTheChosenNodeOrInNoCard)
{
    // The test parameter decides how often the echo is wrong; immer() tells the branches below
    // whether it stays wrong for good.
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    std::vector<Answer> a = KNOTEN_IM_RING(P_BUSINFO_ACHSE, 5, immer());
    // OK is queued only once node 5 is the chosen card, as an earlier press could come before the
    // repeated selection is through. If the fault is permanent that moment never comes, so the
    // wait ends at once. Naming P_BUSINFO keeps the press away from the link error window.
    a.push_back(wartenBis([this](int) { return immer() || gewaehlteKarte == 5; },
                          [] { ScriptAnswers({Press("OK_TASTE").On("P_BUSINFO")}); }));
    ScriptAnswers(a);
    EXPECT_EQ(BUSKNOTEN_INFO(), 0);
    // Taken before clearFaults, which removes the faults the count belongs to.
    const int getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    EXPECT_EQ(PendingAnswers(), 0);
    // Without a hit the selection would have gone through undisturbed and the checks below would
    // prove nothing about the fault.
    EXPECT_GT(getroffen, 0) << "the selection was hit";
    EXPECT_EQ(karte(0).eepromStores, 0) << "never the master left addressed";
    if (!immer()) {
        EXPECT_EQ(link.emu.addressedNode(), 5) << "sent again and confirmed";
        EXPECT_EQ(karte(5).eepromStores, 1);
        EXPECT_FALSE(LINKFEHLER_GEZEIGT());
        return;
    }
    // The permanent case: after the failed selection OK must leave the EEPROM of both the chosen
    // node and the master untouched.
    EXPECT_TRUE(LINKFEHLER_GEZEIGT()) << "told in the user's language";
    EXPECT_EQ(karte(5).eepromStores, 0);
    EXPECT_EQ(onlineFlag[5], '0') << "the node broken off";
}

// Runs the test once for each case of AUSWAHL_FAELLE and lets AUSWAHL_FALLNAME form the case's
// name in the test report.
INSTANTIATE_TEST_SUITE_P(Auswahl, NetzBusknotenAuswahl, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
