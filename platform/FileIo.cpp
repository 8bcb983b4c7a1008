#include "platform/FileIo.h"

#include <cerrno>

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
