// What a hostile or broken machine puts in the program's way at start and
// exit: a settings file that is a device, a FIFO, a folder or huge; a
// file-size limit at the save; ports that are no serial devices or left in
// exclusive mode; a lock path that is a folder. Each case runs the real
// start-up (offscreen) in a child process whose memory and time are
// bounded, so a regression fails the row instead of eating the machine.
#include "communication/Linkglobals.h"
#include "emulator/Pty.h"
#include "parameter/Texte.h"
#include "shell/Einzelinstanz.h"
#include "shell/Konini.h"
#include "shell/Vexo.h"
#include "tests/support/Datenordner.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Zweitprogramm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace uitest;

namespace startfehler_test
{

// What the child may use beyond what it holds when the row starts: far
// more than a start needs, less than an unbounded read reaches; the
// sanitizers' redzones and quarantine take several times more.
constexpr rlim_t kMehrSpeicher = (512ull << 20) * static_cast<rlim_t>(TESTFRIST_FAKTOR > 1 ? 4 : 1);

// The child's time: a start takes seconds, this only catches a hang; at
// least twice the stall limit the test entry set, so a window nothing
// answers is reported with its texts before the alarm ends the row.
unsigned sekunden()
{
    const char *v = std::getenv("VEXO_UI_STALL_TIMEOUT");
    const int stall = v ? std::atoi(v) : 0;
    return std::max(2u * static_cast<unsigned>(std::max(stall, 0)), static_cast<unsigned>(TESTFRIST(80)));
}

long vmGroesse()
{
    std::ifstream f("/proc/self/status");
    std::string wort;
    while (f >> wort)
        if (wort == "VmSize:") {
            long kb = 0;
            f >> kb;
            return kb * 1024;
        }
    return 0;
}

void grenzenSetzen()
{
    rlimit as{};
    as.rlim_cur = as.rlim_max = static_cast<rlim_t>(vmGroesse()) + kMehrSpeicher;
    ::setrlimit(RLIMIT_AS, &as);
    ::alarm(sekunden());
}

// Root passes every permission check and a terminal's exclusive mode; a
// device "without permission" or in that mode then needs the overriding
// capabilities put aside, for the rest of the row's child.
void zugriffsrechteWieBenutzer()
{
    static const zweitprogramm::WieBenutzer wieBenutzer;
}

struct Umgebung {
    Datenordner &daten;
    std::string ordner; // scratch folder of the row
};

enum class Lauf { Start, StartUndEnde, Sperre };

struct Fall {
    const char *name;
    std::function<void(Umgebung &)> vorbereiten;
    Lauf lauf;
    bool kartenwahl;                      // the card kind is asked (settings defaulted)
    std::vector<std::string> meldungTeile; // parts of the first message
};

std::vector<std::string> meldungen()
{
    std::vector<std::string> m;
    for (const auto &w : ShownWindows())
        if (w.kind != -100)
            m.push_back(w.text);
    return m;
}

bool gezeigt(const char *panel)
{
    for (const auto &w : ShownWindows())
        if (w.panel == panel)
            return true;
    return false;
}

void portAuf(const std::string &geraet)
{
    for (int n = 1; n <= 8; ++n)
        ::setenv(("VEXO_COM" + std::to_string(n)).c_str(), geraet.c_str(), 1);
}

std::string starten(const Fall &f)
{
    std::vector<Answer> antworten;
    if (f.kartenwahl)
        antworten.push_back(Press("OK_TASTE").On("P_FUNKTION"));
    for (const char *a : {"TASTE_NEIN", "TASTE_NEIN", "TASTE_NEIN"})
        antworten.emplace_back(a);
    ScriptAnswers(antworten);
    if (VEXO_HOCHFAHREN() != 0)
        return "start-up failed";
    if (gezeigt("P_FUNKTION") != f.kartenwahl)
        return f.kartenwahl ? "the card kind was not asked" : "the card kind was asked";
    if (f.kartenwahl && (sprache != 1 || comPort != 1 || baudrate != 9600))
        return "the defaults were not applied";
    ClearAnswers();
    return {};
}

// The save at exit under a file-size limit of 0: no signal, the old file
// whole and nothing beside it.
std::string beenden(Umgebung &u)
{
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit null{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &null);
    sprache = 0;
    ScriptAnswers({"TASTE_JA"});
    VEXO_BEENDEN();
    ClearAnswers();
    if (u.daten.lesen() != "1202\n1\n1\n")
        return "the old settings file changed: " + u.daten.lesen();
    int dateien = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(u.daten.ordner()))
        ++dateien;
    return dateien == 1 ? std::string() : "a temporary file was left behind";
}

std::string sperre(Umgebung &u)
{
    ::setenv("XDG_RUNTIME_DIR", u.ordner.c_str(), 1);
    std::filesystem::create_directory(u.ordner + "/vexo.lock");
    if (EINZELINSTANZ(nullptr) != -1)
        return "the check did not fail";
    ScriptAnswers({"TASTE_NEIN"});
    EINZELINSTANZ_FEHLERMELDUNG(1);
    ClearAnswers();
    return {};
}

std::string pruefen(const Fall &f, Umgebung &u)
{
    std::string fehler;
    switch (f.lauf) {
    case Lauf::Start:
        fehler = starten(f);
        break;
    case Lauf::StartUndEnde:
        fehler = starten(f);
        if (fehler.empty())
            fehler = beenden(u);
        break;
    case Lauf::Sperre:
        fehler = sperre(u);
        break;
    }
    if (!fehler.empty() || f.meldungTeile.empty())
        return fehler;
    const auto m = meldungen();
    if (m.empty())
        return "no message";
    std::string alle;
    for (const auto &t : m)
        alle += "[" + t + "] ";
    for (const auto &teil : f.meldungTeile)
        if (m.front().find(teil) == std::string::npos)
            return "the first message lacks \"" + teil + "\": " + alle;
    return {};
}

// The row in the child: prepare, bound, run, report by the exit code.
[[noreturn]] void imKind(const Fall &f, Umgebung &u)
{
    portAuf(u.ordner + "/fehlt");
    f.vorbereiten(u);
    grenzenSetzen();
    // The watchdog watches the start, not the row's own files: writing
    // them can wait long for a disk a loaded machine keeps busy.
    StallClockFromNow();
    std::string fehler = pruefen(f, u);
    if (!fehler.empty())
        std::fprintf(stderr, "%s: %s\n", f.name, fehler.c_str());
    std::fflush(stderr);
    ::_exit(fehler.empty() ? 0 : 1);
}

void konfigAls(Umgebung &u, const std::function<void(const std::string &)> &machen)
{
    std::filesystem::create_directories(u.daten.ordner());
    machen(u.daten.konfig());
}

const char *const kPortText = "Serial port cannot be opened\n";

std::vector<Fall> faelle()
{
    const std::string nichtSeriell = "is not a serial port.";
    auto gueltig = [](Umgebung &u) { u.daten.schreiben("1202\n1\n1\n"); };
    auto portIst = [gueltig](std::function<std::string(Umgebung &)> machen) {
        return [gueltig, machen](Umgebung &u) {
            gueltig(u);
            portAuf(machen(u));
        };
    };
    return {
        {"settings file is /dev/zero",
         [](Umgebung &u) { konfigAls(u, [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); }); },
         Lauf::Start, true, {}},
        {"settings file is a FIFO",
         [](Umgebung &u) { konfigAls(u, [](const std::string &p) { ::mkfifo(p.c_str(), 0600); }); }, Lauf::Start, true,
         {}},
        {"settings file is a folder",
         [](Umgebung &u) { konfigAls(u, [](const std::string &p) { std::filesystem::create_directory(p); }); },
         Lauf::Start, true, {}},
        {"settings file of 4 GB without a line end",
         [](Umgebung &u) {
             konfigAls(u, [](const std::string &p) {
                 int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
                 (void)::ftruncate(fd, 4ll << 30); // sparse: costs no disk
                 ::close(fd);
             });
         },
         Lauf::Start, true, {}},
        {"settings file with endless lines",
         [](Umgebung &u) {
             // Lines of a MiB whose first blocks hold blanks, the rest holes
             // (read as NULs): far beyond any read limit, yet nearly nothing to write.
             u.daten.schreiben("");
             const int fd = ::open(u.daten.konfig().c_str(), O_WRONLY);
             const std::string block = "1202" + std::string(4092, ' ');
             const std::string zweite = "\n3" + std::string(4094, ' ');
             (void)::pwrite(fd, block.data(), block.size(), 0);
             (void)::pwrite(fd, zweite.data(), zweite.size(), 1 << 20);
             (void)::pwrite(fd, "\n1\n", 3, 2 << 20);
             ::close(fd);
         },
         Lauf::Start, true, {}},
        {"save at exit under a file-size limit", gueltig, Lauf::StartUndEnde, false, {}},
        {"port missing", gueltig, Lauf::Start, false, {kPortText, "/fehlt (COM1) does not exist"}},
        {"port is a folder", portIst([](Umgebung &u) { return u.ordner; }), Lauf::Start, false,
         {kPortText, nichtSeriell}},
        {"port is a regular file", portIst([](Umgebung &u) {
             std::ofstream(u.ordner + "/datei") << "x";
             return u.ordner + "/datei";
         }),
         Lauf::Start, false, {kPortText, "/datei (COM1) " + nichtSeriell}},
        {"port is a FIFO", portIst([](Umgebung &u) {
             ::mkfifo((u.ordner + "/fifo").c_str(), 0600);
             return u.ordner + "/fifo";
         }),
         Lauf::Start, false, {kPortText, "/fifo (COM1) " + nichtSeriell}},
        {"port is /dev/null", portIst([](Umgebung &) { return std::string("/dev/null"); }), Lauf::Start, false,
         {kPortText, "/dev/null (COM1) " + nichtSeriell}},
        {"port is a dangling link", portIst([](Umgebung &u) {
             std::filesystem::create_symlink(u.ordner + "/nirgends", u.ordner + "/link");
             return u.ordner + "/link";
         }),
         Lauf::Start, false, {kPortText, "/link (COM1) does not exist"}},
        {"port without permission", portIst([](Umgebung &u) {
             const std::string p = u.ordner + "/tty";
             std::ofstream(p) << "";
             const group *g = ::getgrnam("dialout");
             (void)::chown(p.c_str(), ::getuid(), g ? g->gr_gid : ::getgid());
             ::chmod(p.c_str(), 0060);
             zugriffsrechteWieBenutzer();
             return p;
         }),
         Lauf::Start, false, {kPortText, "/tty (COM1): access denied."}},
        {"port is a terminal device without permission", portIst([](Umgebung &) {
             static emu::Pty pty; // lives until the row's child ends
             (void)pty.open();
             ::chmod(pty.slavePath().c_str(), 0);
             zugriffsrechteWieBenutzer();
             return pty.slavePath();
         }),
         Lauf::Start, false, {kPortText, " (COM1): access denied."}},
        {"lock path is a folder", gueltig, Lauf::Sperre, false,
         {"VEXO cannot start:", "/vexo.lock cannot serve as the lock", "(it is a folder)"}},
    };
}

// A port that a killed program left in exclusive mode: its bridge's
// pseudo-terminal keeps the mode, and the start-up says so.
std::vector<Fall> alleFaelle()
{
    std::vector<Fall> alle = faelle();
    alle.push_back(
        {"port left in exclusive mode by a killed program",
         [](Umgebung &u) {
             u.daten.schreiben("1202\n1\n1\n");
             static zweitprogramm::Bruecke bruecke; // lives until the row's child ends
             (void)zweitprogramm::getoeteterHalter(bruecke.slave);
             zugriffsrechteWieBenutzer();
             portAuf(bruecke.slave);
         },
         Lauf::Start,
         false,
         {kPortText, " (COM1): open in none of your programs, left in exclusive mode by a crash or kill -9.\n"
                     "Its pseudo-terminal keeps that mode: restart the bridge, or have an administrator "
                     "lift it."}});
    return alle;
}

// Each row a case of its own: its child's start is the slow part, and a
// loaded machine must not add them all up against one case's limit.
class Startfehler : public UiTest, public ::testing::WithParamInterface<Fall>
{
  protected:
    Datenordner daten;
};

TEST_P(Startfehler, EveryCaseEndsItsRoadWithinBoundedMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Fall &f = GetParam();
    std::string muster = ::testing::TempDir() + "vexo-fall-XXXXXX";
    Umgebung u{daten, ::mkdtemp(muster.data()) ? muster : std::string()};
    ::chmod(u.ordner.c_str(), 0700);
    EXPECT_EXIT(imKind(f, u), ::testing::ExitedWithCode(0), "");
    std::error_code ec;
    std::filesystem::remove_all(u.ordner, ec);
    std::filesystem::remove_all(daten.ordner(), ec);
}

std::string fallName(const ::testing::TestParamInfo<Fall> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Startfehler, ::testing::ValuesIn(alleFaelle()), fallName);

// A row's parent waits on its child with no window of its own; a loaded
// machine can stretch the child's whole start (load, start-up, exit) many
// times. That wait is no stall, and the reset after the row must not end
// the parent for it.
class Startfehlerkind : public UiTest
{
};

// The stall limit in force for the children started meanwhile.
class StallGrenze
{
  public:
    explicit StallGrenze(const char *sekunden)
    {
        if (const char *v = std::getenv("VEXO_UI_STALL_TIMEOUT"))
            alt_ = v;
        ::setenv("VEXO_UI_STALL_TIMEOUT", sekunden, 1);
    }
    ~StallGrenze()
    {
        if (alt_.empty())
            ::unsetenv("VEXO_UI_STALL_TIMEOUT");
        else
            ::setenv("VEXO_UI_STALL_TIMEOUT", alt_.c_str(), 1);
    }
    StallGrenze(const StallGrenze &) = delete;
    StallGrenze &operator=(const StallGrenze &) = delete;

  private:
    std::string alt_;
};

// As a row's parent: a child that takes longer than the stall limit,
// waited for, then the fixture's reset.
[[noreturn]] void kindAbwarten()
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::usleep(1'500'000);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ResetUi();
    ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
}

TEST_F(Startfehlerkind, TheWaitOnTheChildIsNoStallOfTheParent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StallGrenze eineSekunde("1");
    EXPECT_EXIT(kindAbwarten(), ::testing::ExitedWithCode(0), "");
}

} // namespace startfehler_test
