/*
 * Turns the set of one slot into labelled texts by walking its axes, parameter numbers, both
 * selector settings and the elements, and asking SELECT_PAR_INFO where each value lies. That
 * look-up is given no axis or set, so the walk steers it through the global selection, which
 * SATZ_VON saves first and restores at the end.
 */
#include "tests/support/Satzwerte.h"

#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"

#include <fmt/core.h>

namespace
{

std::string alsText(int typ, const void *p, int laenge)
{
    switch (typ) {
    case TYP_INT:
        return std::to_string(*static_cast<const int *>(p));
    case TYP_DOUBLE:
        // Six significant digits, so 0.1234567 and 0.1234571 both read 0.123457 and compare as
        // equal.
        return fmt::format("{:.6g}", *static_cast<const double *>(p));
    case TYP_ZEICHEN:
        return std::string(1, *static_cast<const char *>(p));
    default:
        // The length keeps the copy inside the field, and c_str() then cuts it at the first NUL,
        // so leftover bytes behind a shorter text make no difference.
        return std::string(static_cast<const char *>(p), static_cast<std::size_t>(laenge)).c_str();
    }
}

void achseAnhaengen(int k, std::vector<std::string> &werte)
{
    for (int i = 7; i < ANZ_PARAMETER; ++i) {
        const int nr = parNummern[i];
        if (SATZ_WAHL(nr) || nr == 183 || nr == 184 || nr >= 300) // the profile transfer's state
            continue;
        for (int s = 0; s < 2; ++s) {
            regParGruppe = drRegParGruppe = s;
            // Parameter 19 is read at elements 0 to 4, the others at element 0.
            for (int e = 0; e < (nr == 19 ? 5 : 1); ++e) {
                int typ = -1, laenge = 0;
                double skala = 0;
                const void *p = SELECT_PAR_INFO(&typ, &laenge, &skala, nr, e);
                if (p != nullptr)
                    werte.push_back(fmt::format("axis {} {}.{}[{}]={}", k, nr, e, s, alsText(typ, p, laenge)));
            }
        }
    }
}

} // namespace

bool SATZ_WAHL(int nr)
{
    return nr == 8 || nr == 21 || nr == 22 || nr == 61 || nr == 71 || nr == 172 || nr == 177 || nr == 182 ||
           nr == 201 || (nr >= 9 && nr <= 17);
}

std::vector<std::string> SATZ_VON(int slot)
{
    std::vector<std::string> werte;
    const int karte = QM4_nummer, aktA = nrAktA, aktAchse = nrAktiveAchse;
    const int reg = regParGruppe, drReg = drRegParGruppe;
    QM4_nummer = slot;
    for (int k = 0; k < anzHwAchsen[slot]; ++k) {
        // Bit k stands for axis k: a mask of 1 skips axis 1, a mask of 3 takes both.
        if ((achsAktiv[slot] & (1 << k)) == 0)
            continue;
        nrAktiveAchse = k;
        nrAktA = NR_NETZ_ACHSE(slot, k, 0);
        achseAnhaengen(k, werte);
    }
    regParGruppe = reg;
    drRegParGruppe = drReg;
    QM4_nummer = karte;
    nrAktA = aktA;
    nrAktiveAchse = aktAchse;
    return werte;
}
