// The window-and-event layer on a test resource: loading and ids, values
// and items, the commit queue and callbacks, the popup rule, shortcuts,
// focus, copies, menus, timers and the loops.
#include "platform/Trace.h"
#include "platform/Ui.h"
#include "platform/UiEmbedded.h"
#include "platform/UiKeys.h"
#include "platform/Zeit.h"
#include "resources/hilfe.h"
#include "resources/main.h"
#include "resources/meldung.h"
#include "tests/support/UiHarness.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace uitest;

namespace
{

// Panels are numbered by sorted name: B_ZWEI is 2 although it comes first.
const char *const testUir = R"({
  "panels": [
    { "name": "B_ZWEI", "title": "Zwei", "width": 300, "height": 200, "controls": [
        { "name": "OK", "type": "command", "label": "__OK", "top": 150, "left": 20 },
        { "name": "ESC", "type": "command", "label": "", "top": 500, "left": 10, "shortcut": "Escape" } ] },
    { "name": "A_EINS", "title": "Eins", "width": 400, "height": 300, "menubar": "LEISTE",
      "closeCtrl": "ENDE", "controls": [
        { "name": "ZAHL", "type": "numeric", "label": "Zahl", "top": 30, "left": 10, "min": 0, "max": 100, "value": 5 },
        { "name": "WERT", "type": "numeric", "data": "double", "precision": 3, "top": 60, "left": 10, "value": 1.5 },
        { "name": "NAME", "type": "string", "top": 90, "left": 10, "value": "abc" },
        { "name": "NOTIZ", "type": "textmsg", "text": "Hallo", "top": 120, "left": 10, "sizeToText": true },
        { "name": "RING", "type": "ring", "top": 150, "left": 10,
          "items": [ { "label": "eins", "value": 1 }, { "label": "zwei", "value": 2 } ] },
        { "name": "LISTE", "type": "list", "data": "string", "top": 180, "left": 10, "checkMode": true },
        { "name": "BOX", "type": "textbox", "top": 200, "left": 200 },
        { "name": "ENDE", "type": "command", "label": "__Ende", "top": 250, "left": 10 },
        { "name": "GRAU", "type": "command", "label": "Grau", "top": 250, "left": 110, "dimmed": true },
        { "name": "WEG", "type": "command", "label": "Weg", "top": 250, "left": 210, "visible": false },
        { "name": "TAKT", "type": "timer", "interval": 0.02, "enabled": false },
        { "name": "KASTEN", "type": "checkbox", "label": "Kasten", "top": 280, "left": 10 } ] }
  ],
  "menubars": [
    { "name": "LEISTE", "menus": [
        { "name": "DATEI", "label": "__Datei", "items": [
            { "name": "NEU", "label": "__Neu" },
            { "separator": true },
            { "name": "ANTRIEB", "label": "__Antrieb", "submenu": [ { "name": "EINS", "label": "Eins" } ] },
            { "name": "ENDE", "label": "__Beenden" } ] },
        { "name": "HILFE", "label": "__Hilfe", "items": [ { "name": "INFO", "label": "__Info" } ] } ] }
  ]
})";

// Fixture for the panel tests: each test starts with its own freshly loaded A_EINS. B_ZWEI is left
// to the tests that need a second window.
class UiLayer : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterTestResource("test.uir", testUir);
        eins = LoadPanel(0, "test.uir", 1);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use eins
        // without checking it again.
        ASSERT_GT(eins, 0);
    }
    // Handle of the loaded A_EINS. A test that discards this panel itself sets it back to 0.
    int eins = 0;
    // Looks a control up by its resource name, so the tests do not depend on the numbers given out
    // at loading.
    int C(const char *name) { return Ctrl(eins, name); }
};

// What RecordCallback saw, in the order it came. It is handed over as the callback's data pointer,
// so it has to live as long as events can reach the control.
struct Recorder {
    std::vector<std::pair<int, int>> events; // (control, event)
    int swallow = 0;
};

// Notes each event but returns the swallow value for commits only. Focus and key events are
// recorded and then passed on, which the Tab test relies on.
int RecordCallback(int, int control, int event, void *data, int, int)
{
    auto *r = static_cast<Recorder *>(data);
    r->events.emplace_back(control, event);
    return event == EV_COMMIT ? r->swallow : 0;
}

// Pins the generated constants to hand-written numbers. Panels count from 1 by sorted name,
// controls from 2 in the order of the resource, so HIDDEN_3 can be 5 while HIDDEN_2 is 6. Control
// numbers start again in each panel, which is why several constants here are 2.
TEST(UiResources, GeneratedIdsFollowTheResourceRule)
{
    const std::pair<int, int> ids[] = {
        {P_AUSWAHL, 3},
        {P_FEHLER, 4},
        {P_FRAGE, 5},
        {P_FRAGE_I, 6},
        {P_FUNKTION, 7},
        {P_INKONS, 8},
        {P_NETZ_ON, 9},
        {P_NEUTRAL, 10},
        {P_WARNUNG, 11},
        {P_AUSWAHL_OK_TASTE, 2},
        {P_AUSWAHL_ABBR_TASTE, 3},
        {P_AUSWAHL_PFEIL_AUF, 4},
        {P_AUSWAHL_PFEIL_AB, 5},
        {P_AUSWAHL_ENTER, 6},
        {P_AUSWAHL_ESCAPE, 7},
        {P_AUSWAHL_AUSWAHL, 8},
        {P_AUSWAHL_TXT_MSG, 9},
        {P_FEHLER_TASTE_JA, 2},
        {P_FEHLER_TASTE_NEIN, 3},
        {P_FEHLER_TASTE_ABBR, 4},
        {P_FEHLER_TASTE_ESC, 5},
        {P_FEHLER_TEXTMSG, 6},
        {P_FEHLER_PICTURE, 7},
        {P_NEUTRAL_TEXTMSG, 6},
        {P_INKONS_TASTE_SCHLIESSEN, 2},
        {P_INKONS_TASTE_ESC, 3},
        {P_INKONS_TEXTMSG, 4},
        {P_INKONS_PICTURE, 5},
        {P_INFO, 5},
        {P_STATUS, 8},
        {P_STATUS_PROZENT, 2},
        {P_STATUS_ABBR, 3},
        {P_STATUS_TEXTMSG, 4},
        {P_ACHSID, 1},
        {P_BUSINFO, 2},
        {P_HILFTXT, 4},
        {P_KENNW, 6},
        {P_MELD_OK, 7},
        {MAINPANEL, 1},
        {MAINPANEL_TASTE_HIDDEN_0, 4},
        {MAINPANEL_TASTE_HIDDEN_3, 5},
        {MAINPANEL_TASTE_HIDDEN_2, 6},
        {MAINPANEL_TASTE_HIDDEN_1, 7},
        {MAINPANEL_TASTE_DUMMY, 8},
        {MAINPANEL_TIMER, 12},
    };
    for (auto [generated, expected] : ids)
        EXPECT_EQ(generated, expected);
}

TEST_F(UiLayer, LoadsByIdAndRefusesWhatIsNotThere)
{
    std::string name;
    GetPanelAttribute(eins, Attr::ConstantName, &name);
    EXPECT_EQ(name, "A_EINS");
    // Panel 2 is the first one written in the resource. Loading it by number and reading its name
    // back shows that sorting, not file order, decides.
    int zwei = LoadPanel(0, "test.uir", 2);
    GetPanelAttribute(zwei, Attr::ConstantName, &name);
    EXPECT_EQ(name, "B_ZWEI");
    EXPECT_EQ(CtrlInt(eins, 2, Attr::CtrlType), CTRL_NUMERIC) << "first control has id 2";
    // The resource has two panels, so 3 lies just past the end and 0 just before the start. Both
    // are refused with the same code, while an unknown file has a code of its own.
    EXPECT_EQ(LoadPanel(0, "test.uir", 3), UI_ERR_PANEL_ID);
    EXPECT_EQ(LoadPanel(0, "test.uir", 0), UI_ERR_PANEL_ID);
    EXPECT_EQ(LoadPanel(0, "fehlt.uir", 1), UI_ERR_RESOURCE);
    // JSON that breaks off in the middle.
    RegisterTestResource("kaputt.uir", "{ \"panels\": [ ");
    EXPECT_EQ(LoadPanel(0, "kaputt.uir", 1), UI_ERR_DAMAGED);
    // This one is well-formed JSON, but the control type is unknown. It counts as damage just like
    // broken syntax.
    RegisterTestResource("typ.uir",
                         R"({"panels":[{"name":"P","controls":[{"name":"X","type":"gibtsnicht"}]}]})");
    EXPECT_EQ(LoadPanel(0, "typ.uir", 1), UI_ERR_DAMAGED);
    // Every built-in panel loads; file names may carry a directory.
    for (int id = 1; id <= 11; ++id) {
        // The directory part is dropped when the file is looked up, so this path finds the
        // built-in meldung.uir. The panel is discarded in each round so that they do not pile up.
        int p = LoadPanel(0, "C:\\vexo\\meldung.uir", id);
        EXPECT_GT(p, 0) << "meldung panel " << id;
        DiscardPanel(p);
    }
    for (int id = 1; id <= 9; ++id)
        EXPECT_GT(LoadPanel(0, "hilfe.uir", id), 0) << "hilfe panel " << id;
    EXPECT_GT(LoadPanel(0, "main.uir", MAINPANEL), 0);
    // The two codes tell a wrong panel from a wrong control: 9999 is no open panel, whereas 99
    // fails inside a panel that exists.
    EXPECT_EQ(SetCtrlVal(9999, 2, 1), UI_ERR_PANEL);
    EXPECT_EQ(SetCtrlVal(eins, 99, 1), UI_ERR_CONTROL);
}

// ZAHL holds an int, WERT a double and NAME a string. Values go in and out in that type, and a
// mismatch is refused instead of converted.
TEST_F(UiLayer, ValuesInTheControlsOwnType)
{
    int i = 0;
    double d = 0;
    std::string s;
    EXPECT_EQ(GetCtrlVal(eins, C("ZAHL"), &i), UI_OK);
    EXPECT_EQ(i, 5);
    // Out of range is no error: the call returns UI_OK and 250 is cut to the maximum of 100.
    EXPECT_EQ(SetCtrlVal(eins, C("ZAHL"), 250), UI_OK);
    GetCtrlVal(eins, C("ZAHL"), &i);
    EXPECT_EQ(i, 100) << "kept in range";
    GetCtrlVal(eins, C("WERT"), &d);
    EXPECT_DOUBLE_EQ(d, 1.5);
    // Three decimals fit the control's precision of 3, and 2.125 is exact in binary, so it must
    // come back unchanged.
    SetCtrlVal(eins, C("WERT"), 2.125);
    GetCtrlVal(eins, C("WERT"), &d);
    EXPECT_DOUBLE_EQ(d, 2.125);
    // A string is refused even when it reads as a number, and reading a string control into an int
    // fails the same way.
    EXPECT_EQ(SetCtrlVal(eins, C("WERT"), "2.5"), UI_ERR_TYPE);
    EXPECT_EQ(GetCtrlVal(eins, C("NAME"), &i), UI_ERR_TYPE);
    SetCtrlVal(eins, C("NAME"), "xyz");
    GetCtrlVal(eins, C("NAME"), &s);
    EXPECT_EQ(s, "xyz");
    EXPECT_EQ(SetCtrlAttribute(eins, C("WERT"), Attr::Precision, 1), UI_OK);
    EXPECT_EQ(CtrlInt(eins, C("WERT"), Attr::Precision), 1);
    EXPECT_EQ(SetCtrlAttribute(eins, C("ZAHL"), Attr::Max, 10), UI_OK);
    // The limit was set as an int and is read as a double, although ZAHL itself holds ints.
    double max = 0;
    GetCtrlAttribute(eins, C("ZAHL"), Attr::Max, &max);
    EXPECT_EQ(max, 10);
    // The interval belongs to timers. A text message does not have it, which gives the attribute
    // error and not the type error.
    EXPECT_EQ(SetCtrlAttribute(eins, C("NOTIZ"), Attr::Interval, 1.0), UI_ERR_ATTRIBUTE);
    // Puts the controls back to their values from the resource, so NAME goes from "xyz" to "abc".
    DefaultPanel(eins);
    GetCtrlVal(eins, C("NAME"), &s);
    EXPECT_EQ(s, "abc");
}

// The expected sizes are multiples of the harness's fixed character and line sizes, so they do not
// hang on the fonts of the machine.
TEST_F(UiLayer, TextSizedToContentGoesThroughTheMeasurer)
{
    int t = C("NOTIZ");
    EXPECT_EQ(CtrlInt(eins, t, Attr::Width), 5 * kCharWidth);
    SetCtrlVal(eins, t, "zwei\nZeilen!");
    // The longest line sets the width and the number of lines the height: "Zeilen!" has 7
    // characters, and there are 2 lines.
    EXPECT_EQ(CtrlInt(eins, t, Attr::Width), 7 * kCharWidth);
    EXPECT_EQ(CtrlInt(eins, t, Attr::Height), 2 * kLineHeight);
    // With the sizing off, a longer text must leave the width at the 7 characters measured last.
    SetCtrlAttribute(eins, t, Attr::SizeToText, 0);
    SetCtrlVal(eins, t, "ganz kurz, aber nicht mehr gemessen");
    EXPECT_EQ(CtrlInt(eins, t, Attr::Width), 7 * kCharWidth);
    // Characters are counted, not bytes: these three letters take six bytes in UTF-8.
    EXPECT_EQ(MeasureText("äöü").width, 3 * kCharWidth);
}

TEST_F(UiLayer, RingAndListItems)
{
    int ring = C("RING"), list = C("LISTE");
    int n = 0, index = -1, v = 0;
    GetNumListItems(eins, ring, &n);
    EXPECT_EQ(n, 2);
    // Inserting at index 1 moves "zwei" up, so the ring now holds the values 1, 15, 2. The index
    // checks below build on that order.
    EXPECT_EQ(InsertListItem(eins, ring, 1, "anderthalb", 15), UI_OK);
    EXPECT_EQ(SetCtrlVal(eins, ring, 15), UI_OK);
    GetCtrlIndex(eins, ring, &index);
    EXPECT_EQ(index, 1);
    // A ring can only take the value of one of its items. 99 has the right type but no item, hence
    // the index error.
    EXPECT_EQ(SetCtrlVal(eins, ring, 99), UI_ERR_INDEX);
    // Index -1 appends, but the ring's values are ints, so a string value is refused and no item
    // is added.
    EXPECT_EQ(InsertListItem(eins, ring, -1, "text", "x"), UI_ERR_TYPE);
    GetIndexFromValue(eins, ring, &index, 2);
    EXPECT_EQ(index, 2);
    std::string label;
    GetLabelFromIndex(eins, ring, 2, &label);
    EXPECT_EQ(label, "zwei");
    ReplaceListItem(eins, ring, 0, "null", 0);
    GetValueFromIndex(eins, ring, 0, &v);
    EXPECT_EQ(v, 0);
    // A count of -1 deletes from index 1 to the end, leaving one of the three items.
    DeleteListItem(eins, ring, 1, -1);
    GetNumListItems(eins, ring, &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(GetLabelFromIndex(eins, ring, 5, &label), UI_ERR_INDEX);

    InsertListItem(eins, list, -1, "a", "A");
    InsertListItem(eins, list, -1, "b", "B");
    // The check mark and the selection are separate: one is set here by index, the other below
    // with SetCtrlIndex.
    CheckListItem(eins, list, 1, 1);
    int checked = 0;
    IsListItemChecked(eins, list, 1, &checked);
    EXPECT_EQ(checked, 1);
    SetCtrlIndex(eins, list, 1);
    std::string sv;
    GetCtrlVal(eins, list, &sv);
    // The control's value is that of the selected item, "B", and not its label "b".
    EXPECT_EQ(sv, "B");
    ClearListCtrl(eins, list);
    GetNumListItems(eins, list, &n);
    EXPECT_EQ(n, 0);
    // NAME is a string control and has no items, so the control itself is refused.
    EXPECT_EQ(InsertListItem(eins, C("NAME"), 0, "x", 1), UI_ERR_CONTROL);
}

// A ring shows one line per item: a line break in its text is a blank;
// the item keeps its text.
TEST_F(UiLayer, ALineBreakInARingItemShowsAsABlank)
{
    const int ring = C("RING");
    // Appended behind "eins" and "zwei", so the new item has index 2 in the checks below.
    InsertListItem(eins, ring, -1, "Load Pressure\nActual value", 3);
    QComboBox *box = nullptr;
    // The widget of a control carries its id in the property "vexoCtrl". A widget without it gives
    // 0, which matches no control because the ids start at 2.
    for (QComboBox *b : PanelWidget(eins)->findChildren<QComboBox *>())
        if (b->property("vexoCtrl").toInt() == ring)
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(2).toStdString(), "Load Pressure Actual value");
    std::string label;
    // The item's own text still has the line break. Only what the combo box displays was changed.
    GetLabelFromIndex(eins, ring, 2, &label);
    EXPECT_EQ(label, "Load Pressure\nActual value");
}

// A drawing of a resource file in a picture: drawn at the picture's size,
// and again when that changes; what is not there, cannot be read or is no
// picture is refused.
TEST_F(UiLayer, ADrawingIsDrawnAtThePicturesSize)
{
    // KASTEN.BMP is 100 by 50 and the picture 200 by 100, so everything is drawn at twice its
    // size. The box in KAPUTT.BMP has two numbers where the good one has four, which makes that
    // drawing unreadable.
    RegisterTestResource("bild.uir", R"({"panels":[{"name":"P","width":300,"height":200,"controls":[
        {"name":"BILD","type":"picture","top":10,"left":10,"width":200,"height":100},
        {"name":"KNOPF","type":"command","label":"K","top":150,"left":10}]}],
      "drawings":[{"name":"KASTEN.BMP","width":100,"height":50,"items":[
          {"box":[0,0,100,50],"text":["Eins","One","Un"]}, {"line":[10,40,90,40],"arrow":true}]},
        {"name":"KAPUTT.BMP","width":100,"height":50,"items":[{"box":[0,0]}]}]})");
    const int p = LoadPanel(0, "bild.uir", 1);
    ASSERT_GT(p, 0);
    InstallPopup(p);
    const int bild = Ctrl(p, "BILD");
    EXPECT_EQ(ShownDrawing(p, bild), "");
    ASSERT_EQ(DisplayDrawing(p, bild, "bild.uir", "KASTEN.BMP", 1), UI_OK);
    EXPECT_EQ(ShownDrawing(p, bild), "KASTEN.BMP");
    QLabel *label = nullptr;
    for (QLabel *l : PanelWidget(p)->findChildren<QLabel *>())
        if (l->property("vexoCtrl").toInt() == bild)
            label = l;
    ASSERT_NE(label, nullptr);
    // Reads the pixmap afresh on each call, so it also sees the one drawn after a resize. The size
    // is in device-independent units, as the pixmap may hold more pixels on a dense screen.
    auto groesse = [&] { return label->pixmap().deviceIndependentSize().toSize(); };
    EXPECT_EQ(groesse(), QSize(200, 100));
    const QImage img = label->pixmap().toImage();
    // The image is addressed in real pixels, so each position below is multiplied by this ratio.
    const double dpr = label->pixmap().devicePixelRatio();
    // The box fills the whole drawing, so its left edge is at x 0. Half way down the picture is y
    // 50.
    EXPECT_LT(img.pixelColor(0, int(50 * dpr)).lightness(), 128) << "the box's edge";
    EXPECT_GT(img.pixelColor(int(15 * dpr), int(50 * dpr)).lightness(), 200) << "its inside";
    // The line runs from (10,40) to (90,40), which at twice the scale is y 80 from x 20 to 180.
    // The point at x 100 is its middle.
    EXPECT_LT(img.pixelColor(int(100 * dpr), int(80 * dpr)).lightness(), 128) << "the line at twice the scale";
    // Only the width changes here, and the picture must be drawn again without another call to
    // DisplayDrawing.
    SetCtrlAttribute(p, bild, Attr::Width, 280);
    EXPECT_EQ(groesse(), QSize(280, 100)) << "drawn anew at the new size";
    // Three refusals with three codes: a name that is not in the file, a drawing that cannot be
    // read, and a control that is no picture.
    EXPECT_EQ(DisplayDrawing(p, bild, "bild.uir", "FEHLT.BMP", 0), UI_ERR_VALUE);
    EXPECT_EQ(DisplayDrawing(p, bild, "bild.uir", "KAPUTT.BMP", 0), UI_ERR_DAMAGED);
    EXPECT_EQ(DisplayDrawing(p, Ctrl(p, "KNOPF"), "bild.uir", "KASTEN.BMP", 0), UI_ERR_CONTROL);
    EXPECT_EQ(ShownDrawing(p, bild), "KASTEN.BMP") << "a refusal leaves the picture";
}

TEST_F(UiLayer, TextBoxLines)
{
    int box = C("BOX");
    InsertTextBoxLine(eins, box, -1, "zwei");
    // Index 0 puts the line in front of "zwei", while -1 appends, so the lines end up in counting
    // order.
    InsertTextBoxLine(eins, box, 0, "eins");
    InsertTextBoxLine(eins, box, -1, "drei");
    int n = 0;
    GetNumTextBoxLines(eins, box, &n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(CtrlText(eins, box), "eins\nzwei\ndrei");
    // On a text box, setting the value adds to the end of the text: "!" joins the last line and
    // makes "drei!". ResetTextBox is the call that replaces the text.
    SetCtrlVal(eins, box, "!");
    EXPECT_EQ(CtrlText(eins, box), "eins\nzwei\ndrei!");
    ResetTextBox(eins, box, "neu");
    EXPECT_EQ(CtrlText(eins, box), "neu");
    // After the reset one line is left, so index 5 is out of range.
    EXPECT_EQ(InsertTextBoxLine(eins, box, 5, "x"), UI_ERR_INDEX);
}

// A commit goes first to the control's callback. Only if that returns 0 does it enter the queue
// that GetUserEvent reads.
TEST_F(UiLayer, CommitsReachTheCallbackThenTheQueue)
{
    DisplayPanel(eins);
    Recorder rec;
    InstallCtrlCallback(eins, C("ENDE"), RecordCallback, &rec);
    int p = 0, c = 0;
    // The queue has to be empty at the start, or the events read below could be left-overs.
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    EXPECT_TRUE(Commit(eins, "ENDE"));
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(p, eins);
    EXPECT_EQ(c, C("ENDE"));
    EXPECT_EQ(rec.events, (std::vector<std::pair<int, int>>{{C("ENDE"), EV_COMMIT}}));
    // The callback still sees this second commit, so two events are recorded, but its result of 1
    // keeps it out of the queue.
    rec.swallow = 1;
    Commit(eins, "ENDE");
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE) << "the callback swallowed it";
    EXPECT_EQ(rec.events.size(), 2u);
    // Dimmed and hidden controls take nothing.
    EXPECT_FALSE(Commit(eins, "GRAU"));
    EXPECT_FALSE(Commit(eins, "WEG"));
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    // A numeric commits when a typed value is entered.
    EXPECT_TRUE(Type(eins, "ZAHL", "42"));
    // Typing alone does not commit; Return does. The value read back is then the int 42.
    EXPECT_TRUE(KeyOn(eins, "Return"));
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, C("ZAHL"));
    int v = 0;
    GetCtrlVal(eins, C("ZAHL"), &v);
    EXPECT_EQ(v, 42);
    // A check box commits when clicked and shows its new state.
    Commit(eins, "KASTEN");
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    // KASTEN has no value in the resource, and the click takes it to 1. The new state can be read
    // once the commit has arrived.
    GetCtrlVal(eins, C("KASTEN"), &v);
    EXPECT_EQ(v, 1);
}

TEST_F(UiLayer, OnlyTheNewestPopupTakesInput)
{
    DisplayPanel(eins);
    int zwei = LoadPanel(0, "test.uir", 2);
    // The same panel loaded twice gives two independent windows with handles of their own.
    int drei = LoadPanel(0, "test.uir", 2);
    InstallPopup(zwei);
    InstallPopup(drei);
    int p = 0, c = 0;
    EXPECT_FALSE(Commit(eins, "ENDE"));
    EXPECT_FALSE(Commit(zwei, "OK"));
    // The rule holds for shortcut keys as well as for clicks: the lower popup's Escape is refused
    // too.
    EXPECT_FALSE(KeyOn(zwei, "Escape"));
    EXPECT_TRUE(Commit(drei, "OK"));
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(p, drei);
    // Just one event was waiting, so the refused clicks and the refused key left nothing in the
    // queue.
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    EXPECT_EQ(GetActivePanel(), drei);
    // A handle of 0 stands for the newest popup, here drei. The one below takes input again.
    RemovePopup(0);
    EXPECT_EQ(TopPopup(), zwei);
    EXPECT_TRUE(Commit(zwei, "OK"));
    // The commit on zwei has not been read yet when its panel is discarded. It must not be
    // delivered afterwards with a handle that no longer exists.
    DiscardPanel(zwei);
    EXPECT_EQ(TopPopup(), 0);
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE) << "a discarded panel's events go with it";
    EXPECT_TRUE(Commit(eins, "ENDE"));
    // With no popup left there is nothing for 0 to stand for.
    EXPECT_EQ(RemovePopup(0), UI_ERR_NOT_POPUP);
}

// Reads a panel's visible state. It starts at -1, so a result of 0 or 1 must have come from the
// attribute.
int sichtbar(int panel)
{
    int v = -1;
    GetPanelAttribute(panel, Attr::Visible, &v);
    return v;
}

TEST_F(UiLayer, AChildPanelIsShownOnlyWhenDisplayed)
{
    // A child loaded before its parent is shown (the print dialog's job
    // panel) must not come up over the parent's controls with it.
    const int kind = LoadPanel(eins, "test.uir", 2);
    ASSERT_GT(kind, 0);
    // There are two ways to show the parent, and either could bring the child up with it, since Qt
    // shows child widgets along with their parent unless they were hidden explicitly.
    for (bool popup : {false, true}) {
        if (popup) {
            InstallPopup(eins);
        } else {
            DisplayPanel(eins);
        }
        Pump(0.02);
        EXPECT_EQ(sichtbar(eins), 1);
        EXPECT_EQ(sichtbar(kind), 0) << (popup ? "popup" : "display");
        // Hidden again, so that the second round really shows the parent anew.
        HidePanel(eins);
    }
    DisplayPanel(eins);
    DisplayPanel(kind);
    EXPECT_EQ(sichtbar(kind), 1);
    HidePanel(kind);
    EXPECT_EQ(sichtbar(kind), 0);
}

// A child installed as a popup: a window of its own with its drawing area
// where it lies in its parent's, the only one that takes input, and
// discarded with its parent.
TEST_F(UiLayer, AChildInstalledAsAPopupIsAWindowAtItsPlaceInTheParent)
{
    DisplayPanel(eins);
    const int kind = LoadPanel(eins, "test.uir", 2);
    ASSERT_GT(kind, 0);
    SetPanelAttribute(kind, Attr::Top, 40);
    SetPanelAttribute(kind, Attr::Left, 70);
    // Worked out before the popup is installed: the child's place in the parent, left 70 and top
    // 40, as a point on the screen.
    const QPoint ort = PanelWidget(eins)->mapToGlobal(QPoint(70, 40));
    ASSERT_EQ(InstallPopup(kind), UI_OK);
    EXPECT_TRUE(PanelWidget(kind)->window()->isWindow());
    // The child must have left the parent's window and got one of its own.
    EXPECT_NE(PanelWidget(kind)->window(), PanelWidget(eins)->window());
    const QPoint gesehen = PanelWidget(kind)->mapToGlobal(QPoint(0, 0));
    // Compared as pairs of ints, which gtest can print readably when they differ.
    EXPECT_EQ(std::pair(gesehen.x(), gesehen.y()), std::pair(ort.x(), ort.y()));
    EXPECT_EQ(TopPopup(), kind);
    EXPECT_FALSE(Commit(eins, "ENDE"));
    EXPECT_TRUE(Commit(kind, "OK"));
    int p = 0, c = 0;
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(p, kind);
    DiscardPanel(eins);
    EXPECT_EQ(TopPopup(), 0);
    const std::vector<int> offen = OpenPanels();
    EXPECT_EQ(std::find(offen.begin(), offen.end(), kind), offen.end()) << "it goes with its parent";
    // The handle went with DiscardPanel, so the fixture must not keep it.
    eins = 0;
}

TEST_F(UiLayer, PopupsStayInFrontOfAPanelDisplayedAgain)
{
    // The start-up notice and the modal windows over the main panel: the
    // main panel shown again (its status line redrawn) stays behind them.
    DisplayPanel(eins);
    const int hinweis = LoadPanel(0, "test.uir", 2);
    const int frage = LoadPanel(0, "test.uir", 2);
    InstallPopup(hinweis);
    InstallPopup(frage);
    // The list runs from back to front, with the popups in the order they were installed.
    EXPECT_EQ(PanelsBackToFront(), (std::vector<int>{eins, hinweis, frage}));
    DisplayPanel(eins);
    EXPECT_EQ(PanelsBackToFront(), (std::vector<int>{eins, hinweis, frage}));
    // Making the main panel active must not raise it above the popups either.
    SetActivePanel(eins);
    EXPECT_EQ(PanelsBackToFront(), (std::vector<int>{eins, hinweis, frage}));
    RemovePopup(frage);
    DiscardPanel(frage);
    DisplayPanel(eins);
    EXPECT_EQ(PanelsBackToFront(), (std::vector<int>{eins, hinweis}));
    RemovePopup(hinweis);
    // The notice is still loaded here, only no longer shown. The list therefore covers the panels
    // on the screen and not all open ones.
    EXPECT_EQ(PanelsBackToFront(), (std::vector<int>{eins}));
}

TEST_F(UiLayer, ShortcutKeysCommitTheirControl)
{
    int zwei = LoadPanel(0, "test.uir", 2);
    InstallPopup(zwei);
    int p = 0, c = 0;
    // The ESC button lies at top 500 in a panel 200 high, so nobody can see it. Its shortcut must
    // work all the same, and it must stop only when the button is dimmed.
    EXPECT_TRUE(KeyOn(zwei, "Escape"));
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, Ctrl(zwei, "ESC"));
    SetCtrlAttribute(zwei, Ctrl(zwei, "ESC"), Attr::Dimmed, 1);
    KeyOn(zwei, "Escape");
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE) << "a dimmed key does nothing";
    // A shortcut given at run time works like one from the resource.
    SetCtrlAttribute(zwei, Ctrl(zwei, "OK"), Attr::Shortcut, "Ctrl+F9");
    KeyOn(zwei, "Ctrl+F9");
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, Ctrl(zwei, "OK"));
    KeyOn(zwei, "Alt+O"); // the accelerator of "__OK" (Qt presses it a moment later)
    // The wait argument is 1 here, unlike the polls above, because the press comes after the key
    // call has returned.
    EXPECT_EQ(GetUserEvent(1, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, Ctrl(zwei, "OK"));
}

// What TastenCallback saw, and what it is to answer. The answer is read at each key, so a test can
// change it without installing the callback again.
struct Tasten {
    std::vector<int> daten; // eventData1 of each key press
    int schlucken = 0;      // the callback's result for a key press
};

// Records key presses only. Focus and commit events get 0, so they are never swallowed, even while
// schlucken is 1.
int TastenCallback(int, int, int event, void *data, int eventData1, int)
{
    auto *t = static_cast<Tasten *>(data);
    if (event != EV_KEYPRESS)
        return 0;
    t->daten.push_back(eventData1);
    return t->schlucken;
}

// The control with the focus sees each key before it acts: a plain key as
// its character, any other as its virtual key, with the modifiers held.
TEST_F(UiLayer, KeyPressTellsTheFocusedControlWhichKey)
{
    DisplayPanel(eins);
    Tasten t;
    InstallCtrlCallback(eins, C("NAME"), TastenCallback, &t);
    struct Fall {
        const char *taste;
        int daten;
    };
    // A virtual key sits above the low eight bits and a character in them, with the modifier bits
    // added by or. F5 is thus VKEY_F1 + 4 shifted by 8, and Ctrl+A is the capital letter with the
    // Ctrl bit. Tab has to stay last, since the check after the loop looks at where it moved the
    // focus.
    const Fall faelle[] = {
        {"Delete", VKEY_DELETE << 8},
        {"Backspace", VKEY_BACKSPACE << 8},
        {"Escape", VKEY_ESCAPE << 8},
        {"Return", VKEY_ENTER << 8},
        {"Left", VKEY_LEFT << 8},
        {"Down", VKEY_DOWN << 8},
        {"Home", VKEY_HOME << 8},
        {"Shift+End", VKEY_END << 8 | KEY_MOD_SHIFT},
        {"PgUp", VKEY_PAGE_UP << 8},
        {"F5", (VKEY_F1 + 4) << 8},
        {"Ctrl+A", 'A' | KEY_MOD_CTRL},
        {"Print", VKEY_OTHER << 8},
        {"Tab", VKEY_TAB << 8},
    };
    for (const Fall &f : faelle) {
        // The focus is put back before each key, so that a key which moves it cannot send the next
        // one to another control.
        SetActiveCtrl(eins, C("NAME"));
        t.daten.clear();
        EXPECT_TRUE(KeyOn(eins, f.taste));
        EXPECT_EQ(t.daten, std::vector<int>{f.daten}) << f.taste;
    }
    EXPECT_EQ(GetActiveCtrl(eins), C("RING")) << "an unswallowed Tab moves on";
    t.daten.clear();
    EXPECT_TRUE(Type(eins, "NAME", "xÄ"));
    // Type first selects the old text with Ctrl+A. The umlaut arrives as the single code 0xC4 and
    // not as its two UTF-8 bytes.
    EXPECT_EQ(t.daten, (std::vector<int>{'A' | KEY_MOD_CTRL, 'x', 0xC4})) << "select all, then the characters";
    t.daten.clear();
    // The callback is still installed on NAME, but the key now goes to ZAHL.
    SetActiveCtrl(eins, C("ZAHL"));
    KeyOn(eins, "Left");
    EXPECT_TRUE(t.daten.empty()) << "only the focused control is told";
}

// A swallowed key does nothing at all: no editing, no Tab, no shortcut.
TEST_F(UiLayer, ASwallowedKeyDoesNothing)
{
    DisplayPanel(eins);
    Tasten t;
    t.schlucken = 1;
    InstallCtrlCallback(eins, C("NAME"), TastenCallback, &t);
    SetActiveCtrl(eins, C("NAME"));
    KeyOn(eins, "Backspace");
    KeyOn(eins, "Tab");
    EXPECT_EQ(CtrlText(eins, C("NAME")), "abc");
    EXPECT_EQ(GetActiveCtrl(eins), C("NAME"));
    t.schlucken = 0;
    KeyOn(eins, "Backspace");
    // The same key edits again as soon as the callback returns 0, so it was the swallowing that
    // kept the text.
    EXPECT_EQ(CtrlText(eins, C("NAME")), "ab");
    // The shortcut of the window's Escape button.
    const int zwei = LoadPanel(0, "test.uir", 2);
    InstallPopup(zwei);
    InstallCtrlCallback(zwei, Ctrl(zwei, "OK"), TastenCallback, &t);
    // The focus is on OK while the shortcut belongs to ESC. The key is offered to OK first, and
    // only if that lets it pass does ESC commit.
    SetActiveCtrl(zwei, Ctrl(zwei, "OK"));
    t.schlucken = 1;
    KeyOn(zwei, "Escape");
    int p = 0, c = 0;
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    t.schlucken = 0;
    KeyOn(zwei, "Escape");
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, Ctrl(zwei, "ESC"));
}

TEST_F(UiLayer, TabMovesThroughFocusableControlsInOrder)
{
    DisplayPanel(eins);
    Recorder rec;
    InstallCtrlCallback(eins, C("ENDE"), RecordCallback, &rec);
    SetActiveCtrl(eins, C("ZAHL"));
    std::vector<int> order;
    // Eight focusable controls, so eight steps go once round and end on ZAHL, where they began.
    for (int i = 0; i < 8; ++i) {
        FakeKeystroke(Key::Tab);
        order.push_back(GetActiveCtrl(eins));
    }
    // The text message, the dimmed, hidden and timer controls are passed by.
    const std::vector<int> expected{C("WERT"), C("NAME"), C("RING"),   C("LISTE"),
                                    C("BOX"),  C("ENDE"), C("KASTEN"), C("ZAHL")};
    EXPECT_EQ(order, expected);
    FakeKeystroke(Key::ShiftTab);
    EXPECT_EQ(GetActiveCtrl(eins), C("KASTEN"));
    // The Tab pressed on ENDE is a key press it sees before it loses the focus.
    EXPECT_EQ(rec.events, (std::vector<std::pair<int, int>>{
                              {C("ENDE"), EV_GOT_FOCUS}, {C("ENDE"), EV_KEYPRESS}, {C("ENDE"), EV_LOST_FOCUS}}));
    // Setting the focus directly follows the same rule as Tab: a dimmed control and a text message
    // are both refused.
    EXPECT_EQ(SetActiveCtrl(eins, C("GRAU")), UI_ERR_VALUE);
    EXPECT_EQ(SetActiveCtrl(eins, C("NOTIZ")), UI_ERR_VALUE);
}

// A control out of its panel's area, put there by the resource or moved
// there at run time, is passed by Tab and cannot be focused.
TEST_F(UiLayer, AControlOutOfThePanelsAreaTakesNoFocus)
{
    // FERN starts at left 1000 in a panel 300 wide and UNTEN at top 400 in one 200 high, so both
    // are wholly outside. They stand between A and B, and Tab has to skip them.
    RegisterTestResource("fern.uir", R"({"panels":[{"name":"P","width":300,"height":200,"controls":[
        {"name":"A","type":"command","label":"A","top":10,"left":10},
        {"name":"FERN","type":"command","label":"","top":10,"left":1000,"width":10,"height":10},
        {"name":"UNTEN","type":"command","label":"","top":400,"left":10},
        {"name":"B","type":"command","label":"B","top":50,"left":10},
        {"name":"C","type":"command","label":"C","top":90,"left":10}]}]})");
    const int p = LoadPanel(0, "fern.uir", 1);
    ASSERT_GT(p, 0);
    InstallPopup(p);
    SetActiveCtrl(p, Ctrl(p, "A"));
    UserKey(p, "Tab");
    EXPECT_EQ(GetActiveCtrl(p), Ctrl(p, "B"));
    // The area is checked anew at run time. With C gone, Tab from B wraps to A, and Shift+Tab from
    // A goes back to B.
    SetCtrlAttribute(p, Ctrl(p, "C"), Attr::Left, 1000);
    UserKey(p, "Tab");
    EXPECT_EQ(GetActiveCtrl(p), Ctrl(p, "A")) << "C moved out of sight";
    UserKey(p, "Shift+Tab");
    EXPECT_EQ(GetActiveCtrl(p), Ctrl(p, "B"));
    for (const char *name : {"FERN", "UNTEN", "C"})
        EXPECT_EQ(SetActiveCtrl(p, Ctrl(p, name)), UI_ERR_VALUE) << name;
    SetCtrlAttribute(p, Ctrl(p, "C"), Attr::Left, 10);
    EXPECT_EQ(SetActiveCtrl(p, Ctrl(p, "C")), UI_OK) << "back in sight";
}

// A panel's own tab order: the controls it names first, in that order,
// then the others as they come; a name it does not have is damage.
TEST_F(UiLayer, APanelsOwnTabOrderLeadsTab)
{
    // Names C and A only, so the full order is C, A, B. Starting on B, the last, the three steps
    // below run through it once.
    RegisterTestResource("folge.uir", R"({"panels":[{"name":"P","width":300,"height":200,
        "tabOrder":["C","A"],"controls":[
        {"name":"A","type":"command","label":"A","top":10,"left":10},
        {"name":"B","type":"command","label":"B","top":50,"left":10},
        {"name":"C","type":"command","label":"C","top":90,"left":10}]}]})");
    const int p = LoadPanel(0, "folge.uir", 1);
    ASSERT_GT(p, 0);
    EXPECT_EQ(Ctrl(p, "A"), 2) << "ids keep the order of the controls";
    InstallPopup(p);
    SetActiveCtrl(p, Ctrl(p, "B"));
    std::vector<int> folge;
    for (int i = 0; i < 3; ++i) {
        UserKey(p, "Tab");
        folge.push_back(GetActiveCtrl(p));
    }
    EXPECT_EQ(folge, (std::vector<int>{Ctrl(p, "C"), Ctrl(p, "A"), Ctrl(p, "B")}));
    RegisterTestResource("folgekaputt.uir", R"({"panels":[{"name":"P","tabOrder":["X"],"controls":[
        {"name":"A","type":"command","label":"A"}]}]})");
    EXPECT_EQ(LoadPanel(0, "folgekaputt.uir", 1), UI_ERR_DAMAGED);
}

// Tab and Shift+Tab through every panel of the program, as loaded: each
// control that takes the focus can be seen.
TEST_F(UiLayer, EveryPanelOfTheProgramTabsOnlyThroughControlsInSight)
{
    int panels = 0;
    for (int f = 0; f < embeddedUirCount; ++f) {
        const std::string datei = embeddedUirFiles[f].name;
        // The number of panels in a file is not known here, so the ids are tried upwards until one
        // is refused. Any other error is a panel that does not load, and it fails the test.
        for (int id = 1;; ++id) {
            const int p = LoadPanel(0, datei, id);
            if (p == UI_ERR_PANEL_ID)
                break;
            ASSERT_GT(p, 0) << datei << " panel " << id;
            ++panels;
            std::string name;
            GetPanelAttribute(p, Attr::ConstantName, &name);
            int pw = 0, ph = 0;
            GetPanelAttribute(p, Attr::Width, &pw);
            GetPanelAttribute(p, Attr::Height, &ph);
            InstallPopup(p);
            for (const char *taste : {"Tab", "Shift+Tab"})
                for (int schritt = 0; schritt < 120; ++schritt) {
                    UserKey(p, taste);
                    const int c = GetActiveCtrl(p);
                    // No control has the focus, so there is nothing to check.
                    if (c <= 0)
                        continue;
                    const int l = CtrlInt(p, c, Attr::Left), t = CtrlInt(p, c, Attr::Top);
                    const int w = CtrlInt(p, c, Attr::Width), h = CtrlInt(p, c, Attr::Height);
                    std::string ctrl;
                    GetCtrlAttribute(p, c, Attr::ConstantName, &ctrl);
                    ASSERT_EQ(CtrlInt(p, c, Attr::Visible), 1) << datei << " " << name << " " << ctrl;
                    // It is enough that part of the control overlaps the panel's area. One at left
                    // -5 with width 10 still passes, one at left -10 does not.
                    ASSERT_TRUE(l < pw && t < ph && l + w > 0 && t + h > 0)
                        << datei << " " << name << " " << ctrl << " at " << l << "," << t;
                }
            RemovePopup(p);
            DiscardPanel(p);
        }
    }
    // Guards against an empty run: with no files or panels found, the loops would pass without
    // checking anything.
    EXPECT_GT(panels, 50);
}

TEST_F(UiLayer, DuplicateComesLastWithTheSameLook)
{
    int ring = C("RING");
    // Value and width are changed first, so the copy must take them from the control as it is now
    // and not from the resource.
    SetCtrlVal(eins, ring, 2);
    SetCtrlAttribute(eins, ring, Attr::Width, 77);
    // A null label keeps the original's. The last two numbers are top and left, as the checks
    // below show.
    int copy = DuplicateCtrl(eins, ring, eins, nullptr, 10, 300);
    // KASTEN has the highest id of the loaded panel, so a larger one means the copy was added at
    // the end.
    ASSERT_GT(copy, C("KASTEN"));
    int v = 0, n = 0;
    GetCtrlVal(eins, copy, &v);
    GetNumListItems(eins, copy, &n);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(CtrlInt(eins, copy, Attr::Width), 77);
    EXPECT_EQ(CtrlInt(eins, copy, Attr::Top), 10);
    EXPECT_EQ(CtrlInt(eins, copy, Attr::Left), 300);
    int labelled = DuplicateCtrl(eins, C("ENDE"), eins, "Kopie", 0, 0);
    EXPECT_EQ(CtrlLabel(eins, labelled), "Kopie");
    SetCtrlAttribute(eins, C("NOTIZ"), Attr::TextPointSize, 17);
    const int notiz = DuplicateCtrl(eins, C("NOTIZ"), eins, nullptr, 200, 10);
    EXPECT_EQ(CtrlInt(eins, notiz, Attr::TextPointSize), 17) << "the text's size";
    DisplayPanel(eins);
    SetActiveCtrl(eins, C("KASTEN"));
    FakeKeystroke(Key::Tab);
    // Without the copy, Tab from KASTEN would wrap round to ZAHL.
    EXPECT_EQ(GetActiveCtrl(eins), copy);
    EXPECT_EQ(DiscardCtrl(eins, copy), UI_OK);
    // The id is dead once the copy is discarded.
    EXPECT_EQ(SetCtrlVal(eins, copy, 1), UI_ERR_CONTROL);
    int made = NewCtrl(eins, CTRL_STRING, "Neu", 5, 5);
    EXPECT_EQ(CtrlInt(eins, made, Attr::CtrlType), CTRL_STRING);
}

// Appends the chosen item's id to the vector passed as data, so the order of the choices can be
// checked.
void MenuRecord(int, int item, void *data, int)
{
    static_cast<std::vector<int> *>(data)->push_back(item);
}

TEST_F(UiLayer, MenuBarItemsAndRunTimeItems)
{
    DisplayPanel(eins);
    int bar = GetPanelMenuBar(eins);
    ASSERT_GT(bar, 0);
    // Ids in order from 2; the separator takes one, the submenu the one after its item.
    std::string label;
    // Separator 4 and submenu 6 are missing from the table because they have no label to compare.
    const std::pair<int, const char *> ids[] = {{2, "__Datei"}, {3, "__Neu"},     {5, "__Antrieb"},
                                                {7, "Eins"},    {8, "__Beenden"}, {9, "__Hilfe"},
                                                {10, "__Info"}};
    for (auto [id, text] : ids) {
        EXPECT_EQ(GetMenuBarAttribute(bar, id, Attr::Label, &label), UI_OK);
        EXPECT_EQ(label, text);
    }
    std::vector<int> chosen;
    InstallMenuCallback(bar, 3, MenuRecord, &chosen);
    // Item 8 gives the place in the menu. The id does not follow the place: it is 11, one past the
    // highest in use, so the existing ids stay as they are.
    int item = NewMenuItem(bar, 2, "__Laden", 8, MenuRecord, &chosen);
    EXPECT_EQ(item, 11);
    EXPECT_EQ(UserChooseMenuItem(bar, item), 1);
    EXPECT_EQ(UserChooseMenuItem(bar, 3), 1);
    EXPECT_EQ(chosen, (std::vector<int>{item, 3}));
    int p = 0, c = 0;
    // Menu choices are queued even though a callback is installed. The event carries the menu
    // bar's handle where a commit has the panel's.
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_MENU_COMMIT);
    EXPECT_EQ(p, bar);
    EXPECT_EQ(c, item);
    SetMenuBarAttribute(bar, 3, Attr::Dimmed, 1);
    // A dimmed item exists but does nothing, which gives 0. A discarded one, further down, is an
    // error.
    EXPECT_EQ(UserChooseMenuItem(bar, 3), 0);
    SetMenuBarAttribute(bar, 2, Attr::Label, "__File");
    GetMenuBarAttribute(bar, 2, Attr::Label, &label);
    EXPECT_EQ(label, "__File");
    EXPECT_EQ(DiscardMenuItem(bar, item), UI_OK);
    EXPECT_EQ(UserChooseMenuItem(bar, item), UI_ERR_MENU);
    EXPECT_EQ(NewMenuItem(bar, 2, "x", 10, nullptr, nullptr), UI_ERR_MENU) << "10 is not in menu 2";
}

// Counts through the data pointer and asks the main loop to end at the third tick. The count moves
// only on ticks, since the event is tested first.
int CountTicks(int, int, int event, void *data, int, int)
{
    if (event == EV_TIMER_TICK && ++*static_cast<int *>(data) == 3)
        QuitUserInterface(7);
    return 0;
}

TEST_F(UiLayer, TimerTicksRunTheMainLoopUntilQuit)
{
    int ticks = 0;
    int t = C("TAKT");
    InstallCtrlCallback(eins, t, CountTicks, &ticks);
    // The timer is off in the resource, so no tick can come before this.
    SetCtrlAttribute(eins, t, Attr::Enabled, 1);
    DisplayPanel(eins);
    // The main loop returns the number that CountTicks gave to QuitUserInterface.
    EXPECT_EQ(RunUserInterface(), 7);
    EXPECT_EQ(ticks, 3);
    // Commits during the main loop go to callbacks only.
    int p = 0, c = 0;
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    // Switched off because ticks is a local variable that the callback still points to. The
    // interval stays as it was.
    SetCtrlAttribute(eins, t, Attr::Enabled, 0);
    double interval = 0;
    GetCtrlAttribute(eins, t, Attr::Interval, &interval);
    EXPECT_DOUBLE_EQ(interval, 0.02);
}

TEST_F(UiLayer, CloseBoxCommitsTheCloseControl)
{
    DisplayPanel(eins);
    int p = 0, c = 0;
    // A_EINS names ENDE as its close control, so the close box acts as a click on that button.
    EXPECT_EQ(UserClose(eins), 1);
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, C("ENDE"));
    int zwei = LoadPanel(0, "test.uir", 2);
    DisplayPanel(zwei);
    // Static, so that the lambda can use it without a capture. Only a lambda without captures
    // converts to a plain function pointer.
    static int closes = 0;
    InstallPanelCallback(
        zwei, [](int, int event, void *, int, int) { return event == EV_CLOSE ? ++closes : 0; }, nullptr);
    UserClose(zwei);
    EXPECT_EQ(closes, 1);
    // With the close item taken away, closing has no effect and returns 0.
    SetPanelAttribute(zwei, Attr::CloseItem, 0);
    EXPECT_EQ(UserClose(zwei), 0);
}

TEST_F(UiLayer, PollingWithoutEventsIsPaced)
{
    int p, c;
    double start = Timer();
    std::clock_t cpu = std::clock();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    // Thirty empty polls sleep about 10 ms each instead of spinning.
    EXPECT_GE(Timer() - start, 0.25);
    // Processor time must stay below the time passed, as it would not if the polls were spinning.
    EXPECT_LT(double(std::clock() - cpu) / CLOCKS_PER_SEC, Timer() - start);
}

TEST_F(UiLayer, PlainMessageAndFileSelection)
{
    // The answer is scripted before the call, because the message returns only once it has been
    // closed.
    ScriptAnswers({PressKey("Escape")});
    EXPECT_EQ(MessagePopup("Fehler", "Die Datei 'meldung.uir' fehlt"), UI_OK);
    ASSERT_FALSE(ShownWindows().empty());
    EXPECT_EQ(ShownWindows().back().title, "Fehler");
    EXPECT_EQ(ShownWindows().back().text, "Die Datei 'meldung.uir' fehlt");

    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vexo_ui_test";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the selection opens.
    std::ofstream((dir / "da.par").string()) << "x";
    std::string path;
    ScriptAnswers({ChooseFile((dir / "da.par").string())});
    // The result tells the cases apart: 1 for a file that exists, 2 for a new name, 0 when nothing
    // was chosen.
    EXPECT_EQ(FileSelectPopup(dir.string(), "*.par", "*.par", "Laden", 0, &path), 1);
    EXPECT_EQ(path, (dir / "da.par").string());
    ScriptAnswers({ChooseFile((dir / "neu.par").string())});
    EXPECT_EQ(FileSelectPopup(dir.string(), "", "*.par", "Speichern", 1, &path), 2);
    EXPECT_EQ(path, (dir / "neu.par").string());
    ScriptAnswers({ChooseFile("")});
    EXPECT_EQ(FileSelectPopup(dir.string(), "", "*.par", "Laden", 0, &path), 0);
    std::filesystem::remove_all(dir);
}

TEST(Trace, KeepsLinesUpToTheLimit)
{
    ClearTrace();
    TracePrint("\n-- Testausgabe eingeschaltet --");
    TracePrintf("\nWert {} {:.1f}", 3, 2.5);
    EXPECT_EQ(TraceContents(), "\n-- Testausgabe eingeschaltet --\nWert 3 2.5");
    SetTraceLineLimit(2);
    TracePrint("\nletzte");
    // With a limit of 2 the oldest line drops out, and its line break goes too, so the text now
    // starts directly with "Wert".
    EXPECT_EQ(TraceContents(), "Wert 3 2.5\nletzte");
    // The limit belongs to the shared trace and would outlast this test, so it is raised again.
    SetTraceLineLimit(10000);
    ShowTraceWindow(1);
    EXPECT_EQ(TraceWindowShown(), 1);
    ShowTraceWindow(0);
    EXPECT_EQ(TraceWindowShown(), 0);
    ClearTrace();
}

// Standard output (a terminal's) gets the trace only while the echo is on;
// the lines are kept either way.
TEST(Trace, EchoToStandardOutputOnlyWhileOn)
{
    ClearTrace();
    // The echo setting is shared as well, so it is remembered here and put back after the loop.
    const int vorher = TraceEcho();
    for (int echo : {1, 0}) {
        SetTraceEcho(echo);
        // The capture starts after the switch is set and ends right after the print, so it holds
        // just that one line's output.
        testing::internal::CaptureStdout();
        TracePrint("\n-->UEBERTRAGUNGS-RESET");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), echo ? "\n-->UEBERTRAGUNGS-RESET" : "") << echo;
    }
    SetTraceEcho(vorher);
    // Both rounds are in the trace, including the one that was not echoed.
    EXPECT_EQ(TraceContents(), "\n-->UEBERTRAGUNGS-RESET\n-->UEBERTRAGUNGS-RESET");
    ClearTrace();
}

TEST_F(UiLayer, ScreenSizeAndCentring)
{
    ScreenSize s = GetScreenSize();
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    // UI_CENTRE is a marker and not a position. Reading the attribute gives the computed one: on a
    // screen 1920 wide, the panel of width 400 gets (1920 - 400) / 2 = 760.
    SetPanelAttribute(eins, Attr::Left, UI_CENTRE);
    int left = 0;
    GetPanelAttribute(eins, Attr::Left, &left);
    EXPECT_EQ(left, (s.width - 400) / 2);
}

} // namespace
