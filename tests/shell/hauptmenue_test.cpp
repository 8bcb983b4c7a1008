// The main menu: captions in three languages, the items only some cards
// have and their order, the enabling by link state, network and card kind,
// service mode, the title, and what the items do.
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/HauptmenueTabellen.h"
#include "shell/Statuszeile.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

using namespace uitest;

namespace
{

// Sets the globals that describe language, link, network and card, lets MENUPUNKTE_FREIGEBEN
// recompute the menu, and reads captions, dimming and item order back from the bar. The fixture
// loads the main panel anew for each test and puts the globals at a known start, so a test states
// only what it changes. A changed global has no effect on the menu until the next
// MENUPUNKTE_FREIGEBEN call, whose argument picks what is redone. Further tests call MENUPUNKT_NEU
// directly, check the table of actions against the resource, and choose items as a user would,
// with the answers to message windows scripted beforehand.
class Hauptmenue : public UiTest
{
  protected:
    void SetUp() override
    {
        // The order matters: the base harness first, then AUSGANGSLAGE, and only then this
        // fixture's own values, so that the general starting state cannot overwrite them.
        UiTest::SetUp();
        AUSGANGSLAGE();
        sprache = 1;
        // -1 stands for no modem; with 0 the Modem item appears in the configuration menu.
        modemVerbindung = -1;
        par_datei[0] = "noname";
        datenGeaendert.fill('0');
        for (auto &z : regzufkt)
            z.fill('0');
        // The second number of the pair is the address BusInformationItems varies: on the older
        // card there, -1 brings neither bus item and 3 brings the external one.
        for (auto &b : b_adresse)
            b = {-1, -1};
        // The callbacks get their names before the panel that refers to them is loaded, the same
        // order the probe test further down keeps.
        HAUPTMENUE_REGISTRIEREN();
        ASSERT_EQ(LOAD_GLOBAL_PANELS(), 0);
        CreateStatuszeile(panel_MAINPANEL, breiten, 12);
        DisplayPanel(panel_MAINPANEL);
        // As the tests use the argument, 0 renews the captions, 1 the items that come and go, 2
        // the menu names alone, 3 applies service mode and 4 recomputes the enabling.
        MENUPUNKTE_FREIGEBEN(-1);
        MENUPUNKTE_FREIGEBEN(0);
    }
    std::string label(int id) const
    {
        // The caption comes back in the resource's notation, where two underscores stand before
        // the shortcut letter; eintraege sees the same mark as Qt's ampersand.
        std::string s;
        GetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Label, &s);
        return s;
    }
    bool gedimmt(int id) const
    {
        // Starts at neither 0 nor 1, so an attribute that was not filled in does not read as
        // dimmed.
        int d = -1;
        GetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Dimmed, &d);
        return d == 1;
    }
    // The captions of a menu as the user sees them, in order.
    std::vector<std::string> eintraege(int menuIndex) const
    {
        // Goes to the Qt menu itself instead of the attributes, because only there the real order
        // of the inserted items shows. menuIndex counts the menus of the bar from 0 (2 is
        // Parameters, 6 the help menu) and must name an existing one. Separators are left out, so
        // positions in the result count items alone.
        std::vector<std::string> out;
        QMenuBar *bar = PanelWidget(panel_MAINPANEL)->window()->findChild<QMenuBar *>();
        QMenu *menu = bar->actions().at(menuIndex)->menu();
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                out.push_back(a->text().toStdString());
        return out;
    }
    // One width for each status field; the length has to agree with the 12 handed to
    // CreateStatuszeile.
    std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};
};

TEST_F(Hauptmenue, CaptionsInEveryLanguage)
{
    struct Fall {
        int sprache;
        const char *datei, *laden, *beenden, *konfiguration, *hilfeInfo;
    };
    const Fall faelle[] = {
        {0, "__Datei", "__Laden", "__Beenden                 Alt+F4", "__Konfiguration", "__Info"},
        {1, "__File", "Op__en", "E__xit                 Alt+F4", "__Configuration", "__Info"},
        {2, "__Fichier", "__Charger", "__Quitter                 Alt+F4", "__Configuration", "__Info"},
    };
    // The language is only a global, so each round needs the call with 0 before the captions
    // follow it.
    for (const auto &f : faelle) {
        sprache = f.sprache;
        MENUPUNKTE_FREIGEBEN(0);
        EXPECT_EQ(label(MM_DATEI), f.datei);
        EXPECT_EQ(label(MP_LADEN), f.laden);
        EXPECT_EQ(label(MP_BEENDEN), f.beenden);
        EXPECT_EQ(label(MM_KONFIGURATION), f.konfiguration);
        EXPECT_EQ(label(MP_INFO), f.hilfeInfo);
    }
    // The loop leaves the language at French, which these two checks use. The regulator item is
    // inserted at run time, so its id has to be asked for with MENUPUNKT_ID.
    EXPECT_EQ(label(MP_VENTIL_BETAETIGUNG), "Opération de __valve");
    EXPECT_EQ(label(MENUPUNKT_ID(LP_REGLER)), "__Régulateur");
    // Type 2 renames the menus only.
    sprache = 0;
    // Coming from French, the menu turns from __Fichier to __Datei while the item inside it stays
    // __Charger.
    MENUPUNKTE_FREIGEBEN(2);
    EXPECT_EQ(label(MM_DATEI), "__Datei");
    EXPECT_EQ(label(MP_LADEN), "__Charger");
}

TEST_F(Hauptmenue, RunTimeItemsByCardKind)
{
    struct Fall {
        char art;
        std::vector<std::string> parameter; // menu Parameters in order
    };
    // The rows follow one another in the same menu, so they test removal as well as insertion:
    // going from '4' to '5' takes the regulator out, and going on to '3' brings it back and drops
    // the pressure controller. The last row must stay '3', since the compliance checks after the
    // loop need that card.
    const Fall faelle[] = {
        {'0', {"&Valves", "&Regulator", "&Drive"}},
        {'4', {"&Valves", "&Regulator", "&Pressure controller", "&Drive"}},
        {'5', {"&Valves", "&Pressure controller", "&Drive"}},
        {'3', {"&Valves", "&Regulator", "&Compliance", "&Drive"}},
    };
    for (const auto &f : faelle) {
        kartentypNr[0] = f.art;
        MENUPUNKTE_FREIGEBEN(1);
        EXPECT_EQ(eintraege(2), f.parameter) << f.art;
    }
    // The compliance item follows the load-pressure limitation.
    EXPECT_TRUE(gedimmt(MENUPUNKT_ID(LP_COMPLIANCE)));
    // The first character of regzufkt for axis 0 is what frees the item; until it is '1' the item
    // is present but dimmed.
    regzufkt[0][0] = '1';
    MENUPUNKTE_FREIGEBEN(1);
    EXPECT_FALSE(gedimmt(MENUPUNKT_ID(LP_COMPLIANCE)));
    // Joystick input, network and modem.
    hwKonfig[0][5] = '2';
    // Joystick, network and modem are switched on together, and one recomputation has to bring in
    // all three items.
    netzBetrieb = 1;
    modemVerbindung = 0;
    MENUPUNKTE_FREIGEBEN(1);
    EXPECT_EQ(eintraege(2),
              (std::vector<std::string>{"&Valves", "&Regulator", "&Compliance", "&Joystick", "&Drive"}));
    EXPECT_EQ(eintraege(3).front(), "Ne&t");
    // Counted from 0 and without separators, with the inserted Net item already in front.
    EXPECT_EQ(eintraege(3)[7], "&Modem"); // after the interface, before the language
    EXPECT_EQ(eintraege(3)[8], "&Language");
    netzBetrieb = 0;
    modemVerbindung = -1;
}

TEST_F(Hauptmenue, BusInformationItems)
{
    struct Fall {
        int netz;
        char online, version, rolle, bus;
        int adresse;
        bool intern, extern_;
    };
    // On line with version ';', the characters at 12 and 9 decide: '1' with 'A' gives the internal
    // item, 'X' with 'B' the external one. With version '7' they no longer count: '1' with 'B'
    // gives nothing, while 'X' with 'A' and address 3 gives the external item.
    const Fall faelle[] = {
        {0, '0', ';', 'X', 'A', -1, true, true},  // off line: both
        {1, '0', ';', 'X', 'A', -1, true, false}, // network: internal only
        {0, '1', ';', '1', 'A', -1, true, false},  {0, '1', ';', 'X', 'B', -1, false, true},
        {0, '1', '7', '1', 'B', -1, false, false}, // older card: by the bus address
        {0, '1', '7', 'X', 'A', 3, false, true},
    };
    for (const auto &f : faelle) {
        netzBetrieb = f.netz;
        onlineFlag[0] = f.online;
        versionNr[0] = f.version;
        hwKonfig[0][12] = f.rolle;
        hwKonfig[0][9] = f.bus;
        b_adresse[0][1] = f.adresse;
        MENUPUNKTE_FREIGEBEN(1);
        SCOPED_TRACE(testing::Message() << f.netz << f.online << f.version << f.rolle << f.bus << f.adresse);
        // MENUPUNKT_ID answers -1 for an item that is not in the menu at the moment, so this tests
        // presence, not dimming.
        EXPECT_EQ(MENUPUNKT_ID(LP_BUS_INTERN) != -1, f.intern);
        EXPECT_EQ(MENUPUNKT_ID(LP_BUS_EXTERN) != -1, f.extern_);
    }
    netzBetrieb = 0;
    // Both before Info, in table order.
    onlineFlag[0] = '0';
    MENUPUNKTE_FREIGEBEN(1);
    auto hilfe = eintraege(6);
    // Stops here if the menu is too short, because size() - 3 is unsigned and would wrap round to
    // a huge index.
    ASSERT_GE(hilfe.size(), 3u);
    EXPECT_EQ(hilfe[hilfe.size() - 3], "Bus Info &intern");
    EXPECT_EQ(hilfe[hilfe.size() - 2], "Bus Info &extern");
    EXPECT_EQ(hilfe.back(), "&Info");
}

TEST_F(Hauptmenue, InsertionKeepsTableOrderAndReportsMisuse)
{
    // Clears whatever the fixture's recomputation put in. The results are ignored, since removing
    // an absent item reports 1.
    for (int nr = 0; nr < LP_ANZAHL; ++nr)
        MENUPUNKT_NEU(nr, 0);
    // The results checked below are 0 for done, 1 for an item that is not there, 2 for one that is
    // there already and 3 for an unknown mode.
    EXPECT_EQ(MENUPUNKT_NEU(LP_REGLER, 0), 1);
    EXPECT_EQ(MENUPUNKT_NEU(LP_REGLER, 3), 1);
    EXPECT_EQ(MENUPUNKT_NEU(LP_DRUCKREGLER, 1), 0);
    EXPECT_EQ(MENUPUNKT_NEU(LP_REGLER, 1), 0);
    EXPECT_EQ(MENUPUNKT_NEU(LP_COMPLIANCE, 1), 0);
    EXPECT_EQ(MENUPUNKT_NEU(LP_COMPLIANCE, 1), 2);
    EXPECT_EQ(MENUPUNKT_NEU(LP_COMPLIANCE, 5), 3);
    // Inserted as pressure controller, regulator, compliance, yet shown as regulator, compliance,
    // pressure controller: the table sets the place, not the order of the calls.
    EXPECT_EQ(eintraege(2), (std::vector<std::string>{"&Valves", "&Regulator", "&Compliance",
                                                      "&Pressure controller", "&Drive"}));
    sprache = 0;
    EXPECT_EQ(MENUPUNKT_NEU(LP_COMPLIANCE, 3), 0);
    EXPECT_TRUE(gedimmt(MENUPUNKT_ID(LP_COMPLIANCE)));
    EXPECT_EQ(MENUPUNKT_NEU(LP_DRUCKREGLER, 2), 0);
    EXPECT_EQ(label(MENUPUNKT_ID(LP_DRUCKREGLER)), "__Druckregler");
    // Mode 0 takes the item out, and its id falls back to -1.
    EXPECT_EQ(MENUPUNKT_NEU(LP_DRUCKREGLER, 0), 0);
    EXPECT_EQ(MENUPUNKT_ID(LP_DRUCKREGLER), -1);
}

TEST_F(Hauptmenue, EnablingByLinkState)
{
    MENUPUNKTE_FREIGEBEN(4);
    for (int id : {MP_NEU, MP_LADEN, MP_DOWNLOAD, MP_ONLINE, MP_AUFZEICHNUNG, MP_INFO})
        EXPECT_FALSE(gedimmt(id)) << id;
    for (int id : {MP_KARTEN_INFO, MP_HANDBETRIEB, MP_VENTIL_BETAETIGUNG, MP_ACHSDATEN, MP_INDIVIDUELL,
                   MP_GLEICHLAUF, MP_ACHS_ID, MP_DATEI_INFO})
        EXPECT_TRUE(gedimmt(id)) << id;
    // A real file name in place of noname is what makes the file information available.
    par_datei[0] = "presse.par";
    onlineFlag[0] = '1';
    MENUPUNKTE_FREIGEBEN(4);
    EXPECT_FALSE(gedimmt(MP_DATEI_INFO));
    // On line the three file and download items are dimmed and the individual values are free, so
    // the expected value is true for all but MP_INDIVIDUELL.
    for (int id : {MP_NEU, MP_LADEN, MP_DOWNLOAD, MP_INDIVIDUELL})
        EXPECT_EQ(gedimmt(id), id != MP_INDIVIDUELL ? true : false) << id;
    EXPECT_FALSE(gedimmt(MP_KARTEN_INFO));
    EXPECT_TRUE(gedimmt(MP_GLEICHLAUF)); // position control has no synchronism data
    reglertyp[0][0] = '2';
    MENUPUNKTE_FREIGEBEN(4);
    EXPECT_FALSE(gedimmt(MP_GLEICHLAUF));
    // A connected network: the live windows work through it, the
    // individual values never.
    onlineFlag[0] = '0';
    // The card's own link is down here; the network link alone has to free the windows.
    netzOnline = 1;
    MENUPUNKTE_FREIGEBEN(4);
    for (int id : {MP_HANDBETRIEB, MP_VENTIL_BETAETIGUNG, MP_ACHSDATEN, MP_GLEICHLAUF, MP_ACHS_ID})
        EXPECT_FALSE(gedimmt(id)) << id;
    EXPECT_TRUE(gedimmt(MP_INDIVIDUELL));
    netzOnline = 0;
}

TEST_F(Hauptmenue, SpecialControllerLeavesOnlyPartOfTheFileMenu)
{
    kartentypNr[0] = '7';
    // The answer is queued first because the message opens inside the recomputation and waits
    // there for a button.
    ScriptAnswers({"TASTE_NEIN"});
    MENUPUNKTE_FREIGEBEN(4);
    ASSERT_NE(LastMessage(), nullptr);
    // The first 53 characters are exactly this sentence; what follows it in the message is not
    // compared.
    EXPECT_EQ(LastMessage()->text.substr(0, 53), "The connected axis regulator is a special regulator !");
    for (int id : {MP_LADEN, MP_DATEI_INFO, MP_ONLINE, MM_PROFILE, MM_PARAMETER, MM_KONFIGURATION, MM_BEFEHLE,
                   MM_ANALYSE, MM_HILFE, MP_SPEICHERN, MP_SPEICHERN_UNTER, MP_DRUCKEN, MP_NETZ})
        EXPECT_TRUE(gedimmt(id)) << id;
    EXPECT_FALSE(gedimmt(MP_NEU));
    EXPECT_FALSE(gedimmt(MP_BEENDEN));
    // Once per change of card kind.
    const auto gezeigt = ShownWindows().size();
    MENUPUNKTE_FREIGEBEN(4);
    EXPECT_EQ(ShownWindows().size(), gezeigt);
    // Returning to an ordinary card must free whole menus as well as single items.
    kartentypNr[0] = '0';
    MENUPUNKTE_FREIGEBEN(4);
    for (int id : {MM_PROFILE, MM_HILFE, MP_SPEICHERN, MP_NETZ, MP_ONLINE})
        EXPECT_FALSE(gedimmt(id)) << id;
}

TEST_F(Hauptmenue, ServiceModeLastsUntilTheNextRecomputation)
{
    serviceFreigabe = 1;
    MENUPUNKTE_FREIGEBEN(3);
    EXPECT_FALSE(gedimmt(MP_ACHS_ID)); // off line: card identification
    // Type 4 resets the flag itself, so service mode has to be granted anew before each use of
    // type 3.
    MENUPUNKTE_FREIGEBEN(4);
    EXPECT_EQ(serviceFreigabe, 0);
    EXPECT_TRUE(gedimmt(MP_ACHS_ID));
    onlineFlag[0] = '1';
    // Shows that the download is dimmed on line without service mode, so that the check after type
    // 3 proves a change.
    MENUPUNKTE_FREIGEBEN(4);
    EXPECT_TRUE(gedimmt(MP_DOWNLOAD));
    serviceFreigabe = 1;
    MENUPUNKTE_FREIGEBEN(3);
    EXPECT_FALSE(gedimmt(MP_DOWNLOAD)); // on line: the download
    // Without service mode type 3 changes nothing.
    MENUPUNKTE_FREIGEBEN(4);
    MENUPUNKTE_FREIGEBEN(3);
    EXPECT_TRUE(gedimmt(MP_DOWNLOAD));
}

TEST_F(Hauptmenue, TitleIsCutAfterFiftyOneCharacters)
{
    par_datei[0] = std::string(60, 'x');
    HAUPT_TITEL();
    std::string titel;
    GetPanelAttribute(panel_MAINPANEL, Attr::Title, &titel);
    // The fixed part takes 17 of the 51 characters, which leaves 34 of the 60 x.
    EXPECT_EQ(titel, "VEXO QM4/QM5  -  " + std::string(51 - 17, 'x'));
    par_datei[0] = "prüfstand.par";
    HAUPT_TITEL();
    GetPanelAttribute(panel_MAINPANEL, Attr::Title, &titel);
    // At 30 characters this title is below the limit, and its umlaut has to come through whole.
    EXPECT_EQ(titel, "VEXO QM4/QM5  -  prüfstand.par");
}

TEST_F(Hauptmenue, EveryItemOfTheMenuHasItsFunction)
{
    for (const MenueAktion &a : menueAktionen)
        EXPECT_NE(a.ausfuehren, nullptr) << a.name << " still says it is not available";
}

} // namespace

namespace hauptmenue_test
{

// A callback of its own for each row of the action table, registered
// under the row's name: which row's name the item chosen carries.
const MenueAktion *gerufen = nullptr;
// The arguments are ignored, so the function could not tell which item called it; the row number
// is therefore compiled into a separate function for each row.
template <std::size_t I> void sonde(int, int, void *, int)
{
    gerufen = &menueAktionen[I];
}
// Expands to one registration per row, in table order.
template <std::size_t... I> void sondenRegistrieren(std::index_sequence<I...>)
{
    (RegisterMenuCallback(menueAktionen[I].name, sonde<I>), ...);
}

} // namespace hauptmenue_test

namespace
{

// The id of each row is the resource's item that names the row's callback:
// an id of the table that points at the wrong item runs another window.
TEST_F(Hauptmenue, EveryItemIdOfTheTableIsTheResourceItemOfItsCallback)
{
    namespace t = hauptmenue_test;
    // The probes are registered before a second copy of the panel is loaded, as the copy the
    // fixture loaded came up with the real callbacks.
    t::sondenRegistrieren(std::make_index_sequence<menueAktionen.size()>());
    const int panel = LoadPanel(0, "main.uir", MAINPANEL);
    ASSERT_GE(panel, 0);
    DisplayPanel(panel);
    const int bar = GetPanelMenuBar(panel);
    for (const MenueAktion &a : menueAktionen) {
        // A negative id names no item of the resource, so there is nothing to choose.
        if (a.punkt < 0)
            continue;
        // Cleared for each row, or an item without a callback would pass on the probe of the row
        // before.
        t::gerufen = nullptr;
        // An item dimmed in the resource could not be chosen, so each is freed first.
        SetMenuBarAttribute(bar, a.punkt, Attr::Dimmed, 0);
        EXPECT_EQ(UserChooseMenuItem(bar, a.punkt), 1) << a.name;
        ASSERT_NE(t::gerufen, nullptr) << a.name << ": item " << a.punkt << " has no callback";
        EXPECT_STREQ(t::gerufen->name, a.name) << "item " << a.punkt;
    }
    DiscardPanel(panel);
    // Puts the program's own callbacks back under their names; the probes would otherwise stay
    // registered.
    HAUPTMENUE_REGISTRIEREN();
}

TEST_F(Hauptmenue, NewAsksBeforeDroppingModifiedData)
{
    // Both the mark for modified data and a real file name are set, so that Cancel has something
    // to preserve.
    datenGeaendert[0] = '1';
    par_datei[0] = "presse.par";
    ScriptAnswers({"TASTE_ABBR"});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_NEU), 1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->kind, 3);
    EXPECT_EQ(par_datei[0], "presse.par");
    // No: the card kind is asked, the set becomes a new one.
    ScriptAnswers({"TASTE_NEIN", Press("OK_TASTE").On("P_FUNKTION")});
    // Two windows come up in turn, the question about saving and the panel for the card kind, and
    // the scripted answers are used in that order.
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_NEU), 1);
    EXPECT_EQ(par_datei[0], "noname");
    std::string titel;
    GetPanelAttribute(panel_MAINPANEL, Attr::Title, &titel);
    EXPECT_EQ(titel, "VEXO QM4/QM5  -  noname");
    // The new set has no file behind it, so the file information is dimmed again.
    EXPECT_TRUE(gedimmt(MP_DATEI_INFO));
}

} // namespace
