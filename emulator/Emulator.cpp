/*
 * Answers the bytes a PC sends over a pseudo-terminal as one card or a small network of cards
 * would, at the pace of a real serial line. A worker thread waits for bytes, passes each through
 * fault, baud rate and modem checks to the link, and writes the shaped answers back when their
 * wire time is over. The public methods change or read the same cards, faults, modem and log from
 * other threads, so mutex_ guards that state; it is held for short steps and released during timed
 * waits. start() must succeed before anything is answered, and stop() wakes the worker through a
 * pipe and joins it before descriptors are closed.
 */
#include "emulator/Emulator.h"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <fmt/core.h>

namespace emu
{

namespace
{

// At 9600 baud this makes 10 / 9600 s, about 1.04 ms for each byte.
constexpr int BITS_PER_BYTE = 10; // start bit, 8 data bits, stop bit
// Positions 0 to 15 stand for network IDs and position 16 is set apart, so the text must keep its
// length for the writes in networkConfigOf to stay inside it.
constexpr std::string_view NO_NETWORK_CONFIG = "00000000000000000";

// The configuration a master keeps of its network: itself master, every
// card behind it an active node, synchronism by mean value.
std::string networkConfigOf(const std::vector<int> &ids)
{
    // For the IDs {0, 3} the result has '3' at position 0, '2' at positions 3 and 16, and '0'
    // elsewhere. IDs outside 0 to 15 have no position and are skipped.
    std::string k(NO_NETWORK_CONFIG);
    for (int id : ids)
        if (id >= 0 && id < 16)
            k[static_cast<std::size_t>(id)] = id == ids.front() ? '3' : '2';
    k[16] = '2';
    return k;
}

} // namespace

// Builds one card per network ID, in the given order. That order matters later: cards_[0] is the
// wired card that WIRED, findCard and the node failure handling refer to.
Emulator::Emulator(EmulatorSettings settings) : settings_(std::move(settings))
{
    // At least one card must exist, because findCard(WIRED) reads cards_[0] without a check.
    if (settings_.netzIds.empty())
        settings_.netzIds = {0};
    for (int id : settings_.netzIds) {
        if (!settings_.model) {
            cards_.push_back(std::make_unique<Card>(id));
            continue;
        }
        CardSpec spec = *settings_.model;
        if (settings_.netzIds.size() > 1) { // a network: the wired card is its master
            // True only for the first ID, since each pass adds its card after this test.
            const bool master = cards_.empty();
            spec = networkCard(std::move(spec), master);
            // Tested after networkCard has adapted the spec, so a configuration that is already
            // filled in is kept.
            if (master && spec.networkConfig == NO_NETWORK_CONFIG)
                spec.networkConfig = networkConfigOf(settings_.netzIds);
        }
        cards_.push_back(std::make_unique<ModelCard>(id, std::move(spec)));
    }
    for (auto &card : cards_)
        card->drive.enabled = settings_.profileDrive;
}

// Opens things in order and keeps the first error in r, so that a later step runs only while r is
// 0. A second call while running changes nothing and returns 0.
int Emulator::start()
{
    if (running())
        return 0;
    if (int r = pty_.open(); r != 0)
        return r;
    int r = settings_.link.empty() ? 0 : pty_.link(settings_.link);
    if (r == 0 && !settings_.logFile.empty())
        r = log_.openFile(settings_.logFile);
    // The worker waits on this pipe together with the line, which lets stop() end a wait of any
    // length.
    if (r == 0 && ::pipe2(stopPipe_, O_CLOEXEC) != 0)
        r = -errno;
    if (r != 0) {
        pty_.close();
        return r;
    }
    log_.setEcho(settings_.logToStderr);
    // Protocol state, hang-up count and line schedule start afresh before the thread exists, so
    // nothing of an earlier run delays or changes the first answer. The cards keep their values.
    link_.reset();
    hangUps_ = 0;
    start_ = Clock::now();
    lastReceived_ = start_;
    worker_ = std::thread(&Emulator::run, this);
    return 0;
}

// Does nothing when not running, so the destructor can call it after an explicit stop().
void Emulator::stop()
{
    if (!running())
        return;
    (void)!::write(stopPipe_[1], "x", 1); // stays readable: ends every later wait too
    // The worker still polls the pipe and the pseudo-terminal until it returns, so the join has to
    // come before the closes below.
    worker_.join();
    for (int &fd : stopPipe_) {
        ::close(fd);
        fd = -1;
    }
    pty_.close();
    log_.closeFile();
}

void Emulator::run()
{
    // The card's timing is the wire's: sleeps end when they are due.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::array<unsigned char, 256> buffer;
    for (;;) {
        // Rebuilt on every pass, so each poll uses the descriptors that pty_ reports at that
        // moment.
        std::array<pollfd, 3> fds = {
            {{pty_.master(), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}, {pty_.watch(), POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked before the line, so a stop wins over bytes that are still waiting.
        if (fds[1].revents)
            return;
        if (fds[2].revents) {
            std::lock_guard lock(mutex_);
            hangUpsSeen();
            // Only the watch descriptor reported something, so there is nothing to read yet.
            if (fds[0].revents == 0)
                continue;
        }
        // An event without data, such as a hang-up, stays set and would make poll return at once
        // each time. The 10 ms pause keeps this loop from using a whole processor.
        if (!(fds[0].revents & POLLIN)) {
            if (!pauseUntil(Clock::now() + std::chrono::milliseconds(10)))
                return;
            continue;
        }
        // On an error or an empty read n is not positive, the loop below does not run and control
        // returns to poll.
        ssize_t n = ::read(pty_.master(), buffer.data(), buffer.size());
        // The bytes of one read came at one rate: one look at the line for them all.
        const long pcBaud = n > 0 ? pty_.pcBaud() : 0;
        for (ssize_t i = 0; i < n; ++i)
            if (!handle(buffer[static_cast<std::size_t>(i)], pcBaud))
                return;
    }
}

// One byte from the PC: it takes its wire time to arrive, then the card
// answers after its turnaround, each byte of the answer at the wire rate.
// The line time is kept as a schedule, and an answer is written when its
// last byte would be complete, so that a late wake-up of this thread costs
// one delay per answer, not one per byte.
bool Emulator::handle(int byte, long pcBaud)
{
    const Clock::duration perByte = byteTime(pcBaud);
    // Bytes read together are spread as if they came one after another. With 9600 baud and an idle
    // line, three unanswered bytes read at time T are complete at about T + 1.04, 2.08 and 3.13
    // ms.
    if (perByte.count() > 0)
        lastReceived_ = std::max(Clock::now(), lastReceived_) + perByte;
    // The answer is worked out at once, and send() then holds it back until the byte's wire time
    // and the latency are over.
    std::vector<Wire> wires = answer(byte, pcBaud);
    return wires.empty() || send(wires, perByte.count() > 0 ? lastReceived_ : Clock::now(), perByte);
}

// Passes one byte through the checks in a fixed order: open line, vanish fault, baud rate, silence
// fault, modem, then the link. The first one that stops the byte ends its way. It is logged before
// them all, so the log also shows bytes the card did not hear.
std::vector<Wire> Emulator::answer(int byte, long pcBaud)
{
    std::lock_guard lock(mutex_);
    logByte(LogEntry::Dir::FromPc, byte);
    if (!pty_.isOpen())
        return {};
    if (vanished(settings_.faults, byte)) {
        // Gone as an unplugged adapter is: the device and the line with it.
        note("fault vanish: the card is gone");
        pty_.close();
        return {};
    }
    // A rate of 0 means unknown and counts as matching. The check applies even when pacing is off.
    if (pcBaud != 0 && pcBaud != settings_.cardBaud) {
        note(fmt::format("line differs (PC {} baud, card {}): byte not heard", pcBaud, settings_.cardBaud));
        return {};
    }
    if (silenced(settings_.faults)) {
        note("fault silence: byte not heard");
        return {};
    }
    // When receive() returns false the byte ends at the modem, and its text, if there is one, is
    // the reply. When it returns true the byte goes on to the card.
    if (modem_) {
        std::string text;
        double delay = 0.0;
        if (!modem_->receive(byte, Clock::now(), text, delay))
            return text.empty() ? std::vector<Wire>{} : std::vector<Wire>{Wire{text, delay, "", false}};
    }
    std::vector<Answer> answers;
    link_.receive(byte, answers);
    std::vector<Wire> wires;
    for (const Answer &a : answers) {
        // The pending prefix is offered to each answer until one carries it, then cleared, so a
        // change is announced once.
        Wire w = shapeAnswer(a, settings_.faults, prefix_);
        if (w.prefixSent)
            prefix_ = 0;
        if (!w.note.empty())
            note(w.note);
        wires.push_back(std::move(w));
    }
    return wires;
}

// Writes the answers one after another, each in one piece when its last byte would be complete.
// Returns false only when a wait was cut short by stop().
bool Emulator::send(const std::vector<Wire> &wires, Clock::time_point received, Clock::duration perByte)
{
    Clock::time_point at;
    {
        // The lock covers just the read of the latency; holding it through the waits below would
        // block the public methods.
        std::lock_guard lock(mutex_);
        at = std::max(received, Clock::now()) +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings_.latency));
    }
    for (const Wire &w : wires) {
        at += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(w.delay));
        // If the schedule has fallen behind, wire time counts from now. Three bytes at 9600 baud
        // with no delay or latency are written about 3.13 ms after the request was complete.
        at = std::max(at, Clock::now()) + perByte * static_cast<long>(w.bytes.size());
        if (!pauseUntil(at))
            return false;
        std::lock_guard lock(mutex_);
        const ssize_t n = w.bytes.empty() ? 0 : ::write(pty_.master(), w.bytes.data(), w.bytes.size());
        for (std::size_t i = 0; i < w.bytes.size(); ++i) {
            // The comparison is signed because a failed write gives n = -1, and then every byte
            // must be noted as not sent. After a short write only the rest is.
            if (static_cast<ssize_t>(i) < n)
                logByte(LogEntry::Dir::ToPc, static_cast<unsigned char>(w.bytes[i]));
            else
                note(fmt::format("byte {} not sent: the PC side does not take it", hexByte(w.bytes[i])));
        }
    }
    // The line is taken until the answer ends, so the next byte's wire time cannot start earlier.
    lastReceived_ = std::max(lastReceived_, at);
    return true;
}

// Reads the worker thread's own processor clock. It also gives 0 when that clock cannot be read.
double Emulator::workerCpu()
{
    clockid_t id{};
    timespec t{};
    if (!running() || ::pthread_getcpuclockid(worker_.native_handle(), &id) != 0 || ::clock_gettime(id, &t) != 0)
        return 0.0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A wake-up from a timer comes tens to hundreds of microseconds late on a
// busy machine, and every answer would pay that: the last stretch of a wait
// (at most a quarter of it) is spent watching the clock instead. The sleep
// before it is one call that ends at its time or at stop(), with no lock to
// take again afterwards.
bool Emulator::pauseUntil(Clock::time_point until)
{
    // A 10 ms wait sleeps about 9.8 ms and watches the clock for 0.2 ms; a 0.4 ms wait sleeps 0.3
    // ms and watches for 0.1 ms. If the time is already past, both values are negative, the loop
    // ends at once and the result is true.
    constexpr Clock::duration onTheClock = std::chrono::microseconds(200);
    const Clock::duration spin = std::min(onTheClock, (until - Clock::now()) / 4);
    for (;;) {
        const auto left = until - Clock::now();
        if (left <= spin)
            break;
        const auto sleep = left - spin;
        // The nanosecond field of a timespec must stay below one second, so whole seconds are
        // split off.
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(sleep);
        const timespec t{static_cast<time_t>(s.count()),
                         static_cast<long>(std::chrono::nanoseconds(sleep - s).count())};
        pollfd stop{stopPipe_[0], POLLIN, 0};
        const int n = ::ppoll(&stop, 1, &t, nullptr);
        // A readable pipe means stop(), and a real error ends the wait too. After a timeout or a
        // signal the loop works out the remaining time again.
        if (n > 0 || (n < 0 && errno != EINTR))
            return false;
    }
    while (Clock::now() < until) {
    }
    return true;
}

// At the rate the PC side set (the card answers only when it is its own).
Emulator::Clock::duration Emulator::byteTime(long pcBaud) const
{
    // Takes mutex_, which is not recursive, so callers must not hold it.
    std::lock_guard lock(mutex_);
    long baud = pcBaud;
    if (baud == 0)
        baud = settings_.cardBaud;
    // Zero means no pacing; this also keeps a rate of 0 or less out of the division.
    if (!settings_.pace || baud <= 0)
        return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(BITS_PER_BYTE) / double(baud)));
}

// Callers hold mutex_, as for logByte. The -1 fills the byte field, since a note has no byte.
void Emulator::note(std::string text)
{
    log_.add({std::chrono::duration<double>(Clock::now() - start_).count(), LogEntry::Dir::Note, -1,
              std::move(text)});
}

void Emulator::logByte(LogEntry::Dir dir, int byte)
{
    log_.add({std::chrono::duration<double>(Clock::now() - start_).count(), dir, byte, {}});
}

// Call it with mutex_ held and drop the pointer with the lock, because setCard can replace the
// card. With duplicate network IDs the first card is found; an unknown ID gives null.
Card *Emulator::findCard(int node) const
{
    if (node == WIRED)
        return cards_[0].get();
    for (const auto &c : cards_)
        if (c->netzId == node)
            return c.get();
    return nullptr;
}

bool Emulator::setValue(int node, int axis, int command, int code, std::string text)
{
    return withCard(node, [&](Card &c) { c.set(axis, command, code, std::move(text)); });
}

// nullopt also stands for a node that does not exist.
std::optional<std::string> Emulator::value(int node, int axis, int command, int code) const
{
    std::lock_guard lock(mutex_);
    const Card *c = findCard(node);
    return c ? c->stored(axis, command, code) : std::nullopt;
}

bool Emulator::setGroupCount(int node, int axis, int command, int count)
{
    return withCard(node, [&](Card &c) { c.setCount(axis, command, count); });
}

// Replaces the whole block kept for this request byte.
bool Emulator::setBlock(int node, int requestByte, std::vector<std::string> texts)
{
    return withCard(node, [&](Card &c) { c.blocks[requestByte] = std::move(texts); });
}

// Turns the slot into its code and stores it where setValue would.
bool Emulator::setMeasured(int node, int axis, int command, int slot, std::string text)
{
    return withCard(node, [&](Card &c) { c.set(axis, command, measuredByte(slot), std::move(text)); });
}

bool Emulator::setCheckValue(int node, std::string text)
{
    // Four entries are written, two axes by two commands, so the text is copied each time and not
    // moved.
    return withCard(node, [&](Card &c) {
        for (int axis = 0; axis < 2; ++axis)
            for (int command : {MEASURE_COMMAND, DIAGNOSIS_COMMAND})
                c.set(axis, command, measuredByte(0), text);
    });
}

// Both axes answer the card's status words; a change is announced.
bool Emulator::setStatusWord(int node, int Card::*word, int slot, int prefix, int status)
{
    // The comparison must come before the assignment, or no change would be seen. The pending
    // prefix is shared by the whole line, so a change on a card behind the master is announced as
    // well.
    return withCard(node, [&](Card &c) {
        if (c.*word != status)
            announce(prefix);
        c.*word = status;
        for (int axis = 0; axis < 2; ++axis)
            c.set(axis, MEASURE_COMMAND, measuredByte(slot), std::to_string(status));
    });
}

bool Emulator::setNetworkStatus(int node, int status)
{
    return setStatusWord(node, &Card::networkStatus, 20, 0x12, status);
}

bool Emulator::setCardStatus(int node, int status)
{
    return setStatusWord(node, &Card::cardStatus, 21, 0x13, status);
}

// The master reports the failure of the lowest failed node.
bool Emulator::setNodeAnswering(int node, bool answering, int networkStatus)
{
    int status = 0;
    {
        // The lock ends with this block because setNetworkStatus takes it again, and locking
        // mutex_ twice in one thread would deadlock.
        std::lock_guard lock(mutex_);
        Card *c = node == WIRED ? nullptr : findCard(node);
        // The wired card is refused under its network ID as well as under WIRED.
        if (!c || c == cards_[0].get())
            return false;
        c->answering = answering;
        if (answering)
            failedNodes_.erase(node);
        else
            failedNodes_[node] = networkStatus;
        // The map is sorted by network ID, so its first entry is the lowest failed node. If node 3
        // fails with status 5 and node 2 with 7, the master shows 7; once node 2 recovers it shows
        // 5, and after node 3 it shows 0.
        status = failedNodes_.empty() ? 0 : failedNodes_.begin()->second;
    }
    return setNetworkStatus(WIRED, status);
}

bool Emulator::failNode(int node, int networkStatus)
{
    return setNodeAnswering(node, false, networkStatus);
}

bool Emulator::recoverNode(int node)
{
    return setNodeAnswering(node, true, 0);
}

bool Emulator::setBlockNumbers(int node, int requestByte, std::vector<std::optional<long long>> values)
{
    // Missing values become "$" in place, so later numbers keep their positions in the block.
    std::vector<std::string> texts;
    for (const auto &v : values)
        texts.push_back(v ? compactNumber(*v) : "$");
    return setBlock(node, requestByte, std::move(texts));
}

bool Emulator::setRecording(int node, Recording recording)
{
    // Armed here whatever the caller passed.
    recording.armed = true;
    return withCard(node, [&](Card &c) { c.recording = std::move(recording); });
}

std::optional<Recording> Emulator::recording(int node) const
{
    std::lock_guard lock(mutex_);
    const Card *c = findCard(node);
    return c ? std::optional<Recording>(c->recording) : std::nullopt;
}

// A second kind of change before the first was announced: both.
void Emulator::announce(int prefix)
{
    // 0x12 after 0x12 stays 0x12, while 0x13 after 0x12 gives 0x14. From 0x14 both kinds lead to
    // 0x14 again. Callers hold mutex_.
    prefix_ = prefix_ == 0 || prefix_ == prefix ? prefix : 0x14;
}

// The card passed in must not be null. It replaces the first card with the same network ID, which
// is destroyed with its values; without a match the new card is destroyed and the result is false.
// The profileDrive setting is applied in the constructor only, so the new card keeps its own
// drive.enabled.
bool Emulator::setCard(std::unique_ptr<Card> card)
{
    std::lock_guard lock(mutex_);
    for (auto &c : cards_)
        if (c->netzId == card->netzId) {
            c = std::move(card);
            return true;
        }
    return false;
}

int Emulator::addressedNode() const
{
    std::lock_guard lock(mutex_);
    return link_.addressedNode();
}

std::string Emulator::protocolState() const
{
    std::lock_guard lock(mutex_);
    return std::string(link_.stateName());
}

// Replaces the table together with its hit counts, which live in the entries.
void Emulator::setFaults(std::vector<Fault> faults)
{
    std::lock_guard lock(mutex_);
    settings_.faults = std::move(faults);
}

void Emulator::addFault(Fault fault)
{
    std::lock_guard lock(mutex_);
    // Added at the end, so the indexes used with faultHits stay valid for earlier entries.
    settings_.faults.push_back(fault);
}

int Emulator::faultHits(std::size_t index) const
{
    std::lock_guard lock(mutex_);
    return index < settings_.faults.size() ? settings_.faults[index].hits : 0;
}

// Overwrites a pending announcement, where announce() would merge the two.
void Emulator::setStatusPrefix(int byte)
{
    std::lock_guard lock(mutex_);
    prefix_ = byte;
}

// The old modem is discarded first, so its line and dialled number do not carry over to the new
// one.
void Emulator::setModem(std::optional<ModemSettings> settings)
{
    std::lock_guard lock(mutex_);
    modem_.reset();
    if (settings)
        modem_.emplace(*settings);
}

bool Emulator::dropModemLine()
{
    std::lock_guard lock(mutex_);
    if (!modem_ || !modem_->lineUp())
        return false;
    const std::string text = modem_->dropLine();
    // Written straight from the calling thread, outside the pacing and latency of send(). If the
    // write fails, n is -1 and no byte is logged.
    const ssize_t n = text.empty() ? 0 : ::write(pty_.master(), text.data(), text.size());
    for (ssize_t i = 0; i < n; ++i)
        logByte(LogEntry::Dir::ToPc, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
    note("modem: line dropped");
    return true;
}

std::string Emulator::modemDialled() const
{
    std::lock_guard lock(mutex_);
    return modem_ ? modem_->dialled() : std::string();
}

bool Emulator::modemLineUp()
{
    std::lock_guard lock(mutex_);
    // Takes in a close by the PC that the worker may not have handled yet, so the line is not
    // reported up after a hang-up.
    hangUpsSeen();
    return modem_ && modem_->lineUp();
}

int Emulator::pcHangUps()
{
    std::lock_guard lock(mutex_);
    return hangUpsSeen();
}

// Compares the total count of closes with the last one seen, so whichever caller comes first
// handles a close and later ones find nothing new. Several closes between two looks give one note.
int Emulator::hangUpsSeen()
{
    const int jetzt = pty_.pcHangUps();
    if (jetzt == hangUps_)
        return jetzt;
    hangUps_ = jetzt;
    note("the PC closed its end of the line (DTR fell)");
    if (modem_ && modem_->dtrFell())
        note("modem: DTR fell, line dropped");
    return jetzt;
}

// Takes effect from the next byte answered, both for the rate check and, when the PC's rate is
// unknown, for the pacing.
void Emulator::setCardBaud(long baud)
{
    std::lock_guard lock(mutex_);
    settings_.cardBaud = baud;
}

void Emulator::setPacing(bool pace)
{
    std::lock_guard lock(mutex_);
    settings_.pace = pace;
}

// send() reads this once per request, so an answer already being timed keeps the old value.
void Emulator::setLatency(double seconds)
{
    std::lock_guard lock(mutex_);
    settings_.latency = seconds;
}

// Returns a copy, so callers can go through it while the worker adds entries.
std::vector<LogEntry> Emulator::log() const
{
    std::lock_guard lock(mutex_);
    return log_.entries();
}

std::string Emulator::logText() const
{
    std::string text;
    // log() takes and releases the lock, and the lines are formatted from its copy without holding
    // up the worker.
    for (const LogEntry &e : log())
        text += logLine(e) + '\n';
    return text;
}

// Asked only for the two byte directions, so the -1 of a note does not get into the result.
std::string Emulator::bytesOf(LogEntry::Dir dir) const
{
    std::string bytes;
    for (const LogEntry &e : log())
        if (e.dir == dir)
            bytes.push_back(static_cast<char>(e.byte));
    return bytes;
}

std::string Emulator::fromPc() const
{
    return bytesOf(LogEntry::Dir::FromPc);
}

std::string Emulator::toPc() const
{
    return bytesOf(LogEntry::Dir::ToPc);
}

// fromPc() and toPc() are filtered from this log, so they start empty again too.
void Emulator::clearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

} // namespace emu
