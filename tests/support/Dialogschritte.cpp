/*
 * Builds the steps that dialog tests script. A wait is an answer that looks once and, if it must
 * go on, scripts a copy of itself for the next turn, so the dialog keeps running in between.
 */
#include "tests/support/Dialogschritte.h"

#include "platform/Pausenmass.h"
#include "platform/Zeit.h"
#include "tests/support/Testfrist.h"

#include <utility>

namespace uitest
{

// At a delay scale of 0.5 it asks for 0.15 / 0.5 = 0.3 s.
Answer ruhen()
{
    // The test's own wait stays real when the link's pauses are shortened.
    return Do([](int) { Delay(0.15 / DelayScale()); });
}

Answer weiter()
{
    return Do([](int) {});
}

namespace
{

struct Wartezug {
    std::function<bool(int)> bedingung;
    std::function<void()> dann;
    std::function<void(int)> zwischendurch;
    double ende;
    void operator()(int p) const
    {
        if (bedingung(p) || Timer() > ende) {
            // Asked a second time, so bedingung must still hold on an immediate repeat; dann runs
            // even after a failure, so that the script can close the dialog.
            EXPECT_TRUE(bedingung(p)) << "waited in vain";
            dann();
            return;
        }
        if (zwischendurch)
            zwischendurch(p);
        ScriptAnswers({Do(*this)});
    }
};

} // namespace

// The deadline counts from this call, when the answer is built, not from its first turn.
Answer wartenBis(std::function<bool(int)> bedingung, std::function<void()> dann, double sekunden,
                 std::function<void(int)> zwischendurch)
{
    return Do(Wartezug{std::move(bedingung), std::move(dann), std::move(zwischendurch),
                       Timer() + TESTFRIST(sekunden)});
}

std::vector<std::string> meldungen()
{
    std::vector<std::string> t;
    for (const ShownWindow &w : ShownWindows())
        if (w.kind >= 0)
            t.push_back(w.text);
    return t;
}

} // namespace uitest
