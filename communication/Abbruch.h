// Taking cards off line after a transfer was given up, and at start-up.
#pragma once

// Breaks off after a failure, then redraws the status line. how: 0 all
// cards, port closed; 1 all cards (a modem line is kept); 2 on a connected
// network only the current card, else all; 3 on a connected network all
// when the current card is the master or the link timed out, else only the
// current card, otherwise all. 0; -1 for another how (only the fieldbus
// lists are then cleared).
int KOMM_ABBRUCH_WAHL(int how);

// Resets the link state: 1 the current card, 0 all cards and the port
// closed, 2 all cards with the port left open.
void KOMM_ABBRUCH(int how);

// The sends that follow a transfer the user cancelled: the card may be
// gone and the user waits for the Cancel. For the life of the guard no
// exchange is repeated, resynchronised or reported as a link failure, and
// until the card has answered a command within it no wait lasts longer
// than the link's normal time-out.
class NachAbbruch
{
  public:
    NachAbbruch();
    ~NachAbbruch();
    NachAbbruch(const NachAbbruch &) = delete;
    NachAbbruch &operator=(const NachAbbruch &) = delete;

  private:
    double timeout_;
    bool vorher_;
    bool antwortVorher_;
};
// Whether a NachAbbruch guard is alive.
bool NACH_ABBRUCH();
// The time-out a command may wait for its echo, given the one it would
// have: within a guard, before the card answered, the normal one at most.
double NACH_ABBRUCH_ZEIT(double sekunden);
// The card echoed a command: it is there.
void NACH_ABBRUCH_ANTWORT();
