// The valve dialog: solenoid currents and dither of a proportional valve,
// offset and range of a control valve, each sent to the card at once; the
// actual position shown live; the controller switch that puts the axis in
// open loop, where choosing a current field drives the valve to it.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Betriebsmodus.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Linkhaken.h"
#include "communication/Messwerte.h"
#include "parameter/Netzachsen.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Paramet.h"
#include "dialogs/Ventillogik.h"
#include "communication/Achswechsel.h"
#include "parameter/Einheiten.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parnamen.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "platform/Zeit.h"
#include "resources/paramet.h"

#include <fmt/core.h>

#include <cmath>
#include <optional>

namespace ventilparameter
{
namespace
{

constexpr Text3 txtTitel = {"Ventil-Parameter", "Valve Parameters", "Paramètres de la valve"};
constexpr Text3 txtRegler = {"__Regler", "Cont__roller", "__Régulateur"};
constexpr Text3 txtEin = {"ein", "on", "en service"};
constexpr Text3 txtAus = {"aus", "off", "hors service"};
constexpr Text3 txtPv = {"Prop.Ventil Einstellungen", "Prop.Valve settings", "Réglage de valve prop."};
constexpr Text3 txtRv = {"Regelventil Einstellungen", "Control valve settings",
                         "Réglage de valve de régulation"};
constexpr Text3 txtIminImax = {"Imin sollte kleiner sein als Imax", "Imin should be less than Imax",
                               "Imin doit être inférieure à Imax"};

constexpr Beschriftung beschriftungen[] = {
    {P_VENTPAR1_STROMA_1, {"Im__in A", "I__min A", "Im__in A"}},
    {P_VENTPAR1_STROMA_2, {"Ima__x A", "Imax __A", "I__max A"}},
    {P_VENTPAR1_STROMB_1, {"Im__in B", "Im__in B", "Imi__n B"}},
    {P_VENTPAR1_STROMB_2, {"Imax __B", "Imax __B", "Imax __B"}},
    {P_VENTPAR1_DITHFREQ, {"Frequen__z", "Freque__ncy", "Fréquen__ce"}},
    {P_VENTPAR1_DITHPEGEL, {"Pege__l", "Leve__l", "Ni__veau"}},
    {P_VENTPAR1_OFFSET, {"Offset", "Offset", "Offset"}},
    {P_VENTPAR1_GAIN, {"Bereich", "Range", "Gamme"}},
};

// The controls of each valve group, moved together when they change places.
constexpr int gruppePv[] = {P_VENTPAR1_DECORATIONPV, P_VENTPAR1_TEXTPV,  P_VENTPAR1_STROMA_1, P_VENTPAR1_STROMA_2,
                            P_VENTPAR1_STROMB_1,     P_VENTPAR1_STROMB_2, P_VENTPAR1_DITHFREQ, P_VENTPAR1_DITHPEGEL,
                            P_VENTPAR1_TEXTA_1,      P_VENTPAR1_TEXTA_2,  P_VENTPAR1_TEXTB_1,  P_VENTPAR1_TEXTB_2,
                            P_VENTPAR1_TEXTDF,       P_VENTPAR1_TEXTDP};
constexpr int gruppeRv[] = {P_VENTPAR1_DECORATIONRV, P_VENTPAR1_TEXTRV,   P_VENTPAR1_OFFSET,
                            P_VENTPAR1_GAIN,         P_VENTPAR1_TEXTRV_1, P_VENTPAR1_TEXTRV_2};
// Both groups move by this same distance in opposite directions, so a second swap restores the
// first layout exactly.
constexpr int GRUPPEN_ABSTAND = 159;
// A group whose title lies below this line counts as being in the lower place.
constexpr int OBERE_GRUPPE = 160;

// The frame handles field input and calls back here: grenzen supplies the limits, nachEingabe
// checks the value, sends it and in open loop drives the valve to it. Between events leerlauf
// keeps a measured-value transfer open for the position, so each path that talks to the card calls
// lesenSchliessen first. reglerSchalter and achsWechsel move the axis in and out of open loop, and
// schliessen ends it for both OK and Cancel.
class Ventilparameter : public Editierrahmen
{
  public:
    Ventilparameter()
    {
        // The number after FELD_DOUBLE is the parameter that grenzen and nachEingabe work with;
        // the last entry is the text control belonging to the field.
        felder = {{P_VENTPAR1_ACHSE, FELD_INT},
                  {P_VENTPAR1_REGLEREA, FELD_INT},
                  {P_VENTPAR1_STROMA_1, FELD_DOUBLE, 32, P_VENTPAR1_TEXTA_1},
                  {P_VENTPAR1_STROMA_2, FELD_DOUBLE, 33, P_VENTPAR1_TEXTA_2},
                  {P_VENTPAR1_STROMB_1, FELD_DOUBLE, 34, P_VENTPAR1_TEXTB_1},
                  {P_VENTPAR1_STROMB_2, FELD_DOUBLE, 35, P_VENTPAR1_TEXTB_2},
                  {P_VENTPAR1_DITHFREQ, FELD_DOUBLE, 39, P_VENTPAR1_TEXTDF},
                  {P_VENTPAR1_DITHPEGEL, FELD_DOUBLE, 38, P_VENTPAR1_TEXTDP},
                  {P_VENTPAR1_OFFSET, FELD_DOUBLE, 36, P_VENTPAR1_TEXTRV_1},
                  {P_VENTPAR1_GAIN, FELD_DOUBLE, 37, P_VENTPAR1_TEXTRV_2},
                  {P_VENTPAR1_OK_TASTE, FELD_SONST},
                  {P_VENTPAR1_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_VENTPAR1_ACHSE, P_VENTPAR1_OK_TASTE, P_VENTPAR1_ABBR_TASTE);
        onlineWache = true;
        // What is registered here can be put back by abbruch. The set is wider than the fields on
        // the panel: the offset of the measuring system and the actual-value resolution are
        // included.
        for (auto *a : {&imin_A, &imax_A, &imin_B, &imax_B, &regventOffset, &regventGain, &ditherPegel,
                        &ditherFreq, &offsetMesssys, &istAufl})
            kopien.achsweise(*a);
        kopien.achsweise(reglerEin);
        bilder = digEin;
    }

  protected:
    int laden() override { return panel_P_VENTPAR1 = LoadPanel(0, "paramet.uir", P_VENTPAR1); }
    void beschriften() override;
    void aktual(int modus) override;
    bool commit(int ctrl) override;
    void grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt) override;
    void nachEingabe(const Feld &f) override;
    void leerlauf() override;
    void onlineGeaendert() override { linkHaken.statusAnzeige(1); }
    void achsWechsel() override;
    void ok() override;
    void abbruch() override;

  private:
    void gruppenOrdnen(bool ersteEinrichtung);
    void lesenSchliessen();
    void reglerSchalter();
    void schliessen(int befehl);
    DigEinBilder bilder;
    int reglerGezeigt = -1;     // the controller state shown (-1: the first commit is handled)
    int reglerZurueck = 1;      // the state to restore on an axis change
    bool liveLesen = false;     // the measured-value transfer of the position is open
    // NaN equals nothing, so the first reading is always shown, even if it is 0.
    double letztePosition = NAN;
    LetztesStromfeld letztesFeld;
};

void Ventilparameter::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::Label, TXT(txtRegler));
    // Index and value agree, 0 for off and 1 for on, so the value of the switch can be stored in
    // reglerEin directly.
    ReplaceListItem(panel, P_VENTPAR1_REGLEREA, 0, TXT(txtAus), 0);
    ReplaceListItem(panel, P_VENTPAR1_REGLEREA, 1, TXT(txtEin), 1);
    BESCHRIFTEN(panel, beschriftungen);
    SetCtrlVal(panel, P_VENTPAR1_TEXTPV, TXT(txtPv));
    SetCtrlVal(panel, P_VENTPAR1_TEXTRV, TXT(txtRv));
    SetCtrlVal(panel, P_VENTPAR1_POSANZ, 0.0);
    gruppenOrdnen(true);
    SetActiveCtrl(panel, P_VENTPAR1_ACHSE);
}

// The group of the axis's valve type in the upper place, the other's
// fields hidden.
void Ventilparameter::gruppenOrdnen(bool ersteEinrichtung)
{
    // Only '0' selects the proportional valve; any other type shows the control valve group.
    const bool prop = ventiltyp[nrAktA] == '0';
    int oben = 0;
    GetCtrlAttribute(panel, prop ? P_VENTPAR1_TEXTPV : P_VENTPAR1_TEXTRV, Attr::Top, &oben);
    // The title of the wanted group tells where it stands now. If it is already in the upper place
    // nothing moves, so repeated calls do not shift the controls further.
    const bool tauschen = oben > OBERE_GRUPPE;
    if (tauschen) {
        auto verschieben = [this](std::span<const int> ctrls, int um) {
            for (int c : ctrls) {
                int top = 0;
                GetCtrlAttribute(panel, c, Attr::Top, &top);
                SetCtrlAttribute(panel, c, Attr::Top, top + um);
            }
        };
        // A control of the wanted group at 259 goes to 100, and one of the other group at 100 goes
        // to 259.
        verschieben(prop ? std::span<const int>(gruppePv) : std::span<const int>(gruppeRv), -GRUPPEN_ABSTAND);
        verschieben(prop ? std::span<const int>(gruppeRv) : std::span<const int>(gruppePv), GRUPPEN_ABSTAND);
    }
    // At first set-up the visibility must be set even if the layout already fits. Later it can
    // only change together with a swap.
    if (ersteEinrichtung || tauschen) {
        for (int c : gruppePv)
            SetCtrlAttribute(panel, c, Attr::Visible, prop ? 1 : 0);
        for (int c : gruppeRv)
            SetCtrlAttribute(panel, c, Attr::Visible, prop ? 0 : 1);
    }
}

// Mode 0 moves the focus and refills everything, mode 1 only refills, and higher modes just adjust
// the dimming to the online state.
void Ventilparameter::aktual(int modus)
{
    if (modus == 0)
        SetActiveCtrl(panel, ctrlAbbr);
    if (modus <= 1) {
        gruppenOrdnen(false);
        const char *einheit = ACHS_EINHEIT(QM4_nummer, nrAktiveAchse, nrAktA);
        SetCtrlVal(panel, P_VENTPAR1_POSEINHEIT, fmt::format("[{}]", einheit ? einheit : ""));
        SetCtrlVal(panel, P_VENTPAR1_ACHSE, nrAktA);
        SetCtrlVal(panel, P_VENTPAR1_REGLEREA, reglerEin[nrAktA] != 0 ? 1 : 0);
        int master = -1;
        // On a slave card in the network the switch shows the controller state of the master axis.
        // If no valid master axis is found, the state of the axis itself, set above, remains.
        if (netzOnline && hwKonfig[QM4_nummer][12] == '1') {
            const int achse = NR_MASTER_ACHSE_0(&master);
            if (achse >= 0 && achse < ANZ_NETZACHSEN)
                SetCtrlVal(panel, P_VENTPAR1_REGLEREA, reglerEin[achse] != 0 ? 1 : 0);
        }
        felderZeigen(0);
        SetCtrlAttribute(panel, P_VENTPAR1_DITHFREQ, Attr::Increment, FREQUENZ_SCHRITT(ditherFreq[nrAktA]));
    }
    // The controller switch and the position need a connected card, so both are dimmed unless its
    // online flag is '1'.
    const int aus = onlineFlag[QM4_nummer] == '1' ? 0 : 1;
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::Dimmed, aus);
    SetCtrlAttribute(panel, P_VENTPAR1_POSANZ, Attr::Dimmed, aus);
}

void Ventilparameter::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    // Parameters 32 to 35 take their limits from the dictionary, moved inwards by two units: 10 to
    // 1000 becomes 12 to 998. The remaining fields use the fixed table below.
    if (STROM_PAAR(f.parNr)) {
        double d = 0;
        const bool hatMin = SELECT_PAR_MIN(&d, f.parNr, 0) == 1;
        min = STROM_UNTERGRENZE(hatMin, d);
        const bool hatMax = SELECT_PAR_MAX(&d, f.parNr, 0) == 1;
        max = STROM_OBERGRENZE(hatMax, d);
        modus = EINLESEN_SCHRITT;
        schritt = f_magnetstrom;
        return;
    }
    const VentilFeldRegel r = VENTIL_FELD_REGEL(f.parNr);
    min = r.min;
    max = r.max;
    modus = r.modus;
    // Of the fixed fields only parameter 38 is read in steps, so only it receives a step width.
    schritt = r.modus == EINLESEN_SCHRITT ? f_magnetstrom : 0.0;
}

// Can be called at any time; it sends the closing call only if a transfer is open. The next idle
// pass starts a new one.
void Ventilparameter::lesenSchliessen()
{
    if (liveLesen)
        DATEN_EINLESEN(2, 0, 0, 0);
    liveLesen = false;
}

bool Ventilparameter::commit(int ctrl)
{
    // Returning true means the commit is dealt with here; false leaves it to the frame.
    if (ctrl == P_VENTPAR1_REGLEREA) {
        reglerSchalter();
        return true;
    }
    // Numeric input ends in a write to the card by nachEingabe, so the position transfer must be
    // closed before the frame takes over.
    if (const Feld *f = feldVon(ctrl); f && f->art == FELD_DOUBLE)
        lesenSchliessen(); // then the frame's numeric input
    return false;
}

void Ventilparameter::nachEingabe(const Feld &f)
{
    if (const auto paar = STROM_PAAR(f.parNr)) {
        double v = 0;
        GetCtrlVal(panel, f.ctrl, &v);
        // The partner is the other current of the same solenoid on the current axis, Imax for an
        // Imin field and the reverse.
        const double partner = (*paar->partner)[nrAktA];
        if (IMIN_IMAX_VERLETZT(v, partner, paar->istMin)) {
            // Both currents of the solenoid below the text, Imin first.
            const int imin = paar->istMin ? f.parNr : f.parNr - 1;
            const std::string text =
                fmt::format("{}\n{}: {:f}; {}: {:f}", TXT(txtIminImax), PAR_NAME(imin), paar->istMin ? v : partner,
                            PAR_NAME(imin + 1), paar->istMin ? partner : v);
            MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), text, sprache);
            SetActiveCtrl(panel, f.ctrl);
            // The field, the array and the value sent below all take the partner's value. If 600
            // is entered for Imin A while Imax A is 500, 500 is stored and written, and the focus
            // returns to the field.
            SetCtrlVal(panel, f.ctrl, partner);
            (*paar->wert)[nrAktA] = partner;
            refocus = f.ctrl;
        }
    }
    WERTE_SENDEN(194, 1, VENTIL_BYTECODE(f.parNr));
    // The dither fields stop here; they are sent to the card but have no drive word.
    const int merker = STROMFELD_MERKER(f.parNr);
    if (merker < 0)
        return;
    const bool ersteWahl = letztesFeld.waehlen(merker);
    int angezeigt = 1;
    GetCtrlVal(panel, P_VENTPAR1_REGLEREA, &angezeigt);
    // Nothing is driven while the controller is on. Imin and Imax also require the displayed
    // switch to be off, which can differ from reglerEin because aktual may show the master axis.
    // Offset and range depend on reglerEin alone.
    if (reglerEin[nrAktA] != 0 || (STROM_PAAR(f.parNr) && angezeigt != 0))
        return;
    const StromWort w = STROM_WORT(f.parNr);
    // The drive word depends on the field and not on the value entered, so it is written only when
    // another field was chosen before. Imin A gives solenoid A the word 1, Imax A gives it 1024,
    // and B gets 0 in both cases.
    STROM_WERTE_SCHREIBEN(w.welcher, w.unteresEnde, ersteWahl ? 1 : 0);
}

void Ventilparameter::leerlauf()
{
    int ergebnis = 0;
    // While it is open the link is in a transfer: no status poll runs.
    if (!liveLesen) {
        // 0 opens the transfer and 1 below continues it. After any failure the flag is cleared, so
        // the next idle pass tries to open it again.
        ergebnis = DATEN_EINLESEN(0, 3, 1, 224);
        liveLesen = ergebnis == 0;
    } else {
        ergebnis = DATEN_EINLESEN(1, 3, 1, 224);
    }
    if (ergebnis != 0) {
        liveLesen = false;
        return;
    }
    const double pos = DEZIMAL_RUNDEN(data_istpos[std::size_t(nrAktiveAchse & 1)], 2);
    // Compares the rounded values, so the control is redrawn only when the second decimal changes.
    if (!(pos == letztePosition)) {
        letztePosition = pos;
        SetCtrlVal(panel, P_VENTPAR1_POSANZ, pos);
    }
}

void Ventilparameter::reglerSchalter()
{
    int ein = 1;
    GetCtrlVal(panel, P_VENTPAR1_REGLEREA, &ein);
    reglerEin[nrAktA] = ein;
    // Committing the state already shown causes no question and no traffic to the card. The
    // initial -1 matches neither position, so the first commit is handled.
    if (ein == reglerGezeigt)
        return;
    // As an indicator the switch cannot be operated while the question and the change-over run.
    // Every way out below must set it back to MODE_HOT.
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::CtrlMode, MODE_INDICATOR);
    if (ein == 0) {
        const bool gleichlauf = netzOnline || reglertyp[QM4_nummer][0] == '1' || reglertyp[QM4_nummer][0] == '2';
        // Only switching off asks first. Any answer but 2 puts memory, display and the state to
        // restore back to on, without a command to the card.
        if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(gleichlauf ? txtGleichlaufAus : txtRegelungAus),
                             sprache) != 2) {
            reglerEin[nrAktA] = reglerGezeigt = reglerZurueck = 1;
            SetCtrlVal(panel, P_VENTPAR1_REGLEREA, 1);
            SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::CtrlMode, MODE_HOT);
            return;
        }
    }
    reglerZurueck = reglerEin[nrAktA];
    // Forgets the last chosen field, so the first choice after the change-over writes its drive
    // word again even if it is the same field.
    letztesFeld = {};
    lesenSchliessen();
    // The argument is the reverse of the switch: controller off means open loop on.
    if (OPENLOOP_EIN_AUS(ein == 0 ? 1 : 0, bilder, 1) == 0) {
        reglerGezeigt = reglerEin[nrAktA];
    } else {
        // Refused or not taken by the card: the switch shows the state before it.
        reglerEin[nrAktA] = reglerGezeigt = ein == 0 ? 1 : 0;
        SetCtrlVal(panel, P_VENTPAR1_REGLEREA, reglerGezeigt);
    }
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::CtrlMode, MODE_HOT);
}

void Ventilparameter::achsWechsel()
{
    int neu = nrAktA;
    GetCtrlVal(panel, P_VENTPAR1_ACHSE, &neu);
    if (neu == nrAktA)
        return;
    // All three numbers are kept because closing the transfer and leaving open loop use these
    // globals and must still reach the old axis after the new one has been looked up.
    const int alt = nrAktA, alteKarte = QM4_nummer, alteAchseAufKarte = nrAktiveAchse;
    nrAktA = neu;
    // If the new axis cannot be resolved, the old number is restored and aktual(1) writes it back
    // into the axis control.
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0) {
        nrAktA = alt;
        aktual(1);
        return;
    }
    const int neueKarte = QM4_nummer, neueAchseAufKarte = nrAktiveAchse;
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::CtrlMode, MODE_INDICATOR);
    // Fills the panel while the globals name the new axis; they go back to the old one right after
    // this.
    aktual(1);
    // The old axis's transfer and its open loop end on the old card.
    nrAktA = alt;
    QM4_nummer = alteKarte;
    nrAktiveAchse = alteAchseAufKarte;
    lesenSchliessen();
    // 0 means the old axis was left in open loop, so it returns to automatic before the dialog
    // turns to the new one.
    if (reglerZurueck == 0) {
        reglerZurueck = 1;
        SetCtrlVal(panel, P_VENTPAR1_REGLEREA, 1);
        OPENLOOP_EIN_AUS(0, bilder, 0);
    }
    // From here the globals name the new axis again. ACHSE_ANWAEHLEN takes no argument and must
    // therefore come after these three assignments.
    nrAktA = neu;
    QM4_nummer = neueKarte;
    nrAktiveAchse = neueAchseAufKarte;
    ACHSE_ANWAEHLEN();
    letztesFeld = {};
    linkHaken.statusAnzeige(1);
    // reglerZurueck is no longer 0 here, so a newly chosen axis starts with its controller on and
    // its magnets released, whatever the old axis was doing.
    reglerEin[nrAktA] = magfrei[nrAktA] = reglerZurueck;
    // With the shown state set to match, a commit of on does nothing and a commit of off goes
    // through the question.
    reglerGezeigt = reglerZurueck;
    SetCtrlVal(panel, P_VENTPAR1_REGLEREA, reglerGezeigt);
    SetCtrlAttribute(panel, P_VENTPAR1_REGLEREA, Attr::CtrlMode, MODE_HOT);
}

// The way out of OK and Cancel: the axis back to automatic, then the
// card's command.
void Ventilparameter::schliessen(int befehl)
{
    panelWeg();
    OPENLOOP_EIN_AUS(0, bilder, 1);
    // The second argument is 1 only for saving. geschrieben comes from the frame and goes along
    // with either command.
    BEFEHL_AN_KARTEN(befehl, befehl == SAVE_TO_EEPROM ? 1 : 0, geschrieben);
    closing = true;
}

void Ventilparameter::ok()
{
    // If the Imin and Imax test fails, the dialog stays open and nothing is saved.
    if (TEST_I_MIN_MAX(0, 2) != 0) {
        refocus = 0;
        return;
    }
    lesenSchliessen();
    schliessen(SAVE_TO_EEPROM);
    // Marked only after the save command has gone out, so a refused OK leaves no change marks.
    kopien.geaendertMarkieren();
}

void Ventilparameter::abbruch()
{
    refocus = 0;
    event = 0;
    lesenSchliessen();
    // The copies go back first so that aktual(1) shows the restored values; after that the card
    // reloads its own from EEPROM.
    kopien.zuruecksetzen();
    aktual(1);
    // Without a connection the restored values stay visible for half a second before schliessen
    // removes the panel.
    if (onlineFlag[QM4_nummer] != '1')
        Delay(0.5);
    schliessen(LOAD_FROM_EEPROM);
}

} // namespace
} // namespace ventilparameter

void VENTPAR()
{
    ventilparameter::Ventilparameter dialog;
    dialog.ausfuehren();
    // laden stored the panel handle in this global; clearing it keeps other code from using a
    // closed panel.
    panel_P_VENTPAR1 = 0;
}
