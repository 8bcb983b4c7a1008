// The floor of the line: what a client that does nothing but the bytes
// takes for the same exchange with the same emulated card. A benchmark
// replays the PC's bytes of its byte log and sets each transfer of the
// program beside the same transfer replayed; what lies between the two
// is the program's own time.
#pragma once

#include "emulator/Emulator.h"
#include "tests/support/EmulatorPort.h"

#include <string>
#include <vector>

// One transfer of a byte log: the command that opens it (the first byte
// after MC_ON, else the first byte sent), its first byte from the PC and
// how long until the card's echo of its MC_OFF, on the log's clock; and
// of that the PC's time from each answer of the card to its next bytes.
struct Transfer {
    int befehl = -1;
    double anfang = 0;
    double dauer = 0;
    double pc = 0;
};
std::vector<Transfer> TRANSFERS(const std::vector<emu::LogEntry> &log);

// The PC's bytes of log written to the card again at baud by a client
// that does nothing else: each run of them in one write, then a wait for
// as many bytes as the card answered; a silence of stille or more before
// a run (the program's prescribed pauses) becomes exactly as many whole
// pauses as fit in it, at least one. The
// program's port must be closed meanwhile (both would read the line).
// The replay's byte log, or none when the card answered the replay
// otherwise than the program (a wait that a second ends).
std::vector<emu::LogEntry> NACHSPIELEN(EmulatorPort &link, const std::vector<emu::LogEntry> &log, long baud,
                                       double pause, double stille = 0.4);

// The program's transfers beside the replay's, as lines of text: each
// one's command, its time in the program and replayed, the ratio, the
// PC's share of each, and the time between it and the one before.
std::string BODEN_TABELLE(const std::vector<Transfer> &programm, const std::vector<Transfer> &boden);

// The time from the end of transfer ab - 1 (from the first byte when ab
// is 0) to the end of the last transfer.
inline double SPANNE(const std::vector<Transfer> &t, std::size_t ab)
{
    if (t.empty() || ab >= t.size())
        return 0;
    const double von = ab == 0 ? t.front().anfang : t[ab - 1].anfang + t[ab - 1].dauer;
    return t.back().anfang + t.back().dauer - von;
}
