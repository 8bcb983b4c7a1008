// The slot requests of a measured-value transfer and the conversion of
// their texts into the data_... values.
#include "analysis/Aufzpuffer.h"
#include "communication/Befehle.h"
#include "communication/Linkglobals.h"
#include "communication/MesswertIntern.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "communication/SerhandIntern.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "platform/ComPort.h"
#include "platform/Trace.h"
#include "platform/Zeit.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace messwertlesen
{
namespace
{

constexpr int SLOT_OHNE_ANFRAGE = 11; // its byte would be the check slot's
constexpr int ERSTER_AUFZ_SLOT = 21;  // slots 21..26: recording channels 0..5
constexpr int LETZTER_SLOT = ANZ_MESSWERTE - 1;
constexpr double PRUEF_PAUSE = 2.0;
// Stored in place of the answer "NaN": a text of nines in the full length WERT_MAX.
const std::string nanErsatz(serhand::WERT_MAX, '9');

// Index into the per-axis data arrays. Every selection other than 1 gives 0, so the index stays 0
// or 1.
int achse()
{
    return nrAktiveAchse == 1 ? 1 : 0;
}

// An axis number outside the table gives 1.0, which leaves the value unscaled.
double aufloesung(int netzAchse)
{
    return netzAchse >= 0 && netzAchse < ANZ_NETZACHSEN ? istAufl[netzAchse] : 1.0;
}

// Scale factors of the measured values.
enum class Faktor { Keiner, Sspg, Magnetstrom, S12bit, IstAuflAchse, IstAufl0, IstAufl1, Analogeingang };

// Looks the factor up at the moment of conversion. The table holds only the enum, so a change of
// axis, card or constants takes effect with the next value.
double faktorWert(Faktor f)
{
    switch (f) {
    case Faktor::Sspg:
        return f_sspg;
    case Faktor::Magnetstrom:
        return f_magnetstrom;
    case Faktor::S12bit:
        return f_s12bit;
    case Faktor::IstAuflAchse:
        return aufloesung(nrAktA);
    // The card's own axes: in a network they need not be network axes 0 and 1.
    case Faktor::IstAufl0:
        return aufloesung(NR_NETZ_ACHSE(QM4_nummer, 0, 0));
    case Faktor::IstAufl1:
        return aufloesung(NR_NETZ_ACHSE(QM4_nummer, 1, 0));
    case Faktor::Analogeingang:
        // The analog input carries the load pressure on such a card.
        if (slotGueltig() && regzufkt[QM4_nummer][0] == '1' && nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN)
            return lastDrAufl[nrAktA][drIstGruppe == 1 ? 1 : 0];
        return 1.0;
    case Faktor::Keiner:
        break;
    }
    return 1.0;
}

// One measured value of the 0xE0 transfer: its type, factor and where it
// goes for the current axis.
struct SlotEintrag {
    int slot;
    // Must name the real type of the object ort returns: umwandeln casts the untyped pointer on
    // the strength of this field alone.
    int typ;
    Faktor faktor;
    // A function rather than an address, because the element depends on the axis selected when it
    // is called.
    void *(*ort)();
};

// clang-format off
constexpr SlotEintrag slotTabelle[] = {
    {1, TYP_DOUBLE, Faktor::Sspg, [] () -> void * { return &data_vcc; }},
    {2, TYP_DOUBLE, Faktor::IstAuflAchse, [] () -> void * { return &data_sollpos[achse()]; }},
    {3, TYP_DOUBLE, Faktor::IstAuflAchse, [] () -> void * { return &data_istpos[achse()]; }},
    {4, TYP_DOUBLE, Faktor::IstAuflAchse, [] () -> void * { return &data_regdiff[achse()]; }},
    {5, TYP_DOUBLE, Faktor::Analogeingang, [] () -> void * { return &data_anaein[achse()]; }},
    {6, TYP_DOUBLE, Faktor::Magnetstrom, [] () -> void * { return &data_maga[achse()]; }},
    {7, TYP_DOUBLE, Faktor::Magnetstrom, [] () -> void * { return &data_magb[achse()]; }},
    {8, TYP_DOUBLE, Faktor::S12bit, [] () -> void * { return &data_anaaus[achse()]; }},
    {9, TYP_TEXT, Faktor::Keiner, [] () -> void * { return &data_digein; }},
    {10, TYP_TEXT, Faktor::Keiner, [] () -> void * { return &data_digaus; }},
    {12, TYP_DOUBLE, Faktor::IstAufl0, [] () -> void * { return &data_istpos[0]; }},
    {13, TYP_DOUBLE, Faktor::IstAufl1, [] () -> void * { return &data_istpos[1]; }},
    {14, TYP_DOUBLE, Faktor::IstAufl0, [] () -> void * { return &data_regdiff[0]; }},
    {15, TYP_DOUBLE, Faktor::S12bit, [] () -> void * { return &data_anaaus[0]; }},
    {16, TYP_DOUBLE, Faktor::S12bit, [] () -> void * { return &data_anaaus[1]; }},
    {17, TYP_DOUBLE, Faktor::IstAufl0, [] () -> void * { return &data_sollpos[0]; }},
    {18, TYP_DOUBLE, Faktor::IstAufl1, [] () -> void * { return &data_sollpos[1]; }},
    {19, TYP_INT, Faktor::Keiner, [] () -> void * { return &data_seqterm; }},
    {20, TYP_INT, Faktor::Keiner, [] () -> void * { return &data_netzstatus; }},
    {21, TYP_INT, Faktor::Keiner, [] () -> void * { return &data_qm4status; }},
};
// clang-format on

constexpr SlotEintrag diagnoseEintrag = {1, TYP_INT, Faktor::Keiner, []() -> void * { return &diag_code; }};

// Slot 1 has two meanings: the diagnosis code under DATEN_DIAGNOSE, otherwise the first table
// entry. Slots without an entry, such as 11 or 22 and above, give null.
const SlotEintrag *eintrag(int slot, int cmd)
{
    if (slot == 1 && cmd == DATEN_DIAGNOSE)
        return &diagnoseEintrag;
    for (const SlotEintrag &e : slotTabelle)
        if (e.slot == slot)
            return &e;
    return nullptr;
}

// Prepares a text for from_chars, which takes neither leading blanks nor a '+': "  +12 " becomes
// "12". A lone "+" is kept, so it fails as a number instead of turning into an empty text.
std::string_view ohneRand(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.size() > 1 && s.front() == '+')
        s.remove_prefix(1);
    return s;
}

// The digit images: one '0' or '1' for each of the card's n inputs or outputs.
bool bitText(std::string_view text, int n, Text<32> &ziel)
{
    // The sign of n is tested before the casts to an unsigned size, where a negative count would
    // become huge.
    if (n < 0 || n > static_cast<int>(Text<32>::kapazitaet) || text.size() < static_cast<std::size_t>(n))
        return false;
    // Characters beyond the n-th are ignored, even if they are not digits: with n = 4, "10110000"
    // stores "1011". With n = 0 an empty text is stored and counts as success.
    text = text.substr(0, static_cast<std::size_t>(n));
    if (text.find_first_not_of("01") != std::string_view::npos)
        return false;
    ziel = text;
    return true;
}

// Without a valid card slot the count is 0, which makes bitText store an empty image.
int digitalAnzahl(int slot)
{
    if (!slotGueltig())
        return 0;
    return slot == 9 ? anzDigEin[QM4_nummer] : anzDigAus[QM4_nummer];
}

// Converts a slot's text; false when it is no value (the stored value stays).
bool umwandeln(const SlotEintrag &e, std::string_view text)
{
    // The address is taken once for the current axis, then the type selects the parser. The number
    // parsers fill a local first, so a bad text never reaches the stored value.
    void *ort = e.ort();
    if (e.typ == TYP_TEXT)
        return bitText(text, digitalAnzahl(e.slot), *static_cast<Text<32> *>(ort));
    if (e.typ == TYP_INT) {
        int roh = 0;
        if (!ganzzahlLesen(text, roh))
            return false;
        *static_cast<int *>(ort) = roh;
        return true;
    }
    // Only doubles are scaled; a raw 2500 with factor 0.001 is stored as 2.5.
    double roh = 0.0;
    if (!zahlLesen(text, roh))
        return false;
    *static_cast<double *>(ort) = roh * faktorWert(e.faktor);
    return true;
}

// Bit 0 is printed first, so the status 5 appears as 1010000000000000.
void statusBitsSpur(int status)
{
    std::string bits;
    for (int i = 0; i < 16; ++i)
        bits.push_back((status >> i) & 1 ? '1' : '0');
    TracePrintf("\nstatusBit={}", bits);
}

// Up to three failed tries in a row across the slots of one read; a slot
// that failed is asked again, so every slot is filled or the read fails.
int slotLesen(int slot, int &fehlversuche)
{
    namespace sh = serhand;
    for (;;) {
        // Drops what an earlier try left in the queue; otherwise a late answer would be taken for
        // this slot's.
        linkPort().FlushInQ(comPort);
        // Emptied before each try, so a slot that fails for good does not keep the text of an
        // earlier read.
        wert.setzen(slot, "");
        std::string text;
        sh::TextErgebnis r = sh::TextErgebnis::Fehler;
        if (linkPort().ComWrtByte(comPort, MESSWERT_BYTE(slot)) == 1)
            r = sh::textLesen(text);
        // An overlong answer counts as received and is not asked for again. An empty one is a
        // failed try.
        if ((r == sh::TextErgebnis::Gelesen && !text.empty()) || r == sh::TextErgebnis::Ueberlang) {
            if (text == "NaN")
                text = nanErsatz;
            wert.setzen(slot, text);
            sh::spur(testAusgabeData, slot, wert[slot]);
            if (r == sh::TextErgebnis::Ueberlang) {
                Delay(1.0); // let the rest arrive, then drop it
                OPEN_COM(3);
            }
            // Any answer resets the counter that LESE_MESSWERTE carries from slot to slot, so only
            // failures in a row add up.
            fehlversuche = 0;
            return 0;
        }
        if (r == sh::TextErgebnis::Gelesen)
            SetComLastError(0); // an empty answer: error 1 below
        if (++fehlversuche >= sh::VERSUCHE)
            return sh::fehlerEins();
    }
}

} // namespace
} // namespace messwertlesen

// The whole text must be consumed, so "12a" is refused although it starts with a number.
// from_chars also accepts "inf" and "nan", hence the test for a finite result. The target is
// written last.
bool zahlLesen(std::string_view text, double &wert)
{
    text = messwertlesen::ohneRand(text);
    double z = 0.0;
    auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), z);
    if (ec != std::errc() || ende != text.data() + text.size() || !std::isfinite(z))
        return false;
    wert = z;
    return true;
}

// "12.5" is refused because parsing stops at the point, and 99999999999 because it does not fit an
// int.
bool ganzzahlLesen(std::string_view text, int &wert)
{
    text = messwertlesen::ohneRand(text);
    int z = 0;
    auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), z);
    if (ec != std::errc() || ende != text.data() + text.size())
        return false;
    wert = z;
    return true;
}

std::array<int, ANZ_MESSWERTE> messwertAuswahl(int firstSlot, int count, int cmd)
{
    std::array<int, ANZ_MESSWERTE> sel{};
    // The count runs from firstSlot even if that lies below 1: firstSlot 0 with count 3 selects
    // slots 1 and 2. The difference is taken in long long because a very negative firstSlot would
    // overflow an int. Slots above 20 depend on their recording channel: slot 23 is selected only
    // while channel 2 is active.
    for (int s = std::max(firstSlot, 1);
         static_cast<long long>(s) - firstSlot < count && s <= MESSWERT_AUFZ_LETZTER; ++s)
        if (s <= MESSWERT_NETZSTATUS || aufzKanalAktiv[s - messwertlesen::ERSTER_AUFZ_SLOT] != 0)
            sel[s] = 1;
    // slotGueltig guards the two card tables indexed below. The status words are added to the
    // selection even when the caller's range does not include them.
    if (cmd == DATEN_MESSWERTE && slotGueltig()) {
        const char rolle = hwKonfig[QM4_nummer][12];
        if (rolle == '1' || rolle == '2')
            sel[MESSWERT_NETZSTATUS] = 1;
        // A character comparison: ';' follows the digits and ':' in ASCII, so levels '0' to '9' do
        // not qualify.
        if (kommStufe[QM4_nummer] >= ';')
            sel[MESSWERT_KARTENSTATUS] = 1;
    }
    return sel;
}

// Runs after a successful LESE_MESSWERTE and takes its texts from wert. The marks are cleared
// first, so they describe this read alone.
bool messwerteUmwandeln(const std::array<int, ANZ_MESSWERTE> &sel, int cmd)
{
    messwertUngueltig = 0;
    bool kartenstatus = false;
    for (int s = 1; s <= messwertlesen::LETZTER_SLOT; ++s) {
        // A selected slot without a table entry is passed over and not marked as invalid.
        const messwertlesen::SlotEintrag *e = sel[s] ? messwertlesen::eintrag(s, cmd) : nullptr;
        if (e == nullptr)
            continue;
        if (!messwertlesen::umwandeln(*e, wert[s])) {
            // The one is 64 bits wide because slot numbers go up to 34, beyond the width of a
            // 32-bit int.
            messwertUngueltig |= std::uint64_t{1} << s;
            if (testAusgabeData) {
                TracePrintf("\nwert[{}] ist kein Messwert: {}", s, wert[s]);
            }
            continue;
        }
        // Set only after the word was converted, so statusAuswerten does not take an old
        // data_qm4status for a change.
        if (s == MESSWERT_KARTENSTATUS) {
            kartenstatus = true;
            if (testAusgabe && testAusgabeData)
                messwertlesen::statusBitsSpur(data_qm4status);
        }
    }
    return kartenstatus;
}

// Silent while the data trace is on, since messwerteUmwandeln has then printed the same bits
// already.
void kartenstatusSpur()
{
    if (!testAusgabe || testAusgabeData)
        return;
    TracePrint("\n\n-->STATUS-Aenderung");
    messwertlesen::statusBitsSpur(data_qm4status);
}

// The check slot and the two status slots have request bytes of their own; the others are their
// slot number plus a fixed offset.
int MESSWERT_BYTE(int slot)
{
    switch (slot) {
    case MESSWERT_PRUEFSLOT:
        return 0x2A;
    case MESSWERT_NETZSTATUS:
        return 0x38;
    case MESSWERT_KARTENSTATUS:
        return 0x3A;
    default:
        return slot + BYTE_CODE_VERSATZ;
    }
}

// Changes the caller's selection: slot 0 is switched on and slot 11 off, even when the network
// rule then skips the read. On an error the texts read so far stay in wert, but lesen converts
// only after a success.
int LESE_MESSWERTE(std::array<int, ANZ_MESSWERTE> &sel)
{
    serhand::zeitSetzen(kommTimeout);
    sel[MESSWERT_PRUEFSLOT] = 1;
    sel[messwertlesen::SLOT_OHNE_ANFRAGE] = 0;
    // A slave card of a network that announced a change is not asked.
    if (serhand::netzUeberspringen())
        return 0;
    int fehlversuche = 0;
    // i runs from 1 to 35 and 35 % 35 is 0, so slots 1 to 34 come first and the check slot closes
    // the read.
    for (int i = 1; i <= ANZ_MESSWERTE; ++i) {
        const int slot = i % ANZ_MESSWERTE; // the check slot last
        if (sel[slot] == 0)
            continue;
        if (int r = messwertlesen::slotLesen(slot, fehlversuche); r != 0)
            return r;
    }
    int pruefung = 0;
    // A check answer that is no integer or differs from the expected value fails the whole read,
    // however good the other texts look.
    if (!ganzzahlLesen(wert[MESSWERT_PRUEFSLOT], pruefung) || pruefung != MESSWERT_PRUEFWERT) {
        // The pause gives bytes still on the way time to arrive, so that the flush removes them
        // too.
        Delay(messwertlesen::PRUEF_PAUSE);
        linkPort().FlushInQ(comPort);
        SetComLastError(KOMM_FEHLER_MODEM);
        return KOMM_FEHLER_MODEM;
    }
    SetComLastError(0);
    return 0;
}

// Answers for slots 1 to 19 and gives null for 11, which has no entry. Address and factor belong
// to the axis current at the call, so the caller must ask again after a change of axis. type and
// scale may be null.
void *SELECT_MESSW_INFO(int *type, double *scale, int slot, int)
{
    const messwertlesen::SlotEintrag *e =
        slot >= 1 && slot < MESSWERT_NETZSTATUS ? messwertlesen::eintrag(slot, DATEN_MESSWERTE) : nullptr;
    if (e == nullptr)
        return nullptr;
    if (type)
        *type = e->typ;
    if (scale)
        *scale = messwertlesen::faktorWert(e->faktor);
    return e->ort();
}
