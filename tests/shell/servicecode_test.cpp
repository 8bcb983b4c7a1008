// The service-code gate: the code file, and the entry window driven like a user.
#include "shell/Servicecode.h"
#include "shell/ServicecodeDatei.h"

#include "parameter/Texte.h"
#include "platform/Trace.h"
#include "resources/hilfe.h"
#include "tests/support/Textbreite.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Dateitext.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace uitest;

namespace
{

constexpr const char *OK_MELDUNG = "TASTE_NEIN"; // the OK button of a message
constexpr int RUNDEN = 1000;                    // fast enough for tests

class ServiceCode : public UiTest
{
  protected:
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
        std::filesystem::remove_all(datei.parent_path());
        unsetenv("VEXO_SERVICECODES");
        sprache = 0;
        UiTest::TearDown();
    }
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
    const Fall faelle[] = {
        {"Wartung", 0, 1}, {"WARTUNG", 0, 1}, {"wartung", 0, 1}, {"wartung", 1, 0}, {"Wartung", 1, 1},
        {"Wartun", 0, 0},  {"Wartungx", 0, 0}, {"", 0, 0},       {"Wartung ", 0, 0},
    };
    for (const auto &f : faelle) {
        std::string w = f.wort;
        EXPECT_EQ(f.erwartet, SERVICECODE_PRUEFEN("download", w, f.caseSensitive)) << f.wort;
        EXPECT_TRUE(w.empty());
    }
    std::string w = "Wartung";
    EXPECT_EQ(-1, SERVICECODE_PRUEFEN("card-identification", w, 0)) << "another name is not configured";
}

TEST_F(ServiceCode, ReplaceRemoveAndBadInput)
{
    setzen("download", "alt");
    setzen("card-identification", "karte");
    setzen("download", "neu");
    std::string w = "alt";
    EXPECT_EQ(0, SERVICECODE_PRUEFEN("download", w, 0));
    w = "neu";
    EXPECT_EQ(1, SERVICECODE_PRUEFEN("download", w, 0));
    EXPECT_EQ(0, SERVICECODE_LOESCHEN(datei, "download"));
    EXPECT_EQ(1, SERVICECODE_LOESCHEN(datei, "download"));
    EXPECT_FALSE(SERVICECODE_GESETZT("download"));
    EXPECT_TRUE(SERVICECODE_GESETZT("card-identification"));
    for (auto [name, wort] : {std::pair{"download", ""}, {"download", "123456789012345678901"},
                              {"down load", "x"}, {"Download", "x"}, {"download", "a\nb"}}) {
        std::string s = wort;
        EXPECT_EQ(-1, SERVICECODE_SETZEN(datei, name, s, RUNDEN)) << name << "/" << wort;
    }
    // A damaged line is no code; the others still are.
    std::ofstream(datei, std::ios::app) << "test-output pbkdf2-sha256 10 zz 00 00\n# comment\n\n";
    EXPECT_FALSE(SERVICECODE_GESETZT("test-output"));
    EXPECT_TRUE(SERVICECODE_GESETZT("card-identification"));
    // An unwritable place leaves the old file as it was.
    const std::string vorher = dateiText(datei);
    std::string s = "x";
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
    for (int s : {0, 1, 2}) {
        sprache = s;
        bool gesehen = false;
        ScriptAnswers({Do([&](int p) {
            gesehen = true;
            EXPECT_EQ(CtrlInt(p, P_KENNW_HINWEIS, Attr::Visible), 1);
            const std::string hinweis = CtrlText(p, P_KENNW_HINWEIS);
            EXPECT_EQ(hinweis.rfind(anfang[s], 0), 0u) << hinweis;
            EXPECT_NE(hinweis.find("vexo-servicecode"), std::string::npos) << hinweis;
            EXPECT_EQ(CtrlInt(p, P_KENNW_OK_TASTE, Attr::Visible), 0);
            EXPECT_EQ(CtrlInt(p, P_KENNW_KENNWORT, Attr::Visible), 0);
            EXPECT_EQ(textFehler(p), std::vector<std::string>{}) << "language " << s;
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

TEST_F(ServiceCode, EscapeCancelsTheEntryWithOrWithoutACode)
{
    // Typed into the entry, or with nothing to enter: the key leaves the
    // window as Cancel does, and the function stays locked.
    EXPECT_EQ(0, (ScriptAnswers({PressKey("Escape")}), KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0)));
    EXPECT_EQ(PendingAnswers(), 0);
    setzen("download", "Hydraulik");
    ScriptAnswers({TypeInto("KENNWORT", "Hydraulik"), PressKey("Escape")});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
    EXPECT_EQ(PendingAnswers(), 0);
}

TEST_F(ServiceCode, WrongWordIsRefusedWithoutLockOutAndLeavesNoTrace)
{
    setzen("download", "Hydraulik");
    ClearTrace();
    std::string sterne;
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
        EXPECT_EQ(w.text.find("YDRAULIK"), std::string::npos);
        if (w.text == "The password is not valid !") {
            ++warnungen;
            EXPECT_EQ(w.icon, 4);
        }
    }
    EXPECT_EQ(warnungen, 3);
    const std::string spur = TraceContents();
    EXPECT_EQ(spur.find("falsch"), std::string::npos);
    EXPECT_EQ(spur.find("YDRAULIK"), std::string::npos);
}

TEST_F(ServiceCode, CancelAfterAWrongWordAndTheLengthLimit)
{
    setzen("test-output", "abc");
    std::string sterne, leer;
    ScriptAnswers({TypeInto("KENNWORT", "123456789012345678901234"), Do([&](int p) {
                       sterne = CtrlText(p, P_KENNW_KENNW_SP);
                   }),
                   Press("OK_TASTE"), OK_MELDUNG, Do([&](int p) {
                       leer = CtrlText(p, P_KENNW_KENNWORT) + CtrlText(p, P_KENNW_KENNW_SP);
                   }),
                   Press("ABBR_TASTE")});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_TESTAUSGABE, 0));
    EXPECT_EQ(sterne, std::string(20, '*')) << "a 21st character cannot be typed";
    EXPECT_EQ(leer, "") << "a refused word is gone from the entry";
}

// Cursor and editing keys do nothing in the hidden entry, so the stars
// always count what was typed and Backspace takes the last of it.
TEST_F(ServiceCode, CursorAndEditingKeysDoNothingInTheEntry)
{
    setzen("download", "Hydraulik");
    std::string eintrag, sterne;
    std::vector<Answer> antworten = {TypeInto("KENNWORT", "Hydraulikx")};
    for (const char *taste : {"Left", "Home", "Delete", "Shift+Home", "Ctrl+Left", "Up", "Down", "PgUp", "PgDown",
                              "Insert", "F2", "Right", "End"})
        antworten.push_back(PressKey(taste));
    antworten.push_back(Do([&](int p) {
        eintrag = CtrlText(p, P_KENNW_KENNWORT);
        sterne = CtrlText(p, P_KENNW_KENNW_SP);
    }));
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
    setzen("download", "x");
    ScriptAnswers({Do([&](int p) {
        EXPECT_EQ(CtrlLabel(p, P_KENNW_KENNW_SP), "Kennwort");
        EXPECT_EQ(CtrlLabel(p, P_KENNW_ABBR_TASTE), "__Abbrechen");
        EXPECT_TRUE(SaveScreenshot(p, "kennwort_de.png"));
        EXPECT_TRUE(Commit(p, "ABBR_TASTE"));
    })});
    EXPECT_EQ(0, KENNWORT_EINGABE(KENNWORT_DOWNLOAD, 0));
}

} // namespace
