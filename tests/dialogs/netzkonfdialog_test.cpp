// The network-configuration dialog off line and against cards on the
// emulator: the view while the network is connected, the checks on OK,
// Read from a master, a slave and a card without network, Send into a
// master with OK (stored) or Cancel (dropped), the card data of the slot
// kept; and its look in German and English.
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "dialogs/Netzkonflogik.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/Statuszeile.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Textbreite.h"

#include <gtest/gtest.h>

#include <string>

using namespace uitest;

namespace
{

constexpr int NETZKONF_CODE = 0x25; // '%': the configuration in the version group

// The ring is looked up by its control name on panel p; the caller compares the result with
// MODE_NORMAL (editable) or MODE_INDICATOR (display only).
int modus(int p, const std::string &ring)
{
    return CtrlInt(p, Ctrl(p, ring), Attr::CtrlMode);
}

// The return code of GetCtrlVal is dropped. Because v starts at -1, a read that leaves it
// untouched shows up as -1, a value no test here expects from a ring.
int wertVon(int p, const std::string &ring)
{
    int v = -1;
    GetCtrlVal(p, Ctrl(p, ring), &v);
    return v;
}

// Ring indices follow the places in the configuration string: index 5 gives "ANSCHL_5", the ring
// of slot 5, while the mode ring has a name of its own and must be caught before a number is
// appended.
std::string ring(int i)
{
    return i == NETZKONF_MODUSRING ? "REGNET" : "ANSCHL_" + std::to_string(i);
}

// Every ring editable or not as `editierbar` says (by ring index).
void editierbarPruefen(int p, const std::array<bool, NETZKONF_RINGE> &editierbar)
{
    // An argument of {} is value-initialised to false throughout, so editierbarPruefen(p, {})
    // demands that no ring can be edited, the mode ring included.
    for (int i = 0; i < NETZKONF_RINGE; ++i)
        EXPECT_EQ(modus(p, ring(i)), editierbar[std::size_t(i)] ? MODE_NORMAL : MODE_INDICATOR) << ring(i);
}

// ---- window-independent logic ---------------------------------------------------------------

TEST(NetzkonfLogik, EditStatesByRoleAndSlaveId)
{
    // The role decides first and the ID counts only for a slave: a master opens the whole set of
    // rings, a card without network none, even when an ID such as 3 comes with it.
    const std::array<bool, NETZKONF_RINGE> keine{};
    std::array<bool, NETZKONF_RINGE> alle{};
    alle.fill(true);
    EXPECT_EQ(NETZKONF_EDITIERBAR(NetzRolle::Master, NETZKONF_KEINE_ID), alle);
    // A slave may change nothing but its own entry, so with ID 5 only ring 5 is open and the mode
    // ring stays locked too.
    const auto slave = NETZKONF_EDITIERBAR(NetzRolle::Slave, 5);
    for (int i = 0; i < NETZKONF_RINGE; ++i)
        EXPECT_EQ(slave[std::size_t(i)], i == 5) << i;
    // Slot IDs run from 0 to 15. 16 is the first number past them and must not open the ring that
    // follows the slots; 99 and the missing ID lock everything in the same way.
    for (int id : {NETZKONF_KEINE_ID, 16, 99})
        EXPECT_EQ(NETZKONF_EDITIERBAR(NetzRolle::Slave, id), keine) << id;
    EXPECT_EQ(NETZKONF_EDITIERBAR(NetzRolle::Keine, 3), keine);
    // These role characters are coded differently from the digits of a configuration: here '2' is
    // the master, while in a configuration string 3 marks the master and 2 a slave. Any character
    // tested besides '1' and '2', the terminating zero included, means no network role.
    EXPECT_EQ(NETZKONF_ROLLE('1'), NetzRolle::Slave);
    EXPECT_EQ(NETZKONF_ROLLE('2'), NetzRolle::Master);
    for (char c : {'0', '3', 'X', '\0'})
        EXPECT_EQ(NETZKONF_ROLLE(c), NetzRolle::Keine) << c;
}

TEST(NetzkonfLogik, ReadConfigurationsShownAreTheValidOnesAndThoseThatOnlyWarn)
{
    // Indexed by the argument t: 0 and 2 to 5 may be shown, 1 and 6 may not.
    const bool erwartet[] = {true, false, true, true, true, true, false};
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(NETZKONF_ANZEIGBAR(t), erwartet[t]) << t;
    // The ring values become one digit each, in ring order with the mode last: 3 at slot 0, 2 at
    // slot 4 and mode 2 give "3000", then "2", eleven zeros and the closing "2", 17 digits in
    // total.
    std::array<int, NETZKONF_RINGE> w{};
    w[0] = 3;
    w[4] = 2;
    w[NETZKONF_MODUSRING] = 2;
    EXPECT_EQ(NETZKONF_AUS_RINGEN(w), "30002000000000002");
}

// ---- off line -------------------------------------------------------------------------------

class NetzkonfOffline : public UiTest
{
  protected:
    // The configuration names a master at slot 0 and slaves at 1 and 2, in mode 2. With two axes
    // per card the network axes 0 to 5 are taken. INIT_NETZ_ACHSEN has to come last, because it
    // numbers the axes from the configuration and the axis counts set before it.
    void SetUp() override
    {
        UiTest::SetUp();
        sprache = 0;
        netzBetrieb = 1;
        netzOnline = 0;
        onlineFlag.fill('0');
        QM4_nummer = 0;
        netzKonfig = "32200000000000002";
        // Saved before the fill overwrites it, so that TearDown can put the former axis counts
        // back.
        hwAchsen = anzHwAchsen;
        anzHwAchsen.fill(2);
        INIT_NETZ_ACHSEN();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        netzKonfig = "00000000000000000";
        onlineFlag.fill('0');
        anzHwAchsen = hwAchsen;
        // The numbering is derived data: restoring the globals alone would leave the next test
        // with axes numbered by this fixture's configuration.
        INIT_NETZ_ACHSEN();
        UiTest::TearDown();
    }
    ProKarte<short> hwAchsen{};
};

TEST_F(NetzkonfOffline, WhileConnectedOnlyCloseIsOfferedAndItChangesNothing)
{
    netzOnline = 1;
    // The answers are queued before the dialog is called, since NETZ_KONFIGURATION returns only
    // once it has been closed. Checks on its controls therefore run inside a Do step, while the
    // panel exists.
    ScriptAnswers({Do([](int p) {
                       for (const char *c : {"OK_TASTE", "READ_TASTE", "SEND_TASTE"})
                           EXPECT_EQ(CtrlInt(p, Ctrl(p, c), Attr::Visible), 0) << c;
                       EXPECT_EQ(CtrlLabel(p, Ctrl(p, "ABBR_TASTE")), "__Schliessen");
                       EXPECT_EQ(CtrlInt(p, Ctrl(p, "ABBR_TASTE"), Attr::Left), 277);
                       editierbarPruefen(p, {});
                       EXPECT_EQ(wertVon(p, "ANSCHL_0"), 3);
                       EXPECT_EQ(wertVon(p, "ANSCHL_2"), 2);
                       EXPECT_EQ(wertVon(p, "REGNET"), 2);
                   }),
                   Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(netzKonfig, "32200000000000002");
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(NetzkonfOffline, OkTakesTheEditedConfigurationAndRenumbersTheAxes)
{
    // Slot 3 has the digit 0 in the starting configuration, so it owns no network axis and the
    // lookup gives -1.
    ASSERT_EQ(NR_NETZ_ACHSE(3, 0, 0), -1);
    ScriptAnswers({Do([](int p) {
                       editierbarPruefen(p, [] {
                           std::array<bool, NETZKONF_RINGE> a{};
                           a.fill(true);
                           return a;
                       }());
                       EXPECT_EQ(CtrlLabel(p, Ctrl(p, "ABBR_TASTE")), "__Abbrechen");
                   }),
                   PickIndex("ANSCHL_3", 2), Press("OK_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(netzKonfig, "32220000000000002");
    // Slots 0 to 2 hold two axes each, 3 * 2 = 6, so the first axis of the newly entered slot 3 is
    // number 6. OK must renumber for this lookup to leave -1.
    EXPECT_EQ(NR_NETZ_ACHSE(3, 0, 0), 6) << "slot 3 takes network axes 6 and 7";
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(NetzkonfOffline, AStoredModeWithoutItemIsTakenAsTheModeTheRingShows)
{
    // The last digit, the mode, is 0, for which the ring has no item. The ring then shows 2, and
    // OK builds the string from the rings, so the stored 0 turns into 2 without the user touching
    // it.
    netzKonfig = "32200000000000000";
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(CtrlInt(p, Ctrl(p, "REGNET"), Attr::NumItems), 2);
                       EXPECT_EQ(wertVon(p, "REGNET"), 2);
                   }),
                   Press("OK_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(netzKonfig, "32200000000000002");
}

TEST_F(NetzkonfOffline, AMasterAtIdOneIsRefusedOnOkAndCancelPutsTheEntryBack)
{
    // The item index equals the digit here: slot 0 becomes a slave (2) and slot 1 the master (3).
    // There is exactly one master, but not at ID 0, so OK is refused and the entry stays in the
    // ring until Cancel discards it.
    ScriptAnswers({PickIndex("ANSCHL_0", 2), PickIndex("ANSCHL_1", 3), Press("OK_TASTE"), MELDUNG_OK, weiter(),
                   Do([](int p) { EXPECT_EQ(wertVon(p, "ANSCHL_1"), 3) << "the dialog stayed open"; }),
                   Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Die Netzkonfiguration enthält keinen Master\nauf der Position ID-Nr. gleich Null !");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(netzKonfig, "32200000000000002");
}

TEST_F(NetzkonfOffline, InvalidModeIsRefusedOnOk)
{
    // The second item of the mode ring can be picked but not accepted; after the message the
    // dialog is still open and needs Cancel to end.
    ScriptAnswers({PickIndex("REGNET", 1), Press("OK_TASTE"), MELDUNG_OK, weiter(), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    ASSERT_EQ(meldungen().size(), 1u);
    // rfind with position 0 matches only at the start of the text, so this compares the beginning
    // of the message and leaves the rest of it open.
    EXPECT_EQ(meldungen()[0].rfind("Diese Vexo Version unterstützt lediglich", 0), 0u);
    EXPECT_EQ(netzKonfig, "32200000000000002");
}

TEST_F(NetzkonfOffline, TheMenuItemOfNetworkOperationOpensTheDialog)
{
    // The main panel, its menu bar and the status line have to exist before the menu item can be
    // released and chosen; MENUPUNKT_ID gives -1 for an item that is not there.
    HAUPTMENUE_REGISTRIEREN();
    ASSERT_EQ(LOAD_GLOBAL_PANELS(), 0);
    std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};
    CreateStatuszeile(panel_MAINPANEL, breiten, 12);
    DisplayPanel(panel_MAINPANEL);
    MENUPUNKTE_FREIGEBEN(-1);
    MENUPUNKTE_FREIGEBEN(0);
    const int item = MENUPUNKT_ID(LP_NETZ);
    ASSERT_NE(item, -1);
    std::string name;
    // The panel's name is copied out while the dialog is open, and the edit proves that this
    // dialog ran through to its OK: item 1 at slot 5 turns the sixth digit of the configuration
    // into 1.
    ScriptAnswers({Do([&name](int p) { GetPanelAttribute(p, Attr::ConstantName, &name); }), PickIndex("ANSCHL_5", 1),
                   Press("OK_TASTE")});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, item), 1);
    EXPECT_EQ(name, "P_NETZ_1");
    EXPECT_EQ(netzKonfig, "32200100000000002");
}

TEST_F(NetzkonfOffline, CaptionsAreWholeAndApartInEachLanguage)
{
    for (int s : {0, 1, 2}) {
        sprache = s;
        // The placeholder makes the test fail if the step that looks at the panel never runs; an
        // empty start value would pass unseen.
        std::vector<std::string> fehler = {"not looked at"};
        ScriptAnswers({Do([&](int p) { fehler = textFehler(p); }), PressKey("Escape")});
        NETZ_KONFIGURATION();
        EXPECT_EQ(fehler, std::vector<std::string>{}) << "language " << s;
    }
}

TEST_F(NetzkonfOffline, ScreenshotsInGermanAndEnglish)
{
    // Off line and connected, every text whole, the Cancel button in the
    // picture's language.
    for (int s : {0, 1}) {
        sprache = s;
        ScriptAnswers({Do([s](int p) {
                           const char *datei = s ? "netzkonfig_en.png" : "netzkonfig_de.png";
                           EXPECT_EQ(screenshotFehler(p, datei), std::vector<std::string>{}) << datei;
                           EXPECT_EQ(CtrlLabel(p, Ctrl(p, "ABBR_TASTE")), s ? "__Cancel" : "__Abbrechen");
                       }),
                       Press("ABBR_TASTE")});
        NETZ_KONFIGURATION();
    }
    netzOnline = 1;
    sprache = 1;
    ScriptAnswers({Do([](int p) {
                       EXPECT_EQ(screenshotFehler(p, "netzkonfig_verbunden_en.png"),
                                 std::vector<std::string>{});
                   }),
                   Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
}

// ---- against the emulator -------------------------------------------------------------------

// A card wired to the PC, network operation on but not connected; the
// PC's configuration names the master and two slaves.
class NetzkonfKarte : public DialogStrecke
{
  protected:
    explicit NetzkonfKarte(emu::EmulatorSettings s) : DialogStrecke(std::move(s)) {}
    void SetUp() override
    {
        DialogStrecke::SetUp();
        netzBetrieb = 1;
        netzOnline = 0;
        netzKonfig = PC_KONFIG;
        hwAchsen = anzHwAchsen;
        anzHwAchsen.fill(2);
        INIT_NETZ_ACHSEN();
        // Cleared last, so that the counts of received commands and the log of what the PC sent
        // begin with the dialog and not with the setup.
        link.emu.clearLog();
    }
    void TearDown() override
    {
        netzBetrieb = netzOnline = 0;
        netzKonfig = "00000000000000000";
        anzHwAchsen = hwAchsen;
        // The selection of card and axis outlives the test; -1 states that nothing is selected, so
        // the next test does not rely on a card of this one.
        gewaehlteKarte = gewaehlteAchse = -1;
        DialogStrecke::TearDown();
    }
    ProKarte<short> hwAchsen{};
    // The configuration the wired card holds, also in its EEPROM.
    void kartenKonfig(const std::string &k)
    {
        // The value goes into the card's working image first and the image is then copied to the
        // EEPROM. Without the copy, a reload after Cancel would bring back whatever the EEPROM
        // held earlier instead of k.
        aufKarteSetzen(0, VERSION_TO_PC, NETZKONF_CODE, k);
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.eeprom = c.image; });
    }
    // Reads the working image, not the EEPROM. If the card has no such entry the optional is
    // empty, and comparing it with a string fails instead of crashing.
    std::optional<std::string> kartenKonfig() { return aufKarte(0, VERSION_TO_PC, NETZKONF_CODE); }
    static inline const std::string PC_KONFIG = "32200000000000002";
};

class NetzkonfMaster : public NetzkonfKarte
{
  protected:
    NetzkonfMaster() : NetzkonfKarte(MODELLNETZ({0, 2, 5})) {}
};

TEST_F(NetzkonfMaster, ReadShowsTheMastersConfigurationAllEditableAndKeepsTheSlotsData)
{
    // Differs from the PC's configuration at slots 2 and 5, so the rings tell which of the two is
    // being shown.
    kartenKonfig("32000200000000002");
    // The slot shows another card than the one wired.
    kartentyp[0] = "QM4KG";
    // Together with the type above, these values describe a card other than the wired one. Read
    // has to talk to the wired card, yet must leave the slot's description as it was.
    hwKonfig[0] = "010100111A10XXXX";
    kommStufe[0] = '8';
    // Both start at 1, so that the return to axis 0 on OK is a visible change.
    nrAktA = 1;
    nrAktiveAchse = 1;
    ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, weiter(), Do([](int p) {
                       EXPECT_EQ(wertVon(p, "ANSCHL_1"), 2);
                       EXPECT_EQ(wertVon(p, "ANSCHL_2"), 0);
                       EXPECT_EQ(wertVon(p, "ANSCHL_5"), 2);
                       std::array<bool, NETZKONF_RINGE> alle{};
                       alle.fill(true);
                       editierbarPruefen(p, alle);
                       EXPECT_EQ(CtrlInt(p, Ctrl(p, "SEND_TASTE"), Attr::Dimmed), 0);
                   }),
                   Press("OK_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Der angeschlossene Regler ist ein Master !");
    EXPECT_EQ(netzKonfig, "32000200000000002");
    // Slots 0 and 1 take the axes 0 to 3, slots 2 to 4 are empty, and slot 5 follows with 4 and 5.
    EXPECT_EQ(NR_NETZ_ACHSE(5, 0, 0), 4) << "renumbered by the configuration read";
    EXPECT_EQ(kartentyp[0].sv(), "QM4KG");
    EXPECT_EQ(hwKonfig[0].sv(), "010100111A10XXXX");
    EXPECT_EQ(kommStufe[0], '8');
    EXPECT_EQ(nrAktiveAchse, 0) << "OK addresses network axis 0";
    EXPECT_EQ(received(VERSION_TO_MC), 0);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "nothing written, nothing stored";
    EXPECT_EQ(datenGeaendert[0], '0');
}

// A configuration read is the dialog's until OK: meanwhile the program
// keeps the accepted one and its axis numbering; Cancel never takes it.
TEST_F(NetzkonfMaster, AConfigurationReadIsTakenOnlyByOk)
{
    kartenKonfig("32000200000000002");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Each pass starts from the accepted configuration and its numbering, otherwise a pass
        // would inherit what the one before it took over.
        netzKonfig = PC_KONFIG;
        INIT_NETZ_ACHSEN();
        std::string waehrend;
        int achseWaehrend = -1, ring5 = -1;
        ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, weiter(), Do([&](int p) {
                           waehrend = std::string(netzKonfig.sv());
                           // Slot 2 tells the two numberings apart: by the accepted configuration
                           // its first axis is 2 * 2 = 4, by the one just read the slot is empty
                           // and has no axis.
                           achseWaehrend = NR_NETZ_ACHSE(2, 0, 0);
                           ring5 = wertVon(p, "ANSCHL_5");
                       }),
                       Press(ok ? "OK_TASTE" : "ABBR_TASTE")});
        NETZ_KONFIGURATION();
        EXPECT_EQ(ring5, 2) << "the rings show what was read";
        EXPECT_EQ(waehrend, PC_KONFIG);
        EXPECT_EQ(achseWaehrend, 4) << "numbered by the accepted configuration";
        EXPECT_EQ(netzKonfig, ok ? "32000200000000002" : PC_KONFIG);
    }
}

TEST_F(NetzkonfMaster, SendThenOkStoresTheConfigurationInTheMaster)
{
    kartenKonfig("32000200000000002");
    // What is sent comes from the rings, the PC's configuration with a 1 at slot 7. It replaces
    // the master's string as a whole, so the 2 the master had at slot 5 is gone afterwards.
    // FRAGE_OK confirms the overwriting, the last answer the request to restart the network.
    ScriptAnswers({PickIndex("ANSCHL_7", 1), Press("SEND_TASTE"), FRAGE_OK, weiter(), Press("OK_TASTE"), MELDUNG_OK});
    NETZ_KONFIGURATION();
    EXPECT_EQ(kartenKonfig(), "32200001000000002");
    EXPECT_EQ(netzKonfig, "32200001000000002");
    EXPECT_EQ(received(SAVE_TO_EEPROM), 1);
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 0);
    // The store must have happened after the write: EEPROM and working image are compared as a
    // whole, and the check that there is an EEPROM content comes before it is dereferenced.
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        EXPECT_EQ(c.eepromStores, 1);
        ASSERT_TRUE(c.eeprom);
        EXPECT_EQ(*c.eeprom, c.image);
    });
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "Möchten Sie die Netzkonfiguration des\nangeschlossenen Masters überschreiben ?");
    EXPECT_EQ(m[1], "Bitte schalten Sie das Netz aus\nund wieder ein. Quittieren Sie\nanschliessend mit OK.");
    EXPECT_EQ(onlineFlag[0], '0') << "the link is given up again";
}

TEST_F(NetzkonfMaster, SendThenCancelMakesTheMasterReloadItsEeprom)
{
    kartenKonfig("32000200000000002");
    ScriptAnswers({PickIndex("ANSCHL_7", 1), Press("SEND_TASTE"), FRAGE_OK, weiter(),
                   Do([this](int) { EXPECT_EQ(kartenKonfig(), "32200001000000002"); }), Press("ABBR_TASTE"),
                   MELDUNG_OK});
    NETZ_KONFIGURATION();
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 1);
    EXPECT_EQ(received(SAVE_TO_EEPROM), 0);
    EXPECT_EQ(kartenKonfig(), "32000200000000002") << "the master dropped what was sent";
    EXPECT_EQ(netzKonfig, PC_KONFIG);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text.rfind("Bitte schalten Sie das Netz aus", 0), 0u);
}

TEST_F(NetzkonfMaster, SendAnsweredWithCancelWritesNothing)
{
    // The single message counted below is the question itself. As nothing was sent, Cancel needs
    // neither a reload nor a restart message.
    ScriptAnswers({Press("SEND_TASTE"), FRAGE_ABBR, weiter(), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(received(VERSION_TO_MC), 0);
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 0);
    EXPECT_EQ(meldungen().size(), 1u) << "no restart message";
}

// Cancel is the question's default: an Enter left over from typing does not
// overwrite the master's configuration.
TEST_F(NetzkonfMaster, AnEnterAtTheSendQuestionWritesNothing)
{
    ScriptAnswers({Press("SEND_TASTE"), PressKey("Return"), weiter(), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(received(VERSION_TO_MC), 0);
    EXPECT_EQ(received(LOAD_FROM_EEPROM), 0);
    EXPECT_EQ(meldungen().size(), 1u) << "no restart message";
}

TEST_F(NetzkonfMaster, AnInvalidConfigurationIsNotSent)
{
    // With slot 0 already the master, a 3 at slot 4 makes two. The check comes before the question
    // about overwriting, so this one refusal is the only message.
    ScriptAnswers({PickIndex("ANSCHL_4", 3), Press("SEND_TASTE"), MELDUNG_OK, weiter(), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    EXPECT_EQ(meldungen(), std::vector<std::string>{"Die Netzkonfiguration enthält mehr als ein Master !"});
    EXPECT_EQ(fromPc(), "") << "refused before connecting";
}

TEST_F(NetzkonfMaster, AMalformedConfigurationReadIsNotShown)
{
    // The second character is no digit. The role is still reported first, then the invalid
    // parameters and the failed read, hence three messages to confirm; the rings keep the PC's
    // values, such as 2 at slot 1.
    kartenKonfig("3x000000000000002");
    ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, MELDUNG_OK, MELDUNG_OK, weiter(),
                   Do([](int p) { EXPECT_EQ(wertVon(p, "ANSCHL_1"), 2); }), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1], "Die Netzwerkparameter sind ungültig !");
    EXPECT_EQ(m[2], "Die Netzkonfiguration konnte nicht gelesen werden !");
    EXPECT_EQ(netzKonfig, PC_KONFIG);
}

// A slave with network ID 5 wired to the PC.
class NetzkonfSlave : public NetzkonfKarte
{
  protected:
    // Static because it supplies the argument for the base class constructor, which runs before
    // this object's own members exist. The false makes the card a slave, and the ID list gives it
    // 5.
    static emu::EmulatorSettings slave()
    {
        emu::EmulatorSettings s = MODELLKARTE(emu::networkCard(emu::cardSpec("QM4KK", ';'), false));
        s.netzIds = {5};
        return s;
    }
    NetzkonfSlave() : NetzkonfKarte(slave()) {}
};

TEST_F(NetzkonfSlave, ReadLeavesOnlyTheRingOfItsIdEditableAndSendIsRefused)
{
    kartenKonfig("32000200000000002");
    ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, weiter(), Do([](int p) {
                       editierbarPruefen(p, NETZKONF_EDITIERBAR(NetzRolle::Slave, 5));
                       // The background follows the edit state: grey for a locked ring, white for
                       // the one the slave may change.
                       EXPECT_EQ(CtrlInt(p, Ctrl(p, "ANSCHL_4"), Attr::BackColour), UiRgb(192, 192, 192));
                       EXPECT_EQ(CtrlInt(p, Ctrl(p, "ANSCHL_5"), Attr::BackColour), UiRgb(255, 255, 255));
                   }),
                   Press("SEND_TASTE"), MELDUNG_OK, weiter(), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "Der angeschlossene Regler ist ein Slave !");
    EXPECT_EQ(m[1], "Die Netzkonfiguration lässt sich nur\nam Master-QM4 setzen !");
    EXPECT_EQ(b_netzID[0], 5);
    // Send is refused from the role that Read found out, without asking the card for its bus data
    // again.
    EXPECT_EQ(received(BUS_INFO_TO_MC), 1) << "once for Read, none for Send";
    EXPECT_EQ(received(VERSION_TO_MC), 0);
    EXPECT_EQ(netzKonfig, PC_KONFIG) << "Cancel";
}

TEST_F(NetzkonfSlave, AnInvalidIdLeavesNoRingEditable)
{
    kartenKonfig("32000200000000002");
    // Set on the card after its configuration, as text in the bus data. 17 lies outside the slots
    // 0 to 15, so although the card reports as a slave, no ring belongs to it and the whole set
    // stays locked.
    aufKarteSetzen(0, BUS_INFO_TO_PC, 0x21, "17");
    ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, MELDUNG_OK, weiter(),
                   Do([](int p) { editierbarPruefen(p, {}); }), Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1], "Der angeschlossene Regler weist eine ungültige Netz-ID auf !");
}

// A card without network hardware.
class NetzkonfEinzelkarte : public NetzkonfKarte
{
  protected:
    // The card specification is used without networkCard, so the emulated card has no network part
    // and its role is neither master nor slave.
    NetzkonfEinzelkarte() : NetzkonfKarte(MODELLKARTE(emu::cardSpec("QM4KK", ';'))) {}
};

TEST_F(NetzkonfEinzelkarte, ReadDimsSendAndReadsNoConfiguration)
{
    // Read ends with the message about the role: no configuration is fetched, the accepted one
    // stays, and Send is dimmed because there is no master to write to.
    ScriptAnswers({Press("READ_TASTE"), MELDUNG_OK, weiter(),
                   Do([](int p) { EXPECT_EQ(CtrlInt(p, Ctrl(p, "SEND_TASTE"), Attr::Dimmed), 1); }),
                   Press("ABBR_TASTE")});
    NETZ_KONFIGURATION();
    const auto m = meldungen();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "Der angeschlossene Regler ist kein Netzregler !");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(netzKonfig, PC_KONFIG);
}

} // namespace
