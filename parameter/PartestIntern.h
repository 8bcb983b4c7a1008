// What the validation tests share: the current slot, the walk over its
// axes and the way a finding is shown.
#pragma once

#include "parameter/Meldungen.h"
#include "parameter/Texte.h"

#include <string>
#include <string_view>
#include <vector>

// Controller type of the profile controller.
inline constexpr int TYP_PROFIL = 10;

// The current slot, or -1 when `QM4_nummer` is none.
int partestSlot();

// The controlled axes of the slot: `achsAnzahl`, at most the two a card has.
int partestAchsen(int slot);

// Network axis of axis a of the current slot, -1 when it has none.
int partestNetzAchse(int a);

// Calls f(a, n) for each controlled axis a of the current slot that has a
// network axis n, until f returns true; the bound is read before each
// axis, so an axis that went away is not visited.
template <class F> void partestJedeAchse(F f)
{
    int slot = partestSlot();
    if (slot < 0) {
        return;
    }
    for (int a = 0; a < partestAchsen(slot); ++a) {
        int n = partestNetzAchse(a);
        if (n >= 0 && f(a, n)) {
            return;
        }
    }
}

// A value the limit check corrected, named as the user reads it.
struct Korrektur {
    std::string name; // the parameter, with its set or channel where it has several
    std::string alt, neu;
    std::string bereich; // "min ... max"
};

// While it lives, the limit check lists every named value it corrects.
class KorrekturenMerken
{
  public:
    explicit KorrekturenMerken(std::vector<Korrektur> &ziel);
    ~KorrekturenMerken();
    KorrekturenMerken(const KorrekturenMerken &) = delete;
    KorrekturenMerken &operator=(const KorrekturenMerken &) = delete;
    static inline std::vector<Korrektur> *liste = nullptr;

  private:
    std::vector<Korrektur> *vorher_;
};

// Shows text in the language `sprache`; the window's answer.
int BEFUND_ZEIGEN(int kind, int icon, int escAllowed, std::string_view title, std::string_view text);
inline int BEFUND_ZEIGEN(int kind, int icon, int escAllowed, std::string_view title, const Text3 &text)
{
    return BEFUND_ZEIGEN(kind, icon, escAllowed, title, std::string_view(TXT(text)));
}

// The most lines a message text may have.
inline constexpr int MELDUNG_ZEILEN = 3;

// text with zeile below it where the message window has room for one more
// line; text alone where it has not.
std::string MIT_ZEILE(std::string_view text, std::string_view zeile);
