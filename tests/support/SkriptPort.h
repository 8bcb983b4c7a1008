// An in-memory port in the link's place: a scripted card answers every
// byte the PC writes at once, nothing waits, and all that was written and
// flushed is kept for the test to compare exactly.
#pragma once

#include "platform/ComPort.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class SkriptPort final : public ComPort
{
  public:
    // The card's answer to one byte, given how often it was written before.
    using Karte = std::function<std::string(int byte, int vorher)>;

    // Puts itself in the link's place with the link globals at the test
    // values (slot 0 current and on line, no network, no trace, statuses at
    // start) and port 1 open; the card echoes every byte until told otherwise.
    SkriptPort();
    ~SkriptPort() override;
    SkriptPort(const SkriptPort &) = delete;
    SkriptPort &operator=(const SkriptPort &) = delete;

    static std::string echo(int byte, int) { return std::string(1, static_cast<char>(byte)); }
    Karte karte = echo;

    std::string geschrieben; // every byte the PC wrote, in order
    std::string ablauf;      // O open, C close, I/U input/output flush, in order
    std::string eingang;     // what the PC has still to read
    int geschriebenZahl(int byte) const;
    int geleert() const; // input flushes so far

    int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits,
                      int stopBits, int inQueueSize, int outQueueSize) override;
    int CloseCom(int port) override;
    int ComWrtByte(int port, int byte) override;
    int ComWrt(int port, std::string_view data) override;
    int ComRdByte(int port) override;
    int ComRdTerm(int port, std::string &text, int maxCount, int terminator) override;
    int FlushInQ(int port) override;
    int FlushOutQ(int port) override;
    int GetInQLen(int port) override;
    int GetComStat(int port) override;
    int SetComTime(int port, double seconds) override;

  private:
    int ergebnis(int code);
    bool offen_ = false;
    std::map<int, int> anzahl_;
};

// A read card: echoes every byte; 0xF0 after marker and byte code answers
// with the text stored for that code and a TAB (none when absent: silence).
SkriptPort::Karte LESEKARTE(std::map<int, std::string> texte);
// The same by the frame's command (the byte after MC_ON) and byte code.
SkriptPort::Karte RAHMENKARTE(std::map<std::pair<int, int>, std::string> texte);
