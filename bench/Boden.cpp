// The replay of a byte log's PC side against the emulated card, and the
// transfers of a log set beside those of its replay.
#include "bench/Boden.h"

#include "communication/Befehle.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{

using Dir = emu::LogEntry::Dir;
using Clock = std::chrono::steady_clock;

// What the PC wrote between two answers of the card, how many bytes the
// card answered, and how many prescribed pauses went before it.
struct Runde {
    std::string pc;
    std::size_t antwort = 0;
    int pausenDavor = 0;
};

// A silence of stille or more holds as many whole pauses as fit in it, at
// least one: two pauses in a row stay two.
int pausenIn(double silence, double stille, double pause)
{
    // With stille 0.4 and pause 0.5, a silence of 0.3 s gives 0, 0.45 s gives 1 (the quotient
    // truncates to 0 and is raised) and 1.1 s gives 2.
    if (silence < stille)
        return 0;
    return std::max(1, static_cast<int>(silence / pause));
}

std::vector<Runde> runden(const std::vector<emu::LogEntry> &log, double stille, double pause)
{
    std::vector<Runde> r;
    double zuletzt = -1;
    Dir vorher = Dir::Note;
    for (const emu::LogEntry &e : log) {
        if (e.dir == Dir::Note)
            continue;
        // Taken for a card byte too, but used only when the PC speaks: the card's own lateness
        // does not become a pause of the replay.
        const int pausen = zuletzt >= 0 ? pausenIn(e.time - zuletzt, stille, pause) : 0;
        // A pause within the PC's bytes also opens a new round. The one before it then keeps
        // antwort 0, and the replay goes on without waiting for the card.
        if (e.dir == Dir::FromPc && (vorher != Dir::FromPc || pausen > 0))
            r.push_back({{}, 0, pausen});
        zuletzt = e.time;
        vorher = e.dir;
        if (r.empty())
            continue; // the card spoke first: not the PC's
        if (e.dir == Dir::FromPc)
            r.back().pc.push_back(static_cast<char>(e.byte));
        else
            ++r.back().antwort;
    }
    return r;
}

int leitungOeffnen(const std::string &pfad, long baud)
{
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    // Any rate other than 4800 and 19200 is opened at 9600.
    const speed_t s = baud == 4800 ? B4800 : baud == 19200 ? B19200 : B9600;
    ::cfsetispeed(&t, s);
    ::cfsetospeed(&t, s);
    t.c_cflag |= CLOCAL | CREAD;
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// n bytes of the card's answer; false when a second passes without one.
bool antwortLesen(int fd, std::size_t n)
{
    std::array<char, 512> puffer;
    for (std::size_t da = 0; da < n;) {
        pollfd p{fd, POLLIN, 0};
        // The second starts anew with each wait, so a long answer may take longer in all as long
        // as bytes keep coming.
        const int w = ::poll(&p, 1, 1000);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        // Reads no more than is still due, so bytes beyond this answer stay in the line for the
        // next round. For n = 600 the reads ask for at most 512 and then what is left.
        const ssize_t k = ::read(fd, puffer.data(), std::min(puffer.size(), n - da));
        if (k <= 0)
            return false;
        da += static_cast<std::size_t>(k);
    }
    return true;
}

} // namespace

std::vector<Transfer> TRANSFERS(const std::vector<emu::LogEntry> &log)
{
    std::vector<Transfer> t;
    Transfer lauf;
    int zuletztGesendet = -1;
    bool offen = false;
    const emu::LogEntry *vorher = nullptr;
    for (const emu::LogEntry &e : log) {
        if (e.dir == Dir::FromPc) {
            if (!offen)
                lauf = {e.byte, e.time, 0, 0};
            else if (lauf.befehl == MC_ON && zuletztGesendet == MC_ON)
                lauf.befehl = e.byte;
            // Only gaps inside an open transfer count here; the time before its first byte belongs
            // to the gap between transfers, which BODEN_TABELLE works out from anfang and dauer.
            if (offen && vorher && vorher->dir == Dir::ToPc)
                lauf.pc += e.time - vorher->time;
            offen = true;
            zuletztGesendet = e.byte;
        } else if (offen && e.dir == Dir::ToPc && e.byte == MC_OFF && zuletztGesendet == MC_OFF) {
            lauf.dauer = e.time - lauf.anfang;
            t.push_back(lauf);
            offen = false;
            zuletztGesendet = -1;
        }
        if (e.dir != Dir::Note)
            vorher = &e;
    }
    // A transfer still open at the end of the log is left out, as it has no duration.
    return t;
}

std::vector<emu::LogEntry> NACHSPIELEN(EmulatorPort &link, const std::vector<emu::LogEntry> &log, long baud,
                                       double pause, double stille)
{
    // The rounds hold their own copies of the bytes, so the replay no longer needs log once its
    // emulator's log is cleared below.
    const std::vector<Runde> r = runden(log, stille, pause);
    const int fd = leitungOeffnen(link.anschluss(), baud);
    if (fd < 0)
        return {};
    link.emu.clearLog();
    const auto pauseDauer = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pause));
    bool gleich = true;
    auto zuletzt = Clock::now();
    for (const Runde &x : r) {
        // Counted from the end of the last round, not from now, so the loop's own time is not
        // added: two pauses of 0.5 s end 1.0 s after it.
        if (x.pausenDavor > 0)
            std::this_thread::sleep_until(zuletzt + x.pausenDavor * pauseDauer);
        if (::write(fd, x.pc.data(), x.pc.size()) != static_cast<ssize_t>(x.pc.size()) ||
            !antwortLesen(fd, x.antwort)) {
            gleich = false;
            break;
        }
        zuletzt = Clock::now();
    }
    ::close(fd);
    // A replay that broke off gives an empty log instead of a partial one, which would otherwise
    // be set beside the wrong transfers.
    return gleich ? link.emu.log() : std::vector<emu::LogEntry>{};
}

std::string BODEN_TABELLE(const std::vector<Transfer> &programm, const std::vector<Transfer> &boden)
{
    std::string t =
        fmt::format("{:>8} {:>11} {:>9} {:>6} {:>7} {:>12} {:>13} {:>12}\n", "command", "program_ms",
                    "floor_ms", "ratio", "pc_ms", "floor_pc_ms", "gap_before_ms", "floor_gap_ms");
    // Transfers are paired by position; those the longer list has beyond the shorter one are not
    // shown.
    const std::size_t n = std::min(programm.size(), boden.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Transfer &p = programm[i], &b = boden[i];
        // Start minus the end of the one before: a transfer begun at 1.00 s that took 0.20 s,
        // followed by one at 1.25 s, leaves 50 ms. The first has no predecessor and shows 0.
        const double luecke = i > 0 ? p.anfang - programm[i - 1].anfang - programm[i - 1].dauer : 0;
        const double bodenLuecke = i > 0 ? b.anfang - boden[i - 1].anfang - boden[i - 1].dauer : 0;
        t += fmt::format(
            "    0x{:02X} {:>11.1f} {:>9.1f} {:>6.3f} {:>7.2f} {:>12.2f} {:>13.2f} {:>12.2f}{}\n", p.befehl,
            p.dauer * 1000, b.dauer * 1000, b.dauer > 0 ? p.dauer / b.dauer : 0, p.pc * 1000, b.pc * 1000,
            luecke * 1000, bodenLuecke * 1000, p.befehl == b.befehl ? "" : " (replayed otherwise)");
    }
    return t;
}
