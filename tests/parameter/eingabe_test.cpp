// The dialog input helpers on a real panel with numeric fields.
#include "parameter/EingabeFenster.h"
#include "parameter/Parinfo.h"
#include "parameter/Texte.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "tests/support/Kurzpausen.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

// A dialog's numeric fields: a double with fine decimals, an integer, a
// text and a button.
const char *const eingabePanel = R"({ "panels": [
  { "name": "P_EINGABE", "title": "Eingabe", "width": 300, "height": 200, "controls": [
    { "name": "WERT", "type": "numeric", "data": "double", "precision": 15, "increment": 0.1,
      "min": -1e9, "max": 1e9, "top": 30, "left": 10, "width": 160 },
    { "name": "ZAHL", "type": "numeric", "increment": 1, "min": -100000, "max": 100000,
      "top": 70, "left": 10 },
    { "name": "NAME", "type": "string", "top": 110, "left": 10, "value": "x" },
    { "name": "OK_TASTE", "type": "command", "label": "__OK", "top": 150, "left": 10 } ] },
  { "name": "P_GROSS", "title": "Gross", "width": 200, "height": 400, "controls": [
    { "name": "OBEN", "type": "command", "label": "Oben", "top": 100, "left": 50, "width": 100, "height": 30 },
    { "name": "UNTEN", "type": "numeric", "top": 300, "left": 20 } ] } ] })";

// Loads the first panel of the resource above afresh for each test and looks up its controls by
// name. The input functions run their own event loops, so a test queues its keys and answers first
// and then makes the call that consumes them.
class Eingabe : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sprache = 0;
        // The resource must be registered before LoadPanel can find it under this file name.
        RegisterTestResource("eingabe.uir", eingabePanel);
        panel = LoadPanel(0, "eingabe.uir", 1);
        ASSERT_GT(panel, 0);
        wertCtrl = Ctrl(panel, "WERT");
        zahlCtrl = Ctrl(panel, "ZAHL");
        okCtrl = Ctrl(panel, "OK_TASTE");
        InstallPopup(panel);
    }
    void TearDown() override
    {
        // The language and the wait cursor are global, so they are put back here for the tests
        // that follow.
        sprache = 0;
        SetWaitCursor(0);
        UiTest::TearDown();
    }
    // The texts of the message windows shown, in order.
    static std::vector<std::string> meldungen()
    {
        std::vector<std::string> t;
        for (const ShownWindow &w : ShownWindows()) {
            // Only windows of kind 0 are collected, and each is expected to carry icon 3; windows
            // of other kinds are passed over.
            if (w.kind == 0) {
                EXPECT_EQ(w.icon, 3) << w.text;
                t.push_back(w.text);
            }
        }
        return t;
    }
    // Holds the arrow key on the active field: one press every second
    // poll, as a user's key repeat is slower than the polls; notes the
    // increment the field had before each press.
    void pfeilHalten(int anzahl, std::vector<double> &inkremente)
    {
        // Acts on whichever field is active when a step runs, so the caller must activate the
        // field first. The steps keep a reference to inkremente, which therefore has to outlive
        // the input call that plays them.
        std::vector<Answer> a;
        for (int i = 0; i < anzahl; ++i) {
            a.push_back(Do([&inkremente](int p) {
                double inc = 0;
                GetCtrlAttribute(p, GetActiveCtrl(p), Attr::Increment, &inc);
                inkremente.push_back(inc);
                EXPECT_TRUE(KeyOn(p, "Up"));
            }));
            // The empty step uses up one poll and so creates the gap between two presses.
            a.push_back(Do([](int) {}));
        }
        ScriptAnswers(a);
    }
    static int intWert(int panel, int ctrl)
    {
        int v = -99999;
        GetCtrlVal(panel, ctrl, &v);
        return v;
    }
    int panel = 0, wertCtrl = 0, zahlCtrl = 0, okCtrl = 0;
};

// One row of the range test. With modus 1 the value is rounded to a multiple of schritt; with
// modus 0 schritt is ignored, as the two rows with 1.234 show. ausserhalb says whether the entry
// itself broke a limit, not whether rounding changed it.
struct DoubleFall {
    double eingabe, min, max;
    int modus;
    double schritt;
    double ergebnis;
    int ausserhalb;
    std::vector<std::string> meldungen;
};

TEST_F(Eingabe, DoubleFieldRangeAndRounding)
{
    const std::string bereich10 = "Einstellbereich: 0.000000 ... 10.000000";
    const std::string hinweis = "Bitte setzen Sie die Grenzwerte im Menü\n'Parameter Antrieb Begrenzungen'";
    // The rows for 0.96 and 0.97 both end at 0.9, because rounding to 1.0 would pass the limit of
    // 0.96, yet only 0.97 is reported as outside. For 949.99 the nearest multiple of 0.9 is 1056 *
    // 0.9 = 950.4, above 950, so 1055 * 0.9 = 949.5 is taken. When both limits are equal, a second
    // message with a hint follows the range message.
    const DoubleFall faelle[] = {
        {10 + 1e-11, 0, 10, 0, 0, 10 + 1e-11, 0, {}}, // within the tolerance
        {10 + 1e-9, 0, 10, 0, 0, 10, 1, {bereich10}},
        {-5, 0, 10, 1, 0.01, 0, 1, {bereich10}},
        {3, 2.5, 2.5, 0, 0, 2.5, 1, {"Einstellbereich: 2.500000 ... 2.500000", hinweis}},
        {1.234, 0, 10, 1, 0.01, 1.23, 0, {}},
        {1.234, 0, 10, 0, 0.01, 1.234, 0, {}},
        // Rounding to the step must not carry a value over a limit off the
        // grid: it becomes the nearest multiple of the step inside.
        {0.96, 0, 0.96, 1, 0.1, 0.9, 0, {}},
        {0.97, 0, 0.96, 1, 0.1, 0.9, 1, {"Einstellbereich: 0.000000 ... 0.960000"}},
        {-0.97, -0.96, 0, 1, 0.1, -0.9, 1, {"Einstellbereich: -0.960000 ... 0.000000"}},
        {0.04, 0.03, 10, 1, 0.1, 0.1, 0, {}},
        // No multiple inside: the limit crossed.
        {0.96, 0.95, 0.96, 1, 0.1, 0.96, 0, {}},
        // A limit on the grid stays itself.
        {949.99, 0, 950, 1, 0.9, 949.5, 0, {}},
        {1800, 0, 1800, 1, 0.9, 1800, 0, {}},
    };
    for (const DoubleFall &f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << f.eingabe << " in " << f.min << ".." << f.max << " mode " << f.modus);
        ClearShownWindows();
        // The focus starts on OK, so finding it on the value field afterwards shows that the call
        // moved it there. This must happen only for an entry outside the limits.
        SetActiveCtrl(panel, okCtrl);
        SetCtrlVal(panel, wertCtrl, f.eingabe);
        // Queues one closing answer for each expected message. The check on PendingAnswers at the
        // end of the row fails if fewer windows appeared than expected.
        std::vector<Answer> ok(f.meldungen.size(), Answer("TASTE_NEIN"));
        ScriptAnswers(ok);
        int ausserhalb = -1;
        const double wert =
            PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, f.min, f.max, f.modus, f.schritt);
        EXPECT_DOUBLE_EQ(wert, f.ergebnis);
        double imFeld = 0;
        GetCtrlVal(panel, wertCtrl, &imFeld);
        EXPECT_DOUBLE_EQ(imFeld, f.ergebnis);
        EXPECT_EQ(ausserhalb, f.ausserhalb);
        EXPECT_EQ(meldungen(), f.meldungen);
        EXPECT_EQ(GetActiveCtrl(panel), f.ausserhalb ? wertCtrl : okCtrl) << "the field is active again";
        EXPECT_EQ(PendingAnswers(), 0);
    }
}

TEST_F(Eingabe, RangeMessagesInEnglishAndFrench)
{
    const std::vector<std::vector<std::string>> erwartet = {
        {"Setting range: 1.000000 ... 1.000000", "Please set limits in menu 'Drive Parameters limits'"},
        {"Plage de réglage: 1.000000 ... 1.000000",
         "Veuillez introduire la gamme des paramètres de commande\nsous 'Paramètres de commande - limites'"},
        {"Plage de réglage: 1 - 1",
         "Veuillez introduire la gamme des paramètres de commande\nsous 'Paramètres_Commande_Limites'"},
    };
    // Case 0 is the double field in English, case 1 the same field in French and case 2 the
    // integer field in French. The integer messages differ in the range format and in the wording
    // of the hint.
    for (int fall = 0; fall < 3; ++fall) {
        sprache = fall == 0 ? 1 : 2;
        ClearShownWindows();
        // Equal limits bring up two windows in a row. The first is closed by its button, the
        // second by Escape, so both ways out are covered.
        ScriptAnswers({"TASTE_NEIN", PressKey("Escape").On("P_FRAGE_I")});
        int ausserhalb = 0;
        if (fall < 2) {
            SetCtrlVal(panel, wertCtrl, 0.0);
            EXPECT_EQ(PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, 1, 1, 0, 0), 1.0);
        } else {
            SetCtrlVal(panel, zahlCtrl, 0);
            EXPECT_EQ(INTEGER_EINLESEN(panel, zahlCtrl, &ausserhalb, 1, 1, 1, 0), 1);
        }
        EXPECT_EQ(meldungen(), erwartet[std::size_t(fall)]);
        EXPECT_EQ(ShownWindows().front().title,
                  sprache == 1 ? "VEXO QM4/QM5 Message" : "VEXO QM4/QM5 Information");
    }
}

TEST_F(Eingabe, DitherFrequencySnapsAndSetsTheIncrement)
{
    const std::array<std::array<double, 3>, 4> faelle = {
        {{64.9, 60, 11}, {225, 250, 50}, {29.99, 20, 20}, {118, 125, 15}}};
    for (const auto &[f, wert, inkrement] : faelle) {
        SetCtrlVal(panel, wertCtrl, f);
        int ausserhalb = -1;
        // Mode 2 ignores the step of 0 and snaps to the frequency grid instead: 64.9 becomes 60,
        // and the field's arrow increment is set to 11 to match.
        EXPECT_EQ(PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, 20, 250, 2, 0), wert) << f;
        EXPECT_EQ(ausserhalb, 0);
        double inc = 0;
        GetCtrlAttribute(panel, wertCtrl, Attr::Increment, &inc);
        EXPECT_EQ(inc, inkrement) << f;
    }
}

TEST_F(Eingabe, HeldArrowSpeedsUpTenfoldEveryFiftyOneChanges)
{
    // Each press must come within the field's 0.1 s rest, which a loaded
    // machine may exceed between two scripted steps: the rest is stretched.
    const LangsameUhr uhr(0.1 / TESTFRIST_FAKTOR);
    SetCtrlVal(panel, wertCtrl, 0.0);
    SetActiveCtrl(panel, wertCtrl);
    std::vector<double> inkremente;
    // Presses 0 to 50 are made at 0.1, presses 51 to 101 at 1.0 and the last eight at 10.0. That
    // adds up to 5.1 + 51 + 80 = 136.1, the value checked below.
    pfeilHalten(110, inkremente);
    int ausserhalb = -1;
    const double wert = PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, -1e6, 1e6, 0, 0);
    ASSERT_EQ(inkremente.size(), 110u);
    EXPECT_DOUBLE_EQ(inkremente[0], 0.1);
    EXPECT_DOUBLE_EQ(inkremente[50], 0.1);
    EXPECT_DOUBLE_EQ(inkremente[51], 1.0);
    EXPECT_DOUBLE_EQ(inkremente[101], 1.0);
    EXPECT_DOUBLE_EQ(inkremente[102], 10.0);
    EXPECT_NEAR(wert, 51 * 0.1 + 51 * 1.0 + 8 * 10.0, 1e-9);
    double inc = 0;
    GetCtrlAttribute(panel, wertCtrl, Attr::Increment, &inc);
    EXPECT_DOUBLE_EQ(inc, 0.1) << "the increment on entry is back";
}

// The rest after the last change waits for its due time, the window's
// events still taken: it ends when due in the loop's clock (slowed, so
// that a loaded machine's delays shrink in it), without spinning, and the
// polls after it are paced again.
TEST_F(Eingabe, TheRestEndsWhenDueWithoutSpinning)
{
    SetCtrlVal(panel, wertCtrl, 3.0);
    SetActiveCtrl(panel, wertCtrl);
    int ausserhalb = -1;
    // Counts the paced polls so far. The rest's own polls must not add to this number, which is
    // checked once the call has returned.
    const unsigned long vorher = PacedPolls();
    {
        // The slowed clock lives only in this block, so the polls checked afterwards run at normal
        // speed. Both Timer readings are taken inside it, so the duration is measured in the same
        // slowed time as the rest.
        const LangsameUhr uhr(0.1 / TESTFRIST_FAKTOR);
        const unsigned long gelesen = ClockReads();
        const double beginn = Timer();
        EXPECT_DOUBLE_EQ(PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, 0, 10, 0, 0), 3.0);
        const double dauer = Timer() - beginn;
        EXPECT_GE(dauer, 0.1) << "the whole rest";
        EXPECT_LT(dauer, 0.12) << "the rest ends when due";
        // A loop that polled without waiting would read the clock far more often than this during
        // the rest.
        EXPECT_LT(ClockReads() - gelesen, 100u) << "the loop waits, it does not spin";
    }
    EXPECT_EQ(PacedPolls(), vorher);
    int p = 0, c = 0;
    EXPECT_TRUE(
        WARTEN_BIS([&] { return GetUserEvent(0, &p, &c) == EV_NONE && PacedPolls() > vorher; }, 5, [] {}))
        << "outside the rest the polls are paced again";
}

// A loop a timer opens during the rest (a message of the status poll) is
// paced as any other: only the rest's own polls wait for its due time.
TEST_F(Eingabe, ALoopOpenedDuringTheRestIsPaced)
{
    SetCtrlVal(panel, wertCtrl, 3.0);
    SetActiveCtrl(panel, wertCtrl);
    bool gelaufen = false, getaktet = false;
    // A timer of 0 ms fires as soon as events are handled, which first happens inside the input
    // call below. The lambda then runs its own loop while the field is still resting.
    QTimer::singleShot(0, qApp, [&] {
        gelaufen = true;
        const unsigned long vorher = PacedPolls();
        int p = 0, c = 0;
        getaktet =
            WARTEN_BIS([&] { return GetUserEvent(0, &p, &c) == EV_NONE && PacedPolls() > vorher; }, 5, [] {});
    });
    int ausserhalb = -1;
    EXPECT_DOUBLE_EQ(PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, 0, 10, 0, 0), 3.0);
    // Checked separately, because getaktet would also be false if the timer had never fired.
    EXPECT_TRUE(gelaufen);
    EXPECT_TRUE(getaktet) << "the loop opened meanwhile is paced";
}

// A click on OK while the field rests is kept for an editing dialog,
// and dropped (as the field's own commits always are) for anyone else.
TEST_F(Eingabe, ClickWhileTheFieldRestsIsKeptForTheDialog)
{
    for (int halten : {1, 0}) {
        SCOPED_TRACE(halten);
        // The queue of kept events is global, so leftovers from an earlier pass are removed before
        // counting.
        gehalteneEreignisse().clear();
        ereignisseHalten = halten;
        SetCtrlVal(panel, wertCtrl, 2.0);
        SetActiveCtrl(panel, wertCtrl);
        ScriptAnswers({Do([this](int p) {
            // Both happen in one step: the arrow changes 2.0 to 2.1 and starts the rest, and OK is
            // clicked before that rest is over.
            EXPECT_TRUE(KeyOn(p, "Up"));
            EXPECT_EQ(UserCommit(p, okCtrl), 1);
        })});
        int ausserhalb = -1;
        EXPECT_NEAR(PARAMETER_EINLESEN(panel, wertCtrl, &ausserhalb, 0, 10, 0, 0), 2.1, 1e-9);
        int p = 0, c = 0;
        if (halten) {
            EXPECT_EQ(GEHALTENES_EREIGNIS(&p, &c), EV_COMMIT);
            EXPECT_EQ(p, panel);
            EXPECT_EQ(c, okCtrl);
        }
        // With halten 1 the click on OK has just been taken out, so a second event could only be
        // the field's own commit. With halten 0 nothing may have been kept at all.
        EXPECT_EQ(GEHALTENES_EREIGNIS(&p, &c), EV_NONE) << "the field's own commit is not kept";
    }
    // Keeping events is a global switch, so it is turned off again for the tests that follow.
    ereignisseHalten = 0;
}

TEST_F(Eingabe, IntegerFieldHeldAndClamped)
{
    SetCtrlVal(panel, zahlCtrl, 0);
    SetActiveCtrl(panel, zahlCtrl);
    std::vector<double> inkremente;
    // Sixty presses make 51 steps of 1 and 9 steps of 10, so the field ends at 141. Afterwards the
    // increment must be back at 1.
    pfeilHalten(60, inkremente);
    int ausserhalb = -1;
    // Held with the slow rest: each of the 60 repeats must come within the
    // rest, and 0.05 s is missed now and then on a loaded machine.
    EXPECT_EQ(INTEGER_EINLESEN(panel, zahlCtrl, &ausserhalb, 0, 1000, 0, 1), 51 + 9 * 10);
    EXPECT_EQ(ausserhalb, 0);
    EXPECT_EQ(CtrlInt(panel, zahlCtrl, Attr::Increment), 1);

    // Out of range: clamped and the field made active, with or without the message.
    for (int melden : {0, 1}) {
        ClearShownWindows();
        SetActiveCtrl(panel, okCtrl);
        SetCtrlVal(panel, zahlCtrl, -3);
        // An answer is queued only when a message is expected. Without the message it would stay
        // in the script for a later window.
        if (melden) {
            ScriptAnswers({"TASTE_NEIN"});
        }
        EXPECT_EQ(INTEGER_EINLESEN(panel, zahlCtrl, &ausserhalb, 0, 10, melden, 0), 0);
        EXPECT_EQ(ausserhalb, 1);
        EXPECT_EQ(GetActiveCtrl(panel), zahlCtrl);
        EXPECT_EQ(meldungen(),
                  melden ? std::vector<std::string>{"Einstellbereich: 0 - 10"} : std::vector<std::string>{});
    }
    // The upper limit works like the lower one: 11 comes back as 10, and the field itself is
    // rewritten to match.
    SetCtrlVal(panel, zahlCtrl, 11);
    EXPECT_EQ(INTEGER_EINLESEN(panel, zahlCtrl, &ausserhalb, 0, 10, 0, 0), 10);
    int imFeld = 0;
    GetCtrlVal(panel, zahlCtrl, &imFeld);
    EXPECT_EQ(imFeld, 10);

    // The slow field waits half a second for the value to rest.
    const double start = Timer();
    // The field already holds a valid 10, so no message or correction adds to the time measured;
    // what remains is the rest.
    INTEGER_EINLESEN(panel, zahlCtrl, &ausserhalb, 0, 10, 0, 1);
    EXPECT_GE(Timer() - start, 0.5);
}

TEST_F(Eingabe, AcceleratedIntegerField)
{
    // The last argument 1 starts the acceleration over with an increment of 1. No field is needed
    // for that, so panel and control are 0.
    EXPECT_EQ(INT_FELD_EINLESEN(0, 0, 1, 100, 1), 1);
    EXPECT_EQ(intFeldInkrement, 1);
    EXPECT_EQ(INT_FELD_EINLESEN(panel, zahlCtrl, 1, 100, 0), 1);
    EXPECT_EQ(intFeldInkrement, 1) << "not yet 2 s of steady use";
    // Every further 2 s of steady use: tenfold, up to the maximum.
    for (int erwartet : {10, 100, 100}) {
        // Moving the start of the phase back by 2.1 s replaces a real wait. Each round then
        // multiplies the increment by ten until it reaches the given maximum of 100, where the
        // third round leaves it.
        intFeldPhasenStart = Timer() - 2.1;
        INT_FELD_EINLESEN(panel, zahlCtrl, 1, 100, 0);
        EXPECT_EQ(intFeldInkrement, erwartet);
        EXPECT_EQ(CtrlInt(panel, zahlCtrl, Attr::Increment), erwartet);
    }
    // A pause of more than a second starts slow again.
    intFeldLetzterAufruf = Timer() - 1.1;
    // The last call was moved 1.1 s into the past above, so this one counts as following a pause
    // and drops the increment from 100 to 1.
    INT_FELD_EINLESEN(panel, zahlCtrl, 1, 100, 0);
    EXPECT_EQ(intFeldInkrement, 1);
    EXPECT_EQ(CtrlInt(panel, zahlCtrl, Attr::Increment), 1);
}

TEST(Frequenzraster, CellsAndIncrements)
{
    struct Fall {
        double f, wert, inkrement;
    };
    // Each cell includes its lower bound: 29.99 still gives 20, while 30 gives 40. The increments
    // are chosen so that one arrow press from a grid value lands in the neighbouring cell. From 60
    // a step of 10 down would reach 50 and snap back to 60, whereas 11 reaches 49 and gives 40;
    // upwards, 71 gives 70.
    const Fall faelle[] = {
        {-5, 20, 20},   {29.99, 20, 20},  {30, 40, 20},     {49.9, 40, 20}, {50, 60, 11},
        {64.9, 60, 11}, {65, 70, 10},     {75, 80, 10},     {85, 90, 10},   {95, 100, 10},
        {105, 110, 10}, {117.9, 110, 10}, {118, 125, 15},   {133, 140, 15}, {152.9, 140, 15},
        {153, 165, 25}, {188, 200, 35},   {224.9, 200, 35}, {225, 250, 50}, {1e9, 250, 50},
    };
    for (const Fall &f : faelle) {
        double inkrement = -1;
        EXPECT_EQ(FREQUENZ_RUNDEN(f.f, &inkrement), f.wert) << f.f;
        EXPECT_EQ(inkrement, f.inkrement) << f.f;
        EXPECT_EQ(FREQUENZ_SCHRITT(f.f), f.inkrement) << f.f;
    }
    // The increment pointer may be null when only the rounded frequency is wanted.
    EXPECT_EQ(FREQUENZ_RUNDEN(70, nullptr), 70);
}

TEST_F(Eingabe, FieldsSavedForCancelAndPutBack)
{
    const int nameCtrl = Ctrl(panel, "NAME");
    const std::array<int, 3> felder = {wertCtrl, zahlCtrl, nameCtrl};
    const std::array<int, 3> arten = {TYP_DOUBLE, TYP_INT, TYP_TEXT};
    std::array<ParWert, 3> sicherung;
    // The text row starts with values other than 0, so the later check shows that the backup
    // clears this row instead of skipping it.
    sicherung[2] = {9.5, 9};
    SetCtrlVal(panel, wertCtrl, 1.25);
    SetCtrlVal(panel, zahlCtrl, 7);
    // A control of -1 means the whole table; a control id picks out its own row only.
    EXPECT_EQ(BACKUP_EINGABE(panel, -1, sicherung, felder, arten, 3), 0);
    EXPECT_EQ(sicherung[0].d, 1.25);
    EXPECT_EQ(sicherung[1].i, 7);
    EXPECT_EQ(sicherung[2].i, 0) << "other kinds save nothing";

    SetCtrlVal(panel, wertCtrl, 5.5);
    SetCtrlVal(panel, zahlCtrl, 8);
    SetCtrlVal(panel, nameCtrl, "neu");
    // All three fields have been changed by now, so putting back one of them shows that the others
    // keep their new contents.
    EXPECT_EQ(FELD_RUECKSETZEN(panel, zahlCtrl, sicherung, felder, arten, 3), 0);
    EXPECT_EQ(intWert(panel, zahlCtrl), 7);
    double d = 0;
    GetCtrlVal(panel, wertCtrl, &d);
    EXPECT_EQ(d, 5.5) << "only the field asked for";
    EXPECT_EQ(FELD_RUECKSETZEN(panel, -1, sicherung, felder, arten, 3), 0);
    GetCtrlVal(panel, wertCtrl, &d);
    EXPECT_EQ(d, 1.25);
    EXPECT_EQ(CtrlText(panel, nameCtrl), "neu") << "text fields are not put back";

    // A single field saved anew.
    SetCtrlVal(panel, wertCtrl, 2.0);
    SetCtrlVal(panel, zahlCtrl, 3);
    EXPECT_EQ(BACKUP_EINGABE(panel, wertCtrl, sicherung, felder, arten, 3), 0);
    EXPECT_EQ(sicherung[0].d, 2.0);
    EXPECT_EQ(sicherung[1].i, 7);
}

TEST_F(Eingabe, FailingFieldStopsTheBackup)
{
    // Control 999 does not exist on the panel, and it stands in the middle so that one valid row
    // comes before the failure and one after it.
    const std::array<int, 3> felder = {wertCtrl, 999, zahlCtrl};
    const std::array<int, 3> arten = {TYP_DOUBLE, TYP_INT, TYP_INT};
    std::array<ParWert, 3> sicherung{};
    SetCtrlVal(panel, zahlCtrl, 4);
    EXPECT_EQ(BACKUP_EINGABE(panel, -1, sicherung, felder, arten, 3), UI_ERR_CONTROL);
    EXPECT_EQ(sicherung[2].i, 0) << "the rows after the failure stay";
    EXPECT_EQ(FELD_RUECKSETZEN(panel, -1, sicherung, felder, arten, 3), UI_ERR_CONTROL);
    // The restore stops at the bad row as well. Had it gone on, the field would hold the 0 from
    // the backup instead of 4.
    EXPECT_EQ(intWert(panel, zahlCtrl), 4);
    // A count beyond the tables reads only what they hold.
    EXPECT_EQ(BACKUP_EINGABE(panel, zahlCtrl, sicherung, felder, arten, 50), 0);
    // Only the row of zahlCtrl was asked for, so the bad row 1 is passed over and the call
    // succeeds.
    EXPECT_EQ(sicherung[2].i, 4);
}

TEST_F(Eingabe, ActiveControlAndFieldIndex)
{
    const std::array<int, 2> felder = {wertCtrl, zahlCtrl};
    EXPECT_EQ(FELD_INDEX(panel, zahlCtrl, felder, 2), 1);
    EXPECT_EQ(FELD_INDEX(panel, okCtrl, felder, 2), -1);
    // With a count of 1 only the first entry is searched, so the field in second place is not
    // found.
    EXPECT_EQ(FELD_INDEX(panel, zahlCtrl, felder, 1), -1);
    int aktiv = 0;
    SetActiveCtrl(panel, wertCtrl);
    // The result is 1 if the active control is the one passed in, -1 if it is another field of the
    // list and 0 if it is neither. In each case the active control is written to aktiv.
    EXPECT_EQ(TEST_ACTIVE_CTRL(panel, felder, wertCtrl, &aktiv, 2), 1) << "ctrl first, even though listed";
    EXPECT_EQ(aktiv, wertCtrl);
    EXPECT_EQ(TEST_ACTIVE_CTRL(panel, felder, zahlCtrl, &aktiv, 2), -1);
    SetActiveCtrl(panel, okCtrl);
    EXPECT_EQ(TEST_ACTIVE_CTRL(panel, felder, zahlCtrl, &aktiv, 2), 0);
    EXPECT_EQ(aktiv, okCtrl);
}

TEST_F(Eingabe, WaitCursor)
{
    SANDUHR(1);
    EXPECT_EQ(GetWaitCursorState(), 1);
    // Switching on twice and off once must leave the cursor off: the state is a switch, not a
    // counter.
    SANDUHR(1);
    EXPECT_EQ(GetWaitCursorState(), 1);
    SANDUHR(0);
    EXPECT_EQ(GetWaitCursorState(), 0);
}

// The input of one case, followed by the size expected after scaling, the size left after cutting
// to the screen, and the scroll bars: 0 for none, 2 for vertical and 3 for both.
struct MassFall {
    int hoehe, breite, minProzent, seitenVerhaeltnis;
    bool skaliert;
    int skaliertHoehe, skaliertBreite, endHoehe, endBreite, balken;
};

TEST(Fenstermass, FitsThePanelToTheScreen)
{
    const ScreenSize bildschirm{1600, 1000};
    // In the second row 90 % of 1200 is 1080, still above 900, so the window is cut to 900 and
    // gets a vertical bar. With the aspect kept, the width follows: 800 becomes 720 on scaling and
    // 720 * 900 / 1080 = 600 on cutting. For a width of 2000 the 60 % floor would allow 1200, but
    // 1440 already fits, so scaling stops there.
    const MassFall faelle[] = {
        {1200, 800, 60, 0, true, 900, 800, 900, 800, 0},
        {1200, 800, 90, 0, true, 1080, 800, 900, 800, 2},
        {1200, 800, 100, 0, true, 1200, 800, 900, 800, 2},
        {1200, 800, 60, 1, true, 900, 600, 900, 600, 0},     // the width along
        {1200, 800, 90, 1, true, 1080, 720, 900, 600, 3},    // bars on both sides
        {960, 1580, 100, 0, false, 960, 1580, 900, 1520, 3}, // only the last steps
        {500, 2000, 60, 0, true, 500, 1440, 500, 1440, 0},   // the width first
        {400, 300, 60, 0, false, 400, 300, 400, 300, 0},
    };
    for (const MassFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.hoehe << "x" << f.breite << " min " << f.minProzent << " aspect "
                                        << f.seitenVerhaeltnis);
        const FensterMass m = FENSTER_MASS(bildschirm, f.hoehe, f.breite, f.minProzent, f.seitenVerhaeltnis);
        EXPECT_EQ(m.skaliert, f.skaliert);
        EXPECT_EQ(m.skaliertHoehe, f.skaliertHoehe);
        EXPECT_EQ(m.skaliertBreite, f.skaliertBreite);
        EXPECT_EQ(m.hoehe, f.endHoehe);
        EXPECT_EQ(m.breite, f.endBreite);
        EXPECT_EQ(m.rollbalken, f.balken);
    }
}

// A panel twice the screen's height: scaled with its controls to 60 %,
// then cut down with a vertical scroll bar over the scaled drawing area.
TEST_F(Eingabe, PanelFittedToTheRealScreen)
{
    const ScreenSize s = GetScreenSize();
    ASSERT_GT(s.height, 0);
    const int gross = LoadPanel(0, "eingabe.uir", 2);
    ASSERT_GT(gross, 0);
    // The height is derived from the actual screen, so the panel is too tall on any machine the
    // test runs on.
    SetPanelAttribute(gross, Attr::Height, 2 * s.height);
    const int oben = Ctrl(gross, "OBEN");
    EXPECT_EQ(FENSTER_GROESSE(gross, 60, -1, -1, 0), 0);
    // The expected sizes come from the same calculation for this screen, with P_GROSS's width of
    // 200, so no fixed pixel height is assumed.
    const FensterMass m = FENSTER_MASS(s, 2 * s.height, 200, 60, 0);
    ASSERT_TRUE(m.skaliert);
    EXPECT_EQ(m.rollbalken, 2);
    int hoehe = 0, breite = 0, balken = -1, skalieren = -1;
    GetPanelAttribute(gross, Attr::Height, &hoehe);
    GetPanelAttribute(gross, Attr::Width, &breite);
    GetPanelAttribute(gross, Attr::ScrollBars, &balken);
    GetPanelAttribute(gross, Attr::ScaleCtrls, &skalieren);
    EXPECT_EQ(hoehe, m.hoehe);
    EXPECT_EQ(breite, 200);
    EXPECT_EQ(balken, 2);
    EXPECT_EQ(skalieren, 0) << "the panel's own setting is back";
    // At 60 % the top moves from 100 to 60 and the height shrinks from 30 to 18. The left edge
    // stays at 50 because the width was not scaled.
    EXPECT_EQ(CtrlInt(gross, oben, Attr::Top), 60) << "moved with the first scaling only";
    EXPECT_EQ(CtrlInt(gross, oben, Attr::Height), 18);
    EXPECT_EQ(CtrlInt(gross, oben, Attr::Left), 50);
    // The widget keeps the scaled height, 1.2 times the screen's, while the window shows only part
    // of it.
    EXPECT_EQ(PanelWidget(gross)->height(), m.skaliertHoehe) << "the drawing area scrolls";
    EXPECT_EQ(SetPanelAttribute(gross, Attr::ScrollBars, 4), UI_ERR_VALUE);
    SetPanelAttribute(gross, Attr::ScrollBars, 0);
    EXPECT_EQ(PanelWidget(gross)->height(), m.hoehe) << "without bars the drawing area is the window's";
    EXPECT_FALSE(PanelWidget(gross)->isHidden());

    // Not too large for the screen: nothing changes but the place.
    const int klein = LoadPanel(0, "eingabe.uir", 1);
    // At 300 by 200 the panel already fits, so even a floor of 100 % leads to neither scaling nor
    // scroll bars.
    EXPECT_EQ(FENSTER_GROESSE(klein, 100, -1, -1, 0), 0);
    EXPECT_EQ(CtrlInt(klein, Ctrl(klein, "WERT"), Attr::Top), 30);
    GetPanelAttribute(klein, Attr::ScrollBars, &balken);
    EXPECT_EQ(balken, 0);
    // An invalid panel handle is answered with -1.
    EXPECT_EQ(FENSTER_GROESSE(-5, 100, -1, -1, 0), -1);
}

} // namespace
