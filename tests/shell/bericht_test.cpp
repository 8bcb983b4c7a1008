// The print command of the menu: the parameter report into a text file and
// through the print dialog into a PDF, read back as text (pdftotext) and
// as a picture (pdftoppm); a report file that cannot be written.
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "shell/Drucken.h"
#include "shell/Slotvorgaben.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Dateitext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

// Splits at each line feed. A final line feed adds no empty entry, so "a\nb\n" gives two lines,
// and an empty text gives an empty vector.
std::vector<std::string> zeilenVon(const std::string &text)
{
    std::vector<std::string> z;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) {
        z.push_back(l);
    }
    return z;
}

// Output of a command line built from fixed words and test paths.
std::string ausgabe(const std::string &befehl)
{
    std::string text;
    // If no pipe can be opened the text stays empty, just as for a command that prints nothing.
    // The exit status is dropped too, so callers judge a command by its text or by the files it
    // leaves.
    if (FILE *p = ::popen(befehl.c_str(), "r")) {
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), p)) > 0;) {
            text.append(puffer.data(), n);
        }
        ::pclose(p);
    }
    return text;
}

// Asks the shell with "command -v", whose exit status is 0 when it finds the program; the
// redirection keeps the answer out of the test log.
bool vorhanden(const char *programm)
{
    return std::system((std::string("command -v ") + programm + " >/dev/null 2>&1").c_str()) == 0;
}

// A scripted step that runs later, inside the open dialog, and therefore holds ein by value. The
// tests follow 1 with a file choice and 0 with the print dialog.
Answer umleiten(int ein)
{
    return Do([ein](int panel) { SetCtrlVal(panel, Ctrl(panel, "UMLEITEN"), ein); });
}

// Gives each test a new parameter set on slot 0 and an empty folder of its own, so a test may
// judge the print command by what the folder holds afterwards.
class Bericht : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AUSGANGSLAGE();
        anzHwAchsen[0] = 2;
        netzKonfig = "32222222222222222";
        // A fatal failure here keeps the test body from running, so no report is printed from a
        // set that was not created.
        ASSERT_EQ(PARAMETER_NEU(0), 1);
        // The umlaut takes two bytes in UTF-8; the tests look for this name to see that it reaches
        // the text file and the PDF whole.
        achsname[0] = "Hubwerk Süd";
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all clears what an earlier process with the same id left behind.
        ordner = fs::path(::testing::TempDir()) / ("bericht_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override
    {
        // Entries can only be deleted from a folder its owner may write to, so the rights come
        // back before remove_all.
        fs::permissions(ordner, fs::perms::owner_all);
        fs::remove_all(ordner);
        // The language is a global that outlives the fixture; left at 1 it would turn the texts of
        // the following tests into English.
        sprache = 0;
        UiTest::TearDown();
    }
    fs::path ordner;
};

TEST_F(Bericht, IntoATextFileInEachLanguage)
{
    struct Fall {
        int sprache;
        const char *kopf;
    };
    for (const Fall &f : {Fall{0, "Parameter-Ausdruck im Off-Line Modus"},
                          Fall{1, "Parameters printed in Off-Line Mode"}}) {
        sprache = f.sprache;
        const fs::path ziel = ordner / ("bericht" + std::to_string(f.sprache) + ".txt");
        // The answers have to be queued before PAR_DRUCKEN, because the dialogs run inside that
        // call. No pending answer afterwards means that each scripted step found its window.
        ScriptAnswers({umleiten(1), Press("DRUCKEN"), ChooseFile(ziel.string())});
        PAR_DRUCKEN();
        EXPECT_EQ(PendingAnswers(), 0);
        const auto zeilen = zeilenVon(dateiText(ziel));
        // Fatal, because the next check reads zeilen[0].
        ASSERT_GT(zeilen.size(), 100u) << f.sprache;
        EXPECT_NE(zeilen[0].find(f.kopf), std::string::npos) << zeilen[0];
        int paare = 0;
        for (const auto &z : zeilen) {
            EXPECT_LE(z.size(), 79u + 8u) << z; // 79 characters, umlauts take two bytes
            // The length check guards the index. Index 37 is the 38th byte, so a line with an
            // umlaut before its colon has the colon at index 38 and is not counted; the limit
            // below is a minimum, not an exact number.
            if (z.size() > 37 && z[37] == ':') {
                ++paare;
            }
        }
        EXPECT_GT(paare, 50) << "the colons stand in column 38:\n" << dateiText(ziel).substr(0, 3000);
        EXPECT_NE(dateiText(ziel).find("Hubwerk Süd"), std::string::npos);
    }
}

TEST_F(Bericht, EachSetBlockIsHeadedByItsOwnSet)
{
    // The heading of a repeated block names the set that follows it: the
    // controller sets negative then positive, the recording channels 1..6.
    sprache = 1;
    // The headings searched for below are the English ones, which is why the language is set
    // before printing.
    const fs::path ziel = ordner / "saetze.txt";
    ScriptAnswers({umleiten(1), Press("DRUCKEN"), ChooseFile(ziel.string())});
    PAR_DRUCKEN();
    std::vector<std::string> regler, kanaele;
    for (const auto &z : zeilenVon(dateiText(ziel))) {
        // The last ": " of the line counts, so the value is what follows it even if the heading
        // holds another one. The + 2 skips the colon and the blank: a heading that ends in ": 3"
        // yields "3".
        const auto doppelpunkt = z.rfind(": ");
        if (doppelpunkt == std::string::npos) {
            continue;
        }
        if (z.starts_with("-->Regulation difference")) {
            regler.push_back(z.substr(doppelpunkt + 2));
        } else if (z.starts_with("-->Record Channelnr.")) {
            kanaele.push_back(z.substr(doppelpunkt + 2));
        }
    }
    const std::vector<std::string> sollRegler = {"negative", "positive"};
    const std::vector<std::string> sollKanaele = {"1", "2", "3", "4", "5", "6"};
    // Comparing whole vectors catches a missing, doubled or swapped heading alike.
    EXPECT_EQ(regler, sollRegler);
    EXPECT_EQ(kanaele, sollKanaele);
}

TEST_F(Bericht, ThroughThePrintDialogIntoAPdf)
{
    if (!vorhanden("pdftotext") || !vorhanden("pdftoppm")) {
        GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm) not installed";
    }
    const fs::path pdf = ordner / "bericht.pdf";
    ScriptAnswers({umleiten(0), Press("DRUCKEN"), PrintTo(pdf.string())});
    PAR_DRUCKEN();
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_TRUE(fs::exists(pdf));

    // With -layout the page positions come out as leading blanks, which the margin check below
    // depends on; the final dash sends the text to standard output.
    const std::string text = ausgabe("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("VEXO QM4/QM5, Version"), std::string::npos);
    EXPECT_NE(text.find("Parameter-Ausdruck im Off-Line Modus"), std::string::npos);
    EXPECT_NE(text.find("Hubwerk Süd"), std::string::npos) << "umlauts reach the printer";
    // Every printed line behind the same margin: the colons of the value
    // lines stand in one column on the page.
    std::map<std::size_t, int> spalten;
    for (const auto &z : zeilenVon(text)) {
        const auto p = z.find(": ");
        if (p != std::string::npos && p > 20) {
            // The key is the number of leading blanks and the value the number of lines that start
            // there. Only lines whose first ": " stands beyond index 20 are counted.
            ++spalten[z.find_first_not_of(' ')];
        }
    }
    // On an empty map max_element returns end(), which must not be dereferenced below.
    ASSERT_FALSE(spalten.empty());
    // Compares the counts, not the margins: with 45 lines at margin 8 and 3 at margin 12, the
    // entry for 8 is chosen.
    const auto haeufigste = std::max_element(spalten.begin(), spalten.end(),
                                             [](auto &a, auto &b) { return a.second < b.second; });
    EXPECT_GT(haeufigste->second, 40) << "value lines share their left margin";

    const std::string seiten = ausgabe("pdfinfo '" + pdf.string() + "' 2>/dev/null | grep Pages");
    EXPECT_NE(seiten.find("Pages"), std::string::npos);
    const fs::path bild = ordner / "seite";
    // Only page 1 is rendered. The tool appends a page number and ".png" to the given name, so the
    // loop below looks for the extension and not for a fixed file name.
    ausgabe("pdftoppm -r 60 -f 1 -l 1 -png '" + pdf.string() + "' '" + bild.string() + "'");
    bool png = false;
    for (const auto &e : fs::directory_iterator(ordner)) {
        png = png || e.path().extension() == ".png";
    }
    EXPECT_TRUE(png) << "the first page renders";
    // TearDown deletes the folder, so a run that wants to look at the picture and the PDF names an
    // existing folder in this variable and gets copies there.
    if (const char *aufheben = std::getenv("VEXO_BERICHT_BILD")) {
        for (const auto &e : fs::directory_iterator(ordner)) {
            if (e.path().extension() == ".png" || e.path().extension() == ".pdf") {
                fs::copy_file(e.path(), fs::path(aufheben) / e.path().filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
}

TEST_F(Bericht, CancelledPrintDialogWritesNothing)
{
    ScriptAnswers({umleiten(0), Press("DRUCKEN"), PrintTo("")});
    PAR_DRUCKEN();
    EXPECT_EQ(PendingAnswers(), 0);
    // SetUp made the folder empty, so any entry would come from the print command.
    EXPECT_TRUE(fs::is_empty(ordner));
}

TEST_F(Bericht, AFailedPrintJobNamesThePrinterAndWhy)
{
    // A print into a file in a folder that does not exist.
    const fs::path pdf = ordner / "fehlt" / "bericht.pdf";
    // Indexed by the language number, German at 0 and English at 1.
    const std::string texte[] = {
        "Der Druck auf '" + pdf.string() + "' ist fehlgeschlagen:\nDie Druckdatei lässt sich nicht schreiben.",
        "Printing on '" + pdf.string() + "' failed:\nThe print file cannot be written.",
    };
    for (int s : {0, 1}) {
        sprache = s;
        // Without this the English turn could find the message of the German turn and hide that
        // none was shown.
        ClearShownWindows();
        ScriptAnswers({umleiten(0), Press("DRUCKEN"), PrintTo(pdf.string()), Press("TASTE_NEIN")});
        PAR_DRUCKEN();
        EXPECT_EQ(PendingAnswers(), 0);
        const ShownWindow *m = LastMessage();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text, texte[s]);
        EXPECT_EQ(m->icon, 5);
        EXPECT_EQ(m->title, s == 0 ? "Fehler" : "Error");
    }
    // Also shows that the missing folder was not created along the way.
    EXPECT_TRUE(fs::is_empty(ordner));
}

TEST_F(Bericht, AReportFileThatCannotBeWrittenIsReported)
{
    // A full disk: a file-size limit far below the report's size. The old
    // report stays as it was.
    const fs::path ziel = ordner / "b.txt";
    { std::ofstream(ziel) << "alt\n"; }
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    rlimit klein = vorher;
    // Only the soft limit is lowered; a process may raise that again up to its hard limit, which
    // makes the restore below possible.
    klein.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &klein);
    ScriptAnswers({umleiten(1), Press("DRUCKEN"), ChooseFile(ziel.string()), Press("TASTE_JA"),
                   Press("TASTE_NEIN")});
    PAR_DRUCKEN();
    // The limit holds for the whole process, so it is lifted before anything else, such as a test
    // log, has to write a larger file.
    setrlimit(RLIMIT_FSIZE, &vorher);
    EXPECT_EQ(PendingAnswers(), 0);
    const ShownWindow *m = LastMessage();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->text.find("Datenträger ist wahrscheinlich voll"), std::string::npos) << m->text;
    EXPECT_EQ(dateiText(ziel), "alt\n");
    // Exactly one entry, the old report: no partial or temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
}

} // namespace
