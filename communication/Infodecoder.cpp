// The decoders of the reads that are no parameter group: the card's scale
// constants, its versions, the valve's actual value, the record of the
// parameter set in the card and the fieldbus information.
#include "communication/Befehle.h"
#include "communication/Leseschritt.h"
#include "communication/Sendetext.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Partest.h"

#include <array>
#include <string>

#include <fmt/core.h>

namespace infodecoder
{
namespace
{

using A = Art;

// --- CONFIG_TO_PC ---------------------------------------------------------------------------

constexpr Feld felderKonfig[] = {
    {1, 311, A::Real},  {2, 312, A::Real},  {3, 313, A::Real},  {4, 314, A::Real},  {5, 315, A::Real},
    {6, 316, A::Real},  {7, 317, A::Real},  {8, 318, A::Real},  {9, 319, A::Real},  {10, 320, A::Ganzzahl},
    {11, 321, A::Real}, {12, 322, A::Real}, {13, 323, A::Real}, {14, 324, A::Real}, {15, 325, A::Real}};

// A reciprocal of 0 would not be a factor: the old one stays.
void kehrwert(double &ziel, double wert)
{
    if (wert != 0.0)
        ziel = 1.0 / wert;
}

// The fallback replaces the negative index of an unknown number. In `konfiguration` the fallbacks
// ANZ_PARAMETER and 0 put the first index above the second, so the pair spans no range.
int indexOder(int nr, int sonst)
{
    const int i = PAR_INDEX(nr);
    return i < 0 ? sonst : i;
}

// A received factor that does not read as a number: the card's text came
// in damaged, and every value of the card would be scaled by a stale factor.
bool faktorUnlesbar()
{
    // Positions that did not arrive are skipped, since older cards are asked for fewer. Runs
    // before felderSpeichern so that a damaged reply overwrites no factor.
    for (const Feld &f : felderKonfig) {
        double x = 0.0;
        if (!wert.nichtEmpfangen(f.position) && !WERT_ALS_REAL(wert[f.position], x))
            return true;
    }
    return false;
}

int konfiguration(Leseschritt &s)
{
    const char st = kartenStufe();
    ganzLesen(s, st < '2' ? 11 : st == '2' ? 13 : 15);
    const int r = schrittLesen(s);
    if (r != 0)
        return r;
    if (faktorUnlesbar())
        return FEHLER_UNLESBAR;
    felderSpeichern(felderKonfig);
    // Traced before the next step overwrites both values with the reciprocals of their `_1`
    // partners: a partner of 4.0 gives 0.25, a partner of 0 leaves the value as it was.
    leseSpur(fmt::format("\nf_ana_aufl_int gelesen={:e}\nf_ana_aufl_int_15_bit gelesen={:e}", f_ana_aufl_int,
                         f_ana_aufl_int_15_bit));
    kehrwert(f_ana_aufl_int, f_ana_aufl_int_1);
    kehrwert(f_ana_aufl_int_15_bit, f_ana_aufl_int_15_bit_1);
    s.grenzen = TEST_PAR(indexOder(311, ANZ_PARAMETER), indexOder(321, 0), 0) != 0;
    return 0;
}

// --- VERSION_TO_PC ----------------------------------------------------------------------------

int version(Leseschritt &s)
{
    const char st = kartenStufe();
    ganzLesen(s, st <= '3' ? 3 : st == '4' ? 4 : st <= '7' ? 5 : 6);
    const int r = schrittLesen(s);
    // Without a valid slot the result is still the read's 0: the telegram counts as done and
    // nothing is stored.
    if (r != 0 || !slotGueltig())
        return r;
    const int slot = QM4_nummer;
    textSpeichern(1, 30, kartentyp[slot]);
    textSpeichern(2, 10, QM4_SW_Version[slot]);
    textSpeichern(3, 5, firmwareVersion[slot]);
    textSpeichern(4, 16, hwKonfig[slot]);
    // Positions 5 and 6 are stored only when received, so with a card that is asked for fewer the
    // earlier values stay.
    if (!wert.nichtEmpfangen(5))
        textAblegen(flash_status, EMPFANGSTEXT(wert[5]));
    if (!wert.nichtEmpfangen(6))
        netzKonfig = wert[6];
    leseSpur(fmt::format("\nkartentyp={}\nQM4_SW_Version={}\nfirmwareVersion={}\nhwKonfig={}",
                         kartentyp[slot].sv(), QM4_SW_Version[slot].sv(), firmwareVersion[slot].sv(),
                         hwKonfig[slot].sv()));
    return 0;
}

// --- DATA_EINZEL_TO_PC ----------------------------------------------------------------------

int ventilIstwert(Leseschritt &s)
{
    ganzLesen(s, 1);
    const int r = schrittLesen(s);
    if (r == 0)
        feldSpeichern({1, 351, A::Real});
    return r;
}

// --- PARAM_INFO_TO_PC -------------------------------------------------------------------------

int kartenInfo(Leseschritt &s)
{
    const char st = kartenStufe();
    // Only levels '2' and '3' are asked for the fifth text, hwKonfig, in a whole read; from level
    // '4' on `version` reads it as its fourth.
    ganzLesen(s, st >= '2' && st <= '3' ? 5 : 4);
    const int r = schrittLesen(s);
    if (r != 0 || !slotGueltig())
        return r;
    const int slot = QM4_nummer;
    textSpeichern(1, 10, mc_dateidatum[slot]);
    textSpeichern(2, 8, mc_dateizeit[slot]);
    textSpeichern(3, 24, mc_dateiname[slot]);
    std::string name;
    // An empty name keeps the old one, and achseGueltig() has to come first because nrAktA indexes
    // achsname.
    if (achseGueltig() && textVon(4, 19, name) && !name.empty())
        textAblegen(achsname[nrAktA], name);
    textSpeichern(5, 16, hwKonfig[slot]);
    leseSpur(fmt::format("\nmc_dateidatum={}\nmc_dateizeit={}\nmc_dateiname={}", mc_dateidatum[slot].sv(),
                         mc_dateizeit[slot].sv(), mc_dateiname[slot].sv()));
    return 0;
}

// --- BUS_INFO_TO_PC ------------------------------------------------------------------------------

// The older cards' six positions (13, 10, 14..17) for a request named in
// the program's order: the smallest run that holds what the card has.
struct BusAnfrage {
    // A row matches a request that starts at byteCode and asks for at least abAnzahl positions;
    // `erster` is the start sent in its place.
    int byteCode, abAnzahl, erster;
    int anzahl; // the count sent, or with relativ the caller's count plus it
    bool relativ;
};
// The first match wins, so the rows of one code must run from the highest abAnzahl down. Start
// 0x21 with count 6 becomes start 0x20 with count 6 - 3 = 3; with count 3 it passes the rows for 6
// and 5 and becomes start 0x21 with count 1.
constexpr BusAnfrage busAnfragen[] = {
    {0x20, 7, 0x20, -4, true}, {0x20, 6, 0x20, 2, false}, {0x20, 3, 0x21, 1, false},
    {0x20, 0, 0x20, 0, false}, {0x21, 6, 0x20, -3, true}, {0x21, 5, 0x20, 2, false},
    {0x21, 2, 0x21, 1, false}, {0x21, 0, 0x21, 0, false}, {0x22, 5, 0x20, -2, true},
    {0x22, 4, 0x20, 2, false}, {0x22, 1, 0x21, 1, false}, {0x22, 0, 0x22, 0, false},
    {0x23, 4, 0x20, -1, true}, {0x23, 3, 0x20, 1, false}, {0x23, 0, 0x23, 0, false},
    {0x24, 3, 0x20, 0, true},  {0x24, 2, 0x20, 1, false}, {0x24, 0, 0x24, 0, false},
    {0x25, 2, 0x20, 1, true},  {0x25, 1, 0x20, 1, false},
};

// Rewrites start and count in `s` itself, which carries the changed request on to schrittLesen and
// LESEWERT_VERSIONEN.
void altBusAnfrage(Leseschritt &s)
{
    if (s.ganz) {
        ganzLesen(s, 6);
        return;
    }
    for (const BusAnfrage &a : busAnfragen) {
        if (a.byteCode != s.ersterByte || s.anzahl < a.abAnzahl)
            continue;
        s.ersterByte = a.erster;
        s.anzahl = std::max(a.relativ ? s.anzahl + a.anzahl : a.anzahl, 0);
        return;
    }
    // A request without a row keeps its count and moves down by four codes: 0x26 becomes 0x22.
    s.ersterByte = std::max(s.ersterByte - 4, 0);
}

template <std::size_t N> void busText(int p, int maxLen, Text<N> &ziel)
{
    // A position not received leaves the old text. Trimming works on a copy, so `wert` keeps what
    // arrived.
    if (wert.nichtEmpfangen(p))
        return;
    std::string t(wert[p]);
    DEL_TRAILING_SPACE(t, maxLen);
    textAblegen(ziel, EMPFANGSTEXT(t));
}

// A received integer cut to maxLen characters.
bool busInt(int p, int maxLen, int &ziel)
{
    // `ziel` keeps its old value here; the callers ignore the result and go on with that value.
    if (wert.nichtEmpfangen(p) || IST_NAN_ERSATZ(wert[p]))
        return false;
    std::string t(wert[p]);
    DEL_TRAILING_SPACE(t, maxLen);
    return WERT_ALS_INT(t, ziel);
}

void altBusSpeichern()
{
    const int slot = QM4_nummer;
    busInt(1, 2, b_busWahl);
    if (b_busWahl != 0 && b_busWahl != 1) // before it picks a bus
        b_busWahl = 1;
    busInt(2, 2, b_netzID[slot]);
    busText(3, 16, b_busTyp);
    busInt(4, 3, b_adresse[slot][static_cast<std::size_t>(b_busWahl)]);
    busText(5, 5, b_idNr);
    busText(6, 16, b_wdStat);
    busText(7, 16, b_dpStat);
    busText(8, 16, b_baudString);
}

void busSpeichern()
{
    constexpr int LAENGE = 25;
    const int slot = QM4_nummer;
    if (kartenStufe() == '8')
        b_busWahl = 1;
    else
        busInt(1, LAENGE, b_busWahl);
    busInt(2, LAENGE, b_netzID[slot]);
    // Comes after both reads because it replaces a received b_netzID too: a b_busWahl of 2 with a
    // b_netzID of 5 ends as 0 and -1.
    if (b_busWahl != 0 && b_busWahl != 1) {
        b_busWahl = 0;
        b_netzID[slot] = -1;
    }
    const auto bus = static_cast<std::size_t>(b_busWahl);
    busInt(3, LAENGE, b_adresse[slot][bus]);
    busInt(4, LAENGE, b_baudRate[slot][bus]);
    if (achseGueltig())
        busInt(5, LAENGE, b_telTyp[nrAktA][bus]);
}

int busInfo(Leseschritt &s)
{
    const char st = kartenStufe();
    if (st < '2' || !slotGueltig())
        return 0;
    const bool alt = st < '8';
    if (alt) {
        altBusAnfrage(s);
    } else {
        ganzLesen(s, st == '9' ? 4 : 5);
        // At level '9' a request that reaches 0x24 is cut by one position: start 0x22 with count 3
        // ends there, so the count drops to 2.
        if (st == '9' && s.ersterByte + s.anzahl - 1 >= 0x24)
            s.anzahl = std::max(s.anzahl - 1, 0);
    }
    const int r = schrittLesen(s);
    // Works on the start and count that altBusAnfrage put in, and has to run before
    // altBusSpeichern, which expects the positions in the program's order.
    if (alt)
        LESEWERT_VERSIONEN(s.befehl, s.ersterByte, s.anzahl);
    if (r != 0)
        return r;
    if (alt)
        altBusSpeichern();
    else
        busSpeichern();
    leseSpur(fmt::format("\nb_busWahl={}\nb_netzID={}", b_busWahl, b_netzID[QM4_nummer]));
    return 0;
}

struct Eintrag {
    int befehl;
    Dekodierer dekodierer;
};
// A new decoder needs the array size raised; a size larger than the list would leave an entry with
// command 0 and no decoder.
constexpr std::array<Eintrag, 5> dekodierer = {{{CONFIG_TO_PC, konfiguration},
                                                {VERSION_TO_PC, version},
                                                {DATA_EINZEL_TO_PC, ventilIstwert},
                                                {PARAM_INFO_TO_PC, kartenInfo},
                                                {BUS_INFO_TO_PC, busInfo}}};

} // namespace
} // namespace infodecoder

// nullptr means the command has no decoder here, so the caller has to check before calling it.
Dekodierer INFO_DEKODIERER(int befehl)
{
    for (const infodecoder::Eintrag &e : infodecoder::dekodierer)
        if (e.befehl == befehl)
            return e.dekodierer;
    return nullptr;
}
