// Value text tables and their look-up for the current selection.
#include "parameter/Parwerttexte.h"

#include "parameter/Parinfo.h"
#include "parameter/Texte.h"

#include <array>
#include <span>

#include <fmt/core.h>

namespace
{

constexpr std::array<Text3, 2> txtJaNein = {{{"Nein", "No", "Non"}, {"Ja", "Yes", "Oui"}}};
constexpr std::array<Text3, 2> txtAusEin = {{{"Aus", "Off", "Hors service"}, {"Ein", "On", "En service"}}};
constexpr std::array<Text3, 3> txtVentilTyp = {{
    {"Proportionalventil", "Proportional valve", "Valve proportionelle"},
    {"Ventilschnittstelle (-/+10V)", "Valve interface (-/+10V)", "Interface à valve (-/+10V)"},
    {"Proportional-Regelventil", "High response proportional valve", "Valve proportionelle Hte-Réponse"},
}};
// The position in the table is the stored signal type code, so entries must keep their order.
// Codes 4 to 9 are the voltage and current signals, the range IST_AUFLOESUNG takes as analog.
constexpr std::array<const char *, 15> txtSigTyp = {
    "Incremental", "SSI Gray/24 Bit", "SSI Binary/24 Bit", "Start/Stop",      "0-5 VDC",
    "0-10 VDC",    "+/-5 VDC",        "+/-10 VDC",         "0-20 mA",         "4-20 mA",
    "Profile",     "SSI Gray/13 Bit", "SSI Gray/25 Bit",   "SSI Binary/13 Bit", "SSI Binary/25 Bit"};
constexpr std::array<const char *, 5> txtWegEinheit = {"m", "mm", "in", "°", "1"};
constexpr std::array<const char *, 6> txtDruckEinheit = {"bar", "mbar", "Pa", "psi", "N", "kN"};
constexpr std::array<Text3, 2> txtDruckIstGruppe = {{
    {"Druck-Istwert Eingang 1", "Actual pressure input 1", "Entrée pression réelle 1"},
    {"Druck-Istwert Eingang 2", "Actual pressure input 2", "Entrée pression réelle 2"},
}};
constexpr std::array<Text3, 2> txtDruckMessart = {
    {{"Diff. Sensor", "diff. sensor", "capteur diff."}, {"2 Sensoren", "2 sensors", "2 capteurs"}}};
constexpr std::array<Text3, 2> txtRegelDifferenz = {
    {{"negativ", "negative", "négative"}, {"positiv", "positive", "positive"}}};
constexpr std::array<Text3, 2> txtMessArt = {{{"absolut", "absolute", "absolu"}, {"relativ", "relative", "relatif"}}};
constexpr std::array<Text3, 2> txtInvertiert = {
    {{"nicht invertiert", "not invert", "non inversée"}, {"invertiert", "invert", "inversée"}}};
constexpr std::array<Text3, 3> txtEingangDigital = {
    {{"WegEin1", "DigIn1", "EntrDig1"}, {"WegEin2", "DigIn2", "EntrDig2"}, {"Profil", "Profile", "Profil"}}};
constexpr Text3 txtAnalogEingang = {"AnaEin", "AnaIn", "EntrAna"};
// The trailing blank separates the word from the number that achsText appends: refArt 0 gives
// "choice 1" in English.
constexpr Text3 txtAuswahl = {"auswahl ", "choice ", "choix "};
constexpr const char *UNBEKANNT = "?";

// N comes from the table, so the range check follows when entries are added. Callers with a code
// stored as a digit character pass it minus '0'; a blank then gives 32 - 48 = -16 and so "?".
template <std::size_t N> std::string ausTabelle(const std::array<Text3, N> &t, int code)
{
    return code >= 0 && code < static_cast<int>(N) ? TXT(t[static_cast<std::size_t>(code)]) : UNBEKANNT;
}

template <std::size_t N> std::string ausListe(const std::array<const char *, N> &t, int code)
{
    return code >= 0 && code < static_cast<int>(N) ? t[static_cast<std::size_t>(code)] : UNBEKANNT;
}

// Hands f the current network axis only when it is within 0..ANZ_NETZACHSEN-1, so achsText can
// index the axis arrays without a check of its own; -1 says that f was not called.
template <class F> int beiAchse(const F &f)
{
    return nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN ? f(nrAktA) : -1;
}

// Reduces a set selector to a valid index for the two pressure sets: 1 stays 1, and 0, -1 or 7
// give 0.
int satz(int s)
{
    return s == 1 ? 1 : 0;
}

// The text of an axis parameter; true when parNr is one.
bool achsText(std::string &out, int parNr, int a, int slot)
{
    const int achse = nrAktiveAchse == 1 ? 1 : 0;
    switch (parNr) {
    case 31: out = ausTabelle(txtVentilTyp, ventiltyp[a] - '0'); return true;
    case 43: out = ausTabelle(txtJaNein, joystKabelTe[a] - '0'); return true;
    case 51:
        // The controller type decides which table the unit code belongs to: code 0 is "bar" for
        // type '3' and "m" otherwise, code 5 is "kN" or "?". The type is read by slot and card
        // axis but the code by network axis a, so both selections must name the same axis.
        out = reglertyp[slot][achse] == '3' ? ausListe(txtDruckEinheit, wegEinheit[a])
                                             : ausListe(txtWegEinheit, wegEinheit[a]);
        return true;
    case 52: out = ausListe(txtSigTyp, sollSigTyp[a]); return true;
    case 56: out = ausListe(txtSigTyp, istSigTyp[a]); return true;
    case 53: EINGANG_BEZEICHNUNG(out, sollBenEing[a]); return true;
    case 57: EINGANG_BEZEICHNUNG(out, istBenEing[a]); return true;
    case 54: out = ausTabelle(txtJaNein, sollInvert[a]); return true;
    case 58: out = ausTabelle(txtJaNein, istInvert[a]); return true;
    case 62: out = ausListe(txtDruckEinheit, lastDrEinheit[a]); return true;
    case 63: out = ausListe(txtSigTyp, lastDrSigTyp[a][satz(drIstGruppe)]); return true;
    case 65: out = ausTabelle(txtJaNein, lastDrInvert[a][satz(drIstGruppe)]); return true;
    case 69: out = ausTabelle(txtDruckMessart, lastDrMessart[a]); return true;
    case 94: out = fmt::format("{}{}", TXT(txtAuswahl), refArt[a] + 1); return true;
    case 96: out = ausTabelle(txtMessArt, messArt[a]); return true;
    case 97: out = ausTabelle(txtInvertiert, sysRegSinn[a]); return true;
    case 121: out = ausTabelle(txtJaNein, cref[a]); return true;
    case 122: out = ausTabelle(txtJaNein, cbegr[a]); return true;
    case 161: out = ausTabelle(txtAusEin, reglerEin[a]); return true;
    // The text has the opposite sense of the stored flag: 0 becomes 1 and reads "Ja", 1 becomes 2
    // % 2 = 0 and reads "Nein".
    case 303: out = ausTabelle(txtJaNein, (magfrei[a] + 1) % 2); return true;
    default: return false;
    }
}

std::string bildZeichen(const Text<32> &bild, int element)
{
    if (element >= 33) {
        return "";
    }
    if (element < 0 || element >= 32) {
        return UNBEKANNT;
    }
    // Indexing by byte works because the digital images are plain ASCII. Past the end of a shorter
    // image the cleared buffer holds NULs, which fall to the default and give "?".
    switch (bild[static_cast<std::size_t>(element)]) {
    case '0': return "0";
    case '1': return "1";
    case '2': return "X";
    default: return UNBEKANNT;
    }
}

// The text of a parameter of the card or of a set selector; true when parNr is one.
bool kartenText(std::string &out, int parNr, int element, int slot)
{
    const int achse = nrAktiveAchse == 1 ? 1 : 0;
    switch (parNr) {
    case 18: out = ausTabelle(txtReglerTyp, reglertyp[slot][achse] - '0'); return true;
    case 131: out = bildZeichen(digEin[slot], element); return true;
    case 151: out = bildZeichen(digAus[slot], element); return true;
    case 61: out = ausTabelle(txtDruckIstGruppe, drIstGruppe); return true;
    case 71: out = ausTabelle(txtRegelDifferenz, regParGruppe); return true;
    case 201: out = ausTabelle(txtRegelDifferenz, drRegParGruppe); return true;
    case 172: out = fmt::format("{}", sigAufzKanal + 1); return true;
    case 177: out = fmt::format("{}", trigKanal + 1); return true;
    case 179: out = ausTabelle(txtRegelDifferenz, trigFlanke); return true;
    // Reads the edit buffer and not a record of a profile list, so the text shows what was last
    // loaded or edited there.
    case 190: out = ausTabelle(txtAusEin, sequenz.seqAusg); return true;
    default: return false;
    }
}

} // namespace

// Sets "n.a." first so that each return of 0 leaves it in place. The slot check must come before
// the look-ups, which index the card arrays with it unchecked. Card parameters are tried before
// axis parameters and so get their text even when no valid network axis is selected.
int SELECT_PAR_TEXT(std::string &out, int parNr, int element)
{
    const int slot = QM4_nummer;
    out = "n.a.";
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    if (parNr == 19) {
        if (element != 0) {
            return 0;
        }
        out = ausTabelle(txtJaNein, regzufkt[slot][0] - '0');
        return 1;
    }
    if (kartenText(out, parNr, element, slot)) {
        return 1;
    }
    std::string text;
    // Both 0 (not an axis parameter) and -1 (no valid axis) fall through to "n.a.".
    const int r = beiAchse([&](int a) { return achsText(text, parNr, a, slot) ? 1 : 0; });
    if (r == 1) {
        out = text;
        return 1;
    }
    return 0;
}

// Analog inputs are counted from 0 but named from 1, so 2 gives "AnaIn3" in English; digital input
// 9 is table entry 9 - 8 = 1, "DigIn2".
std::string EINGANG_NAME(int eingang)
{
    if (eingang >= 8 && eingang <= 10) {
        return TXT(txtEingangDigital[static_cast<std::size_t>(eingang - 8)]);
    }
    if (eingang < 0 || eingang > 7) {
        return "";
    }
    return fmt::format("{}{}", TXT(txtAnalogEingang), eingang + 1);
}

void EINGANG_BEZEICHNUNG(std::string &out, int eingang)
{
    out = EINGANG_NAME(eingang);
    // Digital inputs keep the plain name and unknown numbers the empty one. This also keeps the
    // index into the hardware configuration below within 0..7.
    if (eingang < 0 || eingang > 7) {
        return;
    }
    const int slot = QM4_nummer;
    // Without a valid slot the blank matches neither declaration, so the name stays as it is. With
    // '1' declared, input 2 becomes "AnaIn3 [mA]".
    const char art = slot >= 0 && slot < ANZ_KARTEN ? hwKonfig[slot][static_cast<std::size_t>(eingang)] : ' ';
    if (art == '0' || art == '1') {
        out = fmt::format("{} [{}]", out, art == '0' ? "V" : "mA");
    }
}
