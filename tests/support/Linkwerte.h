// The link globals at the values the link tests start from, whatever port
// they run on.
#pragma once

// Port 1 at 9600 baud with the time-out given, slot 0 current and on line,
// no modem, no network, no trace, statuses at start, every value text
// marked not received. Opens nothing.
void LINKWERTE_SETZEN(double timeout);
