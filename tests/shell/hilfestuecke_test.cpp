// A help document of long tables: where it is cut into pieces and what of
// its first piece is shown, and the help window that shows the first piece
// (of a long one its beginning) at once and takes the whole document while
// it answers, the view, its cursor and every way to a topic or a link kept.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"

#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace
{

// Rows of a table of at least that many bytes.
std::string zeilen(std::size_t bytes)
{
    std::string s;
    for (int n = 0; s.size() < bytes; ++n)
        s += "<tr><td>Zelle " + std::to_string(n) + "</td><td>Wert</td></tr>\n";
    return s;
}

// Items of a list of at least that many bytes.
std::string punkte(std::size_t bytes)
{
    std::string s;
    for (int n = 0; s.size() < bytes; ++n)
        s += "<li>Punkt " + std::to_string(n) + "</li>\n";
    return s;
}

std::string zusammen(const std::vector<std::string> &stuecke, std::size_t kopf)
{
    std::string s = stuecke.empty() ? "" : stuecke[0];
    for (std::size_t i = 1; i < stuecke.size(); ++i)
        s += stuecke[i].substr(kopf);
    return s;
}

TEST(HilfeStuecke, ADocumentIsCutOnlyBetweenTwoTablesAtItsTop)
{
    const std::size_t M = HILFE_STUECK_MIN;
    const std::string tab = "<table border=\"1\">" + zeilen(M) + "</table>\n";
    const std::string kopf = "<html><head><style>td { color: red }</style></head><body bgcolor=\"#ffffff\">";
    struct Fall {
        const char *name;
        std::string html, kopf;
        std::size_t stuecke;
    };
    const Fall faelle[] = {
        {"tables at the top, a style sheet in the head",
         kopf + "<h2 id=\"t1\">A</h2>" + tab + tab + tab + "</body></html>", kopf, 3},
        {"no head, no style sheet", tab + tab, "", 2},
        {"inside a division", kopf + "<div>" + tab + tab + "</div></body>", kopf, 1},
        {"inside bold type", kopf + "<b>" + tab + tab + "</b></body>", kopf, 1},
        {"a division never closed", kopf + "<div><p>x" + tab + tab + "</body>", kopf, 1},
        {"text between the tables", kopf + tab + "x" + tab + "</body>", kopf, 1},
        {"a comment between the tables", kopf + tab + "<!-- x -->" + tab + "</body>", kopf, 1},
        {"a style sheet in the body", kopf + "<style>p { color: red }</style>" + tab + tab + "</body>", kopf,
         1},
        {"a style sheet and no body tag", "<style>td { color: red }</style>" + tab + tab, "", 1},
        {"a short table and a long one", kopf + "<table><tr><td>x</td></tr></table>" + tab + "</body>", kopf,
         1},
        {"paragraphs and lists that end open", kopf + "<p>x" + tab + "<ul><li>y</ul><p>z" + tab + tab, kopf,
         2},
        {"a script taken whole", kopf + "<script>var a = \"<div>\";</script>" + tab + tab, kopf, 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<std::string> s = HILFE_STUECKE(f.html);
        ASSERT_EQ(s.size(), f.stuecke);
        for (std::size_t i = 1; i < s.size(); ++i) {
            EXPECT_EQ(s[i].substr(0, f.kopf.size()), f.kopf) << "piece " << i << " begins with the head";
            EXPECT_EQ(s[i].substr(f.kopf.size(), 6), "<table") << "piece " << i;
            EXPECT_GE(s[i - 1].size() - (i > 1 ? f.kopf.size() : 0), M) << "piece " << i - 1;
        }
        EXPECT_EQ(zusammen(s, f.kopf.size()), f.html) << "nothing lost or doubled";
    }
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html", "vexoqm5d.html", "vexoqm5e.html"}) {
        std::ifstream in(HILFE_ORDNER() / name);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(HILFE_STUECKE(html).size(), 1u) << name;
    }
}

TEST(HilfeStuecke, OfALongFirstPieceABeginningEndsWhereAListOrTableClosedAtTheTop)
{
    const std::size_t M = HILFE_STUECK_MIN;
    const std::string liste = "<ul>" + punkte(M) + "</ul>\n";
    const std::string tab = "<table>" + zeilen(M) + "</table>\n";
    const std::string kurz = "<ul><li>x</li></ul>";
    const std::string kopf = "<html><head><style>li { color: red }</style></head><body bgcolor=\"#ffffff\">";
    const std::string ganz = "whole";
    struct Fall {
        const char *name;
        std::string stueck, anfang; // what is shown, or "whole"
    };
    const Fall faelle[] = {
        {"lists at the top", kopf + liste + liste + liste, kopf + liste},
        {"a table after a list", kopf + liste + tab + tab, kopf + liste},
        {"an ordered list", kopf + "<ol>" + punkte(M) + "</ol>\n" + liste,
         kopf + "<ol>" + punkte(M) + "</ol>\n"},
        {"a short list first", kopf + kurz + liste + liste, kopf + kurz + liste},
        {"text after the first list", kopf + liste + "x" + liste + liste, kopf + liste + "x" + liste},
        {"no head", liste + liste, liste},
        {"inside a division", kopf + "<div>" + liste + liste + "</div>", ganz},
        {"inside bold type", kopf + "<b>" + liste + liste + "</b>", ganz},
        {"in a table's cell", kopf + "<table><tr><td>" + liste + liste + "</td></tr></table>", ganz},
        {"a style sheet in the body after it", kopf + liste + liste + "<style>p { color: red }</style>",
         ganz},
        {"a style sheet and no body tag", "<style>li { color: red }</style>" + liste + liste, ganz},
        {"no list or table", kopf + "<p>" + std::string(2 * M, 'x') + "</p><p>y</p>", ganz},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const bool alles = f.anfang == ganz;
        ASSERT_TRUE(alles || f.stueck.compare(0, f.anfang.size(), f.anfang) == 0);
        EXPECT_EQ(HILFE_ANFANG(f.stueck), alles ? f.stueck.size() : f.anfang.size());
    }
}

TEST(HilfeStuecke, AnAnchorIsAnIdOrNameOfATag)
{
    const struct {
        const char *html;
        bool hat;
    } faelle[] = {
        {"<h2 id=\"t5\">x</h2>", true},
        {"<H2 ID='t5'>x</H2>", true},
        {"<a name=t5>x</a>", true},
        {"<a class=\"k\" name = \"t5\" >", true},
        {"<h2 id=\"t50\">", false},
        {"<h2 title=\"t5\">", false},
        {"<p>id=\"t5\"</p>", false},
        {"<!-- <a name=\"t5\"> -->", false},
        {"<h2 data-id=\"t5\" id=\"t6\">", false},
        {"<a name=\"t5", true},
        {"<a name=", false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(HILFE_HAT_ANKER(f.html, "t5"), f.hat) << f.html;
}

// A document of a heading, long tables, a second heading after them with
// text enough to be shown at the top, and a link to it: more than four
// pieces.
std::string langeTabellen()
{
    std::string html =
        "<html><head><style>td { color: #aa0000 }</style></head><body>\n"
        "<h2 id=\"t1\">Erstes Thema</h2>\n<p><a href=\"#t2\">Zum zweiten</a></p>\n<table border=\"1\">\n";
    html += zeilen(5 * HILFE_STUECK_MIN);
    html += "</table>\n<h2 id=\"t2\">Zweites Thema</h2>\n";
    for (int n = 0; n < 100; ++n)
        html += "<p>Absatz " + std::to_string(n) + "</p>\n";
    return html + "<p>Ende</p>\n</body></html>\n";
}

// A document of a heading, a long list, a second heading and a long
// table: its first piece holds the list and the second heading.
std::string langeListe()
{
    return "<html><body>\n<h2 id=\"t1\">Erstes Thema</h2>\n<ul>\n" + punkte(4 * HILFE_STUECK_MIN) +
           "</ul>\n<h2 id=\"t2\">Zweites Thema</h2>\n<p><a href=\"#t1\">Zum ersten</a></p>\n<table>\n" +
           zeilen(3 * HILFE_STUECK_MIN) + "</table>\n</body></html>\n";
}

class HilfeStueckFenster : public uitest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::string muster = ::testing::TempDir() + "vexo-hilfe-XXXXXX";
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner = muster;
        setenv("VEXO_HILFE", muster.c_str(), 1);
        html = langeTabellen();
        ASSERT_GT(HILFE_STUECKE(HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html))).size(), 4u);
        std::ofstream(ordner / "vexoqm4e.html") << html;
        QM4_nummer = 0;
        hwKonfig[0] = "0101001111220000";
        sprache = 1;
    }
    void TearDown() override
    {
        unsetenv("VEXO_HILFE");
        if (HILFE_FENSTER())
            HILFE_FENSTER()->close();
        QCoreApplication::processEvents();
        std::filesystem::remove_all(ordner);
        sprache = 0;
        hwKonfig[0] = "";
        UiTest::TearDown();
    }
    static QTextBrowser *text() { return HILFE_FENSTER()->findChild<QTextBrowser *>("TEXT"); }
    static bool ganzAbwarten()
    {
        return WARTEN_BIS([] { return HILFE_VOLLSTAENDIG(); }, 30.0,
                          [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20); });
    }
    // The document as one import of the whole makes it.
    std::string amStueck() const
    {
        QTextDocument d;
        d.setDefaultFont(text()->document()->defaultFont());
        d.setHtml(QString::fromStdString(HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html))));
        return d.toHtml().toStdString();
    }
    // The second topic chosen by the contents ("contents") or by the
    // document's link.
    static void zumZweitenThema(std::string_view weg)
    {
        if (weg == "contents") {
            auto *themen = HILFE_FENSTER()->findChild<QListWidget *>("THEMEN");
            ASSERT_EQ(themen->count(), 2);
            emit themen->itemClicked(themen->item(1));
        } else {
            text()->setSource(QUrl(QStringLiteral("#t2")));
        }
    }
    std::string obersteZeile() const
    {
        return text()->cursorForPosition(QPoint(0, 0)).block().text().toStdString();
    }
    std::filesystem::path ordner;
    std::string html;
};

TEST_F(HilfeStueckFenster, TheFirstPieceIsShownAtOnceAndTheWholeComesWhileTheWindowAnswers)
{
    HILFE_MENU(1);
    ASSERT_NE(HILFE_FENSTER(), nullptr);
    EXPECT_FALSE(HILFE_VOLLSTAENDIG());
    const QFont schrift = text()->document()->defaultFont();
    EXPECT_EQ(text()->toPlainText().indexOf("Ende"), -1) << "only the first piece";
    EXPECT_EQ(obersteZeile(), "Erstes Thema");
    bool geantwortet = false;
    QTimer::singleShot(0, HILFE_FENSTER(), [&] { geantwortet = true; });
    ASSERT_TRUE(WARTEN_BIS([&] { return geantwortet; }, 30.0, [] { QCoreApplication::processEvents(); }));
    EXPECT_FALSE(HILFE_VOLLSTAENDIG()) << "the window answered before the whole was there";
    // It answers between every two pieces, not once before one import of
    // the rest that holds it.
    const std::size_t stuecke = HILFE_STUECKE(HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html))).size();
    std::size_t antworten = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { antworten += HILFE_VOLLSTAENDIG() ? 0 : 1; });
    takt.start(0);
    ASSERT_TRUE(ganzAbwarten());
    takt.stop();
    EXPECT_GE(antworten, stuecke - 1) << "turns of the loop while the whole was built";
    EXPECT_TRUE(text()->document()->toHtml().toStdString() == amStueck()) << "as one import makes it";
    EXPECT_EQ(text()->document()->defaultFont(), schrift);
    EXPECT_EQ(obersteZeile(), "Erstes Thema");
    // Opened again before it is whole: the document once, not twice.
    HILFE_MENU(1);
    HILFE_MENU(1);
    ASSERT_TRUE(ganzAbwarten());
    EXPECT_TRUE(text()->document()->toHtml().toStdString() == amStueck()) << "as one import makes it";
}

TEST_F(HilfeStueckFenster, TheViewAndTheCursorStayWhenTheWholeIsTaken)
{
    HILFE_MENU(1);
    ASSERT_FALSE(HILFE_VOLLSTAENDIG());
    QScrollBar *rollen = text()->verticalScrollBar();
    rollen->setValue(rollen->maximum() / 2);
    const int oben = rollen->value();
    ASSERT_GT(oben, 0);
    QTextCursor c = text()->textCursor();
    c.setPosition(2);
    c.setPosition(9, QTextCursor::KeepAnchor); // in the first heading
    text()->setTextCursor(c);
    rollen->setValue(oben); // the cursor scrolled its heading into view
    const QImage bild = text()->viewport()->grab().toImage();
    ASSERT_TRUE(ganzAbwarten());
    EXPECT_EQ(rollen->value(), oben);
    EXPECT_TRUE(text()->viewport()->grab().toImage() == bild) << "the view shows what it showed";
    EXPECT_EQ(text()->textCursor().anchor(), 2);
    EXPECT_EQ(text()->textCursor().position(), 9);
}

// The topic after the tables, chosen before the whole is there, by the
// contents and by the document's own link: the view goes to it.
TEST_F(HilfeStueckFenster, ATopicOrLinkBeyondTheFirstPieceIsReachedAtOnce)
{
    for (const char *weg : {"contents", "link"}) {
        SCOPED_TRACE(weg);
        HILFE_MENU(1);
        ASSERT_FALSE(HILFE_VOLLSTAENDIG());
        zumZweitenThema(weg);
        EXPECT_TRUE(HILFE_VOLLSTAENDIG());
        EXPECT_EQ(obersteZeile(), "Zweites Thema");
        QCoreApplication::processEvents();
        EXPECT_EQ(obersteZeile(), "Zweites Thema");
        EXPECT_TRUE(text()->document()->toHtml().toStdString() == amStueck()) << "as one import makes it";
    }
}

// Of a long first piece the view shows only a beginning at once; the
// topic after it, chosen before the whole is there, is reached at once,
// and the view stays when the whole is taken.
TEST_F(HilfeStueckFenster, OfALongFirstPieceABeginningIsShownAndATopicBeyondItIsReachedAtOnce)
{
    html = langeListe();
    std::ofstream(ordner / "vexoqm4e.html") << html;
    const std::string ganzText = HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html));
    const std::vector<std::string> stuecke = HILFE_STUECKE(ganzText);
    ASSERT_GT(stuecke.size(), 1u);
    ASSERT_NE(stuecke[0].find("Zweites Thema"), std::string::npos)
        << "the first piece holds the second topic";
    for (const char *weg : {"none", "contents", "link"}) {
        SCOPED_TRACE(weg);
        HILFE_MENU(1);
        ASSERT_FALSE(HILFE_VOLLSTAENDIG());
        EXPECT_EQ(text()->toPlainText().indexOf("Zweites Thema"), -1) << "only a beginning";
        EXPECT_EQ(obersteZeile(), "Erstes Thema");
        if (std::string(weg) == "none") {
            const QImage bild = text()->viewport()->grab().toImage();
            ASSERT_TRUE(ganzAbwarten());
            EXPECT_TRUE(text()->viewport()->grab().toImage() == bild) << "the view shows what it showed";
            EXPECT_EQ(obersteZeile(), "Erstes Thema");
        } else {
            zumZweitenThema(weg);
            EXPECT_TRUE(HILFE_VOLLSTAENDIG());
            EXPECT_EQ(obersteZeile(), "Zweites Thema");
        }
        EXPECT_TRUE(text()->document()->toHtml().toStdString() == amStueck()) << "as one import makes it";
    }
}

// A link to another document before the whole is there: that document,
// and nothing of the first added to it later.
TEST_F(HilfeStueckFenster, ALinkToAnotherDocumentDropsTheRest)
{
    const std::filesystem::path anderes = ordner / "anderes.html";
    std::ofstream(anderes) << "<html><body><h2>Anderes</h2><p>Nur dies</p></body></html>";
    HILFE_MENU(1);
    ASSERT_FALSE(HILFE_VOLLSTAENDIG());
    text()->setSource(QUrl::fromLocalFile(QString::fromStdString(anderes.string())));
    EXPECT_TRUE(HILFE_VOLLSTAENDIG());
    uitest::Pump(0.3);
    EXPECT_EQ(text()->toPlainText().toStdString(), "Anderes\nNur dies");
}

// A style sheet the document's head names holds for the whole, which is
// built beside the view, as for the first piece the view shows at once;
// one larger than a help document is read for neither.
TEST_F(HilfeStueckFenster, TheStyleSheetTheHeadNamesHoldsForTheWholeAsForTheFirstPiece)
{
    const std::string gruen = "td { color: #00aa00 }\n";
    const struct {
        const char *name;
        std::string stil;
        const char *farbe;
    } faelle[] = {
        {"stil.css", gruen, "#00aa00"},
        {"gross.css", gruen + "/*" + std::string(HILFE_MAX_GROESSE, 'x') + "*/\n", "#000000"},
    };
    // The colour of the text of a table's cell that reads zelle.
    const auto farbe = [](const std::string &zelle) {
        for (QTextBlock b = text()->document()->begin(); b.isValid(); b = b.next())
            if (b.text().toStdString() == zelle)
                return b.begin().fragment().charFormat().foreground().color().name().toStdString();
        return std::string("no such cell");
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        std::ofstream(ordner / f.name) << f.stil;
        const std::string mitVerweis =
            std::string("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"") + f.name +
            "\"></head><body>\n<h2 id=\"t1\">Erstes Thema</h2>\n<table>\n" + zeilen(5 * HILFE_STUECK_MIN) +
            "</table>\n</body></html>\n";
        ASSERT_GT(HILFE_STUECKE(HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(mitVerweis))).size(), 1u);
        int letzte = 0;
        while (mitVerweis.find("Zelle " + std::to_string(letzte + 1) + "<") != std::string::npos)
            ++letzte;
        std::ofstream(ordner / "vexoqm4e.html") << mitVerweis;
        HILFE_MENU(1);
        ASSERT_FALSE(HILFE_VOLLSTAENDIG());
        EXPECT_EQ(farbe("Zelle 0"), f.farbe) << "the first piece";
        ASSERT_TRUE(ganzAbwarten());
        EXPECT_EQ(farbe("Zelle 0"), f.farbe);
        EXPECT_EQ(farbe("Zelle " + std::to_string(letzte)), f.farbe) << "the last cell of the whole";
    }
}

// The window goes while the whole is built: nothing of that building is
// left, and the window made anew shows its document whole.
TEST_F(HilfeStueckFenster, TheWindowGoneWhileTheWholeIsReadLeavesNothingBehind)
{
    HILFE_MENU(1);
    ASSERT_FALSE(HILFE_VOLLSTAENDIG());
    delete HILFE_FENSTER();
    ASSERT_EQ(HILFE_FENSTER(), nullptr);
    EXPECT_TRUE(HILFE_VOLLSTAENDIG()) << "nothing is read any more";
    QCoreApplication::processEvents();
    HILFE_MENU(1);
    ASSERT_NE(HILFE_FENSTER(), nullptr);
    EXPECT_FALSE(HILFE_VOLLSTAENDIG());
    ASSERT_TRUE(ganzAbwarten());
    EXPECT_TRUE(text()->document()->toHtml().toStdString() == amStueck()) << "as one import makes it";
    EXPECT_EQ(obersteZeile(), "Erstes Thema");
}

} // namespace
