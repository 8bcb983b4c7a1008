#include "platform/Portsperre.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"

#include "emulator/Pty.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/Zweitprogramm.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace
{

constexpr int PORT = 2;

// Port 2 of the layer opened on a pseudo-terminal whose master end the
// test plays by hand.
class SerialPty : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_EQ(pty.open(), 0);
        ::setenv("VEXO_COM2", pty.slavePath().c_str(), 1);
        SetComTime(PORT, 0.3);
        ASSERT_EQ(OpenComConfig(PORT, "", 9600, 0, 8, 1, 512, 512), 0);
    }
    void TearDown() override
    {
        CloseCom(PORT);
        ::unsetenv("VEXO_COM2");
    }

    void peerSends(std::string_view bytes)
    {
        ASSERT_EQ(::write(pty.master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the peer received within a short wait.
    std::string peerReceives(std::size_t count)
    {
        std::string got;
        while (got.size() < count) {
            pollfd pfd{pty.master(), POLLIN, 0};
            if (::poll(&pfd, 1, 500) <= 0)
                break;
            char buf[256];
            ssize_t n = ::read(pty.master(), buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    // Lets bytes written by the peer reach the slave's queue.
    static void settle() { Delay(0.05); }

    emu::Pty pty;
};

std::string allBytes()
{
    std::string s;
    for (int b = 0; b < 256; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

} // namespace

TEST(Serial, DeviceOfAPortComesFromTheEnvironmentOrTtyS)
{
    ::unsetenv("VEXO_COM3");
    EXPECT_EQ(ComDevicePath(3), "/dev/ttyS2");
    ::setenv("VEXO_COM3", "/dev/ttyUSB0", 1);
    EXPECT_EQ(ComDevicePath(3), "/dev/ttyUSB0");
    ::unsetenv("VEXO_COM3");
    EXPECT_EQ(ComDevicePath(0), "");
    EXPECT_EQ(ComDevicePath(9), "");
}

TEST(Serial, EveryCallOnAClosedPortFailsWithNotOpen)
{
    std::string text;
    const auto calls = {+[] { return CloseCom(4); },
                        +[] { return ComWrtByte(4, 0x41); },
                        +[] { return ComWrt(4, "AB"); },
                        +[] { return ComRdByte(4); },
                        +[] { return FlushInQ(4); },
                        +[] { return FlushOutQ(4); },
                        +[] { return GetInQLen(4); },
                        +[] { return GetComStat(4); },
                        +[] {
                            std::string t;
                            return ComRdTerm(4, t, 5, '\t');
                        }};
    for (auto call : calls) {
        SetComLastError(0);
        EXPECT_EQ(call(), COM_ERR_NOT_OPEN);
        EXPECT_EQ(ComLastError(), COM_ERR_NOT_OPEN);
    }
    EXPECT_EQ(ComRdByte(0), COM_ERR_PORT_NUMBER);
    EXPECT_EQ(ComWrtByte(9, 1), COM_ERR_PORT_NUMBER);
    EXPECT_EQ(ComLastError(), COM_ERR_PORT_NUMBER);
}

TEST(Serial, BadOpenArgumentsGiveTheirCodes)
{
    struct Case {
        int port;
        long baud;
        int parity, dataBits, stopBits, inQ;
        int expected;
    };
    const Case cases[] = {
        {0, 9600, 0, 8, 1, 512, COM_ERR_PORT_NUMBER}, {9, 9600, 0, 8, 1, 512, COM_ERR_PORT_NUMBER},
        {5, 9601, 0, 8, 1, 512, COM_ERR_BAUD},        {5, 9600, 3, 8, 1, 512, COM_ERR_PARITY},
        {5, 9600, 0, 9, 1, 512, COM_ERR_DATA_BITS},   {5, 9600, 0, 8, 3, 512, COM_ERR_STOP_BITS},
        {5, 9600, 0, 8, 1, -1, COM_ERR_IN_QUEUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OpenComConfig(c.port, "", c.baud, c.parity, c.dataBits, c.stopBits, c.inQ, 512), c.expected)
            << "port " << c.port << " baud " << c.baud;
        EXPECT_EQ(ComLastError(), c.expected);
    }
}

TEST(Serial, AMissingDeviceIsNamedWithTheWayToAnotherOne)
{
    ::setenv("VEXO_COM5", "/nonexistent/ttyX", 1);
    EXPECT_EQ(OpenComConfig(5, "", 9600, 0, 8, 1, 512, 512), COM_ERR_NO_PORT);
    EXPECT_EQ(ComLastError(), COM_ERR_NO_PORT);
    for (int language = 0; language < 3; ++language) {
        std::string hint = ComOpenHint(language);
        EXPECT_NE(hint.find("/nonexistent/ttyX (COM5)"), std::string::npos) << hint;
        EXPECT_NE(hint.find("VEXO_COM5=/dev/ttyUSB0"), std::string::npos) << hint;
    }
    EXPECT_NE(ComOpenHint(1).find("does not exist"), std::string::npos);
    EXPECT_EQ(GetInQLen(5), COM_ERR_NOT_OPEN);
    EXPECT_EQ(OpenComConfig(5, "", 1234, 0, 8, 1, 512, 512), COM_ERR_BAUD);
    EXPECT_EQ(ComOpenHint(1), "") << "the hint belongs to the last open only";
    ::unsetenv("VEXO_COM5");
}

TEST(Serial, AFileThatIsNoTerminalIsRefused)
{
    EXPECT_EQ(OpenComConfig(5, "/dev/null", 9600, 0, 8, 1, 512, 512), COM_ERR_NO_PORT);
    EXPECT_NE(ComOpenHint(1).find("is not a serial port"), std::string::npos);
}

// Whatever the port names that is no serial device, the open fails at once
// with the hint that says what it is; none of them blocks (a FIFO without
// a writer would block a plain open).
TEST(Serial, EveryKindOfPathThatIsNoSerialDeviceIsRefusedAtOnce)
{
    std::string muster = ::testing::TempDir() + "vexo-port-XXXXXX";
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const std::string ordner = muster;
    {
        std::FILE *f = std::fopen((ordner + "/datei").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    ASSERT_EQ(::mkfifo((ordner + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((ordner + "/nirgends").c_str(), (ordner + "/link").c_str()), 0);
    struct Fall {
        std::string pfad;
        int code;
        const char *hinweis;
    };
    const Fall faelle[] = {
        {ordner + "/datei", COM_ERR_NO_PORT, "is not a serial port."},
        {ordner, COM_ERR_CANNOT_OPEN, "is not a serial port."},
        {ordner + "/fifo", COM_ERR_NO_PORT, "is not a serial port."},
        {"/dev/null", COM_ERR_NO_PORT, "is not a serial port."},
        {ordner + "/link", COM_ERR_NO_PORT, "does not exist."},
    };
    // Another program (or another test beside this one) holding a lock on
    // /dev/null or on the file: still "not a serial port", never "in use".
    const int nullHalter = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int dateiHalter = ::open((ordner + "/datei").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(nullHalter, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::flock(dateiHalter, LOCK_EX | LOCK_NB), 0);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pfad);
        const double start = Timer();
        EXPECT_EQ(OpenComConfig(5, f.pfad, 9600, 0, 8, 1, 512, 512), f.code);
        EXPECT_LT(Timer() - start, 1.0);
        const std::string hinweis = ComOpenHint(1);
        EXPECT_NE(hinweis.find(f.pfad + " (COM5)"), std::string::npos) << hinweis;
        EXPECT_NE(hinweis.find(f.hinweis), std::string::npos) << hinweis;
        EXPECT_EQ(GetInQLen(5), COM_ERR_NOT_OPEN) << "nothing left open";
    }
    ::close(nullHalter);
    ::close(dateiHalter);
    for (const char *name : {"/datei", "/fifo", "/link"})
        ::unlink((ordner + name).c_str());
    ::rmdir(ordner.c_str());
}

// A terminal device nobody may open: its owner, not root, is refused (root
// is refused only once it has dropped to another user).
TEST(Serial, ADeviceWithoutAnyPermissionIsAccessDenied)
{
    emu::Pty pty;
    ASSERT_EQ(pty.open(), 0);
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0), 0);
    const std::string report = zweitprogramm::alsBenutzer([&] {
        const int r = OpenComConfig(6, pty.slavePath(), 9600, 0, 8, 1, 512, 512);
        return std::to_string(r) + "\n" + ComOpenHint(1);
    });
    EXPECT_EQ(report.substr(0, report.find('\n')), std::to_string(COM_ERR_CANNOT_OPEN)) << report;
    EXPECT_NE(report.find(pty.slavePath() + " (COM6): access denied."), std::string::npos) << report;
    EXPECT_NE(report.find("Only an administrator"), std::string::npos) << report;
}

// The device belongs to the group dialout; a user outside it is told to join it.
TEST(Serial, PermissionDeniedNamesTheGroupToJoin)
{
    emu::Pty pty;
    ASSERT_EQ(pty.open(), 0);
    const group *dialout = ::getgrnam("dialout");
    if (::geteuid() != 0 || !dialout)
        GTEST_SKIP() << "needs root to hand the device to dialout and drop to another user";
    ASSERT_EQ(::chown(pty.slavePath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0660), 0);
    const std::string report = zweitprogramm::alsBenutzer([&] {
        int r = OpenComConfig(6, pty.slavePath(), 9600, 0, 8, 1, 512, 512);
        return std::to_string(r) + "\n" + ComOpenHint(0) + "\n" + ComOpenHint(1);
    });
    EXPECT_EQ(report.substr(0, report.find('\n')), std::to_string(COM_ERR_CANNOT_OPEN));
    EXPECT_NE(report.find("Gruppe \"dialout\""), std::string::npos) << report;
    EXPECT_NE(report.find("group \"dialout\""), std::string::npos) << report;
    EXPECT_NE(report.find("usermod -aG dialout"), std::string::npos) << report;
}

TEST_F(SerialPty, OpenMakesTheLineRawAndEightBitClean)
{
    // Read through the master, which shows the line's settings: the port
    // holds the line in exclusive mode, which only root may open beside it.
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cflag & (CRTSCTS | PARENB | CSTOPB), 0u);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(pty.pcBaud(), 9600);

    const std::string bytes = allBytes();
    EXPECT_EQ(ComWrt(PORT, bytes), 256);
    EXPECT_EQ(peerReceives(256), bytes);
    peerSends(bytes);
    std::string back;
    for (int i = 0; i < 256; ++i)
        back.push_back(static_cast<char>(ComRdByte(PORT)));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(ComLastError(), 0);
}

TEST_F(SerialPty, WritesReportWhatWasWritten)
{
    EXPECT_EQ(ComWrtByte(PORT, 0xA2), 1);
    EXPECT_EQ(ComWrt(PORT, "\xF1\t"), 2);
    EXPECT_EQ(peerReceives(3), "\xA2\xF1\t");
    EXPECT_EQ(ComLastError(), 0);
}

TEST_F(SerialPty, AReadTimesOutAfterThePortTimeOut)
{
    const double abgelaufen = ComTimeoutSeconds();
    double start = Timer();
    EXPECT_EQ(ComRdByte(PORT), COM_ERR_TIMEOUT);
    double waited = Timer() - start;
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 2.0);
    EXPECT_DOUBLE_EQ(ComTimeoutSeconds() - abgelaufen, 0.3) << "counted at the time-out, however long the wait took";
    EXPECT_EQ(GetInQLen(PORT), 0);
    EXPECT_EQ(ComLastError(), 0) << "a successful call clears the last error";
}

TEST_F(SerialPty, ReadToTerminatorStopsAtItAndKeepsTheRest)
{
    peerSends("12.5\tAB\t");
    settle();
    std::string text;
    EXPECT_EQ(ComRdTerm(PORT, text, 29, '\t'), 4);
    EXPECT_EQ(text, "12.5");
    EXPECT_EQ(ComLastError(), 0);
    EXPECT_EQ(GetInQLen(PORT), 3) << "the bytes after the TAB stay queued";
    EXPECT_EQ(ComRdByte(PORT), 'A');
    EXPECT_EQ(ComRdTerm(PORT, text, 29, '\t'), 1);
    EXPECT_EQ(text, "B");
    EXPECT_EQ(GetInQLen(PORT), 0);
}

TEST_F(SerialPty, ReadToTerminatorEdgeCases)
{
    std::string text;
    peerSends("\t");
    EXPECT_EQ(ComRdTerm(PORT, text, 29, '\t'), 0) << "an empty text";
    EXPECT_EQ(ComLastError(), 0);

    peerSends("ABCDEF\t");
    settle();
    EXPECT_EQ(ComRdTerm(PORT, text, 4, '\t'), 4) << "the count reached first is no error";
    EXPECT_EQ(text, "ABCD");
    EXPECT_EQ(ComLastError(), 0);
    EXPECT_EQ(GetInQLen(PORT), 3);
    EXPECT_EQ(FlushInQ(PORT), 0);

    peerSends("12");
    double start = Timer();
    EXPECT_EQ(ComRdTerm(PORT, text, 29, '\t'), 2) << "the terminator never came";
    EXPECT_EQ(text, "12");
    EXPECT_EQ(ComLastError(), COM_ERR_TIMEOUT);
    EXPECT_GE(Timer() - start, 0.29);

    peerSends("\x11\xF2\r\n\t");
    EXPECT_EQ(ComRdTerm(PORT, text, 29, '\t'), 4);
    EXPECT_EQ(text, "\x11\xF2\r\n");
}

TEST_F(SerialPty, FlushDiscardsHeldAndPendingInput)
{
    peerSends("abc\tdef");
    settle();
    std::string text;
    ComRdTerm(PORT, text, 29, '\t'); // the layer now holds "def" itself
    EXPECT_EQ(GetInQLen(PORT), 3);
    EXPECT_EQ(FlushInQ(PORT), 0);
    EXPECT_EQ(GetInQLen(PORT), 0);
    EXPECT_EQ(ComRdByte(PORT), COM_ERR_TIMEOUT);
    EXPECT_EQ(FlushOutQ(PORT), 0);
    EXPECT_EQ(GetComStat(PORT), 0) << "a pseudo-terminal reports no line errors";
}

TEST_F(SerialPty, TimeOutIsKeptAcrossReopenAndReopenDropsInput)
{
    SetComTime(PORT, 0.6);
    EXPECT_EQ(CloseCom(PORT), 0);
    EXPECT_EQ(CloseCom(PORT), COM_ERR_NOT_OPEN);
    EXPECT_EQ(ComRdByte(PORT), COM_ERR_NOT_OPEN);
    ASSERT_EQ(OpenComConfig(PORT, "COM2", 19200, 0, 8, 1, 512, 512), 0);
    EXPECT_EQ(pty.pcBaud(), 19200);
    double start = Timer();
    EXPECT_EQ(ComRdByte(PORT), COM_ERR_TIMEOUT);
    EXPECT_GE(Timer() - start, 0.59);

    peerSends("xyz");
    settle();
    EXPECT_EQ(GetInQLen(PORT), 3);
    ASSERT_EQ(OpenComConfig(PORT, "", 4800, 0, 8, 1, 512, 512), 0) << "opening an open port sets it anew in place";
    EXPECT_EQ(GetInQLen(PORT), 0);
    EXPECT_EQ(pty.pcBaud(), 4800);
    peerSends("Q");
    EXPECT_EQ(ComRdByte(PORT), 'Q');
}

namespace
{

std::string eigenerName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

// The port is this program's alone from its open to its close: the
// terminal's exclusive mode and a lock on the device, kept across the
// open in place and given up by the close.
TEST_F(SerialPty, ThePortIsClaimedWhileOpenAndFreeAfterTheClose)
{
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0666), 0);
    const std::string belegt = std::to_string(COM_ERR_CANNOT_OPEN) + "\n";
    EXPECT_EQ(zweitprogramm::zweitesProgramm(pty.slavePath()).substr(0, belegt.size()), belegt);
    ASSERT_EQ(OpenComConfig(PORT, "", 19200, 0, 8, 1, 512, 512), 0) << "the own open in place";
    EXPECT_EQ(zweitprogramm::zweitesProgramm(pty.slavePath()).substr(0, belegt.size()), belegt);
    int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) { // root passes the exclusive mode; the lock it does not
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }
    ASSERT_EQ(CloseCom(PORT), 0);
    EXPECT_EQ(zweitprogramm::zweitesProgramm(pty.slavePath()).substr(0, 2), "0\n") << "free after the close";
    // A user who is not root, whom a mode left set would lock out: the
    // own opens in place and anew, as the baud-rate scan and the
    // resynchronisation make them.
    const std::string eigene = zweitprogramm::alsBenutzer([&] {
        std::string r;
        for (long baud : {9600L, 19200L})
            r += std::to_string(OpenComConfig(7, pty.slavePath(), baud, 0, 8, 1, 512, 512)) + " ";
        r += std::to_string(CloseCom(7)) + " ";
        r += std::to_string(OpenComConfig(7, pty.slavePath(), 4800, 0, 8, 1, 512, 512)) + " ";
        return r + std::to_string(CloseCom(7));
    });
    EXPECT_EQ(eigene, "0 0 0 0 0");
    ASSERT_EQ(OpenComConfig(PORT, "", 9600, 0, 8, 1, 512, 512), 0) << "the own reopen after a close";
}

// A second program, root or not, is refused with who holds the port and
// what to do, and the first one's line keeps its rate, its queued input
// and its exchange.
TEST_F(SerialPty, ASecondProgramIsRefusedAndToldWhoHoldsThePort)
{
    ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0666), 0);
    ASSERT_EQ(OpenComConfig(PORT, "", 19200, 0, 8, 1, 512, 512), 0);
    const std::string wer = fmt::format("\"{}\"", eigenerName());
    const std::string wo = pty.slavePath() + " (COM7)";
    for (bool alsRoot : {false, true}) {
        if (alsRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(alsRoot ? "root" : "another user");
        peerSends("queued");
        settle();
        const std::string bericht = zweitprogramm::zweitesProgramm(pty.slavePath(), alsRoot);
        EXPECT_EQ(bericht.substr(0, bericht.find('\n')), std::to_string(COM_ERR_CANNOT_OPEN)) << bericht;
        const std::string prozess = std::to_string(::getpid());
        const std::string benutzer = UserName(::getuid());
        for (const std::string &teil :
             {wo + " ist belegt vom Programm " + wer + " (Prozess " + prozess + ", Benutzer " + benutzer +
                  ").\n" + "Dieses Programm beenden oder eine andere Schnittstelle wählen.",
              wo + " is in use by the program " + wer + " (process " + prozess + ", user " + benutzer +
                  ").\n" + "Close that program or choose another port.",
              wo + " est utilisé par le programme " + wer + " (processus " + prozess + ", utilisateur " +
                  benutzer + ").\n" + "Fermez ce programme ou choisissez un autre port."})
            EXPECT_NE(bericht.find(teil), std::string::npos) << bericht;
        EXPECT_EQ(pty.pcBaud(), 19200) << "the first program's rate";
        EXPECT_EQ(GetInQLen(PORT), 6) << "its queued input";
        ASSERT_EQ(FlushInQ(PORT), 0);
        EXPECT_EQ(ComWrt(PORT, "\xA2"), 1);
        EXPECT_EQ(peerReceives(1), "\xA2");
    }
}

// However the holder ends, the next program gets the port: by a close, an
// exit without one, a termination signal; after a kill the line's other
// end gives it up (a pseudo-terminal keeps the mode while its master is
// open), as a serial line's last close does.
TEST(Serial, TheClaimEndsWithTheProgramThatHeldIt)
{
    enum class Ende { Close, Exit, Term, Kill };
    for (Ende ende : {Ende::Close, Ende::Exit, Ende::Term, Ende::Kill}) {
        SCOPED_TRACE(static_cast<int>(ende));
        emu::Pty pty;
        ASSERT_EQ(pty.open(), 0);
        ASSERT_EQ(::chmod(pty.slavePath().c_str(), 0666), 0);
        int bereit[2];
        ASSERT_EQ(::pipe(bereit), 0);
        std::fflush(nullptr);
        const pid_t halter = ::fork();
        if (halter == 0) {
            ::close(bereit[0]);
            const bool offen = OpenComConfig(8, pty.slavePath(), 9600, 0, 8, 1, 512, 512) == 0;
            (void)!::write(bereit[1], offen ? "1" : "0", 1);
            if (ende == Ende::Close)
                CloseCom(8);
            if (ende == Ende::Close || ende == Ende::Exit)
                std::exit(0);
            if (ende == Ende::Term)
                ::raise(SIGTERM);
            ::pause();
            ::_exit(1);
        }
        ::close(bereit[1]);
        char offen = 0;
        ASSERT_EQ(::read(bereit[0], &offen, 1), 1);
        ::close(bereit[0]);
        EXPECT_EQ(offen, '1');
        if (ende == Ende::Kill)
            ::kill(halter, SIGKILL);
        int status = 0;
        ::waitpid(halter, &status, 0);
        if (ende == Ende::Kill) // what the emulator does when the watch tells it
            pty.pcHangUps();
        EXPECT_EQ(zweitprogramm::zweitesProgramm(pty.slavePath()).substr(0, 2), "0\n");
    }
}

namespace serial_test
{

// How the holder of the port ends: by a fault of its own, or by a signal
// sent to it (kill -SIG).
enum class Ende { Schutzseite, Stapel, Abbildung, Falle, Abbruch, Gesendet };

struct Absturz {
    const char *name;
    Ende ende;
    int signal; // the signal that ends it
};

[[maybe_unused]] int tiefer(volatile const char *oben, int n)
{
    volatile char platz[512];
    platz[0] = *oben;
    return n == 0 ? 0 : tiefer(platz, n + 1) + platz[0];
}

// A child that claims the bridge's port as the program does, reports
// whether it got it, and ends as the case says: the status waitpid gives,
// or -1 when it did not get the port.
int halterEndet(const zweitprogramm::Bruecke &b, const Absturz &a)
{
    int bereit[2];
    if (::pipe(bereit) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t halter = ::fork();
    if (halter == 0) {
        ::close(bereit[0]);
        const rlimit keinAbbild{0, 0};
        (void)::setrlimit(RLIMIT_CORE, &keinAbbild); // a crash, but no core file among the tests
        const bool offen = OpenComConfig(8, b.slave, 9600, 0, 8, 1, 512, 512) == 0;
        // The pages of the faults before the report: the fault itself is the crash.
        void *geschuetzt = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        char datei[] = "/tmp/vexo-abbild-XXXXXX";
        const int fd = ::mkstemp(datei);
        ::unlink(datei);
        void *leer = fd >= 0 ? ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        (void)!::write(bereit[1], offen ? "1" : "0", 1);
        ::close(bereit[1]);
        switch (a.ende) {
        case Ende::Schutzseite:
            if (geschuetzt != MAP_FAILED)
                *static_cast<volatile int *>(geschuetzt) = 1;
            break;
        case Ende::Stapel:
            (void)tiefer("", 1);
            break;
        case Ende::Abbildung: // beyond the end of an empty file
            if (leer != MAP_FAILED)
                (void)*static_cast<volatile const char *>(leer);
            break;
        case Ende::Falle:
            __builtin_trap();
        case Ende::Abbruch:
            std::abort();
        case Ende::Gesendet:
            for (;;)
                ::pause();
        }
        ::_exit(7);
    }
    ::close(bereit[1]);
    char offen = 0;
    const bool gelesen = ::read(bereit[0], &offen, 1) == 1;
    ::close(bereit[0]);
    if (gelesen && a.ende == Ende::Gesendet)
        ::kill(halter, a.signal);
    int status = 0;
    ::waitpid(halter, &status, 0);
    return gelesen && offen == '1' ? status : -1;
}

} // namespace serial_test

// A holder that crashes, by a fault of its own or by any signal sent to
// it that ends a program, gives the port up, and still ends by that
// signal as it would without a port (its default: a core where it dumps);
// the bridge's master stays open all the while.
TEST(Serial, EveryCrashOrSignalThatEndsTheHolderGivesThePortUp)
{
    namespace st = serial_test;
    using E = st::Ende;
    const st::Absturz faelle[] = {
        {"write to a page without access", E::Schutzseite, SIGSEGV},
        {"stack overflow", E::Stapel, SIGSEGV},
        {"read beyond a mapped file", E::Abbildung, SIGBUS},
        {"trap instruction", E::Falle, SIGILL},
        {"abort", E::Abbruch, SIGABRT},
        {"kill -SEGV", E::Gesendet, SIGSEGV},
        {"kill -BUS", E::Gesendet, SIGBUS},
        {"kill -ILL", E::Gesendet, SIGILL},
        {"kill -FPE", E::Gesendet, SIGFPE},
        {"kill -ABRT", E::Gesendet, SIGABRT},
        {"kill -TRAP", E::Gesendet, SIGTRAP},
        {"kill -SYS", E::Gesendet, SIGSYS},
        {"kill -HUP", E::Gesendet, SIGHUP},
        {"kill -INT", E::Gesendet, SIGINT},
        {"kill -QUIT", E::Gesendet, SIGQUIT},
        {"kill -TERM", E::Gesendet, SIGTERM},
        {"kill -USR1", E::Gesendet, SIGUSR1},
        {"kill -USR2", E::Gesendet, SIGUSR2},
        {"kill -PIPE", E::Gesendet, SIGPIPE},
        {"kill -ALRM", E::Gesendet, SIGALRM},
        {"kill -XCPU", E::Gesendet, SIGXCPU},
        {"kill -RTMIN", E::Gesendet, SIGRTMIN},
        {"kill -RTMAX", E::Gesendet, SIGRTMAX},
    };
    for (const st::Absturz &a : faelle) {
        SCOPED_TRACE(a.name);
        zweitprogramm::Bruecke b;
        ASSERT_FALSE(b.slave.empty());
        const int status = st::halterEndet(b, a);
        ASSERT_NE(status, -1) << "the holder got the port";
#ifdef VEXO_SANITIZED
        // The sanitizer reports these faults itself and ends the program its way.
        if (a.signal == SIGSEGV || a.signal == SIGBUS || a.signal == SIGFPE)
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        else
#endif
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == a.signal) << "ended by " << status;
        EXPECT_EQ(zweitprogramm::zweitesProgramm(b.slave).substr(0, 2), "0\n") << "the port is free";
    }
}

// A holder killed by SIGKILL cannot give the port up: a pseudo-terminal
// keeps the exclusive mode while its master is open, and the next program
// is told so, not that another program uses it; the mode lifted (by root),
// the port is free.
TEST(Serial, APortLeftInExclusiveModeByAKilledHolderIsNamedSo)
{
    namespace st = serial_test;
    zweitprogramm::Bruecke b;
    ASSERT_FALSE(b.slave.empty());
    const int status = st::halterEndet(b, {"kill -9", st::Ende::Gesendet, SIGKILL});
    ASSERT_NE(status, -1) << "the holder got the port";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::string wo = b.slave + " (COM7)";
    EXPECT_EQ(
        zweitprogramm::zweitesProgramm(b.slave),
        std::to_string(COM_ERR_CANNOT_OPEN) + "\n" + wo +
            ": in keinem Ihrer Programme offen, durch Absturz/kill -9 im Exklusivmodus.\n" +
            "Das Pseudo-Terminal behält ihn: die Brücke neu starten oder als Administrator aufheben.\n" + wo +
            ": open in none of your programs, left in exclusive mode by a crash or kill -9.\n" +
            "Its pseudo-terminal keeps that mode: restart the bridge, or have an administrator lift it.\n" +
            wo + " : non ouvert par vos programmes, mais en mode exclusif (plantage, kill -9).\n" +
            "Le pseudo-terminal le garde : relancez le pont, ou faites-le lever par un administrateur.");
    if (::geteuid() != 0)
        GTEST_SKIP() << "lifting the mode needs root";
    const int fd = ::open(b.slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ioctl(fd, TIOCNXCL), 0);
    ::close(fd);
    EXPECT_EQ(zweitprogramm::zweitesProgramm(b.slave).substr(0, 2), "0\n") << "the port is free";
}

TEST_F(SerialPty, ALostDeviceFailsAtOnceInsteadOfTimingOut)
{
    SetComTime(PORT, 5.0);
    pty.close();
    double start = Timer();
    EXPECT_EQ(ComRdByte(PORT), COM_ERR_IO);
    EXPECT_LT(Timer() - start, 2.0);
    EXPECT_EQ(ComLastError(), COM_ERR_IO);
}

TEST(Serial, NegativeTimeOutIsRefused)
{
    EXPECT_EQ(SetComTime(3, -1.0), COM_ERR_PARAMETER);
    EXPECT_EQ(SetComTime(0, 1.0), COM_ERR_PORT_NUMBER);
    EXPECT_EQ(SetComTime(3, 1.0), 0) << "a closed port keeps the setting for its next open";
}
