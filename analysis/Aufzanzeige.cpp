// Captions, cursor rows and states of the recording window.
#include "analysis/Aufzanzeige.h"

#include "analysis/Aufzpuffer.h"
#include "analysis/Signalzuordnung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace aufzanzeige
{

namespace
{

// Turns the recorder's shared values and the channel catalogue into what the recording window
// shows: captions, the cursor row, progress texts, the opening transfer state and the number of a
// refusal message. KANAL_TEXT finds a channel's catalogue entry and builds one name from the group
// and ring number, which description and value label share; the other public functions stand
// alone. Scales, signal types and card data are read afresh at each call, so a caption is out of
// date once they change and has to be built again.
constexpr std::size_t TEXT_BREITE = 35;

// Indexes without a range check: the caller must have tested kanal against 0 .. AUFZ_SPALTEN - 1,
// as KANAL_TEXT does.
const AufzTypEintrag &eintrag(const AufzKatalog &katalog, int kanal)
{
    return katalog[static_cast<std::size_t>(STRUCT_INDEX(katalog, sigAufzTyp[static_cast<std::size_t>(kanal)]))];
}

std::string kurzName(int gruppe)
{
    if (gruppe < 0 || gruppe >= ANZ_AUFZ_GRUPPEN)
        return AUFZ_UNBEKANNT;
    return TXT(aufzGruppenNamen[static_cast<std::size_t>(gruppe)].kurz);
}

// The channel's place in its sub-selection ring, counted from 1 ("(2)" for
// the second analog input offered, whatever its number); empty for a group
// without sub-selection.
std::string zusatzNummer(const AufzKatalog &katalog, const AufzTypEintrag &z)
{
    if (z.auswahl < 0)
        return {};
    const std::vector<ZusatzEintrag> ring = ZUSATZ_EINTRAEGE(katalog, z.gruppe);
    // A ring that starts with a negative value counts as no ring, so no number is shown.
    if (ring.empty() || ring.front().wert < 0)
        return {};
    const auto it = std::find_if(ring.begin(), ring.end(), [&](const ZusatzEintrag &e) { return e.wert == z.auswahl; });
    // A sub-selection the ring does not offer: the ring shows its first item.
    const auto index = it == ring.end() ? 0 : it - ring.begin();
    return fmt::format("({})", index + 1);
}

} // namespace

KanalText KANAL_TEXT(const AufzKatalog &katalog, int kanal)
{
    KanalText t;
    // A channel out of range gives four empty strings.
    if (kanal < 0 || kanal >= AUFZ_SPALTEN)
        return t;
    const AufzTypEintrag &z = eintrag(katalog, kanal);
    const std::string name = kurzName(z.gruppe) + zusatzNummer(katalog, z);
    std::string einheit;
    KANAL_EINHEIT(einheit, z.einheitTyp, z.auswahl);
    const double aufl = sigAufzAufl[static_cast<std::size_t>(kanal)];
    // The export takes the unit as the assignment shows it: none for a
    // digital signal, whose value display says 0/1.
    t.einheit = einheit;
    if (einheit.empty()) { // a digital signal
        t.skala = fmt::format("[{:f}/Div]", aufl);
        t.anzeige = name + " [0/1]";
    } else {
        // Takes off the brackets, "[mm]" to "mm", because the scale text puts its own around
        // number and unit. Up to two characters stay as they are.
        const std::string innen = einheit.size() > 2 ? einheit.substr(1, einheit.size() - 2) : einheit;
        t.skala = fmt::format("[{:f} {}/Div]", aufl, innen);
        t.anzeige = name + " " + einheit;
    }
    // The space is given up when name and scale together reach 35 bytes; the text itself is not
    // cut.
    t.beschreibung = name + (name.size() + t.skala.size() < TEXT_BREITE ? " " : "") + t.skala;
    return t;
}

CursorLage CURSOR_LAGE(double zeit, double gesamtZeit, double sTime)
{
    // A NaN would pass through the limits below and reach lround.
    if (!std::isfinite(zeit))
        zeit = 0.0;
    const double zeitJeZeile = gesamtZeit > 0.0 ? gesamtZeit / AUFZ_ZEILEN : 0.0;
    // The lower limit comes last, so a total shorter than one sample gives 0, not a negative time.
    // With a total of 2.0 and a sample time of 0.002, 5.0 becomes 1.998.
    zeit = std::max(std::min(zeit, gesamtZeit - sTime), 0.0);
    const int zeile = zeitJeZeile > 0.0 ? static_cast<int>(std::lround(zeit / zeitJeZeile)) : 0;
    const int z = std::clamp(zeile, 0, AUFZ_ZEILEN - 1);
    return {z, z * zeitJeZeile};
}

std::string FORTSCHRITT_TEXT(int zeilen, int modus)
{
    static constexpr Text3 empfangen = {"{} von {} Zeilen empfangen", "{} of {} rows received",
                                        "{} de {} lignes reçues"};
    static constexpr Text3 laeuft = {" (läuft)", " (running)", " (en cours)"};
    // The language is chosen at run time, hence fmt::runtime; each translation needs both
    // placeholders in this order.
    std::string t = fmt::format(fmt::runtime(TXT(empfangen)), zeilen, AUFZ_ZEILEN);
    if (modus == AUFZ_LESEN_LAEUFT || modus == AUFZ_ANFORDERN)
        t += TXT(laeuft);
    return t;
}

std::string ABBRUCH_TEXT(int zeilen)
{
    static constexpr Text3 text = {"Verbindung abgebrochen: {} Zeilen erhalten",
                                   "Link broke off: {} rows kept", "Liaison interrompue : {} lignes gardées"};
    return fmt::format(fmt::runtime(TXT(text)), zeilen);
}

int ANFANGS_MODUS(int status, int startAn)
{
    switch (status) {
    case 0:
    case -1:
        return AUFZ_BLOCKIERT;
    case 1:
        return AUFZ_RUHE;
    case 2:
        return startAn ? AUFZ_LESEN_LAEUFT : AUFZ_PAUSE;
    case 3:
        return AUFZ_BEENDET;
    default:
        return AUFZ_PAUSE;
    }
}

int AUFZ_VERWEIGERUNG(bool online)
{
    // Without a valid card number the version counts as '0', which leads to refusal 1.
    const char v = QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN ? versionNr[QM4_nummer] : '0';
    if (v < '2')
        return 1;
    if (netzBetrieb)
        return 2;
    if (online && v == '9')
        return 3;
    return 0;
}

} // namespace aufzanzeige
