// The port the byte protocol talks to: the operations of a serial layer
// on port 1..8, with their results and codes, and the one process-wide
// last error they share. The serial layer on terminals (Serial.h) is the
// link's port; tests put an in-memory one in its place.
#pragma once

#include <string>
#include <string_view>

inline constexpr int COM_ERR_SYSTEM = -1;      // unknown system error
inline constexpr int COM_ERR_PORT_NUMBER = -2; // port outside 1..8
inline constexpr int COM_ERR_NOT_OPEN = -3;    // port is not open
inline constexpr int COM_ERR_IO = -4;          // read or write failed (device gone)
inline constexpr int COM_ERR_NO_PORT = -6;     // no such device, or not a terminal
inline constexpr int COM_ERR_CANNOT_OPEN = -7; // permission denied, busy, cannot configure
inline constexpr int COM_ERR_PARAMETER = -13;  // invalid argument
inline constexpr int COM_ERR_BAUD = -14;       // baud rate not supported
inline constexpr int COM_ERR_PARITY = -24;     // parity not 0 none, 1 odd, 2 even
inline constexpr int COM_ERR_DATA_BITS = -34;  // data bits not 5..8
inline constexpr int COM_ERR_STOP_BITS = -44;  // stop bits not 1 or 2
inline constexpr int COM_ERR_TIMEOUT = -99;    // time-out
inline constexpr int COM_ERR_IN_QUEUE = -114;  // input queue size negative
inline constexpr int COM_ERR_OUT_QUEUE = -124; // output queue size negative

inline constexpr int COM_MAX_PORT = 8;

// Line status bits of GetComStat: line errors seen since the last call
// (only drivers that count them report any; a pseudo-terminal never does).
inline constexpr int COM_STAT_BREAK = 0x0010;
inline constexpr int COM_STAT_FRAMING = 0x0020;
inline constexpr int COM_STAT_OVERRUN = 0x0040;
inline constexpr int COM_STAT_PARITY = 0x0080;

// The last error of the layer; callers above it may store their own codes.
int ComLastError();
void SetComLastError(int code);

// Results as the functions of the same names in Serial.h; every call sets the last error.
class ComPort
{
  public:
    virtual ~ComPort() = default;
    virtual int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits,
                              int stopBits, int inQueueSize, int outQueueSize) = 0;
    virtual int CloseCom(int port) = 0;
    virtual int ComWrtByte(int port, int byte) = 0;
    virtual int ComWrt(int port, std::string_view data) = 0;
    virtual int ComRdByte(int port) = 0;
    virtual int ComRdTerm(int port, std::string &text, int maxCount, int terminator) = 0;
    virtual int FlushInQ(int port) = 0;
    virtual int FlushOutQ(int port) = 0;
    virtual int GetInQLen(int port) = 0;
    virtual int GetComStat(int port) = 0;
    virtual int SetComTime(int port, double seconds) = 0;
};

// The port of the link: the serial layer unless another was set.
ComPort &linkPort();
// nullptr puts the serial layer back. The port must outlive its use.
void setLinkPort(ComPort *port);
