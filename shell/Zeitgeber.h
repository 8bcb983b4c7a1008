// The main panel's timer: every tick it polls the network status and then
// the card status, unless the polls are switched off or a transfer holds
// the link.
#pragma once

// Raised by the link layer for the whole of a transfer, including every
// window the transfer opens on the way (its questions and progress
// windows let timer ticks through): no tick starts a poll meanwhile.
inline int abfrageSperre = 0;

// Holds abfrageSperre for its lifetime.
class AbfrageSperre
{
  public:
    AbfrageSperre() { ++abfrageSperre; }
    ~AbfrageSperre() { --abfrageSperre; }
    AbfrageSperre(const AbfrageSperre &) = delete;
    AbfrageSperre &operator=(const AbfrageSperre &) = delete;
};

// 1 when a tick may poll now: polls switched on, no transfer holding the
// link (abfrageSperre, or the phase of an exchange under way) and no poll
// waiting below in one of its own windows.
int ABFRAGE_ERLAUBT();

// Callback of the main panel's timer control.
int TimerCallback(int panel, int control, int event, void *data, int eventData1, int eventData2);
