// Graph mouse events into the values the profile generator reads.
#include "platform/Ui.h"
#include "platform/UiGraph.h"
#include "dialogs/Grafikmaus.h"

#include <gtest/gtest.h>

namespace
{

TEST(Grafikmaus, EventsAndHeldKeysGiveTheEditingAction)
{
    struct Fall {
        int klickVorher, event, tasten;
        int mausEventNachher, mausKlickNachher;
    };
    const Fall faelle[] = {
        {EV_LEFT_DOUBLE_CLICK, EV_COMMIT, 0, 1, 1000},          // a commit after a left double click
        {EV_LEFT_DOUBLE_CLICK, EV_COMMIT, KEYS_CTRL, 1, 1000},  // the double click wins over Ctrl
        {3, EV_COMMIT, 0, 1, 1},                                // a plain commit
        {3, EV_COMMIT, KEYS_ALT, 1, 3},                         // with Alt the action stays
        {0, EV_RIGHT_CLICK, KEYS_CTRL, 5, 0},                   // right click with Ctrl
        {0, EV_RIGHT_DOUBLE_CLICK, KEYS_SHIFT, 6, 6},           // Shift does not count
        {0, EV_LEFT_CLICK, 0, 3, 3},
        {7, EV_KEYPRESS, 0, 42, 7},                             // any other event changes nothing
    };
    for (const Fall &f : faelle) {
        mausEvent = 42;
        mausKlick = f.klickVorher;
        MAUS_EVENTS(f.event, f.tasten);
        EXPECT_EQ(mausEvent, f.mausEventNachher) << "event " << f.event << " keys " << f.tasten;
        EXPECT_EQ(mausKlick, f.mausKlickNachher) << "event " << f.event << " keys " << f.tasten;
    }
}

} // namespace
