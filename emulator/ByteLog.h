// Every byte between PC and card, both ways, with the emulator's notes
// (faults applied, bytes ignored); kept in memory for tests and written
// to a file or standard error when asked.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace emu
{

struct LogEntry {
    enum class Dir { FromPc, ToPc, Note };
    double time = 0.0; // seconds since the emulator started
    Dir dir = Dir::Note;
    int byte = -1; // -1 for a note
    std::string note;
};

// One line: "   0.012345  PC 0xA2", "   0.013386  QM 0xA2", "   0.013400  -- note".
std::string logLine(const LogEntry &entry);

// Not locked: the emulator serialises access.
class ByteLog
{
  public:
    ByteLog() = default;
    ByteLog(const ByteLog &) = delete;
    ByteLog &operator=(const ByteLog &) = delete;
    ~ByteLog() { closeFile(); }

    // 0, or -errno.
    int openFile(const std::string &path);
    void closeFile();
    void setEcho(bool toStderr) { stderr_ = toStderr; }

    void add(LogEntry entry);
    std::vector<LogEntry> entries() const { return {entries_.begin(), entries_.end()}; }
    void clear() { entries_.clear(); }

  private:
    static constexpr std::size_t MAX_ENTRIES = 1'000'000; // a long run keeps the newest
    std::deque<LogEntry> entries_;
    std::FILE *file_ = nullptr;
    bool stderr_ = false;
};

} // namespace emu
