// The main window as the user meets it, with the fonts it really draws
// with: at its smallest size every menu and every status-line text stays
// whole in each language, messages stand over its middle and on the
// screen, and its place and size come back at the next start.
#include "communication/Linkglobals.h"
#include "communication/Messwerte.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/UiPlacement.h"
#include "resources/main.h"
#include "shell/Fensterlage.h"
#include "shell/Globalpanels.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Programmstart.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>
#include <string>

using namespace uitest;

namespace
{

// The tests see a screen of 1280 x 1024, a small office screen; the
// offscreen platform's own 800 x 800 is narrower than the window's texts
// need (the window then fits the screen and cut texts have tooltips).
// A file of its own name: this runs before the test entry gives the user a
// temporary folder of the user's own.
const std::string bildschirmDatei = [] {
    std::string datei = (std::filesystem::temp_directory_path() / "vexo-bildschirm-XXXXXX.json").string();
    const int fd = ::mkstemps(datei.data(), 5);
    if (fd >= 0)
        ::close(fd);
    std::ofstream(datei) << R"({"screens": [{"name": "Buero", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).c_str(), 1);
    return datei;
}();
// Gone at the end also of a run that started no platform (the listing of
// the cases).
const struct BildschirmWeg {
    ~BildschirmWeg()
    {
        std::error_code egal;
        std::filesystem::remove(bildschirmDatei, egal);
    }
} bildschirmWeg;

class Hauptfenster : public Programmstart
{
  protected:
    void SetUp() override
    {
        Programmstart::SetUp();
        std::filesystem::remove(bildschirmDatei); // read when the platform started
    }
    // Started in a language (0 German, 1 English, 2 French), two axes, COM 3.
    void starten(int sprachNr)
    {
        daten.schreiben(fmt::format("{}202\n3\n1\n", sprachNr));
        ScriptAnswers(ohneKarte());
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
        ClearAnswers();
        Pump(0.05);
    }
    QWidget *fenster() const { return PanelWidget(panel_MAINPANEL)->window(); }
    // The drawing area of a panel on the desktop.
    static QRect flaeche(int panel)
    {
        QWidget *w = PanelWidget(panel);
        return {w->mapToGlobal(QPoint(0, 0)), w->size()};
    }
    // The user drags the window to a size; the platform reports it.
    void ziehen(int breite, int hoehe)
    {
        fenster()->resize(breite, hoehe);
        HauptpanelCallback(panel_MAINPANEL, EV_PANEL_SIZE, nullptr, 0, 0);
        Pump(0.05);
    }
    // The card on line reporting the state word with the widest texts:
    // remote by the program, a warning, the controller disabled.
    void breitesteTexte()
    {
        netzBetrieb = 1;
        onlineFlag[0] = '1';
        versionNr[0] = ';';
        statusZeichen[SZ_INKONSISTENZ] = '1';
        qm4_status = (1 << 6) | (1 << 4) | (1 << 1);
        VEXO_STATUS_ANZEIGE(0);
        netzBetrieb = 0;
    }
    std::string lageDatei() const { return FENSTERLAGE_PFAD(); }
};

// Every field shows its text whole, with no tooltip needed, and the menu
// bar needs no overflow button, at the smallest size in every language.
TEST_F(Hauptfenster, SmallestSizeKeepsEveryMenuAndStatusTextWhole)
{
    SetTextMeasurer(nullptr);
    for (int s : {0, 1, 2}) {
        SCOPED_TRACE(s);
        ResetUi();
        SetTextMeasurer(nullptr);
        starten(s);
        ziehen(1, 1);
        int minBreite = 0, minHoehe = 0;
        GetPanelMinimumSize(panel_MAINPANEL, &minBreite, &minHoehe);
        int breite = 0;
        GetPanelAttribute(panel_MAINPANEL, Attr::Width, &breite);
        EXPECT_EQ(breite, minBreite) << "the window is no narrower than its smallest size";
        EXPECT_GT(minHoehe, STATUSZEILE_HOEHE);
        auto *ueberlauf = fenster()->findChild<QMenuBar *>()->findChild<QToolButton *>("qt_menubar_ext_button");
        EXPECT_TRUE(ueberlauf == nullptr || !ueberlauf->isVisible()) << "every menu in the bar";
        breitesteTexte();
        achsname[0] = "<<DEFAULT>>";
        for (int f = 0; f < 12; ++f) {
            const std::string text = feld(f);
            EXPECT_EQ(text.find(".."), std::string::npos) << f << ": \"" << text << "\"";
            std::string tipp;
            GetCtrlAttribute(panel_MAINPANEL, STATUSZEILE_FELD(f), Attr::ToolTip, &tipp);
            EXPECT_EQ(tipp, "") << f;
        }
        EXPECT_EQ(feld(3), " Network OFF-Line ");
        EXPECT_EQ(feld(8), " Remote VEXO ");
        if (s < 2) {
            const std::string datei = ::testing::TempDir() + (s == 0 ? "vexo_hauptfenster_klein_de.png"
                                                                     : "vexo_hauptfenster_klein_en.png");
            EXPECT_TRUE(fenster()->grab().save(QString::fromStdString(datei), "PNG"));
            RecordProperty(s == 0 ? "screenshot_de" : "screenshot_en", datei);
        }
    }
}

// A message stands over the middle of the main window's drawing area (not
// over its title bar), and never beyond the screen's edge.
TEST_F(Hauptfenster, MessagesStandOverTheMiddleOfTheMainWindowAndOnTheScreen)
{
    starten(1);
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall {
        const char *name;
        QPoint ort;
        bool mittig;
    };
    const Fall faelle[] = {
        {"as started", fenster()->pos(), true},
        {"moved up and left", QPoint(0, 0), true},
        {"half off the screen's right edge", QPoint(bildschirm.right() - 300, 40), false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        fenster()->move(f.ort);
        Pump(0.05);
        QRect meldung;
        ScriptAnswers({Do([&](int p) {
            meldung = flaeche(p);
            UserCommit(p, FindCtrlByName(p, "TASTE_NEIN"));
        })});
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), "The axis controller\nwill be disconnected!", sprache);
        ASSERT_FALSE(meldung.isEmpty());
        const QRect haupt = flaeche(panel_MAINPANEL);
        EXPECT_GT(meldung.top(), haupt.top()) << "below the main window's title and menu";
        if (f.mittig) {
            EXPECT_LE(std::abs(meldung.center().x() - haupt.center().x()), 1);
            EXPECT_LE(std::abs(meldung.center().y() - haupt.center().y()), 1);
        }
        EXPECT_TRUE(bildschirm.contains(meldung)) << meldung.x() << "," << meldung.y();
    }
}

// The place and size the window had at the exit come back at the next
// start, in a file of their own: the settings file keeps its three lines.
// A place no screen shows, or a damaged file, leaves the window centred.
TEST_F(Hauptfenster, PlaceAndSizeComeBackAtTheNextStart)
{
    starten(1);
    fenster()->move(40, 30);
    ziehen(1000, 600);
    PanelPlace vorher;
    GetPanelPlace(panel_MAINPANEL, &vorher);
    ScriptAnswers({"TASTE_JA"});
    VEXO_BEENDEN();
    ASSERT_EQ(vexoBeendet, 1);
    RunUserInterface();
    vexoBeendet = 0;
    EXPECT_EQ(daten.lesen(), "1202\n3\n1\n");
    EXPECT_EQ(dateiText(lageDatei()), fmt::format("40 30 1000 {} 0\n", vorher.height));

    struct Fall {
        const char *inhalt;
        bool zurueck;
    };
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string gemerkt = dateiText(lageDatei());
    const std::string fern = fmt::format("{} {} 900 500 0\n", bildschirm.right() + 500, bildschirm.bottom() + 500);
    for (const Fall &f : {Fall{gemerkt.c_str(), true}, Fall{fern.c_str(), false}, Fall{"40 30 breit 600 0\n", false},
                          Fall{"40 30 1000\n", false}}) {
        SCOPED_TRACE(f.inhalt);
        ResetUi();
        std::ofstream(lageDatei()) << f.inhalt;
        starten(1);
        PanelPlace nachher;
        GetPanelPlace(panel_MAINPANEL, &nachher);
        if (f.zurueck) {
            EXPECT_EQ(nachher.left, 40);
            EXPECT_EQ(nachher.top, 30);
            EXPECT_EQ(nachher.width, 1000);
            EXPECT_EQ(nachher.height, vorher.height);
        } else {
            const QRect haupt = flaeche(panel_MAINPANEL);
            EXPECT_LE(std::abs(haupt.center().x() - bildschirm.center().x()), 2) << "centred";
            EXPECT_TRUE(bildschirm.intersects(haupt));
        }
    }
}

// A maximised window starts maximised, and returns to its kept place.
TEST_F(Hauptfenster, AMaximisedWindowStartsMaximised)
{
    starten(1);
    fenster()->move(40, 30);
    ziehen(1000, 600);
    fenster()->showMaximized();
    Pump(0.1);
    ASSERT_TRUE(fenster()->isMaximized());
    ScriptAnswers({"TASTE_JA"});
    VEXO_BEENDEN();
    RunUserInterface();
    vexoBeendet = 0;
    const std::string kept = dateiText(lageDatei());
    EXPECT_EQ(kept.substr(0, 11), "40 30 1000 ");
    EXPECT_EQ(kept.substr(kept.size() - 2), "1\n");
    ResetUi();
    starten(1);
    EXPECT_TRUE(fenster()->isMaximized());
    fenster()->showNormal();
    Pump(0.1);
    PanelPlace lage;
    GetPanelPlace(panel_MAINPANEL, &lage);
    EXPECT_EQ(lage.left, 40);
    EXPECT_EQ(lage.width, 1000);
}

// A kept size larger than the screen (kept on a larger one) is made to fit.
TEST_F(Hauptfenster, AKeptSizeLargerThanTheScreenFitsIt)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    std::filesystem::create_directories(daten.ordner());
    std::ofstream(lageDatei()) << fmt::format("10 20 {} {} 0\n", bildschirm.width() * 3, bildschirm.height() * 3);
    starten(1);
    PanelPlace lage;
    GetPanelPlace(panel_MAINPANEL, &lage);
    EXPECT_EQ(lage.left, 10);
    EXPECT_EQ(lage.top, 20);
    EXPECT_LE(lage.width, bildschirm.width());
    EXPECT_LE(lage.height, bildschirm.height());
}

} // namespace
