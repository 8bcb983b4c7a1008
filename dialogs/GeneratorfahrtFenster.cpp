// The test travel of the generator window: drive enable, the direct move
// to the target and jogging from there, home travel, the run of a chain or
// the whole profile with pause and resume, the card's run status, and the
// states of the controls that follow from the run mode.
#include "dialogs/GeneratorIntern.h"

#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppesenden.h"
#include "dialogs/Grafikmaus.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/generator.h"

#include <cmath>

namespace generatorfahrtfenster
{
namespace
{

// Drives the test travel from the window's buttons and keeps those buttons in step with it. Each
// handler stops what is pending, sets modus and the button flags, and sends the new travel;
// leerlauf() then polls the card through statusAbfrage() until the travel has ended. modus is the
// shared state from which zustaende() derives dimming, colours and labels. fahrt.gestoppt at 0
// means a stop is still owed, so haltAusstehend() has to run before a handler sets it to 0 for the
// next travel. startLauf and homeLauf tell a further press of the same button from a fresh start.
constexpr int FARBE_AN = 0xFFCC99;
constexpr int FARBE_ROT = 0xFF0000;
constexpr int FARBE_KNOPF = 0xE0E0E0;
// Seconds without a further jog press before the collected presses are carried out.
constexpr double TIPP_PAUSE = 0.5;
constexpr int AB_BEAFLAG = '#';

constexpr Text3 txtFreigAus = {"Antrie__b Freigabe", "Drive ena__ble", "Activer Comman__de"};
constexpr Text3 txtFreigAn = {"Antrie__b Sperren", "Drive disa__ble", "Désactiver Comman__de"};
constexpr Text3 txtStartAus = {"S__tart", "S__tart", "S__tart"};
constexpr Text3 txtStartAn = {"S__top", "S__top", "S__top"};
constexpr Text3 txtAusserhalb = {
    "Die Sollposition liegt ausserhalb des Bereichs,\nfestgelegt im Menü Parameter_Antrieb_Begrenzungen",
    "The preset position is out of the range,\nset in the menu Parameter_Drive_Limits",
    "La position de consigne dépasse la gamme\nintroduite sous le menu Paramètres_Commande_Limites"};
constexpr Text3 txtErstSollpos = {"Bitte fahren Sie zuerst eine Sollposition an", "Please first move to a preset value",
                                  "Veuillez d'abord aller à\nune position de consigne"};
constexpr Text3 txtErstHome = {"Bitte fahren Sie zuerst an den Sequenzanfang (Home-Taste)",
                               "Please first move to the sequence start position (Home Key)",
                               "Veuillez d'abord aller à\nla position de démarrage (Touche Home)"};

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

void hinweis(const Text3 &t)
{
    MELDUNGS_FENSTER(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), TXT(t), sprache);
}

int wertVon(int panel, int ctrl)
{
    int v = 0;
    GetCtrlVal(panel, ctrl, &v);
    return v;
}

// The first sequence of the chain the current one belongs to (counted like seqNr).
int kettenAnfang(const ProfilGraphPuffer &g)
{
    if (seqNr < 0 || seqNr > g.anzahl || g.kette[at(seqNr)] < 0)
        return seqNr;
    return g.kette[at(seqNr)];
}

} // namespace
} // namespace generatorfahrtfenster

void Generatorfenster::toggleZeigen(int ctrl, int an, int farbeAn)
{
    SetCtrlVal(panel, ctrl, an);
    SetCtrlAttribute(panel, ctrl, Attr::BackColour, an ? farbeAn : generatorfahrtfenster::FARBE_KNOPF);
}

// Without a connection modus is overwritten first, so everything derived below shows the offline
// state. startAn and homeAn are only displayed here, not worked out; a caller has to set them
// beforehand for the buttons to be right.
void Generatorfenster::zustaende()
{
    if (!online())
        modus = LAUF_KEINE;
    SetCtrlVal(panel, P_GENERAT_PROFNR, profilNr + 1);
    SetCtrlVal(panel, P_GENERAT_SEQNR, seqNr + 1);
    const GenZustand z = GENERATOR_ZUSTAND({modus, seqNr, ganz != 0, SEQUENZ_ENDE(aktuell), online(),
                                            kartentypNr[generatorfahrtfenster::at(QM4_nummer)]});
    // Control modes are rewritten only when the mode, the sequence or the profile switch has
    // changed. The start values -100 and -1 lie outside normal use, so the first call gets
    // through.
    if (modus != letzterModus || seqNr != letzteSeq || ganz != letztesGanz) {
        letzterModus = modus;
        letzteSeq = seqNr;
        letztesGanz = ganz;
        const int num = z.nummernGesperrt ? MODE_INDICATOR : MODE_HOT;
        for (int c : {P_GENERAT_PROFNR, P_GENERAT_SEQNR, P_GENERAT_SEQAUSG})
            SetCtrlAttribute(panel, c, Attr::CtrlMode, num);
        SetCtrlAttribute(panel, P_GENERAT_SOLLPOS, Attr::CtrlMode, z.sollPosGesperrt ? MODE_INDICATOR : MODE_HOT);
        for (int c : {P_GENERAT_SEQ_DOWN, P_GENERAT_SEQ_UP})
            SetCtrlAttribute(panel, c, Attr::Dimmed, z.nummernGesperrt ? 1 : 0);
    }
    SetCtrlAttribute(panel, P_GENERAT_FREIG, Attr::Dimmed, z.freigDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_START, Attr::Dimmed, z.startDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_HOME, Attr::Dimmed, z.homeDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_GOTO_SOLLPOS, Attr::Dimmed, z.gotoDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_RUECK, Attr::Dimmed, z.tippDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_VOR, Attr::Dimmed, z.tippDimmed ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_RUECK, Attr::BackColour,
                     z.rueckRot ? generatorfahrtfenster::FARBE_ROT : generatorfahrtfenster::FARBE_KNOPF);
    SetCtrlAttribute(panel, P_GENERAT_VOR, Attr::BackColour,
                     z.vorRot ? generatorfahrtfenster::FARBE_ROT : generatorfahrtfenster::FARBE_KNOPF);
    // The button stays lit while the direct move is under way and goes out by itself once modus
    // leaves LAUF_DIREKT, unless the derived state wants it lit.
    gotoAn = z.gotoAn ? 1 : gotoAn && modus == LAUF_DIREKT;
    freigAn = z.freigAn ? 1 : 0;
    toggleZeigen(P_GENERAT_GOTO_SOLLPOS, gotoAn, generatorfahrtfenster::FARBE_AN);
    toggleZeigen(P_GENERAT_FREIG, freigAn, generatorfahrtfenster::FARBE_AN);
    toggleZeigen(P_GENERAT_START, startAn, generatorfahrtfenster::FARBE_AN);
    toggleZeigen(P_GENERAT_HOME, homeAn, generatorfahrtfenster::FARBE_AN);
    SetCtrlAttribute(panel, P_GENERAT_FREIG, Attr::Label,
                     TXT(freigAn ? generatorfahrtfenster::txtFreigAn : generatorfahrtfenster::txtFreigAus));
    SetCtrlAttribute(panel, P_GENERAT_START, Attr::Label,
                     TXT(startAn ? generatorfahrtfenster::txtStartAn : generatorfahrtfenster::txtStartAus));
    SetCtrlVal(panel, P_GENERAT_PROFIL_GANZ, ganz);
    SetCtrlVal(panel, P_GENERAT_SEQAUSG, int(sequenz.seqAusg));
}

// A pending stop: the axis that was sent off is halted and armed again.
void Generatorfenster::haltAusstehend()
{
    if (fahrt.gestoppt == 0)
        PROFIL_STOP(0, fahrt, ganz);
}

// Before an edit of the upper half: a moving or finished travel ends.
void Generatorfenster::fahrtAnhalten()
{
    // Modes above 0 stand for a travel that is moving or finished. Modes at or below it, such as a
    // disabled drive, keep their value, so an edit does not enable anything.
    if (modus > 0) {
        modus = LAUF_BEREIT;
        startAn = homeAn = 0;
        zustaende();
    }
    haltAusstehend();
}

// Forgets whatever belongs to controls other than ctrl. After Start, passing the Home button
// clears startLauf, so the next Start press begins a new run instead of pausing or resuming. In
// the same way, using one jog button drops presses collected on the other.
void Generatorfenster::buchfuehren(int ctrl)
{
    if (ctrl != P_GENERAT_START)
        startLauf = false;
    if (ctrl != P_GENERAT_HOME)
        homeLauf = false;
    if (ctrl != P_GENERAT_RUECK)
        tippRueck = 0;
    if (ctrl != P_GENERAT_VOR)
        tippVor = 0;
    // The comparison relies on the resource numbers from SOLLPOS to STOPZEIT being consecutive and
    // holding the edit fields.
    if (ctrl != P_GENERAT_OK_TASTE && !(ctrl >= P_GENERAT_SOLLPOS && ctrl <= P_GENERAT_STOPZEIT))
        okIgnorieren = false;
}

// False means the control is not one of the travel buttons and is left to the caller.
bool Generatorfenster::fahrtCommit(int ctrl)
{
    switch (ctrl) {
    case P_GENERAT_FREIG: freigabe(); return true;
    case P_GENERAT_PROFIL_GANZ: ganzesProfil(); return true;
    case P_GENERAT_GOTO_SOLLPOS: direkt(); return true;
    case P_GENERAT_SCHRITT_GR: schrittweite(); return true;
    case P_GENERAT_RUECK: tippen(false); return true;
    case P_GENERAT_VOR: tippen(true); return true;
    case P_GENERAT_START: start(); return true;
    case P_GENERAT_HOME: home(); return true;
    default: return false;
    }
}

void Generatorfenster::freigabe()
{
    const int neu = generatorfahrtfenster::wertVon(panel, P_GENERAT_FREIG);
    // A failed setpoint check puts the button back and leaves modus untouched, so the drive keeps
    // its previous state.
    if (neu && !TEST_SOLLW_TYP(netzAchse())) {
        toggleZeigen(P_GENERAT_FREIG, 0, generatorfahrtfenster::FARBE_AN);
        return;
    }
    startAn = homeAn = gotoAn = 0;
    // Has to be read before zustaende(), which recalculates freigAn; the comparison below would
    // otherwise miss the change.
    const int alt = freigAn;
    modus = neu ? LAUF_BEREIT : LAUF_GESPERRT;
    zustaende();
    // Sent only on a real change: 0 arms the axis, 1 disables it.
    if (neu != alt)
        PROFIL_STOP(neu ? 0 : 1, fahrt, ganz);
}

void Generatorfenster::ganzesProfil()
{
    const int neu = generatorfahrtfenster::wertVon(panel, P_GENERAT_PROFIL_GANZ);
    if (modus > 0) {
        modus = LAUF_BEREIT;
        zustaende();
    }
    haltAusstehend();
    // Choosing the value already set still ends a running travel, but sends no inputs.
    if (neu == ganz)
        return;
    ganz = neu;
    zustaende();
    // The third input character tells the card about the whole-profile choice; type '4' has no
    // inputs and is left out.
    digEin[generatorfahrtfenster::at(QM4_nummer)][2] = ganz ? '1' : '0';
    if (kartentypNr[generatorfahrtfenster::at(QM4_nummer)] != '4')
        EINGAENGE_SENDEN(0);
}

void Generatorfenster::direkt()
{
    startAn = homeAn = 0;
    const int an = generatorfahrtfenster::wertVon(panel, P_GENERAT_GOTO_SOLLPOS);
    gotoAn = an;
    if (an) {
        double ziel = 0;
        GetCtrlVal(panel, P_GENERAT_SOLLPOS, &ziel);
        const int a = netzAchse();
        // Limits count only for a valid axis with limiting switched on; otherwise plus and minus
        // 1000000 apply. The bounds themselves are allowed: with limits -50 and 200, a target of
        // 200 is accepted and 200.5 refused.
        const bool begrenzt = a >= 0 && cbegr[generatorfahrtfenster::at(a)] != 0;
        const double lo = begrenzt ? negWegBegr[generatorfahrtfenster::at(a)] : -1000000.0;
        const double hi = begrenzt ? posWegBegr[generatorfahrtfenster::at(a)] : 1000000.0;
        if (ziel < lo || ziel > hi) {
            generatorfahrtfenster::hinweis(generatorfahrtfenster::txtAusserhalb);
            gotoAn = 0;
            modus = LAUF_BEREIT;
        } else {
            modus = LAUF_DIREKT;
        }
    } else {
        modus = LAUF_BEREIT;
    }
    zustaende();
    haltAusstehend();
    // Tests gotoAn instead of an, because a target out of range or a lost connection clears it in
    // between. The pending halt is already done here; after gestoppt = 0 it would stop the new
    // move.
    if (gotoAn) {
        fahrt.gestoppt = 0;
        beaFlag = 7;
        WERTE_SENDEN(PARA_GRP_P_TO_MC, 2, generatorfahrtfenster::AB_BEAFLAG);
    }
}

void Generatorfenster::schrittweite()
{
    int aus = 0;
    tippSchritt = PARAMETER_EINLESEN(panel, P_GENERAT_SCHRITT_GR, &aus, 0, 100, EINLESEN_SCHRITT, 0.001);
    double p = 0;
    MSDIGIT(tippSchritt / 10.0, &p);
    // The arrow increment follows from a tenth of the step; a result of 0 is replaced by 0.001, or
    // the arrows would no longer change the value.
    SetCtrlAttribute(panel, P_GENERAT_SCHRITT_GR, Attr::Increment, p == 0.0 ? 0.001 : p);
    if (aus) {
        SetActiveCtrl(panel, P_GENERAT_SCHRITT_GR);
        GEHALTENE_VERWERFEN(panel, ctrlAbbr);
    }
}

void Generatorfenster::tippen(bool vor)
{
    // Jogging needs a position that was reached by a direct move or an earlier jog. The test
    // relies on the order of the mode constants from LAUF_AM_ZIEL to LAUF_TIPP_FERTIG.
    if (modus < LAUF_AM_ZIEL || modus > LAUF_TIPP_FERTIG) {
        startAn = homeAn = gotoAn = 0;
        modus = LAUF_BEREIT;
        zustaende();
        haltAusstehend();
        generatorfahrtfenster::hinweis(generatorfahrtfenster::txtErstSollpos);
        return;
    }
    // A press is only counted and the pause restarted; leerlauf() sends the move. Presses at 0.0,
    // 0.3 and 0.6 s become one move of three steps shortly after 1.1 s.
    ++(vor ? tippVor : tippRueck);
    tippZeit = Timer();
}

void Generatorfenster::tippAnwenden()
{
    const bool vor = tippVor > 0;
    const int anzahl = vor ? tippVor : tippRueck;
    modus = vor ? LAUF_TIPP_VOR : LAUF_TIPP_RUECK;
    const GenGrenzen g = GENERATOR_GRENZEN(GenFeld::SollPos, netzAchse());
    const double alt = sequenz.sollPos;
    SetCtrlVal(panel, P_GENERAT_SOLLPOS, TIPP_ZIEL(alt, tippSchritt, anzahl, vor, g));
    haltAusstehend();
    int aus = 0;
    // The target is read back from the control within the limits, so sequenz.sollPos holds the
    // value the field accepted.
    sequenz.sollPos = PARAMETER_EINLESEN(panel, P_GENERAT_SOLLPOS, &aus, g.min, g.max, EINLESEN_SCHRITT, g.schritt);
    // No difference, for instance when the setpoint already sits on its limit, means nothing is
    // sent; the mode goes straight to finished and jogging stays possible.
    if (sequenz.sollPos != alt) {
        fahrt.gestoppt = 0;
        beaFlag = 7;
        WERTE_SENDEN(PARA_GRP_P_TO_MC, 2, generatorfahrtfenster::AB_BEAFLAG);
    } else {
        modus = LAUF_TIPP_FERTIG;
    }
    zustaende();
    // Without this reset leerlauf() would apply the same presses again on its next pass.
    tippVor = tippRueck = 0;
}

void Generatorfenster::start()
{
    const int an = generatorfahrtfenster::wertVon(panel, P_GENERAT_START);
    // A run is already known, so the button toggles it: 1 resumes, 0 pauses. If the command fails
    // the run is forgotten and the next press begins anew.
    if (startLauf) {
        PROFIL_STOP(3, fahrt, ganz);
        if (PROFIL_KOMMANDO(modus, an ? 1 : 0) != 0) {
            startLauf = false;
            modus = LAUF_BEREIT;
        }
        startAn = an;
        return;
    }
    homeAn = gotoAn = 0;
    if (ganz) {
        // A chain may start only from its start position or while seqNr is 0; the whole profile
        // has no such condition here.
        modus = FAHRT_PROFIL;
    } else if (modus != LAUF_AM_START && seqNr != 0) {
        startAn = 0;
        modus = LAUF_BEREIT;
        zustaende();
        haltAusstehend();
        generatorfahrtfenster::hinweis(generatorfahrtfenster::txtErstHome);
        return;
    } else {
        modus = FAHRT_KETTE;
    }
    haltAusstehend();
    startAn = an;
    if (!an) {
        modus = LAUF_BEREIT;
        return;
    }
    // Cancel gives up the start, while No goes on without taking the edits over.
    if (PUFFER_GEAENDERT(aktuell) && uebernahmeFrage() == 0) {
        startAn = 0;
        modus = LAUF_BEREIT;
        return;
    }
    zeichnen(0);
    fahrt.gestoppt = 0;
    int r = 0;
    if (ganz) {
        r = PROFIL_KOMMANDO(modus, 3);
    } else {
        const int alt = seqNr;
        beaFlag = 8;
        // PROFIL_KOMMANDO takes its sequence from the global seqNr, so this is replaced for the
        // call and put back afterwards. For a chain beginning at 3, Home commands 2 and Start
        // commands 3; for one beginning at 0 or 1 they command 0 and 1.
        seqNr = std::max(1, generatorfahrtfenster::kettenAnfang(graph.g));
        r = PROFIL_KOMMANDO(modus, 2);
        seqNr = alt;
    }
    startLauf = r == 0;
}

void Generatorfenster::home()
{
    const int an = generatorfahrtfenster::wertVon(panel, P_GENERAT_HOME);
    // Works like the toggle in start(): a home travel already sent off is paused or resumed, not
    // sent again.
    if (homeLauf) {
        PROFIL_STOP(3, fahrt, ganz);
        if (PROFIL_KOMMANDO(modus, an ? 1 : 0) != 0) {
            homeLauf = false;
            modus = LAUF_BEREIT;
        }
        homeAn = an;
        return;
    }
    startAn = gotoAn = 0;
    modus = FAHRT_HOME;
    zustaende();
    haltAusstehend();
    homeAn = an;
    if (!an) {
        modus = LAUF_BEREIT;
        return;
    }
    beaFlag = 10;
    fahrt.gestoppt = 0;
    const int alt = seqNr;
    // Sequence 0 is the home target of the whole profile and of the first chain. Both call
    // SEQ_1_STOP_TEMP and keep beaFlag 10; later chains use 8.
    if (ganz) {
        seqNr = 0;
        SEQ_1_STOP_TEMP(1, fahrt);
    } else {
        seqNr = std::max(0, generatorfahrtfenster::kettenAnfang(graph.g) - 1);
        if (seqNr == 0)
            SEQ_1_STOP_TEMP(1, fahrt);
        else
            beaFlag = 8;
    }
    homeLauf = PROFIL_KOMMANDO(modus, 2) == 0;
    seqNr = alt;
}

void Generatorfenster::statusAbfrage()
{
    // Any result but 1 leaves modes and buttons alone, and the next idle pass asks again.
    if (PROFDATA_LESEN(modus, fahrt) != 1)
        return;
    if (modus == LAUF_DIREKT)
        gotoAn = 0;
    // The mode one above the base value counts as the same travel. These tests must precede
    // LAUF_BEENDET, which replaces the mode they look at.
    if (modus == FAHRT_HOME || modus == FAHRT_HOME + 1) {
        homeLauf = false;
        homeAn = startAn = 0;
    }
    if (modus >= FAHRT_PROFIL && modus <= FAHRT_KETTE + 1) {
        startLauf = false;
        homeAn = startAn = 0;
    }
    modus = LAUF_BEENDET(modus);
    zustaende();
}

// Runs one task per pass, in order of urgency: a lost connection first, then a right click on the
// graph, collected jog presses and last the card's status. While jog presses wait for their pause,
// the status is not polled.
void Generatorfenster::leerlauf()
{
    if (!online() && modus != LAUF_KEINE) {
        modus = LAUF_KEINE;
        startAn = homeAn = 0;
        zustaende();
    }
    if (mausKlick == EV_RIGHT_CLICK) {
        buchfuehren(P_GENERAT_GRAPH);
        graphEreignis(false);
        zustaende();
        return;
    }
    if (tippVor > 0 || tippRueck > 0) {
        if (Timer() - tippZeit > generatorfahrtfenster::TIPP_PAUSE)
            tippAnwenden();
        return;
    }
    if (modus > 0)
        statusAbfrage();
}
