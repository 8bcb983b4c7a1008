// The signal panel's caption set-up and value refresh: the kind list,
// the two layouts of the signal rows, the rings narrowed to the card and
// the stored values fitted to them.
#include "dialogs/Dialogtexte.h"
#include "dialogs/Signale.h"
#include "dialogs/Signallogik.h"
#include "parameter/Einheiten.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Partest.h"
#include "parameter/Parwerttexte.h"
#include "platform/Ui.h"
#include "resources/signale.h"

#include <fmt/core.h>

namespace signalpanel
{
namespace
{

// The nine controls of the signal rows: top and visibility by layout
// (1 the load-pressure kind, 0 any other).
struct LayoutZeile {
    // Both arrays below are indexed by the layout number, not by the signal kind.
    int ctrl;
    std::array<int, 2> top;
    std::array<bool, 2> sichtbar;
};
// The layouts trade places in pairs: used input with measuring mode (231 and 364), offset with
// cylinder ratio (297 and 393), likewise the two texts beside them. Of each pair one control is
// visible, the other waits hidden at its partner's place. A changed position must therefore be
// changed in both rows.
constexpr std::array<LayoutZeile, 9> layouts = {{
    {P_EINGANG1_SIGTYP, {196, 196}, {true, true}},
    {P_EINGANG1_BENEING, {231, 364}, {true, false}},
    {P_EINGANG1_AUFL, {264, 264}, {true, true}},
    {P_EINGANG1_AUFL_EINHEIT, {266, 266}, {true, true}},
    {P_EINGANG1_OFFSET, {297, 393}, {true, false}},
    {P_EINGANG1_OFFSET_T1, {299, 395}, {true, false}},
    {P_EINGANG1_DRMESSART, {364, 231}, {false, true}},
    {P_EINGANG1_ZYLFLVERH, {393, 297}, {false, true}},
    {P_EINGANG1_EINDOPPELP, {394, 298}, {false, true}},
}};

constexpr Text3 txtTitel = {"Sollwert/Istwert - Konfiguration", "Command/Actual Val. - Configuration",
                            "Configuration Val.consigne/Val.réelle"};
constexpr Text3 txtWeggroesse = {"Anzeige der __Weggrösse in", "__Displacement displayed in",
                                 "Affichage de __distance en"};
constexpr Text3 txtDruckgroesse = {"Anzeige der __Druckgrösse in", "__Pressure displayed in",
                                   "Affichage de __pression en"};
constexpr std::array<Text3, 2> txtMessart = {{{"Differential Sensor", "Differential sensor", "Capteur différentiel"},
                                              {"2 Sensoren", "2 sensors", "2 capteurs"}}};
// The position is the stored unit code, 0 to 4, the same range that SIGNALCODES_PRUEFEN accepts
// for wegEinheit.
constexpr std::array<Text3, 5> txtWegEinheitName = {
    {{"m", "m", "m"}, {"mm", "mm", "mm"}, {"Zoll", "inch", "pouce"}, {"Grad", "deg", "deg"}, {"1", "1", "1"}}};
// The caption of the unit ring given here suits the starting layout; beschriftenModus1 replaces it
// when the layout changes.
constexpr Beschriftung texte[] = {
    {P_EINGANG1_SKAL_TASTE, {"__Skalierungshilfe", "__Scaling Help", "Aide __Calibrage"}},
    {P_EINGANG1_SIGART, {"__Eingangs-Signal", "__Input Signal", "__Signal d'Entrée"}},
    {P_EINGANG1_EWEGGR,
     {"Anzeige der __Weggrösse in", "__Displacement displayed in", "Affichage de __distance en"}},
    {P_EINGANG1_OFFSET, {"O__ffset Messsystem", "O__ffset\nmeasuring system", "O__ffset système\nde mesure"}},
    {P_EINGANG1_DRMESSART, {"__Messart", "__Measuring mode", "__Mode de mesure"}},
    {P_EINGANG1_SIGTYP, {"Signal__typ", "Signal __type", "__Type de signal"}},
    {P_EINGANG1_BENEING, {"__Benutzter Eingang", "Input __used", "__Entrée utilisée"}},
    {P_EINGANG1_INVERT, {"__Invertierung", "In__vert", "In__vertée"}},
    {P_EINGANG1_AUFL, {"Auf__lösung", "Reso__lution", "Réso__lution"}},
    {P_EINGANG1_ZYLFLVERH,
     {"__Zylinder\nFlächenverhältnis", "Cylinder __area ratio", "Vérin\n__rapport de surface"}},
};

// The stored values a kind shows for axis a.
struct Signalwerte {
    // Pointers into the global parameter arrays: whatever is written through them changes the
    // stored parameters at once.
    int *typ, *einheit, *eingang, *invert;
    double *aufl, *offset;
};
// Command and actual value share unit and measuring-system offset, and the two pressure sets share
// one unit, so changing it under one kind changes it for the other. The axis is not tested here;
// SOLLISTKONF_AKTUAL does that before calling.
Signalwerte werteVon(int art, int a)
{
    const auto i = std::size_t(a);
    switch (art) {
    case ART_SOLL: return {&sollSigTyp[i], &wegEinheit[i], &sollBenEing[i], &sollInvert[i], &sollAufl[i],
                           &offsetMesssys[i]};
    case ART_IST: return {&istSigTyp[i], &wegEinheit[i], &istBenEing[i], &istInvert[i], &istAufl[i],
                          &offsetMesssys[i]};
    default: {
        // The kinds 2 and 4 both use pressure set 0, only ART_DRUCK2 uses set 1.
        const std::size_t s = art == ART_DRUCK2 ? 1 : 0;
        return {&lastDrSigTyp[i][s], &lastDrEinheit[i], &lastDrBenEing[i][s], &lastDrInvert[i][s],
                &lastDrAufl[i][s], &lastDrOffset[i][s]};
    }
    }
}

// A card number out of range falls back to card 0, so the result can index the card arrays without
// a further test.
int karte()
{
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN ? QM4_nummer : 0;
}

// With nurSichtbare the controls are moved and the wanted ones shown, but none is hidden; the
// caller must have hidden the old ones. Without it both states are set.
void layoutSetzen(int panel, int layout, bool nurSichtbare)
{
    for (const LayoutZeile &z : layouts) {
        SetCtrlAttribute(panel, z.ctrl, Attr::Top, z.top[std::size_t(layout)]);
        if (!nurSichtbare || z.sichtbar[std::size_t(layout)])
            SetCtrlAttribute(panel, z.ctrl, Attr::Visible, z.sichtbar[std::size_t(layout)] ? 1 : 0);
    }
}

void beschriftenModus0(int panel, int *art)
{
    const int k = karte();
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    // The frame has captioned and filled the axis ring; the axis change and
    // the online watch set it.
    BESCHRIFTEN(panel, texte);
    ClearListCtrl(panel, P_EINGANG1_SIGART);
    // The item value is the kind, not the position, since the kinds have gaps: ART_DRUCK1 at
    // position 2 has the value 4.
    for (const SignalArtEintrag &e : SIGNALARTEN(kartentypNr[k], versionNr[k], regzufkt[k][0] == '1'))
        InsertListItem(panel, P_EINGANG1_SIGART, -1, TXT(e.ring), e.art);
    SetCtrlIndex(panel, P_EINGANG1_SIGART, 0);
    // Hands the kind of the first item back to the caller, whose later calls with modes 1 to 3
    // depend on it.
    GetCtrlVal(panel, P_EINGANG1_SIGART, art);
    for (int i = 0; i < 2; ++i)
        ReplaceListItem(panel, P_EINGANG1_DRMESSART, i, TXT(txtMessart[std::size_t(i)]), i);
    SetCtrlAttribute(panel, P_EINGANG1_OFFSET, Attr::Precision, 2);
    SetCtrlAttribute(panel, P_EINGANG1_OFFSET, Attr::Min, -999999.0);
    SetCtrlAttribute(panel, P_EINGANG1_OFFSET, Attr::Max, 999999.0);
    SetCtrlAttribute(panel, P_EINGANG1_INVERT, Attr::Visible, 0);
    // Indexed directly, so nrAktA must be a valid network axis before mode 0 is run.
    SetCtrlVal(panel, P_EINGANG1_OFFSET, offsetMesssys[std::size_t(nrAktA)]);
    SetCtrlAttribute(panel, P_EINGANG1_AUFL, Attr::Dimmed, 0);
    // Sets hidden and visible controls alike, which gives beschriftenModus1 a known layout to
    // compare with.
    layoutSetzen(panel, 0, false);
}

void beschriftenModus1(int panel, int art)
{
    const int k = karte();
    // Only ART_LASTDRUCK has a layout of its own; the kinds 4 and 5 use that of the command and
    // actual value.
    const int neu = art == ART_LASTDRUCK ? 1 : 0;
    int zylSichtbar = 0;
    // The visibility of the cylinder ratio serves as the memory of the current layout: it is shown
    // in layout 1 only. Showing or hiding it elsewhere would make the comparison below go wrong.
    GetCtrlAttribute(panel, P_EINGANG1_ZYLFLVERH, Attr::Visible, &zylSichtbar);
    if (neu != (zylSichtbar ? 1 : 0)) {
        // First everything visible in the old layout is hidden, then the rows are moved and those
        // of the new one shown. Otherwise two controls of a pair would lie on top of each other
        // for a moment. Type and resolution, visible in both layouts, go out and come back.
        for (const LayoutZeile &z : layouts)
            if (z.sichtbar[std::size_t(1 - neu)])
                SetCtrlAttribute(panel, z.ctrl, Attr::Visible, 0);
        layoutSetzen(panel, neu, true);
        SetCtrlAttribute(panel, P_EINGANG1_EWEGGR, Attr::Label,
                         TXT(neu == 1 || kartentypNr[k] == '5' ? txtDruckgroesse : txtWeggroesse));
    }
    for (const SignalArtEintrag &e : SIGNALARTEN(kartentypNr[k], versionNr[k], regzufkt[k][0] == '1'))
        if (e.art == art)
            SetCtrlVal(panel, P_EINGANG1_SOLLTEXT, TXT(e.kopf));
    ClearListCtrl(panel, P_EINGANG1_EWEGGR);
    // An axis whose controller type is '3' takes pressure units for its command and actual value
    // as well. The low bit of nrAktiveAchse selects the axis on the card.
    if (DRUCK_ART(art) || reglertyp[std::size_t(k)][std::size_t(nrAktiveAchse & 1)] == '3') {
        for (int u = 0; u < 6; ++u)
            InsertListItem(panel, P_EINGANG1_EWEGGR, -1, txtDruckEinheit[std::size_t(u)], u);
    } else {
        for (int u = 0; u < 5; ++u)
            InsertListItem(panel, P_EINGANG1_EWEGGR, -1, TXT(txtWegEinheitName[std::size_t(u)]), u);
    }
    ClearListCtrl(panel, P_EINGANG1_SIGTYP);
    // Position and value differ: the second item holds type 11. Read and set this ring by value,
    // never by index. All types go in; einheitUndTyp removes the refused ones afterwards.
    for (short t : sigTypReihenfolge)
        InsertListItem(panel, P_EINGANG1_SIGTYP, -1, SIGNAL_TYP_NAME(t), int(t));
}

void beschriftenModus2(int panel)
{
    ClearListCtrl(panel, P_EINGANG1_BENEING);
    std::string text;
    // The inputs 0 to 10 are the full code range that SIGNALCODES_PRUEFEN accepts; eingaenge then
    // removes those that do not suit the type.
    for (int e = 0; e <= 10; ++e) {
        EINGANG_BEZEICHNUNG(text, e);
        InsertListItem(panel, P_EINGANG1_BENEING, -1, text, e);
    }
}

// Type and unit are read from the rings, not from the stored values, so both rings must be filled
// and set before this mode is called.
void beschriftenModus3(int panel, int art)
{
    const int k = karte();
    int t = 0, u = 0;
    GetCtrlVal(panel, P_EINGANG1_SIGTYP, &t);
    GetCtrlVal(panel, P_EINGANG1_EWEGGR, &u);
    // The scaling aid is offered only for the actual value, with an analog type and the card on
    // line.
    const bool analogIst = art == ART_IST && SIGTYP_ANALOG(t) && onlineFlag[std::size_t(k)] == '1';
    SetCtrlAttribute(panel, P_EINGANG1_SKAL_TASTE, Attr::Dimmed, analogIst ? 0 : 1);
    // In this configuration the command value's type, input and resolution are locked on the
    // panel.
    const bool slave = art == ART_SOLL && netzOnline && netzKonfig[std::size_t(k)] == '2';
    const bool auflAus = t == SIGTYP_PROFIL || slave;
    SetCtrlAttribute(panel, P_EINGANG1_AUFL, Attr::Dimmed, auflAus ? 1 : 0);
    SetCtrlAttribute(panel, P_EINGANG1_AUFL_EINHEIT, Attr::Visible, auflAus ? 0 : 1);
    const bool altDruck = (art == ART_DRUCK1 || art == ART_DRUCK2) && versionNr[std::size_t(k)] <= '6';
    // The offset can be edited only for the actual value and, from version '7', for the kinds 4
    // and 5, and in neither case with the profile type.
    const bool offsetAus = t == SIGTYP_PROFIL || art == ART_SOLL || art == ART_LASTDRUCK || art == 3 || altDruck;
    SetCtrlAttribute(panel, P_EINGANG1_OFFSET, Attr::Dimmed, offsetAus ? 1 : 0);
    SetCtrlAttribute(panel, P_EINGANG1_OFFSET_T1, Attr::Visible, offsetAus ? 0 : 1);
    SetCtrlAttribute(panel, P_EINGANG1_SIGTYP, Attr::Dimmed, slave ? 1 : 0);
    SetCtrlAttribute(panel, P_EINGANG1_BENEING, Attr::Dimmed, slave ? 1 : 0);
    const bool druck = DRUCK_ART(art) || kartentypNr[std::size_t(k)] == '5';
    const char *e = druck ? DRUCK_EINHEIT(u) : WEG_EINHEIT(u);
    const char *s = SIGTYP_EINHEIT(t);
    // A unit text that comes back null is shown as empty, so the brackets remain.
    SetCtrlVal(panel, P_EINGANG1_AUFL_EINHEIT, fmt::format("[{}{}]", e ? e : "", s ? s : ""));
    const bool neuDruck = (art == ART_DRUCK1 || art == ART_DRUCK2) && versionNr[std::size_t(k)] >= '7';
    // In the remaining cases the offset is disabled and its unit text hidden above, so the text
    // need not be renewed.
    if (art == ART_IST || neuDruck) {
        const char *o = neuDruck || kartentypNr[std::size_t(k)] == '5' ? DRUCK_EINHEIT(u) : WEG_EINHEIT(u);
        SetCtrlVal(panel, P_EINGANG1_OFFSET_T1, fmt::format("[{}]", o ? o : ""));
    }
}

// Sets a ring to the stored value; a value it does not hold selects its
// first item, which becomes the stored value.
void ringSetzen(int panel, int ctrl, int *wert)
{
    int index = -1;
    // Both the return value and the index are tested, so a failed search also leads to the first
    // item.
    if (GetIndexFromValue(panel, ctrl, &index, *wert) >= 0 && index >= 0) {
        SetCtrlIndex(panel, ctrl, index);
        return;
    }
    int n = 0;
    GetNumListItems(panel, ctrl, &n);
    // With an empty ring there is nothing to choose, and the stored value stays as it is.
    if (n <= 0)
        return;
    SetCtrlIndex(panel, ctrl, 0);
    // Writes the replacement into the parameter itself. A stored 4 in a ring holding 1 and 2
    // becomes 1, and SOLLISTKONF_AKTUAL can see the difference.
    GetValueFromIndex(panel, ctrl, 0, wert);
}

// Removes the items of a ring, last first, whose value the test refuses.
template <class Test> void ringEngen(int panel, int ctrl, Test verboten)
{
    int n = 0;
    GetNumListItems(panel, ctrl, &n);
    // Deleting from the end leaves the positions still to be visited unchanged; going upwards, the
    // item after a deleted one would be skipped.
    for (int i = n - 1; i >= 0; --i) {
        int v = 0;
        GetValueFromIndex(panel, ctrl, i, &v);
        if (verboten(v))
            DeleteListItem(panel, ctrl, i, 1);
    }
}

void einheitUndTyp(int panel, int *art, const Signalwerte &w)
{
    // Refills both rings completely, so items removed for an earlier kind or axis are back before
    // the narrowing starts. The order is fixed: fill, narrow, then set, as ringSetzen must see
    // only permitted items.
    SOLLISTKONF_BESCHR(panel, 1, art);
    ringEngen(panel, P_EINGANG1_EWEGGR, [&](int u) { return TEST_SIGTYP_EINHEIT(u, *art, 0) != 0; });
    ringSetzen(panel, P_EINGANG1_EWEGGR, w.einheit);
    // The type is tested with -1 in place of an input, because the input is settled only
    // afterwards in eingaenge.
    ringEngen(panel, P_EINGANG1_SIGTYP, [&](int t) { return TEST_SIGTYP_EING(t, -1, *art) != 0; });
    ringSetzen(panel, P_EINGANG1_SIGTYP, w.typ);
}

void eingaenge(int panel, int *art, const Signalwerte &w)
{
    int t = 0;
    // Takes the type from the ring, which einheitUndTyp may just have replaced or, on entry at
    // mode 2, which already shows the current choice.
    GetCtrlVal(panel, P_EINGANG1_SIGTYP, &t);
    SOLLISTKONF_BESCHR(panel, 2, art);
    ringEngen(panel, P_EINGANG1_BENEING, [&](int e) { return TEST_SIGTYP_EING(t, e, *art) != 0; });
    ringSetzen(panel, P_EINGANG1_BENEING, w.eingang);
}

void werteZeigen(int panel, int *art, const Signalwerte &w)
{
    // Renews enabling and unit texts after the rings are settled, as mode 3 reads type and unit
    // from them.
    SOLLISTKONF_BESCHR(panel, 3, art);
    const auto a = std::size_t(nrAktA);
    int t = 0;
    GetCtrlVal(panel, P_EINGANG1_SIGTYP, &t);
    ringSetzen(panel, P_EINGANG1_INVERT, w.invert);
    // A command value of the profile type has no resolution of its own here: that of the actual
    // value is shown, and it is also the one rounded in place.
    double *aufl = *art == ART_SOLL && t == SIGTYP_PROFIL ? &istAufl[a] : w.aufl;
    *aufl = PARAMETER_RUNDEN(*aufl, 0.000001);
    SetCtrlVal(panel, P_EINGANG1_AUFL, *aufl);
    // Here only the displayed number is rounded; the stored offset keeps its digits, unlike the
    // resolution.
    SetCtrlVal(panel, P_EINGANG1_OFFSET, PARAMETER_RUNDEN(*w.offset, 0.01));
    short erste = -1;
    const int k = karte();
    // erste becomes the start of the axes to be matched below; without a valid one nothing is
    // copied.
    if (QM4_NR_ACHS_NR(nullptr, nullptr, &erste, nrAktA, 0) < 0 || erste < 0)
        return;
    // The axes of a card share these settings, so the values of the current axis are copied to its
    // neighbours. With erste 2 and two axes the entries 2 and 3 are written. The second condition
    // keeps the index inside the arrays.
    for (int h = 0; h < anzHwAchsen[std::size_t(k)] && erste + h < ANZ_NETZACHSEN; ++h) {
        const auto n = std::size_t(erste + h);
        // Cards of type '8' keep type, input and resolution of the command value separately for
        // each axis; the unit is copied for them too.
        if (*art == ART_SOLL && kartentypNr[std::size_t(k)] != '8') {
            sollSigTyp[n] = sollSigTyp[a];
            sollBenEing[n] = sollBenEing[a];
            sollAufl[n] = sollAufl[a];
        }
        if (DRUCK_ART(*art))
            lastDrEinheit[n] = lastDrEinheit[a];
        else
            wegEinheit[n] = wegEinheit[a];
    }
}

void messart(int panel)
{
    const auto a = std::size_t(nrAktA);
    ringSetzen(panel, P_EINGANG1_DRMESSART, &lastDrMessart[a]);
    // The cylinder ratio can be edited only with two sensors (1); with the differential sensor (0)
    // it is shown but disabled.
    SetCtrlAttribute(panel, P_EINGANG1_ZYLFLVERH, Attr::Dimmed, lastDrMessart[a] == 0 ? 1 : 0);
    SetCtrlVal(panel, P_EINGANG1_ZYLFLVERH, lastDrZylV[a]);
}

} // namespace
} // namespace signalpanel

// Only mode 0 writes *art; modes 1 and 3 read it and mode 2 ignores it. An unknown mode does
// nothing.
void SOLLISTKONF_BESCHR(int panel, int modus, int *art)
{
    switch (modus) {
    case 0:
        signalpanel::beschriftenModus0(panel, art);
        break;
    case 1:
        signalpanel::beschriftenModus1(panel, *art);
        break;
    case 2:
        signalpanel::beschriftenModus2(panel);
        break;
    case 3:
        signalpanel::beschriftenModus3(panel, *art);
        break;
    default: break;
    }
}

int SOLLISTKONF_AKTUAL(int panel, int modus, int *marker, int *art)
{
    // Tested before anything else, because every step below indexes the parameter arrays with
    // nrAktA.
    if (nrAktA < 0 || nrAktA >= ANZ_NETZACHSEN)
        return 0;
    const auto a = std::size_t(nrAktA);
    // Snapshot before the steps, which write replacements straight into these arrays. Only these
    // five codes count for the notice; a rounded resolution or a changed pressure code does not.
    const std::array<int, 5> vorher = {wegEinheit[a], sollSigTyp[a], istSigTyp[a], sollBenEing[a], istBenEing[a]};
    // Fetched once for all steps; that holds because the caption modes 1 to 3 called from them
    // leave *art unchanged.
    const signalpanel::Signalwerte w = signalpanel::werteVon(*art, nrAktA);
    // The steps fall through from the one of the mode.
    if (modus == 0 || modus == 1)
        signalpanel::einheitUndTyp(panel, art, w);
    // Mode 2 enters here and also runs the values and the measuring mode; mode 4 runs only the
    // last step. Each step relies on what the one before left in the rings, so their order must
    // stay.
    if (modus >= 0 && modus <= 2)
        signalpanel::eingaenge(panel, art, w);
    if (modus >= 0 && modus <= 3)
        signalpanel::werteZeigen(panel, art, w);
    if (modus >= 0 && modus <= 4)
        signalpanel::messart(panel);
    const std::array<int, 5> jetzt = {wegEinheit[a], sollSigTyp[a], istSigTyp[a], sollBenEing[a], istBenEing[a]};
    return ANPASSUNG_MELDEN(marker, nrAktiveAchse, vorher != jetzt) ? 1 : 0;
}
