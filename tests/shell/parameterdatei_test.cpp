// Saving and opening parameter files through the menu's functions: the
// dialogs, a failed save that keeps everything, a damaged file that is
// never silently overwritten and keeps what was read, a foreign file that
// leaves the set alone, the texts of File > Open.
#include "parameter/Kartendaten.h"
#include "parameter/Pardatei.h"
#include "parameter/Parfile.h"
#include "shell/Parameterladen.h"
#include "shell/Slotvorgaben.h"
#include "shell/Vexo.h"
#include "parameter/Netzachsen.h"
#include "profiles/Profilspeicher.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Dateitext.h"
#include "tests/support/Fifowaechter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

// Gives each test a new set in slot 0 and an empty folder of its own. The process number in the
// folder's name keeps test processes running side by side apart.
class Parameterdatei : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AUSGANGSLAGE();
        // The axis count is set before the set is created. The file then holds two axis blocks,
        // which the line arithmetic of the profile test relies on.
        anzHwAchsen[0] = 2;
        netzKonfig = "32222222222222222"; // as at program start
        ASSERT_EQ(PARAMETER_NEU(0), 1);
        ordner = fs::path(::testing::TempDir()) / ("pardatei_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        parVerzeichnis = ordner.string();
        // Starts with the set unchanged, so that a '1' found later comes from the test or from the
        // function it calls.
        datenGeaendert[0] = '0';
    }
    void TearDown() override
    {
        // A folder without write permission would not let its entries be deleted, so the owner's
        // rights are restored before remove_all.
        fs::permissions(ordner, fs::perms::owner_all);
        fs::remove_all(ordner);
        UiTest::TearDown();
    }
    // Save As into a new file of that name, confirming the header.
    int speichernUnter(const std::string &name)
    {
        // Both windows open inside WERTE_SPEICHERN, so their answers are queued first and in the
        // order of appearance: the file, then the header. The argument 0 asks for a file name; 1
        // saves under the name already known.
        ScriptAnswers({ChooseFile((ordner / name).string()), Press("OK").On("DATINFO")});
        return WERTE_SPEICHERN(0);
    }
    fs::path ordner;
};

// Records of profile p in the store.
int profilSaetze(int p)
{
    int n = 0;
    // The list ends at a node whose successor is null or the node itself. That last node is not
    // counted, so three records are four nodes.
    for (const Sequenz *s = profilListe[p]; s != nullptr && s->naechste != s; s = s->naechste) {
        ++n;
    }
    return n;
}

// Profiles 0 and 3 with three records each (on the card's one axis).
void profileAnlegen()
{
    for (int p : {0, 3}) {
        profilNr = p;
        profilAchse[p] = 0;
        Sequenz *s = profilListe[p];
        for (int r = 0; r < 3; ++r) {
            // The positions tell profile and record apart: profile 0 gets 0.5, 1.5 and 2.5,
            // profile 3 gets 3.5, 4.5 and 5.5. The profile test looks for 3.5 in the file and for
            // 1.5 after loading.
            sequenz = Sequenz{p + r + 0.5, 10.0, 2.0, 2.0, 0.0, r};
            // The record is handed over in the global sequenz. Going on from the successor of the
            // returned node puts the next record behind this one.
            s = SEQUENZ_UEBERNEHMEN(s)->naechste;
        }
    }
    profilNr = 0;
}

TEST_F(Parameterdatei, SaveAsThenSaveWritesTheSameFileWithoutAsking)
{
    imin_A[0] = 0.75;
    datenGeaendert[0] = '1';
    ASSERT_EQ(speichernUnter("a.par"), 1);
    EXPECT_EQ(datenGeaendert[0], '0');
    EXPECT_EQ(dateiVorhanden[0], '1');
    EXPECT_EQ(par_datei[0], "a.par");
    const std::string text = dateiText(ordner / "a.par");
    // Values are written with six decimals on a line of their own, ended by CR LF. Searching with
    // both line ends keeps a longer number from matching.
    EXPECT_NE(text.find("\r\n0.750000\r\n"), std::string::npos);
    imin_A[0] = 1.5;
    // No answers are queued here: the name is known from the first save, so no window may open.
    EXPECT_EQ(WERTE_SPEICHERN(1), 1);
    EXPECT_NE(dateiText(ordner / "a.par").find("\r\n1.500000\r\n"), std::string::npos);
    EXPECT_EQ(PendingAnswers(), 0);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
}

TEST_F(Parameterdatei, AFailedSaveKeepsTheOldFileTheNameAndTheChangedMark)
{
    ASSERT_EQ(speichernUnter("alt.par"), 1);
    const std::string alt = dateiText(ordner / "alt.par");
    imin_A[0] = 2.25;
    datenGeaendert[0] = '1';

    // Write-protected target.
    fs::permissions(ordner / "alt.par", fs::perms::owner_read);
    // (root may write anyway: then this part cannot be seen)
    if (::access((ordner / "alt.par").c_str(), W_OK) != 0) {
        // The save must fail before it touches the old file: text, name and changed mark are all
        // compared afterwards.
        ScriptAnswers({Press("TASTE_NEIN")});
        EXPECT_EQ(WERTE_SPEICHERN(1), 0);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, "Die Datei ist wahrscheinlich schreibgeschützt !");
        EXPECT_EQ(dateiText(ordner / "alt.par"), alt);
        EXPECT_EQ(datenGeaendert[0], '1');
        EXPECT_EQ(par_datei[0], "alt.par");
    }
    // Write permission comes back first, so that the next failure can only come from the size
    // limit.
    fs::permissions(ordner / "alt.par", fs::perms::owner_read | fs::perms::owner_write);

    // A full disk: a file-size limit below the file's size.
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    rlimit klein = vorher;
    // Only the soft limit is lowered, because a process may raise that again up to the hard limit
    // without special rights.
    klein.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &klein);
    ScriptAnswers({Press("TASTE_NEIN")});
    const int r = WERTE_SPEICHERN(1);
    // The limit holds for the whole process, so it is lifted before any check can write output.
    // The result waits in r until then.
    setrlimit(RLIMIT_FSIZE, &vorher);
    EXPECT_EQ(r, 0);
    EXPECT_NE(LastMessage()->text.find("Datenträger ist wahrscheinlich voll"), std::string::npos);
    EXPECT_EQ(dateiText(ordner / "alt.par"), alt);
    EXPECT_EQ(datenGeaendert[0], '1');
    // A partly written temporary file would show up here as a second entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
}

TEST_F(Parameterdatei, ADirectoryAsTargetIsRefused)
{
    // The set's own file was replaced by a folder of that name.
    ASSERT_EQ(speichernUnter("ziel.par"), 1);
    // par_datei[0] still names ziel.par, so the save with argument 1 goes straight to the folder
    // that now has this name.
    fs::remove(ordner / "ziel.par");
    fs::create_directories(ordner / "ziel.par");
    datenGeaendert[0] = '1';
    ScriptAnswers({Press("TASTE_NEIN")});
    EXPECT_EQ(WERTE_SPEICHERN(1), 0);
    EXPECT_EQ(LastMessage()->text, "Die Datei ist wahrscheinlich schreibgeschützt !");
    EXPECT_TRUE(fs::is_directory(ordner / "ziel.par"));
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Parameterdatei, ADamagedFileIsLoadedMarkedChangedAndNeverSilentlyOverwritten)
{
    imin_A[0] = 0.5;
    ASSERT_EQ(speichernUnter("kaputt.par"), 1);
    std::string text = dateiText(ordner / "kaputt.par");
    const std::size_t pos = text.find("\r\n0.500000\r\n");
    ASSERT_NE(pos, std::string::npos);
    // The old and new text are both 12 characters long (8 for the value, 2 for each line end).
    // Every other line keeps its place and only this one value is unreadable.
    text.replace(pos, 12, "\r\n0,5000xx\r\n");
    { std::ofstream(ordner / "kaputt.par", std::ios::binary) << text; }
    ScriptAnswers({Press("TASTE_NEIN")}); // the reading-error message
    // The result is 1 despite the error message: a damaged parameter file still counts as loaded,
    // while a foreign one gives 0.
    EXPECT_EQ(WERTE_LADEN_AUS((ordner / "kaputt.par").string()), 1);
    EXPECT_NE(LastMessage()->text.find("Fehler beim Lesen der Datei:\n'kaputt.par'"), std::string::npos);
    EXPECT_EQ(datenGeaendert[0], '1');
    // With this mark at '0' the next WERTE_SPEICHERN(1) asks for a file instead of writing to the
    // known name.
    EXPECT_EQ(dateiVorhanden[0], '0');
    // Save asks for a file; cancelled, the damaged file stays as it is.
    ScriptAnswers({ChooseFile("")});
    EXPECT_EQ(WERTE_SPEICHERN(1), 0);
    EXPECT_EQ(dateiText(ordner / "kaputt.par"), text);
}

TEST_F(Parameterdatei, ProfilesReadBeforeADamageStayAndABadAxisLoadsAsZero)
{
    // The profile section starts behind 12 header lines and the axis
    // blocks of 131 and 97 lines: profile 0 (axis line, 3 records of 6
    // lines, "E"), the empty profiles 1 and 2, then profile 3.
    constexpr std::size_t PROFIL3 = 12 + 131 + 97 + 20 + 2 + 2;
    // zeile is an index counted from 0. PROFIL3 comes to 264, the axis line of profile 3, so its
    // records start at 265, 271 and 277.
    struct Fall {
        const char *name;
        std::size_t zeile; // the line made bad, or where the file ends
        const char *text;  // nullptr: the file ends before that line
        int saetze3;       // records of profile 3 afterwards
    };
    const Fall faelle[] = {
        {"profile axis 2", PROFIL3, "2", 0},
        {"a bad speed in the second record", PROFIL3 + 1 + 6 + 1, "x", 1},
        {"the file ends inside the third record", PROFIL3 + 1 + 12 + 3, nullptr, 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The case before ended with this mark at '1' and with its own profiles in the store, so
        // each round clears the mark and begins with a new set.
        datenGeaendert[0] = '0';
        ASSERT_EQ(PARAMETER_NEU(0), 1);
        profileAnlegen();
        // f refers to the array element itself, so the pointer difference is the case's index and
        // the files are profile0.par to profile2.par.
        const std::string name = std::string("profile") + std::to_string(&f - faelle) + ".par";
        ASSERT_EQ(speichernUnter(name), 1);
        std::vector<std::string> z;
        std::istringstream in(dateiText(ordner / name));
        for (std::string l; std::getline(in, l);) {
            z.push_back(l);
        }
        // Checks the line arithmetic before anything is damaged: the line behind the axis line
        // must hold the first position of profile 3. getline removes only the LF, so the CR is
        // still there.
        ASSERT_EQ(z[PROFIL3 + 1], "3.500000\r");
        if (f.text != nullptr) {
            // The CR is put back, so that the value is the only thing wrong with the line.
            z[f.zeile] = std::string(f.text) + "\r";
        } else {
            z.resize(f.zeile);
        }
        std::string text;
        for (const auto &l : z) {
            text += l + "\n";
        }
        { std::ofstream(ordner / name, std::ios::binary) << text; }

        ScriptAnswers({Press("TASTE_NEIN")});
        EXPECT_EQ(WERTE_LADEN_AUS((ordner / name).string()), 1);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->text, "Fehler beim Lesen der Datei:\n'" + name + "'");
        EXPECT_EQ(datenGeaendert[0], '1');
        EXPECT_EQ(profilSaetze(0), 3) << "a profile read whole stays";
        EXPECT_DOUBLE_EQ(profilListe[0]->naechste->sollPos, 1.5);
        EXPECT_EQ(profilSaetze(3), f.saetze3);
        // In the first case the 2 lies outside the card's axes 0 and 1 and is replaced by 0. In
        // the other two it is the 0 that was saved.
        EXPECT_EQ(profilAchse[3], 0);
    }
}

TEST_F(Parameterdatei, OpenTextsInEachLanguage)
{
    // In network operation with the network connected, a file of a network
    // card with another network configuration gets a hint.
    struct Fall {
        int sprache;
        const char *titel, *hinweis;
    };
    const Fall faelle[] = {
        {0, "Datei laden",
         "Wenn Sie die Netzkonfiguration aus der Datei übernehmen\nmöchten, wählen Sie bitte 'Netzbetrieb, Netz "
         "nicht verbunden'\n(Menü 'Datei_Netz'), und laden Sie die Datei erneut"},
        {1, "Name of File to Load",
         "If want to Receive the network configuration from file,\nplease choose 'Network service, network not "
         "connected'\n(menu 'File_Network'), and reload the file."},
        {2, "Nom du fichier à charger",
         "Si vous voulez utiliser la configuration réseau du fichier\nveuillez choisir 'Service réseau, réseau "
         "non-connecté'\n(menu 'Fichier_Réseau') et recharger le fichier."},
    };
    // Set before saving, so that the file carries it.
    hwKonfig[0][12] = '2';
    ASSERT_EQ(speichernUnter("netz.par"), 1);
    for (const Fall &f : faelle) {
        sprache = f.sprache;
        // The file was saved with "32222222222222222". This differs in the second digit, which is
        // the condition for the hint.
        netzKonfig = "31222222222222222";
        netzBetrieb = 1;
        netzOnline = 1;
        ClearShownWindows();
        ScriptAnswers({ChooseFile((ordner / "netz.par").string()), Press("TASTE_NEIN")});
        const int r = WERTE_LADEN();
        // Network operation is switched off again before the checks, so that the next round and
        // later tests do not inherit it.
        netzBetrieb = 0;
        netzOnline = 0;
        EXPECT_EQ(r, 1) << f.sprache;
        EXPECT_EQ(PendingAnswers(), 0) << f.sprache;
        std::string titel, hinweis;
        // The last match wins: the title comes from the file selector, the hint from the last
        // message of kind 0.
        for (const auto &w : ShownWindows()) {
            titel = w.panel == "FILE_SELECT" ? w.title : titel;
            hinweis = w.kind == 0 ? w.text : hinweis;
        }
        EXPECT_EQ(titel, f.titel);
        EXPECT_EQ(hinweis, f.hinweis);
    }
    // The language is global and would otherwise carry over into the following tests.
    sprache = 0;
}

TEST_F(Parameterdatei, OpenTakesTheFileOverWithoutAFileInfoWindow)
{
    bearbeiter = "Müller";
    ASSERT_EQ(speichernUnter("kopf.par"), 1);
    // Emptied, so that the name found after opening can only come from the file.
    bearbeiter = "";
    // Saving has just shown the DATINFO window; without this the loop below would find it and
    // fail.
    ClearShownWindows();
    ScriptAnswers({ChooseFile((ordner / "kopf.par").string())});
    EXPECT_EQ(WERTE_LADEN(), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(bearbeiter.sv(), "Müller");
    for (const auto &w : ShownWindows()) {
        EXPECT_NE(w.panel, "DATINFO");
    }
}

TEST_F(Parameterdatei, AFileRefusedOnOpenComesBeforeTheSaveQuestion)
{
    // A changed set and a foreign file: the refusal only, no save question,
    // and the set as it was.
    imin_A[0] = 3.25;
    datenGeaendert[0] = '1';
    { std::ofstream(ordner / "fremd.par") << "kein Parameterfile\n"; }
    ClearShownWindows();
    // The second answer is meant for the refusal. A save question as well would raise the message
    // count below to 2.
    ScriptAnswers({ChooseFile((ordner / "fremd.par").string()), Press("TASTE_NEIN")});
    EXPECT_EQ(WERTE_LADEN(), 0);
    EXPECT_EQ(PendingAnswers(), 0);
    int meldungen = 0;
    for (const auto &w : ShownWindows()) {
        // Message boxes have a kind of 0 or more, so the file selector is not counted.
        meldungen += w.kind >= 0 ? 1 : 0;
    }
    EXPECT_EQ(meldungen, 1);
    EXPECT_NE(LastMessage()->text.find("nicht eine VEXO QM4/QM5-Datei"), std::string::npos);
    EXPECT_DOUBLE_EQ(imin_A[0], 3.25);
    EXPECT_EQ(datenGeaendert[0], '1');
}

TEST_F(Parameterdatei, AForeignOrUnreadableFileLeavesTheSetAlone)
{
    imin_A[0] = 3.25;
    datenGeaendert[0] = '1';
    { std::ofstream(ordner / "fremd.par") << "kein Parameterfile\n"; }
    // Together with the text file and the empty file this covers three ways of not being a
    // parameter file. Each must be refused before the first value of the set is replaced.
    fs::create_directories(ordner / "ordner.par");
    { std::ofstream(ordner / "leer.par"); }
    for (const char *name : {"fremd.par", "ordner.par", "leer.par"}) {
        ScriptAnswers({Press("TASTE_NEIN")});
        EXPECT_EQ(WERTE_LADEN_AUS((ordner / name).string()), 0) << name;
        EXPECT_DOUBLE_EQ(imin_A[0], 3.25) << name;
        EXPECT_EQ(datenGeaendert[0], '1') << name;
    }
}

TEST_F(Parameterdatei, AFifoOrADeviceIsRefusedWithoutBlockingOnIt)
{
    imin_A[0] = 3.25;
    // /dev/zero never reaches an end, so reading the whole file through this link would not
    // finish.
    fs::create_symlink("/dev/zero", ordner / "null.par");
    // Opening a FIFO for reading normally waits until a writer opens it. The guard is set up
    // before the load, so that a blocked reader can be noticed.
    Fifowaechter fifo((ordner / "fifo.par").string());
    ASSERT_TRUE(fifo.gemacht());
    for (const char *name : {"fifo.par", "null.par"}) {
        ScriptAnswers({Press("TASTE_NEIN")});
        EXPECT_EQ(WERTE_LADEN_AUS((ordner / name).string()), 0) << name;
        ASSERT_NE(LastMessage(), nullptr) << name;
        EXPECT_EQ(LastMessage()->text, std::string("Fehler beim Lesen der Datei:\n'") + name + "'") << name;
        EXPECT_DOUBLE_EQ(imin_A[0], 3.25) << name;
    }
    EXPECT_FALSE(fifo.beenden()) << "the reader blocked on the FIFO";
}

} // namespace
