// What the card benchmarks share: a model card on the emulator and the
// program's link to it, the line's round trips and pauses counted from
// the emulator's byte log, the wire time of bytes, a thread's processor
// time, and a main for a display-less platform.
#pragma once

#include "emulator/Emulator.h"
#include "tests/support/EmulatorPort.h"

#include <string>
#include <vector>

// Start, 8 data, stop: the port is opened 8N1.
inline constexpr int BENCH_BITS = 10;

// A model card of type typ (newest level) paced at baud. The card
// answers at once after the last byte of a request at the wire rate: a
// card's answer is its own, no test set-up adds to it.
emu::EmulatorSettings BENCHKARTE(const char *typ, long baud);

// The link globals as at start against the emulated card with a 1 s
// time-out, the card in slot 0 identified as spec with both axes, its
// scale factors and status polls allowed, the line at baud.
void BENCH_VERBINDEN(const EmulatorPort &link, const emu::CardSpec &spec, long baud);

// Runs on the byte log: each run of bytes from the PC that a run of the
// card's answers follows is a round trip; a silence of the line at least
// stille long is a pause. pcZeit: the time the PC took from the card's
// last answer to its next byte, pauses included: the program's share of
// the line's time, which the card's own lateness is not.
struct Leitung {
    int rundreisen = 0;
    int pausen = 0;
    double bytes = 0;
    double pcZeit = 0;
};
Leitung LEITUNG(const std::vector<emu::LogEntry> &log, double stille = 0.4);

// The byte log cut into the transfers of the link (each ends with the
// card's echo of MC_OFF) and summed by the command byte that opens them
// (the first byte after MC_ON, else the first byte sent): how many
// transfers, their bytes, round trips and pauses, in order of appearance.
struct Abschnitt {
    int befehl = -1;
    int anzahl = 0;
    Leitung leitung;
};
std::vector<Abschnitt> ABSCHNITTE(const std::vector<emu::LogEntry> &log, double stille = 0.4);

// The table of ABSCHNITTE as lines of text.
std::string ABSCHNITT_TABELLE(const std::vector<Abschnitt> &abschnitte);

// The wire time of bytes at baud.
inline double DRAHTZEIT(double bytes, long baud)
{
    return bytes * BENCH_BITS / double(baud);
}

// The processor time of the calling thread, in seconds.
double THREAD_CPU();
// How often the calling thread went to sleep so far (each sleep ends in a
// wake-up, which costs the machine's own processor time).
long THREAD_SLEEPS();

// What one echoed byte of the bare serial layer costs the thread (the port
// opened, the card back to idle after), in seconds; 0 when the card did not
// answer. Each costs one sleep of the thread.
double LINK_JE_RUNDREISE(EmulatorPort &link);

// What a window untouched for a while cost its thread: processor time in
// percent of one core and its sleeps per second; the line's round trips
// per second meanwhile and the emulator's processor time.
struct Leerlauf {
    double cpuProzent = 0;
    double schlaefeJeS = 0;
    double rundreisenJeS = 0;
    double emuCpuProzent = 0;
};

// Runs fenster (a window's own loop) on line against the card of link (or
// off line, online false: then no round trip may come),
// with the main panel's status poll ticking every 2 s; from vorlauf seconds
// after its loop first waits for the user (the scripted answers given
// before taken) dauer seconds are measured, untouched as in the program
// (no scripted answer is given meanwhile); then presses the button named
// taste on the top pop-up. Ends the run with a message when the window
// cannot be measured: answers of the script left before the measure, no
// round trip with the card in it, a window that ends early, never waits
// for the user or does not take the press.
Leerlauf LEERLAUF(void (*fenster)(), const char *taste, double dauer, EmulatorPort &link,
                  double vorlauf = 0.5, bool online = true);

// Google Benchmark's main with a display-less platform and a runtime
// folder of the program's own.
int BENCH_MAIN(int argc, char **argv);
