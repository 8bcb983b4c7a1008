// What the transfers share: their results beyond the byte layer's, and
// the rule by which a failed step is repeated or given up.
#pragma once

#include <functional>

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

// A step's result that ends it without the rule: the step has reported
// (and broken off) by itself, or its failure is not one to repeat.
inline constexpr int SCHRITT_ENDE = -100000;
// No break-off by the rule: the caller breaks off where its order wants it.
inline constexpr int KEIN_ABBRUCH = -1;

// How a transfer's steps differ under the rule; the defaults serve most.
struct Regelart {
    int abbruchWahl = 3;             // given up: KOMM_ABBRUCH_WAHL(abbruchWahl), or KEIN_ABBRUCH
    bool netzwechselGibtAuf = false; // a pending network change gives up at once, unresynchronised
    bool offlineEndet = false;       // a card the resynchronisation took off line ends the step
};

enum class Regelende {
    Erledigt,   // the step returned 0
    Aufgegeben, // the rule gave up (and broke off as the Regelart says)
    Offline,    // offlineEndet: the card went off line in the resynchronisation
    Beendet,    // the step returned SCHRITT_ENDE
};

// The retry of every transfer: runs schritt until it returns 0, each
// failure under FEHLER_REGEL with *zaehler (nullptr: a counter of its own).
// The counter is left as it is on success: the caller clears it where its
// row of failures ends (a step done), so a frame may share it with the steps.
Regelende UNTER_FEHLER_REGEL(int *zaehler, const Regelart &art, const std::function<int()> &schritt);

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
