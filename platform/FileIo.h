// Status of the last formatted file operation: one process-wide value that
// the file functions set and the file-error note reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum FileIoStatus : int {
    FILEIO_OK = 0,
    FILEIO_NOT_FOUND = 1,
    FILEIO_GENERAL = 2,
    FILEIO_BAD_HANDLE = 3,
    FILEIO_NO_MEMORY = 4,
    FILEIO_EXISTS = 5,
    FILEIO_DENIED = 6,
    FILEIO_BAD_ARGUMENT = 7,
    FILEIO_TOO_MANY_OPEN = 8,
    FILEIO_DISK_FULL = 9,
    FILEIO_NAME_TOO_LONG = 10,
};

inline int fileIoStatus = FILEIO_OK;

inline int GetFmtIOError()
{
    return fileIoStatus;
}

// The status for an errno value (0 for 0).
int FileIoStatusFromErrno(int err);

// Sets the status after a file operation from its errno (0: success).
inline void SetFileIoStatusFromErrno(int err)
{
    fileIoStatus = FileIoStatusFromErrno(err);
}

// Replaces the file at path by content without ever leaving it half
// written: the content goes into a new file in the same folder, every
// write, the flush to disk and the close are checked, and only then is it
// renamed over the target. A target that is a folder or write-protected
// is refused before anything is written. FILEIO_OK, or the status of the
// failure (the target is then untouched and no temporary file is left).
// A new file gets mode (0666 less the umask when mode is -1), an existing
// one keeps its own. Temporary files of earlier saves of the same target
// that a kill left behind are removed; one that a running save holds stays.
int DATEI_ERSETZEN(const std::string &path, std::string_view content, int mode = -1);

// The first `grenze` bytes of the file at path, when it is a regular file
// that can be read; nothing is opened that could block (a FIFO, a device),
// so that whatever sits at a path of outside input neither blocks nor
// fills the memory. Read `grenze` + 1 bytes to tell a file that is longer.
std::optional<std::string> DATEI_ANFANG(const std::string &path, std::size_t grenze);
