/*
 * Opens a pseudo-terminal pair, makes the slave raw and watches its path with inotify. open must
 * succeed before link, because the link points at slavePath_; close releases the descriptors and
 * the link, and open begins with it, so a reopen also drops an earlier link. pcHangUps drains the
 * watch and keeps the count of the PC's descriptors from one call to the next.
 */
#include "emulator/Pty.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace emu
{

namespace
{

// The B constants are codes rather than rates on Linux, hence a table.
struct SpeedEntry {
    speed_t speed;
    long baud;
};

constexpr std::array<SpeedEntry, 12> speedTable = {{{B300, 300},
                                                    {B600, 600},
                                                    {B1200, 1200},
                                                    {B2400, 2400},
                                                    {B4800, 4800},
                                                    {B9600, 9600},
                                                    {B19200, 19200},
                                                    {B38400, 38400},
                                                    {B57600, 57600},
                                                    {B115200, 115200},
                                                    {B230400, 230400},
                                                    {B460800, 460800}}};

int makeRaw(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return -errno;
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver. The 9600 set next is
    // what pcBaud reports until the PC sets its own rate.
    t.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    return ::tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : -errno;
}

} // namespace

long baudOfSpeed(unsigned speed)
{
    for (const auto &e : speedTable)
        if (e.speed == speed)
            return e.baud;
    return 0;
}

int Pty::open()
{
    close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return -errno;
    std::array<char, 128> name{};
    // Holds the first failure; the later steps run only while it is 0, and close() at the end
    // releases whatever was opened.
    int err = 0;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name.data(), name.size()) != 0)
        err = -errno;
    if (err == 0) {
        slavePath_ = name.data();
        // O_NOCTTY keeps the terminal from becoming the controlling one of the emulator.
        slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        err = slave_ < 0 ? -errno : makeRaw(slave_);
    }
    if (err == 0 && ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
        err = -errno;
    // Set after the own descriptor opened: only the PC's opens are seen.
    if (err == 0 && (watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) < 0)
        err = -errno;
    if (err == 0 && ::inotify_add_watch(watch_, slavePath_.c_str(), IN_OPEN | IN_CLOSE) < 0)
        err = -errno;
    pcOpen_ = hangUps_ = 0;
    if (err != 0)
        close();
    return err;
}

void Pty::close()
{
    if (!link_.empty()) {
        std::array<char, PATH_MAX> target{};
        ssize_t n = ::readlink(link_.c_str(), target.data(), target.size() - 1);
        // readlink does not terminate its result, so n bounds the text. The link is removed only
        // while it still names this slave; one that has since been pointed elsewhere stays.
        if (n > 0 && std::string(target.data(), static_cast<std::size_t>(n)) == slavePath_)
            ::unlink(link_.c_str());
        link_.clear();
    }
    if (watch_ >= 0)
        ::close(watch_);
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // The -1 values make a second close harmless, which matters because open and the destructor
    // call it as well.
    slave_ = master_ = watch_ = -1;
    slavePath_.clear();
}

long Pty::pcBaud() const
{
    // The settings belong to the terminal, not to a descriptor, so the emulator's own slave
    // descriptor shows the rate the PC set.
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0)
        return 0;
    return baudOfSpeed(::cfgetospeed(&t));
}

int Pty::pcHangUps()
{
    // Events come in order; an open and a close alternate while the PC
    // holds one descriptor at a time, so none is merged with the one before.
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        // The watch does not block: once its events are used up the read fails and the count is
        // returned, as it is with no watch.
        const ssize_t n = watch_ < 0 ? -1 : ::read(watch_, buffer.data(), buffer.size());
        if (n <= 0)
            return hangUps_;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer.data() + at);
            if (e->mask & IN_OPEN)
                ++pcOpen_;
            // Two opens followed by two closes take pcOpen_ through 1, 2, 1, 0 and count one
            // hang-up. The test for > 0 keeps an unmatched close from making it negative.
            if ((e->mask & IN_CLOSE) && pcOpen_ > 0 && --pcOpen_ == 0) {
                ++hangUps_;
                // A serial line forgets the exclusive mode at its last close,
                // a pseudo-terminal does not while its master is open: a PC
                // program killed while it held the line would lock out the next.
                (void)::ioctl(slave_, TIOCNXCL);
            }
            // One read may return several events of different length, as each can carry a name of
            // len bytes.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

int Pty::link(const std::string &path)
{
    struct stat st {
    };
    // lstat looks at the link itself, so a link whose target is gone is still found and replaced.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            return -EEXIST;
        if (::unlink(path.c_str()) != 0)
            return -errno;
    }
    if (::symlink(slavePath_.c_str(), path.c_str()) != 0)
        return -errno;
    // Kept only after success, so close() does not touch a path where no link was made.
    link_ = path;
    return 0;
}

} // namespace emu
