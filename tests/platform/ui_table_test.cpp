// Tables and tab pages of the window-and-event layer, through its calls
// and the user's actions.
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/UiTable.h"
#include "platform/Zeit.h"
#include "tests/support/Malbereich.h"
#include "tests/support/UiHarness.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

// Panels are loaded by their place in this resource, counted from 1: SetUp loads panel 1, the
// window with the tab control and the table, and the tests add panels 2 and 3 to TABS as pages.
// The callback name given for TABS has to match the one SetUp registers. FELD on panel 2 lets a
// test write to a control on a page.
const char *const seitenUir = R"({
  "panels": [
    { "name": "A_FENSTER", "title": "Fenster", "width": 300, "height": 240, "controls": [
        { "name": "TABS", "type": "tab", "top": 10, "left": 10, "width": 280, "height": 200, "callback": "SeitenWechsel" },
        { "name": "TABELLE", "type": "table", "label": "Tabelle", "top": 10, "left": 10, "width": 200, "height": 120 } ] },
    { "name": "B_EINS", "title": "Eins", "width": 260, "height": 160, "controls": [
        { "name": "FELD", "type": "numeric", "top": 10, "left": 10 } ] },
    { "name": "C_ZWEI", "title": "Zwei", "width": 260, "height": 160, "controls": [] }
  ]
})";

struct Wechsel {
    int gezeigt, verlassen;
};
// Shared by the callback, a plain function without a fixture to write to, and the tests that read
// it. SetUp empties it as its last step, so no test sees entries of the one before.
std::vector<Wechsel> wechsel;

int SeitenWechsel(int, int, int event, void *, int d1, int d2)
{
    // Other events of the tab control are ignored, so the length of the list is the number of page
    // changes reported. For a change, d1 is the page now shown and d2 the one left.
    if (event == EV_TAB_CHANGED)
        wechsel.push_back({d1, d2});
    return 0;
}

// Each test gets a freshly loaded window whose table has no rows or columns yet; raster fills it
// to the shape a test needs. Cells are addressed from 1 with the column first, while the Qt widget
// behind the table counts its rows from 0.
class Tabellen : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterCallback("SeitenWechsel", SeitenWechsel);
        RegisterTestResource("seiten.uir", seitenUir);
        panel = LoadPanel(0, "seiten.uir", 1);
        ASSERT_GT(panel, 0);
        tabelle = Ctrl(panel, "TABELLE");
        tabs = Ctrl(panel, "TABS");
        wechsel.clear();
    }
    void TearDown() override
    {
        // This discards whatever panel holds at the end, so a test that discards the window itself
        // must load another one into panel before it returns.
        DiscardPanel(panel);
        ClearTestResources();
        UiTest::TearDown();
    }
    // rows x (numeric, text) cells.
    void raster(int zeilen)
    {
        // A failed ASSERT leaves only this helper and the test goes on with an incomplete table.
        // Column 1 becomes numeric and column 2 text. With zeilen 0 the columns are still made,
        // and rows inserted later get cells in both.
        ASSERT_EQ(InsertTableRows(panel, tabelle, -1, zeilen), 0);
        ASSERT_EQ(InsertTableColumns(panel, tabelle, -1, 1, CELL_NUMERIC), 0);
        ASSERT_EQ(InsertTableColumns(panel, tabelle, -1, 1, CELL_TEXT), 0);
    }
    // The table's widget.
    QTableWidget *ansicht() const
    {
        // The window can hold several table widgets, as after NewCtrl, so the control number kept
        // as a property picks the right one. The result is null when none matches, and callers
        // check for that.
        for (auto *t : PanelWidget(panel)->findChildren<QTableWidget *>())
            if (t->property("vexoCtrl").toInt() == tabelle)
                return t;
        return nullptr;
    }
    // The table shown with two columns and no rows: its rows' header.
    QHeaderView *leerGezeigt()
    {
        raster(0);
        DisplayPanel(panel);
        QTableWidget *view = ansicht();
        return view ? view->verticalHeader() : nullptr;
    }
    std::string text(int spalte, int zeile)
    {
        // Reading into a string works for numeric cells too and gives the number as it is shown,
        // such as "2.5". A failed read marks the test as failed but still returns, normally with
        // an empty string.
        std::string s;
        EXPECT_EQ(GetTableCellVal(panel, tabelle, {spalte, zeile}, &s), 0);
        return s;
    }
    int panel = 0, tabelle = 0, tabs = 0;
};

TEST_F(Tabellen, KindsOfTheResourceAndOfNewCtrl)
{
    int typ = 0;
    EXPECT_EQ(GetCtrlAttribute(panel, tabelle, Attr::CtrlType, &typ), 0);
    EXPECT_EQ(typ, CTRL_TABLE);
    EXPECT_EQ(GetCtrlAttribute(panel, tabs, Attr::CtrlType, &typ), 0);
    EXPECT_EQ(typ, CTRL_TAB);
    // A table made at run time must take rows just as one from the resource does, without any
    // columns having been added first.
    const int neu = NewCtrl(panel, CTRL_TABLE, "Neu", 5, 5);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(InsertTableRows(panel, neu, -1, 3), 0);
    int zeilen = 0;
    EXPECT_EQ(GetNumTableRows(panel, neu, &zeilen), 0);
    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(InsertTableRows(panel, Ctrl(panel, "TABS"), -1, 1), UI_ERR_CONTROL) << "not a table";
}

TEST_F(Tabellen, CellsKeepTheirTypeAndStayInsideTheTable)
{
    raster(3);
    struct Fall {
        TablePoint zelle;
        bool alsText;
        int ergebnis;
    };
    // The table has 2 columns and 3 rows, so {3, 1} lies beyond the last column and {1, 4} beyond
    // the last row, and a 0 in either place is outside because counting starts at 1. {1, 2} gets a
    // text in the numeric column and {2, 2} a number in the text column: the place is valid, the
    // type is not.
    const std::vector<Fall> faelle = {
        {{1, 1}, false, UI_OK},         {{2, 1}, true, UI_OK},          {{1, 2}, true, UI_ERR_TYPE},
        {{2, 2}, false, UI_ERR_TYPE},   {{3, 1}, true, UI_ERR_INDEX},   {{1, 4}, false, UI_ERR_INDEX},
        {{0, 1}, false, UI_ERR_INDEX},  {{1, 0}, true, UI_ERR_INDEX},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zelle.column << "," << f.zelle.row);
        const int r = f.alsText ? SetTableCellVal(panel, tabelle, f.zelle, "abc")
                                : SetTableCellVal(panel, tabelle, f.zelle, 2.5);
        EXPECT_EQ(r, f.ergebnis);
    }
    EXPECT_EQ(text(1, 1), "2.5");
    EXPECT_EQ(text(2, 1), "abc");
    // The stored 2.5 has to read as 3, so the value is rounded with the half going up; cutting off
    // the fraction would give 2.
    EXPECT_EQ(SetTableCellAttribute(panel, tabelle, {1, 1}, TableAttr::CellData, DATA_INT), 0);
    EXPECT_EQ(text(1, 1), "3") << "an int cell shows a whole number";
    // The reset empties the cell but keeps it in the table: reading it still succeeds.
    EXPECT_EQ(ResetTableCells(panel, tabelle), 0);
    EXPECT_EQ(text(2, 1), "");
}

TEST_F(Tabellen, RowsGoInAndOutAtTheirPlace)
{
    raster(3);
    for (int z = 1; z <= 3; ++z)
        SetTableCellVal(panel, tabelle, {2, z}, fmt::format("z{}", z));
    // The new row goes in before row 2: z1, z2, z3 become z1, empty, z2, z3. Deleting two rows
    // from row 1 then leaves z2, z3, so row 3 no longer exists and deleting it is an index error.
    // A count of -1 deletes through to the last row.
    EXPECT_EQ(InsertTableRows(panel, tabelle, 2, 1), 0);
    EXPECT_EQ(text(2, 2), "");
    EXPECT_EQ(text(2, 3), "z2");
    EXPECT_EQ(DeleteTableRows(panel, tabelle, 1, 2), 0);
    EXPECT_EQ(text(2, 1), "z2");
    EXPECT_EQ(DeleteTableRows(panel, tabelle, 3, 1), UI_ERR_INDEX);
    EXPECT_EQ(DeleteTableRows(panel, tabelle, 1, -1), 0);
    // Starting at -1 keeps a call that writes nothing from passing as an empty table.
    int zeilen = -1;
    GetNumTableRows(panel, tabelle, &zeilen);
    EXPECT_EQ(zeilen, 0);
}

// A delete of no rows changes nothing: a layout the view does later by
// itself (as for a new font) still paints the whole table, also its top.
TEST_F(Tabellen, DeletingNoRowsLeavesTheNextLayoutWhole)
{
    raster(8);
    DisplayPanel(panel);
    QTableWidget *view = ansicht();
    ASSERT_NE(view, nullptr);
    Pump();
    EXPECT_EQ(DeleteTableRows(panel, tabelle, 3, 0), 0);
    Pump();
    Malbereich maler;
    // The filter goes in after the Pump above, so paints still due from showing the window are not
    // counted for the layout that follows.
    view->viewport()->installEventFilter(&maler);
    view->doItemsLayout();
    Pump();
    view->viewport()->removeEventFilter(&maler);
    const QRect oben = view->visualRect(view->model()->index(0, 0));
    // An empty rectangle would say nothing about painting, so the top row must be in view before
    // its area is compared.
    ASSERT_FALSE(oben.isEmpty());
    EXPECT_TRUE(maler.gemalt.contains(oben)) << "the top row is painted too";
    int zeilen = 0;
    GetNumTableRows(panel, tabelle, &zeilen);
    EXPECT_EQ(zeilen, 8);
}

// The rows' labels: the header is as wide as the widest of them, as wide
// as a header that measures every label anew, through every change of
// the rows and their labels, so no label is cut.
TEST_F(Tabellen, TheRowLabelsAreAsWideAsTheWidestThroughEveryChange)
{
    QHeaderView *kopf = leerGezeigt();
    ASSERT_NE(kopf, nullptr);
    const auto zeilen = [&](int index, int n) { ASSERT_EQ(InsertTableRows(panel, tabelle, index, n), 0); };
    struct Schritt {
        const char *was;
        std::function<void()> tun;
    };
    // The steps build on each other, so their order and row numbers belong together. The long
    // label set at row 4 moves to row 7 when three rows go in at row 2; appending two rows and
    // deleting row 10 leave it there, and the later steps hide, show and delete row 7. After the
    // cut from row 4 three rows remain, and 120 more make 123, the first number of rows with three
    // digits.
    const std::vector<Schritt> schritte = {
        {"nine rows one by one",
         [&] {
             for (int i = 0; i < 9; ++i)
                 zeilen(-1, 1);
         }},
        {"a tenth: two digits", [&] { zeilen(-1, 1); }},
        {"a long label in the middle",
         [&] { SetTableRowAttribute(panel, tabelle, 4, TableAttr::Label, "Eine lange Beschriftung"); }},
        {"rows inserted above it", [&] { zeilen(2, 3); }},
        {"rows appended after it", [&] { zeilen(-1, 2); }},
        {"a row below it deleted", [&] { DeleteTableRows(panel, tabelle, 10, 1); }},
        {"its label hidden", [&] { SetTableRowAttribute(panel, tabelle, 7, TableAttr::LabelVisible, 0); }},
        {"its label shown again",
         [&] { SetTableRowAttribute(panel, tabelle, 7, TableAttr::LabelVisible, 1); }},
        {"its row deleted", [&] { DeleteTableRows(panel, tabelle, 7, 1); }},
        {"the rows from the fourth deleted", [&] { DeleteTableRows(panel, tabelle, 4, -1); }},
        {"a hundred and twenty at once: three digits", [&] { zeilen(-1, 120); }},
        {"a larger font",
         [&] {
             QFont f = kopf->font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             kopf->setFont(f);
         }},
        {"every row deleted", [&] { DeleteTableRows(panel, tabelle, 1, -1); }},
        {"one row again", [&] { zeilen(-1, 1); }},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        Pump();
        // The comparison header is built anew in every step on the same model and font, so it
        // cannot carry over a width from an earlier step. The real header must match it both in
        // the size it asks for and in the width it actually has.
        QHeaderView frisch(Qt::Vertical);
        frisch.setFont(kopf->font());
        frisch.setModel(kopf->model());
        // (Without rows a header's size is none or zero.)
        const QSize soll = frisch.sizeHint().expandedTo(QSize(0, 0));
        EXPECT_EQ(kopf->sizeHint().expandedTo(QSize(0, 0)), soll);
        EXPECT_EQ(kopf->width(), soll.width()) << "the labels are not cut";
    }
}

// A row added paints its own label and the labels of the rows it moved
// down, not those above it; one added below what the table shows paints
// no label at all.
TEST_F(Tabellen, ARowAddedPaintsItsLabelAndTheLabelsItMovedOnly)
{
    QHeaderView *kopf = leerGezeigt();
    ASSERT_NE(kopf, nullptr);
    // The area of a row's label, with rows counted from 0, clipped to what the header shows. It is
    // empty for a row outside the view, which the checks below use as the test for visibility.
    const auto feld = [kopf](int zeile) {
        return QRect(0, kopf->sectionViewportPosition(zeile), kopf->viewport()->width(),
                     kopf->sectionSize(zeile)) &
               kopf->viewport()->rect();
    };
    const auto einfuegen = [&](int index) {
        // Paints still pending from the previous insert are done before the filter goes in, so the
        // returned region belongs to this one insert.
        Pump();
        Malbereich maler;
        kopf->viewport()->installEventFilter(&maler);
        EXPECT_EQ(InsertTableRows(panel, tabelle, index, 1), 0);
        // The layout the row asks for, then the paint it asks for.
        for (int runde = 0; runde < 3; ++runde)
            Pump();
        kopf->viewport()->removeEventFilter(&maler);
        return maler.gemalt;
    };
    int unsichtbar = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // A label that widens the header, as the two digits of the tenth row may, repaints other
        // labels as well. The width before the insert is kept so that a row below the view is only
        // required to paint nothing when the width stayed the same.
        const int breite = kopf->width();
        const QRegion gemalt = einfuegen(-1);
        const QRect neu = feld(i);
        if (!neu.isEmpty()) {
            EXPECT_TRUE(gemalt.contains(neu)) << "the new row's label shows unpainted";
        } else if (kopf->width() == breite) {
            EXPECT_TRUE(gemalt.isEmpty()) << "a row below the view paints no label";
            ++unsichtbar;
        }
    }
    // Without this the loop could pass with every row in view and the check for rows below it
    // never made.
    ASSERT_GT(unsichtbar, 0) << "rows went below the view";
    // Position 2 counts from 1, so the new row is row 1 for the header and only row 0 lies above
    // it. From row 1 down each visible label now has a new number and must be painted; the loop
    // ends at the first row out of view.
    const QRegion gemalt = einfuegen(2);
    EXPECT_FALSE(gemalt.intersects(feld(0))) << "the label above stays";
    for (int zeile = 1; zeile < kopf->count() && !feld(zeile).isEmpty(); ++zeile)
        EXPECT_TRUE(gemalt.contains(feld(zeile))) << "label " << zeile + 1 << " shows its old number";
}

TEST_F(Tabellen, SelectionClipboardAndContextMenu)
{
    raster(3);
    SetTableCellVal(panel, tabelle, {1, 1}, 7.0);
    SetTableCellVal(panel, tabelle, {2, 1}, "sieben");
    // The rectangle is given as top, left, height, width: this one is row 1 across both columns.
    // {3, 1, 2, 1} below starts at the valid row 3 but is two rows high and would need a fourth.
    ASSERT_EQ(SetTableSelection(panel, tabelle, {1, 1, 1, 2}), 0);
    TableRect sel;
    EXPECT_EQ(GetTableSelection(panel, tabelle, &sel), 0);
    EXPECT_EQ(sel.top, 1);
    EXPECT_EQ(sel.height, 1);
    EXPECT_EQ(sel.width, 2);
    EXPECT_EQ(SetTableSelection(panel, tabelle, {3, 1, 2, 1}), UI_ERR_INDEX) << "beyond the last row";

    EXPECT_EQ(ClipboardPutTableVals(panel, tabelle, {1, 1, 1, 2}), 0);
    // Only the top left cell of the target is given, column 1 of row 3; the copied size fills the
    // rest. The number and the text each land in the column of their own type.
    EXPECT_EQ(ClipboardGetTableVals(panel, tabelle, {1, 3}), 0);
    double x = 0;
    EXPECT_EQ(GetTableCellVal(panel, tabelle, {1, 3}, &x), 0);
    EXPECT_DOUBLE_EQ(x, 7.0);
    EXPECT_EQ(text(2, 3), "sieben");

    // A lambda without captures can still write to a static local. The initializer runs only once
    // per process, so the assignment after it resets the value when the test is repeated.
    static int gewaehlt = 0;
    gewaehlt = 0;
    const int item = NewCtrlMenuItem(panel, tabelle, "Nach Oben",
                                     [](int, int, int i, void *) { gewaehlt = i; }, nullptr);
    EXPECT_EQ(item, 1);
    DisplayPanel(panel);
    EXPECT_EQ(UserChooseCtrlMenuItem(panel, tabelle, item), 1);
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_EQ(UserChooseCtrlMenuItem(panel, tabelle, 2), UI_ERR_INDEX);
}

// A loop that only looks at its tab pages between polls (which one is
// active, whether one is dimmed) has nothing to do: its empty polls sleep.
TEST_F(Tabellen, LookingAtTabPagesBetweenPollsDoesNotSpin)
{
    const int eins = TabAddPage(panel, tabs, "seiten.uir", 2);
    ASSERT_GT(eins, 0);
    DisplayPanel(panel);
    int p = 0, c = 0;
    // One poll before the clock starts takes up what adding the page and showing the window left
    // to do, so the timed polls start from an idle window.
    GetUserEvent(0, &p, &c);
    const double start = Timer();
    for (int i = 0; i < 30; ++i) {
        int wert = 0;
        TabGetActivePage(panel, tabs, &wert);
        TabGetPageAttribute(panel, tabs, eins, Attr::Dimmed, &wert);
        TabNumPages(panel, tabs, &wert);
        std::string text;
        TabGetPageAttribute(panel, tabs, eins, Attr::Label, &text);
        EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    }
    // Thirty polls of about 10 ms make about 0.3 s; the lower bound of 0.25 s leaves room for
    // slightly shorter sleeps, while a loop that does not sleep stays far below it.
    EXPECT_GE(Timer() - start, 0.25) << "thirty paced polls of about 10 ms each";
}

TEST_F(Tabellen, TabPagesReportTheUsersChangeOnly)
{
    const int eins = TabAddPage(panel, tabs, "seiten.uir", 2);
    const int zwei = TabAddPage(panel, tabs, "seiten.uir", 3);
    ASSERT_GT(eins, 0);
    ASSERT_GT(zwei, 0);
    DisplayPanel(panel);
    int aktiv = 0;
    TabGetActivePage(panel, tabs, &aktiv);
    EXPECT_EQ(aktiv, eins) << "the first page shows";

    EXPECT_EQ(UserSelectTab(panel, tabs, zwei), 1);
    ASSERT_EQ(wechsel.size(), 1u);
    EXPECT_EQ(wechsel[0].gezeigt, zwei);
    EXPECT_EQ(wechsel[0].verlassen, eins);

    EXPECT_EQ(TabSetActivePage(panel, tabs, eins), 0);
    // The count is still 1 from the user's choice above, so the program's own change added no
    // entry. It also makes eins the active page again, so the pick of the dimmed zwei below would
    // be a real change.
    EXPECT_EQ(wechsel.size(), 1u) << "a change by the program calls nothing";

    EXPECT_EQ(TabSetPageAttribute(panel, tabs, zwei, Attr::Dimmed, 1), 0);
    EXPECT_EQ(UserSelectTab(panel, tabs, zwei), 0) << "a dimmed tab cannot be picked";
    int gedimmt = 0;
    EXPECT_EQ(TabGetPageAttribute(panel, tabs, zwei, Attr::Dimmed, &gedimmt), 0);
    EXPECT_EQ(gedimmt, 1);
    EXPECT_EQ(TabSetPageAttribute(panel, tabs, eins, Attr::Label, "Bus Zustand"), 0);
    std::string label;
    EXPECT_EQ(TabGetPageAttribute(panel, tabs, eins, Attr::Label, &label), 0);
    EXPECT_EQ(label, "Bus Zustand");
    // The window itself is a valid panel but was not added to this tab control, so it is refused
    // as a page.
    EXPECT_EQ(TabSetActivePage(panel, tabs, panel), UI_ERR_PANEL) << "not one of its pages";

    EXPECT_EQ(SetCtrlVal(eins, Ctrl(eins, "FELD"), 4), 0) << "a page is a panel like any other";
    DiscardPanel(panel);
    EXPECT_EQ(DisplayPanel(eins), UI_ERR_PANEL) << "the pages go with the window";
    // The window was discarded above, so a new one is loaded for TearDown to discard.
    panel = LoadPanel(0, "seiten.uir", 1);
}

} // namespace
