// The profile generator window's captions: title, labels, units and the
// graph's axis names in the user's language, by the setpoint kind.
#include "dialogs/GeneratorIntern.h"

#include "dialogs/Dialogtexte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "profiles/Generator.h"
#include "resources/generator.h"

#include <fmt/core.h>

#include <array>

namespace generatorbeschriftungfenster
{
namespace
{

// Writes the generator window's wording and refreshes the few values that follow the current
// profile and sequence. texte() is the switch behind it: its mode number picks the part to
// rewrite, and mode 0 rewrites labels, units and graph axes together. The setpoint kind from
// sollArt() is the index into the three-entry tables, while GENERATOR_EINHEIT supplies the unit
// text. Nothing is cached here, so after a change of profile, axis or diagram type the caller has
// to ask for the matching mode again.
constexpr Text3 txtTitel = {"Profilgenerator", "Profile generator", "Générateur de profil"};
constexpr Text3 txtAchsring = {"Achse", "Axis", "Axe"};

// Captions that depend on the setpoint kind: position, pressure, force.
constexpr std::array<Text3, 3> txtSollPos = {
    {{"S__ollposition", "P__reset Pos.", "Position de\nconsi__gne"},
     {"S__olldruck", "P__reset\nPressure", "Pression de\nconsi__gne"},
     {"S__ollkraft", "P__reset Force", "Force de\nconsi__gne"}}};
// Keeps the row order of txtSollPos, because the same sollArt() value indexes both; reordering one
// table alone would pair a pressure label with a force label.
constexpr std::array<Text3, 3> txtGeschw = {
    {{"Ge__schwindigkeit", "Sp__eed", "__Vitesse"},
     {"Druck-\ngra__dient", "Pressure\ngradient", "Gradient\npressi__on"},
     {"Kraft-\ngra__dient", "Force\n__gradient", "Gradient\nf__orce"}}};
constexpr Text3 txtWegzeitPos = {"Ver__fahrzeit", "Stroke Ti__me", "Durée de dé__pl."};
// Used for every kind other than position, so pressure and force share this wording.
constexpr Text3 txtWegzeitDruck = {"Lau__fzeit", "Run ti__me", "Délai d'e__xécution"};
// The double underscore marks the character after it as the label's shortcut key: "O__K"
// underlines the K. It has to stay directly before a character when a text is changed.
constexpr Beschriftung texteFest[] = {
    {P_GENERAT_PROFNR, {"__Profil Nr.", "Pro__file Nr.", "No. Pro__fil"}},
    {P_GENERAT_ACHSE, {"Zu__weisen zu:", "Assi__gn to:", "Attri__buer à:"}},
    {P_GENERAT_SEQNR, {"Se__quenz Nr.", "Se__quence Nr.", "Sé__quence No."}},
    {P_GENERAT_BESCHL, {"Beschle__unigung", "__Acceleration", "A__ccélération"}},
    {P_GENERAT_VERZOEG, {"Ver__zögerung", "Deceleratio__n", "__Ralentis-\nsement"}},
    {P_GENERAT_STOPZEIT, {"Stopze__it", "__Stop\ntime", "Temp__s\nd'arrêt"}},
    {P_GENERAT_SEQAUSG,
     {"Aus__gang:\n'In Position'", "O__utput:\n'In Position'", "Sort__ie:\n'En Position'"}},
    {P_GENERAT_UEBERNEHM_TASTE, {"Über__nehmen", "Take __over", "Act__ualiser"}},
    {P_GENERAT_EINFUEG_TASTE, {"__Einfügen", "__Insert", "I__nsérer"}},
    {P_GENERAT_LOESCH_TASTE, {"__Löschen", "__Delete", "Ét__eindre"}},
    {P_GENERAT_OK_TASTE, {"O__K", "O__K", "O__K"}},
    {P_GENERAT_ABBR_TASTE, {"__Abbrechen", "__Cancel", "__Annuler"}},
    {P_GENERAT_DIAGRAMM, {"Dia__gramm", "Dia__gram", "Dia__gramme"}},
    {P_GENERAT_PROFIL_GANZ, {"Ganzes P__rofil", "Comp__lete profile", "Profil c__omplet"}},
    {P_GENERAT_HOME, {"Ho__me", "__Home", "__Home"}},
    {P_GENERAT_GOTO_SOLLPOS, {"Ge__he zu Sollwert", "Goto Preset __Value", "A__ller à Val.cons."}},
    {P_GENERAT_SCHRITT_GR, {"S__chritt", "Ste__p", "__Pas"}},
};
// Texts of the panel (values, not labels).
constexpr Beschriftung texteAnzeige[] = {
    {P_GENERAT_TEXTTIP, {"Tippbetrieb", "Touch operation", "Service par\ntouche"}},
    {P_GENERAT_TEXTDIREKT, {"Direkt Verfahren", "Direct Control", "Déplacement direct"}},
    {P_GENERAT_TEXTANTR, {"Sequenz abfahren", "Sequence travelling", "Dépl. selon séquence"}},
};
// These name the rate of change, not the quantity itself; the graph shows them on its Y axis when
// it is not drawn over time.
constexpr std::array<Text3, 3> txtAchsname = {{{"Geschwindigkeit", "Speed", "Vitesse"},
                                               {"Druckgradient", "Pressure gradient", "Gradient pression"},
                                               {"Kraftgradient", "Force gradient", "Gradient force"}}};
constexpr std::array<Text3, 3> txtGroesse = {
    {{"Position", "Position", "Position"}, {"Druck", "Pressure", "Pression"}, {"Kraft", "Force", "Force"}}};
constexpr Text3 txtZeit = {"Zeit", "Time", "Temps"};

} // namespace
} // namespace generatorbeschriftungfenster

// Mode 6 comes on top of mode 0 because labelling leaves the dimming alone; the two ramp fields
// and their units are thus enabled from the start.
void Generatorfenster::beschriften()
{
    texte(0);
    texte(6);
}

// Builds the unit captions from one base unit, so they cannot disagree: with "mm" the fields read
// [mm], [mm/s] and [mm/s2]. Both times stay in seconds whatever the axis.
void Generatorfenster::einheiten()
{
    const char *u = GENERATOR_EINHEIT(QM4_nummer, nrAktiveAchse, netzAchse());
    SetCtrlVal(panel, P_GENERAT_SOLLPOS_EINH, fmt::format("[{}]", u));
    SetCtrlVal(panel, P_GENERAT_GESCHW_EINH, fmt::format("[{}/s]", u));
    SetCtrlVal(panel, P_GENERAT_BESCHL_EINH, fmt::format("[{}/s2]", u));
    SetCtrlVal(panel, P_GENERAT_VERZ_EINH, fmt::format("[{}/s2]", u));
    SetCtrlVal(panel, P_GENERAT_SCHRITT_GR_EINH, fmt::format("[{}]", u));
    SetCtrlVal(panel, P_GENERAT_STOPZEIT_EINH, "[s]");
    SetCtrlVal(panel, P_GENERAT_WEGZEIT_EINH, "[s]");
}

void Generatorfenster::graphTitel()
{
    const int art = generatorfenster::sollArt();
    const char *u = GENERATOR_EINHEIT(QM4_nummer, nrAktiveAchse, netzAchse());
    const std::string groesse =
        fmt::format("{} [{}]", TXT(generatorbeschriftungfenster::txtGroesse[generatorfenster::at(art)]), u);
    const std::string geschw = fmt::format(
        "{} [{}/s]", TXT(generatorbeschriftungfenster::txtAchsname[generatorfenster::at(art)]), u);
    const std::string zeit = fmt::format("{} [s]", TXT(generatorbeschriftungfenster::txtZeit));
    // The diagram type decides which quantity goes where. Over time, X is the time and Y the
    // setpoint; otherwise X is the setpoint and Y its rate. For a pressure axis in bar that gives
    // "Time [s]" against "Pressure [bar]", or "Pressure [bar]" against "Pressure gradient
    // [bar/s]".
    const bool st = graph.typ == DIAGRAMM_S_T;
    SetCtrlAttribute(panel, P_GENERAT_GRAPH, Attr::XName, st ? zeit : groesse);
    SetCtrlAttribute(panel, P_GENERAT_GRAPH, Attr::YName, st ? groesse : geschw);
    // The travel time field belongs to the time diagram only, so it is hidden together with its
    // unit in the other one.
    SetCtrlAttribute(panel, P_GENERAT_WEGZEIT, Attr::Visible, st ? 1 : 0);
    SetCtrlAttribute(panel, P_GENERAT_WEGZEIT_EINH, Attr::Visible, st ? 1 : 0);
}

// The captions: 0 all labels and units, 1 the profile, 2 the sequence,
// 3 the fields from the buffer, 6 the ramp fields un-dimmed, 7 the graph.
void Generatorfenster::texte(int m)
{
    // Serves as an unchecked array index below, so sollArt() has to deliver 0, 1 or 2.
    const int art = generatorfenster::sollArt();
    switch (m) {
    case 0:
        SetPanelAttribute(panel, Attr::Title, TXT(generatorbeschriftungfenster::txtTitel));
        BESCHRIFTEN(panel, generatorbeschriftungfenster::texteFest);
        for (const Beschriftung &b : generatorbeschriftungfenster::texteAnzeige)
            SetCtrlVal(panel, b.ctrl, TXT(b.text));
        // The labels that depend on the setpoint kind are set in this mode alone; modes 1 and 7
        // renew units or graph names but leave these labels as they are.
        SetCtrlAttribute(panel, P_GENERAT_SOLLPOS, Attr::Label,
                         TXT(generatorbeschriftungfenster::txtSollPos[generatorfenster::at(art)]));
        SetCtrlAttribute(panel, P_GENERAT_GESCHW, Attr::Label,
                         TXT(generatorbeschriftungfenster::txtGeschw[generatorfenster::at(art)]));
        SetCtrlAttribute(panel, P_GENERAT_WEGZEIT, Attr::Label,
                         TXT(art == SOLL_POSITION ? generatorbeschriftungfenster::txtWegzeitPos
                                                  : generatorbeschriftungfenster::txtWegzeitDruck));
        // The list values stay 0 and 1 while the shown text counts from one: value 0 reads "Axis
        // 1". Mode 1 selects an entry by that value.
        for (int i = 0; i < 2; ++i)
            ReplaceListItem(panel, P_GENERAT_ACHSE, i,
                            fmt::format("{} {}", TXT(generatorbeschriftungfenster::txtAchsring), i + 1), i);
        einheiten();
        graphTitel();
        break;
    case 1:
        // profilAchse holds the zero-based list value and is set as it is, whereas the profile
        // number is shown one higher: profilNr 0 appears as 1.
        SetCtrlVal(panel, P_GENERAT_ACHSE, profilAchse[generatorfenster::at(profilNr)]);
        SetCtrlVal(panel, P_GENERAT_PROFNR, profilNr + 1);
        einheiten();
        break;
    case 2:
        SetCtrlVal(panel, P_GENERAT_SEQNR, seqNr + 1);
        break;
    case 3:
        // The base class fills the fields from the buffer; only the delete button needs a rule of
        // its own, being dimmed where SEQUENZ_ENDE reports the end of the sequences.
        Editierrahmen::aktual(1);
        SetCtrlAttribute(panel, P_GENERAT_LOESCH_TASTE, Attr::Dimmed, SEQUENZ_ENDE(aktuell) ? 1 : 0);
        break;
    case 6:
        for (int c : {P_GENERAT_BESCHL, P_GENERAT_BESCHL_EINH, P_GENERAT_VERZOEG, P_GENERAT_VERZ_EINH})
            SetCtrlAttribute(panel, c, Attr::Dimmed, 0);
        break;
    case 7:
        graphTitel();
        break;
    default:
        break;
    }
}
