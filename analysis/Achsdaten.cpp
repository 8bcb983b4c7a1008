// The axis data window's logic: unit texts and the comparison of a new
// set of measured values with what is shown.
#include "analysis/Achsdaten.h"

#include "parameter/Einheiten.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Parwerte.h"

#include <fmt/core.h>

#include <algorithm>

namespace
{
constexpr int KEINE_WEGEINHEIT = 4; // a plain number
}

std::string WEG_EINHEIT_TEXT(int einheit)
{
    if (einheit == KEINE_WEGEINHEIT)
        return "";
    // The lookup may give a null pointer, and a std::string must not be built from one, so that
    // case turns into "?".
    const char *t = WEG_EINHEIT(einheit);
    return t ? t : "?";
}

std::string DRUCK_EINHEIT_TEXT(int einheit)
{
    const char *t = DRUCK_EINHEIT(einheit);
    return t ? t : "?";
}

std::string ACHS_EINHEIT_TEXT(int slot, int achse, int netzAchse)
{
    // All three indexes are checked before any table is read; achse must be 0 or 1.
    if (slot < 0 || slot >= ANZ_KARTEN || achse < 0 || achse > 1 || netzAchse < 0 || netzAchse >= ANZ_NETZACHSEN)
        return "?";
    // The same unit number is looked up in the pressure table when the controller type is '3',
    // otherwise in the path table.
    const int einheit = wegEinheit[static_cast<std::size_t>(netzAchse)];
    if (reglertyp[static_cast<std::size_t>(slot)][static_cast<std::size_t>(achse)] == '3')
        return DRUCK_EINHEIT_TEXT(einheit);
    return WEG_EINHEIT_TEXT(einheit);
}

AchsdatenEinheiten ACHSDATEN_EINHEITEN(int slot, int achse, int netzAchse)
{
    AchsdatenEinheiten e;
    e.position = fmt::format("[{}]", ACHS_EINHEIT_TEXT(slot, achse, netzAchse));
    // A slot out of range counts as having no load-pressure limitation, so anaein is "[V]" while
    // position becomes "[?]".
    const bool lastdruck = slot >= 0 && slot < ANZ_KARTEN && regzufkt[static_cast<std::size_t>(slot)][0] == '1';
    if (!lastdruck)
        e.anaein = "[V]";
    else if (netzAchse < 0 || netzAchse >= ANZ_NETZACHSEN)
        e.anaein = "[?]";
    else
        e.anaein = fmt::format("[{}]", DRUCK_EINHEIT_TEXT(lastDrEinheit[static_cast<std::size_t>(netzAchse)]));
    return e;
}

void AchsdatenStand::leeren()
{
    gezeigt_.fill(0.0);
    ein_.assign(32, '0');
    aus_.assign(32, '0');
    einGedimmt_.assign(32, false);
    ausGedimmt_.assign(32, false);
}

// The stored state is updated along with the list, so the caller has to carry out every returned
// entry or the screen falls behind gezeigt_.
std::vector<AchsdatenAenderung> AchsdatenStand::vergleichen(const std::array<double, ACHSDATEN_WERTE> &werte,
                                                            std::string_view digein, std::string_view digaus,
                                                            int anzEin, int anzAus)
{
    std::vector<AchsdatenAenderung> out;
    for (int i = 0; i < ACHSDATEN_WERTE; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Rounding comes before the comparison so that noise below the step causes no write: with
        // step 0.1, 24.04 and 23.98 both count as 24.0.
        const double r = PARAMETER_RUNDEN(werte[k], achsdatenSchritt[k]);
        if (r != gezeigt_[k]) {
            gezeigt_[k] = r;
            out.push_back({AchsdatenAenderung::Wert, i, r});
        }
    }
    bild(out, AchsdatenAenderung::Eingang, digein, ein_, einGedimmt_, anzEin);
    bild(out, AchsdatenAenderung::Ausgang, digaus, aus_, ausGedimmt_, anzAus);
    return out;
}

// The image is compared as a whole first: an unchanged one touches no lamp.
void AchsdatenStand::bild(std::vector<AchsdatenAenderung> &out, AchsdatenAenderung::Art art, std::string_view neu,
                          std::string &gezeigt, std::vector<bool> &gedimmt, int anzahl)
{
    // The limit of 32 is the length of the stored images and dimming lists.
    const auto n = static_cast<std::size_t>(std::clamp(anzahl, 0, 32));
    const std::string_view alt(gezeigt.data(), n);
    bool gleich = neu.size() >= n && neu.substr(0, n) == alt;
    // Equal digits are not enough: a lamp still dimmed has to pass through the loop below to be
    // undimmed.
    for (std::size_t i = 0; gleich && i < n; ++i)
        gleich = !gedimmt[i];
    if (gleich)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        // A digit beyond the end of the new image keeps its last state and is dimmed. With n = 18
        // and 16 digits received, lamps 16 and 17 are reported once with nurDimmen set; the next
        // full image undims them.
        const bool fehlt = neu.size() < i + 1;
        const bool dimmen = fehlt != gedimmt[i];
        const bool geaendert = !fehlt && neu[i] != gezeigt[i];
        gedimmt[i] = fehlt;
        if (geaendert)
            gezeigt[i] = neu[i];
        if (geaendert || dimmen)
            out.push_back({art, static_cast<int>(i), gezeigt[i] == '1' ? 1.0 : 0.0, fehlt, !geaendert});
    }
}
