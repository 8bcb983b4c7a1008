// Bounded look-ups of the unit tables.
#include "parameter/Einheiten.h"

#include "parameter/Parwerte.h"

namespace
{
template <class T, std::size_t N> const T *eintrag(const std::array<T, N> &tabelle, int i)
{
    // The sign is tested before the cast, since -1 as std::size_t would be a huge number; N comes
    // from the table's type, so a longer table needs no change here.
    return (i >= 0 && static_cast<std::size_t>(i) < N) ? &tabelle[static_cast<std::size_t>(i)] : nullptr;
}
} // namespace

const char *WEG_EINHEIT(int i)
{
    const Text3 *t = eintrag(txtWegEinheit, i);
    return t ? TXT(*t) : nullptr;
}

const char *DRUCK_EINHEIT(int i)
{
    const char *const *t = eintrag(txtDruckEinheit, i);
    return t ? *t : nullptr;
}

const char *SIGTYP_EINHEIT(int t)
{
    const char *const *e = eintrag(txtSigTypEinheit, t);
    return e ? *e : nullptr;
}

const char *ACHS_EINHEIT(int slot, int achse, int netzAchse)
{
    // These three indexes are used below and so checked first; the unit index is left to the
    // look-ups, where 5 gives kN on a '3' controller but null as a path unit.
    if (slot < 0 || slot >= ANZ_KARTEN || achse < 0 || achse > 1 || netzAchse < 0 ||
        netzAchse >= ANZ_NETZACHSEN) {
        return nullptr;
    }
    int einheit = wegEinheit[static_cast<std::size_t>(netzAchse)];
    return reglertyp[static_cast<std::size_t>(slot)][static_cast<std::size_t>(achse)] == '3'
               ? DRUCK_EINHEIT(einheit)
               : WEG_EINHEIT(einheit);
}
