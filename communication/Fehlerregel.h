// What the transfers share: their results beyond the byte layer's, and
// the rule by which a failed step is repeated or given up.
#pragma once

// A network transfer that stopped before its end because a network status
// change is pending on a slave card: the values were not all exchanged.
inline constexpr int UEBERTRAGUNG_UNVOLLSTAENDIG = 7;

// The failure rule of a transfer's steps (opening, each step, closing):
// *zaehler counts failures in a row. At the first the link is
// resynchronised and 1 returned when the step may run again; at the
// second (or when the resynchronisation failed) the link error is shown
// unless the resynchronisation showed its own, and 0 returned: the caller
// gives up and breaks off with KOMM_ABBRUCH_WAHL(3).
int FEHLER_REGEL(int *zaehler, int fehler);

// Keeps the wait cursor's state of entry and puts it back on every way out.
class SanduhrZustand
{
  public:
    SanduhrZustand();
    ~SanduhrZustand();
    SanduhrZustand(const SanduhrZustand &) = delete;
    SanduhrZustand &operator=(const SanduhrZustand &) = delete;

  private:
    int vorher_;
};
