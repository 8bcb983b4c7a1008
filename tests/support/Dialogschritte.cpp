#include "tests/support/Dialogschritte.h"

#include "platform/Pausenmass.h"
#include "platform/Zeit.h"

namespace uitest
{

Answer ruhen()
{
    // The test's own wait stays real when the link's pauses are shortened.
    return Do([](int) { Delay(0.15 / DelayScale()); });
}

Answer weiter()
{
    return Do([](int) {});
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
