// The service-code gate: the code file, and the entry window driven like a user.
#include "shell/Servicecode.h"
#include "shell/ServicecodeDatei.h"

#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "resources/hilfe.h"
#include "tests/support/Textbreite.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Servicecodeeigner.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace uitest;

namespace
{

constexpr const char *OK_MELDUNG = "TASTE_NEIN"; // the OK button of a message
// Passed to each direct SERVICECODE_SETZEN call here; the command run by befehl() is not given it.
constexpr int RUNDEN = 1000;                    // fast enough for tests

// Gives each test a service-code file of its own, found through VEXO_SERVICECODES, and works on it
// from two sides. Codes go in through setzen; they are then checked directly with
// SERVICECODE_PRUEFEN and SERVICECODE_ZUSTAND, or typed into the window that KENNWORT_EINGABE
// opens. That call returns only when the window is left, so its answers must be scripted first.
// The environment variable and sprache are shared by the whole process, and TearDown puts both
// back.
class ServiceCode : public UiTest
{
  protected:
    // Lives as long as the fixture, so that files owned by the test user count; fremd() puts a
    // second object with -1 on top to take that away for one case.
    EigeneServicecodes eigene;
    // The process id keeps test processes running side by side apart: process 4242 uses
    // vexo_sc_4242/service-codes. The fixture does not create the folder; the first
    // SERVICECODE_SETZEN has to.
    std::filesystem::path datei =
        std::filesystem::temp_directory_path() / ("vexo_sc_" + std::to_string(::getpid())) / "service-codes";
    void SetUp() override
    {
        UiTest::SetUp();
        setenv("VEXO_SERVICECODES", datei.c_str(), 1);
        sprache = 1;
    }
    void TearDown() override
    {
        // Removes the whole folder, since tests also leave links, subfolders and a stall report
        // beside the code file.
        std::filesystem::remove_all(datei.parent_path());
        unsetenv("VEXO_SERVICECODES");
        sprache = 0;
        UiTest::TearDown();
    }
    // Takes the word by value because SERVICECODE_SETZEN empties the string it is given; the
    // caller's own string stays usable. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    void setzen(const char *name, std::string wort)
    {
        ASSERT_EQ(0, SERVICECODE_SETZEN(datei, name, wort, RUNDEN));
        EXPECT_TRUE(wort.empty()) << "the word is not kept";
    }
};

TEST_F(ServiceCode, FileHoldsOnlySaltedHashes)
{
    setzen("download", "Geheim-42");
    setzen("test-output", "Geheim-42");
    const std::string text = dateiText(datei);
    EXPECT_EQ(text.find("Geheim"), std::string::npos);
    EXPECT_EQ(text.find("geheim"), std::string::npos);
    // The same word under two names: different salts, different hashes.
    std::istringstream zeilen(text);
    std::string a, b;
    std::getline(zeilen, a);
    std::getline(zeilen, b);
    // Cutting at the first blank drops the names, which would differ anyway, and compares only
    // what follows them.
    EXPECT_NE(a.substr(a.find(' ')), b.substr(b.find(' ')));
}

TEST_F(ServiceCode, ChecksWordsByCaseRule)
{
    setzen("download", "Wartung");
    struct Fall {
        const char *wort;
        int caseSensitive;
        int erwartet;
    };
    // The middle number switches case sensitivity on: "wartung" passes with 0 and fails with 1.
    // The near misses, one letter short, one too many and a trailing blank, show that the whole
    // word is compared.
    const Fall faelle[] = {
        {"Wartung", 0, 1}, {"WARTUNG", 0, 1}, {"wartung", 0, 1}, {"wartung", 1, 0}, {"Wartung", 1, 1},
        {"Wartun", 0, 0},  {"Wartungx", 0, 0}, {"", 0, 0},       {"Wartung ", 0, 0},
    };
    for (const auto &f : faelle) {
        // A fresh copy for each case, because the check empties the word whether it was right or
        // wrong.
        std::string w = f.wort;
        EXPECT_EQ(f.erwartet, SERVICECODE_PRUEFEN("download", w, f.caseSensitive)) << f.wort;
        EXPECT_TRUE(w.empty());
    }
    std::string w = "Wartung";
    // -1 means there is no code to compare with, which callers can tell from 0 for a wrong word.
    EXPECT_EQ(-1, SERVICECODE_PRUEFEN("card-identification", w, 0)) << "another name is not configured";
}

TEST_F(ServiceCode, ReplaceRemoveAndBadInput)
{
    setzen("download", "alt");
    setzen("card-identification", "karte");
    // Setting a name again replaces its code: "alt" then gives 0 and "neu" gives 1.
    setzen("download", "neu");
    std::string w = "alt";
    EXPECT_EQ(0, SERVICECODE_PRUEFEN("download", w, 0));
    w = "neu";
    EXPECT_EQ(1, SERVICECODE_PRUEFEN("download", w, 0));
    EXPECT_EQ(0, SERVICECODE_LOESCHEN(datei, "download"));
    // The second removal finds nothing and says so with 1; it is not an error.
    EXPECT_EQ(1, SERVICECODE_LOESCHEN(datei, "download"));
    EXPECT_FALSE(SERVICECODE_GESETZT("download"));
    EXPECT_TRUE(SERVICECODE_GESETZT("card-identification"));
    // An empty word, 21 plain characters, 21 accented ones, a name with a blank, a name with a
    // capital and a word with a line break. The length counts characters, not bytes.
    for (auto [name, wort] : {std::pair{"download", ""}, {"download", "123456789012345678901"},
                              {"download", "ÄÖÜäöüßéèàçÄÖÜäöüßéèà"},
                              {"down load", "x"}, {"Download", "x"}, {"download", "a\nb"}}) {
        std::string s = wort;
        EXPECT_EQ(-1, SERVICECODE_SETZEN(datei, name, s, RUNDEN)) << name << "/" << wort;
    }
    // A damaged line is no code; the others still are.
    std::ofstream(datei, std::ios::app) << "test-output pbkdf2-sha256 10 zz 00 00\n# comment\n\n";
    // The appended line has the right shape, but zz is not a hex number, so the name stays without
    // a code.
    EXPECT_FALSE(SERVICECODE_GESETZT("test-output"));
    EXPECT_TRUE(SERVICECODE_GESETZT("card-identification"));
    // An unwritable place leaves the old file as it was.
    const std::string vorher = dateiText(datei);
    std::string s = "x";
    // No folder can be made under /proc, not even by root, so this fails for whichever user runs
    // the test. -2 sets a failed write apart from the -1 for a bad name or word.
    EXPECT_EQ(-2, SERVICECODE_SETZEN("/proc/vexo-nicht/service-codes", "download", s, RUNDEN));
    EXPECT_EQ(vorher, dateiText(datei));
}

TEST_F(ServiceCode, NoCodeConfiguredKeepsTheFunctionLocked)
{
    // The note says who unlocks the functions and with what, whole and
    // clear of the buttons, in each language.
    const char *anfang[] = {"Es ist kein Servicecode eingerichtet.", "No service code is configured.",
                            "Aucun code de service n'est configuré."};
    const char *bild[] = {"kennwort_ohne_code_de.png", "kennwort_ohne_code_en.png", ""};
    // The language number is also the index into anfang and bild.
    for (int s : {0, 1, 2}) {
        sprache = s;
        bool gesehen = false;
        ScriptAnswers({Do([&](int p) {
            gesehen = true;
            EXPECT_EQ(CtrlInt(p, P_KENNW_HINWEIS, Attr::Visible), 1);
            const std::string hinweis = CtrlText(p, P_KENNW_HINWEIS);
            // rfind with position 0 looks only at the start, so this asks whether the note begins
            // with the sentence.
            EXPECT_EQ(hinweis.rfind(anfang[s], 0), 0u) << hinweis;
            EXPECT_NE(hinweis.find("vexo-servicecode"), std::string::npos) << hinweis;
            EXPECT_EQ(CtrlInt(p, P_KENNW_OK_TASTE, Attr::Visible), 0);
            EXPECT_EQ(CtrlInt(p, P_KENNW_KENNWORT, Attr::Visible), 0);
            EXPECT_EQ(textFehler(p), std::vector<std::string>{}) << "language " << s;
            // Lower edge of the note: a top of 40 and a height of 60 give 100, and the button may
            // start at 100 but not above it.
            const int unten = CtrlInt(p, P_KENNW_HINWEIS, Attr::Top) + CtrlInt(p, P_KENNW_HINWEIS, Attr::Height);
            EXPECT_LE(unten, CtrlInt(p, P_KENNW_ABBR_TASTE, Attr::Top)) << "the note above the button";
            if (*bild[s]) {
                EXPECT_TRUE(SaveScreenshot(p, bild[s]));
            }
            EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
        })});
        EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
        EXPECT_TRUE(gesehen);
    }
    sprache = 0;
}

// Makes the file or a folder another user's: as root by owner, else by
// taking the test user's trust away (the file is then a stranger's).
void fremd(const std::filesystem::path &p, std::optional<EigeneServicecodes> &ohne)
{
    // Only root may give a file away. The other branch leaves the owner alone and stores the
    // changed trust in the caller's optional, so that it outlasts this function and ends when the
    // caller resets it.
    if (::getuid() == 0)
        ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    else
        ohne.emplace(-1);
}

TEST_F(ServiceCode, OnlyAFileNoOrdinaryUserCanWriteCounts)
{
    namespace fs = std::filesystem;
    const fs::path ordner = datei.parent_path();
    struct Fall {
        const char *name;
        // Gets the optional so that a case can keep a change of trust alive while the file is
        // checked.
        std::function<void(std::optional<EigeneServicecodes> &)> machen;
        int erwartet;
    };
    const Fall faelle[] = {
        {"owner-only file in an owner-only folder", [](auto &) {}, SC_GESETZT},
        {"file writable by the group", [&](auto &) { ::chmod(datei.c_str(), 0664); }, SC_UNSICHER},
        {"file writable by everyone", [&](auto &) { ::chmod(datei.c_str(), 0646); }, SC_UNSICHER},
        {"file of another user", [&](auto &o) { fremd(datei, o); }, SC_UNSICHER},
        {"folder writable by the group", [&](auto &) { ::chmod(ordner.c_str(), 0775); }, SC_UNSICHER},
        {"sticky folder writable by everyone", [&](auto &) { ::chmod(ordner.c_str(), 01777); }, SC_UNSICHER},
        {"folder of another user", [&](auto &o) { fremd(ordner, o); }, SC_UNSICHER},
        {"a folder above writable by everyone",
         [&](auto &) {
             // The file moves one folder deeper, and that folder is itself in order with 0755.
             // Only the one above it is open to everyone, so the case passes only if the check
             // climbs past the direct parent.
             fs::create_directories(ordner / "unten");
             fs::rename(datei, ordner / "unten" / "codes");
             ::chmod((ordner / "unten").c_str(), 0755);
             ::chmod(ordner.c_str(), 0777);
             setenv("VEXO_SERVICECODES", (ordner / "unten" / "codes").c_str(), 1);
         },
         SC_UNSICHER},
        {"link to a file that counts",
         [&](auto &) {
             // The link's own path differs from the file's, yet the code must be found through it.
             fs::create_symlink(datei, ordner / "link");
             setenv("VEXO_SERVICECODES", (ordner / "link").c_str(), 1);
         },
         SC_GESETZT},
        {"FIFO",
         [&](auto &) {
             // The file has to go first, as mkfifo fails on a path that exists. A plain blocking
             // open for reading would wait here for a writer and hang the test, so the refusal
             // must come without that.
             fs::remove(datei);
             ::mkfifo(datei.c_str(), 0644);
         },
         SC_UNLESBAR},
        {"the zero device", [&](auto &) { setenv("VEXO_SERVICECODES", "/dev/zero", 1); }, SC_UNLESBAR},
        {"larger than any code file",
         [&](auto &) { std::ofstream(datei, std::ios::app) << std::string(SERVICECODE_DATEI_MAX, '#') << '\n'; },
         SC_UNLESBAR},
        {"no file", [&](auto &) { fs::remove(datei); }, SC_KEINER},
    };
    for (const auto &f : faelle) {
        // The previous case removed the folder, so this creates it and the file anew. The two
        // chmod calls after it fix the modes whatever umask the test runs under.
        setzen("download", "Wartung");
        ::chmod(ordner.c_str(), 0755);
        ::chmod(datei.c_str(), 0644);
        // Some cases point the variable at a link, a moved file or a device, so it is set back for
        // each one.
        setenv("VEXO_SERVICECODES", datei.c_str(), 1);
        std::optional<EigeneServicecodes> ohne;
        f.machen(ohne);
        EXPECT_EQ(SERVICECODE_ZUSTAND("download"), f.erwartet) << f.name;
        std::string w = "Wartung";
        // The word is the right one in each case. A file that does not count still gives -1, the
        // same as no code, and not 0 for a wrong word.
        EXPECT_EQ(SERVICECODE_PRUEFEN("download", w, 0), f.erwartet == SC_GESETZT ? 1 : -1) << f.name;
        // Ends the case's change of trust before the next round writes its file, which has to
        // count again.
        ohne.reset();
        ::chmod(ordner.c_str(), 0755);
        fs::remove_all(ordner);
    }
}

TEST_F(ServiceCode, ARefusedFileKeepsTheFunctionLockedAndSaysWhy)
{
    struct Fall {
        int zustand;
        // Both arrays are indexed by the language number.
        const char *anfang[3];
        const char *warum[3];
    };
    const char *gesperrt[] = {"Die Servicefunktionen bleiben gesperrt.", "The service functions stay locked.",
                              "Les fonctions de service restent verrouillées."};
    const Fall faelle[] = {
        {SC_UNSICHER,
         {"Die Servicecodes gelten nicht", "The service codes do not count", "Les codes de service ne valent pas"},
         {"nicht nur für root beschreibbar", "may be written by others than root", "modifiable par d'autres que root"}},
        {SC_UNLESBAR,
         {"Die Servicecodes gelten nicht", "The service codes do not count", "Les codes de service ne valent pas"},
         {"keine lesbare Servicecode-Datei", "no readable service-code file", "pas un fichier de codes lisible"}},
    };
    for (const auto &f : faelle) {
        setzen("download", "Wartung");
        if (f.zustand == SC_UNSICHER) {
            ::chmod(datei.c_str(), 0666);
        } else {
            // The file already holds a code line, so adding SERVICECODE_DATEI_MAX characters takes
            // it over the limit.
            std::ofstream(datei, std::ios::app) << std::string(SERVICECODE_DATEI_MAX, '#');
        }
        for (int s : {0, 1, 2}) {
            sprache = s;
            ScriptAnswers({Do([&](int p) {
                const std::string hinweis = CtrlText(p, P_KENNW_HINWEIS);
                EXPECT_EQ(hinweis.rfind(f.anfang[s], 0), 0u) << hinweis;
                // The line breaks on both sides require the path to stand on a line of its own.
                EXPECT_NE(hinweis.find("\n" + datei.string() + "\n"), std::string::npos) << hinweis;
                EXPECT_NE(hinweis.find(f.warum[s]), std::string::npos) << hinweis;
                EXPECT_NE(hinweis.find(gesperrt[s]), std::string::npos) << hinweis;
                EXPECT_EQ(CtrlInt(p, P_KENNW_OK_TASTE, Attr::Visible), 0);
                EXPECT_EQ(CtrlInt(p, P_KENNW_KENNWORT, Attr::Visible), 0);
                EXPECT_EQ(textFehler(p), std::vector<std::string>{}) << "language " << s;
                if (f.zustand == SC_UNSICHER && s < 2) {
                    EXPECT_TRUE(SaveScreenshot(p, s == 0 ? "kennwort_unsicher_de.png" : "kennwort_unsicher_en.png"));
                }
                EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
            })});
            EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
        }
        // A new file for the next case, so that neither the opened mode nor the padding carries
        // over.
        std::filesystem::remove(datei);
    }
    sprache = 0;
}

// The command built beside the program: the build tree's top, one folder
// above the tests. Its output and exit status.
std::pair<std::string, int> befehl(const std::string &datei, const std::string &argumente)
{
    std::array<char, 4096> self{};
    // readlink writes no terminating zero and returns -1 on failure; the length is therefore taken
    // from n, and a failure gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string ordner(self.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    // Each cut drops the last part of the path: /b/tests/prog becomes /b/tests, then /b, where the
    // command lies.
    ordner = ordner.substr(0, ordner.rfind('/'));
    ordner = ordner.substr(0, ordner.rfind('/'));
    // The word arrives on standard input, and 2>&1 puts warnings into the returned text. The
    // arguments are not quoted, so that the shell splits them and '' can stand for an empty name;
    // the two paths are in single quotes and must not contain one.
    const std::string zeile = "umask 002; printf 'Wartung\\n' | VEXO_SERVICECODES='" + datei + "' '" + ordner +
                              "/vexo-servicecode' " + argumente + " 2>&1";
    std::string aus;
    FILE *p = ::popen(zeile.c_str(), "r");
    if (p == nullptr)
        return {"", -1};
    // Reads up to the end of the output before pclose; a line longer than the buffer comes in
    // pieces and is joined again.
    for (std::array<char, 256> b{}; std::fgets(b.data(), static_cast<int>(b.size()), p);)
        aus += b.data();
    const int status = ::pclose(p);
    // An exit status exists only after a normal end; a command killed by a signal gives -1.
    return {aus, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// No window: the command's slow hashing must not count as a stalled one.
TEST(ServiceCodeBefehl, TheCommandWritesAFileOnlyItsOwnerCanWriteAndWarnsOfOneThatDoesNotCount)
{
    std::string muster = ::testing::TempDir() + "vexo-sc-befehl-XXXXXX";
    // mkdtemp replaces the X characters in muster itself, so the path may be used only after this
    // call.
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    // The folder etc does not exist yet, so the command has to create it as well as the file.
    const std::filesystem::path datei = std::filesystem::path(muster) / "etc" / "service-codes";
    // Under a umask that would leave the file writable by the group.
    const auto [aus, status] = befehl(datei.string(), "set download");
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0) << aus;
    // The mask drops the file type and keeps the mode bits. Under umask 002 a file created with
    // 0666 would end up as 0664, so 0644 shows that the command sets the mode itself.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(datei.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    // Run by another user, the command leaves a file that does not belong to root, so its status
    // and listing are checked only for root.
    if (::getuid() == 0) {
        EXPECT_EQ(status, 0) << aus;
        EXPECT_EQ(befehl(datei.string(), "list"), std::make_pair(std::string("download\n"), 0));
    }
    ::chmod(datei.parent_path().c_str(), 0777);
    // The folder is now open to everyone: the command must end with 1 and name the file that does
    // not count.
    const auto [warnung, fehler] = befehl(datei.string(), "set test-output");
    EXPECT_EQ(fehler, 1);
    EXPECT_NE(warnung.find(datei.string() + " does not count"), std::string::npos) << warnung;
    std::filesystem::remove_all(muster);
}

// A name the program never asks for would be a code that unlocks nothing:
// refused before any word is read, with the names there are; the file
// stays as it was.
TEST(ServiceCodeBefehl, ANameTheProgramNeverAsksForIsRefusedWithTheKnownOnes)
{
    std::string muster = ::testing::TempDir() + "vexo-sc-namen-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::filesystem::path datei = std::filesystem::path(muster) / "service-codes";
    // Besides plain unknown names, the list has a known name with a capital, an empty one, and
    // download-service short of its last letter, so neither ignoring case nor matching a beginning
    // may let a name through.
    for (const char *argumente :
         {"set foo", "remove foo", "set Download", "set ''", "remove download-servic"}) {
        SCOPED_TRACE(argumente);
        const auto [aus, status] = befehl(datei.string(), argumente);
        EXPECT_EQ(status, 2) << aus;
        EXPECT_NE(
            aus.find("the program asks for: download-service, download, card-identification, test-output."),
            std::string::npos)
            << aus;
        EXPECT_FALSE(std::filesystem::exists(datei)) << "nothing written";
    }
    if (::getuid() == 0) {
        EXPECT_EQ(befehl(datei.string(), "set card-identification").second, 0);
        // A refused removal must leave the stored code alone, which the listing after it confirms.
        EXPECT_EQ(befehl(datei.string(), "remove foo").second, 2);
        EXPECT_EQ(befehl(datei.string(), "list"), std::make_pair(std::string("card-identification\n"), 0));
        EXPECT_EQ(befehl(datei.string(), "remove card-identification").second, 0);
    }
    std::filesystem::remove_all(muster);
}

TEST_F(ServiceCode, EscapeCancelsTheEntryWithOrWithoutACode)
{
    // Typed into the entry, or with nothing to enter: the key leaves the
    // window as Cancel does, and the function stays locked.
    EXPECT_EQ(0, (ScriptAnswers({PressKey("Escape")}), KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0)));
    // Nothing left over means that the window took the key; the 0 above alone would not show that.
    EXPECT_EQ(PendingAnswers(), 0);
    setzen("download", "Hydraulik");
    // The typed word is the right one, so the 0 can only come from Escape.
    ScriptAnswers({TypeInto("KENNWORT", "Hydraulik"), PressKey("Escape")});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
    EXPECT_EQ(PendingAnswers(), 0);
}

TEST_F(ServiceCode, WrongWordIsRefusedWithoutLockOutAndLeavesNoTrace)
{
    setzen("download", "Hydraulik");
    // Empties the trace so that what is searched below comes from this entry.
    ClearTrace();
    std::string sterne;
    // Each wrong word needs its own OK for the message before typing can go on. The last word has
    // its case swapped, which still passes because the entry is called with 0 as its second
    // argument.
    ScriptAnswers({TypeInto("KENNWORT", "falsch1"), Press("OK_TASTE"), OK_MELDUNG,
                   TypeInto("KENNWORT", "falsch2"), Press("OK_TASTE"), OK_MELDUNG,
                   TypeInto("KENNWORT", "falsch3"), Press("OK_TASTE"), OK_MELDUNG,
                   TypeInto("KENNWORT", "hYDRAULIK"), Do([&](int p) {
                       sterne = CtrlText(p, P_KENNW_KENNW_SP);
                       EXPECT_TRUE(SaveScreenshot(p, "kennwort_en.png"));
                   }),
                   Press("OK_TASTE")});
    EXPECT_EQ(1, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
    EXPECT_EQ(sterne, "*********");
    int warnungen = 0;
    for (const auto &w : ShownWindows()) {
        EXPECT_EQ(w.text.find("falsch"), std::string::npos);
        // Looks for the word in the swapped case in which it was typed.
        EXPECT_EQ(w.text.find("YDRAULIK"), std::string::npos);
        if (w.text == "The password is not valid !") {
            ++warnungen;
            EXPECT_EQ(w.icon, 4);
        }
    }
    // One warning for each of the three wrong words and none for the accepted one.
    EXPECT_EQ(warnungen, 3);
    const std::string spur = TraceContents();
    EXPECT_EQ(spur.find("falsch"), std::string::npos);
    EXPECT_EQ(spur.find("YDRAULIK"), std::string::npos);
}

TEST_F(ServiceCode, CancelAfterAWrongWordAndTheLengthLimit)
{
    setzen("test-output", "abc");
    std::string sterne, leer;
    // 24 characters are typed and 20 stay, as the stars show.
    ScriptAnswers({TypeInto("KENNWORT", "123456789012345678901234"), Do([&](int p) {
                       sterne = CtrlText(p, P_KENNW_KENNW_SP);
                   }),
                   Press("OK_TASTE"), OK_MELDUNG, Do([&](int p) {
                       // Joined, so that one comparison shows both the entry and its stars to be
                       // empty.
                       leer = CtrlText(p, P_KENNW_KENNWORT) + CtrlText(p, P_KENNW_KENNW_SP);
                   }),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_TESTAUSGABE, 0));
    EXPECT_EQ(sterne, std::string(20, '*')) << "a 21st character cannot be typed";
    EXPECT_EQ(leer, "") << "a refused word is gone from the entry";
}

TEST_F(ServiceCode, TwentyUmlautsAreACodeTwentyOneAreNot)
{
    // 20 characters but 40 bytes in UTF-8, so a limit that counted bytes would refuse it.
    const std::string zwanzig = "ÄÖÜäöüßéèàçÄÖÜäöüßéè";
    std::string zuLang = zwanzig + "à";
    EXPECT_EQ(-1, SERVICECODE_SETZEN(datei, "download", zuLang, RUNDEN)) << "21 characters";
    EXPECT_FALSE(SERVICECODE_GESETZT("download"));
    setzen("download", zwanzig);
    // setzen cannot stop this test when it fails, so this ASSERT does, before the entry window is
    // opened on a missing code.
    ASSERT_TRUE(SERVICECODE_GESETZT("download")) << "20 characters";
    std::string sterne;
    // The 21st character is dropped on typing, which leaves exactly the stored word; the entry
    // then accepts it even with case counting.
    ScriptAnswers({TypeInto("KENNWORT", zwanzig + "à"),
                   Do([&](int p) { sterne = CtrlText(p, P_KENNW_KENNW_SP); }), Press("OK_TASTE")});
    EXPECT_EQ(1, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 1)) << "the entry takes 20 characters";
    EXPECT_EQ(sterne, std::string(20, '*'));
    // The stored word in small letters throughout, so Ä, Ö and Ü have to be folded as well as
    // plain letters.
    std::string w = "äöüäöüßéèàçäöüäöüßéè";
    EXPECT_EQ(1, SERVICECODE_PRUEFEN("download", w, 0)) << "case folded";
}

// Cursor and editing keys do nothing in the hidden entry, so the stars
// always count what was typed and Backspace takes the last of it.
TEST_F(ServiceCode, CursorAndEditingKeysDoNothingInTheEntry)
{
    setzen("download", "Hydraulik");
    std::string eintrag, sterne;
    // The extra x is what Backspace has to take at the end.
    std::vector<Answer> antworten = {TypeInto("KENNWORT", "Hydraulikx")};
    // Had one of these keys moved the cursor, selected or deleted something, the text or the
    // effect of the later Backspace would differ.
    for (const char *taste : {"Left", "Home", "Delete", "Shift+Home", "Ctrl+Left", "Up", "Down", "PgUp", "PgDown",
                              "Insert", "F2", "Right", "End"})
        antworten.push_back(PressKey(taste));
    antworten.push_back(Do([&](int p) {
        eintrag = CtrlText(p, P_KENNW_KENNWORT);
        sterne = CtrlText(p, P_KENNW_KENNW_SP);
    }));
    // Takes the x only if the cursor still stands at the end, leaving "Hydraulik".
    antworten.push_back(PressKey("Backspace"));
    // OK only for the right word: a wrong one would wait for more answers.
    antworten.push_back(Do([](int p) {
        EXPECT_TRUE(Commit(p, CtrlText(p, P_KENNW_KENNWORT) == "Hydraulik" ? "OK_TASTE" : "ABBR_TASTE"));
    }));
    ScriptAnswers(antworten);
    EXPECT_EQ(1, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
    EXPECT_EQ(eintrag, "Hydraulikx");
    EXPECT_EQ(sterne, "**********");
}

TEST_F(ServiceCode, GermanCaptions)
{
    sprache = 0;
    // Without a code the window hides the entry and shows the note instead, so one is set for the
    // captions to be seen.
    setzen("download", "x");
    ScriptAnswers({Do([&](int p) {
        EXPECT_EQ(CtrlLabel(p, P_KENNW_KENNW_SP), "Kennwort");
        EXPECT_EQ(CtrlLabel(p, P_KENNW_ABBR_TASTE), "__Abbrechen");
        EXPECT_TRUE(SaveScreenshot(p, "kennwort_de.png"));
        EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
    })});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
}

// The stall report of a child whose standard error goes to a file: read
// back when the report ends the child by abort. 0 the report lists the
// entry window without the typed word, 1 the word is in it, 2 no report.
int stallDatei = -1;
// Runs as the handler for SIGABRT and turns the report into an exit status that the parent can
// check. It leaves through _exit, which skips the normal clean-up that must not run inside a
// signal handler.
extern "C" void stallBerichtPruefen(int)
{
    static char text[16384];
    // pread reads from offset 0 without moving the file position, which stands behind the report
    // just written. One byte stays free for the closing zero, so at most 16383 bytes are searched.
    const ssize_t n = ::pread(stallDatei, text, sizeof text - 1, 0);
    text[n > 0 ? n : 0] = '\0';
    // Checked first: a file without the window's name is no report, and the missing word would
    // then prove nothing.
    if (std::strstr(text, "P_KENNW") == nullptr)
        ::_exit(2);
    ::_exit(std::strstr(text, "Geheim77") != nullptr ? 1 : 0);
}

[[noreturn]] void stallMitWort(const std::string &ablage)
{
    // Opened for reading too, because the handler reads back through this descriptor what standard
    // error wrote to the file.
    stallDatei = ::open(ablage.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ::dup2(stallDatei, STDERR_FILENO);
    // Must be in place before the window opens, since the abort comes while KENNWORT_EINGABE is
    // still waiting.
    std::signal(SIGABRT, stallBerichtPruefen);
    // Only the typing is scripted and no button, so the window is left standing with the word in
    // it.
    ScriptAnswers({TypeInto("KENNWORT", "Geheim77")});
    // Not expected to return; if it does, the exit status 3 after it makes the test fail.
    KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0);
    ::_exit(3);
}

TEST_F(ServiceCode, StallReportKeepsTheTypedWordSecret)
{
    // A window nothing answers is reported with what its fields hold; a
    // typed service code is not among it.
    setzen("download", "Hydraulik");
    // In this style the child is a new process that runs the test again from its start, so it goes
    // through SetUp and setzen itself before it reaches the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string vorher = std::getenv("VEXO_UI_STALL_TIMEOUT") ? std::getenv("VEXO_UI_STALL_TIMEOUT") : "";
    setenv("VEXO_UI_STALL_TIMEOUT", "1", 1);
    // Lies in the code file's folder, which setzen has created by now; open() would not create it.
    const std::string ablage = datei.parent_path() / "stall.txt";
    EXPECT_EXIT(stallMitWort(ablage), ::testing::ExitedWithCode(0), "");
    setenv("VEXO_UI_STALL_TIMEOUT", vorher.c_str(), 1);
}

} // namespace
