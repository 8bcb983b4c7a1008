// The signal assignment dialog on the editing-dialog frame: the panel of
// the recording window made modal, the change send of group O per channel
// and of the recording's own values, OK with the question before recorded
// samples are lost, and Cancel.
#include "analysis/Aufzpuffer.h"
#include "analysis/Signalzuordnung.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "communication/Mutationen.h"
#include "dialogs/Dialoghaken.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "parameter/Aufzskal.h"
#include "parameter/Meldfenster.h"
#include "platform/Ui.h"
#include "resources/zuordnung.h"

namespace signalzuordnungfenster
{
namespace
{

constexpr int GRUPPE_O = 205;
constexpr int KANAELE = ANZ_AUFZ_KANAELE;
constexpr int ART_DIGITAL = 3;
// Given to KANAL_EINHEIT in place of a unit type when a channel has no valid signal.
constexpr int EINHEIT_UNGUELTIG = -2;

constexpr Text3 txtTitel = {"Signalzuordnung", "Signal assignment", "Attribution du signal"};
constexpr std::array<Text3, 2> txtFlanke = {{{"negativ", "negativ", "négative"}, {"positiv", "positiv", "positive"}}};
constexpr Beschriftung labels[] = {
    {P_SIGZUORD_TRIGLEV, {"Pegel", "Level", "Niveau"}},
    {P_SIGZUORD_TRIGPOL, {"Flanke", "Slope", "Pente"}},
    {P_SIGZUORD_TRIGKANAL, {"Kanal", "Channel", "Canal"}},
    {P_SIGZUORD_SAMPTIME, {"Abtastzeit [s]", "Sample time [s]", "Echantillonnage [s]"}},
};
struct Kopftext {
    int ctrl;
    Text3 text;
};
constexpr Kopftext koepfe[] = {
    {P_SIGZUORD_TEXTTRIG, {"Trigger", "Trigger", "Trigger"}},
    {P_SIGZUORD_TEXTKAN, {"Kanal", "Channel", "Canal"}},
    {P_SIGZUORD_TEXTACHS, {"Zusatzauswahl", "Supplementary", "Supplémentaire"}},
    {P_SIGZUORD_TEXTSIG, {"Signal", "Signal", "Signal"}},
    {P_SIGZUORD_TEXTSKAL, {"Skalierung/Div", "Scale/div", "Echelle/Div"}},
    {P_SIGZUORD_TEXTOFF, {"Offset", "Offset", "Offset"}},
};

// The controls of the six rows are reached by adding the channel to the first id, so the ids of a
// column have to be consecutive in the panel resource. kanalVon does the reverse.
constexpr int kan(int k) { return P_SIGZUORD_KAN0 + k; }
constexpr int achse(int k)
{
    return P_SIGZUORD_ACHSE0 + k;
}
constexpr int signal(int k) { return P_SIGZUORD_SIGNAL0 + k; }
constexpr int skalier(int k) { return P_SIGZUORD_SKALIER0 + k; }
constexpr int offset(int k) { return P_SIGZUORD_OFFSET0 + k; }

// The channel of a control of one of the six rows, -1 none.
int kanalVon(int ctrl, int erstes)
{
    // The upper bound is exclusive: erstes + 5 is channel 5, erstes + 6 already belongs to another
    // control.
    return ctrl >= erstes && ctrl < erstes + KANAELE ? ctrl - erstes : -1;
}

// Turns a row index into a row, or null when the index is out of range. The lookups by signal or
// group can end without a row, so callers test for null instead of checking the index.
const AufzTypEintrag *zeileVon(const AufzKatalog &katalog, int i)
{
    return i >= 0 && i < ANZ_AUFZ_SIGNALE ? &katalog[std::size_t(i)] : nullptr;
}

// The group of a row as the rings know it (a hidden row keeps the one of its code).
int gruppeVon(const AufzKatalog &katalog, int zeile)
{
    const AufzTypEintrag *z = zeileVon(katalog, zeile);
    if (!z)
        return -1;
    // Looks for the group that leads back to this very row with the row's own sub-selection. The
    // row's group field is just the fallback, and for a hidden row it can be negative.
    for (int g = 0; g < ANZ_AUFZ_GRUPPEN; ++g)
        if (SIG_AUFZ_TYP(katalog, g, z->auswahl) == zeile)
            return g;
    return z->gruppe;
}

// Rebuilds the sub-selection ring of channel k for group g and tries to keep the present choice: a
// channel on axis 1 stays on axis 1 when the new group offers it, otherwise the first item is
// taken. The choice is read from sigAufzTyp, so a caller that wants another item has to store the
// new signal there first.
void zusatzRing(int panel, const AufzKatalog &katalog, int k, int g)
{
    const int ring = achse(k);
    const AufzTypEintrag *aktuell = zeileVon(katalog, STRUCT_INDEX(katalog, sigAufzTyp[std::size_t(k)]));
    const int halten = aktuell ? aktuell->auswahl : -1;
    ClearListCtrl(panel, ring);
    const std::vector<ZusatzEintrag> eintraege = ZUSATZ_EINTRAEGE(katalog, g);
    // The lone item with value -1 stands for "no sub-selection"; it stays in the ring so that
    // SIGZUORD_AKTUAL can read a value, but the ring is dimmed.
    const bool ohne = eintraege.size() == 1 && eintraege[0].wert == -1;
    SetCtrlAttribute(panel, ring, Attr::Dimmed, ohne ? 1 : 0);
    for (const ZusatzEintrag &e : eintraege)
        InsertListItem(panel, ring, -1, e.text, e.wert);
    int index = 0;
    if (!eintraege.empty() && GetIndexFromValue(panel, ring, &index, halten) >= 0)
        SetCtrlVal(panel, ring, halten);
    else if (!eintraege.empty())
        SetCtrlIndex(panel, ring, 0);
}

void triggerZeigen(int panel)
{
    SetCtrlVal(panel, P_SIGZUORD_SAMPTIME, sigAufzSTime);
    SetCtrlVal(panel, P_SIGZUORD_TRIGLEV, trigLevel);
    // The ring has the values 0 and 1, so any non-zero slope is shown as 1. The channel counts
    // from 0 inside and from 1 on the panel.
    SetCtrlVal(panel, P_SIGZUORD_TRIGPOL, trigFlanke ? 1 : 0);
    SetCtrlVal(panel, P_SIGZUORD_TRIGKANAL, trigKanal + 1);
}

// The dialog works straight on the global recording settings. eintritt keeps them as they were at
// the start, for ok() to compare with and for abbruch() to restore; zeile holds the catalogue row
// of each channel and has to follow every change of sigAufzTyp made here. The send lists carry
// changes to the card while the dialog is open.
class Zuordnung : public Editierrahmen
{
  public:
    Zuordnung(int zuordPanel, int recPanel, const AufzKatalog &k)
        : zuord(zuordPanel), aufzPanel(recPanel), katalog(k), eintritt(AufzEinstellung::jetzt())
    {
        panelGlobal = true;
        felder.push_back({P_SIGZUORD_TRIGLEV, FELD_DOUBLE, 178, 0, 0.0, 1000.0, 0.001});
        for (int c : {P_SIGZUORD_TRIGPOL, P_SIGZUORD_TRIGKANAL})
            felder.push_back({c, FELD_INT});
        for (int erstes : {P_SIGZUORD_KAN0, P_SIGZUORD_ACHSE0, P_SIGZUORD_SIGNAL0})
            for (int k = 0; k < KANAELE; ++k)
                felder.push_back({erstes + k, FELD_INT});
        for (int k = 0; k < KANAELE; ++k)
            felder.push_back({skalier(k), FELD_DOUBLE, 174, 0, 0.001, 10000.0, 0.001});
        for (int k = 0; k < KANAELE; ++k)
            felder.push_back({offset(k), FELD_DOUBLE, 175, 0, -10000.0, 10000.0, 0.001});
        felder.push_back({P_SIGZUORD_SAMPTIME, FELD_DOUBLE, 176, 0, 0.002, 60.0, 0.002});
        for (int c : {P_SIGZUORD_DUMMY, P_SIGZUORD_OK_TASTE, P_SIGZUORD_ABBR_TASTE})
            felder.push_back({c, FELD_SONST});
        rahmenCtrls(0, P_SIGZUORD_OK_TASTE, P_SIGZUORD_ABBR_TASTE);
        for (int k = 0; k < KANAELE; ++k)
            zeile[std::size_t(k)] = STRUCT_INDEX(katalog, sigAufzTyp[std::size_t(k)]);
        for (int k = 0; k < KANAELE; ++k) {
            // sigAufzKanal selects the channel whose values INIT_SENDEN takes, so it has to be set
            // before the call. The number arguments must match those in eigeneAenderungen.
            sigAufzKanal = k;
            INIT_SENDEN(kanalListen[std::size_t(k)], GRUPPE_O, 3, 3);
        }
        sigAufzKanal = 0;
        // A fifth kind of list is not needed for the values common to all channels: one list of
        // its own holds them, with sigAufzKanal back at 0.
        INIT_SENDEN(aufzListe, GRUPPE_O, 6, 4);
    }
    int ergebnis = 0;

  protected:
    // The panel was loaded by the recording window, so there is nothing to load here.
    int laden() override { return zuord; }
    void beschriften() override;
    void aktual(int modus) override;
    bool commit(int ctrl) override;
    void nachEingabe(const Feld &f) override;
    void eigeneAenderungen() override;
    void ok() override;
    void abbruch() override;
    std::vector<int> sendeAchsen() const override { return {}; }

  private:
    void signalGewaehlt(int k);
    void zusatzGewaehlt(int k);
    // Redraws the row of the trigger channel without rebuilding its ring. It has to run after a
    // change of slope or trigger channel, because the level's unit, its dimming and the fixed
    // level of a digital signal are set there. trigKanal has to be a valid channel, as it indexes
    // zeile.
    void triggerZeile() { SIGZUORD_AKTUAL(panel, katalog, trigKanal, gruppeVon(katalog, zeile[std::size_t(trigKanal)]), 1); }

    int zuord, aufzPanel;
    const AufzKatalog &katalog;
    const AufzEinstellung eintritt;
    std::array<int, KANAELE> zeile{};
    std::array<SendeListe, KANAELE> kanalListen{};
    SendeListe aufzListe{};
};

void Zuordnung::beschriften()
{
    // The hidden field at the end of the tab order cannot take the focus.
    SetCtrlAttribute(panel, P_SIGZUORD_DUMMY, Attr::Visible, 0);
    SetActiveCtrl(panel, P_SIGZUORD_TRIGLEV);
}

void Zuordnung::aktual(int modus)
{
    // Mode 0 moves the focus to Cancel and then goes on as mode 1, which shows all values. Any
    // other mode refreshes just the channel check boxes.
    if (modus == 0) {
        SetActiveCtrl(panel, ctrlAbbr);
        modus = 1;
    }
    if (modus == 1)
        SIGZUORD_BESCHR(panel, aufzPanel, katalog, 1);
    for (int k = 0; k < KANAELE; ++k)
        SetCtrlVal(panel, kan(k), aufzKanalAktiv[std::size_t(k)]);
}

// Takes over the input of one control. True means that it was dealt with here; false leaves it to
// the frame. The chain assigns k inside its conditions, so in each branch k is the channel of the
// row that matched.
bool Zuordnung::commit(int ctrl)
{
    int k = -1;
    int v = 0;
    if (ctrl == P_SIGZUORD_TRIGPOL) {
        GetCtrlVal(panel, ctrl, &v);
        if (v != trigFlanke) {
            trigFlanke = v;
            triggerZeile();
        }
    } else if (ctrl == P_SIGZUORD_TRIGKANAL) {
        int ausserhalb = 0;
        // The input counts channels 1 to 6, trigKanal 0 to 5. When the entry was out of range, the
        // focus goes back to the field.
        v = INTEGER_EINLESEN(panel, ctrl, &ausserhalb, 1, KANAELE, 0, 1);
        if (v - 1 != trigKanal) {
            trigKanal = v - 1;
            if (ausserhalb)
                SetActiveCtrl(panel, ctrl);
            triggerZeile();
        }
    } else if ((k = kanalVon(ctrl, P_SIGZUORD_KAN0)) >= 0) {
        // The check box value goes directly into the settings; there is nothing to recompute for
        // it.
        GetCtrlVal(panel, ctrl, &aufzKanalAktiv[std::size_t(k)]);
    } else if ((k = kanalVon(ctrl, P_SIGZUORD_ACHSE0)) >= 0) {
        zusatzGewaehlt(k);
    } else if ((k = kanalVon(ctrl, P_SIGZUORD_SIGNAL0)) >= 0) {
        signalGewaehlt(k);
    } else if ((k = kanalVon(ctrl, P_SIGZUORD_SKALIER0)) >= 0 || (k = kanalVon(ctrl, P_SIGZUORD_OFFSET0)) >= 0) {
        // Scale and offset are stored per channel, so the channel has to be selected before
        // numerisch handles the field.
        sigAufzKanal = k;
        numerisch(*feldVon(ctrl));
        return true;
    } else {
        return false; // the trigger level and the sample time: the frame's numeric input
    }
    refresh = true;
    return true;
}

void Zuordnung::nachEingabe(const Feld &f)
{
    if (f.ctrl == P_SIGZUORD_TRIGLEV)
        SKAL_FAKTOR_AUFZ(0, 0, 1);
}

// Moves channel k to another axis or input within the same signal group. Nothing happens when the
// channel has no row, the choice is unchanged, or the group has no row for it.
void Zuordnung::zusatzGewaehlt(int k)
{
    const std::size_t i = std::size_t(k);
    const AufzTypEintrag *z = zeileVon(katalog, zeile[i]);
    int s = -1;
    GetCtrlVal(panel, achse(k), &s);
    if (!z || s == z->auswahl)
        return;
    sigAufzKanal = k;
    const int neu = SIG_AUFZ_TYP(katalog, gruppeVon(katalog, zeile[i]), s);
    if (neu < 0)
        return;
    // Row and signal have to be stored before the redraw: zusatzRing reads sigAufzTyp to decide
    // which item to keep and would otherwise jump back to the old one.
    zeile[i] = neu;
    sigAufzTyp[i] = katalog[std::size_t(neu)].signalNr;
    SIGZUORD_AKTUAL(panel, katalog, k, gruppeVon(katalog, neu), 0); // the unit of the new input
}

// Moves channel k to another signal group. sigAufzTyp still holds the old signal when the ring is
// rebuilt, and that is how the sub-selection is carried over to the new group where possible.
void Zuordnung::signalGewaehlt(int k)
{
    const std::size_t i = std::size_t(k);
    int g = -1;
    GetCtrlVal(panel, signal(k), &g);
    const int alteGruppe = gruppeVon(katalog, zeile[i]);
    if (g == alteGruppe)
        return;
    sigAufzKanal = k;
    // Saved because SIGZUORD_AKTUAL overwrites sigAufzTyp, with -1 when it finds no row.
    const int vorher = sigAufzTyp[i];
    if (SIGZUORD_AKTUAL(panel, katalog, k, g, 0) == 0) {
        zeile[i] = STRUCT_INDEX(katalog, sigAufzTyp[i]);
        return;
    }
    // A choice without a catalogue row: the channel keeps its signal.
    sigAufzTyp[i] = vorher;
    zeile[i] = STRUCT_INDEX(katalog, vorher);
    // With art 0 this also sets the signal ring back to the old group, so panel and settings agree
    // again.
    SIGZUORD_AKTUAL(panel, katalog, k, alteGruppe, 0);
}

void Zuordnung::eigeneAenderungen()
{
    // The trigger level goes out in the unit of the trigger channel's
    // signal as chosen now, not as at the last reload.
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    // Each channel has its own list, compared with the values of the channel that sigAufzKanal
    // selects. A wrong selection here would compare one channel's list with another channel's
    // values.
    for (int k = 0; k < KANAELE; ++k) {
        sigAufzKanal = k;
        MUTATION_SENDEN_1(kanalListen[std::size_t(k)], GRUPPE_O, 3, 3);
    }
    sigAufzKanal = 0;
    MUTATION_SENDEN_1(aufzListe, GRUPPE_O, 6, 4);
}

void Zuordnung::ok()
{
    int r = SIGZUORD_ERGEBNIS(eintritt, AufzEinstellung::jetzt());
    // Changed scales or offsets (r = 2) leave recorded samples usable, so the question comes just
    // for r = 1, and with a status above 1. Any answer but 2 returns before anything is stored.
    if (r == 1 && aufzStatus > 1) {
        if (MELDUNGS_FENSTER(1, 4, 1, TXT(txtMeldungsTitel), TXT(txtAufzDatenLoeschen), sprache) != 2)
            return; // the dialog stays open, the changes as they are
        if (dialogHaken.aufzeichnungInit)
            dialogHaken.aufzeichnungInit();
    }
    // Stores also when nothing changed since the dialog opened.
    BEFEHL_SENDEN(SAVE_TO_EEPROM, 1);
    if (r > 0 && sigAufzBeschrHaken)
        sigAufzBeschrHaken(aufzPanel, 2);
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    RemovePopup(panel);
    ergebnis = r;
    closing = true;
}

// Takes all changes back: first the settings, then the rows on the panel, then the card. ergebnis
// is 0, so the caller sees no change.
void Zuordnung::abbruch()
{
    std::array<bool, KANAELE> geaendert{};
    for (std::size_t k = 0; k < std::size_t(KANAELE); ++k) {
        // Has to be noted before the values are overwritten; afterwards nothing would tell which
        // rows need a redraw.
        geaendert[k] = aufzKanalAktiv[k] != eintritt.aktiv[k] || sigAufzTyp[k] != eintritt.typ[k] ||
                       sigAufzAufl[k] != eintritt.aufl[k] || sigAufzOffset[k] != eintritt.offset[k];
        aufzKanalAktiv[k] = eintritt.aktiv[k];
        sigAufzTyp[k] = eintritt.typ[k];
        sigAufzAufl[k] = eintritt.aufl[k];
        sigAufzOffset[k] = eintritt.offset[k];
        zeile[k] = STRUCT_INDEX(katalog, sigAufzTyp[k]);
    }
    // The trigger values are restored before any row is redrawn, because SIGZUORD_AKTUAL treats
    // the row of trigKanal differently and derives the level of a digital signal from trigFlanke.
    sigAufzSTime = eintritt.sTime;
    trigKanal = eintritt.trigKanal;
    trigLevel = eintritt.trigLevel;
    trigFlanke = eintritt.trigFlanke;
    for (int k = 0; k < KANAELE; ++k)
        if (geaendert[std::size_t(k)])
            SIGZUORD_AKTUAL(panel, katalog, k, gruppeVon(katalog, zeile[std::size_t(k)]), 0);
    triggerZeile();
    // Changes went to the card during the dialog, so restoring the settings here is not enough;
    // the card has to go back to its stored values too.
    BEFEHL_SENDEN(LOAD_FROM_EEPROM, 0);
    SKAL_FAKTOR_AUFZ(0, 0, 1);
    RemovePopup(panel);
    ergebnis = 0;
    closing = true;
}

} // namespace
} // namespace signalzuordnungfenster

int INIT_SIGNAL_AUSWAHL(int panel, const AufzKatalog &katalog)
{
    bool zuGross = false;
    const std::vector<int> gruppen = SIGNAL_GRUPPEN(katalog, &zuGross);
    // Adds to the rings without clearing them; SIGZUORD_BESCHR clears them first, or the groups
    // would appear twice. The value of an item is its group number, which can differ from its
    // position because groups without visible rows are missing.
    for (int k = 0; k < signalzuordnungfenster::KANAELE; ++k)
        for (int g : gruppen)
            InsertListItem(panel, signalzuordnungfenster::signal(k), -1, AUFZ_AUSWAHL_TEXT(g), g);
    return zuGross ? 1 : 0;
}

// Does more than redraw: it reads the sub-selection from the ring, finds the row for it in group g
// and writes that row's signal into sigAufzTyp. The ring therefore has to be rebuilt before it is
// read when the group has changed, which is what art 0 is for.
int SIGZUORD_AKTUAL(int zp, const AufzKatalog &katalog, int k, int g, int art)
{
    if (k < 0 || k >= signalzuordnungfenster::KANAELE)
        return 1;
    const std::size_t i = std::size_t(k);
    if (art == 0)
        signalzuordnungfenster::zusatzRing(zp, katalog, k, g);
    SetCtrlVal(zp, signalzuordnungfenster::kan(k), aufzKanalAktiv[i]);
    int s = -1;
    int anzahl = 0;
    GetNumListItems(zp, signalzuordnungfenster::achse(k), &anzahl);
    // An empty ring gives no row, so the channel ends up with signal -1 and the result is 1.
    if (anzahl > 0)
        GetCtrlVal(zp, signalzuordnungfenster::achse(k), &s);
    const int r = anzahl > 0 ? SIG_AUFZ_TYP(katalog, g, s) : -1;
    const AufzTypEintrag *z = signalzuordnungfenster::zeileVon(katalog, r);
    sigAufzTyp[i] = z ? z->signalNr : -1;
    const bool gueltig = z && z->signalNr >= 0;
    std::string einheit;
    KANAL_EINHEIT(einheit, gueltig ? z->einheitTyp : signalzuordnungfenster::EINHEIT_UNGUELTIG, s);
    // The level field belongs to the trigger channel, so its unit and dimming are set from this
    // row alone.
    if (k == trigKanal) {
        SetCtrlVal(zp, P_SIGZUORD_LEVEINH, einheit);
        const bool digital = gueltig && z->art == signalzuordnungfenster::ART_DIGITAL;
        // A digital signal has no level to enter: a positive slope gives 1.0, a negative one 0.0,
        // and the field is dimmed.
        if (digital)
            trigLevel = trigFlanke ? 1.0 : 0.0;
        SetCtrlAttribute(zp, P_SIGZUORD_TRIGLEV, Attr::Dimmed, digital ? 1 : 0);
    }
    // Comes after the level may have been replaced, so the panel shows the new one.
    signalzuordnungfenster::triggerZeigen(zp);
    if (art == 0) {
        SetCtrlAttribute(zp, signalzuordnungfenster::skalier(k), Attr::Label, einheit);
        SetCtrlAttribute(zp, signalzuordnungfenster::offset(k), Attr::Label, einheit);
        SetCtrlVal(zp, signalzuordnungfenster::signal(k), g);
    }
    return gueltig ? 0 : 1;
}

void SIGZUORD_BESCHR(int zp, int panel, const AufzKatalog &katalog, int art)
{
    if (art != 0 && art != 1)
        return;
    // The captions and ring items are needed once per panel; running this part again would be
    // wasted, though the rings are cleared first and do not double.
    if (art == 0) {
        SetPanelAttribute(zp, Attr::Title, TXT(signalzuordnungfenster::txtTitel));
        SetCtrlAttribute(zp, P_SIGZUORD_OK_TASTE, Attr::Label, TXT(txtOk));
        SetCtrlAttribute(zp, P_SIGZUORD_ABBR_TASTE, Attr::Label, TXT(txtAbbrechen));
        BESCHRIFTEN(zp, signalzuordnungfenster::labels);
        for (const signalzuordnungfenster::Kopftext &t : signalzuordnungfenster::koepfe)
            SetCtrlVal(zp, t.ctrl, TXT(t.text));
        ClearListCtrl(zp, P_SIGZUORD_TRIGPOL);
        for (int i = 0; i < 2; ++i)
            InsertListItem(zp, P_SIGZUORD_TRIGPOL, -1, TXT(signalzuordnungfenster::txtFlanke[std::size_t(i)]),
                           i);
        for (int k = 0; k < signalzuordnungfenster::KANAELE; ++k)
            ClearListCtrl(zp, signalzuordnungfenster::signal(k));
        INIT_SIGNAL_AUSWAHL(zp, katalog);
    }
    for (int k = 0; k < signalzuordnungfenster::KANAELE; ++k) {
        const std::size_t i = std::size_t(k);
        int g = signalzuordnungfenster::gruppeVon(katalog, STRUCT_INDEX(katalog, sigAufzTyp[i]));
        int index = 0;
        // The ring lacks the group when the channel has no row or a hidden one. Then the first
        // group is shown and the ring is dimmed, and g is read back so that the row below matches
        // what the ring shows.
        const bool da = GetIndexFromValue(zp, signalzuordnungfenster::signal(k), &index, g) >= 0;
        if (!da) {
            SetCtrlIndex(zp, signalzuordnungfenster::signal(k), 0);
            GetCtrlVal(zp, signalzuordnungfenster::signal(k), &g);
        }
        SetCtrlAttribute(zp, signalzuordnungfenster::signal(k), Attr::Dimmed, da ? 0 : 1);
        // art 0 here regardless of the outer art, because every row may have a new group.
        SIGZUORD_AKTUAL(zp, katalog, k, g, 0);
        SetCtrlVal(zp, signalzuordnungfenster::skalier(k), sigAufzAufl[i]);
        SetCtrlVal(zp, signalzuordnungfenster::offset(k), sigAufzOffset[i]);
    }
    signalzuordnungfenster::triggerZeigen(zp);
    for (int k = 0; k < signalzuordnungfenster::KANAELE; ++k)
        SetCtrlVal(zp, signalzuordnungfenster::kan(k), aufzKanalAktiv[std::size_t(k)]);
}

int SIGZUORD_LADEN(int panel, const AufzKatalog &katalog)
{
    const int zp = LoadPanel(0, "zuordnung.uir", P_SIGZUORD);
    // A handle of 0 or less means the panel was not loaded; it is returned unlabelled for the
    // caller to test.
    if (zp > 0)
        SIGZUORD_BESCHR(zp, panel, katalog, 0);
    return zp;
}

int SIGNAL_ZUORDNUNG(int zuordPanel, int panel, const AufzKatalog &katalog)
{
    // The constructor records the settings for Cancel, so it has to run before the first input.
    // The dialog keeps a reference to katalog, which has to stay valid until ausfuehren returns.
    signalzuordnungfenster::Zuordnung dialog(zuordPanel, panel, katalog);
    dialog.ausfuehren();
    return dialog.ergebnis;
}
