// A dialog's fields saved for Cancel and put back, the field of a control,
// the active control, and the wait cursor.
#include "parameter/EingabeFenster.h"

#include "parameter/Parinfo.h"

#include <algorithm>

namespace
{

// The rows all tables hold.
std::size_t zeilen(int count, std::size_t a, std::size_t b, std::size_t c)
{
    // A negative count has to become 0 before the cast, which would make it huge and let every
    // table row through. Count 5 with tables of 4, 6 and 6 rows gives 4.
    return count < 0 ? 0 : std::min({static_cast<std::size_t>(count), a, b, c});
}

// Runs f on the rows of ctrl (every row for ctrl -1) until one gives a
// non-zero status; that status, or 0.
template <class F> int jedeZeile(int ctrl, std::span<const int> ctrlIds, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i) {
        // The loop goes on after a match, so a control listed in two rows has both handled; a ctrl
        // found in no row gives status 0 with nothing done.
        if (ctrl != -1 && ctrl != ctrlIds[i]) {
            continue;
        }
        if (int status = f(i); status != 0) {
            return status;
        }
    }
    return 0;
}

} // namespace

int BACKUP_EINGABE(int panel, int ctrl, std::span<ParWert> store, std::span<const int> ctrlIds,
                   std::span<const int> kinds, int count)
{
    const std::size_t n = zeilen(count, store.size(), ctrlIds.size(), kinds.size());
    return jedeZeile(ctrl, ctrlIds, n, [&](std::size_t i) {
        if (kinds[i] == TYP_DOUBLE) {
            return GetCtrlVal(panel, ctrlIds[i], &store[i].d);
        }
        if (kinds[i] == TYP_INT) {
            return GetCtrlVal(panel, ctrlIds[i], &store[i].i);
        }
        // Clears what an earlier save may have left in the row; FELD_RUECKSETZEN passes over these
        // kinds.
        store[i] = ParWert{};
        return 0;
    });
}

int FELD_RUECKSETZEN(int panel, int ctrl, std::span<const ParWert> store, std::span<const int> ctrlIds,
                     std::span<const int> kinds, int count)
{
    const std::size_t n = zeilen(count, store.size(), ctrlIds.size(), kinds.size());
    // Fields are written in table order, so a failing call leaves the rows before it restored and
    // does not try those after it.
    return jedeZeile(ctrl, ctrlIds, n, [&](std::size_t i) {
        if (kinds[i] == TYP_DOUBLE) {
            return SetCtrlVal(panel, ctrlIds[i], store[i].d);
        }
        if (kinds[i] == TYP_INT) {
            return SetCtrlVal(panel, ctrlIds[i], store[i].i);
        }
        return 0;
    });
}

int FELD_INDEX(int, int ctrl, std::span<const int> ctrlIds, int count)
{
    const std::size_t n = zeilen(count, ctrlIds.size(), ctrlIds.size(), ctrlIds.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ctrlIds[i] == ctrl) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TEST_ACTIVE_CTRL(int panel, std::span<const int> ctrlList, int ctrl, int *active, int count)
{
    const int aktiv = GetActiveCtrl(panel);
    if (active) {
        *active = aktiv;
    }
    if (aktiv == ctrl) {
        return 1;
    }
    // ctrl was tested first, so it gives 1 even when ctrlList holds it too.
    return FELD_INDEX(panel, aktiv, ctrlList, count) >= 0 ? -1 : 0;
}

int SANDUHR(int on)
{
    // Any non-zero value becomes 1, or SANDUHR(5) would differ from a state of 1 and call the
    // platform again.
    on = on ? 1 : 0;
    if (GetWaitCursorState() != on) {
        SetWaitCursor(on);
    }
    return 0;
}
