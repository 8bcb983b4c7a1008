#include "platform/Serial.h"

#include "platform/Portsperre.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <fmt/core.h>

namespace
{

using Clock = std::chrono::steady_clock;

struct Port {
    int fd = -1;
    std::string device; // the path it was opened by
    double timeout = 5.0;
    // Bytes already read from the device but not yet taken by a caller:
    // lets a read stop exactly at its terminator.
    std::string in;
    std::size_t head = 0;
    serial_icounter_struct counts{};

    std::size_t buffered() const { return in.size() - head; }
};

std::array<Port, COM_MAX_PORT> ports;
int lastError = 0;
unsigned long bytesReceived = 0;
unsigned long calls = 0;
double timeoutSeconds = 0; // time-outs run out, at the time-out then in force

// What the last failed open ran into, for ComOpenHint.
struct OpenFailure {
    int errnum = 0; // 0: the last open succeeded
    int port = 0;
    std::string device;
    PortHolder holder; // of a port another program holds
};
OpenFailure openFailure;

int result(int code)
{
    ++calls;
    lastError = code < 0 ? code : 0;
    return code;
}

// The open port, or nullptr with the last error set.
Port *openPort(int port)
{
    if (port < 1 || port > COM_MAX_PORT) {
        result(COM_ERR_PORT_NUMBER);
        return nullptr;
    }
    Port &p = ports[port - 1];
    if (p.fd < 0) {
        result(COM_ERR_NOT_OPEN);
        return nullptr;
    }
    return &p;
}

Clock::time_point deadlineOf(const Port &p)
{
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(p.timeout));
}

// 1 ready, 0 time-out, COM_ERR_IO when the device failed or went away.
int pollOnce(int fd, short events, int milliseconds)
{
    for (;;) {
        pollfd pfd{fd, events, 0};
        int n = ::poll(&pfd, 1, milliseconds);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return COM_ERR_IO;
        if (n == 0)
            return 0;
        if (pfd.revents & events)
            return 1;
        return COM_ERR_IO; // POLLERR, POLLHUP, POLLNVAL
    }
}

int millisecondsTo(Clock::time_point deadline)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 24 * 3600 * 1000));
}

// 1 ready, 0 time-out (also when the waits were broken), COM_ERR_IO when
// the device failed or went away. An answer that comes at once costs one
// system call; a longer wait is the window layer's, which serves the
// windows and wakes for the device, the deadline or a break, nothing else.
int waitFor(int fd, short events, Clock::time_point deadline)
{
    if (WaitsBroken())
        return 0;
    PaintWhileWaiting();
    constexpr int slice = static_cast<int>(kPaintSlice * 1000);
    if (int r = pollOnce(fd, events, std::min(slice, millisecondsTo(deadline))); r != 0)
        return r;
    while (Clock::now() < deadline) {
        const double until =
            SteadySeconds() + std::chrono::duration<double>(deadline - Clock::now()).count();
        int w = WaitWithWindows(fd, events, until);
        if (w == -1)
            return 0;
        if (w == -2) // no windows: the thread only sleeps
            return pollOnce(fd, events, millisecondsTo(deadline));
        if (w == 1)
            if (int r = pollOnce(fd, events, 0); r != 0)
                return r;
    }
    return pollOnce(fd, events, 0);
}

// Moves whatever the device holds into the port's buffer without waiting.
int readAvailable(Port &p)
{
    if (p.head == p.in.size()) {
        p.in.clear();
        p.head = 0;
    }
    std::array<char, 512> chunk;
    for (;;) {
        ssize_t n = ::read(p.fd, chunk.data(), chunk.size());
        if (n > 0) {
            p.in.append(chunk.data(), static_cast<std::size_t>(n));
            bytesReceived += static_cast<unsigned long>(n);
            // A short read took all the device held: asking again would only
            // cost one more call per answer to learn it is empty.
            if (static_cast<std::size_t>(n) < chunk.size())
                return 0;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return 0;
        return COM_ERR_IO; // end of file (hang-up) or a device error
    }
}

// A wait the user broke off did not run its time-out.
void timeoutRanOut(const Port &p)
{
    if (!WaitsBroken())
        timeoutSeconds += p.timeout;
}

// Makes at least one byte available: 0, COM_ERR_TIMEOUT or COM_ERR_IO.
int awaitByte(Port &p, Clock::time_point deadline)
{
    while (p.buffered() == 0) {
        int w = waitFor(p.fd, POLLIN, deadline);
        if (w == 0) {
            timeoutRanOut(p);
            return COM_ERR_TIMEOUT;
        }
        if (w < 0)
            return w;
        if (int r = readAvailable(p); r < 0)
            return r;
    }
    return 0;
}

int writeAll(Port &p, std::string_view data)
{
    // Once the user broke the waits off nothing more goes to the card: a
    // command or frame begun is not completed behind the press.
    if (WaitsBroken())
        return COM_ERR_TIMEOUT;
    auto deadline = deadlineOf(p);
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(p.fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int w = waitFor(p.fd, POLLOUT, deadline);
            if (w == 0) {
                timeoutRanOut(p);
                return COM_ERR_TIMEOUT;
            }
            if (w < 0)
                return w;
            continue;
        }
        return COM_ERR_IO;
    }
    return static_cast<int>(done);
}

struct BaudEntry {
    long baud;
    speed_t speed;
};
constexpr std::array<BaudEntry, 9> baudTable = {{{1200, B1200},
                                                 {2400, B2400},
                                                 {4800, B4800},
                                                 {9600, B9600},
                                                 {19200, B19200},
                                                 {38400, B38400},
                                                 {57600, B57600},
                                                 {115200, B115200},
                                                 {230400, B230400}}};

bool speedOf(long baud, speed_t &speed)
{
    for (const auto &e : baudTable)
        if (e.baud == baud) {
            speed = e.speed;
            return true;
        }
    return false;
}

// "" and "COM<n>" name the port's own device; anything else is a path.
std::string devicePath(int port, std::string_view deviceName)
{
    if (deviceName.empty() || deviceName == fmt::format("COM{}", port))
        return ComDevicePath(port);
    return std::string(deviceName);
}

int configure(int fd, speed_t speed, int parity, int dataBits, int stopBits)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return -1;
    ::cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    t.c_iflag |= IGNBRK; // a break is no data byte
    constexpr std::array<tcflag_t, 4> sizes = {CS5, CS6, CS7, CS8};
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= sizes[dataBits - 5] | CREAD | CLOCAL;
    if (parity != 0)
        t.c_cflag |= PARENB | (parity == 1 ? PARODD : 0);
    if (stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0)
        return -1;
    return ::tcsetattr(fd, TCSANOW, &t);
}

bool unsupportedIoctl(int err)
{
    return err == ENOTTY || err == EINVAL || err == ENOTSUP;
}

// DTR and RTS on; a pseudo-terminal has no modem lines and says so.
int raiseModemLines(int fd)
{
    int bits = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd, TIOCMBIS, &bits) != 0 && !unsupportedIoctl(errno))
        return -1;
    return 0;
}

// USB adapters otherwise hold each received byte for up to 16 ms, which
// every echo round trip pays; drivers without the setting are left alone.
void requestLowLatency(int fd)
{
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) == 0 && !(ss.flags & ASYNC_LOW_LATENCY)) {
        ss.flags |= ASYNC_LOW_LATENCY;
        (void)::ioctl(fd, TIOCSSERIAL, &ss);
    }
}

// Frame, rate and modem lines set, both queues emptied; false with errno set.
bool setUp(int fd, speed_t speed, int parity, int dataBits, int stopBits)
{
    if (configure(fd, speed, parity, dataBits, stopBits) != 0 || raiseModemLines(fd) != 0)
        return false;
    ::tcflush(fd, TCIOFLUSH);
    return true;
}

// The open descriptor is still the device at path: a device that went away
// (its descriptor hung up) or a path that names another device now is
// opened anew.
bool sameDevice(int fd, const std::string &path)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_rdev == named.st_rdev &&
           open.st_ino == named.st_ino;
}

// fd < 0: the open itself failed (with EBUSY, refused by the terminal's
// exclusive mode); else the device was opened and is closed here.
int openFailed(int port, const std::string &device, int errnum, int fd)
{
    if (fd >= 0)
        ::close(fd);
    openFailure = {errnum, port, device, errnum == EBUSY ? HolderOfPort(device, fd < 0) : PortHolder{}};
    bool missing = errnum == ENOENT || errnum == ENXIO || errnum == ENODEV || errnum == ENOTTY;
    return result(missing ? COM_ERR_NO_PORT : COM_ERR_CANNOT_OPEN);
}

} // namespace

std::string ComDevicePath(int port)
{
    if (port < 1 || port > COM_MAX_PORT)
        return {};
    if (const char *env = std::getenv(fmt::format("VEXO_COM{}", port).c_str()); env && *env)
        return env;
    return fmt::format("/dev/ttyS{}", port - 1);
}

int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits, int stopBits,
                  int inQueueSize, int outQueueSize)
{
    openFailure = {};
    if (port < 1 || port > COM_MAX_PORT)
        return result(COM_ERR_PORT_NUMBER);
    speed_t speed{};
    if (!speedOf(baud, speed))
        return result(COM_ERR_BAUD);
    if (parity < 0 || parity > 2)
        return result(COM_ERR_PARITY);
    if (dataBits < 5 || dataBits > 8)
        return result(COM_ERR_DATA_BITS);
    if (stopBits != 1 && stopBits != 2)
        return result(COM_ERR_STOP_BITS);
    if (inQueueSize < 0)
        return result(COM_ERR_IN_QUEUE);
    if (outQueueSize < 0)
        return result(COM_ERR_OUT_QUEUE);

    Port &p = ports[port - 1];
    std::string device = devicePath(port, deviceName);
    // An open port is set anew in place: a close would drop DTR (the port
    // keeps HUPCL), and a modem that hangs up on it would drop its line.
    if (p.fd >= 0 && sameDevice(p.fd, device) && setUp(p.fd, speed, parity, dataBits, stopBits)) {
        p.in.clear();
        p.head = 0;
        return result(0);
    }
    if (p.fd >= 0)
        CloseCom(port);
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return openFailed(port, device, errno, -1);
    // What is no terminal is refused before any claim: a lock on a file or
    // on /dev/null would only stand in the way of another program opening
    // it, and that one would be told it is in use.
    if (!::isatty(fd))
        return openFailed(port, device, ENOTTY, fd);
    // Claimed before anything is set: a port that another program holds
    // keeps its settings and its queues.
    if (int busy = ClaimPort(fd); busy != 0)
        return openFailed(port, device, busy, fd);
    if (!setUp(fd, speed, parity, dataBits, stopBits)) {
        const int err = errno;
        ReleasePort(fd);
        return openFailed(port, device, err, fd);
    }
    requestLowLatency(fd);

    p.fd = fd;
    p.device = device;
    p.in.clear();
    p.head = 0;
    if (::ioctl(fd, TIOCGICOUNT, &p.counts) != 0)
        p.counts = {};
    return result(0);
}

int CloseCom(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    ReleasePort(p->fd);
    ::close(p->fd);
    p->fd = -1;
    p->in.clear();
    p->head = 0;
    return result(0);
}

int LendCom(int port, bool lend)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    if (lend) {
        ReleasePort(p->fd);
        return result(0);
    }
    return result(ClaimPort(p->fd) == 0 ? 0 : COM_ERR_CANNOT_OPEN);
}

int ComWrtByte(int port, int byte)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    char c = static_cast<char>(static_cast<unsigned char>(byte));
    int n = writeAll(*p, std::string_view(&c, 1));
    return result(n < 0 ? n : 1);
}

int ComWrt(int port, std::string_view data)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    return result(writeAll(*p, data));
}

int ComRdByte(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    if (int r = awaitByte(*p, deadlineOf(*p)); r < 0)
        return result(r);
    return result(static_cast<unsigned char>(p->in[p->head++]));
}

int ComRdTerm(int port, std::string &text, int maxCount, int terminator)
{
    text.clear();
    Port *p = openPort(port);
    if (!p)
        return lastError;
    if (maxCount < 0)
        return result(COM_ERR_PARAMETER);
    auto deadline = deadlineOf(*p);
    const char term = static_cast<char>(static_cast<unsigned char>(terminator));
    while (static_cast<int>(text.size()) < maxCount) {
        if (int r = awaitByte(*p, deadline); r < 0) {
            result(r);
            return static_cast<int>(text.size());
        }
        char c = p->in[p->head++];
        if (c == term)
            break;
        text.push_back(c);
    }
    result(0);
    return static_cast<int>(text.size());
}

int FlushInQ(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    ::tcflush(p->fd, TCIFLUSH);
    p->in.clear();
    p->head = 0;
    return result(0);
}

int FlushOutQ(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    ::tcflush(p->fd, TCOFLUSH);
    return result(0);
}

int GetInQLen(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    if (int r = readAvailable(*p); r < 0)
        return result(r);
    return result(static_cast<int>(p->buffered()));
}

int GetComStat(int port)
{
    Port *p = openPort(port);
    if (!p)
        return lastError;
    serial_icounter_struct now{};
    if (::ioctl(p->fd, TIOCGICOUNT, &now) != 0)
        return result(0);
    int bits = 0;
    if (now.brk != p->counts.brk)
        bits |= COM_STAT_BREAK;
    if (now.frame != p->counts.frame)
        bits |= COM_STAT_FRAMING;
    if (now.overrun != p->counts.overrun || now.buf_overrun != p->counts.buf_overrun)
        bits |= COM_STAT_OVERRUN;
    if (now.parity != p->counts.parity)
        bits |= COM_STAT_PARITY;
    p->counts = now;
    return result(bits);
}

int SetComTime(int port, double seconds)
{
    if (port < 1 || port > COM_MAX_PORT)
        return result(COM_ERR_PORT_NUMBER);
    if (!std::isfinite(seconds) || seconds < 0)
        return result(COM_ERR_PARAMETER);
    ports[port - 1].timeout = seconds;
    return result(0);
}

unsigned long ComBytesReceived()
{
    return bytesReceived;
}

unsigned long ComCalls()
{
    return calls;
}

double ComTimeoutSeconds()
{
    return timeoutSeconds;
}

int ComLastError()
{
    return lastError;
}

void SetComLastError(int code)
{
    lastError = code;
}

std::string ComOpenHint(int language)
{
    if (openFailure.errnum == 0)
        return {};
    if (language < 0 || language > 2)
        language = 0;
    const std::string where = fmt::format("{} (COM{})", openFailure.device, openFailure.port);
    switch (openFailure.errnum) {
    case EACCES:
    case EPERM:
        return AccessDeniedHint(language, where, openFailure.device);
    case ENOENT:
    case ENXIO:
    case ENODEV: {
        constexpr std::array<const char *, 3> missing = {
            "{0} gibt es nicht.\nAndere Schnittstelle: z. B. VEXO_COM{1}=/dev/ttyUSB0 setzen.",
            "{0} does not exist.\nAnother device: set e.g. VEXO_COM{1}=/dev/ttyUSB0.",
            "{0} n'existe pas.\nAutre port : définir p. ex. VEXO_COM{1}=/dev/ttyUSB0."};
        return fmt::format(fmt::runtime(missing[language]), where, openFailure.port);
    }
    case EBUSY:
        return BusyPortHint(language, where, openFailure.holder);
    case ENOTTY:
    case EISDIR: {
        constexpr std::array<const char *, 3> notTty = {"{} ist keine serielle Schnittstelle.",
                                                        "{} is not a serial port.",
                                                        "{} n'est pas un port série."};
        return fmt::format(fmt::runtime(notTty[language]), where);
    }
    default: {
        constexpr std::array<const char *, 3> other = {"{}: Systemfehler: {}", "{}: system error: {}",
                                                       "{} : erreur système : {}"};
        return fmt::format(fmt::runtime(other[language]), where, std::strerror(openFailure.errnum));
    }
    }
}
