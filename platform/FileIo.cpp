#include "platform/FileIo.h"

// File status codes and the safe replacement of a file.
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int FileIoStatusFromErrno(int err)
{
    static constexpr struct {
        int err;
        int status;
    } map[] = {
        {0, FILEIO_OK},
        {ENOENT, FILEIO_NOT_FOUND},
        {ENOTDIR, FILEIO_NOT_FOUND},
        {EBADF, FILEIO_BAD_HANDLE},
        {ENOMEM, FILEIO_NO_MEMORY},
        {EEXIST, FILEIO_EXISTS},
        {EACCES, FILEIO_DENIED},
        {EPERM, FILEIO_DENIED},
        {EROFS, FILEIO_DENIED},
        {EINVAL, FILEIO_BAD_ARGUMENT},
        {EMFILE, FILEIO_TOO_MANY_OPEN},
        {ENFILE, FILEIO_TOO_MANY_OPEN},
        {ENOSPC, FILEIO_DISK_FULL},
        {EDQUOT, FILEIO_DISK_FULL},
        {ENAMETOOLONG, FILEIO_NAME_TOO_LONG},
    };
    for (const auto &m : map)
        if (m.err == err)
            return m.status;
    return FILEIO_GENERAL;
}

namespace fileio
{
namespace
{

// errno after a failed step, with the half-written file removed.
int aufgeben(int fd, const std::string &temp)
{
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    ::unlink(temp.c_str());
    return err;
}

constexpr std::string_view ZUFALL_ZEICHEN = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t ZUFALL_LAENGE = 6; // the X of mkstemp's pattern

// Whether eintrag is named as a temporary file of a save of name:
// "." name "." and six characters of mkstemp's alphabet.
bool istTemp(std::string_view eintrag, std::string_view name)
{
    if (eintrag.size() != name.size() + 2 + ZUFALL_LAENGE || eintrag[0] != '.' ||
        eintrag.substr(1, name.size()) != name || eintrag[name.size() + 1] != '.')
        return false;
    return eintrag.substr(name.size() + 2).find_first_not_of(ZUFALL_ZEICHEN) == std::string_view::npos;
}

// A temporary file of an earlier save that a kill left behind: ours by
// name and owner, and no save holds its lock (a running save locks its
// file from creation to rename; a killed one's lock went with it).
void resteEntfernen(const std::string &dir, const std::string &name)
{
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr)
        return;
    const int dfd = ::dirfd(d);
    while (const dirent *e = ::readdir(d)) {
        if (!istTemp(e->d_name, name))
            continue;
        const int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat offen {}, jetzt {};
        if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dfd, e->d_name, &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
            jetzt.st_ino == offen.st_ino && jetzt.st_dev == offen.st_dev)
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// A new temporary file beside the target, locked for the whole save. One
// that another save's clean-up removed before the lock was taken is
// replaced by a fresh one.
int tempAnlegen(const std::string &muster, std::string &temp)
{
    for (int versuch = 0; versuch < 8; ++versuch) {
        temp = muster;
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat st {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

mode_t neuerModus(int mode)
{
    if (mode >= 0)
        return static_cast<mode_t>(mode) & 07777;
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

int ersetzen(const std::string &path, std::string_view content, int neu)
{
    // A file-size limit must end in an error, not in the signal.
    static const bool ohneSignal = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)ohneSignal;
    std::string target = path;
    if (char *echt = ::realpath(path.c_str(), nullptr)) {
        target = echt;
        std::free(echt);
    }
    struct stat st {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &st) == 0) {
        // Only a file is replaced: a folder, a device or a FIFO stays.
        if (!S_ISREG(st.st_mode))
            return EISDIR;
        if (::access(target.c_str(), W_OK) != 0)
            return errno;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return errno;
    } else {
        mode = neuerModus(neu);
    }
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    resteEntfernen(dir, name);
    std::string temp;
    const int fd = tempAnlegen((slash == std::string::npos ? std::string() : dir) + "." + name + ".XXXXXX", temp);
    if (fd < 0)
        return errno;
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return aufgeben(fd, temp);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return aufgeben(fd, temp);
    // The lock lives on in a copy of the descriptor until the rename, so
    // that no clean-up takes the file between its checked close and then.
    const int sperre = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (sperre < 0)
        return aufgeben(fd, temp);
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
        return aufgeben(sperre, temp);
    ::close(sperre);
    return 0;
}

} // namespace
} // namespace fileio

int DATEI_ERSETZEN(const std::string &path, std::string_view content, int mode)
{
    const int err = fileio::ersetzen(path, content, mode);
    if (err == EFBIG)
        fileIoStatus = FILEIO_DISK_FULL;
    else if (err == EISDIR)
        fileIoStatus = FILEIO_DENIED;
    else
        SetFileIoStatusFromErrno(err);
    return fileIoStatus;
}

std::optional<std::string> DATEI_ANFANG(const std::string &path, std::size_t grenze)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string puffer(grenze, '\0');
        std::size_t n = 0;
        bool gut = true;
        while (n < puffer.size()) {
            const ssize_t r = ::read(fd, puffer.data() + n, puffer.size() - n);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0) {
                gut = r == 0;
                break;
            }
            n += static_cast<std::size_t>(r);
        }
        if (gut) {
            puffer.resize(n);
            text = std::move(puffer);
        }
    }
    ::close(fd);
    return text;
}
