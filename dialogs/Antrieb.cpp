// The drive dialog, general: position window and its hysteresis, the
// contouring-error thresholds and their delay, the control sense and the
// kind of referencing (group G); the coarse threshold is checked against
// the fine one when an axis is left and on OK.
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Linkglobals.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Paramet.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Einheiten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Partest.h"
#include "platform/Ui.h"
#include "resources/paramet.h"

#include <fmt/core.h>

namespace
{

// Lets the user edit the positioning and contouring-error values of one network axis at a time, on
// top of Editierrahmen. The constructor fills the tables the base class works from: the fields,
// the group to report as changed and the arrays to copy. layout and beschriften then fit the panel
// to the level of the card in QM4_nummer, and aktual renews the units. Changing the axis and
// pressing OK both go through TEST_SCHLEPP_GROB_FEIN, and ok sends the save command only after
// that test has passed.
constexpr int GRUPPE_G = 198;

constexpr Text3 txtTitel = {"Antrieb-Parameter Allgemein", "Drive Parameters General",
                            "Paramètres de commande généraux"};
constexpr Text3 txtUeberwachungRegel = {"Überwachung Regeldifferenz:", "Monitoring control difference:",
                                        "Contrôle différence de régulation:"};
constexpr Text3 txtUeberwachungGleich = {"Überwachung Gleichlaufdiff.:", "Monitoring synchronism:",
                                         "Contrôle synchronisme:"};
constexpr Text3 txtFeinNeu = {"__Schleppfehler-\ngrenzwert fein", "Contouring error\n__threshold fine",
                              "Erreur de traînage\n__Seuil fin"};
constexpr Text3 txtFeinAlt = {"__Schleppfehler-\ngrenzwert", "Contouring error\n__threshold",
                              "Erreur de traînage\n__Seuil"};
constexpr Beschriftung texte[] = {
    {P_ANTRIEB2_POSWIN, {"__Positionsfenster", "__Position window", "__Fenêtre de position"}},
    {P_ANTRIEB2_POSHYST,
     {"Positionsfenster\n__Hysterese", "Position window\n__Hysteresis", "Fenêtre de position\n__Hystérésis"}},
    {P_ANTRIEB2_SCHLFE_GROB,
     {"Schleppfehler-\ngrenzwert gro__b", "Contouring error\nthreshold co__arse", "Erreur de traînage\nSeuil g__ros"}},
    {P_ANTRIEB2_SCHLFE_VERZ,
     {"__Fehlerauslösung\nnach", "Error tr__iggering\nafter", "Acti__vation\nd'erreur après"}},
    {P_ANTRIEB2_MESSAR, {"Messart", "Measuring mode", "Mode de mesure"}},
    {P_ANTRIEB2_SREGS, {"S__ystemregelsinn", "S__ystem control", "Régulation du\ns__ystème"}},
    {P_ANTRIEB2_REFART, {"__Referenzierungsart", "Type of __Reference", "Ty__pe de référence"}},
};
constexpr std::array<Text3, 2> txtMessArt = {{{"absolut", "absolute", "absolu"}, {"relativ", "relative", "relatif"}}};
constexpr std::array<Text3, 2> txtInvertiert = {
    {{"nicht invertiert", "not invert", "non inversée"}, {"invertiert", "invert", "inversée"}}};
constexpr Text3 txtAuswahl = {"auswahl ", "choice ", "choix "};

class AntriebAllgemein : public Editierrahmen
{
  public:
    AntriebAllgemein()
    {
        // The third column is the parameter number; the entries without one are the axis selector
        // and the buttons. P_ANTRIEB2_MESSAR stays in the table although layout hides it.
        felder = {{P_ANTRIEB2_ACHSE, FELD_INT},
                  {P_ANTRIEB2_POSWIN, FELD_DOUBLE, 91, P_ANTRIEB2_POSWIN_T1, 0, 100},
                  {P_ANTRIEB2_POSHYST, FELD_DOUBLE, 92, P_ANTRIEB2_POSHYST_T1, 0, 10},
                  {P_ANTRIEB2_SCHLFE_FEIN, FELD_DOUBLE, 93, P_ANTRIEB2_SCHLFE_T1, 0, 999999},
                  {P_ANTRIEB2_SCHLFE_GROB, FELD_DOUBLE, 98, P_ANTRIEB2_SCHLFE_T2, 0, 999999},
                  {P_ANTRIEB2_SCHLFE_VERZ, FELD_DOUBLE, 99, P_ANTRIEB2_SCHLFE_T3, 0, 30},
                  {P_ANTRIEB2_REFART, FELD_INT, 94},
                  {P_ANTRIEB2_MESSAR, FELD_INT, 96},
                  {P_ANTRIEB2_SREGS, FELD_INT, 97},
                  {P_ANTRIEB2_OK_TASTE, FELD_SONST},
                  {P_ANTRIEB2_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_ANTRIEB2_ACHSE, P_ANTRIEB2_OK_TASTE, P_ANTRIEB2_ABBR_TASTE);
        aenderungen = {{GRUPPE_G, 1, 9}};
        onlineWache = true;
        // The copies let Cancel put the values back. offsetMesssys and samTime have no field here
        // but are copied with the rest.
        for (auto *a : {&posFenster, &posFensterHyst, &schlFehl, &schlFehlGrob, &schlFehlVerz, &offsetMesssys,
                        &samTime})
            kopien.achsweise(*a);
        for (auto *a : {&messArt, &sysRegSinn, &refArt})
            kopien.achsweise(*a);
    }

  protected:
    int laden() override { return panel_P_ANTRIEB2 = LoadPanel(0, "paramet.uir", P_ANTRIEB2); }
    void beschriften() override;
    void aktual(int modus) override;
    void achsWechsel() override;
    void ok() override;

  private:
    void layout(bool neu);
};

// An older card has neither the coarse threshold nor the delay: the panel
// closes up where they were. The measuring mode is never shown.
void AntriebAllgemein::layout(bool neu)
{
    for (int c : {P_ANTRIEB2_SCHLFE_GROB, P_ANTRIEB2_SCHLFE_T2, P_ANTRIEB2_SCHLFE_VERZ, P_ANTRIEB2_SCHLFE_T3})
        SetCtrlAttribute(panel, c, Attr::Visible, neu ? 1 : 0);
    SetCtrlAttribute(panel, P_ANTRIEB2_DECORATION, Attr::Height, neu ? 324 : 236);
    for (int c : {P_ANTRIEB2_OK_TASTE, P_ANTRIEB2_ABBR_TASTE})
        SetCtrlAttribute(panel, c, Attr::Top, neu ? 366 : 279);
    SetPanelAttribute(panel, Attr::Height, neu ? 438 : 348);
    SetCtrlAttribute(panel, P_ANTRIEB2_MESSAR, Attr::Visible, 0);
    // These two move up relative to where they stand, so layout may run just once for a loaded
    // panel: a control at 200 goes to 172 with 28, and a second run would take it to 144.
    for (auto [c, hoch] : {std::pair{P_ANTRIEB2_SREGS, 28}, std::pair{P_ANTRIEB2_REFART, 16}}) {
        int top = 0;
        GetCtrlAttribute(panel, c, Attr::Top, &top);
        SetCtrlAttribute(panel, c, Attr::Top, top - hoch);
    }
}

void AntriebAllgemein::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    SetCtrlVal(panel, P_ANTRIEB2_ENDPOS, TXT(Text3{"Positionierung", "Positioning", "Mise en position"}));
    SetCtrlVal(panel, P_ANTRIEB2_SYSTEM, TXT(Text3{"System", "System", "Système"}));
    // Levels are single characters compared by code, so '9' and what sorts after it, letters
    // included, get the full panel.
    const bool neu = versionNr[QM4_nummer] >= '9';
    layout(neu);
    SetCtrlVal(panel, P_ANTRIEB2_TEXTPOS,
               TXT(Text3{"Signalierung 'In Position':", "Signalizing 'In Position':", "Signalisation 'En Position':"}));
    const char typ = reglertyp[QM4_nummer][nrAktiveAchse & 1];
    SetCtrlVal(panel, P_ANTRIEB2_TEXTBEG,
               TXT((typ == '0' || typ == '3') && !netzBetrieb ? txtUeberwachungRegel : txtUeberwachungGleich));
    BESCHRIFTEN(panel, texte);
    // Kept out of `texte` because its wording depends on the level: without a coarse threshold
    // beside it, the label drops the word for fine.
    SetCtrlAttribute(panel, P_ANTRIEB2_SCHLFE_FEIN, Attr::Label, TXT(neu ? txtFeinNeu : txtFeinAlt));
    // With a nonzero istSigTyp the axis has no reference switch, and the kind of referencing is
    // locked.
    SetCtrlAttribute(panel, P_ANTRIEB2_REFART, Attr::Dimmed, istSigTyp[nrAktA] != 0 ? 1 : 0);
    for (int i = 0; i < 2; ++i) {
        ReplaceListItem(panel, P_ANTRIEB2_MESSAR, i, TXT(txtMessArt[std::size_t(i)]), i);
        ReplaceListItem(panel, P_ANTRIEB2_SREGS, i, TXT(txtInvertiert[std::size_t(i)]), i);
    }
    // The item value starts at 0 and the shown number at 1: "choice 1" carries 0, "choice 10"
    // carries 9.
    for (int i = 0; i < 10; ++i)
        ReplaceListItem(panel, P_ANTRIEB2_REFART, i, fmt::format("{}{}", TXT(txtAuswahl), i + 1), i);
    SetActiveCtrl(panel, P_ANTRIEB2_POSWIN);
}

void AntriebAllgemein::aktual(int modus)
{
    // Mode 2 renews controls that depend on another field, and this panel has none.
    if (modus == 2)
        return;
    // A null unit must not reach fmt as a string; it is shown as "[]" instead.
    const char *u = ACHS_EINHEIT(QM4_nummer, nrAktiveAchse, nrAktA);
    const std::string einheit = fmt::format("[{}]", u ? u : "");
    // The label of the delay is left out, as it does not show the axis unit.
    for (int c : {P_ANTRIEB2_POSWIN_T1, P_ANTRIEB2_POSHYST_T1, P_ANTRIEB2_SCHLFE_T1, P_ANTRIEB2_SCHLFE_T2})
        SetCtrlVal(panel, c, einheit);
    Editierrahmen::aktual(modus);
}

void AntriebAllgemein::achsWechsel()
{
    int neu = nrAktA;
    GetCtrlVal(panel, ctrlAchse, &neu);
    if (neu == nrAktA)
        return;
    // nrAktA still names the axis being left, though the control shows the new one; the test
    // therefore has to come before the base class switches.
    if (TEST_SCHLEPP_GROB_FEIN(1, 1) != 0) {
        // The axis left keeps its coarse threshold below the fine one.
        SetCtrlVal(panel, ctrlAchse, nrAktA);
        refocus = ctrlAchse;
        SetActiveCtrl(panel, ctrlAchse);
        return;
    }
    Editierrahmen::achsWechsel();
}

void AntriebAllgemein::ok()
{
    {
        // The loop moves QM4_nummer and nrAktA and leaves setting them back to sicherung, whose
        // block ends before the save command is sent, and also on the early return.
        AuswahlSicherung sicherung;
        const int aktuell = nrAktA;
        for (int achse = 0; achse < ANZ_NETZACHSEN; ++achse) {
            int karte = -1;
            if (QM4_NR_ACHS_NR(&karte, nullptr, nullptr, achse, 0) < 0 || karte < 0)
                continue;
            QM4_nummer = karte;
            // Set anew on each pass, so that the test starts from the shown axis, whatever the
            // last one left in nrAktA.
            nrAktA = aktuell;
            if (TEST_SCHLEPP_GROB_FEIN(1, 1) != 0)
                return; // the dialog stays open
        }
    }
    BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
    RemovePopup(panel);
    closing = true;
    kopien.geaendertMarkieren();
}

} // namespace

void ANTRIEB_ALLG()
{
    AntriebAllgemein dialog;
    dialog.ausfuehren();
    // The handle belongs to the panel just closed; laden sets it again on the next call.
    panel_P_ANTRIEB2 = 0;
}
