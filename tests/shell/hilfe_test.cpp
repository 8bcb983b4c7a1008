// Help: which document for which card and language, the documents
// themselves, and the help window opened by the three commands.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"
#include "shell/HauptmenueTabellen.h"

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiPlacement.h"
#include "shell/Globalpanels.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace uitest;

namespace
{

// Follows the help from the choice of its document to the window that shows it. The first group
// works on strings alone: HILFE_DATEINAME picks the file, HILFE_INHALT extracts topics and
// keywords, HILFE_FORMATGRENZE finds where to cut, HILFE_TEILEN splits long lists and
// HILFE_UMBRUCHSTELLEN adds places to break long words. The second group opens the window with
// HILFE_MENU, which takes language and card from the globals and the folder from VEXO_HILFE where
// that is set. Those outlive a test, so the fixture's TearDown resets them. Messages are checked
// with LastMessage after the shown windows were cleared.
TEST(HilfeDatei, ByAxesOfTheCardAndLanguage)
{
    struct Fall {
        std::string hw;
        int sprache;
        const char *datei;
    };
    // The two full strings differ only in the character at index 10: '2' picks the qm4 document
    // and '1' the qm5 one. An empty string, or one of ten characters that ends before that index,
    // falls back to qm4. French has no document of its own and gets the English one.
    const Fall faelle[] = {
        {"0101001111220000", 2, "vexoqm4e.html"}, {"0101001111120000", 0, "vexoqm5d.html"},
        {"0101001111120000", 1, "vexoqm5e.html"}, {"0101001111120000", 2, "vexoqm5e.html"},
        {"0101001111220000", 0, "vexoqm4d.html"}, {"", 0, "vexoqm4d.html"},
        {"0101001110", 1, "vexoqm4e.html"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(HILFE_DATEINAME(f.hw, f.sprache), f.datei) << f.hw << " " << f.sprache;
}

TEST(HilfeDatei, EveryDocumentIsCompleteAndItsLinksHold)
{
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html", "vexoqm5d.html", "vexoqm5e.html"}) {
        SCOPED_TRACE(name);
        const std::string html = dateiText(HILFE_ORDNER() / name);
        // A file that could not be read stops this test here, as the checks below would only
        // repeat that failure.
        ASSERT_FALSE(html.empty());
        const HilfeInhalt inhalt = HILFE_INHALT(html);
        std::set<int> themen;
        for (const auto &t : inhalt.themen) {
            EXPECT_FALSE(t.titel.empty());
            themen.insert(t.nummer);
        }
        // The set drops duplicates, so equal sizes mean that no number occurs twice.
        EXPECT_EQ(themen.size(), inhalt.themen.size()) << "topic numbers are unique";
        EXPECT_TRUE(themen.count(1)) << "the general information is topic 1";
        EXPECT_GE(themen.size(), 10u);
        EXPECT_GE(inhalt.stichwoerter.size(), 40u);
        // A keyword pointing to a number without a heading would lead the user nowhere.
        for (const auto &s : inhalt.stichwoerter)
            EXPECT_TRUE(themen.count(s.thema)) << s.wort;
        // Covers links to numbered topics only; the number in the brackets must be among the
        // headings found above.
        const std::regex link("href=\"#t(\\d+)\"");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(themen.count(std::stoi((*it)[1].str()))) << (*it)[0].str();
        EXPECT_EQ(html.find('@'), std::string::npos) << "every placeholder filled";
    }
}

TEST(HilfeDatei, TopicsAndKeywordsFromTheMarkup)
{
    // One heading stands out of numeric order, one has markup in its title and one has no number.
    // The keywords have uneven blanks and are unsorted.
    const HilfeInhalt i = HILFE_INHALT("<h2 id=\"t3\">Drei <b>fett</b></h2>\n<!-- index: zebra; Apfel ;birne -->"
                                       "<h2 id=\"t1\">Eins</h2><p>text</p><h2>ohne Nummer</h2>");
    ASSERT_EQ(i.themen.size(), 2u);
    // Topics keep the order of the document, so 3 comes before 1, and the heading without a number
    // gives no topic.
    EXPECT_EQ(i.themen[0].nummer, 3);
    EXPECT_EQ(i.themen[0].titel, "Drei fett");
    EXPECT_EQ(i.themen[1].titel, "Eins");
    ASSERT_EQ(i.stichwoerter.size(), 3u);
    // Keywords are trimmed and come back sorted, each with the number of the heading its comment
    // follows.
    EXPECT_EQ(i.stichwoerter[0].wort, "Apfel");
    EXPECT_EQ(i.stichwoerter[1].wort, "birne");
    EXPECT_EQ(i.stichwoerter[2].wort, "zebra");
    EXPECT_EQ(i.stichwoerter[2].thema, 3);
}

TEST(HilfeDatei, AHeadingThatCannotBeReadIsSkipped)
{
    struct Fall {
        const char *name;
        std::string html;
        std::vector<int> themen;
        std::vector<std::string> woerter;
    };
    // A sound heading with one keyword, put before or after the broken markup: finding exactly {1}
    // and {"a"} proves that the reader neither stops at the fault nor takes anything from it.
    const std::string eins = "<h2 id=\"t1\">Eins</h2><!-- index: a -->";
    // A skipped heading takes its keywords with it, as the z of the first row shows. The later
    // rows have a good heading but an index that does not count: it does not follow directly,
    // holds a '>' or never ends. Empty entries between semicolons are dropped, so "; q;; ;r" gives
    // q and r.
    const Fall faelle[] = {
        {"number beyond int", "<h2 id=\"t99999999999\">Zu gross</h2><!-- index: z -->" + eins, {1}, {"a"}},
        {"sign", "<h2 id=\"t-5\">Minus</h2>" + eins, {1}, {"a"}},
        {"no digits", "<h2 id=\"tx\">X</h2>" + eins, {1}, {"a"}},
        {"no quote after the digits", "<h2 id=\"t5>F</h2>" + eins, {1}, {"a"}},
        {"never closed", eins + "<h2 id=\"t2\">offen" + std::string(200000, 'x'), {1}, {"a"}},
        {"tag never closed", eins + "<h2 id=\"t2\" class=", {1}, {"a"}},
        {"index not right after", "<h2 id=\"t3\">D</h2><p><!-- index: q -->", {3}, {}},
        {"index comment holding '>'", "<h2 id=\"t3\">D</h2><!-- index: q > r -->", {3}, {}},
        {"empty keywords", "<h2 id=\"t3\">D</h2><!-- index: ; q;; ;r -->", {3}, {"q", "r"}},
        {"index without its end", "<h2 id=\"t3\">D</h2><!-- index: q", {3}, {}},
        {"markup never closed in a title", "<h2 id=\"t3\">a <b</h2>", {3}, {}},
    };
    for (const auto &f : faelle) {
        const HilfeInhalt i = HILFE_INHALT(f.html);
        std::vector<int> themen;
        for (const auto &t : i.themen)
            themen.push_back(t.nummer);
        std::vector<std::string> woerter;
        for (const auto &w : i.stichwoerter)
            woerter.push_back(w.wort);
        EXPECT_EQ(themen, f.themen) << f.name;
        EXPECT_EQ(woerter, f.woerter) << f.name;
    }
    // A '<' that opens no complete tag is kept as text of the title.
    EXPECT_EQ(HILFE_INHALT("<h2 id=\"t3\">a <b</h2>").themen.at(0).titel, "a <b");
}

TEST(HilfeDatei, DocumentsBuiltToTrapAReaderEndInOnePass)
{
    // Each would take a backtracking or rescanning reader minutes, or its
    // stack: here each ends (the test's time limit only catches a hang).
    std::string viele;
    // Opening tags that never reach their '>', so a reader searching for the end from each one
    // would run over the rest 100,000 times.
    for (int n = 0; n < 100000; ++n)
        viele += "<h2 id=\"t1\"";
    std::string offen;
    // Here the tags are complete but no heading is ever closed, which sets the same trap for the
    // search for the end tag.
    for (int n = 0; n < 100000; ++n)
        offen += "<h2 id=\"t" + std::to_string(n) + "\">";
    // A document of the largest size without any markup at all.
    const std::string wort(HILFE_MAX_GROESSE, 'w');
    EXPECT_TRUE(HILFE_INHALT(viele).themen.empty());
    EXPECT_TRUE(HILFE_INHALT(offen).themen.empty());
    EXPECT_TRUE(HILFE_INHALT(wort).themen.empty());
    // A style sheet's end tag inside its own opening tag: nothing is read
    // beyond the document.
    const std::string stil = "<style\xCA x</style y>{a}" + std::string(64, ' ');
    // Nothing here is over the bound, so the answer has to be the full length and not a place past
    // the end.
    EXPECT_EQ(HILFE_FORMATGRENZE(stil), stil.size());
    // The blanks alone fill the size bound, so this input is larger than a file may be:
    // HILFE_INHALT itself does not refuse by size. The heading still counts as a topic, and
    // 100,000 empty keywords leave the single x.
    const HilfeInhalt i = HILFE_INHALT("<h2 id=\"t1\">" + std::string(HILFE_MAX_GROESSE, ' ') + "</h2>" +
                                       "<!--  index:" + std::string(100000, ';') + "x-->");
    ASSERT_EQ(i.themen.size(), 1u);
    EXPECT_EQ(i.stichwoerter.size(), 1u);
}

// n times the markup teil, numbered where it holds "{}".
std::string mal(int n, const std::string &teil)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string t = teil;
        // Replaces only the first "{}" of each copy, counting from 0; a second one stays as it is
        // written, as in the href of the row with anchors and links. A part without the mark is
        // simply repeated.
        if (const auto p = t.find("{}"); p != std::string::npos)
            t.replace(p, 2, std::to_string(i));
        s += t;
    }
    return s;
}

TEST(HilfeDatei, MarkupBeyondWhatAnyHelpNeedsIsCutAtItsTag)
{
    // Rows built from two halves use n / 2 twice, which reaches the bound exactly only while
    // HILFE_MAX_FORMATE is even.
    const int n = static_cast<int>(HILFE_MAX_FORMATE);
    struct Fall {
        const char *name;
        std::string vorher; // holds exactly HILFE_MAX_FORMATE formats
        std::string danach; // the first markup past them, or none
        bool gekuerzt;
    };
    // The rows also fix what counts as one format: a table counts once together with its rows and
    // cells, a list once with its item, a style sheet once for each rule. Paragraphs, bold text
    // and headings without an id cost nothing. The last row stays one below the bound with n - 1
    // headings, so a single miscounted comment, script link or closing tag would show.
    const Fall faelle[] = {
        {"headings with anchors", mal(n, "<h2 id=\"t{}\">T</h2>"), "<h2 id=\"t0\">x</h2><p>rest</p>", true},
        {"anchors and links", mal(n / 2, "<a name=\"a{}\">a</a><a href=\"#a{}\">b</a>"), "<a href=\"#x\">", true},
        {"fonts and styles", mal(n, "<span style=\"font-family:f{}\">x</span>"), "<font face=\"f\">x</font>", true},
        {"nested lists", mal(n / 2, "<ul><li>") + mal(n / 2, "<blockquote>"), "<ol><li>x", true},
        {"tables and divisions", mal(n / 2, "<table><tr><td>x</td></tr></table><div>y</div>"), "<table>", true},
        {"rules of a style sheet", "<style>" + mal(n, ".c{} { color: red }") + "</style>",
         "<style>p{color:red}</style>", true},
        {"a heading too many after plain markup",
         mal(n, "<h2 id=\"t{}\">T</h2>") + mal(5000, "<p><b>w</b><br/><i>x</i></p>"), "<h2 id=\"t9\">", true},
        {"plain markup is never counted", mal(20000, "<h2>T</h2><p><b>x</b><br/></p>"), "", false},
        {"nor are comments, closing tags or a script",
         mal(n, "<!-- <a href=\"x\"> -->") + "<script>" + mal(n, "<a href=x>{}") + "</script>" +
             mal(n - 1, "<h2 id=\"t{}\">T</h2>") + "</h2></ul>",
         "", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string html = f.vorher + f.danach;
        // The cut falls exactly before the first markup past the bound, so all of the text in
        // front of it survives.
        EXPECT_EQ(HILFE_FORMATGRENZE(html), f.gekuerzt ? f.vorher.size() : html.size());
        // The same text without the extra markup is full but not over, and must not be cut.
        EXPECT_EQ(HILFE_FORMATGRENZE(f.vorher), f.vorher.size());
    }
    // Guards the bound from the other side: if it were lowered too far, the program's own help
    // would lose its end.
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html", "vexoqm5d.html", "vexoqm5e.html"}) {
        const std::string html = dateiText(HILFE_ORDNER() / name);
        EXPECT_EQ(HILFE_FORMATGRENZE(html), html.size()) << "the program's own " << name << " is whole";
    }
}

TEST(HilfeDatei, LongListsAndTablesAreContinuedAsNewOnesOfTheirTag)
{
    const int m = static_cast<int>(HILFE_TEIL_MAX);
    // Like mal, but numbering from von up to and without bis, so that the expected pieces continue
    // the count. The part must hold "{}": without it the replace would throw.
    const auto stueck = [](int von, int bis, const std::string &teil) {
        std::string s;
        for (int i = von; i < bis; ++i) {
            std::string t = teil;
            t.replace(t.find("{}"), 2, std::to_string(i));
            s += t;
        }
        return s;
    };
    // Written with attributes and one in capitals, so that the expected text shows the opening tag
    // repeated letter for letter in each continuation.
    const std::string ul = "<UL class=\"k\">", tab = "<table border=\"1\">";
    struct Fall {
        const char *name;
        std::string html, erwartet;
    };
    // With 2 * m + 1 items the list becomes three, of m, m and 1 items. In the nested rows the
    // outer list has one item before the inner list and m - 1 after it, which is exactly m;
    // counting a single inner item to it would split it. Ordered lists stay whole at m + 5, since
    // a new one would begin its numbers again. An item tag that never closes still opens a new
    // list, which is left without an end.
    const Fall faelle[] = {
        {"a list at its bound is whole", ul + mal(m, "<li>{}") + "</ul>", ul + mal(m, "<li>{}") + "</ul>"},
        {"a longer one goes on in new ones of its tag", ul + mal(2 * m + 1, "<li>{}</li>") + "</ul><p>x</p>",
         ul + stueck(0, m, "<li>{}</li>") + "</ul>" + ul + stueck(m, 2 * m, "<li>{}</li>") + "</ul>" + ul +
             stueck(2 * m, 2 * m + 1, "<li>{}</li>") + "</ul><p>x</p>"},
        {"a table by its rows", tab + mal(m + 1, "<tr><td>{}</td><td>b</td></tr>") + "</table>",
         tab + stueck(0, m, "<tr><td>{}</td><td>b</td></tr>") + "</table>" + tab +
             stueck(m, m + 1, "<tr><td>{}</td><td>b</td></tr>") + "</table>"},
        {"the items of a list inside are its own",
         "<ul><li>a<ul>" + mal(m, "<li>{}") + "</ul>" + mal(m - 1, "<li>{}") + "</ul>",
         "<ul><li>a<ul>" + mal(m, "<li>{}") + "</ul>" + mal(m - 1, "<li>{}") + "</ul>"},
        {"an ordered list counts on whole", "<ol>" + mal(m + 5, "<li>{}") + "</ol>",
         "<ol>" + mal(m + 5, "<li>{}") + "</ol>"},
        {"an ordered list inside an unordered one stays whole and its items are its own",
         "<ul><li>a<ol>" + mal(m + 5, "<li>{}") + "</ol>" + mal(m - 1, "<li>{}") + "</ul>",
         "<ul><li>a<ol>" + mal(m + 5, "<li>{}") + "</ol>" + mal(m - 1, "<li>{}") + "</ul>"},
        {"items in comments and scripts are none",
         "<ul><!--" + mal(m, "<li>") + "--><script>" + mal(m, "<li>") + "</script>" + mal(m, "<li>{}") +
             "</ul>",
         "<ul><!--" + mal(m, "<li>") + "--><script>" + mal(m, "<li>") + "</script>" + mal(m, "<li>{}") +
             "</ul>"},
        {"markup never closed", "<ul>" + mal(m, "<li>{}") + "<li x",
         "<ul>" + mal(m, "<li>{}") + "</ul><ul><li x"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(HILFE_TEILEN(f.html), f.erwartet);
    }
    // The program's own documents stay within the bound and come back unchanged.
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html", "vexoqm5d.html", "vexoqm5e.html"}) {
        const std::string html = dateiText(HILFE_ORDNER() / name);
        EXPECT_EQ(HILFE_TEILEN(html), html) << name;
    }
}

// Takes out each inserted break mark, so that a result can be compared with its input. The search
// goes on at the place of the removal, which also catches marks that stand side by side.
std::string ohneNullbreite(std::string s)
{
    for (std::size_t i = 0; (i = s.find(HILFE_NULLBREIT, i)) != std::string::npos;)
        s.erase(i, HILFE_NULLBREIT.size());
    return s;
}

TEST(HilfeDatei, LongRunsOfTextGetBreakChancesAndNothingElseChanges)
{
    const std::string z(HILFE_NULLBREIT);
    const std::string w64(64, 'w');
    std::string ue;
    // 70 umlauts take 140 bytes. The mark belongs after 64 characters, at byte 128; counting bytes
    // would put it after 32 of them.
    for (int n = 0; n < 70; ++n)
        ue += "\xC3\xBC"; // two bytes, one character
    std::string ue64;
    for (int n = 0; n < 64; ++n)
        ue64 += "\xC3\xBC";
    struct Fall {
        const char *name;
        std::string html;
        std::string erwartet;
    };
    // A mark comes only when a 65th character follows, so a word of exactly 64 gets none and 130
    // letters get two. A blank starts the count again, but a tag does not: after 64 letters the
    // mark goes inside the <b>. An entity counts as one character, so 63 letters and &amp; fill a
    // run. Text in tags and style sheets is left alone.
    const Fall faelle[] = {
        {"a long word", "<p>" + w64 + w64 + "ww</p>", "<p>" + w64 + z + w64 + z + "ww</p>"},
        {"words of 64", "<p>" + w64 + " " + w64 + "</p>", "<p>" + w64 + " " + w64 + "</p>"},
        {"markup in between", w64 + "<b>w</b>", w64 + "<b>" + z + "w</b>"},
        {"inside a tag", "<a href=\"" + std::string(100, 'x') + "\">k</a>",
         "<a href=\"" + std::string(100, 'x') + "\">k</a>"},
        {"an entity kept whole", std::string(63, 'w') + "&amp;wwww", std::string(63, 'w') + "&amp;" + z + "wwww"},
        {"characters kept whole", ue, ue64 + z + ue.substr(ue64.size())},
        {"style", "<style>" + std::string(100, 'x') + "</STYLE>x", "<style>" + std::string(100, 'x') + "</STYLE>x"},
        {"style never ended", "<style>" + std::string(100, 'x'), "<style>" + std::string(100, 'x')},
        {"tag never closed", "<p " + std::string(100, 'x'), "<p " + std::string(100, 'x')},
    };
    for (const auto &f : faelle) {
        const std::string aus = HILFE_UMBRUCHSTELLEN(f.html);
        EXPECT_EQ(aus, f.erwartet) << f.name;
        // Whatever the row expects, removing the marks must give back the input, so nothing else
        // was altered.
        EXPECT_EQ(ohneNullbreite(aus), f.html) << f.name;
    }
    // The program's own documents are laid out as they are written.
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html", "vexoqm5d.html", "vexoqm5e.html"}) {
        const std::string html = dateiText(HILFE_ORDNER() / name);
        EXPECT_EQ(HILFE_UMBRUCHSTELLEN(html), html) << name;
    }
}

// Tests on the real window. It is opened by HILFE_MENU and may stay open over several commands in
// one test, so text() and seiten() may be used only after a command has created it.
class HilfeFenster : public UiTest
{
  protected:
    void TearDown() override
    {
        // The environment belongs to the whole process: left set, it would send the next test to a
        // folder that this one has already removed.
        unsetenv("VEXO_HILFE");
        // A test may fail before the window exists, so the pointer is checked. The window is
        // closed before the base class takes down the harness.
        if (HILFE_FENSTER())
            HILFE_FENSTER()->close();
        sprache = 0;
        hwKonfig[0] = "";
        UiTest::TearDown();
    }
    static QTextBrowser *text() { return HILFE_FENSTER()->findChild<QTextBrowser *>("TEXT"); }
    // Page 0 holds the contents and page 1 the index.
    static QTabWidget *seiten() { return HILFE_FENSTER()->findChild<QTabWidget *>(); }
};

TEST_F(HilfeFenster, TheThreeCommandsOpenTopicContentsAndIndex)
{
    // The axis card whose hwKonfig entry the help reads, so it has to match the index 0 set next.
    QM4_nummer = 0;
    hwKonfig[0] = "0101001111120000"; // one axis
    sprache = 0;
    // Command 0 goes to the general information, 1 to the contents and 2 to the index.
    HILFE_MENU(0);
    ASSERT_NE(HILFE_FENSTER(), nullptr);
    EXPECT_TRUE(HILFE_FENSTER()->isVisible());
    EXPECT_EQ(HILFE_FENSTER()->windowTitle().toStdString(), "VEXO Hilfe");
    EXPECT_NE(text()->toPlainText().indexOf("QM5"), -1);
    EXPECT_NE(text()->toPlainText().indexOf("Allgemeine Angaben"), -1);
    auto *themen = HILFE_FENSTER()->findChild<QListWidget *>("THEMEN");
    ASSERT_GE(themen->count(), 10);
    EXPECT_EQ(themen->item(0)->text().toStdString(), "Allgemeine Angaben");
    EXPECT_TRUE(HILFE_FENSTER()->grab().save("hilfe_de.png"));

    // The window is still open: the next command has to exchange the document as well as the
    // language of the title.
    sprache = 1;
    hwKonfig[0] = "0101001111220000";
    HILFE_MENU(1);
    EXPECT_EQ(seiten()->currentIndex(), 0);
    EXPECT_NE(text()->toPlainText().indexOf("QM4"), -1);
    EXPECT_EQ(HILFE_FENSTER()->windowTitle().toStdString(), "VEXO Help");

    HILFE_MENU(2);
    EXPECT_EQ(seiten()->currentIndex(), 1);
    auto *woerter = HILFE_FENSTER()->findChild<QListWidget *>("STICHWOERTER");
    // Typing in the search field moves the selection in the list, and the lower-case input must
    // find the entry with a capital letter.
    HILFE_FENSTER()->findChild<QLineEdit *>("SUCHE")->setText("modem");
    ASSERT_GE(woerter->currentRow(), 0);
    EXPECT_EQ(woerter->currentItem()->text().toStdString(), "Modem");
    EXPECT_TRUE(HILFE_FENSTER()->grab().save("hilfe_index_en.png"));
    EXPECT_EQ(LastMessage(), nullptr) << "nothing to report";
}

// The help window opens centred over the main window, as near as the
// screen lets it, and Escape closes it from the text and from the index.
TEST_F(HilfeFenster, ItOpensOverTheMainWindowAndEscapeClosesIt)
{
    // A bare panel takes the place of the main window, so that its position is known without
    // loading the whole program.
    const int haupt = NewPanel(0, "VEXO", 150, 200, 300, 500);
    ASSERT_GT(haupt, 0);
    // The help finds the window to centre on through this global.
    panel_MAINPANEL = haupt;
    DisplayPanel(haupt);
    QM4_nummer = 0;
    hwKonfig[0] = "0101001111120000";
    // Commands 0 and 2 leave the user in different places, the text and the search field, and
    // Escape has to work from both.
    for (int command : {0, 2}) {
        SCOPED_TRACE(command);
        HILFE_MENU(command);
        QWidget *w = HILFE_FENSTER();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        PanelPlace p;
        ASSERT_EQ(GetPanelPlace(haupt, &p), 0);
        const QPoint mitte(p.left + p.width / 2, p.top + p.height / 2);
        const QRect flaeche = w->screen()->availableGeometry();
        const QRect r = w->frameGeometry();
        EXPECT_TRUE(flaeche.contains(r)) << "on the screen";
        // Half the length before the centre, then held inside the screen. For a screen from 0 to
        // 800 and a window of 600, a centre at 400 gives 100, while one at 100 would give -300 and
        // is raised to 0. A window longer than the screen starts at the screen's edge.
        const auto mittig = [](int m, int laenge, int anfang, int platz) {
            return std::max(anfang, std::min(m - laenge / 2, anfang + platz - laenge));
        };
        // Placed before its first showing, it knows its frame only after.
        const int rahmen = 1 + std::max(r.width() - w->width(), r.height() - w->height());
        // The tolerance is the larger of the frame's two extents, plus one pixel for the halving
        // of odd sizes.
        EXPECT_NEAR(r.left(), mittig(mitte.x(), r.width(), flaeche.left(), flaeche.width()), rahmen);
        EXPECT_NEAR(r.top(), mittig(mitte.y(), r.height(), flaeche.top(), flaeche.height()), rahmen);
        // The key goes to the inner widget, not to the window, because that is where the user's
        // input arrives; the window must get it even so.
        QWidget *ziel = command == 2 ? static_cast<QWidget *>(w->findChild<QLineEdit *>("SUCHE")) : text();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &druck);
        // The release is sent as well, so that the key press is complete whichever of the two the
        // window acts on.
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &los);
        EXPECT_FALSE(w->isVisible()) << "Escape closed it";
    }
    // Cleared before the panel is discarded, so that the global does not name a panel that is
    // gone.
    panel_MAINPANEL = 0;
    DiscardPanel(haupt);
}

TEST_F(HilfeFenster, AMissingDocumentIsReported)
{
    // The variable replaces the folder of the documents. With no card configuration set, the name
    // looked for in it is the English qm4 document.
    setenv("VEXO_HILFE", "/nonexistent/hilfe", 1);
    sprache = 1;
    ScriptAnswers({"TASTE_NEIN"});
    HILFE_MENU(1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "The help file\n/nonexistent/hilfe/vexoqm4e.html\nis missing !");
    EXPECT_EQ(LastMessage()->icon, 5);
    // Without this, LastMessage would still return the message of the command before.
    ClearShownWindows();
    HILFE_MENU(7); // builds the path only
    EXPECT_EQ(LastMessage(), nullptr);
}

TEST_F(HilfeFenster, ADocumentThatIsNoFileOrTooLargeIsRefusedUnread)
{
    // mkdtemp writes the name it made over the X's, so the string has to be changeable and holds
    // the real folder afterwards.
    std::string muster = ::testing::TempDir() + "vexo-hilfe-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::filesystem::path ordner = muster;
    setenv("VEXO_HILFE", muster.c_str(), 1);
    sprache = 1;
    const std::string pfad = (ordner / "vexoqm4e.html").string();
    const std::string unlesbar = "The help file\n" + pfad + "\ncannot be read !";
    // Three things that exist under the right name but must not be read: a pipe nobody writes to,
    // a link to a device that never ends and a plain file one byte over the bound.
    for (const auto &machen : std::vector<std::function<void()>>{
             [&] { ::mkfifo(pfad.c_str(), 0600); }, // would block a plain read
             [&] { std::filesystem::create_symlink("/dev/zero", pfad); },
             [&] { std::ofstream(pfad) << std::string(HILFE_MAX_GROESSE + 1, 'w'); }}) {
        // The pipe and the link cannot be created over an existing name, so what the round before
        // left is removed first.
        std::filesystem::remove(pfad);
        machen();
        ClearShownWindows();
        // A fresh answer for each round, since every refusal opens its own message.
        ScriptAnswers({"TASTE_NEIN"});
        HILFE_MENU(1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, unlesbar);
    }
    // One of the largest size is shown, its topic listed.
    std::filesystem::remove(pfad);
    std::string gross = "<h2 id=\"t1\">Eins</h2><p>";
    // Brings the file to the bound exactly: 24 bytes are there already, the closing tag takes 4,
    // and the w's fill the rest.
    gross += std::string(HILFE_MAX_GROESSE - gross.size() - 4, 'w') + "</p>";
    std::ofstream(pfad) << gross;
    ClearShownWindows();
    HILFE_MENU(1);
    // The bound itself is still allowed, so there is no message.
    EXPECT_EQ(LastMessage(), nullptr);
    ASSERT_NE(HILFE_FENSTER(), nullptr);
    EXPECT_EQ(HILFE_FENSTER()->findChild<QListWidget *>("THEMEN")->count(), 1);
    std::filesystem::remove_all(ordner);
}

// A document of the largest kind a help file could be made into: 13,000
// headings with their anchors in 451 KB.
std::string tausendeUeberschriften()
{
    // Both numbers are tied together by the size calculation below: more headings in the same size
    // would leave no room for the text.
    constexpr int ANZAHL = 13000;
    constexpr std::size_t GROESSE = 451 * 1024;
    std::string html = "<html><body>\n";
    // Built only to measure how much the headings take; the loop below writes them again with a
    // paragraph after each.
    const std::string kopf = mal(ANZAHL, "<h2 id=\"t{}\">Thema</h2>\n");
    // What is left for each paragraph, less the 8 bytes of its tags and line end. In numbers:
    // (461824 - 13 - 339890) / 13000 is 9, which leaves one letter. The arithmetic is unsigned, so
    // a quotient below 8 would wrap round to an enormous length.
    const std::size_t text = (GROESSE - html.size() - kopf.size()) / ANZAHL - 8;
    for (int n = 0; n < ANZAHL; ++n)
        html += "<h2 id=\"t" + std::to_string(n + 1) + "\">Thema</h2>\n<p>" + std::string(text, 'w') + "</p>\n";
    // The division rounds down, so the remainder is made up by one last paragraph, which is left
    // unclosed.
    if (html.size() < GROESSE)
        html += "<p>" + std::string(GROESSE - html.size(), 'w');
    return html;
}

TEST_F(HilfeFenster, ADocumentOfThousandsOfHeadingsIsShownInPartAndTheWindowAnswers)
{
    std::string muster = ::testing::TempDir() + "vexo-hilfe-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::filesystem::path ordner = muster;
    setenv("VEXO_HILFE", muster.c_str(), 1);
    const std::string html = tausendeUeberschriften();
    // Below the size bound, so that the document is read and then cut for its headings instead of
    // being refused for its length.
    ASSERT_LT(html.size(), HILFE_MAX_GROESSE);
    ASSERT_GT(html.size(), 450u * 1024);
    // Two files serve the three languages, because French uses the English document.
    for (const char *name : {"vexoqm4d.html", "vexoqm4e.html"})
        std::ofstream(ordner / name) << html;
    const std::vector<std::pair<int, std::string>> faelle = {
        {0, "Die Hilfedatei\n{}\nwird nur zum Teil gezeigt: sie hat zu viele Überschriften und Verweise !"},
        {1, "The help file\n{}\nis shown only in part: it holds too many headings and links !"},
        {2, "Le fichier d'aide\n{}\nn'est affiché qu'en partie : il contient trop de titres et de liens !"},
    };
    for (const auto &[s, meldung] : faelle) {
        SCOPED_TRACE(s);
        sprache = s;
        ClearShownWindows();
        ScriptAnswers({"TASTE_NEIN"});
        // Taken before the command, so that loading and layout count towards the limit as well as
        // the wait for the event.
        const double start = Timer();
        HILFE_MENU(1);
        // The window answers: an event posted to it is handled.
        bool geantwortet = false;
        // The timer runs only when the event loop gets its turn, so a window still busy with its
        // layout would hold it up.
        QTimer::singleShot(0, HILFE_FENSTER(), [&] { geantwortet = true; });
        // The wait allows more time than the limit checked next, so a slow run is reported with
        // its duration and not merely as unanswered.
        EXPECT_TRUE(WARTEN_BIS([&] { return geantwortet; }, 30.0, [] { QCoreApplication::processEvents(); }));
        EXPECT_LT(Timer() - start, TESTFRIST(10.0)) << "the window took as long as a hang";
        ASSERT_NE(LastMessage(), nullptr);
        const std::string datei = (ordner / (s == 0 ? "vexoqm4d.html" : "vexoqm4e.html")).string();
        const std::size_t stelle = meldung.find("{}");
        // The text is put together from the parts before and after the mark, with the path of the
        // file in between.
        EXPECT_EQ(LastMessage()->text, meldung.substr(0, stelle) + datei + meldung.substr(stelle + 2));
        EXPECT_EQ(LastMessage()->icon, 4);
        const auto *themen = HILFE_FENSTER()->findChild<QListWidget *>("THEMEN");
        // Headings are the only counted markup in this document, so the number of topics left
        // equals the bound on formats.
        EXPECT_EQ(themen->count(), static_cast<int>(HILFE_MAX_FORMATE)) << "the topics shown are listed";
        EXPECT_EQ(themen->item(0)->text().toStdString(), "Thema");
        EXPECT_NE(text()->toPlainText().indexOf("Thema"), -1);
    }
    // The same document reached by a link of another is cut and told alike.
    const std::string verwiesen = (ordner / "gross.html").string();
    // A third name beside the two regular ones, so it can be reached only through a link and not
    // by a command.
    std::ofstream(verwiesen) << html;
    sprache = 1;
    // Necessary before the wait below, which ends at the first message and would otherwise find
    // the one from the loop.
    ClearShownWindows();
    ScriptAnswers({"TASTE_NEIN"});
    const double start = Timer();
    // Sets the address directly on the text browser, the way a followed link does, without passing
    // through HILFE_MENU.
    text()->setSource(QUrl::fromLocalFile(QString::fromStdString(verwiesen)));
    EXPECT_TRUE(WARTEN_BIS([] { return LastMessage() != nullptr; }, 30.0, [] { QCoreApplication::processEvents(); }));
    EXPECT_LT(Timer() - start, TESTFRIST(10.0)) << "the window took as long as a hang";
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text,
              "The help file\n" + verwiesen + "\nis shown only in part: it holds too many headings and links !");
    // The file has over 450 KB, so a text this short shows that the rest was really left out.
    EXPECT_LT(text()->toPlainText().size(), 40000);
    std::filesystem::remove_all(ordner);
}

// A document of one list of thousands of items at the size bound: shown
// whole, each item in its place.
TEST_F(HilfeFenster, ADocumentOfOneLongListIsShownWhole)
{
    std::string muster = ::testing::TempDir() + "vexo-hilfe-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::filesystem::path ordner = muster;
    setenv("VEXO_HILFE", muster.c_str(), 1);
    std::string html = "<html><body><h2 id=\"t1\">Liste</h2><ul>\n";
    int n = 0;
    // Stops 64 bytes short to leave room for the end. With five-digit numbers an item takes 31
    // bytes and the closing tags 30, so the result ends at least 4 bytes below the bound.
    while (html.size() < HILFE_MAX_GROESSE - 64)
        html += "<li>Punkt " + std::to_string(n++) + " der Liste</li>\n";
    html += "</ul><p>Ende</p></body></html>";
    ASSERT_LE(html.size(), HILFE_MAX_GROESSE);
    std::ofstream(ordner / "vexoqm4e.html") << html;
    sprache = 1;
    ClearShownWindows();
    HILFE_MENU(1);
    // The list is divided into many for the layout, but that loses nothing and so must not be
    // reported.
    EXPECT_EQ(LastMessage(), nullptr) << "nothing cut";
    const QString shown = text()->toPlainText();
    // Paragraph separators and line feeds are treated alike and empty lines dropped, so that the
    // breaks between the partial lists do not matter.
    const QStringList zeilen =
        shown.split(QChar::ParagraphSeparator).join('\n').split('\n', Qt::SkipEmptyParts);
    int punkte = 0;
    // Each item must carry the next number in turn, so a missing, doubled or misplaced one fails
    // at its own place; the total below catches a lost end.
    for (const QString &z : zeilen)
        if (z.startsWith(QStringLiteral("Punkt "))) {
            EXPECT_EQ(z.toStdString(), "Punkt " + std::to_string(punkte) + " der Liste");
            ++punkte;
        }
    EXPECT_EQ(punkte, n);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Ende")));
    std::filesystem::remove_all(ordner);
}

// The three help items of the main menu, by their table entries: each
// opens the card's document at its own page. The general information at
// its heading, the index with the search cleared for typing, the
// contents from the top; an item bound to another page would show the
// user the wrong one.
TEST_F(HilfeFenster, TheMenuItemsRunTheHelp)
{
    QM4_nummer = 0;
    hwKonfig[0] = "0101001111220000"; // two axes: vexoqm4e.html
    sprache = 1;
    // Looks the item up by its callback name and runs its function, as the menu would. The ASSERT
    // macros leave only this lambda and not the test, which is why the window is checked once more
    // after the first call.
    const auto aufrufen = [](const char *name) {
        const MenueAktion *a = AKTION_ZU_NAME(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_NE(a->ausfuehren, nullptr) << name;
        a->ausfuehren();
        ASSERT_NE(HILFE_FENSTER(), nullptr) << name;
        EXPECT_TRUE(HILFE_FENSTER()->isVisible()) << name;
        EXPECT_EQ(HILFE_FENSTER()->windowTitle().toStdString(), "VEXO Help") << name;
    };
    // The first line the window shows of the document.
    const auto obersteZeile = [this] {
        // The text block at the upper left corner of the visible area, which tells where the
        // document has been scrolled to.
        return text()->cursorForPosition(QPoint(0, 0)).block().text().toStdString();
    };

    aufrufen("HilfAllAng");
    ASSERT_NE(HILFE_FENSTER(), nullptr);
    EXPECT_EQ(obersteZeile(), "General information");

    // Leaves a search behind, so that the empty field after the index command proves it was
    // cleared.
    HILFE_FENSTER()->findChild<QLineEdit *>("SUCHE")->setText("modem");
    aufrufen("HilfIndex");
    EXPECT_EQ(seiten()->currentIndex(), 1) << "the index";
    EXPECT_EQ(HILFE_FENSTER()->findChild<QLineEdit *>("SUCHE")->text().toStdString(), "");

    aufrufen("HilfInhalt");
    EXPECT_EQ(seiten()->currentIndex(), 0) << "the contents";
    // rfind with position 0 tests whether the line begins with this text; the heading may go on
    // after it.
    EXPECT_EQ(obersteZeile().rfind("VEXO QM4/QM5", 0), 0u) << "from the top: " << obersteZeile();
    EXPECT_EQ(LastMessage(), nullptr) << "nothing to report";
}

} // namespace
