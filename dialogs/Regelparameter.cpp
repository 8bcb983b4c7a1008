// The controller dialog: the five gains of both control-difference sets
// (group E) and the five test-travel values (group F) of each network
// axis, sent to the card as they change; the test travel itself lies in
// Regeltestfahrt.cpp.
#include "dialogs/Regelparameter.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Testfahrt.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Paramet.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Einheiten.h"
#include "parameter/Grenzwerte.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/regler.h"

#include <fmt/core.h>

namespace regelparameter
{
namespace
{

constexpr int GRUPPE_E = 196;
constexpr int GRUPPE_F = 197;
constexpr int GRUPPE_E_LETZTE = 8;
constexpr int TOGGLE_FARBE = UiRgb(255, 204, 153);
constexpr int WEISS = UiRgb(255, 255, 255);
constexpr int HELLGRAU = UiRgb(224, 224, 224);

constexpr Text3 txtTitel = {"Regel-Parameter", "Regulating parameters", "Paramètres de régulation"};
constexpr Text3 txtTestVerfahren = {"Test Verfahren", "Test moving", "Dépl. Test"};
constexpr Text3 txtNegativ = {"negativ", "negative", "négative"};
constexpr Text3 txtPositiv = {"positiv", "positive", "positive"};

constexpr Beschriftung texte[] = {
    {P_REGPAR_STARTPOS1, {"G__o to Pos1", "G__o to Pos1", "G__o to Pos1"}},
    {P_REGPAR_STARTPOS2, {"Go __to Pos2", "Go __to Pos2", "Go __to Pos2"}},
    {P_REGPAR_EINZACHSE, {"Achse\nei__nzeln", "Axis\nsi__ngle", "Axe\nse__ul"}},
    {P_REGPAR_REGDIFF, {"Regeldi__fferenz", "Regulation\ndi__fference", "Di__fférence\nde régulation"}},
    {P_REGPAR_STELLV,
     {"Proportional-\n__beiwert", "Proportio__nal\ncoefficient", "Coefficient\nd'action\np__roportionelle"}},
    {P_REGPAR_P_ANT, {"__P-Anteil", "__P-Proportion", "__P-Part"}},
    {P_REGPAR_D_ANT, {"Vor__haltzeit", "Rate time", "Temps d'action\npar dérivation"}},
    {P_REGPAR_I_ZEIT, {"Nachstell__zeit", "__Reset time", "T__emps d'action\nd'intégration"}},
    {P_REGPAR_I_ANT, {"__I-Begrenzung", "I-__Limitation", "L__imitation-I"}},
    {P_REGPAR_GESCHW, {"Gesch__w.", "__Speed", "Vite__sse"}},
    {P_REGPAR_BESCHL, {"Be__schl.", "__Acc.", "A__cc."}},
    {P_REGPAR_VERZOEG, {"__Verz.", "D__ec.", "Ra__l."}},
    {P_REGPAR_POS1, {"Pos__1", "Pos__1", "Pos__1"}},
    {P_REGPAR_POS2, {"Pos__2", "Pos__2", "Pos__2"}},
};

// Every control in this list and the next needs an entry in felder, because the refresh
// dereferences the result of feldVon without a check.
constexpr std::array<int, 5> gainFelder = {P_REGPAR_STELLV, P_REGPAR_P_ANT, P_REGPAR_I_ZEIT, P_REGPAR_I_ANT,
                                           P_REGPAR_D_ANT};
constexpr std::array<int, 5> testFelder = {P_REGPAR_GESCHW, P_REGPAR_BESCHL, P_REGPAR_VERZOEG, P_REGPAR_POS1,
                                           P_REGPAR_POS2};

bool testwert(int parNr)
{
    // Must name the same parameters as the cases of TESTWERT_BEREICH: these are the values whose
    // editing ends a running move first.
    return parNr >= 81 && parNr <= 85;
}

} // namespace
} // namespace regelparameter

Regelparameter::Regelparameter()
{
    // The gains carry fixed limits here. The test values 81 to 85 have none, since their limits
    // depend on the axis and are worked out by grenzen at each input.
    felder = {{P_REGPAR_ACHSE, FELD_INT},
              {P_REGPAR_REGDIFF, FELD_INT},
              {P_REGPAR_TESTFAHREN, FELD_SONST},
              {P_REGPAR_STARTPOS1, FELD_SONST},
              {P_REGPAR_STARTPOS2, FELD_SONST},
              {P_REGPAR_STELLV, FELD_DOUBLE, 72, P_REGPAR_STELLV_EINH, 0, 500},
              {P_REGPAR_P_ANT, FELD_DOUBLE, 73, P_REGPAR_P_ANT_EINH, 0, 100},
              {P_REGPAR_I_ZEIT, FELD_DOUBLE, 74, P_REGPAR_I_ZEIT_EINH, 0, 500},
              {P_REGPAR_I_ANT, FELD_DOUBLE, 75, P_REGPAR_I_ANT_EINH, 0, 100},
              {P_REGPAR_D_ANT, FELD_DOUBLE, 76, P_REGPAR_D_ANT_EINH, 0, 100},
              {P_REGPAR_BESCHL, FELD_DOUBLE, 81, P_REGPAR_BESCHL_EINH},
              {P_REGPAR_VERZOEG, FELD_DOUBLE, 82, P_REGPAR_VERZOEG_EINH},
              {P_REGPAR_POS1, FELD_DOUBLE, 83, P_REGPAR_POS1_EINH},
              {P_REGPAR_POS2, FELD_DOUBLE, 84, P_REGPAR_POS2_EINH},
              {P_REGPAR_EINZACHSE, FELD_SONST},
              {P_REGPAR_GESCHW, FELD_DOUBLE, 85, P_REGPAR_GESCHW_EINH},
              {P_REGPAR_OK_TASTE, FELD_SONST},
              {P_REGPAR_ABBR_TASTE, FELD_SONST}};
    // The set switch is the dialog's own: its commit also ends the live watch.
    rahmenCtrls(P_REGPAR_ACHSE, P_REGPAR_OK_TASTE, P_REGPAR_ABBR_TASTE);
    satzGruppe(&regParGruppe, regelparameter::GRUPPE_E, regelparameter::GRUPPE_E_LETZTE);
    // Group E counts two sets of five gains, group F a single set of five test values.
    aenderungen = {{regelparameter::GRUPPE_E, 2, 5, regelparameter::GRUPPE_E_LETZTE},
                   {regelparameter::GRUPPE_F, 1, 5}};
    zeitLimit = true;
    leichtVorEreignis = true;
    onlineWache = true;
    for (auto *a : {&stellVer, &pAnteil, &iZeit, &iAnteil, &dAnteil})
        kopien.achsweise(*a);
    for (auto *a : {&regBeschl, &regVerzoeg, &regPos1, &regPos2, &regGeschw})
        kopien.achsweise(*a);
    // Taken before any test travel can force inputs. eingaengeFreigeben and testEnde restore from
    // this copy, so it must not be refreshed while the dialog is open.
    bilder = digEin;
}

int Regelparameter::laden()
{
    int master = -1;
    // Checked before the panel is loaded, so this early return leaves no panel behind.
    if (netzBetrieb && NR_MASTER_ACHSE_0(&master) < 0)
        return -1; // that function has shown its warning
    panel = panel_P_REGPAR = LoadPanel(0, "regler.uir", P_REGPAR);
    if (panel <= 0)
        return panel;
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    // Needs the loaded panel: it reads the speed field's width before testwerteZeigen can change
    // it. A later call would take an already narrowed width as the basis.
    regparAktual(-1);
    DIGEIN_SENDEN_1(-1, PARA_GRP_K_TO_MC, 0);
    // From here on dialogAchse is the axis the user works with. nrAktA may point to the master's
    // axis during a travel and is brought back from dialogAchse.
    dialogAchse = nrAktA;
    dialogKarte = QM4_nummer;
    anzeige = ANZEIGE_ACHSE(QM4_nummer);
    return panel;
}

void Regelparameter::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(regelparameter::txtTitel));
    SetCtrlVal(panel, P_REGPAR_TESTF_LABEL, TXT(regelparameter::txtTestVerfahren));
    SetCtrlVal(panel, P_REGPAR_TESTVERF, TXT(regelparameter::txtTestVerfahren));
    for (int c : {P_REGPAR_TESTFAHREN, P_REGPAR_STARTPOS1, P_REGPAR_STARTPOS2})
        SetCtrlAttribute(panel, c, Attr::FillColour, regelparameter::TOGGLE_FARBE);
    BESCHRIFTEN(panel, regelparameter::texte);
    // The item values 0 and 1 are what commit reads into shownSet: 0 is the negative set, 1 the
    // positive one, as in the caption that regparAktual writes.
    ReplaceListItem(panel, P_REGPAR_REGDIFF, 0, TXT(txtNeg), 0);
    ReplaceListItem(panel, P_REGPAR_REGDIFF, 1, TXT(txtPos), 1);
    // The version is a character, so the comparison follows character order: '3' hides the switch,
    // '4' and '9' show it.
    SetCtrlAttribute(panel, P_REGPAR_REGDIFF, Attr::Visible, versionNr[QM4_nummer] >= '4' ? 1 : 0);
    for (int c : {P_REGPAR_STELLV_EINH, P_REGPAR_P_ANT_EINH, P_REGPAR_I_ANT_EINH})
        SetCtrlVal(panel, c, txtEinheitProzent);
    for (int c : {P_REGPAR_I_ZEIT_EINH, P_REGPAR_D_ANT_EINH})
        SetCtrlVal(panel, c, txtEinheitSek);
    for (auto liste : {regelparameter::gainFelder, regelparameter::testFelder})
        for (int c : liste)
            SetCtrlAttribute(panel, c, Attr::Precision, 2);
    SetActiveCtrl(panel, P_REGPAR_STELLV);
    // Only the display is switched off. The field stays in felder and gainFelder, so its value is
    // still refreshed with the other gains.
    SetCtrlAttribute(panel, P_REGPAR_D_ANT, Attr::Visible, 0);
    SetCtrlAttribute(panel, P_REGPAR_D_ANT_EINH, Attr::Visible, 0);
}

// The frame's refresh modes: 0 and 1 as the dialog's, 2 the light refresh.
void Regelparameter::aktual(int modus)
{
    // The frame's 2 becomes 3, so a light refresh redraws the buttons but leaves the test values
    // alone. The dialog's own calls go to regparAktual directly and can still ask for 2.
    regparAktual(modus == 2 ? 3 : modus);
}

void Regelparameter::regparAktual(int modus)
{
    // Setting sicht to -1 makes the next testwerteZeigen apply colour and control mode in any
    // case, since neither 0 nor 1 equals it.
    if (modus == -1) {
        GetCtrlAttribute(panel, P_REGPAR_GESCHW, Attr::Width, &geschwBreite);
        sicht = -1;
        return;
    }
    // Used just before a stop, to show the cleared position buttons without rereading any value.
    // With the test travel off it does nothing.
    if (modus == 4) {
        if (testEin) {
            SetCtrlVal(panel, P_REGPAR_STARTPOS1, start[0]);
            SetCtrlVal(panel, P_REGPAR_STARTPOS2, start[1]);
        }
        return;
    }
    if (modus == 0)
        SetActiveCtrl(panel, ctrlAbbr);
    // The modes are cumulative: 0 and 1 run through all the steps below, 2 starts at the test
    // values, and 3 draws the buttons alone.
    if (modus <= 1) {
        const char *e = ACHS_EINHEIT(QM4_nummer, nrAktiveAchse, nrAktA);
        // A string cannot be built from a null pointer, so a missing unit becomes empty. The unit
        // mm gives "[mm/s2]" for the acceleration, a missing one "[/s2]".
        const std::string einheit = e ? e : "";
        SetCtrlVal(panel, P_REGPAR_POS1_EINH, fmt::format("[{}]", einheit));
        SetCtrlVal(panel, P_REGPAR_POS2_EINH, fmt::format("[{}]", einheit));
        SetCtrlVal(panel, P_REGPAR_GESCHW_EINH, fmt::format("[{}{}]", einheit, "/s"));
        SetCtrlVal(panel, P_REGPAR_BESCHL_EINH, fmt::format("[{}{}]", einheit, "/s2"));
        SetCtrlVal(panel, P_REGPAR_VERZOEG_EINH, fmt::format("[{}{}]", einheit, "/s2"));
        SetCtrlVal(panel, P_REGPAR_ACHSE, nrAktA);
        SetCtrlVal(panel, P_REGPAR_REGELPAR,
                   fmt::format("{} ({})", TXT(txtRegeldifferenz),
                               TXT(shownSet ? regelparameter::txtPositiv : regelparameter::txtNegativ)));
        // The gains are shown from the chosen set, whereas the test values exist once per axis and
        // are always shown with index 0.
        for (int c : regelparameter::gainFelder)
            feldZeigen(*feldVon(c), shownSet);
        SetCtrlVal(panel, P_REGPAR_REGDIFF, shownSet);
    }
    if (modus <= 2)
        testwerteZeigen();
    tastenZeigen();
}

// The test values of the dialog's axis, or read-only those of the display
// axis when the axes travel together with its values.
void Regelparameter::testwerteZeigen()
{
    const bool anzeigen = TESTWERTE_ANZEIGEN(testEin, einzeln, QM4_nummer, nrAktA, anzeige.achse);
    // The look is changed only on a transition. Width and position are adjusted relative to their
    // present values, so repeating the step at each refresh would shrink the fields further and
    // further.
    if (int neu = anzeigen ? 1 : 0; neu != sicht) {
        // With a loaded speed field width of 125 the step is 9. Going from 0 to 1 makes a field 9
        // narrower and moves it 9 to the right; going back gives -9 and undoes both. A sicht of -1
        // counts as 0, so the first editable look moves nothing.
        const int einzug = (neu - std::max(sicht, 0)) * ANZEIGE_EINZUG(geschwBreite);
        for (int c : regelparameter::testFelder) {
            SetCtrlAttribute(panel, c, Attr::BackColour,
                             anzeigen ? regelparameter::HELLGRAU : regelparameter::WEISS);
            SetCtrlAttribute(panel, c, Attr::CtrlMode, anzeigen ? MODE_INDICATOR : MODE_HOT);
            int breite = 0, links = 0;
            GetCtrlAttribute(panel, c, Attr::Width, &breite);
            GetCtrlAttribute(panel, c, Attr::Left, &links);
            SetCtrlAttribute(panel, c, Attr::Width, breite - einzug);
            SetCtrlAttribute(panel, c, Attr::Left, links + einzug);
        }
        sicht = neu;
    }
    // The object lives until the function returns, so it spans both the redirected nrAktA and the
    // feldZeigen calls that depend on it. It has to be created before nrAktA is changed.
    AuswahlSicherung sicherung;
    if (anzeigen)
        nrAktA = anzeige.achse;
    for (int c : regelparameter::testFelder)
        feldZeigen(*feldVon(c), 0);
}

void Regelparameter::tastenZeigen()
{
    const TestTasten t = TEST_TASTEN(QM4_nummer, testEin, einzeln);
    // The buttons are set from the members, not the other way round. A press that was refused
    // therefore springs back at the next refresh.
    SetCtrlVal(panel, P_REGPAR_STARTPOS1, start[0]);
    SetCtrlVal(panel, P_REGPAR_STARTPOS2, start[1]);
    SetCtrlVal(panel, P_REGPAR_EINZACHSE, einzeln ? 1 : 0);
    SetCtrlVal(panel, P_REGPAR_TESTFAHREN, testEin ? 1 : 0);
    static constexpr Text3 txtFreigabe = {"F__reigabe", "Ena__ble", "Acti__ver"};
    static constexpr Text3 txtSperren = {"Spe__rren", "Disa__ble", "Désacti__ver"};
    SetCtrlAttribute(panel, P_REGPAR_TESTFAHREN, Attr::Label, TXT(testEin ? txtSperren : txtFreigabe));
    SetCtrlAttribute(panel, P_REGPAR_TESTFAHREN, Attr::Dimmed, t.testGedimmt ? 1 : 0);
    SetCtrlAttribute(panel, P_REGPAR_STARTPOS1, Attr::Dimmed, t.startGedimmt ? 1 : 0);
    SetCtrlAttribute(panel, P_REGPAR_STARTPOS2, Attr::Dimmed, t.startGedimmt ? 1 : 0);
    SetCtrlAttribute(panel, P_REGPAR_EINZACHSE, Attr::Visible, t.einzelSichtbar ? 1 : 0);
    SetCtrlAttribute(panel, P_REGPAR_EINZACHSE, Attr::Dimmed, t.einzelGedimmt ? 1 : 0);
}

bool Regelparameter::commit(int ctrl)
{
    switch (ctrl) {
    case P_REGPAR_REGDIFF:
        GetCtrlVal(panel, P_REGPAR_REGDIFF, &shownSet);
        // shownSet already holds the new choice here, so the comparison is with the set in use
        // until now. Choosing the same set again skips the refresh but still reaches the stop.
        if (shownSet != regParGruppe) {
            // During a travel of the association nrAktA can be the master's axis. Without this
            // step the units and gains shown would be those of that axis.
            nrAktA = dialogAchse;
            QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
            regparAktual(1);
            refresh = true;
        }
        stop(3, nrAktA);
        return true;
    case P_REGPAR_TESTFAHREN:
        testFreigabe();
        break;
    case P_REGPAR_EINZACHSE:
        einzelAchse();
        break;
    case P_REGPAR_STARTPOS1:
    case P_REGPAR_STARTPOS2:
        startPos(ctrl == P_REGPAR_STARTPOS1 ? 0 : 1);
        break;
    default:
        // The move is stopped before the input starts; returning false then leaves the input
        // itself to the frame. nachEingabe follows with its own stop.
        if (const Feld *f = feldVon(ctrl); f && regelparameter::testwert(f->parNr))
            testwertVorher(); // then the frame's numeric input
        return false;
    }
    // The test buttons need no refresh step: their own refresh is done.
    event = 0;
    return true;
}

void Regelparameter::grenzen(const Feld &f, double &min, double &max, int &modus, double &schritt)
{
    double d = 0;
    std::optional<double> dictMin, dictMax;
    // Only a result of 1 counts as a limit found. Otherwise the optional stays empty and
    // TESTWERT_BEREICH uses its own default, so d is never taken over unfilled.
    if (SELECT_PAR_MIN(&d, f.parNr, 0) == 1)
        dictMin = d;
    if (SELECT_PAR_MAX(&d, f.parNr, 0) == 1)
        dictMax = d;
    // For a parameter outside 81 to 85 there is no range, and the frame's limits apply. nrAktA
    // selects the axis whose ramps, speed and stroke limits bound the input.
    if (const auto b = TESTWERT_BEREICH(f.parNr, nrAktA, dictMin, dictMax)) {
        min = b->min;
        max = b->max;
        modus = EINLESEN_SCHRITT;
        schritt = f.schritt;
        return;
    }
    Editierrahmen::grenzen(f, min, max, modus, schritt);
}

void Regelparameter::nachEingabe(const Feld &f)
{
    (void)f;
    stop(3, dialogAchse);
}

void Regelparameter::achsWechsel()
{
    // Starting from the present axis means that a read which delivers nothing counts as no change.
    int neu = dialogAchse;
    GetCtrlVal(panel, P_REGPAR_ACHSE, &neu);
    int alteKarte = -1, neueKarte = -1, neueTeilachse = 0;
    // Both axes must resolve to a card before anything is altered. If one does not, the field goes
    // back to the old number and a running travel is left untouched.
    if (neu == dialogAchse || QM4_NR_ACHS_NR(&alteKarte, nullptr, nullptr, dialogAchse, 0) < 0 ||
        QM4_NR_ACHS_NR(&neueKarte, &neueTeilachse, nullptr, neu, 0) < 0) {
        SetCtrlVal(panel, P_REGPAR_ACHSE, dialogAchse);
        return;
    }
    const int alt = dialogAchse;
    const bool karteNeu = neueKarte != alteKarte;
    bool beendet = false;
    if (testEin) {
        // A chosen position never carries over to the new axis, even when the travel itself stays
        // enabled within the association.
        start = startZuletzt = {};
        if (!VERBUND_BLEIBT(!karteNeu, netzKonfig[std::size_t(alteKarte)], netzKonfig[std::size_t(neueKarte)])) {
            einzeln = testEin = false;
            beendet = true;
        }
    }
    regparAktual(4);
    // The stop comes before nrAktA is switched, because nrAktA still names the axis that was sent
    // off. Mode 1 is used when the test travel ends with the change, mode 0 when it stays enabled.
    if (liveLesen) {
        QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
        stop(beendet ? 1 : 0, nrAktA);
    }
    if (beendet) {
        // The old card leaves the test travel with its own inputs back.
        nrAktA = alt;
        // eingaengeFreigeben works on the card in QM4_nummer, so the old axis has to be selected
        // first. If the selection returns 2, nothing is sent to that card.
        if (ACHSE_ANWAEHLEN() != 2)
            eingaengeFreigeben();
        eingaengeGezwungen = false;
    }
    dialogAchse = nrAktA = neu;
    ACHS_WECHSEL(0);
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    anzeige = ANZEIGE_ACHSE(QM4_nummer);
    // Without a master the display axis falls back to the first axis of the new card, so later
    // code finds a usable axis and card.
    if (anzeige.achse < 0)
        anzeige = {NR_NETZ_ACHSE(QM4_nummer, 0, 0), QM4_nummer};
    if (karteNeu) {
        // A new card starts with set 1, the positive one. Both variables change together, or
        // commit would later take the shown set for a different one.
        shownSet = regParGruppe = 1;
        refresh = true;
        listenBauen();
    }
    regparAktual(1);
    const bool gewaehlt = ACHSE_ANWAEHLEN() != 2;
    dialogKarte = QM4_nummer;
    // The gains go out only when the card has changed and its selection did not return 2. Set 1
    // matches the set chosen above.
    if (karteNeu && gewaehlt) {
        karteGeschrieben();
        WERTE_SENDEN(regelparameter::GRUPPE_E, 1, ' ');
    }
}

// OK and Cancel: the travel stopped, the card out of test mode, every
// digital-input image as it was when the dialog opened.
void Regelparameter::testEnde(int aktualModus)
{
    // Kept because the flag is cleared before the refresh, yet still decides below whether the
    // card has to be taken out of test mode.
    const bool warEin = testEin;
    einzeln = testEin = false;
    start = startZuletzt = {};
    regparAktual(aktualModus);
    stop(3, dialogAchse);
    if (eingaengeGezwungen)
        stop(1, dialogAchse);
    // Resolves the card of the dialog's axis again, since the version and online checks that
    // follow must not use the master's card.
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, dialogAchse, 0);
    if (warEin && onlineFlag[QM4_nummer] == '1' && versionNr[QM4_nummer] > '8')
        HAND_EINRICHTEN_EIN_AUS(0, bilder);
    anDialogachse();
    // Restores the images of all cards at once, including one visited before an axis change. It
    // comes last, after the steps that may still work with the forced image.
    digEin = bilder;
}

void Regelparameter::ok()
{
    testEnde(3);
    // Has to follow testEnde, which puts digEin back. Sent earlier, the images could still hold
    // the forced characters.
    if (versionNr[QM4_nummer] < '9')
        DIGEIN_SENDEN_1(0, PARA_GRP_K_TO_MC, 1);
    okRahmen();
}

void Regelparameter::abbruch()
{
    // Mode 0 moves the focus to Cancel and redraws everything, while OK refreshes only the
    // buttons.
    testEnde(0);
    abbruchRahmen();
}

void REGPAR()
{
    {
        // The inner block destroys the dialog before the global panel handle is cleared.
        Regelparameter dialog;
        dialog.ausfuehren();
    }
    panel_P_REGPAR = 0;
}
