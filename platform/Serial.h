// Our RS-232 layer: ports 1..8 on POSIX terminals, raw and 8-bit clean,
// with time-outs by poll() and one process-wide last error that every
// call sets (0 success, negative codes below).
//
// Port n is the device named by the environment variable VEXO_COM<n>,
// else /dev/ttyS<n-1>.
#pragma once

#include "platform/ComPort.h"

#include <string>
#include <string_view>

// The device of port 1..8 (VEXO_COM<n> when set, else /dev/ttyS<n-1>); "" for another number.
std::string ComDevicePath(int port);

// Opens the port. deviceName "" or "COM<n>" takes the device of
// ComDevicePath, anything else is the device path itself. parity 0 none,
// 1 odd, 2 even. Raw: no flow control, no translation, no echo; DTR and RTS
// on; low latency where the driver allows it. The device is claimed for
// this process alone until CloseCom: a second program's open fails
// (COM_ERR_CANNOT_OPEN) and leaves the line as it is. A port already open
// on that device keeps its descriptor and claim and takes the new settings
// (DTR never drops); one whose device went away or that names another is
// opened anew. Both queues start empty. Result 0 or a negative code.
int OpenComConfig(int port, std::string_view deviceName, long baud, int parity, int dataBits, int stopBits,
                  int inQueueSize, int outQueueSize);
int CloseCom(int port);
// Lends the open port to a program this one starts on the same device (the
// flash loader): the claim is given up while the line stays open as it is
// (a modem line stays up); false claims it back. 0 or a negative code.
int LendCom(int port, bool lend);

// 1 when the byte was written, else a negative code.
int ComWrtByte(int port, int byte);
// The bytes written (all of them) or a negative code.
int ComWrt(int port, std::string_view data);

// The next byte 0..255, or a negative code (-99 when none came within the time-out).
int ComRdByte(int port);
// Reads into text up to maxCount bytes or up to the terminator, which is
// consumed but not stored; never consumes a byte beyond it. Result: the
// number of bytes stored. When the terminator did not come within the
// time-out the last error is -99 (text holds what came); reaching maxCount
// first is no error.
int ComRdTerm(int port, std::string &text, int maxCount, int terminator);

// Discard what was received but not read / what was written but not sent.
int FlushInQ(int port);
int FlushOutQ(int port);
// Bytes received and not yet read (also those the layer holds itself).
int GetInQLen(int port);
// The COM_STAT_ bits of the line errors since the last call, or a negative code.
int GetComStat(int port);
// The time-out of every read and write on the port, in seconds; kept when
// the port is closed and opened again. 5 s until set.
int SetComTime(int port, double seconds);

// Bytes received on all ports so far: a loop that polls for events can
// tell that the link answered since its last poll (it had work to do).
unsigned long ComBytesReceived();
// Calls of the layer so far: a loop that called it since its last poll
// for events looks at the link, and a byte may be its next work.
unsigned long ComCalls();
// Seconds of the time-outs that ran out so far (each at the port's time-out
// then in force): what the link's waits cost by its rules, whatever the
// machine's load adds to the answers' way.
double ComTimeoutSeconds();

// For the last failed open: what went wrong and how to mend it (which
// group owns the device and that the user must join it, that the device
// does not exist and how to name another, or which program holds it and
// what to do), in the language 0 German,
// 1 English, 2 French, at most two lines; "" after a successful open.
std::string ComOpenHint(int language);
