// The two dialogs that are the frame and little more: compliance control
// (group E, bytes 7 and 8) and the pressure controller (group Q), each
// with two sets chosen by the control-difference switch.
#include "dialogs/Dialogtexte.h"
#include "dialogs/Editierrahmen.h"
#include "dialogs/Paramet.h"
#include "parameter/Einheiten.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "platform/Ui.h"
#include "resources/paramet.h"

#include <fmt/core.h>

namespace reglersaetze
{
namespace
{

// Configures two parameter dialogs on top of the shared frame class and leaves input, sending and
// storing to that frame. The constructors fill the frame's tables (fields, key controls, set
// group, change range, entry copies), and the overridden hooks load the panel and label it. The
// tables have to be complete before ausfuehren() runs, which the two functions at the end ensure
// by building the dialog first. Parameter values live in global arrays, so the dialog objects hold
// only the description of the editing.
constexpr int GRUPPE_E = 196;
constexpr int GRUPPE_Q = 207;

// ---- compliance ----------------------------------------------------------------

constexpr Beschriftung complianceTexte[] = {
    {P_COMPPAR_REGDIFF, {"Regel__differenz", "Regulation\n__difference", "__Différence\nde régulation"}},
    {P_COMPPAR_CC_GAIN, {"__Intensität", "__Gain", "__Intensité"}},
    {P_COMPPAR_CC_ZEIT, {"__Nachstellzeit", "__Reset time", "__Temps d'action\nd'intégration"}},
};

class Compliance : public Editierrahmen
{
  public:
    Compliance()
    {
        // An entry gives the control, its kind, the parameter number, the control for the unit
        // text and the default limits. The gain may go down to 0, while the reset time starts at
        // 0.01 and so cannot be entered as zero within these defaults.
        felder = {{P_COMPPAR_ACHSE, FELD_INT},
                  {P_COMPPAR_REGDIFF, FELD_INT},
                  {P_COMPPAR_CC_GAIN, FELD_DOUBLE, 78, P_COMPPAR_CC_GAIN_EINH, 0, 500},
                  {P_COMPPAR_CC_ZEIT, FELD_DOUBLE, 77, P_COMPPAR_CC_ZEIT_EINH, 0.01, 500},
                  {P_COMPPAR_OK_TASTE, FELD_SONST},
                  {P_COMPPAR_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_COMPPAR_ACHSE, P_COMPPAR_OK_TASTE, P_COMPPAR_ABBR_TASTE, P_COMPPAR_REGDIFF,
                    P_COMPPAR_REGELPAR);
        satzGruppe(&regParGruppe, GRUPPE_E, 8);
        // First byte 7 and length 2 give bytes 7 and 8, the gain and the reset time. The closing 8
        // is the same value that satzGruppe gets, so change both together.
        aenderungen = {{GRUPPE_E, 7, 2, 8}};
        zeitLimit = true;
        leichtVorEreignis = true;
        kopien.achsweise(cciZeit);
        kopien.achsweise(ccGain);
    }

  protected:
    int laden() override { return LoadPanel(0, "paramet.uir", P_COMPPAR); }
    void beschriften() override
    {
        SetPanelAttribute(panel, Attr::Title, "Compliance control");
        BESCHRIFTEN(panel, complianceTexte);
        SetCtrlVal(panel, P_COMPPAR_CC_GAIN_EINH, txtEinheitProzent);
        SetCtrlVal(panel, P_COMPPAR_CC_ZEIT_EINH, txtEinheitSek);
        SetActiveCtrl(panel, P_COMPPAR_CC_GAIN);
    }
};

// ---- pressure controller ---------------------------------------------------------

constexpr Beschriftung druckTexte[] = {
    {P_DRPAR_REGDIFF, {"__Regeldifferenz", "__Regulation\ndifference", "Différence\nde __régulation"}},
    {P_DRPAR_SIMULTAN_POSNEG, {"Pos./Neg. __gleichzeitig", "Pos./Neg. __simultaneous", "Pos./Nég. __simultanément"}},
    {P_DRPAR_SIMULTAN_ACHSE, {"__Achsen gleichzeitig", "__Axes simultaneous", "__Axes simultanément"}},
    {P_DRPAR_DR_REG_BER, {"B__ereich", "Ra__nge", "Ga__mme"}},
    {P_DRPAR_P_VERST, {"__P-Verst", "__P-Gain", "Amplif.-__P"}},
    {P_DRPAR_I_ZEIT, {"__Nachstellzeit", "Integral\naction ti__me", "__Temps-I"}},
    {P_DRPAR_I_FEN_UNT, {"I-Fenster __unten", "I-Window __lower", "Fenêtre-I __inférieure"}},
    {P_DRPAR_I_FEN_OB, {"I-Fenster o__ben", "I-Window __upper", "Fenêtre-I __supérieure"}},
    {P_DRPAR_D_VERST, {"D-__Verst", "D-__Gain", "Ampli__f.-D."}},
    {P_DRPAR_D_ZEIT, {"D-__Zeit", "D-__Time", "Temps-__D"}},
    {P_DRPAR_SOLLW_AUF, {"Soll__w.Aufsch.", "__Feed forward", "Ex__citation suppl."}},
};
constexpr Text3 txtDruckTitel = {"Druckregler Parameter", "Pressure controller parameter",
                                 "Paramètres du régulateur de pression"};

class Druckregler : public Editierrahmen
{
  public:
    Druckregler()
    {
        // Parameters 202 to 209 are the eight numeric fields. beschriften() walks this same table
        // and finds the unit controls through it, so a new numeric field also needs its unit
        // handled there.
        felder = {{P_DRPAR_ACHSE, FELD_INT},
                  {P_DRPAR_REGDIFF, FELD_INT},
                  {P_DRPAR_SIMULTAN_POSNEG, FELD_INT},
                  {P_DRPAR_SIMULTAN_ACHSE, FELD_INT},
                  {P_DRPAR_DR_REG_BER, FELD_DOUBLE, 202, P_DRPAR_DRUCK_BER_EINH, 0.01, 500},
                  {P_DRPAR_P_VERST, FELD_DOUBLE, 203, P_DRPAR_P_VERST_EINH, 0.01, 500},
                  {P_DRPAR_I_ZEIT, FELD_DOUBLE, 204, P_DRPAR_I_ZEIT_EINH, 0.01, 500},
                  {P_DRPAR_I_FEN_UNT, FELD_DOUBLE, 205, P_DRPAR_I_FEN_EINH_U, 0.01, 500},
                  {P_DRPAR_I_FEN_OB, FELD_DOUBLE, 206, P_DRPAR_I_FEN_EINH_O, 0.01, 500},
                  {P_DRPAR_D_VERST, FELD_DOUBLE, 207, P_DRPAR_D_VER_EINH, 0.01, 500},
                  {P_DRPAR_D_ZEIT, FELD_DOUBLE, 208, P_DRPAR_D_ZEIT_EINH, 0.01, 500},
                  {P_DRPAR_SOLLW_AUF, FELD_DOUBLE, 209, P_DRPAR_SOLL_AUFS_EINH, 0.01, 500},
                  {P_DRPAR_OK_TASTE, FELD_SONST},
                  {P_DRPAR_ABBR_TASTE, FELD_SONST}};
        rahmenCtrls(P_DRPAR_ACHSE, P_DRPAR_OK_TASTE, P_DRPAR_ABBR_TASTE, P_DRPAR_REGDIFF, P_DRPAR_REGELPAR);
        satzGruppe(&drRegParGruppe, GRUPPE_Q, 9);
        // The length 8 matches the eight numeric parameters, and the closing 9 repeats the value
        // given to satzGruppe.
        aenderungen = {{GRUPPE_Q, 2, 8, 9}};
        zeitLimit = true;
        // The braced list compiles only while the eight arrays share one type; a parameter of
        // another type needs its own call.
        for (auto *a : {&drRegBereich, &drPVerst, &drIZeit, &drIFenUnt, &drIFenOb, &drDVerst, &drDZeit,
                        &drSollwAufsch})
            kopien.achsweise(*a);
    }

  protected:
    int laden() override { return LoadPanel(0, "paramet.uir", P_DRPAR); }
    void beschriften() override;
    // The simultaneous switches have no function.
    bool commit(int ctrl) override { return ctrl == P_DRPAR_SIMULTAN_POSNEG || ctrl == P_DRPAR_SIMULTAN_ACHSE; }
};

void Druckregler::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtDruckTitel));
    BESCHRIFTEN(panel, druckTexte);
    // The type is stored as a digit character for each hardware axis, and the mask with 1 keeps
    // the index at 0 or 1.
    const bool druck = reglertyp[QM4_nummer][nrAktiveAchse & 1] == '3';
    const char *druckEinheit = DRUCK_EINHEIT(wegEinheit[nrAktA]);
    for (const Feld &f : felder) {
        // Switches and keys carry no parameter number and have no unit control to fill.
        if (f.parNr <= 0)
            continue;
        // With a pressure controller, the range and both window limits show the pressure unit in
        // brackets, for example [bar], or [] when there is none. Gains and feed forward are
        // blanked, and the times 204 and 208 keep the text the panel already has.
        if (druck) {
            if (f.parNr == 202 || f.parNr == 205 || f.parNr == 206)
                SetCtrlVal(panel, f.einheit, fmt::format("[{}]", druckEinheit ? druckEinheit : ""));
            else if (f.parNr == 203 || f.parNr == 207 || f.parNr == 209)
                SetCtrlVal(panel, f.einheit, "");
        } else {
            // For other controller types the unit of each numeric field comes from its parameter
            // number.
            std::string einheit;
            SELECT_PAR_EINH(einheit, f.parNr, 1);
            SetCtrlVal(panel, f.einheit, einheit);
        }
    }
    SetActiveCtrl(panel, P_DRPAR_DR_REG_BER);
}

} // namespace
} // namespace reglersaetze

void COMPPAR()
{
    // The dialog is a local object, so a new call builds its tables and entry copies afresh from
    // the current parameters.
    reglersaetze::Compliance dialog;
    dialog.ausfuehren();
}

void DR_REGPAR()
{
    reglersaetze::Druckregler dialog;
    dialog.ausfuehren();
}
