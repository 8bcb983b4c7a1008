// The diagnosis: the lookup in the text files (damaged, long and missing
// files among them), the window listing the codes an emulated card hands
// out on its measured-value stream, and the network status explanation.
#include "communication/Befehle.h"
#include "communication/Messwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "shell/Diagnosetext.h"
#include "shell/Shelldienste.h"
#include "shell/Vexo.h"
#include "tests/support/Auswahlfehler.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Netzstrecke.h"
#include "tests/support/Textordner.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

namespace fs = std::filesystem;

// The \\n in these texts is a backslash and an n standing in the file, not a line break; the lines
// themselves end in CR LF. Code 12 occurs twice, as 12 and 0012, so a lookup shows which entry
// wins. The umlauts are single bytes, and the literal is broken after \xDF because the e that
// follows would otherwise be read as part of the hex escape.
const std::string BEISPIEL = "; diagnosis texts\r\n"
                             "[Antrieb]\r\n"
                             "12=Schleppfehler\\nAchse steht\r\n"
                             "0012=zweiter Eintrag\r\n"
                             "\r\n"
                             "[Netz \xC4nderung]\r\n"
                             "1234567=sieben Ziffern\r\n"
                             "abc=kein Code\r\n"
                             "40=Gr\xF6\xDF"
                             "e\r\n";

// One lookup: the file's content, the code sought, the return value expected and the text
// expected, which is empty whenever the code isn't found or the file is damaged.
struct Suchfall {
    const char *name;
    std::string inhalt;
    int code;
    int ergebnis;
    std::string text;
};

// Each case writes its content to the same file name and looks one code up. A hit returns the
// section, a literal backslash-n and the entry. Without a section the text starts with that
// separator, so 7=frei comes back as \n7=frei.
TEST(DiagText, LooksCodesUpAndRefusesDamagedFiles)
{
    Textordner ordner;
    const std::string lang(10000, 'x');
    // The cuts count differently. For the long entry the whole result is DIAG_ZEILE_MAX
    // characters: 2 for the separator, 2 for "5=" and the rest x. For the long section the heading
    // alone is cut to 99, the bracket and 98 s, so its closing bracket is lost while the entry
    // follows complete.
    const Suchfall faelle[] = {
        {"the first entry of a key", BEISPIEL, 12, DIAG_GEFUNDEN, "[Antrieb]\\n12=Schleppfehler\\nAchse steht"},
        {"seven digits read as six", BEISPIEL, 123456, DIAG_GEFUNDEN, "[Netz Änderung]\\n1234567=sieben Ziffern"},
        {"single-byte texts decoded", BEISPIEL, 40, DIAG_GEFUNDEN, "[Netz Änderung]\\n40=Größe"},
        {"a code not in the file", BEISPIEL, 99, DIAG_NICHT_DA, ""},
        {"an entry before any section", "7=frei\n", 7, DIAG_GEFUNDEN, "\\n7=frei"},
        {"a section without ]", "[Antrieb\n12=x\n", 12, DIAG_FORMATFEHLER, ""},
        {"an entry without =", "[A]\n12 Schleppfehler\n", 12, DIAG_FORMATFEHLER, ""},
        {"a 10,000-character line is cut to 500", "5=" + lang + "\n", 5, DIAG_GEFUNDEN,
         "\\n5=" + std::string(DIAG_ZEILE_MAX - 2 - 2, 'x')},
        {"a long section cut to 99", "[" + std::string(200, 's') + "]\n1=a\n", 1, DIAG_GEFUNDEN,
         "[" + std::string(98, 's') + "\\n1=a"},
        {"a damaged line after the entry is not reached", "1=a\n[kaputt\n", 1, DIAG_GEFUNDEN, "\\n1=a"},
    };
    // The text is declared anew on each turn, so no case can pass on what the one before it left
    // there.
    for (const Suchfall &f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = ordner.schreiben("test.dgn", f.inhalt);
        std::string text;
        EXPECT_EQ(DIAG_TEXT(pfad, f.code, text), f.ergebnis);
        EXPECT_EQ(text, f.text);
        EXPECT_LE(text.size(), DIAG_ZEILE_MAX + 10);
    }
    std::string text;
    // Code -1 stands for no entry: an existing file gives 0 even when it is empty, a missing one
    // gives DIAG_LESEFEHLER, just as a real code does.
    EXPECT_EQ(DIAG_TEXT(ordner.schreiben("da.dgn", ""), -1, text), 0);
    EXPECT_EQ(DIAG_TEXT("/nonexistent/vexodiae.dgn", -1, text), DIAG_LESEFEHLER);
    EXPECT_EQ(DIAG_TEXT("/nonexistent/vexodiae.dgn", 12, text), DIAG_LESEFEHLER);
}

// The separator is the two characters backslash and n. Without one the call returns false and
// leaves the whole text in the first half. A backslash before another letter, or as the very last
// character, is no separator.
TEST(DiagText, SplitsOnlyAtTheFirstLineBreak)
{
    std::pair<std::string, std::string> t;
    EXPECT_TRUE(DIAG_TEILEN("[A]\\n12=eins\\nzwei", t));
    EXPECT_EQ(t.first, "[A]");
    EXPECT_EQ(t.second, "12=eins\\nzwei");
    EXPECT_FALSE(DIAG_TEILEN("ab\\xcd", t));
    EXPECT_EQ(t.first, "ab\\xcd");
    EXPECT_FALSE(DIAG_TEILEN("ende\\", t));
}

// Only the French file is written to the data folder, so index 2 gives its full path there. Index
// 0 finds none and falls back to another folder, of which just the file name is compared.
TEST(DiagText, TheDataFolderComesFirst)
{
    Textordner ordner;
    const std::string pfad = ordner.schreiben("vexodiaf.dgn", "1=a\n");
    EXPECT_EQ(DIAG_PFAD(2), pfad);
    EXPECT_EQ(fs::path(DIAG_PFAD(0)).filename(), "vexodiad.dgn") << "not installed: the program's folder";
}

class Diagnose : public Kartenstart
{
  protected:
    // The start comes first, since the tests need a card on line. The windows it showed are then
    // forgotten, so that messages counted later come from the diagnosis alone. Language 1 selects
    // vexodiae.dgn and the English texts the tests compare.
    void SetUp() override
    {
        Kartenstart::SetUp();
        ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
        ASSERT_EQ(onlineFlag[0], '1');
        ClearShownWindows();
        sprache = 1;
    }
    // Replaces the card's codes instead of adding to them: after codes({12, 77}) a later
    // codes({40}) leaves just 40 to be handed out.
    void codes(std::vector<int> c)
    {
        link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &k) {
            k.diagnosis.assign(c.begin(), c.end());
            k.diagnosisGiven = true;
        });
    }
    // Lets the window run `durchgaenge` idle passes, takes its list, closes it.
    std::vector<std::string> liste(int durchgaenge, std::function<void()> zwischendurch = {},
                                   std::vector<Answer> danach = {})
    {
        // The script is queued in full before the window opens: the idle passes, then danach, then
        // zwischendurch, then as many idle passes again, so that the window can pick up what
        // zwischendurch changed. With 4 passes and one change that makes 9 steps before the list
        // is read. The reading must stand before SCHL_TASTE, as it needs the open panel.
        std::vector<std::string> eintraege;
        std::vector<Answer> a(static_cast<std::size_t>(durchgaenge), Do([](int) {}));
        a.insert(a.end(), danach.begin(), danach.end());
        if (zwischendurch)
            a.push_back(Do([=](int) { zwischendurch(); }));
        for (int i = 0; i < durchgaenge; ++i)
            a.push_back(Do([](int) {}));
        a.push_back(Do([&](int panel) {
            int n = 0;
            GetNumListItems(panel, P_HILFTXT_HILF_TXT, &n);
            for (int i = 0; i < n; ++i) {
                std::string s;
                GetLabelFromIndex(panel, P_HILFTXT_HILF_TXT, i, &s);
                eintraege.push_back(s);
            }
        }));
        a.push_back(Press("SCHL_TASTE"));
        ScriptAnswers(a);
        DIAGNOSE(0);
        return eintraege;
    }
    Textordner ordner;
};

// A code that is found fills two list lines, section and entry, because the text is split at its
// first separator; the second one in entry 12 stays as it is. Code 77 is not in the file and gives
// one line without a section. The 40 handed out later goes below the first end mark and gets an
// end mark of its own.
TEST_F(Diagnose, ListsTheCardsCodesAndAppendsLaterOnes)
{
    ordner.schreiben("vexodiae.dgn", BEISPIEL);
    codes({12, 77});
    const auto l = liste(4, [this] { codes({40}); });
    EXPECT_EQ(l, (std::vector<std::string>{"[Antrieb]", "12=Schleppfehler\\nAchse steht", "<Unknown code>",
                                           "<No more Messages>", "[Netz Änderung]", "40=Größe",
                                           "<No more Messages>"}));
    EXPECT_EQ(meldungen().size(), 0u);
}

TEST_F(Diagnose, ACardWithoutMessagesAndACardOffLine)
{
    ordner.schreiben("vexodiae.dgn", BEISPIEL);
    codes({});
    EXPECT_EQ(liste(3), (std::vector<std::string>{"<No Messages>"}));
    onlineFlag[0] = '0';
    // The log is emptied after the first listing, which did ask the card, so that the count below
    // covers the off-line run alone.
    link.emu.clearLog();
    EXPECT_EQ(liste(2), (std::vector<std::string>{"<Off-Line>"}));
    EXPECT_EQ(received(DATEN_DIAGNOSE), 0) << "nothing asked of an off-line card";
}

TEST_F(Diagnose, ADamagedFileStopsTheReadingWithOneMessage)
{
    ordner.schreiben("vexodiae.dgn", "[A]\n12=eins\n13 kaputt\n");
    // The first 12 is found because its line stands before the damaged one. The search for 13 runs
    // into the line without an equals sign. The last 12 could be found again, so its absence from
    // the list shows that the reading stopped at the error.
    codes({12, 13, 12});
    // The message of the damaged line takes the OK; the window goes on.
    const auto l = liste(1, [] {}, {Answer("TASTE_NEIN")});
    EXPECT_EQ(l, (std::vector<std::string>{"[A]", "12=eins"}));
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0], "Error in file\n'vexodiae.dgn'");
    EXPECT_EQ(LastMessage()->icon, 5);
}

TEST_F(Diagnose, NoInstalledFileIsToldInTheUsersLanguage)
{
    const std::vector<std::pair<int, std::string>> faelle = {
        {0, "Datei 'vexodiad.dgn'\nkonnte nicht geöffnet werden"},
        {1, "Unable to open file\n'vexodiae.dgn'"},
        {2, "Le fichier\n'vexodiaf.dgn'\nne se laisse pas charger"},
    };
    // No text file is written here, so each language fails on its own file. DIAGNOSE then returns
    // -1 after the message, and the list window must not have opened at all.
    for (const auto &[s, text] : faelle) {
        sprache = s;
        ClearShownWindows();
        ScriptAnswers({"TASTE_NEIN"});
        EXPECT_EQ(DIAGNOSE(0), -1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, text);
        for (const auto &w : ShownWindows())
            EXPECT_NE(w.panel, "P_HILFTXT");
    }
}

// With argument 1 the status in data_netzstatus is looked up instead of the card's codes, and the
// answer comes as a message. The first separator becomes a real line break there, the second stays
// literal. Code 55 is missing from the file and gets the general text.
TEST_F(Diagnose, TheNetworkStatusIsExplainedOnTwoLines)
{
    ordner.schreiben("vexodiae.dgn", BEISPIEL);
    data_netzstatus = 12;
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(DIAGNOSE(1), DIAG_GEFUNDEN);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->title, "Network Error");
    EXPECT_EQ(LastMessage()->text, "[Antrieb]\n12=Schleppfehler\\nAchse steht");
    data_netzstatus = 55;
    ScriptAnswers({"TASTE_NEIN"});
    DIAGNOSE(1);
    EXPECT_EQ(LastMessage()->text, "<Unknown network error>");
    data_netzstatus = 0;
    // The earlier messages have to be forgotten first, or LastMessage() would still return the one
    // for 55.
    ClearShownWindows();
    EXPECT_EQ(DIAGNOSE(1), 0);
    EXPECT_EQ(LastMessage(), nullptr) << "no network error, nothing shown";
}

// The diagnosis of a network: node 5 chosen in the ring while its
// selection's echo is wrong. Once, it is sent again and the list shows
// node 5's codes; always, the link error is shown, node 5 broken off and
// the list says so: never the codes of the master left addressed.
class NetzDiagnose : public Auswahlfall<Netzstrecke>
{
  protected:
    void SetUp() override
    {
        Auswahlfall<Netzstrecke>::SetUp();
        sprache = 1;
        ordner.schreiben("vexodiae.dgn", BEISPIEL);
        // Master and node 5 get different codes, so the list tells which card answered: 12 leads
        // to the section Antrieb, 40 to Netz Änderung.
        for (auto [slot, code] : {std::pair{0, 12}, std::pair{5, 40}})
            link.emu.withCard(slot, [code](emu::Card &k) {
                k.diagnosis.assign({code});
                k.diagnosisGiven = true;
            });
    }
    Textordner ordner;
};

TEST_P(NetzDiagnose, TheListShowsTheChosenNodeOrTheFailure)
{
    link.emu.setFaults({AUSWAHL_FALSCHES_ECHO(GetParam())});
    std::vector<std::string> eintraege;
    std::vector<Answer> a = KNOTEN_IM_RING(P_HILFTXT_ACHSE, 5, immer());
    a.push_back(wartenBis(
        [&](int p) {
            // The list is read afresh on each turn, hence the clear before filling. Sections start
            // with a bracket and entries with a digit, so a last line starting with < is a status
            // line and ends the wait. The check for n > 0 keeps back() off an empty vector.
            int n = 0;
            GetNumListItems(p, P_HILFTXT_HILF_TXT, &n);
            eintraege.clear();
            for (int i = 0; i < n; ++i) {
                std::string t;
                GetLabelFromIndex(p, P_HILFTXT_HILF_TXT, i, &t);
                eintraege.push_back(t);
            }
            return n > 0 && (eintraege.back() == "<No more Messages>" || eintraege.back().front() == '<');
        },
        [] { ScriptAnswers({Press("SCHL_TASTE").On("P_HILFTXT")}); }));
    ScriptAnswers(a);
    DIAGNOSE(0);
    // The hits are read while the fault is still set, before clearFaults. Without at least one hit
    // the test would prove nothing about a wrong echo.
    const int getroffen = link.emu.faultHits(0);
    link.emu.clearFaults();
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_GT(getroffen, 0) << "the selection was hit";
    if (!immer()) {
        EXPECT_EQ(eintraege, (std::vector<std::string>{"[Netz Änderung]", "40=Größe", "<No more Messages>"}));
        EXPECT_FALSE(LINKFEHLER_GEZEIGT());
        return;
    }
    EXPECT_EQ(eintraege, (std::vector<std::string>{"<Actual axis regulator is 'Off-Line'>"}))
        << "not the master's codes";
    EXPECT_TRUE(LINKFEHLER_GEZEIGT()) << "told in the user's language";
    EXPECT_EQ(onlineFlag[5], '0') << "the node broken off";
}

INSTANTIATE_TEST_SUITE_P(Auswahl, NetzDiagnose, AUSWAHL_FAELLE(), AUSWAHL_FALLNAME);

} // namespace
