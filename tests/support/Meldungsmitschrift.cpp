// The message hook of the tests without windows.
#include "tests/support/Meldungsmitschrift.h"

#include <gtest/gtest.h>

namespace
{

// Kept at file scope because the hook is a plain function without an object; all
// Meldungsmitschrift objects therefore share one record and one script.
std::vector<GezeigteMeldung> meldungen;
std::deque<int> skript;
int notizen = 0; // status notes shown and not yet taken down

// Kinds 0 to 3 are recorded and take the next scripted answer. Kind -1 records a status note and
// returns at once, -2 takes one note down, -3 takes down all of them.
int mitschreiben(int kind, int icon, int, std::string_view title, std::string_view text, int language)
{
    if (kind == -3) {
        notizen = 0;
        return 0;
    }
    // An unknown kind or language is refused before anything is recorded.
    if (kind < -2 || kind > 3 || language < 0 || language > 2)
        return -1;
    if (kind == -2) {
        // Taking down a note when none is open reports -1, and the count never falls below 0.
        if (notizen == 0)
            return -1;
        --notizen;
        return 0;
    }
    meldungen.push_back({kind, icon, std::string(title), std::string(text)});
    if (kind == -1) {
        ++notizen;
        return 0;
    }
    if (skript.empty()) {
        // As a window nothing answers: the test fails rather than pass by Escape.
        ADD_FAILURE() << "unanswered message: " << text;
        return ANTWORT_ESCAPE;
    }
    const int ergebnis = skript.front();
    skript.pop_front();
    return ergebnis;
}

} // namespace

Meldungsmitschrift::Meldungsmitschrift() : vorher_(modellHaken.meldung)
{
    // Cleared before the hook goes in, so nothing from an earlier test is counted.
    leeren();
    modellHaken.meldung = mitschreiben;
}

Meldungsmitschrift::~Meldungsmitschrift()
{
    // Has to come before leeren(), which would empty the script and hide unused answers.
    EXPECT_EQ(offeneAntworten(), 0) << "scripted answers left over";
    modellHaken.meldung = vorher_;
    leeren();
}

void Meldungsmitschrift::antworten(std::vector<int> ergebnisse)
{
    skript.insert(skript.end(), ergebnisse.begin(), ergebnisse.end());
}

int Meldungsmitschrift::offeneAntworten()
{
    return static_cast<int>(skript.size());
}

const std::vector<GezeigteMeldung> &Meldungsmitschrift::gezeigt()
{
    return meldungen;
}

const GezeigteMeldung *Meldungsmitschrift::letzte()
{
    // The pointer holds only until the next message or leeren(), as either may move or destroy the
    // entry.
    return meldungen.empty() ? nullptr : &meldungen.back();
}

int Meldungsmitschrift::offeneNotizen()
{
    return notizen;
}

void Meldungsmitschrift::leeren()
{
    meldungen.clear();
    skript.clear();
    notizen = 0;
}
