// Who may use a serial device and who holds it. The exclusive claim of an
// open device is made as the system's serial programs make it: a lock on
// the device (which every second program sees, root too, and which names
// its holder) and the terminal's exclusive mode (which refuses a second
// open to a user who is not root). It is given up on close and on the
// process's ends that it sees itself (exit, every signal it can catch
// whose default ends it, crashes too).
#pragma once

#include <string>

// Claims the device of fd for this process: 0, or EBUSY when another
// program holds it (nothing about the line is changed then).
int ClaimPort(int fd);
// Gives the claim of fd up; called before fd is closed.
void ReleasePort(int fd);

// Who holds the device at path, as far as this user may see it: the
// process of the lock on it, else another process with it open. When
// none does although the terminal's exclusive mode refused the open
// (modeRefused), a pseudo-terminal still has the mode of a program that
// ended without giving it up (killed by SIGKILL): it keeps the mode as
// long as its other side is open, and only its provider's end or an
// administrator lifts it.
struct PortHolder {
    long pid = 0; // 0: not known
    std::string program;
    std::string user;
    bool modeLeft = false; // no program: a pseudo-terminal's mode left behind
};
PortHolder HolderOfPort(const std::string &path, bool modeRefused);

// The hint for a device the user may not open: the group to join, or
// that only an administrator can grant it; where as for BusyPortHint.
std::string AccessDeniedHint(int language, const std::string &where, const std::string &device);

// The name of user uid, else its number.
std::string UserName(unsigned uid);

// The hint for a port another program holds: who holds it (where it is
// known, or that none does) and what to do, in language 0 German,
// 1 English, 2 French; where is the device and port ("/dev/ttyUSB0
// (COM1)"). Two lines.
std::string BusyPortHint(int language, const std::string &where, const PortHolder &holder);
