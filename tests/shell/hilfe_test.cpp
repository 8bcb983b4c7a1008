// Help: which document for which card and language, the documents
// themselves, and the help window opened by the three commands.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"
#include "shell/HauptmenueTabellen.h"

#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Dateitext.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace uitest;

namespace
{

TEST(HilfeDatei, ByAxesOfTheCardAndLanguage)
{
    struct Fall {
        std::string hw;
        int sprache;
        const char *datei;
    };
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
        ASSERT_FALSE(html.empty());
        const HilfeInhalt inhalt = HILFE_INHALT(html);
        std::set<int> themen;
        for (const auto &t : inhalt.themen) {
            EXPECT_FALSE(t.titel.empty());
            themen.insert(t.nummer);
        }
        EXPECT_EQ(themen.size(), inhalt.themen.size()) << "topic numbers are unique";
        EXPECT_TRUE(themen.count(1)) << "the general information is topic 1";
        EXPECT_GE(themen.size(), 10u);
        EXPECT_GE(inhalt.stichwoerter.size(), 40u);
        for (const auto &s : inhalt.stichwoerter)
            EXPECT_TRUE(themen.count(s.thema)) << s.wort;
        const std::regex link("href=\"#t(\\d+)\"");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(themen.count(std::stoi((*it)[1].str()))) << (*it)[0].str();
        EXPECT_EQ(html.find('@'), std::string::npos) << "every placeholder filled";
    }
}

TEST(HilfeDatei, TopicsAndKeywordsFromTheMarkup)
{
    const HilfeInhalt i = HILFE_INHALT("<h2 id=\"t3\">Drei <b>fett</b></h2>\n<!-- index: zebra; Apfel ;birne -->"
                                       "<h2 id=\"t1\">Eins</h2><p>text</p><h2>ohne Nummer</h2>");
    ASSERT_EQ(i.themen.size(), 2u);
    EXPECT_EQ(i.themen[0].nummer, 3);
    EXPECT_EQ(i.themen[0].titel, "Drei fett");
    EXPECT_EQ(i.themen[1].titel, "Eins");
    ASSERT_EQ(i.stichwoerter.size(), 3u);
    EXPECT_EQ(i.stichwoerter[0].wort, "Apfel");
    EXPECT_EQ(i.stichwoerter[1].wort, "birne");
    EXPECT_EQ(i.stichwoerter[2].wort, "zebra");
    EXPECT_EQ(i.stichwoerter[2].thema, 3);
}

class HilfeFenster : public UiTest
{
  protected:
    void TearDown() override
    {
        unsetenv("VEXO_HILFE");
        if (HILFE_FENSTER())
            HILFE_FENSTER()->close();
        sprache = 0;
        hwKonfig[0] = "";
        UiTest::TearDown();
    }
    static QTextBrowser *text() { return HILFE_FENSTER()->findChild<QTextBrowser *>("TEXT"); }
    static QTabWidget *seiten() { return HILFE_FENSTER()->findChild<QTabWidget *>(); }
};

TEST_F(HilfeFenster, TheThreeCommandsOpenTopicContentsAndIndex)
{
    QM4_nummer = 0;
    hwKonfig[0] = "0101001111120000"; // one axis
    sprache = 0;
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

    sprache = 1;
    hwKonfig[0] = "0101001111220000";
    HILFE_MENU(1);
    EXPECT_EQ(seiten()->currentIndex(), 0);
    EXPECT_NE(text()->toPlainText().indexOf("QM4"), -1);
    EXPECT_EQ(HILFE_FENSTER()->windowTitle().toStdString(), "VEXO Help");

    HILFE_MENU(2);
    EXPECT_EQ(seiten()->currentIndex(), 1);
    auto *woerter = HILFE_FENSTER()->findChild<QListWidget *>("STICHWOERTER");
    HILFE_FENSTER()->findChild<QLineEdit *>("SUCHE")->setText("modem");
    ASSERT_GE(woerter->currentRow(), 0);
    EXPECT_EQ(woerter->currentItem()->text().toStdString(), "Modem");
    EXPECT_TRUE(HILFE_FENSTER()->grab().save("hilfe_index_en.png"));
    EXPECT_EQ(LastMessage(), nullptr) << "nothing to report";
}

TEST_F(HilfeFenster, AMissingDocumentIsReported)
{
    setenv("VEXO_HILFE", "/nonexistent/hilfe", 1);
    sprache = 1;
    ScriptAnswers({"TASTE_NEIN"});
    HILFE_MENU(1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "The help file\n/nonexistent/hilfe/vexoqm4e.html\nis missing !");
    EXPECT_EQ(LastMessage()->icon, 5);
    ClearShownWindows();
    HILFE_MENU(7); // builds the path only
    EXPECT_EQ(LastMessage(), nullptr);
}

TEST_F(HilfeFenster, TheMenuItemsRunTheHelp)
{
    for (const char *name : {"HilfAllAng", "HilfInhalt", "HilfIndex"}) {
        const MenueAktion *a = AKTION_ZU_NAME(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_NE(a->ausfuehren, nullptr) << name;
    }
}

} // namespace
