// The card identification window against the emulated card through the
// serial layer: the view of an on-line and an offline card, and the service
// edit of an offline card's type and hardware configuration in the card.
#include "shell/Kartenkennung.h"

#include "communication/Befehle.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/hilfe.h"
#include "shell/Hauptmenue.h"
#include "shell/ServicecodeDatei.h"
#include "tests/support/Servicecodeeigner.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Schreibrahmen.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

// Passed to aufKarte() by aufDerKarte() as the group of values to look in; the type is read there
// under code 0x20 and the hardware configuration under 0x23.
constexpr int VERSION = 0xB6;

TEST(KartenkennungRegeln, EventsPendingTogether)
{
    // Numbers made up for this test: the function is told which one means Cancel by its second
    // argument, so the rule can be checked without opening a window.
    constexpr int ABBR = 8, OK = 7, TYP = 3, HW = 6;
    EXPECT_EQ(KENNUNG_EREIGNISSE({TYP, HW}, ABBR), (std::vector<int>{TYP, HW})) << "both, in order";
    EXPECT_EQ(KENNUNG_EREIGNISSE({TYP, OK}, ABBR), (std::vector<int>{TYP, OK}));
    // Cancel wins wherever it stands in the list: {6, 8} gives {8} here, and {8, 3} gives {8} in
    // the next case. Without Cancel the list comes back whole and in its order.
    EXPECT_EQ(KENNUNG_EREIGNISSE({HW, ABBR}, ABBR), (std::vector<int>{ABBR})) << "Cancel undoes the rest";
    EXPECT_EQ(KENNUNG_EREIGNISSE({ABBR, TYP}, ABBR), (std::vector<int>{ABBR}));
    EXPECT_EQ(KENNUNG_EREIGNISSE({OK}, ABBR), (std::vector<int>{OK}));
    EXPECT_TRUE(KENNUNG_EREIGNISSE({}, ABBR).empty());
}

// Sets up one emulated card, a service code file of its own and the program's globals. A service
// test calls offlineImServicemodus(), starts its script with kennwort(), appends its own steps and
// then runs KARTENVERSION(), which works through them before it returns.
class Kartenkennung : public KartenStrecke
{
  protected:
    explicit Kartenkennung(emu::CardSpec spec = emu::cardSpec("QM4KK", ';')) : KartenStrecke(std::move(spec)) {}
    EigeneServicecodes eigeneCodes;
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path ordner = fs::temp_directory_path() / ("vexo_kk_" + std::to_string(::getpid()));

    void SetUp() override
    {
        KartenStrecke::SetUp();
        fs::create_directories(ordner);
        fs::permissions(ordner, fs::perms(0755)); // a folder only its owner writes
        // The same path goes to SERVICECODE_SETZEN below, so the password that kennwort() types is
        // the one stored here and no code file of the machine is needed.
        setenv("VEXO_SERVICECODES", (ordner / "codes").c_str(), 1);
        std::string w = "Karte";
        ASSERT_EQ(0, SERVICECODE_SETZEN(ordner / "codes", "card-identification", w, 1000));
        // English, because the message texts in the tests below are compared word for word; the
        // view test sets its language itself.
        sprache = 1;
        serviceFreigabe = 0;
        // Drops the bytes that the set-up exchanged with the card, so that a later empty fromPc()
        // means the window itself sent nothing.
        link.emu.clearLog();
    }
    // Language and service release are globals that outlive the fixture; left set, they would
    // change what the next test in this process sees.
    void TearDown() override
    {
        unsetenv("VEXO_SERVICECODES");
        fs::remove_all(ordner);
        serviceFreigabe = 0;
        sprache = 0;
        KartenStrecke::TearDown();
    }
    // The slot as the PC holds it for an offline card, in service mode.
    void offlineImServicemodus()
    {
        onlineFlag[0] = '0';
        // Empty on purpose: when the window then shows "QM4KK", the text must have come from the
        // card, and an empty slot afterwards shows that the PC's own text was put back.
        kartentyp[0] = "";
        hwKonfig[0] = "010100111A10XXXX";
        serviceFreigabe = 1;
    }
    // Answers the password question, which comes before the identification window; the steps for
    // the window itself must therefore be appended after these.
    std::vector<Answer> kennwort() { return {TypeInto("KENNWORT", "Karte"), Press("OK_TASTE")}; }
    // A value the card does not have becomes "?", so the comparison in the test fails with a
    // readable text.
    std::string aufDerKarte(int code) { return aufKarte(0, VERSION, code).value_or("?"); }
};

TEST_F(Kartenkennung, OnLineCardIsShownWithOkOnly)
{
    for (int s : {0, 1}) {
        sprache = s;
        kartentyp[0] = "@QM4KK";
        firmwareVersion[0] = "2.10";
        // The expectations stand inside a scripted step. If the window never opened they would not
        // run and could not fail, so the flag is checked after the call.
        bool gesehen = false;
        ScriptAnswers({Do([&](int p) {
            gesehen = true;
            EXPECT_EQ(CtrlText(p, P_ACHSID_ACHSREGTYP), "QM4KK") << "the network mark is not shown";
            EXPECT_EQ(CtrlText(p, P_ACHSID_SW_VER), softwareVersion[0].sv());
            EXPECT_EQ(CtrlText(p, P_ACHSID_FW_VER), "2.10");
            EXPECT_EQ(CtrlText(p, P_ACHSID_HW_KONF), hwKonfig[0].sv());
            // With the service release at 0 there is nothing to cancel and no axis to choose, and
            // both fields are plain indicators.
            EXPECT_EQ(CtrlInt(p, P_ACHSID_ABBR_TASTE, Attr::Visible), 0);
            EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSE, Attr::Visible), 0);
            EXPECT_EQ(CtrlInt(p, P_ACHSID_HW_KONF, Attr::CtrlMode), MODE_INDICATOR);
            EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSREGTYP, Attr::CtrlMode), MODE_INDICATOR);
            EXPECT_EQ(CtrlLabel(p, P_ACHSID_HW_KONF), s == 0 ? "Hardware Konfiguration" : "Hardware Configuration");
            EXPECT_TRUE(SaveScreenshot(p, s == 0 ? "kartenkennung_de.png" : "kartenkennung_en.png"));
            EXPECT_TRUE(KeyOn(p, "Escape")) << "Escape closes";
        })});
        EXPECT_EQ(KARTENVERSION(), 0);
        EXPECT_TRUE(gesehen);
    }
    EXPECT_EQ(fromPc(), "") << "the view reads nothing";
    EXPECT_EQ(statusZeichen[1], '2');
}

// The release stays at 0 from SetUp, so no password is scripted and the first step already meets
// the window. The card is not asked for the missing texts either.
TEST_F(Kartenkennung, OfflineCardWithoutServiceModeShowsNothing)
{
    onlineFlag[0] = '0';
    ScriptAnswers({Do([](int p) {
        for (int c : {P_ACHSID_ACHSREGTYP, P_ACHSID_SW_VER, P_ACHSID_FW_VER, P_ACHSID_HW_KONF})
            EXPECT_EQ(CtrlText(p, c), "") << c;
        EXPECT_EQ(CtrlInt(p, P_ACHSID_ABBR_TASTE, Attr::Visible), 0);
        EXPECT_TRUE(Commit(p, "OK_TASTE"));
    })});
    EXPECT_EQ(KARTENVERSION(), 0);
    EXPECT_EQ(fromPc(), "");
}

TEST_F(Kartenkennung, ServiceEditSendsTwoChangesInOrderAndStoresThem)
{
    offlineImServicemodus();
    // Differs from the slot's text in two places, "A1" becoming "B2", so the card's new value
    // cannot be mistaken for what the PC held.
    const std::string neuHw = "010100111B20XXXX";
    auto a = kennwort();
    // Capturing the local text by reference is fine here, as the step runs inside KARTENVERSION()
    // while this test's variables still exist.
    a.push_back(Do([&](int p) {
        EXPECT_EQ(CtrlText(p, P_ACHSID_ACHSREGTYP), "QM4KK") << "read from the card";
        EXPECT_EQ(CtrlText(p, P_ACHSID_HW_KONF), emu::LARGE_IO_HW_CONFIG);
        EXPECT_EQ(CtrlInt(p, P_ACHSID_ABBR_TASTE, Attr::Visible), 1);
        EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSREGTYP, Attr::CtrlMode), MODE_HOT);
        EXPECT_TRUE(SaveScreenshot(p, "kartenkennung_service_en.png"));
        // Both fields committed before the window looks again.
        EXPECT_TRUE(Type(p, "ACHSREGTYP", "QM4KL"));
        EXPECT_TRUE(Type(p, "HW_KONF", neuHw));
        EXPECT_TRUE(KeyOn(p, "Return"));
    }));
    // Gives the window its turn to handle both pending changes before OK is pressed.
    a.push_back(weiter());
    a.push_back(Press("OK_TASTE"));
    ScriptAnswers(a);
    EXPECT_EQ(KARTENVERSION(), 0);
    // No step left over means that every scripted window and press really took place; a dialog
    // that ended early would leave some behind.
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(aufDerKarte(0x20), "QM4KL");
    EXPECT_EQ(aufDerKarte(0x23), neuHw);
    // Two changed values, but a single store at the end.
    EXPECT_EQ(karte().eepromStores, 1);
    const std::string bytes = fromPc();
    const auto typ = bytes.find("QM4KL"), hw = bytes.find(neuHw);
    // Both asserts are needed before the comparison: npos is the largest value of its type, so a
    // configuration that was never sent would pass EXPECT_LT.
    ASSERT_NE(typ, std::string::npos);
    ASSERT_NE(hw, std::string::npos);
    EXPECT_LT(typ, hw) << "the type first, as it was entered";
    // The PC's slot is as before: offline, its own texts, the flag used up.
    EXPECT_EQ(onlineFlag[0], '0');
    EXPECT_EQ(kartentyp[0], "");
    EXPECT_EQ(hwKonfig[0], "010100111A10XXXX");
    EXPECT_EQ(serviceFreigabe, 0);
}

TEST_F(Kartenkennung, ServiceEditRefusesAControlCharacterInTheType)
{
    offlineImServicemodus();
    auto a = kennwort();
    a.push_back(Do([](int p) {
        SetCtrlVal(p, P_ACHSID_ACHSREGTYP, "QM4\tKK"); // pasted
        // Setting the value does not move the focus, so the field is made active for Return to
        // commit it.
        SetActiveCtrl(p, P_ACHSID_ACHSREGTYP);
        EXPECT_TRUE(KeyOn(p, "Return"));
    }));
    a.push_back(MELDUNG_OK);
    a.push_back(weiter());
    a.push_back(Do([](int p) {
        EXPECT_EQ(CtrlText(p, P_ACHSID_ACHSREGTYP), "QM4KK") << "the card's type is back";
        EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
    }));
    ScriptAnswers(a);
    EXPECT_EQ(KARTENVERSION(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(LastMessage()->text, "The axis controller type input contains characters not allowed !");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(received(VERSION_TO_MC), 0) << "nothing written";
    EXPECT_EQ(aufDerKarte(0x20), "QM4KK");
    // Cancel after an opened edit makes the card reload its stored values once, even though
    // nothing had been written to it.
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 1);
}

// The input is checked when Return commits it and again on OK. The second warning must leave the
// window open, or the scripted Cancel would find nothing to press and remain pending.
TEST_F(Kartenkennung, InvalidConfigurationIsWarnedTwiceAndTheWindowStays)
{
    offlineImServicemodus();
    auto a = kennwort();
    // Keeps the length of 16 characters and puts "ZZ" where the accepted text of the service edit
    // test has "1B", so it is the content that is refused.
    a.push_back(TypeInto("HW_KONF", "01010011ZZ20XXXX"));
    a.push_back(PressKey("Return"));
    a.push_back(MELDUNG_OK);
    a.push_back(weiter());
    a.push_back(Press("OK_TASTE"));
    a.push_back(MELDUNG_OK);
    a.push_back(weiter());
    a.push_back(Press("ABBR_TASTE"));
    ScriptAnswers(a);
    EXPECT_EQ(KARTENVERSION(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    const auto m = meldungen();
    // An assert, because the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "Hardware configuration input not valid !");
    EXPECT_EQ(m[1], m[0]);
    EXPECT_EQ(aufDerKarte(0x23), emu::LARGE_IO_HW_CONFIG) << "the card's own";
    EXPECT_EQ(karte().eepromStores, 0);
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 1);
}

TEST_F(Kartenkennung, NetworkOffLineRefusesServiceMode)
{
    serviceFreigabe = 1;
    netzBetrieb = 1;
    netzOnline = 0;
    // The message is the only answer scripted: the refusal comes before any password question and
    // no window follows.
    ScriptAnswers({MELDUNG_OK});
    EXPECT_EQ(KARTENVERSION(), 0);
    // Taken back before the assert below, which would leave the test at once on failure; the
    // fixture's TearDown does not reset network operation.
    netzBetrieb = 0;
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "In mode 'Network Off Line' this menu isn't active !");
    EXPECT_EQ(LastMessage()->icon, 3);
    EXPECT_EQ(fromPc(), "");
}

class AlteKartenkennung : public Kartenkennung
{
  protected:
    // Only the level character differs from the base fixture's card, ';' there and '3' here, so
    // the different behaviour comes from the card's level alone.
    AlteKartenkennung() : Kartenkennung(emu::cardSpec("QM4KK", '3')) {}
};

TEST_F(AlteKartenkennung, OlderCardCannotBeChangedAndCancelSendsNothing)
{
    offlineImServicemodus();
    auto a = kennwort();
    // The password is still asked for; the note that this card cannot be changed follows it, and
    // then the window opens for viewing only.
    a.push_back(MELDUNG_OK);
    a.push_back(Do([](int p) {
        EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSREGTYP, Attr::CtrlMode), MODE_INDICATOR);
        EXPECT_EQ(CtrlInt(p, P_ACHSID_HW_KONF, Attr::CtrlMode), MODE_INDICATOR);
        EXPECT_EQ(CtrlInt(p, P_ACHSID_ABBR_TASTE, Attr::Visible), 0);
        EXPECT_TRUE(KeyOn(p, "Escape"));
    }));
    ScriptAnswers(a);
    EXPECT_EQ(KARTENVERSION(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().front(),
              "The hardware configuration and the axis controller type\ncannot be changed in this card version !");
    EXPECT_EQ(received(VERSION_TO_MC), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    // A newer card is told to reload when the edit is cancelled. Here no edit was opened, so
    // closing the window sends no reload.
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 0);
}

} // namespace

namespace
{

class NetzKartenkennung : public Netzstrecke
{
  protected:
    void SetUp() override
    {
        Netzstrecke::SetUp();
        sprache = 0;
        // A type other than the "QM4KK" shown for the first axis, so that moving the ring visibly
        // changes the text.
        kartentyp[2] = "QM4KN";
        link.emu.clearLog();
    }
};

TEST_F(NetzKartenkennung, TheRingShowsANodeBehindTheMaster)
{
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSE, Attr::Visible), 1);
                       EXPECT_EQ(CtrlText(p, P_ACHSID_ACHSREGTYP), "QM4KK");
                       EXPECT_TRUE(SaveScreenshot(p, "kartenkennung_netz_de.png"));
                       // The ring is set by position, while its entries carry axis numbers as
                       // values, so the position is looked up first. The -1 stays if the axis is
                       // not in the ring.
                       int index = -1;
                       ASSERT_EQ(GetIndexFromValue(p, P_ACHSID_ACHSE, &index, NR_NETZ_ACHSE(2, 0, 0)), 0);
                       EXPECT_EQ(UserSetIndex(p, P_ACHSID_ACHSE, index), 1);
                   }),
                   weiter(), Do([this](int p) {
                       // Checked only after the step in between, when the window has handled the
                       // ring's change: the program's current card and the node addressed over the
                       // line must both have moved to 2.
                       EXPECT_EQ(QM4_nummer, 2);
                       EXPECT_EQ(link.emu.addressedNode(), 2) << "the master relays to node 2";
                       EXPECT_EQ(CtrlText(p, P_ACHSID_ACHSREGTYP), "QM4KN");
                       EXPECT_TRUE(Commit(p, "OK_TASTE"));
                   })});
    EXPECT_EQ(KARTENVERSION(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
}

// In a network the service mode does not open the edit: whatever axis the
// ring moves to, the window only shows, and Cancel is not offered, so no
// card gets a type, a configuration or a reload of another.
TEST_F(NetzKartenkennung, ServiceModeOnlyShowsAndNoCardGetsAWrite)
{
    serviceFreigabe = 1;
    onlineFlag[2] = '0';
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_ACHSID_ABBR_TASTE, Attr::Visible), 0);
                       EXPECT_EQ(CtrlInt(p, P_ACHSID_ACHSREGTYP, Attr::CtrlMode), MODE_INDICATOR);
                       int index = -1;
                       ASSERT_EQ(GetIndexFromValue(p, P_ACHSID_ACHSE, &index, NR_NETZ_ACHSE(5, 0, 0)), 0);
                       EXPECT_EQ(UserSetIndex(p, P_ACHSID_ACHSE, index), 1);
                   }),
                   weiter(), Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, P_ACHSID_HW_KONF, Attr::CtrlMode), MODE_INDICATOR);
                       EXPECT_TRUE(Commit(p, "OK_TASTE"));
                   })});
    EXPECT_EQ(KARTENVERSION(), 0);
    // Unlike Kartenkennung, this fixture has no TearDown of its own that takes the release back.
    serviceFreigabe = 0;
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(SCHREIBRAHMEN_TEXT(fromPc(), 0xBD, 0xBD), "") << "no type or configuration written";
    EXPECT_EQ(received(0xA4), 0);
    EXPECT_EQ(received(0xA5), 0);
    // The card the window opened on and the one the ring moved to: neither may have stored
    // anything.
    for (int slot : {0, 5})
        link.emu.withCard(slot, [](emu::Card &c) { EXPECT_EQ(c.eepromStores, 0); });
}

} // namespace
