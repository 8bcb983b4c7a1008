// The card emulator: plays one directly wired card, or a master card with
// up to 15 more cards behind it, on a pseudo-terminal. Runs on its own
// thread; every public function may be called from another thread while
// it runs.
//
//   emu::Emulator e({.pace = false});
//   e.start();                         // e.devicePath() is the port to open
//   e.setValue(0, 0, 0xD2, 0x21, "1.5");
//   e.addFault({.kind = emu::FaultKind::NoEcho, .byte = 0xA2});
//   ...                                // talk to it through the serial layer
//   e.log();                           // every byte both ways
//   e.stop();
#pragma once

#include "emulator/ByteLog.h"
#include "emulator/Card.h"
#include "emulator/Fault.h"
#include "emulator/Link.h"
#include "emulator/ModelCard.h"
#include "emulator/Modem.h"
#include "emulator/Pty.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace emu
{

struct EmulatorSettings {
    std::string link;               // a symbolic link to the pseudo-terminal; "" none
    // Network IDs: the wired card first, then the cards behind it. In a
    // network the wired model card is master and keeps the configuration
    // of these IDs unless its spec names one.
    std::vector<int> netzIds = {0};
    std::optional<CardSpec> model;  // every card a card of that generation; none: generic cards
    long cardBaud = 9600;           // the card's rate; it hears nothing at another one
    bool pace = true;               // bytes take their wire time at the card's rate
    double latency = 0.0;           // seconds from a request to the start of its answer
    std::vector<Fault> faults;
    std::string logFile; // "" none
    bool logToStderr = false;
    // The cards run their motion profiles (ProfileDrive) as the card's
    // firmware does; off, they answer those values from their images.
    bool profileDrive = false;
};

class Emulator
{
  public:
    static constexpr int WIRED = -1; // the directly wired card, whatever its network ID

    explicit Emulator(EmulatorSettings settings = {});
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;
    ~Emulator() { stop(); }

    // Opens the pseudo-terminal (and the link and log file) and starts
    // answering; 0, or -errno.
    int start();
    void stop();
    bool running() const { return worker_.joinable(); }
    // The processor time the answering thread used so far, in seconds (0 when stopped).
    double workerCpu();

    const std::string &devicePath() const { return pty_.slavePath(); }
    const std::string &linkPath() const { return pty_.linkPath(); }

    // The parameter images (node: a network ID or WIRED; false when there is no such card).
    bool setValue(int node, int axis, int command, int code, std::string text);
    std::optional<std::string> value(int node, int axis, int command, int code) const;
    bool setGroupCount(int node, int axis, int command, int count);
    bool setBlock(int node, int requestByte, std::vector<std::string> texts);

    // Measured values (command 0xE0 or 0xE1) by slot, and the check value
    // slot 0 answers (1998 unless set) under both commands and axes.
    bool setMeasured(int node, int axis, int command, int slot, std::string text);
    bool setCheckValue(int node, std::string text);
    // The status words of slots 20 and 21; a change is announced by the
    // prefix 0x12 (network), 0x13 (card) or 0x14 (both) before the next
    // command echo.
    bool setNetworkStatus(int node, int status);
    bool setCardStatus(int node, int status);
    // A card behind the master fails: it answers nothing relayed to it
    // until it recovers, and meanwhile the master's network status word
    // holds networkStatus (announced like any change). recoverNode: it
    // answers again, and once no card is failed the master reports 0.
    // false for the wired card or a network ID that is not there.
    bool failNode(int node, int networkStatus);
    bool recoverNode(int node);
    // A block of compact numbers; nullopt is answered "$" (no value).
    bool setBlockNumbers(int node, int requestByte, std::vector<std::optional<long long>> values);
    // The recording memory (armed) and how far the PC has taken it.
    bool setRecording(int node, Recording recording);
    std::optional<Recording> recording(int node) const;
    // Puts a card model of a later generation in place of the card with its network ID.
    bool setCard(std::unique_ptr<Card> card);
    // Runs f(Card &) under the emulator's lock.
    template <class F> bool withCard(int node, F &&f)
    {
        std::lock_guard lock(mutex_);
        Card *c = findCard(node);
        if (c)
            f(*c);
        return c != nullptr;
    }
    int addressedNode() const;
    std::string protocolState() const;

    // The fault table; faultHits tells how often entry i struck.
    void setFaults(std::vector<Fault> faults);
    void addFault(Fault fault);
    void clearFaults() { setFaults({}); }
    int faultHits(std::size_t index) const;
    // Sends 0x12, 0x13 or 0x14 once, before the next command echo (0: none).
    void setStatusPrefix(int byte);

    // A modem in front of the card (nullopt: the card is wired directly).
    void setModem(std::optional<ModemSettings> settings);
    // The modem's line drops while connected; false when there was none.
    bool dropModemLine();
    // What the last dial asked for ("T0W711" ...), "" none; whether the line is up.
    std::string modemDialled() const;
    bool modemLineUp();
    // Times the PC closed the last descriptor of its end of the line (where
    // a serial line's DTR falls, and a modem in front drops its line).
    int pcHangUps();

    void setCardBaud(long baud);
    void setPacing(bool pace);
    void setLatency(double seconds);

    std::vector<LogEntry> log() const;
    // Now on the clock of the log: seconds since the emulator started.
    double logTime() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    std::string logText() const;
    std::string fromPc() const; // the bytes received, in order
    std::string toPc() const;   // the bytes sent, in order
    void clearLog();

  private:
    using Clock = std::chrono::steady_clock;

    void run();
    // pcBaud: the rate the PC side set when the byte was read (0 unknown).
    bool handle(int byte, long pcBaud);
    std::vector<Wire> answer(int byte, long pcBaud);
    bool send(const std::vector<Wire> &wires, Clock::time_point received, Clock::duration perByte);
    // false when stop() came first.
    bool pauseUntil(Clock::time_point until);
    Clock::duration byteTime(long pcBaud) const;
    bool setStatusWord(int node, int Card::*word, int slot, int prefix, int status);
    bool setNodeAnswering(int node, bool answering, int networkStatus);
    void announce(int prefix);
    // Under the lock: takes the PC's closes; a modem hangs up on them.
    int hangUpsSeen();
    void note(std::string text);
    void logByte(LogEntry::Dir dir, int byte);
    std::string bytesOf(LogEntry::Dir dir) const;
    Card *findCard(int node) const;

    EmulatorSettings settings_;
    Pty pty_;
    std::vector<std::unique_ptr<Card>> cards_;
    Link link_{cards_};
    int prefix_ = 0;
    std::optional<Modem> modem_;
    int hangUps_ = 0;
    std::map<int, int> failedNodes_; // network ID -> the network status its failure gives
    ByteLog log_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastReceived_{};

    mutable std::mutex mutex_;
    std::thread worker_;
    int stopPipe_[2] = {-1, -1};
};

} // namespace emu
