// The record-by-record reader of the descriptor lists and the group
// read's entries for them.
#include "communication/Deskriptor.h"

#include "communication/Befehle.h"
#include "communication/Fortschritt.h"
#include "communication/Leseschritt.h"
#include "communication/Linkglobals.h"
#include "communication/Sendetext.h"
#include "communication/Serhand.h"
#include "communication/Werttext.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Modellhaken.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "parameter/Wertpuffer.h"
#include "platform/Zeit.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

namespace deskriptor
{
namespace
{

// Reads descriptor lists from the card one record at a time and files them per card or per
// fieldbus. listeLesen first fetches the card's pointer k, then ringLesen fetches records until
// index k has come, and a small function for each record type decodes the texts in wert. The INDIV
// functions pick list and record type for a clear (mode 0) or a read (mode 1). The LESE functions,
// reached from the group read through the decoders, add the version check and the error message.
// Results from 0 up are record counts, errors are negative.
constexpr Text3 txtLadenIndividuell = {"Laden Individuelle Daten Achse ", "Loading individual data axis ",
                                       "Charger valeurs individuelles d'axe "};
constexpr Text3 txtAnalyseFehlerhaft = {
    "Die Messparameter des Achsreglers sind fehlerhaft\n(Menü 'Analyse Individuelle Daten')",
    "The axis controller individual analyzing parameters\nare invalid (Menu 'Analyse Individual data')",
    "Les paramètres d'analyse individuels du régulateur d'axe\nsont défectueux (Menu 'Analyse Données "
    "individuelles')"};
constexpr Text3 txtBusFehlerhaft = {
    "Die Bus-Konfigsdaten des Achsreglers sind fehlerhaft\n(Menü 'Hilfe Bus-Diagnose')",
    "The axis controller bus configuration values\nare invalid (Menu 'Help Bus-Diagnostic')",
    "Les valeurs configuration de bus du régulateur d'axe\nsont défectueuses (Menu 'Aide Bus-Diagnostics')"};
constexpr Text3 txtSpeicherVoll = {"Speicher voll !", "Memory full !", "La mémoire est complète !"};
constexpr Text3 txtInternAnalyse = {"Ein interner Fehler ist aufgetreten !", "An internal error occured !",
                                    "Une erreur interne s'est arrivée !"};
constexpr Text3 txtInternBus = {"Ein interner Fehler ist aufgetreten !", "A internal error occured !",
                                "Une erreur interne est arrivée !"};

constexpr int NAME_LAENGE = 30; // characters of a received name looked at
// Holds the pop-up at its final count for a moment before the destructor closes it.
constexpr double PAUSE_LETZTER = 0.25;

// Must be true before bus() or the axis is used as an index into the fieldbus lists.
bool busGueltig()
{
    return b_busWahl >= 0 && b_busWahl < ANZ_BUSSE && nrAktiveAchse >= 0 && nrAktiveAchse < 2;
}

// --- converting the values of one record (positions 2..n of `wert`) --------------------------

bool zahl(int p, double &x)
{
    // A position that was not received fails before any conversion is tried.
    return !wert.nichtEmpfangen(p) && WERT_ALS_REAL(wert[p], x);
}

bool ganz(int p, int &n)
{
    return intVon(p, n);
}

template <std::size_t N> void name(int p, Text<N> &ziel)
{
    // An unreadable name becomes an empty one instead of an error, so names never cause a record
    // to be refused.
    std::string t;
    if (!kartenTextVon(p, NAME_LAENGE, t))
        t.clear();
    STRING_AUFBEREITEN(t, 2);
    // Still the card's single bytes: N of them are the field's characters.
    // A blank left at the end of the cut (or a padding the card escaped)
    // is no part of the name.
    t.resize(std::min(t.size(), N));
    DEL_TRAILING_SPACE(t, static_cast<int>(t.size()));
    textAblegen(ziel, EMPFANGSTEXT(t));
}

// The numbers in positions 2 to 4 are required and the names in 5 and 6 are not. A half-filled
// record does no harm, because listeLesen empties the list after a failure.
bool kanal(AnalyseKanalInfo &r)
{
    if (!zahl(2, r.Skalfaktor) || !zahl(3, r.Aufloesung) || !ganz(4, r.Dezimalstellen))
        return false;
    name(5, r.Messwertname);
    name(6, r.Messwerteinheit);
    leseSpur(fmt::format("\nSkalfaktor={:f}\nAuflösung={:f}\nDezimalstellen={}\nMesswertname={}"
                         "\nMesswerteinheit={}",
                         r.Skalfaktor, r.Aufloesung, r.Dezimalstellen, r.Messwertname.sv(),
                         r.Messwerteinheit.sv()));
    return true;
}

// Here the names come first and the numbers last, the reverse of the analysis record.
bool pzd(BusPzdInfo &r)
{
    name(2, r.Messwertname);
    name(3, r.Messwerteinheit);
    if (!ganz(4, r.Dezimalstellen) || !zahl(5, r.Skalfaktor))
        return false;
    leseSpur(fmt::format("\nMesswertname={}\nMesswerteinheit={}\nDezimalstellen={}\nSkalfaktor={:f}",
                         r.Messwertname.sv(), r.Messwerteinheit.sv(), r.Dezimalstellen, r.Skalfaktor));
    return true;
}

bool zustand(Text<14> &r)
{
    name(2, r);
    leseSpur(fmt::format("\nMesswertname={}", r.sv()));
    return true;
}

bool bereich(BusAdrBereich &r)
{
    return ganz(2, r.min) && ganz(3, r.max);
}

// Serves both the baud rate and the telegram list, whose records are a bare number.
bool einInt(int &r)
{
    return ganz(2, r);
}

// --- the ring read -------------------------------------------------------------------------

struct DeskriptorArt {
    // The same command serves for the pointer, with one expected value, and for a record, with
    // werte values.
    int befehl;
    int werte;    // values of one record, the index included
    int maxIndex; // the highest index the list can hold
    bool fortschritt;
};

// Six values are the index and the five fields that kanal reads from positions 2 to 6. This is the
// one list shown with a progress pop-up.
constexpr DeskriptorArt artAnalyse = {ANALYSE_CONFIG_TO_PC, 6, MAX_ANALYSE_KANAL - 1, true};
constexpr DeskriptorArt artPzd = {BUS_PZD_CONFIG_TO_PC, 5, MAX_BUS_PZD - 1, false};
constexpr DeskriptorArt artZustand = {BUS_ZUSTAND_CONFIG_TO_PC, 2, MAX_BUS_ZUSTAND - 1, false};
constexpr DeskriptorArt artAdr = {BUS_ADR_CONFIG_TO_PC, 3, MAX_BUS_ADR - 1, false};
constexpr DeskriptorArt artBaud = {BUS_BAUDRATE_CONFIG_TO_PC, 2, MAX_BUS_BAUD - 1, false};
constexpr DeskriptorArt artTelegramm = {BUS_TELEGRAMM_CONFIG_TO_PC, 2, MAX_BUS_TELEGRAMM - 1, false};

// The wait cursor off and the progress pop-up up for the analysis list;
// both put back when the read ends however it ends.
class Fortschritt
{
  public:
    Fortschritt(bool an, int anzahl) : an_(an)
    {
        if (!an_)
            return;
        // The cursor state is kept so that the destructor can put back what was there, whatever it
        // was.
        sanduhr_ = modellHaken.sanduhrZustand();
        modellHaken.sanduhrSetzen(0);
        // Counts axes from 1 for the user, so nrAktiveAchse 0 shows as 1.
        titel_ = std::string(TXT(txtLadenIndividuell)) + std::to_string(nrAktiveAchse + 1);
        STATUS_UEBERTRAGUNG(titel_, 0, anzahl, FORTSCHRITT_OEFFNEN);
    }
    ~Fortschritt()
    {
        // Runs on every return of ringLesen and also when growing the list throws, so cursor and
        // pop-up cannot be left behind.
        if (!an_)
            return;
        modellHaken.sanduhrSetzen(sanduhr_);
        STATUS_UEBERTRAGUNG(titel_, 0, 0, FORTSCHRITT_SCHLIESSEN);
    }
    // A copy would close the pop-up and reset the cursor a second time.
    Fortschritt(const Fortschritt &) = delete;
    Fortschritt &operator=(const Fortschritt &) = delete;
    // true: Cancel was pressed.
    bool schritt(int gelesen, int anzahl)
    {
        if (!an_)
            return false;
        // The result 1 stands for Cancel; the pause below is skipped in that case.
        const bool abbruch = STATUS_UEBERTRAGUNG(titel_, gelesen, anzahl, FORTSCHRITT_STAND) == 1;
        if (!abbruch && gelesen == anzahl)
            Delay(PAUSE_LETZTER);
        return abbruch;
    }
    // A read given up in a wait the user broke off: true when it was Cancel.
    bool abbruchImWarten(int gelesen, int anzahl) const
    {
        // Separates a cancelled wait from a real transfer error, which ringLesen reports with
        // different codes.
        return an_ && ABBRUCH_IM_WARTEN(titel_, gelesen, anzahl) == 1;
    }

  private:
    bool an_;
    int sanduhr_ = 0;
    std::string titel_;
};

bool indexGueltig(const DeskriptorArt &a, int &index)
{
    // The range is tested after the conversion succeeded, so index is not judged on a stale value.
    return ganz(1, index) && index >= 0 && index <= a.maxIndex;
}

// The records after the card's pointer k, until k itself has come. The
// list never holds more than maxIndex + 1 records, and a card that never
// hands out k again is stopped after one full ring.
template <class R> int ringLesen(const DeskriptorArt &a, std::vector<R> &liste, int k, bool (*speichern)(R &))
{
    // The list already has k + 1 entries here, which serves as the expected total.
    Fortschritt fortschritt(a.fortschritt, static_cast<int>(liste.size()));
    // Starting from k means the first record must be k + 1 or 0. With k = 2 the card may send 0,
    // 1, 2, or also 3, 0, 1, 2, in which case the list grows to four records.
    int letzter = k, gelesen = 0, index = -1;
    do {
        // Clears the texts of the previous record, so that a short answer cannot pass with old
        // values.
        WERT_LOESCHEN(1);
        if (PARATOPC_BEFEHLE(a.befehl, ERSTER_BYTE_CODE, a.werte) != 0)
            return fortschritt.abbruchImWarten(gelesen, static_cast<int>(liste.size())) ? DESKRIPTOR_ABGEBROCHEN
                                                                                        : DESKRIPTOR_UEBERTRAGUNG;
        // Position a.werte itself is not tested here; judging it is left to the record function.
        for (int p = 1; p < a.werte; ++p)
            if (wert.nichtEmpfangen(p))
                return DESKRIPTOR_UNGUELTIG;
        // The counter bounds the loop: a card that keeps sending valid indexes without ever
        // reaching k is refused after maxIndex + 1 records.
        if (!indexGueltig(a, index) || ++gelesen > a.maxIndex + 1)
            return DESKRIPTOR_UNGUELTIG;
        leseSpur(fmt::format("\nindex={}", index));
        // Indexes rise by one or wrap to 0. Since letzter begins at the last entry, index can
        // never be more than one past the end of the list.
        if (index != letzter + 1 && index != 0)
            return DESKRIPTOR_UNGUELTIG;
        // A record just past the end extends the list by one, which keeps the access below in
        // range.
        if (index == static_cast<int>(liste.size()))
            liste.emplace_back();
        letzter = index;
        // Checked before the record is stored; a cancelled read discards the whole list anyway.
        if (fortschritt.schritt(gelesen, static_cast<int>(liste.size())))
            return DESKRIPTOR_ABGEBROCHEN;
        if (!speichern(liste[static_cast<std::size_t>(index)]))
            return DESKRIPTOR_UNGUELTIG;
    } while (index != k);
    // Counts the entries, including those added beyond k.
    return static_cast<int>(liste.size());
}

template <class R> int listeLesen(const DeskriptorArt &a, std::vector<R> &liste, int &anzahl, bool (*speichern)(R &))
{
    // Emptied before the first transfer, so any failure leaves an empty list with count 0.
    liste.clear();
    anzahl = 0;
    WERT_LOESCHEN(1);
    // Asked for a single value, the command yields the pointer k instead of a record.
    if (PARATOPC_BEFEHLE(a.befehl, ERSTER_BYTE_CODE, 1) != 0)
        return DESKRIPTOR_UEBERTRAGUNG;
    int k = 0;
    if (!ganz(1, k))
        return DESKRIPTOR_UNGUELTIG;
    // The pointer -1 means that the card's list is empty, which is a good result with count 0.
    if (k == -1)
        return 0;
    if (k < 0 || k > a.maxIndex)
        return DESKRIPTOR_UNGUELTIG;
    int r = DESKRIPTOR_SPEICHER;
    // Covers the first sizing as well as the growth inside ringLesen.
    try {
        // k is the highest index expected, so k = 4 makes five entries.
        liste.resize(static_cast<std::size_t>(k) + 1);
        r = ringLesen(a, liste, k, speichern);
    } catch (const std::bad_alloc &) {
        r = DESKRIPTOR_SPEICHER;
    }
    // A list read in part is dropped as a whole, so callers see a complete list or none.
    if (r < 0) {
        liste.clear();
        return r;
    }
    anzahl = r;
    return r;
}

template <class R>
int liste(int mode, const DeskriptorArt &a, std::vector<R> &liste, int &anzahl, bool (*speichern)(R &))
{
    if (mode == 0) {
        liste.clear();
        // A count of -1 marks a list as not read, while 0 means read and found empty.
        anzahl = -1;
        return DESKRIPTOR_GELEERT;
    }
    if (mode != 1)
        return DESKRIPTOR_MODUS;
    return listeLesen(a, liste, anzahl, speichern);
}

std::size_t bus()
{
    // Valid after busGueltig has passed; a negative selection would turn into a huge index.
    return static_cast<std::size_t>(b_busWahl);
}

void melden(int r, const Text3 &ungueltig, const Text3 &intern)
{
    // Codes not named here, such as a transfer error or a cancelled read, show no message from
    // this function.
    const Text3 *text = r == DESKRIPTOR_UNGUELTIG ? &ungueltig
                        : r == DESKRIPTOR_SPEICHER ? &txtSpeicherVoll
                        : r == DESKRIPTOR_MODUS    ? &intern
                                                   : nullptr;
    if (text != nullptr)
        MELDUNGS_FENSTER(0, 5, 1, TXT(txtFehlerTitel), TXT(*text), sprache);
}

// --- the decoders of the group read ----------------------------------------------------------

struct Ueberschrift {
    int befehl;
    const char *name;
};
constexpr Ueberschrift ueberschriften[] = {
    {ANALYSE_CONFIG_TO_PC, "ANALYSE_CONFIG_TO_PC"},       {BUS_PZD_CONFIG_TO_PC, "BUS_PZD_CONFIG_TO_PC"},
    {BUS_ZUSTAND_CONFIG_TO_PC, "BUS_ZUSTAND_CONFIG_TO_PC"}, {BUS_ADR_CONFIG_TO_PC, "BUS_ADR_CONFIG_TO_PC"},
    {BUS_BAUDRATE_CONFIG_TO_PC, "BUS_BAUDRATE_CONFIG_TO_PC"},
    {BUS_TELEGRAMM_CONFIG_TO_PC, "BUS_TELEGRAMM_CONFIG_TO_PC"},
};

void ueberschrift(int befehl)
{
    // A command that is not in the table writes no heading.
    for (const Ueberschrift &u : ueberschriften)
        if (u.befehl == befehl)
            leseSpur(std::string("\n\n-->LESEN Gruppe ") + u.name);
}

int analyseDekodierer(Leseschritt &s)
{
    if (!slotGueltig())
        return 0;
    // Mirrors the condition under which LESE_ANALYSE_CONFIG_TO_PC reads, judged on the flag before
    // the clearing below.
    if (analyseKanalGelesen[QM4_nummer] == '0' && kommStufe[QM4_nummer] >= '5')
        ueberschrift(s.befehl);
    // Clearing a filled list also sets its flag back to '0', which makes the call below read it
    // again. A list known to be empty keeps its flag and is not fetched again.
    if (anzAnalyseKanal[QM4_nummer] > 0)
        ANAL_MESSPAR_INDIV(0);
    LESE_ANALYSE_CONFIG_TO_PC();
    // Returns 0 even after a failed read; the failure has been shown by melden and the flag stays
    // '0'.
    return 0;
}

int busDekodierer(Leseschritt &s)
{
    ueberschrift(s.befehl);
    LESE_BUS_CONFIG_TO_PC(s.befehl);
    return 0;
}

} // namespace
} // namespace deskriptor

int ANAL_MESSPAR_INDIV(int mode)
{
    if (!slotGueltig())
        return DESKRIPTOR_MODUS;
    // The analysis list belongs to the card, so QM4_nummer picks it, unlike the fieldbus lists
    // that go by b_busWahl.
    const auto slot = static_cast<std::size_t>(QM4_nummer);
    // Flag and list are reset together, otherwise the emptied list would pass as read.
    if (mode == 0)
        analyseKanalGelesen[slot] = '0';
    return deskriptor::liste(mode, deskriptor::artAnalyse, analyseKanal[slot], anzAnalyseKanal[slot],
                             deskriptor::kanal);
}

int BUSPZD_CONFIG_INDIV(int mode)
{
    if (!deskriptor::busGueltig())
        return DESKRIPTOR_MODUS;
    // Process data is kept per bus and axis, while the other four fieldbus lists are kept per bus
    // alone.
    const auto achse = static_cast<std::size_t>(nrAktiveAchse);
    return deskriptor::liste(mode, deskriptor::artPzd, busPzdKonfig[deskriptor::bus()][achse],
                             anzBusPzd[deskriptor::bus()][achse], deskriptor::pzd);
}

int BUSZUSTAND_CONFIG_INDIV(int mode)
{
    if (!deskriptor::busGueltig())
        return DESKRIPTOR_MODUS;
    return deskriptor::liste(mode, deskriptor::artZustand, busZustandKonfig[deskriptor::bus()],
                             anzBusZustand[deskriptor::bus()], deskriptor::zustand);
}

int BUSADR_CONFIG_INDIV(int mode)
{
    if (!deskriptor::busGueltig())
        return DESKRIPTOR_MODUS;
    return deskriptor::liste(mode, deskriptor::artAdr, busAdrBereich[deskriptor::bus()],
                             anzBusAdr[deskriptor::bus()], deskriptor::bereich);
}

int BUSBAUDRATE_CONFIG_INDIV(int mode)
{
    if (!deskriptor::busGueltig())
        return DESKRIPTOR_MODUS;
    return deskriptor::liste(mode, deskriptor::artBaud, busBaudListe[deskriptor::bus()],
                             anzBusBaud[deskriptor::bus()], deskriptor::einInt);
}

int BUSTELEGRAMM_CONFIG_INDIV(int mode)
{
    if (!deskriptor::busGueltig())
        return DESKRIPTOR_MODUS;
    return deskriptor::liste(mode, deskriptor::artTelegramm, busTelegrammListe[deskriptor::bus()],
                             anzBusTelegramm[deskriptor::bus()], deskriptor::einInt);
}

void LESE_ANALYSE_CONFIG_TO_PC()
{
    if (!slotGueltig())
        return;
    const auto slot = static_cast<std::size_t>(QM4_nummer);
    int r = 0;
    // Version classes below '5' are not asked. Their list counts as read and empty, since r stays
    // 0 and the flag becomes '1'.
    if (kommStufe[slot] < '5') {
        analyseKanal[slot].clear();
        anzAnalyseKanal[slot] = 0;
    } else if (analyseKanalGelesen[slot] == '0') {
        r = ANAL_MESSPAR_INDIV(1);
    }
    // A code below DESKRIPTOR_ABGEBROCHEN is turned into DESKRIPTOR_MODUS, which melden shows as
    // an internal error.
    if (r < DESKRIPTOR_ABGEBROCHEN)
        r = DESKRIPTOR_MODUS;
    // A failed or cancelled read leaves '0', so the next group read tries again. A list that was
    // already read keeps '1', because r is still 0.
    analyseKanalGelesen[slot] = r >= 0 ? '1' : '0';
    deskriptor::melden(r, deskriptor::txtAnalyseFehlerhaft, deskriptor::txtInternAnalyse);
}

void LESE_BUS_CONFIG_TO_PC(int command)
{
    using Leser = int (*)(int);
    // The order must follow the command codes from BUS_PZD_CONFIG_TO_PC upward, as the command's
    // distance from it is the index: distance 2 picks BUSADR_CONFIG_INDIV.
    constexpr std::array<Leser, 5> leser = {BUSPZD_CONFIG_INDIV, BUSZUSTAND_CONFIG_INDIV, BUSADR_CONFIG_INDIV,
                                            BUSBAUDRATE_CONFIG_INDIV, BUSTELEGRAMM_CONFIG_INDIV};
    // Stays in force for a command outside the range or an invalid slot, and then leads to the
    // internal error message.
    int r = DESKRIPTOR_MODUS;
    if (command >= BUS_PZD_CONFIG_TO_PC && command <= BUS_TELEGRAMM_CONFIG_TO_PC && slotGueltig()) {
        const Leser l = leser[static_cast<std::size_t>(command - BUS_PZD_CONFIG_TO_PC)];
        const bool ohneListen = kommStufe[QM4_nummer] < '5';
        // Older cards are sent nothing: mode 0 empties the list on the PC side.
        r = l(ohneListen ? 0 : 1);
        // busGueltig is asked again because the reader's refusal does not stop this branch, and
        // the arrays below are indexed by bus and axis. If it fails, r keeps the error.
        if (ohneListen && deskriptor::busGueltig()) {
            // The card has no lists: empty (count 0), not unread.
            const auto achse = static_cast<std::size_t>(nrAktiveAchse);
            // Same order as the reader table above, so one index picks matching reader and count.
            std::array<int *, 5> anzahl = {&anzBusPzd[deskriptor::bus()][achse],
                                           &anzBusZustand[deskriptor::bus()], &anzBusAdr[deskriptor::bus()],
                                           &anzBusBaud[deskriptor::bus()],
                                           &anzBusTelegramm[deskriptor::bus()]};
            *anzahl[static_cast<std::size_t>(command - BUS_PZD_CONFIG_TO_PC)] = 0;
            // Replaces the code of the clearing, so that an older card causes no message.
            r = 0;
        }
    }
    // Any code below DESKRIPTOR_MODUS is treated as that one, so it shows the internal error text.
    if (r < DESKRIPTOR_MODUS)
        r = DESKRIPTOR_MODUS;
    deskriptor::melden(r, deskriptor::txtBusFehlerhaft, deskriptor::txtInternBus);
}

// Null means that the command belongs to none of these lists. The range test relies on the five
// fieldbus commands having consecutive codes, as LESE_BUS_CONFIG_TO_PC does.
Dekodierer DESKRIPTOR_DEKODIERER(int befehl)
{
    if (befehl == ANALYSE_CONFIG_TO_PC)
        return deskriptor::analyseDekodierer;
    if (befehl >= BUS_PZD_CONFIG_TO_PC && befehl <= BUS_TELEGRAMM_CONFIG_TO_PC)
        return deskriptor::busDekodierer;
    return nullptr;
}
