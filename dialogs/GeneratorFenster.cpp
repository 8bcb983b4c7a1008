// The profile generator window: entry checks, set-up, the editing of the
// sequences (each edit sent to the card at once), the graph, OK and Cancel.
// Its captions are in GeneratorbeschriftungFenster.cpp.
#include "dialogs/Generator.h"
#include "dialogs/GeneratorIntern.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Profiluebertragung.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Grafikmaus.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "platform/UiGraph.h"
#include "profiles/Kinematik.h"
#include "profiles/Profilhinweis.h"
#include "resources/generator.h"

#include <fmt/core.h>

#include <cmath>
#include <utility>

namespace generatorfenster
{
namespace
{

constexpr int GRUPPE_P = PARA_GRP_P_TO_MC;
constexpr int AB_PROFILNR = '!';
// Applies only while eepromBefehl runs its command; afterwards kommTimeout is set to
// NORMAL_TIMEOUT, not to the value it had before.
constexpr double EEPROM_TIMEOUT = 30.0;
constexpr double NORMAL_TIMEOUT = 1.0;

constexpr Text3 txtFrageVorn = {"Möchten Sie die Änderungen in Sequenz Nr.",
                                "Do you want to Receive the new values of sequence nr.",
                                "Voulez-vous effectuer les changements dans la séquence no."};
constexpr Text3 txtFrageHinten = {"übernehmen ?", "?", "?"};
constexpr Text3 txtNichtGespeichert = {
    "Die Stopzeit der ersten Sequenz konnte in der Karte\nnicht zurückgesetzt werden.\nDie Profile wurden nicht im "
    "EEPROM gespeichert !",
    "The stop time of the first sequence could not be\nreset on the card.\nThe profiles were not stored in the "
    "EEPROM !",
    "Le temps d'arrêt de la première séquence n'a pas pu\nêtre rétabli dans la carte.\nLes profils n'ont pas été "
    "enregistrés dans l'EEPROM !"};
constexpr Text3 txtEingaengeNicht = {
    "Die Eingänge konnten in der Karte\nnicht zurückgesetzt werden.\nDie Profile wurden nicht im EEPROM "
    "gespeichert !",
    "The inputs could not be\nreset on the card.\nThe profiles were not stored in the EEPROM !",
    "Les entrées n'ont pas pu\nêtre rétablies dans la carte.\nLes profils n'ont pas été enregistrés dans "
    "l'EEPROM !"};
constexpr Text3 txtRueckgaengig = {"Alle Aenderungen in den Profilen\nwerden rückgängig gemacht !",
                                   "All changes in profiles will be reset !",
                                   "Tous les changements dans les\nprofils seront ignorés !"};

} // namespace

// The kind of set value depends on the axis the current profile is assigned to, so it has to be
// asked again after every change of profilNr.
int sollArt()
{
    const int a = PROFIL_NETZACHSE(profilNr);
    return GENERATOR_SOLLART(QM4_nummer, profilAchse[at(profilNr)], a);
}

} // namespace generatorfenster

Generatorfenster::Generatorfenster()
{
    using namespace std;
    // The value fields carry the consecutive parameter numbers 185 to 190. grenzen() turns 185 to
    // 189 into an index by subtraction, so renumbering or reordering them means changing its table
    // as well.
    felder = {{P_GENERAT_SOLLPOS, FELD_DOUBLE, 185},   {P_GENERAT_GESCHW, FELD_DOUBLE, 186},
              {P_GENERAT_BESCHL, FELD_DOUBLE, 187},    {P_GENERAT_VERZOEG, FELD_DOUBLE, 188},
              {P_GENERAT_STOPZEIT, FELD_DOUBLE, 189},  {P_GENERAT_SEQAUSG, FELD_INT, 190},
              {P_GENERAT_UEBERNEHM_TASTE, FELD_SONST}, {P_GENERAT_EINFUEG_TASTE, FELD_SONST},
              {P_GENERAT_LOESCH_TASTE, FELD_SONST},    {P_GENERAT_PROFIL_GANZ, FELD_SONST},
              {P_GENERAT_START, FELD_SONST},           {P_GENERAT_HOME, FELD_SONST},
              {P_GENERAT_RUECK, FELD_SONST},           {P_GENERAT_VOR, FELD_SONST},
              {P_GENERAT_GOTO_SOLLPOS, FELD_SONST},    {P_GENERAT_FREIG, FELD_SONST},
              {P_GENERAT_OK_TASTE, FELD_SONST},        {P_GENERAT_ABBR_TASTE, FELD_SONST}};
    // The 0 stands for no axis ring: the axis control of this window assigns an axis to the
    // profile and is handled in commit().
    rahmenCtrls(0, P_GENERAT_OK_TASTE, P_GENERAT_ABBR_TASTE);
    zeitLimit = true;
}

Generatorfenster::~Generatorfenster()
{
    // A copy left over (the window ended without OK or Cancel) is freed.
    PROFILE_BACK_UP(kopie, -1);
}

int Generatorfenster::netzAchse() const
{
    return PROFIL_NETZACHSE(profilNr);
}

// The range check must stand before the array access, because QM4_nummer is used directly as the
// index.
bool Generatorfenster::online() const
{
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[generatorfenster::at(QM4_nummer)] == '1';
}

int Generatorfenster::laden()
{
    const int p = LoadPanel(0, "generator.uir", P_GENERAT);
    // Only a loaded panel is sized and connected to the graph. A negative handle goes back
    // unchanged and makes the frame end the dialog.
    if (p > 0) {
        FENSTER_GROESSE(p, 90, -1, -1, 1);
        graph.panel = p;
        graph.ctrl = P_GENERAT_GRAPH;
        InstallCtrlCallback(p, P_GENERAT_GRAPH, Grafik, nullptr);
    }
    return p;
}

// Prepares the window for the first sequence of the first profile. The order matters: the backup
// is taken before anything can be edited, and aktuell is set before the buffer is loaded from it
// and the captions and graph are built.
void Generatorfenster::eingang()
{
    SANDUHR(1);
    const int k = QM4_nummer;
    eingaengeZwingen();
    nrAktiveAchse = 0;
    // Without a network axis for the card's axis 0, nrAktA keeps its value.
    if (const int a = NR_NETZ_ACHSE(k, 0, 0); a >= 0)
        nrAktA = a;
    ACHSE_ANWAEHLEN();
    PROFILE_BACK_UP(kopie, 1);
    seqNr = profilNr = 0;
    aktuell = profilListe[0];
    GRAPH_PROFIL(graph, -1);
    PUFFER_LADEN(aktuell);
    nrAktiveAchse = profilAchse[0];
    texte(1);
    texte(3);
    modus = online() ? LAUF_GESPERRT : LAUF_KEINE;
    zustaende();
    zeichnen(0);
    // Exactly -0.1 is replaced by 0.1 before it is shown. A step of 0 is shown as 0, but the
    // control gets an increment of 0.01, since with an increment of 0 its arrows could not change
    // the value.
    if (tippSchritt == -0.1)
        tippSchritt = 0.1;
    SetCtrlVal(panel, P_GENERAT_SCHRITT_GR, tippSchritt);
    SetCtrlAttribute(panel, P_GENERAT_SCHRITT_GR, Attr::Increment, tippSchritt == 0.0 ? 0.01 : tippSchritt);
    warnen = true;
    SANDUHR(0);
}

// Mode 2, the light refresh, does nothing here, because the window has no set switch.
void Generatorfenster::aktual(int m)
{
    if (m == 0)
        SetActiveCtrl(panel, P_GENERAT_ABBR_TASTE);
    else if (m == 1)
        texte(3);
}

void Generatorfenster::farben(int m)
{
    const GenFarben f = GENERATOR_FARBEN(m, netzAchse(), 0, 0);
    SetCtrlAttribute(panel, P_GENERAT_SOLLPOS, Attr::BackColour, f.sollPos);
    // Mode 1 recolours the position field alone and leaves the speed and ramp fields as they are.
    if (m != 1) {
        SetCtrlAttribute(panel, P_GENERAT_GESCHW, Attr::BackColour, f.geschw);
        SetCtrlAttribute(panel, P_GENERAT_BESCHL, Attr::BackColour, f.beschl);
        SetCtrlAttribute(panel, P_GENERAT_VERZOEG, Attr::BackColour, f.verz);
    }
}

// The graph (mode 0 all, 1 the highlight) and what the current sequence's
// ramps say about the fields.
void Generatorfenster::zeichnen(int m)
{
    // A full redraw starts from the neutral colours, so they remain if the graph turns out empty
    // or cannot be drawn.
    if (m == 0)
        farben(-1);
    if (GRAPH_PROFIL(graph, m) != 0 || graph.g.leer)
        return;
    // SEQUENZ_ADR gets a copy because it can change the number through the pointer; a redraw must
    // not move seqNr.
    int s = seqNr;
    Sequenz *r = SEQUENZ_ADR(profilNr, &s);
    // A missing record, or one that the buffer names as its own successor, has no ramps to judge:
    // the fields go neutral and neither speed nor time is written.
    if (r == nullptr || r == sequenz.naechste) {
        farben(-1);
        return;
    }
    SetCtrlVal(panel, P_GENERAT_GESCHW, sequenz.geschw);
    if (graph.typ == DIAGRAMM_S_T && seqNr > 0 && seqNr <= graph.g.anzahl)
        SetCtrlVal(panel, P_GENERAT_WEGZEIT, graph.g.T[generatorfenster::at(seqNr)]);
    // The graph's arrays are read only up to index anzahl. With anzahl 4, seqNr 4 is still looked
    // up, while seqNr 5 gives 0 for both ramps.
    const bool gezeichnet = seqNr >= 0 && seqNr <= graph.g.anzahl;
    const int acc = gezeichnet ? int(graph.g.acc[generatorfenster::at(seqNr)]) : 0;
    const int dec = gezeichnet ? int(graph.g.dec[generatorfenster::at(seqNr)]) : 0;
    const GenFarben f = GENERATOR_FARBEN(0, netzAchse(), acc, dec);
    SetCtrlAttribute(panel, P_GENERAT_SOLLPOS, Attr::BackColour, f.sollPos);
    SetCtrlAttribute(panel, P_GENERAT_GESCHW, Attr::BackColour, f.geschw);
    SetCtrlAttribute(panel, P_GENERAT_BESCHL, Attr::BackColour, f.beschl);
    SetCtrlAttribute(panel, P_GENERAT_VERZOEG, Attr::BackColour, f.verz);
    // Cleared after one warning, so that later redraws do not repeat it until warnen is set again.
    if (warnen) {
        SEQUENZ_WARNUNG(0, netzAchse(), acc, dec);
        warnen = false;
    }
}

void Generatorfenster::grenzen(const Feld &f, double &min, double &max, int &m, double &schritt)
{
    static constexpr std::array<GenFeld, 5> art = {GenFeld::SollPos, GenFeld::Geschw, GenFeld::Beschl,
                                                   GenFeld::Verz, GenFeld::StopZeit};
    // The parameter number selects the kind: 187 - 185 = 2 gives Beschl. The clamp keeps the index
    // inside the table, so a number above 189 is treated as StopZeit.
    const GenGrenzen g =
        GENERATOR_GRENZEN(art[generatorfenster::at(std::clamp(f.parNr - 185, 0, 4))], netzAchse());
    min = g.min;
    max = g.max;
    schritt = g.schritt;
    m = EINLESEN_SCHRITT;
}

// The field loses the colour of the last ramp check at once; the next zeichnen() judges it again
// from the stored values.
void Generatorfenster::nachEingabe(const Feld &f)
{
    SetCtrlAttribute(panel, f.ctrl, Attr::BackColour, FARBE_NORMAL);
    // A correction keeps the focus on the field; an OK given with it does not count.
    okIgnorieren = refocus != 0;
}

int Generatorfenster::sendenAenderung(int anzahl)
{
    // Set before the send and whatever its result, so that a lost telegram still makes OK transfer
    // the whole store and Cancel ask for confirmation.
    geaendert = true;
    return WERTE_SENDEN(generatorfenster::GRUPPE_P, anzahl, generatorfenster::AB_PROFILNR);
}

// Settles unsaved values in the buffer before the caller leaves the sequence. 0 means stay where
// you are, 1 go on with the store unchanged (nothing edited, or the edits dropped), 2 go on after
// the values were stored and sent. After 2 the caller has to redraw the whole graph.
int Generatorfenster::uebernahmeFrage()
{
    if (!PUFFER_GEAENDERT(aktuell))
        return 1;
    const std::string text = fmt::format("{} {} {}", TXT(generatorfenster::txtFrageVorn), seqNr + 1,
                                         TXT(generatorfenster::txtFrageHinten));
    const int a = MELDUNGS_FENSTER(3, SYMBOL_FRAGE, 0, TXT(txtMeldungsTitel), text, sprache);
    if (a == 2) {
        if (GEN_UEBERNEHMEN(aktuell) == nullptr)
            return 0; // the store refused: the buffer stays as it is
        if (fahrt.strom)
            PROFIL_STOP(3, fahrt, ganz); // the link is needed for the send
        sendenAenderung(9);
        return 2;
    }
    // Answer 1 drops the edits by loading the buffer from the record again. Any answer other than
    // 1 or 2 keeps them and returns 0.
    if (a == 1)
        PUFFER_LADEN(aktuell);
    return a == 1 ? 1 : 0;
}

void Generatorfenster::profilWahl()
{
    int aus = 0;
    const int alt = profilNr;
    // The control counts from 1, profilNr from 0: an entry of 4 selects index 3.
    const int neu = INTEGER_EINLESEN(panel, P_GENERAT_PROFNR, &aus, 1, ANZ_PROFILE, 1, 0) - 1;
    if (neu == alt)
        return;
    // The question must come before profilNr, seqNr and aktuell change, since it stores the buffer
    // into the old record and names the old sequence. On 0 the control is put back to the old
    // profile.
    if (uebernahmeFrage() == 0) {
        SetCtrlVal(panel, P_GENERAT_PROFNR, alt + 1);
        return;
    }
    profilNr = neu;
    seqNr = 0;
    aktuell = profilListe[generatorfenster::at(profilNr)];
    PUFFER_LADEN(aktuell);
    nrAktiveAchse = profilAchse[generatorfenster::at(profilNr)];
    startAn = homeAn = gotoAn = 0;
    const bool leer = SEQUENZ_ENDE(aktuell);
    // An empty profile offers no run at all; any other one starts locked, with the enable switch
    // reset below. Off line, modus stays as it is.
    if (online())
        modus = leer ? LAUF_KEINE : LAUF_GESPERRT;
    freigAn = 0;
    texte(1);
    texte(2);
    texte(3);
    zustaende();
    if (leer)
        GRAPH_PROFIL(graph, -1);
    zeichnen(0);
    if (fahrt.gestoppt != 2)
        PROFIL_STOP(1, fahrt, ganz);
    DIGEIN_SETZEN(1);
}

void Generatorfenster::sequenzWahl(int neu)
{
    const int alt = seqNr;
    int dimmed = 0;
    GetCtrlAttribute(panel, P_GENERAT_LOESCH_TASTE, Attr::Dimmed, &dimmed);
    // While the delete button is dimmed, moving forward is refused and only lower numbers are
    // accepted. The control is rewritten in either case, because it may already show the refused
    // number.
    if (neu == alt || (dimmed && neu > alt)) {
        SetCtrlVal(panel, P_GENERAT_SEQNR, alt + 1);
        return;
    }
    const int frage = uebernahmeFrage();
    if (frage == 0) {
        SetCtrlVal(panel, P_GENERAT_SEQNR, alt + 1);
        return;
    }
    seqNr = neu;
    // The number is passed by address so that one beyond the end can be corrected. The second call
    // below then finds the record for the corrected seqNr.
    aktuell = SEQUENZ_ADR(profilNr, &seqNr);
    if (aktuell == nullptr) { // beyond the end: the end record
        aktuell = SEQUENZ_ADR(profilNr, &seqNr);
    }
    PUFFER_LADEN(aktuell);
    // Storing the old sequence changed the curve and needs a full redraw; otherwise only the
    // highlight moves.
    if (frage == 2)
        zeichnen(0);
    else
        zeichnen(1);
    texte(2);
    texte(3);
}

void Generatorfenster::uebernehmen()
{
    // A refused store leaves buffer, graph and card untouched, and the user can go on correcting
    // the fields.
    if (GEN_UEBERNEHMEN(aktuell) == nullptr)
        return;
    texte(3);
    zeichnen(0);
    haltAusstehend();
    sendenAenderung(9);
    SetActiveCtrl(panel, P_GENERAT_SEQNR);
}

// The new record takes the place of the current one in the window: seqNr stays, aktuell and the
// buffer move to the new record. The graph is drawn before the send, so the display does not wait
// for the link.
void Generatorfenster::einfuegen()
{
    Sequenz *neu = GEN_EINFUEGEN(profilNr, aktuell);
    if (neu == nullptr)
        return;
    aktuell = neu;
    PUFFER_LADEN(aktuell);
    texte(3);
    zeichnen(0);
    haltAusstehend();
    sendenAenderung(9);
    SetActiveCtrl(panel, P_GENERAT_SEQNR);
}

// seqNr stays as well, and the record that GEN_LOESCHEN returns becomes the current one. A
// deletion sends 3 values, where storing and inserting send 9.
void Generatorfenster::loeschen()
{
    Sequenz *danach = GEN_LOESCHEN(profilNr, aktuell);
    if (danach == nullptr)
        return;
    aktuell = danach;
    texte(3);
    zeichnen(0);
    haltAusstehend();
    sendenAenderung(3);
    SetActiveCtrl(panel, P_GENERAT_SEQNR);
}

void Generatorfenster::achsZuweisung()
{
    int achse = 0;
    GetCtrlVal(panel, P_GENERAT_ACHSE, &achse);
    if (achse != nrAktiveAchse) {
        profilAchse[generatorfenster::at(profilNr)] = achse;
        // Nothing is sent here; the flag makes OK transfer the whole store to the card.
        geaendert = true;
    }
}

// The diagram button acts like a right click and opens the context menu, while a left click
// selects the sequence under the pointer. During a motion both are ignored.
void Generatorfenster::graphEreignis(bool knopf)
{
    if (LAUF_BEWEGT(modus))
        return;
    const bool rechts = knopf || mausKlick == EV_RIGHT_CLICK;
    if (!rechts && mausEvent == EV_COMMIT) {
        GraphMouse m;
        GraphLastMouse(panel, P_GENERAT_GRAPH, &m);
        const int n = CLICK_SEQUENZ(graph.g, m.x, m.y);
        mausEvent = mausKlick = 0;
        // The hit counts from 1 like the control: a hit of 3 shows 3 and selects index 2. A result
        // of 0 or less selects nothing.
        if (n > 0) {
            SetCtrlVal(panel, P_GENERAT_SEQNR, n);
            sequenzWahl(n - 1);
        }
    } else if (rechts) {
        mausEvent = mausKlick = 0;
        // Only a result of 1 rebuilds the graph and its captions; otherwise the drawing stays.
        if (GRAPH_KONTEXT_MENU(panel, generatorfenster::sollArt(), &graph.typ) == 1) {
            GRAPH_PROFIL(graph, -1);
            zeichnen(0);
            texte(7);
        }
    }
    mausEvent = mausKlick = 0;
    haltAusstehend();
    if (modus > 0)
        modus = LAUF_BEREIT;
}

// The motion controls get the first chance through fahrtCommit(). What remains edits or selects,
// and those cases call fahrtAnhalten() before they touch the data; the axis assignment and the
// graph do not.
bool Generatorfenster::commit(int ctrl)
{
    buchfuehren(ctrl);
    if (fahrtCommit(ctrl)) {
        zustaende();
        return true;
    }
    switch (ctrl) {
    case P_GENERAT_PROFNR:
        fahrtAnhalten();
        profilWahl();
        break;
    case P_GENERAT_ACHSE:
        achsZuweisung();
        break;
    case P_GENERAT_SEQ_DOWN:
    case P_GENERAT_SEQ_UP:
    case P_GENERAT_SEQNR: {
        fahrtAnhalten();
        // The control shows seqNr + 1, so up writes seqNr + 2 and down writes seqNr. With index 3
        // (shown as 4), up gives 5 and down gives 3. The arrows then take the same path as a typed
        // number.
        if (ctrl != P_GENERAT_SEQNR)
            SetCtrlVal(panel, P_GENERAT_SEQNR, ctrl == P_GENERAT_SEQ_UP ? seqNr + 2 : seqNr);
        SetCtrlAttribute(panel, P_GENERAT_SEQNR, Attr::Increment, 1);
        int aus = 0;
        sequenzWahl(INTEGER_EINLESEN(panel, P_GENERAT_SEQNR, &aus, 1, MAX_SEQUENZEN, 1, 0) - 1);
        break;
    }
    case P_GENERAT_UEBERNEHM_TASTE:
        fahrtAnhalten();
        uebernehmen();
        break;
    case P_GENERAT_EINFUEG_TASTE:
        fahrtAnhalten();
        einfuegen();
        break;
    case P_GENERAT_LOESCH_TASTE:
        fahrtAnhalten();
        loeschen();
        break;
    case P_GENERAT_GRAPH:
    case P_GENERAT_DIAGRAMM:
        graphEreignis(ctrl == P_GENERAT_DIAGRAMM);
        break;
    default:
        // The value fields: the frame reads them into the buffer.
        fahrtAnhalten();
        return false;
    }
    zustaende();
    return true;
}

// Shows the message and raises the time-out for just this one command, as the EEPROM access gets
// far longer than a normal telegram.
void Generatorfenster::eepromBefehl(int befehl, int info)
{
    MELDUNG_SAVE_TO_EEPROM(1);
    kommTimeout = generatorfenster::EEPROM_TIMEOUT;
    BEFEHL_SENDEN(befehl, info);
    kommTimeout = generatorfenster::NORMAL_TIMEOUT;
    MELDUNG_SAVE_TO_EEPROM(0);
}

// After edits the whole store goes to the card once more, so that the
// card keeps what the window shows even when a single send was lost; the
// transfer ends with the EEPROM store. False when the user stopped it at
// the limit test: the window stays open.
bool Generatorfenster::profileSpeichern()
{
    // Without edits the card already holds the profiles, and the store command alone is enough.
    if (!geaendert) {
        eepromBefehl(SAVE_TO_EEPROM, 1);
        return true;
    }
    // The transfer works with the global profile and sequence numbers. They are put back when the
    // user stops it, so that they match aktuell and the buffer in the window that stays open.
    const int altProfil = profilNr, altSeq = seqNr;
    const int r = UEBERTRAGUNG_PROFILE(1);
    if (r == 2) {
        profilNr = altProfil;
        seqNr = altSeq;
        return false;
    }
    if (r == -1) // nothing left to send: the card's profiles were cleared, now stored
        eepromBefehl(SAVE_TO_EEPROM, 1);
    return true;
}

// Replaces the frame's OK without calling okRahmen(), so this method removes the popup and sets
// closing itself. Returning before that point keeps the window open.
void Generatorfenster::ok()
{
    // The flag is used up by reading it: one OK is swallowed after a corrected entry, the next one
    // counts.
    if (std::exchange(okIgnorieren, false))
        return;
    modus = online() ? LAUF_GESPERRT : LAUF_KEINE;
    zustaende();
    PROFIL_STOP(1, fahrt, ganz);
    // The first record may still hold the temporary stop time on the card: the EEPROM must not keep it.
    const bool speicherbar = fahrt.stopZeitFlag == 0;
    const int frage = uebernahmeFrage();
    if (frage == 0)
        return;
    if (frage == 2)
        zeichnen(0);
    // The user's inputs go back before the store: the EEPROM must never keep the forced ones.
    const int k = QM4_nummer;
    // A real copy of the forced input image, because bildSetzen() overwrites the array it comes
    // from. It is needed if the user stops the transfer.
    const std::string offen(digEin[generatorfenster::at(k)].sv().substr(0, digEinEintritt.size()));
    bildSetzen(digEinEintritt);
    const bool zurueck = bildSenden() == 0;
    // On line, the profiles are stored only when both the stop time and the inputs are back on the
    // card. If either failed, a message says so and the window still closes with the edits kept in
    // the program. Off line nothing is stored on the card.
    if (online() && !speicherbar) {
        MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel),
                         TXT(generatorfenster::txtNichtGespeichert), sprache);
    } else if (!zurueck) { // also when the failure took the card off line
        MELDUNGS_FENSTER(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel),
                         TXT(generatorfenster::txtEingaengeNicht), sprache);
    } else if (online() && !profileSpeichern()) {
        bildSetzen(offen); // the window stays open, the inputs forced again
        bildSenden();
        return;
    }
    // Set on every OK that closes the window, even without an edit.
    datenGeaendert[generatorfenster::at(k)] = '1';
    PROFILE_BACK_UP(kopie, -1);
    RemovePopup(panel);
    closing = true;
}

void Generatorfenster::abbruch()
{
    // Asks only when something was changed; any answer but 2 returns to the window with nothing
    // undone.
    if (geaendert && MELDUNGS_FENSTER(1, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel),
                                      TXT(generatorfenster::txtRueckgaengig), sprache) != 2)
        return;
    modus = online() ? LAUF_GESPERRT : LAUF_KEINE;
    zustaende();
    PROFIL_STOP(1, fahrt, ganz);
    bildSetzen(digEinEintritt); // the reload puts them on the card
    // Edits went to the card as they were made, so the card has to reload its stored profiles too.
    // Afterwards the backup puts back the program's own store, and both sides agree again.
    eepromBefehl(LOAD_FROM_EEPROM, 0);
    PROFILE_BACK_UP(kopie, 0);
    RemovePopup(panel);
    closing = true;
}
