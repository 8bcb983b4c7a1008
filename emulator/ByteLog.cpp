/*
 * Turns log entries into fixed-width lines and passes each to up to two sinks, the open file and
 * standard error, before keeping it in a bounded queue.
 */
#include "emulator/ByteLog.h"

#include <cerrno>

#include <fmt/core.h>

namespace emu
{

std::string logLine(const LogEntry &e)
{
    switch (e.dir) {
    case LogEntry::Dir::FromPc:
        return fmt::format("{:12.6f}  PC 0x{:02X}", e.time, e.byte & 0xFF);
    case LogEntry::Dir::ToPc:
        return fmt::format("{:12.6f}  QM 0x{:02X}", e.time, e.byte & 0xFF);
    case LogEntry::Dir::Note:
        break;
    }
    return fmt::format("{:12.6f}  -- {}", e.time, e.note);
}

int ByteLog::openFile(const std::string &path)
{
    closeFile();
    file_ = std::fopen(path.c_str(), "w");
    // errno is read straight after fopen, before another call can overwrite it.
    return file_ ? 0 : -errno;
}

void ByteLog::closeFile()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

void ByteLog::add(LogEntry entry)
{
    if (file_ || stderr_) {
        std::string line = logLine(entry);
        if (file_) {
            std::fprintf(file_, "%s\n", line.c_str());
            // Flushed per line, so that the file is complete up to the last entry even if the
            // process dies.
            std::fflush(file_);
        }
        if (stderr_)
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The oldest entry makes room before the new one goes in, so the queue stays within
    // MAX_ENTRIES.
    if (entries_.size() >= MAX_ENTRIES)
        entries_.pop_front();
    entries_.push_back(std::move(entry));
}

} // namespace emu
