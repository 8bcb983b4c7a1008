// A second program on a port, as a test plays it: a child of the test
// that opens the port as another user (nobody when the test is root, so
// that the terminal's exclusive mode counts), root's overriding rights
// put aside in this thread, and the pseudo-terminal of a bridge, whose
// other side only its master keeps open.
#pragma once

#include "platform/Serial.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zweitprogramm
{

// Runs open in a child dropped from root to nobody (a user stays who it
// is); its text, or "exit N" when the child failed.
inline std::string alsBenutzer(const std::function<std::string()> &open)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const std::string report = open();
        (void)!::write(pipeFds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "exit " + std::to_string(WEXITSTATUS(status));
    return report;
}

// A second program's open of path as port 7 (as another user unless
// alsRoot): its code and its hints in the three languages, one a line.
inline std::string zweitesProgramm(const std::string &path, bool alsRoot = false)
{
    const auto oeffnen = [&] {
        const int r = OpenComConfig(7, path, 4800, 0, 8, 1, 512, 512);
        const std::string bericht =
            std::to_string(r) + "\n" + ComOpenHint(0) + "\n" + ComOpenHint(1) + "\n" + ComOpenHint(2);
        CloseCom(7); // the port it got is given up as the program's end does
        return bericht;
    };
    return alsRoot ? oeffnen() : alsBenutzer(oeffnen);
}

// Root passes every permission check and a terminal's exclusive mode: for
// the life of the guard this thread does not (as any user's program);
// nothing changes for another user.
class WieBenutzer
{
  public:
    WieBenutzer()
    {
        if (::syscall(SYS_capget, &kopf_, vorher_) != 0)
            return;
        __user_cap_data_struct ohne[2] = {vorher_[0], vorher_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_SYS_ADMIN})
            ohne[cap / 32].effective &= ~(1u << (cap % 32));
        gesetzt_ = ::syscall(SYS_capset, &kopf_, ohne) == 0;
    }
    ~WieBenutzer()
    {
        if (gesetzt_)
            ::syscall(SYS_capset, &kopf_, vorher_);
    }
    WieBenutzer(const WieBenutzer &) = delete;
    WieBenutzer &operator=(const WieBenutzer &) = delete;

  private:
    __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct vorher_[2]{};
    bool gesetzt_ = false;
};

// A holder of the port at path: a child claiming it as port 8 as the
// program does, until the guard ends it by SIGKILL, which gives nothing up.
class Halter
{
  public:
    explicit Halter(const std::string &path)
    {
        int bereit[2];
        if (::pipe(bereit) != 0)
            return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(bereit[0]);
            const bool offen = OpenComConfig(8, path, 9600, 0, 8, 1, 512, 512) == 0;
            (void)!::write(bereit[1], offen ? "1" : "0", 1);
            for (;;)
                ::pause();
        }
        ::close(bereit[1]);
        char offen = 0;
        haelt_ = pid_ > 0 && ::read(bereit[0], &offen, 1) == 1 && offen == '1';
        ::close(bereit[0]);
    }
    ~Halter()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Halter(const Halter &) = delete;
    Halter &operator=(const Halter &) = delete;
    // Whether it claimed the port.
    bool haelt() const { return haelt_; }

  private:
    pid_t pid_ = -1;
    bool haelt_ = false;
};

// A holder of the port at path killed by SIGKILL: the exclusive mode it
// set stays where the line keeps it. Whether it had claimed the port.
inline bool getoeteterHalter(const std::string &path)
{
    return Halter(path).haelt();
}

// A pseudo-terminal whose other side only its master keeps open, as a
// bridge or a virtual port keeps it: nothing else holds the slave, so an
// exclusive mode left on it stays until the master closes. Any user may
// open the slave but for a claim.
struct Bruecke {
    int master = -1;
    std::string slave; // empty when it could not be made
    Bruecke()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        if (const char *name = ::ptsname(master); name && ::chmod(name, 0666) == 0)
            slave = name;
    }
    ~Bruecke()
    {
        if (master >= 0)
            ::close(master);
    }
    Bruecke(const Bruecke &) = delete;
    Bruecke &operator=(const Bruecke &) = delete;
};

} // namespace zweitprogramm
