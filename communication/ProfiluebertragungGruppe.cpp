// The profile group P as the group read stores it: the profile and
// sequence numbers, the processing code and one sequence into the
// transfer buffer `sequenz`. The profile's axis (position 1) stays that of
// the store.
#include "communication/Leseschritt.h"
#include "parameter/Parinfo.h"
#include "profiles/Profilspeicher.h"

#include <fmt/core.h>

namespace
{

constexpr double TAUSENDSTEL = 0.001;
using A = Art;

// Positions 5..8 scale with the axis of the profile stored from position
// 2 just before; a profile outside 0..15 has no axis, so they stay as
// they were.
constexpr Feld felderP[] = {{2, 182, A::Ganzzahl},
                            {3, 183, A::Ganzzahl},
                            {4, 184, A::Ganzzahl},
                            {5, 185, A::Real, 0, TAUSENDSTEL},
                            {6, 186, A::Real, 0, TAUSENDSTEL},
                            {7, 187, A::Real, 0, TAUSENDSTEL},
                            {8, 188, A::Real, 0, TAUSENDSTEL},
                            {9, 189, A::Real},
                            {10, 190, A::Ganzzahl}};

} // namespace

int PROFIL_GRUPPE_LESEN(Leseschritt &s)
{
    ganzLesen(s, 10);
    if (const int r = schrittLesen(s); r != 0)
        return r;
    leseSpur("\nParameter=wert[5..8]*istAufl[profilAchse[profilNr]]");
    felderSpeichern(felderP);
    if (profilNr >= 0 && profilNr < ANZ_PROFILE)
        leseSpur(fmt::format("\nprofilAchse[profilNr]={}", profilAchse[profilNr]));
    return 0;
}
