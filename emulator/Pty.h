// A pseudo-terminal, raw on both sides: the emulator holds the master and
// keeps one slave descriptor open itself, so that the PC side can close and
// reopen its end (resynchronisation, baud scan) without losing the line.
// Where a serial line's DTR falls, the PC's last descriptor of the slave
// closes: that is watched and counted as a hang-up of the PC's end.
#pragma once

#include <string>

namespace emu
{

class Pty
{
  public:
    Pty() = default;
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;
    ~Pty() { close(); }

    // 0, or -errno.
    int open();
    void close();
    bool isOpen() const { return master_ >= 0; }

    int master() const { return master_; }
    const std::string &slavePath() const { return slavePath_; }

    // The baud rate the PC side set on its end; 0 unknown. (A
    // pseudo-terminal refuses parity and other frame sizes, so the rate is
    // all that can differ.)
    long pcBaud() const;

    // Puts a symbolic link to the slave at path (an old link there is
    // replaced, any other file is not); 0 or -errno. Removed by close().
    int link(const std::string &path);
    const std::string &linkPath() const { return link_; }

    // Readable when the PC opened or closed the slave (-1 while closed).
    int watch() const { return watch_; }
    // Takes what the watch saw; the hang-ups of the PC's end so far (each
    // close of its last descriptor, which also ends an exclusive mode the
    // PC left). Not for two threads at once.
    int pcHangUps();

  private:
    int master_ = -1;
    int slave_ = -1;
    int watch_ = -1;
    int pcOpen_ = 0; // the PC's descriptors of the slave
    int hangUps_ = 0;
    std::string slavePath_;
    std::string link_;
};

// Numeric baud rate of a termios speed; 0 for one not in the table.
long baudOfSpeed(unsigned speed);

} // namespace emu
