// One program per user, checked with real processes: a second start asks
// the first to come to the front and ends with 0; a crashed first leaves
// no lock behind; an unusable runtime folder fails the check. A crashed
// program gives its port up; a killed one cannot, and the next is told so.
#include "platform/Portsperre.h"
#include "platform/Serial.h"
#include "shell/Einzelinstanz.h"
#include "tests/support/Datenordner.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"
#include "tests/support/Zweitprogramm.h"

#include "platform/Zeit.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace uitest;

namespace
{

// The program sits in the build tree's top, the tests one folder below.
std::string programm()
{
    std::array<char, 4096> self{};
    ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string dir(self.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/vexo";
}

pid_t starten()
{
    std::string p = programm();
    std::vector<char *> argv = {p.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int nachVornGebeten = 0;
void nachVorn()
{
    ++nachVornGebeten;
}

// A second start ends in well under a second; these limits only catch a
// hang, also where a loaded machine stretches its start many times.
constexpr double kEndeSekunden = 90;
constexpr double kAntwortSekunden = 60;

// The exit code, or -1 when the process did not end within the time.
int endeAbwarten(pid_t pid)
{
    int status = 0;
    pid_t r = 0;
    WARTEN_BIS([&] { return (r = ::waitpid(pid, &status, WNOHANG)) != 0; }, kEndeSekunden, [] { Pump(0.02); });
    if (r == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool bisNachVornGebeten()
{
    return WARTEN_BIS([] { return nachVornGebeten > 0; }, kAntwortSekunden, [] { Pump(0.02); });
}


class Einzelinstanz : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        std::string muster = ::testing::TempDir() + "vexo-lauf-XXXXXX";
        ordner = ::mkdtemp(muster.data()) ? muster : std::string();
        alt = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        ::setenv("XDG_RUNTIME_DIR", ordner.c_str(), 1);
        // A settings file, so that a started program asks nothing.
        daten.schreiben("1202\n1\n1\n");
        nachVornGebeten = 0;
    }
    void TearDown() override
    {
        EINZELINSTANZ_FREIGEBEN();
        ::setenv("XDG_RUNTIME_DIR", alt.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
        UiTest::TearDown();
    }
    std::string ordner, alt;
    Datenordner daten;
};

TEST_F(Einzelinstanz, SecondStartRaisesTheFirstAndEndsWithZero)
{
    ASSERT_EQ(EINZELINSTANZ(nachVorn), 0);
    pid_t zweiter = starten();
    ASSERT_GT(zweiter, 0);
    EXPECT_EQ(endeAbwarten(zweiter), 0);
    bisNachVornGebeten();
    EXPECT_EQ(nachVornGebeten, 1);
    // In the same process the check holds on.
    EXPECT_EQ(EINZELINSTANZ(nachVorn), 0);
}

TEST_F(Einzelinstanz, CrashedFirstLeavesNoLockBehind)
{
    pid_t erster = starten();
    ASSERT_GT(erster, 0);
    // Running once its socket answers.
    WARTEN_BIS([&] { return std::filesystem::exists(ordner + "/vexo.sock"); }, kAntwortSekunden,
               [] { Pump(0.02); });
    Pump(0.2);
    EXPECT_EQ(EINZELINSTANZ(nachVorn), 1); // it runs, and was asked to come to the front
    ::kill(erster, SIGKILL);
    ::waitpid(erster, nullptr, 0);
    EXPECT_EQ(EINZELINSTANZ(nachVorn), 0);
    // The socket it left is replaced: a later start reaches this one.
    pid_t zweiter = starten();
    EXPECT_EQ(endeAbwarten(zweiter), 0);
    bisNachVornGebeten();
    EXPECT_EQ(nachVornGebeten, 1);
}

// The program on the port of a bridge (a pseudo-terminal whose master the
// test keeps open) while it reads the card at its start: crashed, it gives
// the port up and still ends by the crash; killed, it cannot, and the
// next program is told that no program holds the port but its mode.
TEST_F(Einzelinstanz, ACrashedProgramGivesItsPortUpAndAKilledOneLeavesItNamedSo)
{
    for (int signal : {SIGSEGV, SIGKILL}) {
        SCOPED_TRACE(signal);
        zweitprogramm::Bruecke bruecke;
        ASSERT_FALSE(bruecke.slave.empty());
        ::setenv("VEXO_COM1", bruecke.slave.c_str(), 1);
        const pid_t programm = starten();
        ::unsetenv("VEXO_COM1");
        ASSERT_GT(programm, 0);
        const bool haelt = WARTEN_BIS([&] { return HolderOfPort(bruecke.slave, false).pid == programm; },
                                      kAntwortSekunden, [] { Pump(0.02); });
        ::kill(programm, signal);
        int status = 0;
        ::waitpid(programm, &status, 0);
        ASSERT_TRUE(haelt) << "the program claimed its port";
#ifdef VEXO_SANITIZED
        if (signal == SIGSEGV) // the sanitizer reports the crash and ends the program its way
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        else
#endif
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "ended by " << status;
        const std::string naechstes = zweitprogramm::zweitesProgramm(bruecke.slave);
        if (signal == SIGSEGV) {
            EXPECT_EQ(naechstes.substr(0, 2), "0\n") << naechstes;
        } else {
            EXPECT_EQ(naechstes.substr(0, naechstes.find('\n')), std::to_string(COM_ERR_CANNOT_OPEN));
            EXPECT_NE(naechstes.find(
                          ": open in none of your programs, left in exclusive mode by a crash or kill -9."),
                      std::string::npos)
                << naechstes;
        }
    }
}

TEST_F(Einzelinstanz, UnusableRuntimeFolderFailsTheCheck)
{
    ::setenv("XDG_RUNTIME_DIR", (ordner + "/fehlt/auch").c_str(), 1);
    EXPECT_EQ(EINZELINSTANZ(nachVorn), -1);
}

} // namespace
