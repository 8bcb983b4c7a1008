// The guard of the sends after a Cancel, and what the byte protocol asks
// of it.
#pragma once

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
