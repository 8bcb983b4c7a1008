// The actual-value scaling aid: the axis in open loop, driven by hand to
// two positions whose display values the user names; the resolution
// from the two, the offset from a fresh look at the second, both checked
// and written to the card. Every way out returns the axis to automatic.
#include "communication/Befehle.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Messwerte.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Signale.h"
#include "dialogs/Signallogik.h"
#include "parameter/Einheiten.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Gruppenbyte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/signale.h"

#include <fmt/core.h>

#include <string>

namespace skalierhilfe
{
namespace
{

constexpr int GRUPPE_D = 195;
constexpr int CODE_IST_AUFL = '(';
// Kept apart from the other failure codes because it alone keeps the dialog open: schritt starts a
// new capture on it and closes on any other result.
constexpr int ABGELEHNT = -10;
constexpr int GRUEN = 0x00FF00, GRAU = 0x808080, HELLORANGE = 0xFFCC99;

// Direction of the last drive written, kept between openings.
int letzteStromRichtung = -1;

constexpr Text3 txtSlave = {"Der angeschlossene Achsregler ist ein Slave-QM4\nDie "
                            "Ventilbetätigung ist nur möglich im\nNetzbetrieb über den "
                            "Master!",
                            "The connected axis regulator is a slave QM4\nThe valve operating of "
                            "a slave is only possible\nin network mode by "
                            "the master QM4!",
                            "Le régulateur connecté est un QM4 Esclave\nLe contrôle de valve "
                            "n'est possible qu'en\nservice réseau par le QM4 "
                            "Maître!"};
constexpr Text3 txtKeinMaster = {"Bitte stellen Sie zuerst eine OnLine Verbindung\nmit dem "
                                 "Master QM4 her (Menü 'Datei_OnLine/OffLine',\nwählen Sie "
                                 "eine Masterachse)",
                                 "Please first realize an OnLine connection with the\nmaster QM4 "
                                 "(menu 'File_OnLine/OffLine',\nchoose a master axis)",
                                 "Veuillez réaliser une connexion 'OnLine' avec\nl'QM4 maître "
                                 "(menu 'Fichier_OnLine/OffLine'),\nveuillez choisir "
                                 "un axe-maître"};
constexpr Text3 txtDurchfuehren = {"Skalierung Ist-Wert wird durchgeführt", "Actual value scaling will be done",
                                   "Le calibrage des valeurs actuelles sera effectué"};
constexpr Text3 txtTitel = {"Ist-Wert Skalierungshilfe", "Actual value scalinghelp",
                            "Aide pour le calibrage de valeur actuelle"};
constexpr Text3 txtFuerAchse = {"für Achse", "for axis", "pour axe"};
constexpr std::array<Text3, 3> txtAnleitung = {{
    {"  Position 1\n  --------------\n- Fahren Sie zur gewünschten minimalen Position\n\n- Geben Sie anschliessend im "
     "Feld\n  'Ist-Position Eingabe 1' den gewünschten\n  Anzeigewert dieser Position ein",
     "  Position 1\n  --------------\n- Please first move to a first position\n\n- Write the desired display value of "
     "this position\n  in the control 'Actual position Entry 1'",
     "  Position 1\n  --------------\n- Veuillez déplacer l'axe à une première position\n\n- Introduire la valeur "
     "d'affichage désirée:\n  'Position actuelle Introduire 1'"},
    {"  Position 2\n  --------------\n- Fahren Sie zur gewünschten maximalen Position\n\n- Geben Sie anschliessend im "
     "Feld\n  'Ist-Position Eingabe 2' den gewünschten\n  Anzeigewert dieser Position ein",
     "  Position 2\n  --------------\n- Move to a second position\n\n- Write the desired display value\n  in the "
     "control 'Actual position Entry 2'",
     "  Position 2\n  --------------\n- Veuillez déplacer l'axe à une deuxième position\n\n- Introduire la valeur "
     "d'affichage désirée:\n  'Position actuelle Introduire 2'"},
    {"Berechnung\n----------------\nDurch Betätigung der Taste 'Berechnen' wird\ndie automatische Berechnung der "
     "Parameter\n'Ist-Auflösung' und 'Offset Messsystem' ausgeführt",
     "Calculate\n---------------\nBy pressing 'Calculate' the parameters\n'Actual value resolution' and\n'Offset "
     "Measurement System' are\nautomatically calculated",
     "Calculation\n----------------\nPar pression sur la touche 'Calculer',\nles paramètres 'Résolution Valeur "
     "actuelle' et\n'Système de mesure Offset' sont calculés\nautomatiquement"},
}};
constexpr Beschriftung texte[] = {
    {P_SKALIER_BERECHNEN, {"Berechnen", "Calculate", "Calculer"}},
    {P_SKALIER_NEU_TASTE, {"Neu", "New", "Nouveau"}},
    {P_SKALIER_STROM, {"Strom [%]", "Current [%]", "Courant [%]"}},
    {P_SKALIER_RICHTUNG, {"Richtung", "Direction", "Direction"}},
};
constexpr Beschriftung textfelder[] = {
    {P_SKALIER_MSGVENT, {"Ventilbetätigung", "Valve control", "Contrôle de valve"}},
    {P_SKALIER_LABEL_ISTWERT, {"Aktueller Istwert", "Actual value", "Valeur réelle"}},
    {P_SKALIER_POS1_LABEL, {"Ist-Position\nEingabe 1 ", "Actual position\nEntry 1", "Position actuelle\nIntroduire 1"}},
    {P_SKALIER_POS2_LABEL, {"Ist-Position\nEingabe 2 ", "Actual position\nEntry 2", "Position actuelle\nIntroduire 2"}},
};

// Parameter 60 travels at its own address for the card's level.
int offsetSenden()
{
    int befehl = 0, code = 0;
    // Only a result of 1 counts as a found address. Otherwise -1 goes back and nothing is sent,
    // because befehl and code would still be 0.
    if (GRUPPE_BYTE_NR(60, 0, &befehl, &code, RICHTUNG_SENDEN) != 1)
        return -1;
    return WERTE_SENDEN(befehl, 1, code);
}
// Reads parameter 60 back from the card. berechnen takes offsetMesssys from this read, since
// writing the resolution changes the offset on the card.
int offsetLesen()
{
    int befehl = 0, code = 0;
    if (GRUPPE_BYTE_NR(60, 0, &befehl, &code, RICHTUNG_LESEN) != 1)
        return -1;
    return WERTE_LESEN(befehl, 1, code, 0);
}

// Whether the aid may open; its refusal or the declined warning shown.
bool darfOeffnen()
{
    // The index needs no test here because SKALIERUNGSHILFE has already checked QM4_nummer against
    // ANZ_KARTEN.
    const auto k = std::size_t(QM4_nummer);
    // Outside network operation, a card with '1' at index 12 of its hardware configuration is
    // refused as a slave, whose valve can only be driven through the master.
    if (!netzOnline && hwKonfig[k][12] == '1') {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtSlave), sprache);
        return false;
    }
    // In network operation one '3' among the first 16 characters of the network configuration is
    // enough to go on. Without it the user is sent to connect to a master first.
    if (netzOnline && netzKonfig.sv().substr(0, 16).find('3') == std::string_view::npos) {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtKeinMaster), sprache);
        return false;
    }
    const char rt = reglertyp[k][0];
    const bool gleichlauf = netzOnline || rt == '1' || rt == '2';
    // Only answer 2 opens the aid. Any other answer leaves the axis as it was, since open loop is
    // not switched on until ausfuehren.
    return MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(gleichlauf ? txtGleichlaufAus : txtRegelungAus),
                            sprache) == 2;
}

// One object serves one opening. ausfuehren switches to open loop, notes the entry values and runs
// the event loop. schritt passes each commit on: start drives the valve, position captures a
// measured and a typed value, berechnen turns the two pairs into resolution and offset. Whatever
// leaves ergebnis at something other than 0 makes ausfuehren put both entry values back in memory
// and on the card.
class Skalierhilfe
{
  public:
    int ausfuehren();

  private:
    void beschriften();
    void anleitung(int modus);
    void lesen();
    void lesenZu();
    int mittel(double *m);
    void antrieb(int prozent, int richtung);
    void start();
    void position(int nr);
    void neu();
    int berechnen();
    void schritt(int ctrl);

    int panel = 0;
    // The network axis at opening. It indexes the per-axis arrays for the whole run.
    std::size_t a = 0;
    // Copy of digEin that goes to both OPENLOOP_EIN_AUS calls, on and off, and is then written
    // back to digEin.
    DigEinBilder bilder{};
    double auflEintritt = 0, offsetEintritt = 0;
    // m1 and m2 are the measured means, t1 and t2 the display values typed for the same two
    // positions.
    double m1 = 0, t1 = 0, m2 = 0, t2 = 0;
    // Captures since the last neu. Calculate is released when the second one brings it to 2.
    int erfasst = 0;
    // True while the measured-value transfer is open. It decides whether the next read opens a
    // transfer or continues one, and lesenZu must end it before other commands go to the card.
    bool lesenOffen = false;
    double gezeigt = 0;
    // -1 for cancel, 0 for success, otherwise the code from berechnen. Starting at -1 means a run
    // that never calculates is undone.
    int ergebnis = -1;
    // nochmal puts off neu to the next pass of the event loop, after schritt has finished its own
    // clean-up.
    bool fertig = false, nochmal = false;
};

void Skalierhilfe::beschriften()
{
    std::string titel = TXT(txtTitel);
    // The placeholder of an unnamed axis is no name.
    if (const std::string_view name = achsname[a].sv(); !name.empty() && name != "<<DEFAULT>>")
        titel = fmt::format("{} {} {}", titel, TXT(txtFuerAchse), name);
    SetPanelAttribute(panel, Attr::Title, titel);
    BESCHRIFTEN(panel, texte);
    for (const Beschriftung &b : textfelder)
        SetCtrlVal(panel, b.ctrl, TXT(b.text));
    SetCtrlAttribute(panel, P_SKALIER_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(panel, P_SKALIER_START, Attr::Label, "Start");
    SetCtrlAttribute(panel, P_SKALIER_START, Attr::FillColour, HELLORANGE);
    SetCtrlVal(panel, P_SKALIER_START, 0);
    SetCtrlAttribute(panel, P_SKALIER_STROM, Attr::FillColour, GRAU);
    SetCtrlAttribute(panel, P_SKALIER_ANLEITUNG, Attr::TextPointSize, 14);
    anleitung(1);
    // A missing unit text is shown as an empty pair of brackets.
    const char *e = WEG_EINHEIT(wegEinheit[a]);
    const std::string einheit = fmt::format("[{}]", e ? e : "");
    for (int c : {P_SKALIER_ISTWERT_EINHEIT, P_SKALIER_POSEINHEIT_1, P_SKALIER_POSEINHEIT_2})
        SetCtrlVal(panel, c, einheit);
    // Dimming enforces the order: entry 2 opens after entry 1 is captured, Calculate after entry
    // 2.
    SetCtrlAttribute(panel, P_SKALIER_POS_IST2, Attr::Dimmed, 1);
    SetCtrlAttribute(panel, P_SKALIER_BERECHNEN, Attr::Dimmed, 1);
    SetActiveCtrl(panel, P_SKALIER_POS_IST1);
}

// modus 0 hides the instruction, 1..3 show the step's text.
void Skalierhilfe::anleitung(int modus)
{
    // Keeps modus - 1 inside the three texts; other values change nothing.
    if (modus < 0 || modus > 3)
        return;
    SetCtrlAttribute(panel, P_SKALIER_ANLEITUNG, Attr::Visible, modus == 0 ? 0 : 1);
    if (modus > 0)
        SetCtrlVal(panel, P_SKALIER_ANLEITUNG, TXT(txtAnleitung[std::size_t(modus - 1)]));
}

void Skalierhilfe::lesen()
{
    // The first argument is 0 to open the transfer and 1 to continue it. After a failure
    // lesenOffen is false, so the next call opens it afresh.
    const int r = DATEN_EINLESEN(lesenOffen ? 1 : 0, 3, 1, DATEN_MESSWERTE);
    lesenOffen = r == 0;
    if (r != 0)
        return;
    // The lowest bit of the axis number picks the slot: axis 2 reads slot 0, axis 3 slot 1.
    // Rounding to 0.01 also keeps smaller jitter from redrawing the display.
    const double p = PARAMETER_RUNDEN(data_istpos[std::size_t(nrAktiveAchse & 1)], 0.01);
    if (p != gezeigt) {
        gezeigt = p;
        SetCtrlVal(panel, P_SKALIER_ISTWERT, p);
    }
}

// May be called whether or not a transfer is open; the closing call with 2 goes out only when one
// is.
void Skalierhilfe::lesenZu()
{
    if (lesenOffen)
        DATEN_EINLESEN(2, 0, 0, 0);
    lesenOffen = false;
}

// The mean of five readings of the actual position.
int Skalierhilfe::mittel(double *m)
{
    double summe = 0;
    int r = 0;
    for (int i = 0; i < 5; ++i) {
        // A failed reading returns at once and leaves *m untouched. After success the transfer
        // stays open, so a caller that goes on to write to the card must call lesenZu first. The
        // values are summed unrounded: 10.1, 10.2, 10.3, 10.2 and 10.2 add up to 51.0 and give
        // 10.2.
        r = DATEN_EINLESEN(lesenOffen ? 1 : 0, 3, 1, DATEN_MESSWERTE);
        lesenOffen = r == 0;
        if (r != 0)
            return r;
        summe += data_istpos[std::size_t(nrAktiveAchse & 1)];
    }
    *m = summe / 5;
    return r;
}

void Skalierhilfe::antrieb(int prozent, int richtung)
{
    // A percentage of -1 means stop. The direction of the previous drive goes in as well, so the
    // words and the number of bytes to send can depend on a change of direction.
    const Stromantrieb s = STROM_ANTRIEB(prozent, richtung, letzteStromRichtung);
    stromAsend[a] = s.a;
    stromBsend[a] = s.b;
    WERTE_SENDEN(PRESET_TO_MC, s.anzahl, s.erstesByte);
    // A stop does not count as a drive: the remembered direction stays that of the last real one
    // for the next start.
    if (prozent != -1)
        letzteStromRichtung = richtung;
}

// Reads all three controls afresh, so the same code starts, stops and applies a new current or
// direction while the valve is driven.
void Skalierhilfe::start()
{
    int ein = 0, strom = 0, richtung = 1;
    GetCtrlVal(panel, P_SKALIER_START, &ein);
    GetCtrlVal(panel, P_SKALIER_STROM, &strom);
    GetCtrlVal(panel, P_SKALIER_RICHTUNG, &richtung);
    SetCtrlAttribute(panel, P_SKALIER_STROM, Attr::FillColour, ein ? GRUEN : GRAU);
    SetCtrlAttribute(panel, P_SKALIER_START, Attr::Label, ein ? "Stop" : "Start");
    // The transfer has to end before antrieb writes the drive words; the next idle pass opens it
    // again.
    lesenZu();
    antrieb(ein ? strom : -1, richtung);
}

// Runs when a display value is committed, so the axis must already stand at the position that
// value names. The mean taken here and the typed number form one pair.
void Skalierhilfe::position(int nr)
{
    anleitung(0);
    double m = 0, t = 0;
    mittel(&m);
    GetCtrlVal(panel, nr == 1 ? P_SKALIER_POS_IST1 : P_SKALIER_POS_IST2, &t);
    ++erfasst;
    if (nr == 1) {
        m1 = m;
        t1 = t;
        SetCtrlAttribute(panel, P_SKALIER_POS_IST1, Attr::Dimmed, 1);
        // Entry 1 is now locked and entry 2 released, so pair 1 cannot change any more without
        // neu.
        SetCtrlAttribute(panel, P_SKALIER_POS_IST2, Attr::Dimmed, 0);
        anleitung(2);
        SetActiveCtrl(panel, P_SKALIER_POS_IST2);
        return;
    }
    m2 = m;
    t2 = t;
    SetCtrlAttribute(panel, P_SKALIER_POS_IST2, Attr::Dimmed, 1);
    if (erfasst == 2) {
        SetCtrlAttribute(panel, P_SKALIER_BERECHNEN, Attr::Dimmed, 0);
        anleitung(3);
        SetActiveCtrl(panel, P_SKALIER_BERECHNEN);
    }
}

// Drops both pairs and returns the controls to step 1. The drive is left alone; after a rejection
// schritt has already stopped it.
void Skalierhilfe::neu()
{
    erfasst = 0;
    // Matches the 0.0 written to the display below, so lesen redraws as soon as the rounded
    // position differs from 0.
    gezeigt = 0;
    SetCtrlAttribute(panel, P_SKALIER_POS_IST1, Attr::Dimmed, 0);
    anleitung(0);
    // The instruction stays hidden for a tenth of a second before step 1 appears, so the change
    // can be seen even if the same text returns.
    Delay(0.1);
    anleitung(1);
    SetActiveCtrl(panel, P_SKALIER_POS_IST1);
    m1 = t1 = m2 = t2 = 0;
    for (int c : {P_SKALIER_POS_IST1, P_SKALIER_POS_IST2, P_SKALIER_ISTWERT})
        SetCtrlVal(panel, c, 0.0);
    SetCtrlAttribute(panel, P_SKALIER_POS_IST2, Attr::Dimmed, 1);
    SetCtrlAttribute(panel, P_SKALIER_BERECHNEN, Attr::Dimmed, 1);
}

int Skalierhilfe::berechnen()
{
    MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(txtDurchfuehren), sprache);
    lesenZu();
    // Limits for parameter 59 when the dictionary has none. Each side is replaced on its own, so a
    // dictionary minimum of 0.05 without a maximum gives 0.05 to 100.
    double min = 0.01, max = 100, d = 0;
    if (SELECT_PAR_MIN(&d, 59, 0) == 1)
        min = d;
    if (SELECT_PAR_MAX(&d, 59, 0) == 1)
        max = d;
    // The measured values were taken under the resolution in istAufl, so it goes in together with
    // the two pairs. On a refusal nothing has been stored or sent yet, and ABGELEHNT needs no
    // undoing here.
    const Skalierung s = SKALIER_AUFLOESUNG(istAufl[a], m1, t1, m2, t2, min, max);
    if (s.code != 0) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(SKALIER_MELDUNG(s.code)), sprache);
        return ABGELEHNT;
    }
    istAufl[a] = s.aufl;
    // Sends the value just stored in istAufl, so the assignment must come first. The half second
    // after it gives the card time before the offset is read back.
    int r = WERTE_SENDEN(GRUPPE_D, 1, CODE_IST_AUFL);
    Delay(0.5);
    if (r == 0)
        r = offsetLesen(); // the card rescaled its offset with the resolution
    if (r != 0) {
        // Corrects only the memory. The returned code makes ausfuehren write the entry values to
        // the card as well.
        istAufl[a] = auflEintritt;
        return r;
    }
    double m = 0;
    // The offset just read back, which already belongs to the new resolution; offsetEintritt would
    // belong to the old one.
    const double o = offsetMesssys[a];
    r = mittel(&m);
    lesenZu();
    if (r != 0)
        return r;
    // The axis must still stand at position 2, because its fresh mean is compared with the value
    // typed there. With an offset of 5, a reading of 120 and a wanted 100, the offset becomes 5 +
    // 120 - 100 = 25: a reading 20 too high raises it by 20.
    const double neuerOffset = o + m - t2;
    double omin = -1000000, omax = 1000000;
    if (SELECT_PAR_MIN(&d, 60, 0) == 1)
        omin = d;
    if (SELECT_PAR_MAX(&d, 60, 0) == 1)
        omax = d;
    // Both limits themselves are allowed. An offset outside them is not sent, but the new
    // resolution is already on the card and stays in istAufl, so another attempt calculates from
    // the value its readings are based on.
    if (neuerOffset < omin || neuerOffset > omax) {
        MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(SKALIER_MELDUNG(SKAL_OFFSET)), sprache);
        r = ABGELEHNT;
    } else {
        offsetMesssys[a] = neuerOffset;
        r = offsetSenden();
    }
    if (r != 0)
        offsetMesssys[a] = offsetEintritt;
    return r;
}

void Skalierhilfe::schritt(int ctrl)
{
    int ein = 0;
    switch (ctrl) {
    case P_SKALIER_START: start(); break;
    case P_SKALIER_STROM:
    case P_SKALIER_RICHTUNG:
        // A new current or direction reaches the valve only while the drive is on; otherwise it
        // waits for Start.
        GetCtrlVal(panel, P_SKALIER_START, &ein);
        if (ein)
            start();
        break;
    case P_SKALIER_POS_IST1: position(1); break;
    case P_SKALIER_POS_IST2: position(2); break;
    case P_SKALIER_NEU_TASTE: neu(); break;
    case P_SKALIER_ABBR_TASTE:
        ergebnis = -1;
        fertig = true;
        break;
    case P_SKALIER_BERECHNEN:
        ergebnis = berechnen();
        // Success and transfer errors both close the dialog; only a rejected calculation lets the
        // user try again.
        if (ergebnis != ABGELEHNT) {
            fertig = true;
            break;
        }
        // Rejected: the valve stops, the capture starts again.
        SetActiveCtrl(panel, P_SKALIER_NEU_TASTE);
        SetCtrlAttribute(panel, P_SKALIER_BERECHNEN, Attr::Dimmed, 1);
        stromAsend[a] = stromBsend[a] = magfrei[a] = 0;
        WERTE_SENDEN(PRESET_TO_MC, 3, ' ');
        // start is not run on this path, so the switch, its label and the colour are set back by
        // hand to match the stopped valve.
        SetCtrlVal(panel, P_SKALIER_START, 0);
        SetCtrlAttribute(panel, P_SKALIER_START, Attr::Label, "Start");
        SetCtrlAttribute(panel, P_SKALIER_STROM, Attr::FillColour, GRAU);
        nochmal = true;
        break;
    default: lesen(); break;
    }
}

int Skalierhilfe::ausfuehren()
{
    panel = LoadPanel(0, "signale.uir", P_SKALIER);
    // Nothing has been changed at this point, so there is nothing to restore.
    if (panel < 0)
        return -1;
    a = std::size_t(nrAktA);
    beschriften();
    InstallPopup(panel);
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    bilder = digEin;
    OPENLOOP_EIN_AUS(1, bilder, 1);
    // Taken before the first event is handled, so these are the values from before any
    // calculation.
    auflEintritt = istAufl[a];
    offsetEintritt = offsetMesssys[a];
    while (!fertig) {
        if (nochmal) {
            nochmal = false;
            neu();
            continue;
        }
        int p = 0, c = 0;
        // GetUserEvent is called without waiting, so each pass without a commit refreshes the
        // position display.
        if (GetUserEvent(0, &p, &c) == EV_COMMIT && p == panel)
            schritt(c);
        else
            lesen();
    }
    // The transfer ends before the switch back to automatic, which needs the link for its own
    // commands.
    lesenZu();
    OPENLOOP_EIN_AUS(0, bilder, 1);
    digEin = bilder;
    RemovePopup(panel);
    DiscardPanel(panel);
    if (ergebnis != 0) {
        istAufl[a] = auflEintritt;
        // The resolution goes first because the card rescales its offset with it; an offset
        // written earlier would be altered again.
        WERTE_SENDEN(GRUPPE_D, 1, CODE_IST_AUFL);
        offsetMesssys[a] = offsetEintritt;
        const int r = offsetSenden();
        // An error from the calculation is reported in preference to one from restoring. After a
        // cancel the result is -1, or the code of the offset write if that failed.
        if (ergebnis != -1)
            return ergebnis;
        return r == 0 ? -1 : r;
    }
    return 0;
}

} // namespace
} // namespace skalierhilfe

int SKALIERUNGSHILFE()
{
    // Checked before anything else because both numbers index per-card and per-axis arrays from
    // here on.
    if (QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN || nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN)
        return -1;
    if (!skalierhilfe::darfOeffnen())
        return -1;
    skalierhilfe::Skalierhilfe hilfe;
    return hilfe.ausfuehren();
}
