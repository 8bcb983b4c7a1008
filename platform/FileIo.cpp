#include "platform/FileIo.h"

// File status codes and the safe replacement of a file.
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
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

int ersetzen(const std::string &path, std::string_view content)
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
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (::access(target.c_str(), W_OK) != 0)
            return errno;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return errno;
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        mode = 0666 & ~maske;
    }
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = (slash == std::string::npos ? std::string() : dir) + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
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
    if (::close(fd) != 0)
        return aufgeben(-1, temp);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return aufgeben(-1, temp);
    return 0;
}

} // namespace

int DATEI_ERSETZEN(const std::string &path, std::string_view content)
{
    const int err = ersetzen(path, content);
    if (err == EFBIG)
        fileIoStatus = FILEIO_DISK_FULL;
    else if (err == EISDIR)
        fileIoStatus = FILEIO_DENIED;
    else
        SetFileIoStatusFromErrno(err);
    return fileIoStatus;
}
