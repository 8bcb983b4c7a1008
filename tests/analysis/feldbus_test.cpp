// The fieldbus diagnosis window: its value texts, the default lists, and
// the window against the emulated card.
#include "analysis/Busstandard.h"
#include "analysis/Feldbus.h"
#include "analysis/FeldbusIntern.h"
#include "analysis/Feldbuslisten.h"
#include "communication/Befehle.h"
#include "communication/Deskriptor.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/UiTable.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Livestrecke.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace uitest;

TEST(Feldbustexte, BaudRatesBinaryWordsAndPzdValues)
{
    struct Baud {
        int rate;
        const char *text;
    };
    for (Baud b : {Baud{500, "500 Baud"}, Baud{9600, "9.6 kBaud"}, Baud{500000, "500 kBaud"},
                   Baud{1500000, "1.5 MBaud"}, Baud{12000000, "12 MBaud"}, Baud{45450, "45.45 kBaud"}})
        EXPECT_EQ(FormatBaudRateAuswahl(b.rate), b.text);
    EXPECT_EQ(ConvertDezToBin(5), "0000000000000101");
    EXPECT_EQ(ConvertDezToBin(-1), "1111111111111111");
    EXPECT_EQ(ConvertDezToBin(0x18001), "1000000000000001") << "the lowest 16 bits";

    struct Pzd {
        double wert;
        int code;
        bool ganz;
        const char *text;
    };
    // Code -1 shows hexadecimal and -2 binary; both need a whole number, so 2.5 is refused with
    // false. Codes from 0 give the decimals, where 1 turns -3.5 into "-3.5", and 7 is outside the
    // range and shows none.
    for (Pzd p : {Pzd{255, -1, true, "FF"}, Pzd{5, -2, true, "0000000000000101"}, Pzd{2.5, -2, false, ""},
                  Pzd{2.5, -1, false, ""}, Pzd{1.25, 2, true, "1.25"}, Pzd{1.25, 0, true, "1"},
                  Pzd{1.25, 7, true, "1"}, Pzd{-3.5, 1, true, "-3.5"}}) {
        std::string t;
        EXPECT_EQ(PZD_TEXT(p.wert, p.code, t), p.ganz) << p.wert << " " << p.code;
        // The text is compared only on success; after a refusal its content is left open.
        if (p.ganz) {
            EXPECT_EQ(t, p.text);
        }
    }
}

TEST(Feldbuslisten, DefaultsReplaceTheListsOfBothBuses)
{
    // Three foreign entries are put in first, to show that the defaults replace a list and its
    // count rather than add to them.
    busBaudListe[1] = {1, 2, 3};
    anzBusBaud[1] = 3;
    SetDefaultBusConfigValues();
    EXPECT_EQ(anzBusAdr[0], 1);
    EXPECT_EQ(busAdrBereich[0][0].max, 10);
    EXPECT_EQ(busAdrBereich[1][0].max, 125);
    EXPECT_EQ(anzBusBaud[0], 2);
    EXPECT_EQ(anzBusBaud[1], 10);
    EXPECT_EQ(busBaudListe[1].back(), 12000000);
    EXPECT_EQ(anzBusTelegramm[0], 0);
    EXPECT_EQ(busTelegrammListe[1], (std::vector<int>{1, 2}));
}

// Finds the page's table by control type, since it is not looked up by name. An id that does not
// exist makes the query fail and is passed over; 0 means no table among ids 2 to 39.
int tabelleAuf(int panel)
{
    for (int id = 2; id < 40; ++id) {
        int typ = 0;
        if (GetCtrlAttribute(panel, id, Attr::CtrlType, &typ) == 0 && typ == CTRL_TABLE)
            return id;
    }
    return 0;
}

// Gives the emulated card an external bus with its own lists and values, then opens the real
// window on it. The program's variables are set separately from the card's, so a test can tell
// which of the two a page shows.
class Feldbusfenster : public Livestrecke
{
  protected:
    void SetUp() override
    {
        Livestrecke::SetUp();
        // The names the program gives both axes at start (the rings show them).
        achsname[0] = achsname[1] = "<<DEFAULT>>";
        achse(0);
        // This character tells whether the card has an external bus: 'B' opens the window, 'A'
        // gets it refused.
        hwKonfig[0][9] = 'B';
        b_adresse[0][1] = 5;
        b_baudRate[0][1] = 1500000;
        for (auto &z : b_telTyp)
            z = {0, 0};
        // Forces the lists to be read from the card; otherwise those of an earlier test could be
        // reused.
        busKonfigNeuLesen = 1;
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
            using L = emu::DescriptorLists;
            // Each process value has a name, a unit, a format code and a factor. The raw 12345
            // with factor 0.01 and code 2 appears as 123.45, and 255 with code -1 as FF.
            c.descriptors.list(BUS_PZD_CONFIG_TO_PC, 1, 0) =
                L::numbered({{"Istwert", "mm", "2", "0.01"}, {"Status", "", "-1", "1"}});
            c.descriptors.list(BUS_ZUSTAND_CONFIG_TO_PC, 1) = L::numbered({{"WD-Status"}, {"DP-Status"}});
            c.descriptors.list(BUS_ADR_CONFIG_TO_PC, 1) = L::numbered({{"3", "99"}});
            c.descriptors.list(BUS_BAUDRATE_CONFIG_TO_PC, 1) = L::numbered({{"9600"}, {"1500000"}});
            c.descriptors.list(BUS_TELEGRAMM_CONFIG_TO_PC, 1) = L::numbered({{"1"}, {"2"}});
        });
        b_busWahl = 1;
        // The type is 2 only while the settings are sent and 0 again afterwards, so the card and
        // the program start with different telegram types.
        b_telTyp[nrAktA][1] = 2;
        EXPECT_EQ(WERTE_SENDEN(0xBC, 4, ' '), 0) << "the card's bus settings";
        b_telTyp[nrAktA][1] = 0;
        pzd(12345, 255);
        link.emu.setBlock(emu::Emulator::WIRED, 0x37, {"Daten-Austausch", "Bereit"});
    }
    void TearDown() override
    {
        hwKonfig[0][9] = 'A';
        Livestrecke::TearDown();
    }
    void pzd(long long a, long long b) { link.emu.setBlockNumbers(emu::Emulator::WIRED, 0x36, {a, b}); }
    // Reads one cell of the data page as text, by column and then row, both counted from 1. The
    // page has to be open, because panel and table are looked up on each call.
    static std::string zelle(int spalte, int zeile)
    {
        const int daten = PanelNamed("DATEN");
        std::string s;
        GetTableCellVal(daten, tabelleAuf(daten), {spalte, zeile}, &s);
        return s;
    }
    // An answer that does nothing: it gives the window's loop another pass, so that a page can
    // read from the card before the next step looks at it.
    static Answer turn() { return Do([](int) {}).On("BUS_DIAG"); }
    // The panel is looked up when the answer runs, not when the script is written, as the window
    // does not exist until then. Only the pointer to the name is kept, so pass a literal.
    static Answer seite(const char *name)
    {
        return Do([name](int p) { EXPECT_EQ(UserSelectTab(p, Ctrl(p, "CANVAS"), PanelNamed(name)), 1); })
            .On("BUS_DIAG");
    }
};

TEST_F(Feldbusfenster, ACardWithoutExternalBusIsRefused)
{
    hwKonfig[0][9] = 'A';
    // Without a scripted OK nobody would close the refusal message.
    ScriptAnswers({MELDUNG_OK});
    InitBusDiagnose(1, 1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Die angeschlossene Karte verfügt über keinen externen Busknoten");
    EXPECT_EQ(PanelNamed("BUS_DIAG"), 0);
}

TEST_F(Feldbusfenster, PagesShowTheCardsValuesAndCancelRestores)
{
    // The scripted steps store into these locals while the window is open, and the checks follow
    // once it has closed, because InitBusDiagnose returns only then.
    std::vector<std::string> zuerst, spaeter, zustand;
    int knoten = 0;
    double maxAdresse = 0;
    std::string baud;
    std::vector<Answer> a = {turn(),
                             Do([&](int) {
                                 const int einst = PanelNamed("EINST");
                                 GetCtrlVal(einst, Ctrl(einst, "KNOTADRESSE"), &knoten);
                                 GetCtrlAttribute(einst, Ctrl(einst, "KNOTADRESSE"), Attr::Max, &maxAdresse);
                                 baud = CtrlText(einst, Ctrl(einst, "BAUDRATE1"));
                             }).On("BUS_DIAG"),
                             seite("DATEN"),
                             turn(),
                             turn(),
                             Do([&](int p) {
                                 zuerst = {zelle(1, 1), zelle(2, 1), zelle(3, 1), zelle(1, 2), zelle(2, 2)};
                                 SaveScreenshot(p, "feldbus_de.png");
                                 // Changes the card's values while the page is open. Two idle
                                 // turns follow so that the page reads again before the cells are
                                 // compared: 12400 * 0.01 is 124.00, and 10 is A in hexadecimal.
                                 pzd(12400, 10);
                             }).On("BUS_DIAG"),
                             turn(),
                             turn(),
                             Do([&](int) {
                                 spaeter = {zelle(2, 1), zelle(2, 2)};
                             }).On("BUS_DIAG"),
                             seite("ZUSTAND"),
                             turn(),
                             Do([&](int) {
                                 const int z = PanelNamed("ZUSTAND");
                                 zustand = {CtrlText(z, Ctrl(z, "FELD1")), CtrlLabel(z, Ctrl(z, "FELD2"))};
                                 int sichtbar = 1;
                                 GetCtrlAttribute(z, Ctrl(z, "FELD3"), Attr::Visible, &sichtbar);
                                 EXPECT_EQ(sichtbar, 0) << "only the card's fields";
                                 // Both settings are changed behind the window's back, so the
                                 // checks after Cancel can show that the values on entry were put
                                 // back.
                                 b_adresse[0][1] = 77;
                                 b_telTyp[nrAktA][1] = 9;
                             }).On("BUS_DIAG"),
                             Press("ABBR_TASTE").On("BUS_DIAG")};
    ScriptAnswers(a);
    // Clears what the setup has sent, so that the counts below cover this window alone.
    link.emu.clearLog();
    InitBusDiagnose(1, 1);
    // No answer left over means that each step ran; otherwise the checks below could be comparing
    // initial values.
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(knoten, 5);
    // 99 comes from the card's list; the built-in default for this bus would be 125.
    EXPECT_DOUBLE_EQ(maxAdresse, 99.0) << "the card's node-address range";
    EXPECT_EQ(baud, "1.5 MBaud");
    EXPECT_EQ(zuerst, (std::vector<std::string>{" Istwert", "123.45", "mm ", " Status", "FF"}));
    EXPECT_EQ(spaeter, (std::vector<std::string>{"124.00", "A"}));
    EXPECT_EQ(zustand, (std::vector<std::string>{"Daten-Austausch", "DP-Status"}));
    EXPECT_EQ(b_adresse[0][1], 5) << "Cancel puts the node address back";
    EXPECT_EQ(b_telTyp[nrAktA][1], 0) << "and the telegram type it had on entry";
    EXPECT_EQ(busKonfigNeuLesen, 1) << "the lists are read again next time";
    EXPECT_EQ(received(0xA5), 1) << "the card reloads its EEPROM";
    EXPECT_EQ(received(0xA4), 0);
}

TEST_F(Feldbusfenster, EnglishAndOkStoresInTheEeprom)
{
    sprache = 1;
    std::string titel, seite1;
    ScriptAnswers({turn(), Do([&](int p) {
                               GetPanelAttribute(p, Attr::Title, &titel);
                               TabGetPageAttribute(p, Ctrl(p, "CANVAS"), PanelNamed("EINST"), Attr::Label,
                                                   &seite1);
                               SaveScreenshot(p, "feldbus_en.png");
                           }).On("BUS_DIAG"),
                   Press("OK_TASTE").On("BUS_DIAG")});
    link.emu.clearLog();
    InitBusDiagnose(1, 1);
    EXPECT_EQ(titel, " External Bus");
    EXPECT_EQ(seite1, "Bus Adjustments");
    // OK stores with 0xA4, where Cancel sends 0xA5 to reload. The lists read from the card also
    // stay valid after OK, so the flag for reading them again is cleared.
    EXPECT_EQ(received(0xA4), 1);
    EXPECT_EQ(busKonfigNeuLesen, 0);
}

TEST_F(Feldbusfenster, ALostLinkIsReportedAndThePagesAreDimmed)
{
    int datenGedimmt = 0;
    std::string aktiv;
    ScriptAnswers({turn(), seite("DATEN"), turn(),
                   Do([&](int) {
                       // From here on the card is silent. The script expects one message on the
                       // data page and two after the change to the settings page, and each needs
                       // its own OK.
                       link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.answering = false; });
                   }).On("BUS_DIAG"),
                   Press(MELDUNG_OK), seite("EINST"), Press(MELDUNG_OK), Press(MELDUNG_OK), turn(),
                   Do([&](int p) {
                       TabGetPageAttribute(p, Ctrl(p, "CANVAS"), PanelNamed("DATEN"), Attr::Dimmed,
                                           &datenGedimmt);
                       // This local hides the fixture's function of the same name inside this
                       // step.
                       int seite = 0;
                       TabGetActivePage(p, Ctrl(p, "CANVAS"), &seite);
                       GetPanelAttribute(seite, Attr::ConstantName, &aktiv);
                       // The card answers again before Cancel, yet the online flag is still '0' at
                       // the end: the window does not take up a lost link by itself.
                       link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.answering = true; });
                   }).On("BUS_DIAG"),
                   Press("ABBR_TASTE").On("BUS_DIAG")});
    InitBusDiagnose(1, 1);
    std::vector<std::string> texte;
    // Only entries with a kind of 0 or more count as messages here; the rest of the record is
    // passed over.
    for (const ShownWindow &w : ShownWindows())
        if (w.kind >= 0)
            texte.push_back(w.text);
    // Comes before the first ASSERT, which would leave the test at once and hand unused answers to
    // the next one.
    ClearAnswers();
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[0], "Die PZD-Daten sind fehlerhaft !") << "the data page stops reading";
    EXPECT_EQ(texte[2], "Es ist keine Kommunikation möglich!") << "the settings page finds the link lost";
    EXPECT_EQ(datenGedimmt, 1);
    EXPECT_EQ(aktiv, "EINST") << "the settings page is the only one left";
    EXPECT_EQ(onlineFlag[0], '0');
}

// The axis of both pages' rings, with the value of the axis shown.
struct Achsring {
    std::vector<std::string> texte;
    int wert = -1;
};

// Reads the axis ring of one page while the window is open: the labels in list order, then the
// value selected.
Achsring achsring(const char *seite)
{
    Achsring r;
    const int p = PanelNamed(seite);
    const int c = Ctrl(p, "ACHSE");
    int n = 0;
    GetNumListItems(p, c, &n);
    for (int i = 0; i < n; ++i) {
        std::string t;
        GetLabelFromIndex(p, c, i, &t);
        r.texte.push_back(t);
    }
    GetCtrlVal(p, c, &r.wert);
    return r;
}

TEST_F(Feldbusfenster, BothPagesOfferTheCardsAxesWithTheChosenOneShown)
{
    // The second axis is chosen before the window opens, since a ring that simply started at its
    // first entry would pass with axis 0. The ring's value counts from 0, so 1 belongs to
    // "Achse2".
    achse(1);
    Achsring einst, daten;
    ScriptAnswers({turn(), Do([&](int) {
                               einst = achsring("EINST");
                               daten = achsring("DATEN");
                           }).On("BUS_DIAG"),
                   Press("ABBR_TASTE").On("BUS_DIAG")});
    InitBusDiagnose(1, 1);
    EXPECT_EQ(PendingAnswers(), 0);
    for (const Achsring *r : {&einst, &daten}) {
        EXPECT_EQ(r->texte, (std::vector<std::string>{"Achse1", "Achse2"}));
        EXPECT_EQ(r->wert, 1) << "the axis chosen on entry";
    }
}

// Both axis rings carry the axis caption every dialog shares, with its
// shortcut mark, in each language.
TEST_F(Feldbusfenster, BothAxisRingsCarryTheSharedAxisCaption)
{
    const char *const erwartet[] = {"A__chse", "A__xis", "A__xe"};
    // The window is built anew for each language with a fresh script, because the captions are set
    // when it opens.
    for (int s : {0, 1, 2}) {
        sprache = s;
        std::string einst, daten;
        ScriptAnswers({turn(), Do([&](int) {
                                   const int e = PanelNamed("EINST"), d = PanelNamed("DATEN");
                                   einst = CtrlLabel(e, Ctrl(e, "ACHSE"));
                                   daten = CtrlLabel(d, Ctrl(d, "ACHSE"));
                               }).On("BUS_DIAG"),
                       Press("ABBR_TASTE").On("BUS_DIAG")});
        InitBusDiagnose(1, 1);
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(einst, erwartet[s]);
        EXPECT_EQ(daten, erwartet[s]);
    }
    sprache = 0;
}

// The sleeps of the window's loop while nobody touches it, as in the
// program: no scripted answer polls it meanwhile, the carets rest.
class Busschlaefe
{
  public:
    // The dispatcher signals aboutToBlock each time the event loop is about to wait, so the
    // counter rises by one per sleep. wieImProgramm is declared before the connection and
    // therefore is in force before counting starts.
    Busschlaefe()
        : zaehler(QObject::connect(QAbstractEventDispatcher::instance(),
                                   &QAbstractEventDispatcher::aboutToBlock, [this] { ++schlaefe; }))
    {
        SetCaretRest(0);
    }
    // The connected function holds this object's address and the dispatcher outlives it, so
    // without the disconnect the next sleep would write into a destroyed counter. Copying is ruled
    // out for the same reason.
    ~Busschlaefe() { QObject::disconnect(zaehler); }
    Busschlaefe(const Busschlaefe &) = delete;
    Busschlaefe &operator=(const Busschlaefe &) = delete;
    int schlaefe = 0;

  private:
    AsInTheProgram wieImProgramm;
    QMetaObject::Connection zaehler;
};

// Off line the window has nothing to read: its loop sleeps until the user
// acts, not at the pace of a loop that watches the clock.
TEST_F(Feldbusfenster, OffLineTheWindowSleepsUntilTheUserActs)
{
    onlineFlag[0] = '0';
    // Optional, because counting must start inside the open window and stop before the click,
    // neither of which matches a block of this function.
    std::optional<Busschlaefe> ruhe;
    int schlaefe = -1;
    ScriptAnswers({turn(), Do([&](int p) {
                               ruhe.emplace();
                               // The timer fires after this step has returned, so p is copied,
                               // while the references lead to locals of the test that live until
                               // InitBusDiagnose is done.
                               QTimer::singleShot(500, [&, p] {
                                   // The count has to be saved before reset() destroys the object
                                   // that holds it.
                                   schlaefe = ruhe->schlaefe;
                                   ruhe.reset();
                                   EXPECT_EQ(UserCommit(p, Ctrl(p, "ABBR_TASTE")), 1);
                               });
                           }).On("BUS_DIAG")});
    link.emu.clearLog();
    InitBusDiagnose(1, 1);
    // Puts the flag back as soon as the window has closed, so that a failing check below cannot
    // leave it off line for the teardown.
    onlineFlag[0] = '1';
    EXPECT_EQ(PendingAnswers(), 0);
    // A loop that polled the clock would wake many times in these 500 ms; two sleeps leave room
    // for the timer itself.
    EXPECT_LE(schlaefe, 2) << "the loop woke before the click";
    EXPECT_EQ(received(0xBB), 0) << "nothing was read";
}

// On line the settings page reads the card's bus information every 0.2 s;
// between two reads the loop waits for the next one, its polls are not
// paced as those of a loop that watches the clock.
TEST_F(Feldbusfenster, OnLineTheSettingsPageWaitsForItsNextRead)
{
    constexpr int LESUNGEN = 4;
    std::optional<AsInTheProgram> wieImProgramm;
    QTimer nachsehen;
    unsigned long getaktet = 0;
    int lesungen = -1;
    ScriptAnswers({turn(), Do([&](int p) {
                               link.emu.clearLog();
                               wieImProgramm.emplace();
                               // Holds the counter's value at the start and later the difference,
                               // so that polls from opening the window do not count.
                               getaktet = PacedPolls();
                               QObject::connect(&nachsehen, &QTimer::timeout, [&, p] {
                                   // Checked every 20 ms. At one read per 0.2 s, four reads take
                                   // about 0.8 s; until then the timer just tries again.
                                   if (received(0xBB) < LESUNGEN)
                                       return;
                                   // Stopped before the click, as the timer could otherwise fire
                                   // again while the window closes and take the difference a
                                   // second time.
                                   nachsehen.stop();
                                   lesungen = received(0xBB);
                                   getaktet = PacedPolls() - getaktet;
                                   wieImProgramm.reset();
                                   EXPECT_EQ(UserCommit(p, Ctrl(p, "ABBR_TASTE")), 1);
                               });
                               nachsehen.start(20);
                           }).On("BUS_DIAG")});
    InitBusDiagnose(1, 1);
    EXPECT_EQ(PendingAnswers(), 0);
    // The count starts at -1, so this also fails if the timer never got as far as closing the
    // window; a pace of 0 would then prove nothing.
    ASSERT_GE(lesungen, LESUNGEN);
    EXPECT_EQ(getaktet, 0u) << "polls between the reads were paced";
}

// Each axis's process data read after its selection, under a wrong echo
// of the selection: `mal` the answers hit (three: one selection failed,
// sent again after the resynchronisation), -1 every one. Axis 2's list is
// its own, or the link error ends the read with the card off line and
// nothing of axis 1 is taken for axis 2's.
using FeldbusAuswahl = Auswahlfall<Feldbusfenster>;

TEST_P(FeldbusAuswahl, EachAxisGetsItsOwnProcessDataOrNone)
{
    sprache = 1;
    const bool bleibt = immer();
    achsAnzahl[0] = 2;
    // Axis 2 gets a list that shares no name with axis 1's, so that values read under the wrong
    // selection can be recognised.
    link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) {
        c.descriptors.list(BUS_PZD_CONFIG_TO_PC, 1, 1) =
            emu::DescriptorLists::numbered({{"Kraft", "kN", "1", "0.1"}});
    });
    gewaehlteKarte = gewaehlteAchse = 0;
    busPzdKonfig[1][1].clear();
    // No list read from the card has -1 entries, so the count of 1 checked below must come from
    // this read.
    anzBusPzd[1][1] = -1;
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    // Only a permanent fault ends in the link error message, so only then is an OK needed; a
    // passing fault must be cleared up by repeating the selection, without a message.
    if (bleibt)
        ScriptAnswers({MELDUNG_OK});
    const int r = ReadBusConfig(0);
    // Makes sure that the wrong echo really occurred; without a hit, the successful case would
    // prove nothing about recovery.
    EXPECT_GT(link.emu.faultHits(0), 0) << "the selection was hit";
    link.emu.clearFaults();
    ClearAnswers();
    const bool gemeldet = LINKFEHLER_GEZEIGT();
    EXPECT_EQ(gemeldet, bleibt);
    if (!bleibt) {
        EXPECT_EQ(r, 0);
        ASSERT_EQ(anzBusPzd[1][1], 1);
        EXPECT_EQ(busPzdKonfig[1][1][0].Messwertname.sv(), "Kraft") << "axis 2's own list";
        return;
    }
    EXPECT_NE(r, 0);
    EXPECT_EQ(onlineFlag[0], '0') << "broken off";
    // After a failure the list may be empty; what must not happen is that axis 1's "Istwert"
    // stands in it.
    for (const BusPzdInfo &i : busPzdKonfig[1][1])
        EXPECT_NE(i.Messwertname.sv(), "Istwert") << "axis 1's list taken for axis 2's";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, FeldbusAuswahl, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
