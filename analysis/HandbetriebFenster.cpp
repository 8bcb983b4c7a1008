// The manual-operation window: one direction at a time (the buttons stay
// pressed until another or the same one is pressed), the reference pulse,
// one axis alone or the axes together; the card held in a manual mode and
// back in automatic, its parameters reloaded, when the window closes.
#include "analysis/Handbetrieb.h"

#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Linkglobals.h"
#include "communication/Textallg.h"
#include "communication/Verbindung.h"
#include "dialogs/Dialogtexte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/live.h"

#include <array>
#include <utility>

namespace handbetriebfenster
{
namespace
{

constexpr Text3 txtTitel = {"Handbetrieb", "Manual operation", "Commande manuelle"};

// Ties a button to the movement it sends. Its index in tasten is also the index in jetzt and
// gesendet, so the order and number of the three must agree.
struct Taste {
    int ctrl;
    int bewegung;
    Text3 text;
};
constexpr std::array<Taste, 4> tasten = {{
    {P_HANDB_VORWAERTS, HAND_EIL_VOR, {"__Vorwärts", "__Forward", "__Avance"}},
    {P_HANDB_RUECKW, HAND_EIL_RUECK, {"__Rückwärts", "__Reverse", "__Retour"}},
    {P_HANDB_VORWAERTS_SCHL, HAND_SCHLEICH_VOR, {"V__orwärts", "F__orward", "A__vance"}},
    {P_HANDB_RUECKW_SCHL, HAND_SCHLEICH_RUECK, {"Rüc__kwärts", "Re__verse", "Re__tour"}},
}};
// One past the last button index, so tastenAus called with it spares none.
constexpr int KEINE_TASTE = 4;
constexpr int FARBE_GEDRUECKT = 0xFFCC99;
constexpr double REFERENZ_PULS = 0.5;

struct Beschriftet {
    int ctrl;
    Text3 text;
};
constexpr Beschriftet texte[] = {
    {P_HANDB_TEXTMSG_1, {"Eilgang", "Rapid traverse", "Dépl. rapide"}},
    {P_HANDB_TEXTMSG_2, {"Schleichgang", "Creep traverse", "Dépl. lent"}},
    {P_HANDB_TEXTMSG_3, {"Referenz suchen", "Seeking reference", "Chercher référence"}},
};
constexpr Beschriftet labels[] = {
    {P_HANDB_GLLAUF, {"__Achse einzeln\nbewegen", "__Move axis\nseparately", "__Déplacement\nindividuel"}},
    {P_HANDB_REFERENZ, {"__Start", "__Start", "__Start"}},
    {P_HANDB_SCHLIESSEN_TASTE, {"Sc__hliessen", "__Close", "__Fermer"}},
};

// A slot out of range counts as '1', which the code below treats as a card outside the roles '2'
// and '3'.
char rolle(int slot)
{
    return slot >= 0 && slot < ANZ_KARTEN ? netzKonfig[static_cast<std::size_t>(slot)] : '1';
}

// The lowest slot with role '3', or -1 when there is none.
int ersterMaster()
{
    for (int s = 0; s < ANZ_KARTEN; ++s)
        if (rolle(s) == '3')
            return s;
    return -1;
}

bool gleichlaufTyp(int slot)
{
    const char t = reglertyp[static_cast<std::size_t>(slot)][0];
    return t == '1' || t == '2';
}

// ringAchse is the axis shown in the ring and can differ from nrAktA: with the axes together, a
// choice may move the ring alone. bilder keeps the input images from before the window opened;
// they go along with each mode change and are written back at the end.
class Handfenster
{
  public:
    int panel = 0;
    DigEinBilder bilder{};
    ProKarte<char> onlineKopie{};
    int ringAchse = 0;
    int eintrittsAchse = 0;
    void beschreiben(int modus);
    void tastenAus(int behalten);
    void senden(int bewegung);
    void lauf();

  private:
    void richtung(int i);
    void gleichlauf();
    void achsRing();
    void achsRingEinzeln(int altSlot, int altAchse, char ar, char nr);
    void einzelAchseSenden();
    void alleAus();
    // jetzt is what the buttons ask for, gesendet what the card was last told. At most one entry
    // of each is 1, and a difference between them makes richtung send.
    std::array<int, 4> jetzt{}, gesendet{};
    int einzeln = 0;
};

// Mode 0 writes all texts and fills the axis list; 1 and 2 only set what can be operated on the
// current card. Mode 2, used after an on-line change, can also lock the axis choice.
void Handfenster::beschreiben(int modus)
{
    const int slot = QM4_nummer;
    const bool aus = !karteOnline(slot);
    if (modus == 0) {
        SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
        for (const Taste &t : tasten) {
            SetCtrlAttribute(panel, t.ctrl, Attr::FillColour, FARBE_GEDRUECKT);
            SetCtrlAttribute(panel, t.ctrl, Attr::Label, TXT(t.text));
        }
        for (const Beschriftet &b : texte)
            SetCtrlVal(panel, b.ctrl, TXT(b.text));
        for (const Beschriftet &b : labels)
            SetCtrlAttribute(panel, b.ctrl, Attr::Label, TXT(b.text));
        SetCtrlAttribute(panel, P_HANDB_ACHSE, Attr::Label, TXT(txtAchse));
        SetCtrlVal(panel, P_HANDB_GLLAUF, 0);
        // With one axis and no network there is nothing to separate, so the switch is hidden, not
        // just dimmed.
        const bool eineAchse = !netzBetrieb && achsAnzahl[static_cast<std::size_t>(slot)] == 1;
        SetCtrlAttribute(panel, P_HANDB_GLLAUF, Attr::Visible, eineAchse ? 0 : 1);
        ACHSLISTE(panel, P_HANDB_ACHSE, 1);
    }
    for (const Taste &t : tasten)
        SetCtrlAttribute(panel, t.ctrl, Attr::Dimmed, aus ? 1 : 0);
    // The reference search is not offered on a card on line.
    if (!aus)
        SetCtrlAttribute(panel, P_HANDB_REFERENZ, Attr::Dimmed, 1);
    // The switch is free on a connected network for roles '2' and '3', or for an on-line card of
    // controller type '1' or '2'; without a network the type alone decides.
    const bool frei = (netzOnline && (rolle(slot) == '3' || rolle(slot) == '2')) ||
                      (netzOnline && !aus && gleichlaufTyp(slot)) || (!netzBetrieb && gleichlaufTyp(slot));
    SetCtrlAttribute(panel, P_HANDB_GLLAUF, Attr::Dimmed, frei ? 0 : 1);
    // When the network, or the single card without one, is off line, neither another axis nor
    // another mode can be chosen. This comes after the line above, which may just have freed the
    // switch.
    if (modus == 2 && ((netzBetrieb && !netzOnline) || (!netzBetrieb && aus))) {
        SetCtrlAttribute(panel, P_HANDB_ACHSE, Attr::Dimmed, 1);
        SetCtrlAttribute(panel, P_HANDB_GLLAUF, Attr::Dimmed, 1);
    }
    SetActiveCtrl(panel, P_HANDB_SCHLIESSEN_TASTE);
}

void Handfenster::tastenAus(int behalten)
{
    for (int i = 0; i < 4; ++i)
        if (i != behalten)
            SetCtrlVal(panel, tasten[static_cast<std::size_t>(i)].ctrl, 0);
}

// Changes the image of the current card and sends it, so QM4_nummer must already name the card
// meant. A slot out of range sends nothing.
void Handfenster::senden(int bewegung)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return;
    Text<32> &bild = digEin[static_cast<std::size_t>(slot)];
    auto einmal = [&] {
        EINGAENGE_SENDEN(0);
        TEXT_DIGITALE_EINGAENGE(bild.sv(), 3);
    };
    if (bewegung == HAND_STOP && testAusgabe) {
        TracePrint("\n\n-- Handbetrieb anhalten --");
    }
    // A reference request first sends a stop image, so no direction is active during the pulse.
    // Then the character goes on, stays for 0.5 s and goes off: three sends, during which the call
    // does not return.
    HAND_BEWEGUNG_SETZEN(bild, bewegung == HAND_REFERENZ ? HAND_STOP : bewegung);
    einmal();
    if (bewegung != HAND_REFERENZ)
        return;
    bild[HAND_REF_SUCHEN] = '1';
    einmal();
    Delay(REFERENZ_PULS);
    bild[HAND_REF_SUCHEN] = '0';
    einmal();
}

// Clears the buttons and both states but sends nothing; callers follow it with senden so that the
// card agrees again.
void Handfenster::alleAus()
{
    tastenAus(KEINE_TASTE);
    jetzt = gesendet = {0, 0, 0, 0};
}

void Handfenster::richtung(int i)
{
    const auto k = static_cast<std::size_t>(i);
    GetCtrlVal(panel, tasten[k].ctrl, &jetzt[k]);
    // The other buttons are cleared in gesendet as well, because the new image replaces their
    // movement. Changing from forward to reverse thus sends one image, with no stop in between.
    if (jetzt[k]) {
        tastenAus(i);
        for (std::size_t j = 0; j < 4; ++j)
            if (j != k)
                jetzt[j] = gesendet[j] = 0;
    }
    // Pressing the active button again gives jetzt 0 against gesendet 1 and sends the stop.
    if (jetzt[k] != gesendet[k])
        senden(jetzt[k] ? tasten[k].bewegung : HAND_STOP);
    gesendet[k] = jetzt[k];
    SetActiveCtrl(panel, tasten[k].ctrl);
}

void Handfenster::einzelAchseSenden()
{
    // The axis character is set first, so that it travels with the stop image: axis 1 gives '1'.
    if (QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN)
        digEin[static_cast<std::size_t>(QM4_nummer)][HAND_ACHSWAHL] = static_cast<char>('0' + nrAktiveAchse);
    senden(HAND_STOP);
}

void Handfenster::gleichlauf()
{
    int neu = 0;
    GetCtrlVal(panel, P_HANDB_GLLAUF, &neu);
    // einzeln holds the mode in force, so a commit without a change does not interrupt a movement.
    if (neu == einzeln)
        return;
    alleAus();
    // The axes are stopped before the mode changes, and also before the question below, so they
    // stand still while it is open.
    senden(HAND_STOP);
    if (!neu) {
        einzeln = 0;
        senden(HAND_STOP);
        // A card with role '2' does not lead the joint movement: another card is selected
        // directly, and the buttons are set for it before the mode is sent.
        if (netzOnline && rolle(QM4_nummer) == '2') {
            SELECT_QM4_DIRECT(0);
            beschreiben(1);
        }
        MODUS_WECHSEL(MODUS_HAND_GLEICHLAUF, bilder, 0);
        return;
    }
    // Any answer but 2 puts the switch back. einzeln is still 0 then and the mode was not changed,
    // but the movement stays stopped.
    if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtGleichlaufAus), sprache) != 2) {
        SetCtrlVal(panel, P_HANDB_GLLAUF, 0);
        return;
    }
    einzeln = 1;
    MODUS_WECHSEL(MODUS_HAND_EINZEL, bilder, 0);
    // While the axes moved together the ring may have changed without a selection, so the axis it
    // shows is selected now.
    if (ringAchse != nrAktA) {
        nrAktA = ringAchse;
        ACHSE_ANWAEHLEN();
        beschreiben(1);
    }
    einzelAchseSenden();
}

// Another card with one axis alone: the old card back to automatic, the
// new one into single-axis mode.
void Handfenster::achsRingEinzeln(int altSlot, int altAchse, char ar, char nr)
{
    beschreiben(1);
    // The globals already name the new card here. They must lead back to the old one first, or the
    // automatic mode below would go to the wrong card.
    if (ar == '2' || ar == '3')
        SELECT_QM4_DIRECT(0);
    else
        QM4_nummer = altSlot, nrAktiveAchse = altAchse;
    MODUS_WECHSEL(MODUS_AUTOMATIK, bilder, 0);
    // Resolves the ring axis again, because the lines above turned the globals back to the old
    // card.
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, ringAchse, 0);
    // Here the single-axis mode is set before the axis is selected, in the other branch after it.
    if (ar == '2' || nr == '3') {
        SELECT_QM4_DIRECT(0);
        MODUS_WECHSEL(MODUS_HAND_EINZEL, bilder, 0);
        nrAktA = ringAchse;
        ACHSE_ANWAEHLEN();
    } else {
        nrAktA = ringAchse;
        ACHSE_ANWAEHLEN();
        MODUS_WECHSEL(MODUS_HAND_EINZEL, bilder, 0);
    }
    einzelAchseSenden();
}

// Stops first and looks at the ring afterwards, so even choosing the same axis again ends a
// movement.
void Handfenster::achsRing()
{
    alleAus();
    senden(HAND_STOP);
    int neu = ringAchse;
    GetCtrlVal(panel, P_HANDB_ACHSE, &neu);
    if (neu == ringAchse)
        return;
    // Needed because the resolving call writes straight into the globals. An axis that cannot be
    // resolved restores all three and the ring's display.
    const int altSlot = QM4_nummer, altAchse = nrAktiveAchse, altRing = ringAchse;
    ringAchse = neu;
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, neu, 0) < 0) {
        ringAchse = altRing;
        SetCtrlVal(panel, P_HANDB_ACHSE, altRing);
        QM4_nummer = altSlot, nrAktiveAchse = altAchse;
        return;
    }
    const int neuSlot = QM4_nummer;
    const char ar = rolle(altSlot), nr = rolle(neuSlot);
    auto zurueck = [&] { QM4_nummer = altSlot, nrAktiveAchse = altAchse; };
    if (einzeln) {
        // The full change of modes is needed only between different cards of which one has role
        // '1'. On the same card, or between roles '2' and '3', selecting the axis is enough.
        if (neuSlot != altSlot && (ar == '1' || nr == '1')) {
            achsRingEinzeln(altSlot, altAchse, ar, nr);
            return;
        }
        if (neuSlot != altSlot)
            beschreiben(1);
        nrAktA = ringAchse;
        ACHSE_ANWAEHLEN();
        einzelAchseSenden();
        return;
    }
    // With the axes together, another axis of the same card changes nothing but the ring; nrAktA
    // stays as it was until single-axis mode is chosen.
    if (neuSlot == altSlot)
        return;
    if (ar == '3' && (nr == '2' || nr == '3')) {
        zurueck();
        return; // the master keeps the movement
    }
    if (ar == '3') {
        beschreiben(1); // the buttons by the new card, before the old one is addressed again
        zurueck();
        MODUS_WECHSEL(MODUS_AUTOMATIK, bilder, 0);
        nrAktA = ringAchse;
        ACHSE_ANWAEHLEN();
    } else {
        // The old card is addressed again so that it is the one returned to automatic. Only then
        // is the next card selected and the buttons set for it.
        zurueck();
        MODUS_WECHSEL(MODUS_AUTOMATIK, bilder, 0);
        if (ar == '2' || ar == '3') {
            SELECT_QM4_DIRECT(0);
        } else {
            nrAktA = ringAchse;
            ACHSE_ANWAEHLEN();
        }
        beschreiben(1);
    }
    // Both branches end with the new card selected, which now takes over the joint movement.
    MODUS_WECHSEL(MODUS_HAND_GLEICHLAUF, bilder, 0);
}

// Handles one event per pass until the close button is committed; stopping and restoring are left
// to HAND_BETRIEB.
void Handfenster::lauf()
{
    bool ereignis = false;
    for (;;) {
        // A change in any slot rebuilds the axis list, and the ring is then set to the chosen axis
        // again.
        if (onlineFlag != onlineKopie) {
            ACHSLISTE(panel, P_HANDB_ACHSE, 1);
            SetCtrlVal(panel, P_HANDB_ACHSE, ringAchse);
            beschreiben(2);
            onlineKopie = onlineFlag;
        }
        // The buttons are redrawn from the stored state in the pass after a commit, so they show
        // what the handlers decided. The focus goes to the active direction, or to the switch when
        // one axis moves alone.
        if (std::exchange(ereignis, false)) {
            int aktiv = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                SetCtrlVal(panel, tasten[i].ctrl, jetzt[i]);
                aktiv = jetzt[i] ? tasten[i].ctrl : aktiv;
            }
            SetCtrlVal(panel, P_HANDB_GLLAUF, einzeln);
            if (einzeln)
                aktiv = P_HANDB_GLLAUF;
            if (aktiv)
                SetActiveCtrl(panel, aktiv);
        }
        int p = 0, c = 0;
        if (GetUserEvent(0, &p, &c) != EV_COMMIT || p != panel)
            continue;
        ereignis = true;
        for (int i = 0; i < 4; ++i)
            if (c == tasten[static_cast<std::size_t>(i)].ctrl)
                richtung(i);
        if (c == P_HANDB_REFERENZ) {
            alleAus();
            senden(HAND_REFERENZ);
        } else if (c == P_HANDB_GLLAUF) {
            gleichlauf();
        } else if (c == P_HANDB_ACHSE) {
            achsRing();
        } else if (c == P_HANDB_SCHLIESSEN_TASTE) {
            return;
        }
    }
}

// Gives the message that forbids the window, or null when it may open. On a connected network the
// first master must exist and be on line; otherwise character 12 of the card's hardware
// configuration decides.
const Text3 *verweigert()
{
    if (netzOnline) {
        const int m = ersterMaster();
        return m < 0 || !karteOnline(m) ? &txtMasterNichtOnline : nullptr;
    }
    return hwKonfig[static_cast<std::size_t>(QM4_nummer)][12] == '1' ? &txtSlaveHand : nullptr;
}

} // namespace
} // namespace handbetriebfenster

int HAND_BETRIEB()
{
    // Must come before verweigert, which uses the slot as an index unchecked.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN)
        return 0;
    if (const Text3 *t = handbetriebfenster::verweigert()) {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(*t), sprache);
        return 0;
    }
    handbetriebfenster::Handfenster f;
    f.panel = KeepPanelLoaded(panel_P_HANDB, "live.uir", P_HANDB);
    if (f.panel < 0)
        return 0;
    // Copied before the first senden, which already changes digEin.
    f.bilder = digEin;
    f.onlineKopie = onlineFlag;
    f.eintrittsAchse = nrAktA;
    f.beschreiben(0);
    f.ringAchse = nrAktA;
    if (netzOnline && handbetriebfenster::rolle(QM4_nummer) == '2')
        SELECT_QM4_DIRECT(0);
    f.tastenAus(handbetriebfenster::KEINE_TASTE);
    SetCtrlVal(f.panel, P_HANDB_ACHSE, f.ringAchse);
    SetCtrlVal(f.panel, P_HANDB_GLLAUF, 0);
    InstallPopup(f.panel);
    // The stop image goes out before the manual mode, so the card does not enter it with a
    // movement character still set.
    f.senden(HAND_STOP);
    MODUS_WECHSEL(MODUS_HAND_GLEICHLAUF, f.bilder, 0);
    f.lauf();
    // The stop image before automatic mode and the reload of the parameters.
    f.tastenAus(handbetriebfenster::KEINE_TASTE);
    f.senden(HAND_STOP);
    RemovePopup(f.panel);
    if (netzOnline && handbetriebfenster::rolle(QM4_nummer) == '2')
        SELECT_QM4_DIRECT(0);
    MODUS_WECHSEL(MODUS_AUTOMATIK, f.bilder, 0);
    BEFEHL_SENDEN(165, 0);
    // Put back after the last image is sent, so the forced characters do not outlive the window.
    // The axis from the time of opening is selected again last.
    digEin = f.bilder;
    nrAktA = f.eintrittsAchse;
    ACHSE_ANWAEHLEN();
    return 1;
}
