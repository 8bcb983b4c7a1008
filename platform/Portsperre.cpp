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
void releaseAllClaims()
{
    if (claimingProcess.load() != ::getpid())
        return;
    for (auto &slot : claimedFds)
        if (int f = slot.load(); f > 0)
            (void)::ioctl(f - 1, TIOCNXCL);
}

void releaseOnSignal(int signal)
{
    const int saved = errno;
    releaseAllClaims();
    errno = saved;
    // SA_RESETHAND restored the default: the signal ends the process as before.
    ::raise(signal);
}

void releaseAtExits()
{
    static const bool installed = [] {
        std::atexit(releaseAllClaims);
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            struct sigaction old {
            };
            if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
                continue; // a handler of the program's own stays
            struct sigaction sa {
            };
            sa.sa_handler = releaseOnSignal;
            sa.sa_flags = SA_RESETHAND;
            sigemptyset(&sa.sa_mask);
            ::sigaction(s, &sa, nullptr);
        }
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

PortHolder HolderOfPort(const std::string &path)
{
    struct stat device {
    };
    if (::stat(path.c_str(), &device) != 0)
        return {};
    long pid = lockingProcess(device);
    if (pid == 0)
        pid = openingProcess(device);
    return pid > 0 ? holderOfProcess(pid) : PortHolder{};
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
