// Mouse events of the editing graphs.
#include "dialogs/Grafikmaus.h"

#include "platform/Ui.h"
#include "platform/UiGraph.h"

// Sorts the platform's events into the two stored values. An event other than a commit or one of
// the four clicks changes neither, so the last action stands until the next one.
void MAUS_EVENTS(int event, int tasten)
{
    const bool strgOderAlt = (tasten & (KEYS_CTRL | KEYS_ALT)) != 0;
    switch (event) {
    case EV_COMMIT:
        mausEvent = EV_COMMIT;
        // mausKlick still holds the previous action here. A left double click and its commit give
        // 4, then 1000; the next commit gives 1, or leaves 1000 while Ctrl or Alt is held.
        if (mausKlick == EV_LEFT_DOUBLE_CLICK)
            mausKlick = 1000;
        else if (!strgOderAlt)
            mausKlick = 1;
        return;
    case EV_LEFT_CLICK:
    case EV_LEFT_DOUBLE_CLICK:
    case EV_RIGHT_CLICK:
    case EV_RIGHT_DOUBLE_CLICK:
        mausEvent = event;
        mausKlick = strgOderAlt ? 0 : event;
        return;
    default:
        return;
    }
}

int Grafik(int panel, int control, int event, void *, int, int)
{
    GraphMouse maus;
    // Where the platform cannot tell the keys, neither counts as held.
    const int tasten = GraphLastMouse(panel, control, &maus) >= 0 ? maus.keys : 0;
    MAUS_EVENTS(event, tasten);
    return 0;
}
