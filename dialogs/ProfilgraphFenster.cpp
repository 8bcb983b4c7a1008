// Drawing the profile graph and the diagram-type popup.
#include "dialogs/Profilgraph.h"

#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "platform/UiGraph.h"
#include "platform/Zeit.h"
#include "profiles/Generator.h"
#include "profiles/Profilspeicher.h"
#include "resources/generator.h"

#include <array>

namespace profilgraphfenster
{
namespace
{

// Keeps the plots on the graph control in step with the profile by storing their handles per
// sequence, so that single sequences can be replaced. Mode 0 of GRAPH_PROFIL clears the graph,
// rebuilds the points and draws everything through vollNeu. Mode 1 redraws only what
// PLAN_HERVORHEBUNG names, judged by the sequence and chain remembered from the last drawing, so
// it does nothing until mode 0 has drawn. GRAPH_KONTEXT_MENU stands apart: its event loop edits
// the diagram type and reports a change.
std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

int zeichnen(const ProfilGraphFenster &f, const PlotForm &p)
{
    PlotLook look{p.farbe, p.breite, p.gepunktet ? LineStyle::Dot : LineStyle::Solid};
    switch (p.art) {
    case PlotForm::Linie:
        return GraphPlotCurve(f.panel, f.ctrl, p.x, p.y, look);
    case PlotForm::Punkt:
        look.marker = p.gefuellt ? Marker::SolidCircle : Marker::EmptyCircle;
        return GraphPlotPoint(f.panel, f.ctrl, p.x[0], p.y[0], look);
    case PlotForm::Oval:
        look.fill = p.gefuellt ? p.farbe : -1;
        return GraphPlotOval(f.panel, f.ctrl, p.x[0], p.y[0], p.x[1], p.y[1], look);
    }
    return 0;
}

void alleZeichnen(const ProfilGraphFenster &f, const std::vector<PlotForm> &formen, std::vector<int> &handles)
{
    // Results of 0 or less are not kept. A stored -1 would make loeschen delete every plot, as
    // allesWeg does on purpose.
    for (const PlotForm &p : formen)
        if (const int h = zeichnen(f, p); h > 0)
            handles.push_back(h);
}

void loeschen(const ProfilGraphFenster &f, std::vector<int> &handles)
{
    for (int h : handles)
        GraphDeletePlot(f.panel, f.ctrl, h);
    // Emptied so that the deleted handles are not used again at the next redraw.
    handles.clear();
}

int ketteVon(const ProfilGraphPuffer &g, int s)
{
    // A current sequence outside the buffer gives -1 instead of an access beyond the array.
    return s >= 0 && s <= GRAPH_MAX_SEQUENZEN ? g.kette[at(s)] : -1;
}

// Sequence j in its role against s; the start record draws its symbol,
// the end marker its point; its stop cross stays on top.
void sequenzNeu(ProfilGraphFenster &f, int j, int s)
{
    loeschen(f, f.kurven[at(j)]);
    alleZeichnen(f, SEQUENZ_FORMEN(f.g, j, s), f.kurven[at(j)]);
    // The new curve would otherwise cover the stop crosses, which were not redrawn.
    for (int h : f.stops[at(j)])
        GraphPlotToFront(f.panel, f.ctrl, h);
    ++f.neuGezeichnet;
}

void hervorheben(ProfilGraphFenster &f, bool voll)
{
    const int s = seqNr;
    // The plan needs the previous sequence and chain, so vorher and vorherKette are updated only
    // after the drawing.
    const Hervorhebung plan = PLAN_HERVORHEBUNG(f.g, s, f.vorher, f.vorherKette, voll);
    for (int j : plan.sequenzen)
        sequenzNeu(f, j, s);
    if (plan.startSymbol)
        sequenzNeu(f, 0, s);
    if (plan.endMarke)
        sequenzNeu(f, f.g.anzahl + 1, s);
    f.vorher = s;
    f.vorherKette = ketteVon(f.g, s);
}

void vollNeu(ProfilGraphFenster &f)
{
    int breite = 1, hoehe = 1;
    GetCtrlAttribute(f.panel, f.ctrl, Attr::PlotAreaWidth, &breite);
    GetCtrlAttribute(f.panel, f.ctrl, Attr::PlotAreaHeight, &hoehe);
    PROFIL_SKALIEREN(f.g, breite, hoehe);
    // These handles are dropped on return; the corner shapes can be removed only by deleting all
    // plots.
    std::vector<int> ecken;
    alleZeichnen(f, ECK_FORMEN(f.g), ecken);
    const int s = seqNr;
    // Room for the start record and the end marker too: 5 sequences need indices 0 to 6, so n is
    // 7.
    const std::size_t n = at(f.g.anzahl + 2);
    f.kurven.assign(n, {});
    f.stops.assign(n, {});
    // Curves come before the stop crosses, which then lie on top. Indices 0 and anzahl + 1 are
    // left to hervorheben.
    for (int j = 1; j <= f.g.anzahl; ++j) {
        alleZeichnen(f, SEQUENZ_FORMEN(f.g, j, s), f.kurven[at(j)]);
        ++f.neuGezeichnet;
    }
    for (int j = 0; j <= f.g.anzahl; ++j)
        alleZeichnen(f, STOP_FORMEN(f.g, j), f.stops[at(j)]);
    // Set before hervorheben, so its plan finds the current sequence as the previous one.
    f.vorher = s;
    f.vorherKette = ketteVon(f.g, s);
    hervorheben(f, true);
}

void allesWeg(ProfilGraphFenster &f)
{
    GraphDeletePlot(f.panel, f.ctrl, -1);
    f.kurven.clear();
    f.stops.clear();
    f.vorher = f.vorherKette = -1;
}

} // namespace
} // namespace profilgraphfenster

int GRAPH_PROFIL(ProfilGraphFenster &f, int modus)
{
    f.neuGezeichnet = 0;
    // Handled before the type tests, so clearing works for any type.
    if (modus == -1) {
        profilgraphfenster::allesWeg(f);
        f.g = ProfilGraphPuffer{};
        // The fresh buffer would otherwise lose the chosen diagram type.
        f.g.typ = f.typ;
        return 0;
    }
    if (f.typ == 1)
        return 1;
    if (f.typ != DIAGRAMM_V_S && f.typ != DIAGRAMM_S_T)
        return -1;
    if (modus == 1) {
        // Without curves from mode 0 the handle lists are empty, and sequenzNeu would index beyond
        // them.
        if (f.g.leer || f.kurven.empty())
            return 0;
        // Holds back the repainting during the deletes and draws. It must be released again, so no
        // return may come in between.
        SetCtrlAttribute(f.panel, f.ctrl, Attr::HoldRedraw, 1);
        profilgraphfenster::hervorheben(f, false);
        SetCtrlAttribute(f.panel, f.ctrl, Attr::HoldRedraw, 0);
        return 0;
    }
    if (modus != 0)
        return 0;
    SetCtrlAttribute(f.panel, f.ctrl, Attr::HoldRedraw, 1);
    // Done before the points are built: if that fails, the graph stays empty and a following mode
    // 1 does nothing.
    profilgraphfenster::allesWeg(f);
    const int r = PROFIL_PUNKTE(f.g, profilNr, f.typ);
    if (r == 0 && !f.g.leer)
        profilgraphfenster::vollNeu(f);
    SetCtrlAttribute(f.panel, f.ctrl, Attr::PlotBackColour, GENERATOR_GRAPHGRUND(f.typ, f.g.leer || r != 0));
    SetCtrlAttribute(f.panel, f.ctrl, Attr::HoldRedraw, 0);
    return r;
}

namespace profilgraphfenster
{
namespace
{

// First index the setpoint kind, second the diagram: 0 for WAHL_V_S, 1 for WAHL_S_T.
constexpr std::array<std::array<Text3, 2>, 3> txtTypen = {{
    {{{"Geschwindigkeit - Weg", "Speed - Stroke", "Vitesse - Déplacement"},
      {"Weg - Zeit", "Stroke - Time", "Déplacement - Temps"}}},
    {{{"Druckgradient - Druck", "Press. gradient - Pressure", "Gradient press. - Pression"},
      {"Druck - Zeit", "Pressure - Time", "Pression - Temps"}}},
    {{{"Kraftgradient. - Kraft", "Force gradient - Force", "Gradient force - Force"},
      {"Kraft - Zeit", "Force - Time", "Force - Temps"}}},
}};
constexpr Text3 txtDiagramm = {"Diagramm", "Diagram", "Diagramme"};

void wahlZeigen(int panel, int typ)
{
    SetCtrlVal(panel, P_GR_KTXT_WAHL_V_S, typ == DIAGRAMM_V_S ? 1 : 0);
    SetCtrlVal(panel, P_GR_KTXT_WAHL_S_T, typ == DIAGRAMM_S_T ? 1 : 0);
}

int fokusTyp(int panel)
{
    // Any focus other than WAHL_S_T counts as the first type.
    return GetActiveCtrl(panel) == P_GR_KTXT_WAHL_S_T ? DIAGRAMM_S_T : DIAGRAMM_V_S;
}

} // namespace
} // namespace profilgraphfenster

int GRAPH_KONTEXT_MENU(int parent, int art, int *typ)
{
    // A child of the generator, at its place in it.
    const int panel = LoadPanel(parent, "generator.uir", P_GR_KTXT);
    if (panel < 0)
        return 0;
    // A kind outside 0..2 falls back to the first row.
    const auto &texte = profilgraphfenster::txtTypen[profilgraphfenster::at(art >= 0 && art <= 2 ? art : 0)];
    SetPanelAttribute(panel, Attr::Title, TXT(profilgraphfenster::txtDiagramm));
    SetCtrlVal(panel, P_GR_KTXT_TITEL, TXT(profilgraphfenster::txtDiagramm));
    SetCtrlAttribute(panel, P_GR_KTXT_WAHL_V_S, Attr::Label, TXT(texte[0]));
    SetCtrlAttribute(panel, P_GR_KTXT_WAHL_S_T, Attr::Label, TXT(texte[1]));
    // Needed by Escape and by the comparison at the end, because *typ changes while the popup is
    // open.
    const int alt = *typ;
    profilgraphfenster::wahlZeigen(panel, alt);
    SetActiveCtrl(panel, alt == DIAGRAMM_S_T ? P_GR_KTXT_WAHL_S_T : P_GR_KTXT_WAHL_V_S);
    InstallPopup(panel);
    // The focused choice is the selected one; once the focus moved it, the
    // popup reports a change even when Escape puts the type back.
    bool bewegt = false;
    bool fertig = false;
    while (!fertig) {
        int p = 0, c = 0;
        const int ev = GetUserEvent(1, &p, &c);
        const int a = GetActiveCtrl(panel);
        // The focus is read as the selection, so it may rest only on one of the two choices.
        if (a != P_GR_KTXT_WAHL_V_S && a != P_GR_KTXT_WAHL_S_T)
            SetActiveCtrl(panel, P_GR_KTXT_WAHL_V_S);
        // Runs for every event, before the commit filter, so moving the focus by key already
        // changes the marked type.
        if (const int f = profilgraphfenster::fokusTyp(panel); f != *typ) {
            *typ = f;
            bewegt = true;
            profilgraphfenster::wahlZeigen(panel, f);
        }
        if (ev != EV_COMMIT || p != panel)
            continue;
        if (c == P_GR_KTXT_WAHL_V_S || c == P_GR_KTXT_WAHL_S_T) {
            *typ = c == P_GR_KTXT_WAHL_S_T ? DIAGRAMM_S_T : DIAGRAMM_V_S;
            fertig = true;
        } else if (c == P_GR_KTXT_ENTER) {
            *typ = profilgraphfenster::fokusTyp(panel);
            fertig = true;
        } else if (c == P_GR_KTXT_PFEIL_AB || c == P_GR_KTXT_PFEIL_AUF) {
            // With two choices both arrows do the same: they switch to the other one.
            const int anderer =
                profilgraphfenster::fokusTyp(panel) == DIAGRAMM_S_T ? P_GR_KTXT_WAHL_V_S : P_GR_KTXT_WAHL_S_T;
            SetActiveCtrl(panel, anderer);
            *typ = profilgraphfenster::fokusTyp(panel);
            bewegt = true;
            profilgraphfenster::wahlZeigen(panel, *typ);
        } else if (c == P_GR_KTXT_ESCAPE) {
            *typ = alt;
            fertig = true;
        }
    }
    // The condition of ?: is the whole "or", so a moved selection gives 1 even if *typ equals alt
    // again.
    const int geaendert = *typ != alt || bewegt ? 1 : 0;
    // Leaves the new mark visible for a moment before the popup goes.
    if (geaendert)
        Delay(0.2);
    RemovePopup(panel);
    DiscardPanel(panel);
    return geaendert;
}
