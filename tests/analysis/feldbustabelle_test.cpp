// The table-control helpers on real table controls.
#include "analysis/FeldbusTabelle.h"
#include "platform/Ui.h"
#include "platform/UiTable.h"
#include "tests/support/UiHarness.h"

#include <fmt/core.h>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace uitest;

namespace
{

// Runs the table-control helpers against tables on a real panel: defaults for descriptions out of
// range, padding and number conversion, cells outside the table, and rows moved by the context
// menu. The fixture makes a panel per test, tabelle() builds a four-column table on it and zelle()
// reads a cell back by position. SetTableValue takes a row number and looks up its position in a
// map, so comparing what it wrote with what zelle() finds shows where a moved row stands. That map
// outlives a table, which is why SetUp asks for a reset.
class Tabellenhilfe : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        panel = NewPanel(0, "Tabelle", 10, 10, 400, 400);
        // The next table created starts with each row at its own position, so rows moved by an
        // earlier test do not shift this one's.
        SetResetFlag(1);
    }
    void TearDown() override
    {
        DiscardPanel(panel);
        UiTest::TearDown();
    }
    // zeilen rows of three text columns (left, centre, right) and a numeric one.
    int tabelle(int zeilen, int kontextMenue = 1)
    {
        // The description refers to these vectors instead of copying them, so they are members and
        // not locals of this method.
        rows.assign(std::size_t(zeilen), RowDef{});
        columns = {{"L", 60, 1, 2, TAB_LINKS}, {"M", 60, 1, 2, TAB_MITTE}, {"R", 60, 1, 2, TAB_RECHTS},
                   {"Z", 60, 0, 2, TAB_MITTE}};
        TableDef d;
        d.panel = panel;
        d.numRows = zeilen;
        d.numColumns = 4;
        d.contextMenu = kontextMenue;
        d.rows = rows;
        d.columns = columns;
        return CreateTable(d);
    }
    std::string zelle(int id, int spalte, int zeile)
    {
        // The cell address is column first, then row, the reverse of the order SetTableValue
        // takes.
        std::string s;
        GetTableCellVal(panel, id, {spalte, zeile}, &s);
        return s;
    }
    int panel = 0;
    std::vector<RowDef> rows;
    std::vector<ColumnDef> columns;
};

TEST_F(Tabellenhilfe, OutOfRangeDescriptionsTakeTheDefaultsAndGiveThemBack)
{
    // Each bad value has a good one beside it: heights 0 and 40000 fall back to 19 while 25 stays,
    // and justifications 0 and 150 become TAB_MITTE while TAB_RECHTS stays.
    std::vector<RowDef> r = {{"", 0}, {"A", 40000}, {"B", 25}};
    std::vector<ColumnDef> c = {{"", 0, 3, 0, 0}, {"", 70, 1, 3, TAB_RECHTS}, {"", -1, 2, 4, 150}};
    TableDef d;
    d.panel = panel;
    d.numRows = 3;
    d.numColumns = 3;
    d.rows = r;
    d.columns = c;
    d.scrollBars = 7;
    const int id = CreateTable(d);
    ASSERT_GT(id, 0);
    // CreateTable writes the values it really used back into the caller's vectors, so they are
    // checked here and not on the control.
    EXPECT_EQ(r[0].height, 19);
    EXPECT_EQ(r[1].height, 19);
    EXPECT_EQ(r[2].height, 25);
    EXPECT_EQ(c[0].width, 50);
    EXPECT_EQ(c[0].cellType, 0) << "3 is no cell type";
    EXPECT_EQ(c[0].cellMode, 2);
    EXPECT_EQ(c[0].justification, TAB_MITTE);
    EXPECT_EQ(c[1].justification, TAB_RECHTS);
    EXPECT_EQ(c[1].cellMode, 3);
    EXPECT_EQ(c[2].cellType, 2) << "a picture column is kept";
    EXPECT_EQ(c[2].justification, TAB_MITTE);
    int v = -1;
    EXPECT_EQ(GetTableAttribute(panel, id, TableAttr::ScrollBars, &v), 0);
    EXPECT_EQ(v, 0);
}

TEST_F(Tabellenhilfe, TextIsPaddedOnTheSideItsJustificationAsks)
{
    const int id = tabelle(3);
    struct Fall {
        int spalte;
        const char *gezeigt;
    };
    // Left-justified text gets a space in front, right-justified text one behind, and centred text
    // none.
    for (const Fall &f : {Fall{1, " abc"}, Fall{2, "abc"}, Fall{3, "abc "}}) {
        EXPECT_EQ(SetTableValue(panel, id, 1, f.spalte, "abc"), 0);
        EXPECT_EQ(zelle(id, f.spalte, 1), f.gezeigt);
    }
    // Spaces around the number are accepted, but a decimal comma is refused with UI_ERR_VALUE and
    // the cell keeps its 12.5.
    EXPECT_EQ(SetTableValue(panel, id, 2, 4, " 12.5 "), 0);
    double x = 0;
    EXPECT_EQ(GetTableCellVal(panel, id, {4, 2}, &x), 0);
    EXPECT_DOUBLE_EQ(x, 12.5) << "a numeric cell takes the number of the text";
    EXPECT_EQ(SetTableValue(panel, id, 2, 4, "12,5"), UI_ERR_VALUE);
    EXPECT_DOUBLE_EQ((GetTableCellVal(panel, id, {4, 2}, &x), x), 12.5) << "unchanged";
}

TEST_F(Tabellenhilfe, OutsideTheTableNothingIsWritten)
{
    const int id = tabelle(3);
    // Rows run from 1 to 3 and columns from 1 to 4, so the pairs lie just past each end, at zero
    // and below it.
    for (auto [zeile, spalte] : std::vector<std::pair<int, int>>{{4, 1}, {1, 5}, {0, 1}, {1, 0}, {-1, 1}})
        EXPECT_EQ(SetTableValue(panel, id, zeile, spalte, "x"), TABELLE_AUSSERHALB) << zeile << "," << spalte;
}

TEST_F(Tabellenhilfe, MovedRowsAreFoundThroughTheMap)
{
    const int id = tabelle(4);
    for (int z = 1; z <= 4; ++z)
        SetTableValue(panel, id, z, 2, fmt::format("z{}", z));
    DisplayPanel(panel);
    // A selection is top row, left column, height and width: here the whole of row 3.
    SetTableSelection(panel, id, {3, 1, 1, 4});
    EXPECT_EQ(UserChooseCtrlMenuItem(panel, id, 1), 1) << "Nach Oben";
    EXPECT_EQ(zelle(id, 2, 2), "z3");
    EXPECT_EQ(zelle(id, 2, 3), "z2");
    int zeilen = 0;
    GetNumTableRows(panel, id, &zeilen);
    EXPECT_EQ(zeilen, 4) << "the spare row is gone";
    TableRect sel;
    GetTableSelection(panel, id, &sel);
    EXPECT_EQ(sel.top, 2) << "the selection goes with the row";
    // The clipboard holds the moved row with tabs between its columns: empty, z3, empty, and 0
    // from the numeric column.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "\tz3\t\t0") << "the last values moved";

    SetTableValue(panel, id, 3, 1, "neu");
    EXPECT_EQ(zelle(id, 1, 2), " neu") << "row number 3 now stands at position 2";

    // The selection went along to position 2, so this moves the same row again and row number 3 is
    // back at position 3.
    UserChooseCtrlMenuItem(panel, id, 2); // Nach Unten: back
    EXPECT_EQ(zelle(id, 2, 3), "z3");
    SetTableValue(panel, id, 3, 3, "x");
    EXPECT_EQ(zelle(id, 3, 3), "x ");
}

TEST_F(Tabellenhilfe, OnlyOneWholeRowMovesAndNotOverTheEdge)
{
    const int id = tabelle(3);
    for (int z = 1; z <= 3; ++z)
        SetTableValue(panel, id, z, 2, fmt::format("z{}", z));
    DisplayPanel(panel);
    struct Fall {
        TableRect auswahl;
        int punkt;
    };
    const std::vector<Fall> faelle = {
        {{1, 1, 1, 4}, 1}, // the first row up
        {{3, 1, 1, 4}, 2}, // the last row down
        {{2, 1, 1, 3}, 1}, // not the whole row
        {{2, 1, 2, 4}, 1}, // two rows
        {{2, 2, 1, 3}, 2}, // not from column 1
    };
    // The cases share one table, so a row moved by mistake would also upset the order the later
    // cases expect.
    for (const Fall &f : faelle) {
        SetTableSelection(panel, id, f.auswahl);
        UserChooseCtrlMenuItem(panel, id, f.punkt);
        for (int z = 1; z <= 3; ++z)
            EXPECT_EQ(zelle(id, 2, z), fmt::format("z{}", z));
    }
}

// The map is as long as the table, however many rows it has.
TEST_F(Tabellenhilfe, TheMapCoversEveryRowOfALargeTable)
{
    const int id = tabelle(60);
    // Row numbers start at 1, so 60 rows need 61 entries, with index 0 left over.
    ASSERT_EQ(tableRowMap.size(), 61u);
    DisplayPanel(panel);
    SetTableSelection(panel, id, {60, 1, 1, 4});
    UserChooseCtrlMenuItem(panel, id, 1);
    EXPECT_EQ(SetTableValue(panel, id, 60, 2, "letzte"), 0);
    EXPECT_EQ(zelle(id, 2, 59), "letzte");

    // Without a reset the next table keeps the moved rows.
    const int zweite = tabelle(60);
    // The map still sends row number 60 to position 59, although this table is new and none of its
    // rows was moved.
    SetTableValue(panel, zweite, 60, 2, "wieder");
    EXPECT_EQ(zelle(zweite, 2, 59), "wieder");
    SetResetFlag(1);
    const int dritte = tabelle(60);
    SetTableValue(panel, dritte, 60, 2, "frisch");
    EXPECT_EQ(zelle(dritte, 2, 60), "frisch");
}

} // namespace
