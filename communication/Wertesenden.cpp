// The group write as a whole: the plan of steps, the frame of MC_ON and
// MC_OFF, the failure rule, the progress panel and the records of the
// information commands.
#include "communication/Abbruch.h"
#include "communication/Befehle.h"
#include "communication/Fehlerregel.h"
#include "communication/Fortschritt.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Sendetext.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "communication/Statusabfrage.h"
#include "communication/Textallg.h"
#include "communication/Werttext.h"
#include "parameter/Datum.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Modellhaken.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/Zeit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace wertesenden
{
namespace
{

constexpr int LETZTE = ANZ_WERTE - 1;
// Total of the bar when every group is written. It is compared with groups, not steps, so the two
// sets of one group move the bar once.
constexpr int ALLE_GRUPPEN_ANZAHL = 15;
// Wait handed to MC_OFF_SENDEN while the card stores its flash state.
constexpr double FLASH_WARTEN = 30.0;

constexpr Text3 txtSendenAchse = {"Senden Parameterwerte Achse ", "Transmitting parameters axis",
                                  "Transmettre les valeurs\nde paramètres d'axe "};

// One step of the write: a command with the set (or recording channel)
// it writes, and whether it is a whole group.
struct Schritt {
    int befehl;
    // Which selector this sets depends on the command: drIstGruppe for D, regParGruppe for E,
    // drRegParGruppe for Q and sigAufzKanal for O.
    int satz = -1; // -1 the selectors as they are
    // When false, only the range of values given in the Auftrag is written.
    bool ganz = true;
};

// The request as the caller made it. With erster 0, anzahl counts consecutive commands; otherwise
// it counts the values of one command from byte code erster on. With alle set, both are 0 and the
// plan does not use them.
struct Auftrag {
    int befehl, anzahl, erster;
    bool alle;
};

// Uses QM4_nummer as an index without a check of its own; WERTE_SENDEN rejects a slot out of range
// before anything here runs.
char stufe()
{
    return kommStufe[QM4_nummer];
}

// Current axis as an index, or -1 when there is none, in which case values kept per axis have no
// text to send.
int achse()
{
    return nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN ? nrAktA : -1;
}

// These commands are sent as records of texts by infoSchreiben instead of going through the
// position flags of the groups.
bool istInfo(int befehl)
{
    return befehl == PRESET_TO_MC || befehl == PARAM_INFO_TO_MC || befehl == BUS_INFO_TO_MC ||
           befehl == VERSION_TO_MC;
}

// Groups that the write of every group leaves out on this axis.
bool ausgelassen(int befehl)
{
    const bool zweiteAchse = nrAktiveAchse == 1;
    switch (befehl) {
    // B and P are not part of the write of every group; they go only when their command is
    // requested.
    case PARA_GRP_B_TO_MC:
    case PARA_GRP_P_TO_MC:
        return true;
    case PARA_GRP_K_TO_MC:
    case PARA_GRP_M_TO_MC:
    case PARA_GRP_O_TO_MC:
        return zweiteAchse;
    case PARA_GRP_L_TO_MC:
        return zweiteAchse || stufe() < '6';
    default:
        return false;
    }
}

// A whole group as its steps: the sets of D, E and Q one after the
// other, the six recording channels of O.
void ganzeGruppe(std::vector<Schritt> &plan, int befehl, bool alle)
{
    switch (befehl) {
    case PARA_GRP_D_TO_MC:
        // Both sets of D go only in the write of every group. A single request for D sends the set
        // that is selected at that moment.
        if (alle && stufe() >= '7' && mitLastdruckWerten()) {
            plan.push_back({befehl, 0});
            plan.push_back({befehl, 1});
            return;
        }
        break;
    case PARA_GRP_E_TO_MC:
        if (stufe() >= '4') {
            // The selected set goes first and the other one after it: regParGruppe 1 gives the
            // steps 1, 0, and any other value gives 0, 1. The selector is read while planning,
            // before satzWaehlen changes it.
            const int jetzt = regParGruppe == 1 ? 1 : 0;
            plan.push_back({befehl, jetzt});
            plan.push_back({befehl, 1 - jetzt});
            return;
        }
        break;
    case PARA_GRP_Q_TO_MC:
        // If the group has no positions to send, it is not split into sets and becomes the one
        // plain step at the end.
        if (GRUPPE_SENDEN_LETZTE(befehl) > 0) {
            const int jetzt = drRegParGruppe == 1 ? 1 : 0;
            plan.push_back({befehl, jetzt});
            plan.push_back({befehl, 1 - jetzt});
            return;
        }
        break;
    case PARA_GRP_O_TO_MC:
        if (GRUPPE_SENDEN_LETZTE(befehl) > 0) {
            for (int kanal = 0; kanal < ANZ_AUFZ_KANAELE; ++kanal)
                plan.push_back({befehl, kanal});
            return;
        }
        break;
    default:
        break;
    }
    // The plain case: one whole step with the selectors left as they are.
    plan.push_back({befehl});
}

// Turns the request into the list of steps before anything is sent. Only the write of every group
// passes through ausgelassen; a command requested directly is planned even if that write would
// skip it.
std::vector<Schritt> planen(const Auftrag &a)
{
    std::vector<Schritt> plan;
    if (a.alle) {
        for (int b = PARA_GRP_A_TO_MC; b <= PARA_GRP_Q_TO_MC; ++b)
            if (!ausgelassen(b))
                ganzeGruppe(plan, b, true);
    } else if (a.erster == 0) {
        // A count of 3 plans the requested command and the two that follow it; a count of 0 leaves
        // the plan empty.
        for (int b = a.befehl; b < a.befehl + a.anzahl; ++b)
            ganzeGruppe(plan, b, false);
    } else {
        plan.push_back({a.befehl, -1, false});
    }
    return plan;
}

// --- Groups ---------------------------------------------------------------------------

struct Stellen {
    // Positions von to bis of a command, both included, share the same number of decimals.
    int befehl, von, bis, stellen;
};
// Decimals of the doubles without a scale factor, by position.
constexpr Stellen dezimalTabelle[] = {
    {PARA_GRP_C_TO_MC, 2, 5, 4},      {PARA_GRP_C_TO_MC, 6, 7, 2},   {PARA_GRP_C_TO_MC, 8, 8, 4},
    {PARA_GRP_C_TO_MC, 9, 9, 2},      {PARA_GRP_D_TO_MC, 5, 5, 6},   {PARA_GRP_D_TO_MC, 9, 9, 6},
    {PARA_GRP_D_TO_MC, 10, 10, 2},    {PARA_GRP_D_TO_MC, 16, 18, 6}, {PARA_GRP_E_TO_MC, 2, LETZTE, 2},
    {PARA_GRP_F_TO_MC, 1, 5, 6},      {PARA_GRP_G_TO_MC, 1, 3, 6},   {PARA_GRP_G_TO_MC, 5, 5, 3},
    {PARA_GRP_H_TO_MC, 1, LETZTE, 6}, {PARA_GRP_O_TO_MC, 4, 5, 6},   {PARA_GRP_O_TO_MC, 6, 6, 0},
    {PARA_GRP_O_TO_MC, 8, 8, 6},      {PARA_GRP_P_TO_MC, 5, 8, 6},   {PARA_GRP_P_TO_MC, 9, 9, 2},
    {PARA_GRP_Q_TO_MC, 3, 9, 2},
};

// Spreads the table over the positions of one command. Positions without an entry keep 0 decimals:
// for Q, positions 3 to 9 get 2 and the rest 0.
std::array<int, ANZ_WERTE> dezimalenVon(int befehl)
{
    std::array<int, ANZ_WERTE> d{};
    for (const Stellen &s : dezimalTabelle)
        if (s.befehl == befehl)
            for (int p = s.von; p <= s.bis; ++p)
                d[p] = s.stellen;
    return d;
}

// GRUPPE_SENDEN is not given the set, so the global selector is the only thing that tells two
// steps of the same group apart. It must therefore be set before the send.
void satzWaehlen(const Schritt &s)
{
    if (s.satz < 0)
        return;
    switch (s.befehl) {
    case PARA_GRP_D_TO_MC:
        drIstGruppe = s.satz;
        break;
    case PARA_GRP_E_TO_MC:
        regParGruppe = s.satz;
        break;
    case PARA_GRP_Q_TO_MC:
        drRegParGruppe = s.satz;
        break;
    case PARA_GRP_O_TO_MC:
        sigAufzKanal = s.satz;
        break;
    default:
        break;
    }
}

// Marks the positions to be sent and hands them over with their decimals. Index 0 of the flags is
// not used, as positions start at 1.
int gruppeSchreiben(const Schritt &s, const Auftrag &a, int waitCursor)
{
    const int letzte = GRUPPE_SENDEN_LETZTE(s.befehl);
    std::array<int, ANZ_WERTE> flags{};
    if (s.ganz) {
        for (int p = 1; p <= letzte; ++p)
            flags[p] = 1;
        // Position 1 is left out of a whole O, and positions 6 to 9 go with channel 0 only. With
        // letzte 9, channel 0 sends 2 to 9 and channel 3 sends just 2 to 5.
        if (s.befehl == PARA_GRP_O_TO_MC) { // the channel's values; the rest once
            flags[1] = 0;
            for (int p = 6; p <= 9 && s.satz > 0; ++p)
                flags[p] = 0;
        }
    } else {
        // Byte codes become positions by taking off the offset, and the range is cut to 1..LETZTE
        // so that the flags are not overrun. With von 3 and anzahl 2, positions 3 and 4 are
        // marked.
        const int von = a.erster - BYTE_CODE_VERSATZ;
        for (int p = std::max(von, 1); p < von + a.anzahl && p <= LETZTE; ++p)
            flags[p] = 1;
        // Position 2 has to go along whenever one of the positions 3 to 5 is written, even if the
        // caller did not include it.
        if (s.befehl == PARA_GRP_O_TO_MC && (flags[3] || flags[4] || flags[5]))
            flags[2] = 1;
    }
    satzWaehlen(s);
    SENDEN_GRUPPEN_MELDUNG(s.befehl);
    const auto dezimalen = dezimalenVon(s.befehl);
    return GRUPPE_SENDEN(s.befehl, flags, dezimalen, letzte, waitCursor);
}

// --- Information records ----------------------------------------------------------------

std::string escaped(std::string_view text, std::size_t feld)
{
    // The field size applies to the cleaning only; the text is not cut again after
    // STRING_AUFBEREITEN.
    std::string t = SENDETEXT_BEREINIGEN(text, feld);
    STRING_AUFBEREITEN(t, 1);
    return t;
}

// For the texts of the older fieldbus record, which go without the extra preparation done in
// escaped.
std::string bereinigt(std::string_view text, std::size_t feld)
{
    return SENDETEXT_BEREINIGEN(text, feld);
}

// Any selection other than 1 falls back to index 0, so the result fits the two columns of the
// fieldbus tables.
int busIndex()
{
    return b_busWahl == 1 ? 1 : 0;
}

// The text of position p of an information record; none when the record
// has no such position on the current card.
std::optional<std::string> infoText(int befehl, int p)
{
    const int slot = QM4_nummer;
    const int a = achse();
    const char s = stufe();
    switch (befehl) {
    case PRESET_TO_MC:
        // Answered before the axis check because the control mode does not depend on an axis;
        // positions 1 to 3 do.
        if (p == 4)
            return std::to_string(qm4_control_mode);
        if (a < 0 || p < 1 || p > 3)
            return std::nullopt;
        return std::to_string(p == 1 ? stromAsend[a] : p == 2 ? stromBsend[a] : magfrei[a]);
    case PARAM_INFO_TO_MC: {
        std::string datum, zeit;
        DATE_TIME(datum, zeit);
        switch (p) {
        case 1:
            return escaped(datum, 10);
        case 2:
            return escaped(zeit, 8);
        case 3:
            return escaped(par_datei[slot], mc_dateiname[slot].kapazitaet);
        case 4:
            return a < 0 ? std::nullopt : std::optional(escaped(achsname[a].sv(), achsname[a].kapazitaet));
        case 5:
            // Not part of the whole record, which ends at position 4; it goes only when the
            // requested range includes it.
            return escaped(hwKonfig[slot].sv(), hwKonfig[slot].kapazitaet);
        default:
            return std::nullopt;
        }
    }
    case BUS_INFO_TO_MC:
        // From level '8' the record consists of numbers for the selected bus. Older cards get the
        // layout below, with texts and the address always taken from column 1.
        if (s >= '8') {
            const int bus = busIndex();
            switch (p) {
            case 1:
                return std::to_string(b_busWahl);
            case 2:
                return std::to_string(b_netzID[slot]);
            case 3:
                return std::to_string(b_adresse[slot][bus]);
            case 4:
                return std::to_string(b_baudRate[slot][bus]);
            case 5:
                return a < 0 ? std::nullopt : std::optional(std::to_string(b_telTyp[a][bus]));
            default:
                return std::nullopt;
            }
        }
        switch (p) {
        case 1:
            return bereinigt(b_busTyp.sv(), b_busTyp.kapazitaet);
        case 2:
            return std::to_string(b_adresse[slot][1]);
        case 3:
            return bereinigt(b_idNr.sv(), b_idNr.kapazitaet);
        case 4:
            return bereinigt(b_wdStat.sv(), b_wdStat.kapazitaet);
        case 5:
            return bereinigt(b_dpStat.sv(), b_dpStat.kapazitaet);
        case 6:
            return bereinigt(b_baudString.sv(), b_baudString.kapazitaet);
        default:
            return std::nullopt;
        }
    case VERSION_TO_MC:
        switch (p) {
        case 1:
            return escaped(kartentyp[slot].sv(), kartentyp[slot].kapazitaet);
        case 2:
            return escaped(QM4_SW_Version[slot].sv(), QM4_SW_Version[slot].kapazitaet);
        case 3:
            return escaped(firmwareVersion[slot].sv(), firmwareVersion[slot].kapazitaet);
        case 4:
            return escaped(hwKonfig[slot].sv(), hwKonfig[slot].kapazitaet);
        case 5:
            return escaped(flash_status.sv(), flash_status.kapazitaet);
        case 6:
            return escaped(netzKonfig.sv(), netzKonfig.kapazitaet);
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// Positions of a whole record; 0 writes nothing.
int infoLetzte(int befehl)
{
    // Levels are compared as characters. For the version record, level '3' gives 3 positions, '4'
    // gives 4, '5' gives 5 and anything higher 6.
    const char s = stufe();
    switch (befehl) {
    case PRESET_TO_MC:
        return s >= '9' ? 4 : 3;
    case PARAM_INFO_TO_MC:
        return 4;
    case VERSION_TO_MC:
        return s < '4' ? 3 : s == '4' ? 4 : s == '5' ? 5 : 6;
    default: // the fieldbus record is written value by value only
        return 0;
    }
}

// The card stores its flash state: it answers again when it is done.
int nachFlashStatus()
{
    // MC_OFF goes out with the long wait and its result decides the step. The port is opened again
    // afterwards whether or not the card answered.
    OPEN_COM(3);
    const int r = MC_OFF_SENDEN(FLASH_WARTEN);
    OPEN_COM(3);
    return r;
}

// Sends an information record, whole or in part. All texts are put into wert first, so a position
// without a text ends the step with KOMM_FEHLER_WERT before anything has been sent.
int infoSchreiben(const Schritt &s, const Auftrag &a)
{
    int erster = ERSTER_BYTE_CODE, anzahl = infoLetzte(s.befehl);
    if (!s.ganz) {
        erster = a.erster;
        anzahl = a.anzahl;
    }
    // Cards below level '2' get no fieldbus record; the step then counts as done rather than
    // failed.
    if (s.befehl == BUS_INFO_TO_MC && stufe() < '2')
        anzahl = 0;
    if (anzahl <= 0)
        return 0;
    WERT_LOESCHEN(0);
    for (int b = erster; b < erster + anzahl; ++b) {
        auto text = infoText(s.befehl, b - BYTE_CODE_VERSATZ);
        if (!text)
            return KOMM_FEHLER_WERT;
        wert.setzen(b - BYTE_CODE_VERSATZ, *text);
    }
    SENDEN_GRUPPEN_MELDUNG(s.befehl);
    int r = PARATOMC_BEFEHLE(s.befehl, erster, anzahl);
    // The flash state is the fifth position. The wait is needed only if the range covers it: a
    // whole record of 5 positions does, one of 4 does not.
    const int flashPosition = ERSTER_BYTE_CODE + 4;
    if (r == 0 && s.befehl == VERSION_TO_MC && erster <= flashPosition && erster + anzahl > flashPosition)
        r = nachFlashStatus();
    return r;
}

// Chooses the way a step is sent and passes its error code back to the failure rule in
// schritteSenden.
int schrittSenden(const Schritt &s, const Auftrag &a, int waitCursor)
{
    if (istInfo(s.befehl))
        return infoSchreiben(s, a);
    if (s.befehl >= PARA_GRP_A_TO_MC && s.befehl <= PARA_GRP_Q_TO_MC)
        return gruppeSchreiben(s, a, waitCursor);
    return 0; // a command without a record counts as done
}

// --- The frame ----------------------------------------------------------------------------

// MC_ON or MC_OFF under the failure rule; false when given up (broken off).
bool rahmenBefehl(int befehl, int &fehlerZaehler)
{
    if (UNTER_FEHLER_REGEL(&fehlerZaehler, {}, [befehl] { return STEUER_BEFEHLE(befehl, 0); }) !=
        Regelende::Erledigt)
        return false;
    // Cleared on success, so failed attempts at MC_ON do not count against the first step.
    fehlerZaehler = 0;
    return true;
}

// True when the write must stop after a step because of the network slave. The slot is not checked
// here; WERTE_SENDEN has done that.
bool netzSlaveAnhalten()
{
    return statusZeichen[SZ_NETZ_MELDUNG] != '0' && netzOnline != 0 && hwKonfig[QM4_nummer][12] == '1';
}

// The progress panel of one write. When it is not to be shown, its methods do nothing and report
// no cancel, so the step loop need not ask. There is no destructor that closes the panel: ende has
// to be called on every way out once the object exists.
class Fortschritt
{
  public:
    Fortschritt(bool zeigen) : aktiv_(zeigen)
    {
        if (!aktiv_)
            return;
        label_ = std::string(TXT(txtSendenAchse)) + std::to_string(nrAktiveAchse + 1);
        STATUS_UEBERTRAGUNG(label_, 0, ALLE_GRUPPEN_ANZAHL, FORTSCHRITT_OEFFNEN);
        modellHaken.sanduhrSetzen(0);
    }
    // false when Cancel was pressed.
    bool stand(int fertig, int gesamt)
    {
        return !aktiv_ || STATUS_UEBERTRAGUNG(label_, fertig, gesamt, FORTSCHRITT_STAND) == 0;
    }
    // A step given up in a wait the user broke off: true when it was Cancel.
    bool abbruchImWarten(int fertig, int gesamt)
    {
        return aktiv_ && ABBRUCH_IM_WARTEN(label_, fertig, gesamt) == 1;
    }
    // On success the full bar is left on screen for a moment before the panel closes; otherwise it
    // closes at once.
    void ende(bool erfolg)
    {
        if (!aktiv_)
            return;
        if (erfolg) {
            STATUS_UEBERTRAGUNG(label_, 0, 0, FORTSCHRITT_VOLL);
            Delay(0.5);
        }
        STATUS_UEBERTRAGUNG(label_, 0, 0, FORTSCHRITT_SCHLIESSEN);
    }

  private:
    bool aktiv_;
    std::string label_;
};

// How the step loop ended. After Fertig, WertFehler and Unvollstaendig the write is still closed
// with MC_OFF; after Aufgegeben and Abgebrochen it is not.
enum class Ausgang { Fertig, Aufgegeben, Abgebrochen, WertFehler, Unvollstaendig };

Ausgang schritteSenden(const std::vector<Schritt> &plan, const Auftrag &a, int waitCursor, int &fehlerZaehler,
                       Fortschritt &fortschritt)
{
    // Counts groups by watching for a change of command: the steps D, D, E give 1, 1, 2.
    int gruppenFertig = 0, letzteGruppe = -1;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Schritt &s = plan[i];
        // A value the card refuses is reported, not repeated.
        const auto einmal = [&] {
            const int r = schrittSenden(s, a, waitCursor);
            if (r != KOMM_FEHLER_WERT)
                return r;
            // Reported here, then SCHRITT_ENDE makes the rule return Beendet, so the step is not
            // tried again.
            KOMMUNIKATION_FEHLERMELDUNG(r);
            return SCHRITT_ENDE;
        };
        // With KEIN_ABBRUCH the breaking off is left to WERTE_SENDEN, which does it after the
        // panel has been closed.
        switch (UNTER_FEHLER_REGEL(&fehlerZaehler, {.abbruchWahl = KEIN_ABBRUCH}, einmal)) {
        case Regelende::Beendet:
            return Ausgang::WertFehler;
        case Regelende::Erledigt:
            break;
        default:
            return fortschritt.abbruchImWarten(gruppenFertig, a.alle ? ALLE_GRUPPEN_ANZAHL : 2)
                       ? Ausgang::Abgebrochen
                       : Ausgang::Aufgegeben;
        }
        fehlerZaehler = 0;
        if (s.befehl != letzteGruppe)
            ++gruppenFertig;
        letzteGruppe = s.befehl;
        if (statusZeichen[SZ_NETZ_MELDUNG] == '1')
            NETZ_STATUS_ABFRAGE(1);
        // Not asked after the last step: nothing is left to send then, so the write is complete.
        if (i + 1 < plan.size() && netzSlaveAnhalten())
            return Ausgang::Unvollstaendig;
        // A write of single commands has no group total and shows a half-full bar, 1 of 2, after
        // each step. Cancel also counts after the last step.
        if (!(a.alle ? fortschritt.stand(gruppenFertig, ALLE_GRUPPEN_ANZAHL) : fortschritt.stand(1, 2)))
            return Ausgang::Abgebrochen;
    }
    return Ausgang::Fertig;
}

} // namespace
} // namespace wertesenden

// Returns 0 when all was written, -1 without a valid card on line, 1 after a failure or a refused
// value, 2 after Cancel, and UEBERTRAGUNG_UNVOLLSTAENDIG when the network slave stopped the write.
int WERTE_SENDEN(int command, int count, int firstByteCode)
{
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[QM4_nummer] == '0')
        return -1;
    SanduhrZustand sanduhr;
    const bool alle = count == ALLE_GRUPPEN;
    const bool ohneSanduhr = !alle && (count & OHNE_SANDUHR) != 0;
    const wertesenden::Auftrag auftrag{alle ? PARA_GRP_A_TO_MC : command, alle ? 0 : count & 0xFF,
                                       alle ? 0 : firstByteCode, alle};
    if (!ohneSanduhr)
        modellHaken.sanduhrSetzen(1);
    // Planned before the first step runs, because the plan depends on selectors that the steps
    // themselves change.
    const std::vector<wertesenden::Schritt> plan = wertesenden::planen(auftrag);
    if (int r = OPEN_COM(3); r != 0) {
        KOMMUNIKATION_FEHLERTEXT(1, r);
        OPEN_COM(0);
        modellHaken.sanduhrSetzen(0);
        return 1;
    }
    int fehlerZaehler = 0;
    if (!wertesenden::rahmenBefehl(MC_ON, fehlerZaehler))
        return 1;
    wertesenden::Fortschritt fortschritt(alle || uebertragungsModus != 0);
    const wertesenden::Ausgang aus =
        schritteSenden(plan, auftrag, ohneSanduhr ? 0 : 1, fehlerZaehler, fortschritt);
    // A stop for the network slave also closes with a full bar, though the result still tells it
    // apart.
    fortschritt.ende(aus == wertesenden::Ausgang::Fertig || aus == wertesenden::Ausgang::Unvollstaendig);
    switch (aus) {
    case wertesenden::Ausgang::Aufgegeben:
        KOMM_ABBRUCH_WAHL(3);
        return 1;
    case wertesenden::Ausgang::Abgebrochen:
        return 2;
    default:
        break;
    }
    // Also reached after a refused value: the link still works then, so the frame opened by MC_ON
    // is closed before 1 is returned.
    if (!wertesenden::rahmenBefehl(MC_OFF, fehlerZaehler))
        return 1;
    if (aus == wertesenden::Ausgang::WertFehler)
        return 1;
    return aus == wertesenden::Ausgang::Unvollstaendig ? UEBERTRAGUNG_UNVOLLSTAENDIG : 0;
}

int MAGFREI_EIN()
{
    if (nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN)
        return 0;
    // Set before the check of the card, so the value is kept for the axis even when nothing can be
    // sent.
    magfrei[nrAktA] = 1;
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || onlineFlag[QM4_nummer] == '0')
        return 0;
    // A byte code other than 0 makes this a partial write: one value of the preset record goes and
    // the others are not sent.
    return WERTE_SENDEN(PRESET_TO_MC, 1, 0x22);
}
