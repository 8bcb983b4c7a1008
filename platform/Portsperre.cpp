// The exclusive claim of a serial device, who holds a busy one, and the
// hints for a device the user may not open or another program holds.
#include "platform/Portsperre.h"

#include "platform/ComPort.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <dirent.h>
#include <grp.h>
#include <linux/major.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <fmt/core.h>

namespace
{

// The descriptors this process claimed, plus one (0: a free slot), for
// the exits that do not pass through CloseCom; read by a signal handler,
// hence atomics.
std::array<std::atomic<int>, COM_MAX_PORT> claimedFds{};
std::atomic<pid_t> claimingProcess{0};

// A pseudo-terminal keeps its exclusive mode after its last close as long
// as its master is open (a serial line forgets it then): it is given up
// explicitly, by the process that set it only (not a forked child).
// Async-signal-safe: atomics, getpid and ioctl.
void releaseAllClaims()
{
    if (claimingProcess.load() != ::getpid())
        return;
    for (auto &slot : claimedFds)
        if (int f = slot.load(); f > 0)
            (void)::ioctl(f - 1, TIOCNXCL);
}

// Signals that end the process by default and that a program may take to
// go on instead: released on them only while nothing else handles them.
constexpr std::array terminatingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1,
                                           SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
                                           SIGIO,   SIGPWR,  SIGXCPU, SIGXFSZ,   SIGSTKFLT};
// The signals of a crash: released on them also where a crash reporter
// (a sanitizer's) handles them, which is then called as before.
constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// The action that stood before, restored before the signal goes on.
std::array<struct sigaction, NSIG> actionBefore{};

// A fault the processor raised comes again when the handler returns, then
// to the action before with its own details (the address, for the core
// dump); a signal sent, or one that does not recur, is sent again, pending
// until the handler returns.
bool recurs(int signal, const siginfo_t *info)
{
    if (!info || info->si_code <= 0)
        return false;
    return signal == SIGSEGV || signal == SIGILL || signal == SIGFPE ||
           (signal == SIGBUS && info->si_code != BUS_MCEERR_AO);
}

void releaseOnSignal(int signal, siginfo_t *info, void *)
{
    const int saved = errno;
    releaseAllClaims();
    (void)::sigaction(signal, &actionBefore[static_cast<std::size_t>(signal)], nullptr);
    if (!recurs(signal, info))
        (void)::raise(signal);
    errno = saved;
}

// A stack overflow's fault is handled only on a stack of its own: the
// thread that claims first gets one when it has none (a sanitizer's
// threads have theirs).
void giveAlternateStack()
{
    static std::array<char, 64 * 1024> stack{};
    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
        return;
    stack_t alternate{};
    alternate.ss_sp = stack.data();
    alternate.ss_size = stack.size();
    (void)::sigaltstack(&alternate, nullptr);
}

void releaseOn(int signal, bool crash)
{
    struct sigaction before {
    };
    if (signal <= 0 || signal >= NSIG || ::sigaction(signal, nullptr, &before) != 0)
        return;
    // A signal ignored stays ignored; a handler of the program's own stays
    // alone, as the program may go on (from a crash it does not).
    const bool plain = !(before.sa_flags & SA_SIGINFO);
    if ((plain && before.sa_handler == SIG_IGN) || (!crash && !(plain && before.sa_handler == SIG_DFL)))
        return;
    actionBefore[static_cast<std::size_t>(signal)] = before;
    struct sigaction sa {
    };
    sa.sa_sigaction = releaseOnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    (void)::sigaction(signal, &sa, nullptr);
}

// The claim is given up at every end of the process that it can see: exit,
// and every signal it can catch whose default ends it. After a SIGKILL the
// system alone decides (HolderOfPort says when a mode is left).
void releaseAtExits()
{
    static const bool installed = [] {
        std::atexit(releaseAllClaims);
        giveAlternateStack();
        for (int s : terminatingSignals)
            releaseOn(s, false);
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
            releaseOn(s, false);
        for (int s : crashSignals)
            releaseOn(s, true);
        return true;
    }();
    (void)installed;
}

std::string printable(std::string text)
{
    for (char &c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            c = '?';
    return text;
}

PortHolder holderOfProcess(long pid)
{
    PortHolder h;
    h.pid = pid;
    const std::string dir = fmt::format("/proc/{}", pid);
    struct stat st {
    };
    if (::stat(dir.c_str(), &st) == 0)
        h.user = UserName(st.st_uid);
    std::ifstream comm(dir + "/comm");
    std::array<char, 64> name{};
    comm.getline(name.data(), name.size()); // at most 16 bytes there
    h.program = printable(name.data());
    return h;
}

// The process of a lock on the device's inode in /proc/locks (one line per
// lock: "1: FLOCK  ADVISORY  WRITE 1234 00:1b:3 0 EOF"); 0 when none.
long lockingProcess(const struct stat &device)
{
    std::ifstream locks("/proc/locks");
    const std::string inode = fmt::format("{:02x}:{:02x}:{}", major(device.st_dev), minor(device.st_dev),
                                          static_cast<unsigned long>(device.st_ino));
    std::array<char, 256> line{};
    for (int n = 0; n < 100000 && locks.getline(line.data(), line.size()); ++n) {
        std::array<char, 16> kind{}, advice{}, mode{};
        std::array<char, 64> where{};
        long pid = 0;
        // Waiting locks ("1: -> FLOCK ...") do not match: "->" is no kind.
        if (std::sscanf(line.data(), "%*d: %15s %15s %15s %ld %63s", kind.data(), advice.data(), mode.data(),
                        &pid, where.data()) == 5 &&
            std::string_view(kind.data()) == "FLOCK" && inode == where.data() && pid > 0)
            return pid;
    }
    return 0;
}

// Another process with the device open, as far as this user may look
// into other processes; 0 when none is seen.
long openingProcess(const struct stat &device)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return 0;
    long found = 0;
    int looks = 0; // a bound for a machine of very many processes
    for (dirent *e; found == 0 && looks < 100000 && (e = ::readdir(proc));) {
        char *end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid())
            continue;
        const std::string fds = fmt::format("/proc/{}/fd", pid);
        DIR *d = ::opendir(fds.c_str());
        if (!d)
            continue;
        for (dirent *f; found == 0 && ++looks < 100000 && (f = ::readdir(d));) {
            struct stat st {
            };
            if (f->d_name[0] != '.' && ::stat((fds + "/" + f->d_name).c_str(), &st) == 0 &&
                S_ISCHR(st.st_mode) && st.st_rdev == device.st_rdev)
                found = pid;
        }
        ::closedir(d);
    }
    ::closedir(proc);
    return found;
}

struct DeviceOwner {
    std::string group;
    bool groupMayUse = false;
};

DeviceOwner ownerOf(const std::string &device)
{
    DeviceOwner o;
    struct stat st {
    };
    if (::stat(device.c_str(), &st) != 0)
        return o;
    if (const group *g = ::getgrgid(st.st_gid))
        o.group = g->gr_name;
    else
        o.group = std::to_string(st.st_gid);
    o.groupMayUse = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && st.st_gid != 0;
    return o;
}

// The slave side of a pseudo-terminal (the numbers of linux/major.h).
bool isPseudoTerminal(dev_t device)
{
    const unsigned m = major(device);
    return (m >= UNIX98_PTY_SLAVE_MAJOR && m < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT) ||
           m == PTY_SLAVE_MAJOR;
}

} // namespace

int ClaimPort(int fd)
{
    // A device that takes no locks at all is claimed by its mode alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return EBUSY;
    // Held alone now: an exclusive mode already set was left by a program
    // that is gone, and is simply taken over.
    (void)::ioctl(fd, TIOCEXCL);
    if (claimingProcess.load() != ::getpid()) {
        // A forked child's first claim: the descriptors noted are its parent's.
        for (auto &slot : claimedFds)
            slot = 0;
        claimingProcess = ::getpid();
    }
    for (auto &slot : claimedFds) {
        int free = 0;
        if (slot.compare_exchange_strong(free, fd + 1))
            break;
    }
    releaseAtExits();
    return 0;
}

void ReleasePort(int fd)
{
    for (auto &slot : claimedFds) {
        int mine = fd + 1;
        slot.compare_exchange_strong(mine, 0);
    }
    (void)::ioctl(fd, TIOCNXCL);
    (void)::flock(fd, LOCK_UN);
}

PortHolder HolderOfPort(const std::string &path, bool modeRefused)
{
    struct stat device {
    };
    if (::stat(path.c_str(), &device) != 0)
        return {};
    long pid = lockingProcess(device);
    if (pid == 0)
        pid = openingProcess(device);
    if (pid > 0)
        return holderOfProcess(pid);
    // A serial line's mode ends with its last close: refused by it, the
    // line is open in a program this user cannot see.
    PortHolder none;
    none.modeLeft = modeRefused && S_ISCHR(device.st_mode) && isPseudoTerminal(device.st_rdev);
    return none;
}

std::string UserName(unsigned uid)
{
    if (const passwd *pw = ::getpwuid(uid))
        return pw->pw_name;
    return std::to_string(uid);
}

std::string BusyPortHint(int language, const std::string &where, const PortHolder &holder)
{
    language = std::clamp(language, 0, 2);
    if (holder.pid > 0 && !holder.program.empty()) {
        constexpr std::array<const char *, 3> named = {
            "{0} ist belegt vom Programm \"{1}\" (Prozess {2}, Benutzer {3}).\n"
            "Dieses Programm beenden oder eine andere Schnittstelle wählen.",
            "{0} is in use by the program \"{1}\" (process {2}, user {3}).\n"
            "Close that program or choose another port.",
            "{0} est utilisé par le programme \"{1}\" (processus {2}, utilisateur {3}).\n"
            "Fermez ce programme ou choisissez un autre port."};
        return fmt::format(fmt::runtime(named[language]), where, holder.program, holder.pid, holder.user);
    }
    if (holder.modeLeft) {
        constexpr std::array<const char *, 3> left = {
            "{}: in keinem Ihrer Programme offen, durch Absturz/kill -9 im Exklusivmodus.\n"
            "Das Pseudo-Terminal behält ihn: die Brücke neu starten oder als Administrator aufheben.",
            "{}: open in none of your programs, left in exclusive mode by a crash or kill -9.\n"
            "Its pseudo-terminal keeps that mode: restart the bridge, or have an administrator lift it.",
            "{} : non ouvert par vos programmes, mais en mode exclusif (plantage, kill -9).\n"
            "Le pseudo-terminal le garde : relancez le pont, ou faites-le lever par un administrateur."};
        return fmt::format(fmt::runtime(left[language]), where);
    }
    constexpr std::array<const char *, 3> unknown = {
        "{} wird von einem anderen Programm benutzt.\n"
        "Das andere Programm beenden oder eine andere Schnittstelle wählen.",
        "{} is in use by another program.\nClose the other program or choose another port.",
        "{} est utilisé par un autre programme.\nFermez l'autre programme ou choisissez un autre port."};
    return fmt::format(fmt::runtime(unknown[language]), where);
}

std::string AccessDeniedHint(int language, const std::string &where, const std::string &device)
{
    language = std::clamp(language, 0, 2);
    DeviceOwner o = ownerOf(device);
    if (!o.groupMayUse) {
        constexpr std::array<const char *, 3> admin = {
            "{}: kein Zugriff.\nNur ein Administrator kann den Zugriff freigeben.",
            "{}: access denied.\nOnly an administrator can grant access to it.",
            "{} : accès refusé.\nSeul un administrateur peut en autoriser l'accès."};
        return fmt::format(fmt::runtime(admin[language]), where);
    }
    constexpr std::array<const char *, 3> join = {
        "{0}: kein Zugriff.\nDer Benutzer muss in die Gruppe \"{1}\" (sudo usermod -aG {1} {2}), dann neu "
        "anmelden.",
        "{0}: access denied.\nJoin the group \"{1}\" (sudo usermod -aG {1} {2}) and log in again.",
        "{0} : accès refusé.\nRejoignez le groupe \"{1}\" (sudo usermod -aG {1} {2}) et reconnectez-vous."};
    return fmt::format(fmt::runtime(join[language]), where, o.group, UserName(::getuid()));
}
