// The messages the model and the link ask for, taken down without a
// window: while a Meldungsmitschrift lives, every MELDUNGS_FENSTER call is
// recorded and answered from a script (an unanswered one fails the test
// and is answered as by Escape), and the status notes still standing are
// counted.
#pragma once

#include "parameter/Modellhaken.h"

#include <deque>
#include <string>
#include <vector>

struct GezeigteMeldung {
    int kind = 0; // -1 a status note
    int icon = 0;
    std::string title, text;
};

class Meldungsmitschrift
{
  public:
    Meldungsmitschrift();
    ~Meldungsmitschrift();
    Meldungsmitschrift(const Meldungsmitschrift &) = delete;
    Meldungsmitschrift &operator=(const Meldungsmitschrift &) = delete;

    // Results of MELDUNGS_FENSTER for the next messages (not notes), in order.
    static void antworten(std::vector<int> ergebnisse);
    static int offeneAntworten();
    static const std::vector<GezeigteMeldung> &gezeigt();
    // The newest message or note, or nullptr.
    static const GezeigteMeldung *letzte();
    static int offeneNotizen();
    static void leeren();

  private:
    decltype(Modellhaken::meldung) vorher_;
};

// The result of the OK button, of No, and of Escape.
inline constexpr int ANTWORT_OK = 2;
inline constexpr int ANTWORT_NEIN = 1;
inline constexpr int ANTWORT_ESCAPE = 0;
