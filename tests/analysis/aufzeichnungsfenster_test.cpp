// The recording window against the emulated card's recorder: a whole step
// response recorded, drawn and read at the cursor, the link breaking off
// mid-transfer with the rows kept and exported, and the refusals.
#include "analysis/Analysedienste.h"
#include "analysis/Aufzanzeige.h"
#include "analysis/Aufzeichnung.h"
#include "analysis/Aufzexport.h"
#include "communication/Befehle.h"
#include "parameter/Aufzkatalog.h"
#include "parameter/Aufzskal.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/UiGraph.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/Kurzpausen.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using namespace uitest;

// Answers whatever message stands in front of the recording window.
void MeldungBestaetigen(int p)
{
    std::string name;
    GetPanelAttribute(p, Attr::ConstantName, &name);
    if (name == "P_SIGAUFZ")
        return;
    for (const char *taste : {"TASTE_NEIN", "TASTE_JA", "TASTE_SCHLIESSEN", "OK_TASTE"}) {
        const int c = Ctrl(p, taste);
        int sichtbar = 0;
        if (c > 0 && GetCtrlAttribute(p, c, Attr::Visible, &sichtbar) >= 0 && sichtbar) {
            UserCommit(p, c);
            return;
        }
    }
}

// Waits until cond holds, answering the messages in front of the window.
Answer MeldungenBis(std::function<bool(int)> cond, std::function<void()> dann)
{
    return wartenBis(std::move(cond), std::move(dann), 30.0, MeldungBestaetigen);
}

int Ctl(int panel, const char *name)
{
    return Ctrl(panel, name);
}

double Wert(int panel, const char *name)
{
    double v = 0;
    GetCtrlVal(panel, Ctl(panel, name), &v);
    return v;
}

class Aufzeichnungsfenster : public KartenStrecke
{
  protected:
    void SetUp() override
    {
        KartenStrecke::SetUp();
        aufzeichnungFenster = AUFZEICHNUNG_FENSTER; // as the menu sets it
        aufzStatus = 2;
        AUFZEICHNUNG_INIT();
        ASSERT_EQ(aufzStatus, 1);
        aufzKanalAktiv = {1, 0, 1, 0, 0, 0};
        sigAufzTyp = {0, 0, 2, 0, 0, 0};
        sigAufzAufl = {10.0, 1.0, 10.0, 1.0, 1.0, 1.0};
        sigAufzOffset.fill(0.0);
        sigAufzSTime = 0.01;
        istAufl.fill(0.001);
        f_ana_aufl_int = 1.0; // analog actual values in resolution units
        aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x22, "0", 0);
        aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x22, "2", 2);
        aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x25, "10");
        link.emu.withCard(emu::Emulator::WIRED, [](emu::Card &c) { c.recorder.timeScale = 1e6; });
        // A file of this process: the cases run side by side, and one's
        // clean-up must not take another's export (the name stays within
        // the 24 characters the export takes).
        datei = (std::filesystem::temp_directory_path() /
                 ("aufz_" + std::to_string(::getpid()) + ".txt"))
                    .string();
        std::filesystem::remove(datei);
    }
    void TearDown() override
    {
        std::filesystem::remove(datei);
        KartenStrecke::TearDown();
    }
    std::string datei;
};

TEST_F(Aufzeichnungsfenster, AStepResponseIsRecordedDrawnAndReadAtTheCursor)
{
    for (int s : {0, 1}) {
        sprache = s;
        aufzStatus = 2;
        AUFZEICHNUNG_INIT();
        double wertSoll = 0, wertIst = 0, zeit = 0;
        std::string label;
        ScriptAnswers({Press("START_TASTE"),
                       wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                                 [&, s] {
                                     ScriptAnswers({Do([&, s](int p) {
                                                        // The cursor follows the mouse on the chart.
                                                        UserMouse(p, Ctl(p, "GRAPH"), EV_LEFT_CLICK, 150, 0);
                                                        UserMouse(p, Ctl(p, "GRAPH"), EV_COMMIT, 150, 0);
                                                        zeit = Wert(p, "NUMERIC");
                                                        wertSoll = Wert(p, "VAL_KAN0");
                                                        wertIst = Wert(p, "VAL_KAN2");
                                                        label = CtrlText(p, Ctl(p, "FORTSCHRITT"));
                                                        EXPECT_TRUE(
                                                            SaveScreenshot(p, s ? "aufzeichnung_en.png"
                                                                                : "aufzeichnung_de.png"));
                                                    }),
                                                    Press("SCHL_TASTE")});
                                 })});
        EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN);
        EXPECT_EQ(aufzStatus, 3);
        EXPECT_DOUBLE_EQ(zeit, 1.5);
        // Row 150: the command is the step of 40000 units of 0.001 mm.
        EXPECT_NEAR(wertSoll, 40.0, 1e-9);
        EXPECT_NEAR(wertIst, karte().recorder.sample(2, 1.5) * 0.001, 1e-6);
        EXPECT_NE(label.find("1000"), std::string::npos) << label;
    }
    sprache = 0;
}

namespace aufzeichnungsfenster_test
{

// The panel's picture and the strip chart's place in it.
struct Bild {
    QImage bild;
    QRect karte;
};

Bild bildVon(int p)
{
    const int c = Ctl(p, "STRIPCHART");
    int l = 0, t = 0, w = 0, h = 0;
    GetCtrlAttribute(p, c, Attr::Left, &l);
    GetCtrlAttribute(p, c, Attr::Top, &t);
    GetCtrlAttribute(p, c, Attr::Width, &w);
    GetCtrlAttribute(p, c, Attr::Height, &h);
    return {PanelWidget(p)->grab().toImage(), QRect(l, t, w, h)};
}

// The rows (or columns) of the chart where more than half of it is the
// grid's grey: its grid lines; two neighbours are one line between them.
std::vector<double> gitterlinien(const Bild &b, bool zeilen)
{
    const QRect &r = b.karte;
    std::vector<double> linien;
    int letzte = -2;
    for (int i = 0; i < (zeilen ? r.height() : r.width()); ++i) {
        int grau = 0;
        for (int j = 0; j < (zeilen ? r.width() : r.height()); ++j) {
            const QPoint at = zeilen ? QPoint(r.left() + j, r.top() + i) : QPoint(r.left() + i, r.top() + j);
            grau += b.bild.valid(at) && (b.bild.pixel(at) & 0xFFFFFF) == 0xC0C0C0;
        }
        if (grau <= (zeilen ? r.width() : r.height()) / 2)
            continue;
        if (i == letzte + 1)
            linien.back() += 0.5;
        else
            linien.push_back(zeilen ? r.top() + i : r.left() + i);
        letzte = i;
    }
    return linien;
}

// The plot area from the grid lines of the empty chart: the lines are
// equally spaced (checked), the bottom one at -3 divisions, the right one
// at the end of the time scale; the top and the left one lie under the
// cursor's lines and may be missing.
struct Raster {
    double mitte = 0, teil = 0; // the centre row, the height of a division
    double links = 0, rechts = 0;
};

Raster rasterVon(const Bild &b)
{
    Raster r;
    const std::vector<double> zeilen = gitterlinien(b, true), spalten = gitterlinien(b, false);
    EXPECT_GE(zeilen.size(), 6u) << ::testing::PrintToString(zeilen);
    EXPECT_GE(spalten.size(), 10u) << ::testing::PrintToString(spalten);
    if (zeilen.size() < 6 || spalten.size() < 10)
        return r;
    r.teil = (zeilen.back() - zeilen.front()) / static_cast<double>(zeilen.size() - 1);
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        EXPECT_NEAR(zeilen[i], zeilen.front() + static_cast<double>(i) * r.teil, 1.0)
            << ::testing::PrintToString(zeilen);
    r.mitte = zeilen.back() - 3 * r.teil;
    const double schritt = (spalten.back() - spalten.front()) / static_cast<double>(spalten.size() - 1);
    r.rechts = spalten.back();
    r.links = r.rechts - 10 * schritt;
    return r;
}

// Where a trace of that colour lies between the fractions von and bis of
// the time scale: its topmost, lowest and mean row; -1 when it is not there.
struct Spur {
    double oben = -1, unten = -1, mitte = -1;
};

Spur spurVon(const Bild &b, const Raster &r, int farbe, double von, double bis)
{
    const QColor soll = QColor::fromRgb(QRgb(farbe));
    Spur s;
    double summe = 0;
    int treffer = 0;
    const int x0 = static_cast<int>(std::ceil(r.links + von * (r.rechts - r.links)));
    const int x1 = static_cast<int>(std::floor(r.links + bis * (r.rechts - r.links)));
    for (int y = b.karte.top(); y <= b.karte.bottom(); ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!b.bild.valid(x, y))
                continue;
            const QColor f = b.bild.pixelColor(x, y);
            if (std::abs(f.red() - soll.red()) + std::abs(f.green() - soll.green()) +
                    std::abs(f.blue() - soll.blue()) >=
                90)
                continue;
            s.oben = s.oben < 0 ? y : s.oben;
            s.unten = y;
            summe += y;
            ++treffer;
        }
    s.mitte = treffer > 0 ? summe / treffer : -1;
    return s;
}

} // namespace aufzeichnungsfenster_test

// The chart's six divisions span -1 to +1 chart units, as the overlay's
// grid and the scale texts say: a sample of one division lies on the
// first grid line above the centre, zero on the centre, and the automatic
// scaling fills the chart's height with the samples.
TEST_F(Aufzeichnungsfenster, ASampleOfOneDivisionLiesOnTheFirstGridLineAndTheAutomaticScalingFillsTheChart)
{
    namespace at = aufzeichnungsfenster_test;
    aufzKanalAktiv = {1, 0, 0, 0, 0, 0};
    const int blau = aufzanzeige::kanalFarben[0];
    const char *sprachen[] = {"de", "en", "fr"};
    for (int s : {0, 1, 2}) {
        sprache = s;
        SCOPED_TRACE(sprachen[s]);
        aufzStatus = 2;
        AUFZEICHNUNG_INIT();
        sigAufzAufl[0] = 40.0; // the command's step of 40 is one division
        sigAufzOffset[0] = 0.0;
        const std::string teilung = std::string("aufzeichnung_teilung_") + sprachen[s] + ".png";
        const std::string auto_ = std::string("aufzeichnung_auto_") + sprachen[s] + ".png";
        at::Bild leer, gezeichnet, skaliert;
        int fenster = 0;
        const auto neuGezeichnet = [&](int p) {
            return p == fenster && received(SAVE_TO_EEPROM) > 0 && aufzGraphIndex == AUFZ_ZEILEN;
        };
        link.emu.clearLog();
        ScriptAnswers({Do([&](int p) {
                           fenster = p;
                           leer = at::bildVon(p); // the grid uncovered
                       }),
                       Press("START_TASTE"),
                       wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                                 [&] {
                                     ScriptAnswers({Do([&](int p) {
                                                        EXPECT_TRUE(SaveScreenshot(p, teilung));
                                                        gezeichnet = at::bildVon(p);
                                                    }),
                                                    Press("AUTOSKAL_TASTE"), wartenBis(neuGezeichnet, [&] {
                                                        ScriptAnswers({Do([&](int p) {
                                                                           EXPECT_TRUE(
                                                                               SaveScreenshot(p, auto_));
                                                                           skaliert = at::bildVon(p);
                                                                       }),
                                                                       Press("SCHL_TASTE")});
                                                    })});
                                 })});
        EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        const at::Raster r = at::rasterVon(leer);
        ASSERT_GT(r.teil, 10.0);
        EXPECT_EQ(at::spurVon(leer, r, blau, 0, 1).mitte, -1) << "nothing drawn yet";
        // Zero before the step at a tenth of the time, 40 well after it.
        const at::Spur vorDerStufe = at::spurVon(gezeichnet, r, blau, 0.02, 0.08);
        const at::Spur nachDerStufe = at::spurVon(gezeichnet, r, blau, 0.2, 0.98);
        EXPECT_NEAR(vorDerStufe.mitte, r.mitte, 1.0) << "zero on the centre line";
        EXPECT_NEAR(nachDerStufe.oben, r.mitte - r.teil, 1.0) << "one division on the first line above it";
        EXPECT_NEAR(nachDerStufe.unten, r.mitte - r.teil, 1.0);
        // The automatic scaling: the half range of 20 at 7 a division,
        // centred: the samples from 2.86 divisions below the centre to as
        // far above it.
        EXPECT_DOUBLE_EQ(sigAufzAufl[0], 7.0);
        EXPECT_NEAR(sigAufzOffset[0], -20.0, 1e-9);
        const at::Spur voll = at::spurVon(skaliert, r, blau, 0, 1);
        EXPECT_NEAR(voll.oben, r.mitte - 20.0 / 7.0 * r.teil, 1.5);
        EXPECT_NEAR(voll.unten, r.mitte + 20.0 / 7.0 * r.teil, 1.5);
    }
    sprache = 0;
}

TEST_F(Aufzeichnungsfenster, ALinkThatBreaksOffKeepsTheRowsAndTheyCanBeExported)
{
    link.emu.addFault({.kind = emu::FaultKind::Silence, .times = -1, .param = 400});
    std::string notiz;
    int fenster = 0;
    ScriptAnswers({Do([&](int p) { fenster = p; }), Press("START_TASTE"),
                   MeldungenBis([&](int p) { return p == fenster && !CtrlText(p, Ctl(p, "MELDUNG")).empty(); },
                                [&] {
                                    notiz = CtrlText(fenster, Ctl(fenster, "MELDUNG"));
                                    link.emu.setFaults({});
                                    ScriptAnswers({Press("EXPORT_TASTE"), Press("OK_TASTE"), ChooseFile(datei),
                                                   Press("SCHL_TASTE")});
                                })});
    EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    const int zeilen = aufzLeseIndex;
    EXPECT_GT(zeilen, 100);
    EXPECT_LT(zeilen, AUFZ_ZEILEN);
    EXPECT_EQ(aufzStatus, 2);
    EXPECT_NE(notiz.find(std::to_string(zeilen)), std::string::npos) << notiz;
    std::ifstream in(datei);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string inhalt = ss.str();
    int zeilenImText = 0;
    for (char c : inhalt)
        zeilenImText += c == '\n';
    EXPECT_EQ(zeilenImText, 5 + zeilen) << "header, column head and every row received";
}

// The number format of the export chosen by keys: Down goes to the decimal
// comma and chooses it, Up back to the point; Enter exports with what is
// marked, and the choice is kept for the next export.
TEST_F(Aufzeichnungsfenster, TheNumberFormatTheArrowKeysChooseIsTheOneExported)
{
    aufzExportFormat = 0;
    struct Fall {
        const char *taste;
        char zeichen; // in the rows' numbers
        int behalten; // the format kept
    };
    const Fall faelle[] = {{"Down", ',', 1}, {"Up", '.', 0}};
    bool erster = true;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.taste);
        std::filesystem::remove(datei);
        std::vector<Answer> export_ = {Press("EXPORT_TASTE"), PressKey(f.taste), PressKey("Return"),
                                       ChooseFile(datei), Press("SCHL_TASTE")};
        if (erster)
            ScriptAnswers({Press("START_TASTE"), wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                                                           [&] { ScriptAnswers(export_); })});
        else
            ScriptAnswers(export_);
        erster = false;
        EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_EQ(aufzExportFormat, f.behalten);
        std::ifstream in(datei);
        std::string zeile;
        for (int i = 0; i < 7 && std::getline(in, zeile); ++i) {
        }
        // A row: the time and each channel's value, each with its decimals.
        const char anderes = f.zeichen == ',' ? '.' : ',';
        EXPECT_NE(zeile.find(f.zeichen), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find(anderes), std::string::npos) << zeile;
    }
    aufzExportFormat = 0;
}

// The automatic scaling sends each changed channel's scale, then stores:
// a scale whose echo is cut once is written again and stored; one whose
// echo stays cut breaks the card off, and it is not told to store.
TEST_F(Aufzeichnungsfenster, TheScalesOfTheAutomaticScalingAreStoredOnlyWhenTheCardTookThem)
{
    for (int mal : {1, -1}) {
        SCOPED_TRACE(mal);
        aufzStatus = 2;
        AUFZEICHNUNG_INIT();
        onlineFlag[0] = '1';
        int fenster = 0;
        const auto fertig = [&](int p) {
            return p == fenster && (onlineFlag[0] == '0' || received(SAVE_TO_EEPROM) > 0);
        };
        ScriptAnswers({Do([&](int p) { fenster = p; }), Press("START_TASTE"),
                       wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                                 [&] {
                                     link.emu.clearLog();
                                     link.emu.setFaults({{.kind = emu::FaultKind::CutText,
                                                          .command = PARA_GRP_O_TO_MC,
                                                          .times = mal}});
                                     ScriptAnswers({Press("AUTOSKAL_TASTE"), MeldungenBis(fertig, [] {
                                                        ScriptAnswers({Press("SCHL_TASTE")});
                                                    })});
                                 })});
        const KurzePausen pausen;
        SIGNAL_AUFZEICHNUNG(0);
        EXPECT_EQ(PendingAnswers(), 0);
        EXPECT_GT(link.emu.faultHits(0), 0) << "a scale was sent";
        link.emu.clearFaults();
        if (mal == 1) {
            EXPECT_EQ(onlineFlag[0], '1');
            EXPECT_EQ(received(SAVE_TO_EEPROM), 1);
            const auto aufl = aufKarte(0, PARA_GRP_O_TO_PC, 0x23, 0);
            ASSERT_TRUE(aufl.has_value());
            EXPECT_DOUBLE_EQ(std::stod(*aufl), sigAufzAufl[0]) << "channel 0's scale on the card";
        } else {
            EXPECT_EQ(onlineFlag[0], '0');
            EXPECT_EQ(received(SAVE_TO_EEPROM), 0) << "a card broken off is not told to store";
        }
    }
}

TEST_F(Aufzeichnungsfenster, TheWindowRefusesCardsAndModesWithoutARecorder)
{
    struct Fall {
        char version;
        int netz;
        const char *text;
    };
    const Fall faelle[] = {{'1', 0, "nicht unterstützt"}, {';', 1, "Netzbetrieb"}, {'9', 0, "Version 1.6"}};
    for (const Fall &f : faelle) {
        versionNr[0] = f.version;
        netzBetrieb = f.netz;
        ScriptAnswers({MELDUNG_OK});
        EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), -1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_NE(LastMessage()->text.find(f.text), std::string::npos) << LastMessage()->text;
    }
    versionNr[0] = ';';
    netzBetrieb = 0;
}

// A channel of an analog input is named by its place among the inputs the
// sub-selection ring offers (the second of them: "(2)"), in the window and
// in the export's column headings.
TEST_F(Aufzeichnungsfenster, AnAnalogInputIsNamedByItsPlaceInTheRingAlsoInTheExport)
{
    sigAufzTyp[2] = 36; // analog input number 6, the second the ring offers
    aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x22, "36", 2);
    std::string label, beschreibung;
    ScriptAnswers({Do([&](int p) {
                       label = CtrlLabel(p, Ctl(p, "VAL_KAN2"));
                       beschreibung = CtrlText(p, Ctl(p, "TEXT_KAN2"));
                   }),
                   Press("START_TASTE"),
                   wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                             [this] {
                                 ScriptAnswers({Press("EXPORT_TASTE"), Press("OK_TASTE"), ChooseFile(datei),
                                                Press("SCHL_TASTE")});
                             })});
    EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(label.rfind("Analog Ein(2) [", 0), 0u) << label;
    EXPECT_EQ(beschreibung.rfind("Analog Ein(2) [10.000000 ", 0), 0u) << beschreibung;
    std::ifstream in(datei);
    std::string zeile;
    for (int i = 0; i < 6 && std::getline(in, zeile); ++i) {
    }
    EXPECT_NE(zeile.find("\tAnalog Ein(2) ["), std::string::npos) << "the column heading: " << zeile;
    EXPECT_EQ(zeile.find("(6)"), std::string::npos) << zeile;
}

// A digital channel has no unit: its value display says 0/1, and its
// column heading carries the empty unit the assignment shows.
TEST_F(Aufzeichnungsfenster, ADigitalChannelIsHeadedWithItsEmptyUnitInTheExport)
{
    AufzKatalog katalog{};
    LESE_AUFZ_TYPEN(katalog);
    const auto digital = std::find_if(katalog.begin(), katalog.end(), [](const AufzTypEintrag &z) {
        return z.gruppe == 5 && z.signalNr >= 0 && z.art == 3;
    });
    ASSERT_NE(digital, katalog.end());
    sigAufzTyp[2] = digital->signalNr;
    aufKarteSetzen(0, PARA_GRP_O_TO_PC, 0x22, std::to_string(digital->signalNr), 2);
    for (int s : {0, 1, 2}) {
        sprache = s;
        SCOPED_TRACE(s);
        aufzStatus = 2;
        AUFZEICHNUNG_INIT();
        std::filesystem::remove(datei);
        std::string label;
        ScriptAnswers({Do([&](int p) { label = CtrlLabel(p, Ctl(p, "VAL_KAN2")); }), Press("START_TASTE"),
                       wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN; },
                                 [this] {
                                     ScriptAnswers({Press("EXPORT_TASTE"), Press("OK_TASTE"),
                                                    ChooseFile(datei), Press("SCHL_TASTE")});
                                 })});
        EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
        EXPECT_EQ(PendingAnswers(), 0);
        const std::string name = std::string(TXT(aufzGruppenNamen[5].kurz)) + "(1)";
        EXPECT_EQ(label, name + " [0/1]");
        std::ifstream in(datei);
        std::string zeile;
        for (int i = 0; i < 6 && std::getline(in, zeile); ++i) {
        }
        const std::string ende = "\t" + name + " ";
        ASSERT_GE(zeile.size(), ende.size()) << zeile;
        EXPECT_EQ(zeile.substr(zeile.size() - ende.size()), ende) << "the column heading: " << zeile;
    }
    sprache = 0;
}

// A time typed into the cursor field is taken when it is committed, not
// rewritten while the user types.
TEST_F(Aufzeichnungsfenster, ATypedCursorTimeIsTakenWhenCommitted)
{
    double zeit = -1, x = -1, y = 0;
    ScriptAnswers({TypeInto("NUMERIC", "2.37"), PressKey("Return"), Do([&](int p) {
                       zeit = Wert(p, "NUMERIC");
                       GraphGetCursor(p, Ctl(p, "GRAPH"), 1, &x, &y);
                   }),
                   Press("SCHL_TASTE")});
    EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_NEAR(zeit, 2.37, 1e-9);
    EXPECT_NEAR(x, 237, 1e-9) << "the cursor on row 237";
}

// Started from the keyboard, the recording runs to its end; an Enter then
// must not throw it away: only the New button chosen does. (Enter now
// offers the export, which Escape declines.)
TEST_F(Aufzeichnungsfenster, EnterAfterARecordingKeepsIt)
{
    std::string danach;
    ScriptAnswers({Do([](int p) {
                       SetActiveCtrl(p, Ctl(p, "START_TASTE"));
                       EXPECT_EQ(UserKey(p, "Space"), 1);
                   }),
                   wartenBis([](int) { return aufzGraphIndex == AUFZ_ZEILEN && aufzStatus == 3; },
                             [&] {
                                 ScriptAnswers({PressKey("Return"), Do([&](int p) {
                                                    GetPanelAttribute(p, Attr::ConstantName, &danach);
                                                    EXPECT_EQ(aufzStatus, 3) << "the recording is kept";
                                                    UserKey(p, "Escape");
                                                }),
                                                Press("SCHL_TASTE")});
                             })});
    EXPECT_EQ(SIGNAL_AUFZEICHNUNG(0), 0);
    ClearAnswers();
    EXPECT_EQ(aufzStatus, 3) << "the recording is kept";
    EXPECT_EQ(aufzLeseIndex, AUFZ_ZEILEN);
    EXPECT_NE(danach, "P_SIGAUFZ") << "Enter opened the export";
}

} // namespace
