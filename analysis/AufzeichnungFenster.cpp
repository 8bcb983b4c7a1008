// The recording window: starts and stops the card's recorder, reads the
// rows, scales the channels automatically, opens the signal assignment and
// exports. Its chart and cursor are in AufzeichnungGrafikFenster.cpp.
#include "analysis/Analysedienste.h"
#include "analysis/Aufzanzeige.h"
#include "analysis/Aufzeichnung.h"
#include "analysis/AufzeichnungFensterIntern.h"
#include "analysis/Aufzexport.h"
#include "analysis/Signalzuordnung.h"
#include "communication/Aufztransfer.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "parameter/Aufzkatalog.h"
#include "parameter/Aufzskal.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiGraph.h"
#include "platform/Zeit.h"
#include "resources/aufzeichnung.h"

#include <cmath>
#include <cstdio>

namespace aufzeichnungfenster
{

// Runs the recording window from opening to closing. AUFZEICHNUNG_FENSTER checks the card,
// publishes its local Fenster through this pointer, opens the panel, sets the starting state and
// stays in schleife until the close button. The loop hands user events to ereignis and otherwise
// calls leseSchritt, which fetches rows and raises aufzStatus from 1 (no rows) to 2 (rows held)
// and 3 (memory full). The transfer mode, aufzStatus and aufzKanalAktiv are shared by both paths.
// Handlers that change scales keep the old transfer vectors, compute new ones and then convert the
// stored rows.
Fenster *fenster = nullptr;

namespace
{

// This array and the next two run in parallel: the index is the channel number.
constexpr std::array<int, AUFZ_SPALTEN> kanTasten = {P_SIGAUFZ_KAN0, P_SIGAUFZ_KAN1, P_SIGAUFZ_KAN2,
                                                     P_SIGAUFZ_KAN3, P_SIGAUFZ_KAN4, P_SIGAUFZ_KAN5};
constexpr std::array<int, AUFZ_SPALTEN> kanTexte = {P_SIGAUFZ_TEXT_KAN0, P_SIGAUFZ_TEXT_KAN1, P_SIGAUFZ_TEXT_KAN2,
                                                    P_SIGAUFZ_TEXT_KAN3, P_SIGAUFZ_TEXT_KAN4, P_SIGAUFZ_TEXT_KAN5};
constexpr std::array<int, AUFZ_SPALTEN> skalaTexte = {P_SIGAUFZ_SKALA0, P_SIGAUFZ_SKALA1, P_SIGAUFZ_SKALA2,
                                                      P_SIGAUFZ_SKALA3, P_SIGAUFZ_SKALA4, P_SIGAUFZ_SKALA5};

// Seconds an open stream may stay silent before leseSchritt treats it as broken.
constexpr double STILLE_S = 5.0;
constexpr int GRAU = 0xE0E0E0;
constexpr int GRAU_TEXT = 0xA0A0A0;

bool online()
{
    // The range test comes first, so onlineFlag is not read with an invalid card number.
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] != '0';
}

// nr must be 1..7; it is reduced by one to index the message table without a check.
int meldung(int nr)
{
    return MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel),
                            TXT(aufzanzeige::aufzMeldungen[static_cast<std::size_t>(nr - 1)]), sprache);
}

void dimmen(int ctrl, bool an)
{
    SetCtrlAttribute(fenster->panel, ctrl, Attr::Dimmed, an ? 1 : 0);
}

// A start button dimmed under the focus hands it to Export (or the time
// field), not to the next in line, New: an Enter after a recording must
// not throw it away.
void startDimmen(bool an)
{
    const int p = fenster->panel;
    if (an && GetActiveCtrl(p) == P_SIGAUFZ_START_TASTE) {
        // Preset to dimmed, so the focus goes to the time field unless Export is known to be
        // usable.
        int exportAus = 1;
        GetCtrlAttribute(p, P_SIGAUFZ_EXPORT_TASTE, Attr::Dimmed, &exportAus);
        SetActiveCtrl(p, exportAus ? P_SIGAUFZ_NUMERIC : P_SIGAUFZ_EXPORT_TASTE);
    }
    dimmen(P_SIGAUFZ_START_TASTE, an);
}

void freigabe()
{
    // Export is set before startDimmen runs, because that function looks at Export's state to
    // choose where the focus goes.
    dimmen(P_SIGAUFZ_DRUCK_TASTE, aufzStatus < 2);
    dimmen(P_SIGAUFZ_EXPORT_TASTE, aufzStatus < 2);
    const bool aus = aufzStatus < 1 || !online();
    // A full memory also blocks Start, while New stays usable to empty it.
    startDimmen(aus || aufzStatus == 3);
    dimmen(P_SIGAUFZ_NEU_TASTE, aus);
}

// The description texts of channel k.
void kanalTexte(int k)
{
    const auto kk = static_cast<std::size_t>(k);
    const aufzanzeige::KanalText kt = aufzanzeige::KANAL_TEXT(fenster->katalog, k);
    const int p = fenster->panel;
    SetCtrlVal(p, kanTexte[kk], kt.beschreibung);
    SetCtrlVal(p, skalaTexte[kk], kt.skala);
    SetCtrlAttribute(p, wertAnzeigen[kk], Attr::Label, kt.anzeige);
}

void kanaeleEinrichten()
{
    const int p = fenster->panel;
    // The chart gets at least one trace, even with no channel active.
    SetCtrlAttribute(p, P_SIGAUFZ_STRIPCHART, Attr::NumTraces, std::max(fenster->t.kanalZahl, 1));
    int trace = 0;
    for (int k = 0; k < AUFZ_SPALTEN; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const bool aktiv = aufzKanalAktiv[kk] != 0;
        const int farbe = aktiv ? aufzanzeige::kanalFarben[kk] : GRAU;
        SetCtrlAttribute(p, kanTasten[kk], Attr::Dimmed, aktiv ? 0 : 1);
        SetCtrlAttribute(p, kanTasten[kk], Attr::BackColour, farbe);
        if (!aktiv)
            SetCtrlVal(p, kanTasten[kk], 0);
        SetCtrlAttribute(p, wertAnzeigen[kk], Attr::TextColour, aktiv ? 0x000000 : GRAU_TEXT);
        if (aktiv) {
            // Traces count from 1 over the active channels only: with channels 0 and 3 active,
            // channel 3 draws on trace 2. kanal() counts the same way.
            ++trace;
            StripSetTraceAttribute(p, P_SIGAUFZ_STRIPCHART, trace, PlotAttr::Colour, farbe);
            StripSetTraceAttribute(p, P_SIGAUFZ_STRIPCHART, trace, PlotAttr::Visible, fenster->kanAnzeige[kk] ? 1 : 0);
        }
        kanalTexte(k);
    }
}

void beschriften()
{
    const int p = fenster->panel;
    SetPanelAttribute(p, Attr::Title, TXT(aufzanzeige::txtTitel));
    SetCtrlAttribute(p, P_SIGAUFZ_SCHL_TASTE, Attr::Label, TXT(aufzanzeige::txtAufzSchliessen));
    SetCtrlAttribute(p, P_SIGAUFZ_DRUCK_TASTE, Attr::Label, TXT(aufzanzeige::txtDrucken));
    SetCtrlAttribute(p, P_SIGAUFZ_DRUCK_TASTE, Attr::Visible, 0);
    SetCtrlVal(p, P_SIGAUFZ_AUFZ, TXT(aufzanzeige::txtAufz));
    SetCtrlAttribute(p, P_SIGAUFZ_START_TASTE, Attr::Label, TXT(aufzanzeige::txtStart));
    SetCtrlAttribute(p, P_SIGAUFZ_NEU_TASTE, Attr::Label, TXT(aufzanzeige::txtNeu));
    SetCtrlAttribute(p, P_SIGAUFZ_SIGZUORD, Attr::Label, TXT(aufzanzeige::txtSigZuord));
    SetCtrlAttribute(p, P_SIGAUFZ_AUTOSKAL_TASTE, Attr::Label, TXT(aufzanzeige::txtAutoSkal));
    SetCtrlAttribute(p, P_SIGAUFZ_EXPORT_TASTE, Attr::Label, TXT(aufzanzeige::txtExport));
    SetCtrlVal(p, P_SIGAUFZ_SKALIERUNG, TXT(aufzanzeige::txtSkalierung));
    SetCtrlVal(p, P_SIGAUFZ_DARST, TXT(aufzanzeige::txtDarst));
    SetCtrlAttribute(p, P_SIGAUFZ_NUMERIC, Attr::Label, TXT(aufzanzeige::txtZeitS));
    SetCtrlAttribute(p, P_SIGAUFZ_STRIPCHART, Attr::XName, TXT(aufzanzeige::txtZeitS));
    // Short tick lines across the centre, a fifth of a division apart.
    PlotLook strich{0xC0C0C0, 1};
    // The ticks run from -2.8 (i = 1) to 2.8 (i = 29), centred on x = 500.
    for (int i = 1; i <= 29; ++i)
        GraphPlotLine(p, P_SIGAUFZ_GRAPH, 490.9, -3 + i * 0.2, 509.1, -3 + i * 0.2, strich);
    for (int k = 0; k < AUFZ_SPALTEN; ++k)
        SetCtrlAttribute(p, kanTexte[static_cast<std::size_t>(k)], Attr::Visible, 0);
}

void startTaste(bool an)
{
    SetCtrlVal(fenster->panel, P_SIGAUFZ_START_TASTE, an ? 1 : 0);
    SetCtrlAttribute(fenster->panel, P_SIGAUFZ_START_TASTE, Attr::Label,
                     TXT(an ? aufzanzeige::txtStop : aufzanzeige::txtStart));
    // Remembers the state last set, so that start() can tell a real change of the toggle from a
    // repeated event.
    fenster->startWert = an ? 1 : 0;
}

void neu()
{
    if (fenster->t.modus == AUFZ_RUHE)
        return;
    startTaste(false);
    neuZeichnen();
    AUFZEICHNUNG_INIT();
    // Back at the state after discarding; at 1, leseSchritt enables Export again with the first
    // new rows.
    fenster->statusGesehen = aufzStatus;
    SetCtrlVal(fenster->panel, P_SIGAUFZ_NUMERIC, 0.0);
    GRAPH_CURSOR(fenster->panel, 0);
    SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_STOP_RESET);
    dimmen(P_SIGAUFZ_DRUCK_TASTE, true);
    dimmen(P_SIGAUFZ_EXPORT_TASTE, true);
    dimmen(P_SIGAUFZ_START_TASTE, false);
    SetCtrlVal(fenster->panel, P_SIGAUFZ_MELDUNG, "");
    fortschritt();
}

void start()
{
    int an = 0;
    GetCtrlVal(fenster->panel, P_SIGAUFZ_START_TASTE, &an);
    // Nothing to do when the toggle already stands where startTaste last put it.
    if ((an != 0) == (fenster->startWert != 0))
        return;
    if (!an) {
        startTaste(false);
        // Stopping by hand does not discard the rows; that is left to neu().
        SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_STOP_HALTEN);
        return;
    }
    if (AUFZ_KANAL_MASKE() == 0) {
        meldung(7);
        // The press has already latched the toggle, so it is released again or it would stand down
        // without a recording.
        startTaste(false);
        return;
    }
    startTaste(true);
    SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_START);
    SetCtrlVal(fenster->panel, P_SIGAUFZ_MELDUNG, "");
}

void kanal(int k)
{
    const auto kk = static_cast<std::size_t>(k);
    int an = 0;
    GetCtrlVal(fenster->panel, kanTasten[kk], &an);
    if ((an != 0) == (fenster->kanAnzeige[kk] != 0))
        return;
    fenster->kanAnzeige[kk] = an != 0;
    int trace = 1;
    // The trace number is one more than the count of active channels before k.
    for (int i = 0; i < k; ++i)
        trace += aufzKanalAktiv[static_cast<std::size_t>(i)] != 0;
    StripSetTraceAttribute(fenster->panel, P_SIGAUFZ_STRIPCHART, trace, PlotAttr::Visible, an ? 1 : 0);
    neuZeichnen();
}

// Recomputes the transfer vectors by one AUFZ_LESEN pass in the preparing mode and then restores
// the mode, so the transfer state is not lost. A caller that converts stored rows must copy
// fenster->t first, because the old vectors are replaced here.
void vektorenNeu()
{
    const int modus = fenster->t.modus;
    fenster->t.modus = AUFZ_VORBEREITEN;
    AUFZ_LESEN(fenster->t);
    fenster->t.modus = modus;
}

void autoSkalierung()
{
    if (aufzStatus <= 1)
        return;
    SANDUHR(1);
    SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_NUR_SCHLIESSEN);
    // Draws all received rows first, since the scaling looks only at rows below aufzGraphIndex.
    zeichnen(true);
    const AufzTransfer alt = fenster->t;
    // Scales and offsets before the change; skalierungSenden compares against them to find the
    // channels to send.
    fenster->aufl = sigAufzAufl;
    fenster->offset = sigAufzOffset;
    AUFZ_AUTO_SKALIERUNG(fenster->kanAnzeige, fenster->t.kanalZahl);
    vektorenNeu();
    // Has to follow vektorenNeu and use the saved copy: the rows are still in the old scale and
    // need both sets of vectors.
    AUFZ_SPEICHER_AKTUALISIEREN(alt.faktor, alt.versatz, fenster->t.faktor, fenster->t.versatz, alt.kanalZahl);
    AUFZ_ABLESUNG_INIT(fenster->ablesung, fenster->t.versatz);
    neuZeichnen();
    kanaeleEinrichten();
    // Only requests the sending. The loop turns 1 into 0 at the end of this pass and sends at the
    // start of the next, so the chart is redrawn before the card is addressed.
    fenster->sendeZaehler = 1;
    SANDUHR(0);
}

// The scales and offsets that the automatic scaling changed go to the card.
void skalierungSenden()
{
    for (int k = 0; k < AUFZ_SPALTEN; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // An offset change takes precedence: code 4 is used even if the scale changed too, code 3
        // only if the scale alone did.
        const int code = sigAufzOffset[kk] != fenster->offset[kk] ? 4 : sigAufzAufl[kk] != fenster->aufl[kk] ? 3 : 0;
        if (code == 0)
            continue;
        // WERTE_SENDEN is given no channel, so the shared channel number has to be set before the
        // call.
        sigAufzKanal = k;
        // A card that did not take a channel's scale has broken off: it stores nothing.
        if (WERTE_SENDEN(PARA_GRP_O_TO_MC, code, 0x21) != 0) {
            fenster->sendeZaehler = -1;
            return;
        }
    }
    // Reached only when no channel's transfer failed.
    BEFEHL_SENDEN(164, 1);
    fenster->sendeZaehler = -1;
}

void exportieren()
{
    if (aufzStatus <= 1)
        return;
    SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_NUR_SCHLIESSEN);
    zeichnen(true); // every received row is written
    AufzKanalTexte texte;
    for (int k = 0; k < AUFZ_SPALTEN; ++k) {
        const aufzanzeige::KanalText kt = aufzanzeige::KANAL_TEXT(fenster->katalog, k);
        texte.name[static_cast<std::size_t>(k)] = kt.beschreibung;
        texte.einheit[static_cast<std::size_t>(k)] = kt.einheit;
    }
    GRAPH_EXPORT(texte, fenster->t.versatz, fenster->t.kanalZahl, aufzExportOrt.verzeichnis, aufzExportOrt.datei);
}

void zuordnung()
{
    SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_NUR_SCHLIESSEN);
    const auto aktivVorher = aufzKanalAktiv;
    // With no row stored yet, the recorder is stopped and reset before the assignment can change
    // under it.
    if (aufzStatus == 1 && fenster->t.modus > 0) {
        startTaste(false);
        SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_STOP_RESET);
    }
    // The window takes the outcome itself, so the dialog's channel hook stays unset.
    const int zp = SIGZUORD_LADEN(fenster->panel, fenster->katalog);
    // If the panel did not load, r stays 0 and neither the vectors nor the rows are touched.
    const int r = zp > 0 ? SIGNAL_ZUORDNUNG(zp, fenster->panel, fenster->katalog) : 0;
    if (zp > 0)
        DiscardPanel(zp);
    // Copied after the dialog but before vektorenNeu, so it still holds the vectors the rows were
    // stored with.
    const AufzTransfer alt = fenster->t;
    // Result 2 keeps the recording and converts its rows. Result 1 converts nothing, because it
    // ends in neu(), which discards them.
    if (r == 2) {
        vektorenNeu();
        if (aufzStatus > 1)
            AUFZ_SPEICHER_AKTUALISIEREN(alt.faktor, alt.versatz, fenster->t.faktor, fenster->t.versatz, alt.kanalZahl);
        neuZeichnen();
    } else if (r == 1) {
        vektorenNeu();
        zeitSkala();
        // Every active channel is shown again after a new assignment, and its toggle is pressed to
        // match.
        fenster->kanAnzeige = aufzKanalAktiv;
        for (int k = 0; k < AUFZ_SPALTEN; ++k)
            if (aufzKanalAktiv[static_cast<std::size_t>(k)])
                SetCtrlVal(fenster->panel, kanTasten[static_cast<std::size_t>(k)], 1);
    }
    if (r == 1 || r == 2)
        AUFZ_ABLESUNG_INIT(fenster->ablesung, fenster->t.versatz);
    kanaeleEinrichten();
    // The card gets a new channel mask only if the set of active channels really changed, whatever
    // the dialog returned.
    if (aufzKanalAktiv != aktivVorher)
        SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_MASKE);
    if (r == 1)
        neu();
}

void ereignis(int ctrl)
{
    switch (ctrl) {
    case P_SIGAUFZ_SCHL_TASTE:
        SIGAUFZ_AUFZEICH_KOMMANDO(fenster->t, AUFZ_BEF_NUR_SCHLIESSEN);
        fenster->ende = true;
        return;
    case P_SIGAUFZ_START_TASTE:
        start();
        return;
    case P_SIGAUFZ_NEU_TASTE:
        neu();
        return;
    case P_SIGAUFZ_EXPORT_TASTE:
        exportieren();
        return;
    case P_SIGAUFZ_AUTOSKAL_TASTE:
        autoSkalierung();
        return;
    case P_SIGAUFZ_SIGZUORD:
        zuordnung();
        return;
    default:
        for (int k = 0; k < AUFZ_SPALTEN; ++k)
            if (ctrl == kanTasten[static_cast<std::size_t>(k)])
                kanal(k);
    }
}

void blinken(int modusVorher)
{
    Fenster &f = *fenster;
    const double jetzt = Timer();
    // Blinking starts on the change into reading, not on each step, and lasts at most the time a
    // full memory takes: rows times sample time.
    if (f.t.modus == AUFZ_LESEN_LAEUFT && modusVorher != AUFZ_LESEN_LAEUFT) {
        f.blinkt = true;
        f.blinkEnde = jetzt + AUFZ_ZEILEN * sigAufzSTime;
    }
    // Ending the blinking restores the first colour, so the caption does not stay in the second.
    if (f.blinkt && (f.t.modus != AUFZ_LESEN_LAEUFT || jetzt > f.blinkEnde)) {
        f.blinkt = false;
        f.blinkFarbe = BLINK_A;
        SetCtrlAttribute(f.panel, P_SIGAUFZ_AUFZ, Attr::BackColour, BLINK_A);
    }
    // The colour changes at most every half second, however often the loop calls this.
    if (f.blinkt && jetzt - f.blinkWechsel > 0.5) {
        f.blinkWechsel = jetzt;
        f.blinkFarbe = f.blinkFarbe == BLINK_A ? BLINK_B : BLINK_A;
        SetCtrlAttribute(f.panel, P_SIGAUFZ_AUFZ, Attr::BackColour, f.blinkFarbe);
    }
}

// The card stopped answering or the stream failed: the rows are kept.
void abgebrochen()
{
    meldung(5);
    // Off line the mode is blocked and the buttons follow; on line it only pauses, so a new start
    // remains possible. Either way state 2 is set if rows were received, which keeps them
    // exportable.
    if (!online()) {
        // The rows received stay exportable; nothing more can be recorded.
        aufzStatus = aufzLeseIndex > 0 ? 2 : -1;
        fenster->t.modus = AUFZ_BLOCKIERT;
        freigabe();
    } else {
        fenster->t.modus = AUFZ_PAUSE;
        aufzStatus = aufzLeseIndex > 0 ? 2 : aufzStatus;
    }
    SetCtrlVal(fenster->panel, P_SIGAUFZ_MELDUNG, aufzanzeige::ABBRUCH_TEXT(aufzLeseIndex));
}

// One read step; false when the card had nothing to say.
bool leseSchritt()
{
    Fenster &f = *fenster;
    // Without an open stream no answer is due, so the silence clock is held at the present.
    if (!f.t.stromOffen)
        f.letzteAntwort = Timer();
    const int vorher = f.t.modus;
    int r = AUFZ_LESEN(f.t);
    // A full graph ends the recording like a regular end.
    if (r == AUFZ_GRAPH_VOLL)
        r = AUFZ_ENDE;
    const bool still = r == AUFZ_KEINE_ANTWORT;
    // A single empty answer is normal; only more than STILLE_S without data becomes an error, and
    // the stream is then closed.
    if (still && Timer() - f.letzteAntwort > STILLE_S) {
        r = AUFZ_FEHLER;
        SIGAUFZ_AUFZEICH_KOMMANDO(f.t, AUFZ_BEF_NUR_SCHLIESSEN);
    } else if (!still) {
        f.letzteAntwort = Timer();
    }
    blinken(vorher);
    if (r == AUFZ_FEHLER) {
        abgebrochen();
        // After the message a failure takes the same closing path as a regular end: draw the rest,
        // release the toggle, close the stream.
        r = AUFZ_ENDE;
    }
    if (r == AUFZ_ZU_VIELE)
        meldung(6);
    if (r == AUFZ_ENDE || r == AUFZ_ZU_VIELE) {
        zeichnen(true);
        startTaste(false);
        if (aufzStatus == 3)
            startDimmen(true);
        SIGAUFZ_AUFZEICH_KOMMANDO(f.t, AUFZ_BEF_NUR_SCHLIESSEN);
    }
    // Tested before the step from 1 to 2, so a memory filled in one go moves straight from 1 to 3.
    // A blocked state, 0 or -1, is not raised.
    if (aufzLeseIndex > AUFZ_ZEILEN - 1 && aufzStatus > 0)
        aufzStatus = 3;
    if (aufzLeseIndex > 0 && aufzStatus == 1)
        aufzStatus = 2;
    // Happens once per recording: after this statusGesehen is above 1 until neu() resets it.
    if (f.statusGesehen == 1 && aufzStatus > 1 && aufzLeseIndex > 0) {
        f.statusGesehen = aufzStatus;
        dimmen(P_SIGAUFZ_DRUCK_TASTE, false);
        dimmen(P_SIGAUFZ_EXPORT_TASTE, false);
    }
    return !still;
}

bool liest()
{
    return fenster->t.modus == AUFZ_LESEN_LAEUFT || fenster->t.modus == AUFZ_ANFORDERN;
}

void schleife()
{
    Fenster &f = *fenster;
    while (!f.ende) {
        if (f.sendeZaehler == 0)
            skalierungSenden();
        int p = 0, c = 0;
        // Nothing to read: wait for the user instead of spinning.
        const bool warten = f.sendeZaehler < 0 && !liest() && !f.blinkt && aufzLeseIndex == aufzGraphIndex;
        const int e = f.sendeZaehler == -1 || warten ? GetUserEvent(warten ? 1 : 0, &p, &c) : EV_NONE;
        if (e == EV_COMMIT && p == f.panel) {
            ereignis(c);
            // A handler may keep a dialog open for longer than STILLE_S; without this the next
            // empty answer would count as a broken link.
            f.letzteAntwort = Timer();
        } else if (f.sendeZaehler < 0 && liest()) {
            // A short pause after an empty answer keeps the loop from taking the whole processor
            // while it polls.
            if (!leseSchritt())
                Delay(0.001);
        } else if (f.blinkt) {
            // Only needed when not reading, as leseSchritt does its own blinking.
            blinken(f.t.modus);
            Delay(0.02);
        }
        if (f.sendeZaehler == 1)
            f.sendeZaehler = 0;
        zeichnen(false);
    }
}

int oeffnen(Fenster &f)
{
    SANDUHR(1);
    LESE_AUFZ_TYPEN(f.katalog);
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    RegisterCallback("CURSOR", CURSOR);
    RegisterCallback("GRAFIK_CURSOR", GRAFIK_CURSOR);
    f.panel = LoadPanel(0, "aufzeichnung.uir", P_SIGAUFZ);
    if (f.panel < 0) {
        SANDUHR(0);
        return -1;
    }
    InstallCtrlCallback(f.panel, P_SIGAUFZ_GRAPH, GRAFIK_CURSOR, nullptr);
    beschriften();
    // One preparing pass fills the transfer vectors and channel count that the time scale, traces
    // and read-out below rely on; the mode is then set to rest.
    f.t.modus = AUFZ_VORBEREITEN;
    AUFZ_LESEN(f.t);
    f.t.modus = AUFZ_RUHE;
    f.kanAnzeige = aufzKanalAktiv;
    if (online())
        SIGAUFZ_AUFZEICH_KOMMANDO(f.t, AUFZ_BEF_MASKE);
    zeitSkala();
    kanaeleEinrichten();
    AUFZ_ABLESUNG_INIT(f.ablesung, f.t.versatz);
    freigabe();
    SANDUHR(0);
    // Shown only when texts, traces and buttons are set, so the user does not see a half-filled
    // panel.
    InstallPopup(f.panel);
    return 0;
}

void anfangszustand(Fenster &f)
{
    // State 0 is reported as too little memory, but only with a card on line. It then becomes -1,
    // for which ANFANGS_MODUS gives the blocked mode.
    if (aufzStatus == 0) {
        if (online())
            meldung(4);
        aufzStatus = -1;
    }
    int an = 0;
    GetCtrlVal(f.panel, P_SIGAUFZ_START_TASTE, &an);
    f.t.modus = aufzanzeige::ANFANGS_MODUS(aufzStatus, an);
    f.statusGesehen = aufzStatus;
    for (int k = 0; k < AUFZ_SPALTEN; ++k)
        SetCtrlVal(f.panel, kanTasten[static_cast<std::size_t>(k)], f.kanAnzeige[static_cast<std::size_t>(k)]);
    // The toggle is shown pressed only if rows are held and it was already down; in any other
    // state it is released.
    startTaste(aufzStatus == 2 && an);
    freigabe();
    // The recording memory outlives the window, so rows from an earlier opening are drawn again.
    if (aufzLeseIndex > 0)
        zeichnen(true);
    fortschritt();
}

} // namespace
} // namespace aufzeichnungfenster

int AUFZEICHNUNG_FENSTER()
{
    // Refused before anything is loaded, so there is no panel to clean up.
    const int verweigert = aufzanzeige::AUFZ_VERWEIGERUNG(aufzeichnungfenster::online());
    if (verweigert != 0) {
        aufzeichnungfenster::meldung(verweigert);
        return -1;
    }
    aufzeichnungfenster::Fenster f;
    // Must be set before oeffnen, because the helpers reach the panel through this pointer. It is
    // cleared on both ways out, since f ends with this function.
    aufzeichnungfenster::fenster = &f;
    if (aufzeichnungfenster::oeffnen(f) != 0) {
        aufzeichnungfenster::fenster = nullptr;
        return -1;
    }
    aufzeichnungfenster::anfangszustand(f);
    aufzeichnungfenster::schleife();
    RemovePopup(f.panel);
    DiscardPanel(f.panel);
    aufzeichnungfenster::fenster = nullptr;
    return 0;
}
