// qm-emulator as a process of its own, as the program meets it.
#include "platform/Serial.h"
#include "platform/Zeit.h"

#include "emulator/Fault.h"
#include "emulator/Link.h"
#include "tests/support/Testfrist.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program; spawn() hands it on so that the child
// gets the test's environment.
extern char **environ;

namespace
{

// The program sits in the build tree's top, the tests one folder below.
std::string emulatorProgram()
{
    std::array<char, 4096> self{};
    // readlink adds no terminating null, so its return value gives the length; on failure the path
    // stays empty and the later start fails.
    ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string dir(self.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    dir = dir.substr(0, dir.rfind('/'));
    // Two parts are cut off: /b/tests/prog becomes /b/tests, then /b, which gives /b/qm-emulator.
    return dir.substr(0, dir.rfind('/')) + "/qm-emulator";
}

// A pid of -1 means that nothing was started. The output descriptor is owned by the caller, who
// hands it to readAll() to be closed.
struct Child {
    pid_t pid = -1;
    int output = -1; // its standard output
};

// Starts args[0], which must be a full path as PATH is not searched, with its standard output led
// into a pipe. The child runs on by itself; the caller reads with readAll() and collects it with
// exitCode().
Child spawn(const std::vector<std::string> &args)
{
    Child child;
    int fds[2];
    if (::pipe(fds) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char *> argv;
    // The pointers lead into args, which outlives the call; posix_spawn wants them non-const and
    // ended by a null pointer.
    for (const auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    // The parent must also close its own write end, or readAll() would never see the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.output = fds[0];
    return child;
}

// Reads until the write end is closed, normally when the child exits, so it blocks while the child
// runs. It closes fd and can be used once per child.
std::string readAll(int fd)
{
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Waits for the child and reaps it, so it is called once per pid. A child killed by a signal gives
// -1, which differs from every exit code.
int exitCode(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

namespace emulator_process_test
{

// The words of a text, one space between them.
std::string woerter(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Blanks and line breaks count alike, and a run of them becomes one space: "a\n   b" gives
        // "a b". Leading ones are dropped, a trailing run leaves one space.
        const bool leer = c == ' ' || c == '\n';
        if (leer && (out.empty() || out.back() == ' '))
            continue;
        out += leer ? ' ' : c;
    }
    return out;
}

} // namespace emulator_process_test

TEST(EmulatorProgram, HelpSaysHowToStartItForTheProgram)
{
    Child c = spawn({emulatorProgram(), "--help"});
    ASSERT_GT(c.pid, 0) << emulatorProgram();
    // Read before waiting: a child with more output than the pipe holds would block, and waiting
    // for it first would never end.
    std::string help = readAll(c.output);
    EXPECT_EQ(exitCode(c.pid), 0);
    EXPECT_NE(help.find("qm-emulator --link /tmp/vexo-com1"), std::string::npos) << help;
    EXPECT_NE(help.find("VEXO_COM1=/tmp/vexo-com1 build/vexo"), std::string::npos) << help;
    // Each kind of fault with what it does and what its param says, in
    // whatever lines the help wraps them.
    const std::string woerter = emulator_process_test::woerter(help);
    for (const emu::FaultKindInfo &k : emu::faultKinds) {
        std::string zeile = fmt::format("{} {}", k.name, k.does);
        if (!k.param.empty())
            zeile += fmt::format("; param: {}", k.param);
        // A negative standard means that the kind has no default to tell.
        if (k.standard >= 0)
            zeile += fmt::format(" (default {})", k.standard);
        EXPECT_NE(woerter.find(zeile), std::string::npos) << zeile << "\n" << help;
    }
}

TEST(EmulatorProgram, BadOptionsAreRefused)
{
    for (const char *bad : {"--baud", "--fault=x", "--colour", "--card"}) {
        Child c = spawn({emulatorProgram(), bad, "nonsense"});
        ASSERT_GT(c.pid, 0);
        readAll(c.output);
        EXPECT_EQ(exitCode(c.pid), 2) << bad;
    }
}

TEST(EmulatorProgram, ServesTheProgramThroughItsLinkUntilTerminated)
{
    const std::string link = ::testing::TempDir() + "qm-emulator-com1";
    Child c = spawn({emulatorProgram(), "--link", link, "--no-pace", "--set", "0:0:0xD2:0x20=3.5", "--fault",
                     "no-echo:byte=0xA2"});
    ASSERT_GT(c.pid, 0);
    struct stat st {
    };
    // The child starts on its own time, so the link is awaited. lstat looks at the link itself,
    // whatever it points to.
    WARTEN_BIS([&] { return ::lstat(link.c_str(), &st) == 0; }, 60);
    ASSERT_EQ(::lstat(link.c_str(), &st), 0) << "no link at " << link;

    ::setenv("VEXO_COM1", link.c_str(), 1);
    SetComTime(1, 0.3);
    // Port 1 finds the emulator through VEXO_COM1, so the variable is set before the port is
    // opened.
    ASSERT_EQ(OpenComConfig(1, "", 9600, 0, 8, 1, 512, 512), 0);
    ComWrtByte(1, emu::MC_ON);
    EXPECT_EQ(ComRdByte(1), COM_ERR_TIMEOUT) << "the fault of the command line";
    ComWrtByte(1, emu::MC_ON);
    EXPECT_EQ(ComRdByte(1), emu::MC_ON);
    for (int b : {0xD2, emu::MARKER, 0x20}) {
        ComWrtByte(1, b);
        EXPECT_EQ(ComRdByte(1), b);
    }
    ComWrtByte(1, emu::VALUE_REQUEST);
    std::string text;
    ComRdTerm(1, text, 29, '\t');
    EXPECT_EQ(text, "3.5");
    CloseCom(1);

    ::kill(c.pid, SIGTERM);
    // Exit code 0 after SIGTERM shows that the emulator handles the signal and ends in order;
    // dying of it would give -1.
    EXPECT_EQ(exitCode(c.pid), 0);
    // The pipe keeps what the child wrote, so it can still be read after the exit.
    EXPECT_NE(readAll(c.output).find("VEXO_COM1=" + link), std::string::npos);
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link is removed at the end";
}

TEST(EmulatorProgram, PlaysACardOfAGivenTypeAndLevel)
{
    const std::string link = ::testing::TempDir() + "qm-emulator-card";
    Child c = spawn({emulatorProgram(), "--link", link, "--no-pace", "--card", "QM4KG", "--level", "5"});
    ASSERT_GT(c.pid, 0);
    struct stat st {
    };
    WARTEN_BIS([&] { return ::lstat(link.c_str(), &st) == 0; }, 60);
    ::setenv("VEXO_COM1", link.c_str(), 1);
    SetComTime(1, 0.3);
    ASSERT_EQ(OpenComConfig(1, "", 9600, 0, 8, 1, 512, 512), 0);
    std::string texte;
    for (int code : {0x20, 0x21}) {
        // Each code goes through the whole sequence again from MC_ON, every byte echoed before the
        // next is sent.
        for (int b : {emu::MC_ON, 0xB6, emu::MARKER, code}) {
            ComWrtByte(1, b);
            EXPECT_EQ(ComRdByte(1), b);
        }
        ComWrtByte(1, emu::VALUE_REQUEST);
        std::string text;
        ComRdTerm(1, text, 29, '\t');
        texte += text + " ";
    }
    // The loop adds a space after each text: code 0x20 gives the type, code 0x21 the version that
    // goes with level 5.
    EXPECT_EQ(texte, "QM4KG V1.2 ");
    CloseCom(1);
    ::kill(c.pid, SIGTERM);
    EXPECT_EQ(exitCode(c.pid), 0);
    readAll(c.output);
}

namespace
{

// What the modem answers to one command line, up to its answer's end.
std::string modemAntwort(std::string_view befehl, std::string_view bis)
{
    ComWrt(1, std::string(befehl) + "\r");
    std::string alles;
    // At most 20 lines are read, so a missing answer ends the loop by time-outs, and the caller's
    // check then shows what did come.
    for (int i = 0; i < 20 && alles.find(bis) == std::string::npos; ++i) {
        std::string zeile;
        ComRdTerm(1, zeile, 99, '\n');
        // The line break serves as terminator and is not part of zeile, so it is put back.
        alles += zeile + "\n";
    }
    return alles;
}

} // namespace

// The modem in front of the card from the command line: its settings, and
// the line dropped by a signal, so that it can be tried by hand.
TEST(EmulatorProgram, PlaysAModemInFrontOfTheCard)
{
    // In turn: a word that the setting does not know, a value that is no number, and an unknown
    // setting.
    for (const char *bad : {"dial=maybe", "rings=x", "volume=3"}) {
        Child c = spawn({emulatorProgram(), "--modem", bad});
        ASSERT_GT(c.pid, 0);
        readAll(c.output);
        EXPECT_EQ(exitCode(c.pid), 2) << bad;
    }
    const std::string link = ::testing::TempDir() + "qm-emulator-modem";
    Child c = spawn({emulatorProgram(), "--link", link, "--no-pace", "--modem", "rings=1,letters=small"});
    ASSERT_GT(c.pid, 0);
    struct stat st {
    };
    // Up to 100 looks 0.05 s apart, about 5 s, for the link to appear.
    for (int i = 0; i < 100 && ::lstat(link.c_str(), &st) != 0; ++i)
        Delay(0.05);
    ::setenv("VEXO_COM1", link.c_str(), 1);
    SetComTime(1, 0.5);
    ASSERT_EQ(OpenComConfig(1, "", 9600, 0, 8, 1, 512, 512), 0);
    // The modem was told to use small letters, so its answers are searched for in that form.
    const std::string wahl = modemAntwort("atdt0w711", "connect");
    EXPECT_NE(wahl.find("ring"), std::string::npos) << wahl;
    EXPECT_NE(wahl.find("connect 9600"), std::string::npos) << wahl;
    // Through the line to the card.
    ComWrtByte(1, emu::MC_ON);
    EXPECT_EQ(ComRdByte(1), emu::MC_ON);
    ::kill(c.pid, SIGUSR1);
    std::string zeile;
    // The message starts with a line break of its own, so the first read may bring an empty line;
    // a few reads are allowed before giving up.
    for (int i = 0; i < 4 && zeile.find("no carrier") == std::string::npos; ++i)
        ComRdTerm(1, zeile, 99, '\n');
    EXPECT_NE(zeile.find("no carrier"), std::string::npos) << "the line dropped: " << zeile;
    CloseCom(1);
    ::kill(c.pid, SIGTERM);
    EXPECT_EQ(exitCode(c.pid), 0);
    EXPECT_NE(readAll(c.output).find("modem line dropped"), std::string::npos);
}
