// The table-control helpers on the window layer's tables.
#include "analysis/FeldbusTabelle.h"

#include "platform/Ui.h"
#include "platform/UiTable.h"

#include <algorithm>
#include <charconv>

namespace
{

// Builds table controls from a TableDef and keeps the caller's row numbers valid while the
// operator rearranges rows. CreateTable corrects the description, creates the control, sets up
// rows and columns and finally extends tableRowMap. SetTableValue searches that map for the
// position now carrying a row, and RowUp and RowDown exchange two rows together with their map
// entries. There is one map for whichever tables exist, and it survives a new CreateTable unless
// SetResetFlag was called with a non-zero value beforehand.
constexpr int MAX_GROESSE = 32767;

int imBereich(int v, int lo, int hi, int sonst)
{
    return v >= lo && v <= hi ? v : sonst;
}

// The plain fields are corrected in CreateTable's own copy, but rows and columns are spans, so
// their corrections land in the caller's arrays: a row height of 0 becomes 19 there.
void vorgaben(TableDef &d)
{
    d.height = d.height >= 0 ? d.height : 100;
    d.numColumns = d.numColumns >= 0 ? d.numColumns : 5;
    d.numRows = d.numRows >= 0 ? d.numRows : 10;
    d.horzGrid = imBereich(d.horzGrid, 0, 1, 1);
    d.vertGrid = imBereich(d.vertGrid, 0, 1, 1);
    d.rowLabelWidth = d.rowLabelWidth >= 0 ? d.rowLabelWidth : 19;
    d.colLabelHeight = d.colLabelHeight >= 0 ? d.colLabelHeight : 20;
    d.scrollBars = imBereich(d.scrollBars, 0, 3, 0);
    d.colSizing = imBereich(d.colSizing, 0, 1, 1);
    for (RowDef &r : d.rows)
        r.height = imBereich(r.height, 1, MAX_GROESSE, 19);
    for (ColumnDef &c : d.columns) {
        c.width = imBereich(c.width, 1, MAX_GROESSE, 50);
        c.cellType = c.cellType == 1 || c.cellType == 2 ? c.cellType : 0;
        c.cellMode = imBereich(c.cellMode, 1, 3, 2);
        c.justification = c.justification == TAB_LINKS || c.justification == TAB_RECHTS ? c.justification : TAB_MITTE;
    }
}

int ausrichtung(int justification)
{
    return justification == TAB_LINKS ? JUSTIFY_LEFT : justification == TAB_RECHTS ? JUSTIFY_RIGHT : JUSTIFY_CENTRE;
}

int modus(int cellMode)
{
    return cellMode == 1 ? MODE_HOT : cellMode == 3 ? MODE_NORMAL : MODE_INDICATOR;
}

// Rows beyond the supplied descriptions take a default RowDef. Table rows count from 1 and the
// span from 0, hence z - 1.
void zeilenEinrichten(const TableDef &d, int id)
{
    const RowDef vorgabe;
    for (int z = 1; z <= d.numRows; ++z) {
        const RowDef &r = z <= int(d.rows.size()) ? d.rows[std::size_t(z - 1)] : vorgabe;
        SetTableRowAttribute(d.panel, id, z, TableAttr::Size, r.height);
        SetTableRowAttribute(d.panel, id, z, TableAttr::Label, r.label);
        SetTableRowAttribute(d.panel, id, z, TableAttr::LabelVisible, r.label.empty() ? 0 : 1);
    }
}

void spaltenEinrichten(const TableDef &d, int id)
{
    const ColumnDef vorgabe;
    for (int s = 1; s <= d.numColumns; ++s) {
        const ColumnDef &c = s <= int(d.columns.size()) ? d.columns[std::size_t(s - 1)] : vorgabe;
        SetTableColumnAttribute(d.panel, id, s, TableAttr::Size, c.width);
        SetTableColumnAttribute(d.panel, id, s, TableAttr::Label, c.label);
        SetTableColumnAttribute(d.panel, id, s, TableAttr::LabelVisible, c.label.empty() ? 0 : 1);
        // A TableRect is top, left, height, width: with 10 rows, column 3 is {1, 3, 10, 1}.
        const TableRect spalte{1, s, d.numRows, 1};
        SetTableCellRangeAttribute(d.panel, id, spalte, TableAttr::CellJustify, ausrichtung(c.justification));
        SetTableCellRangeAttribute(d.panel, id, spalte, TableAttr::CellMode, modus(c.cellMode));
    }
}

// The map covers every row of the newest table; a reset makes it the identity.
void zeilenKarte(int zeilen)
{
    // One more than the rows, because entry 0 is unused.
    const std::size_t n = std::size_t(zeilen) + 1;
    if (tableRowMapReset != 0) {
        tableRowMap.clear();
        tableRowMapReset = 0;
    }
    // Without a reset only missing entries are appended, so an order the operator chose earlier is
    // kept. The map does not shrink for a smaller table either.
    for (std::size_t k = tableRowMap.size(); k < n; ++k)
        tableRowMap.push_back(int(k));
}

// Searches the map backwards, from caller's row to position: with {0, 2, 1}, row 2 stands at
// position 1. 0 means not found, which is no valid position.
int position(int row)
{
    for (std::size_t p = 1; p < tableRowMap.size(); ++p)
        if (tableRowMap[p] == row)
            return int(p);
    return 0;
}

// Blanks around the number are ignored, but the rest must be a number to its last character: "
// +1.50 " gives 1.5, while "1,5" is refused because parsing stops at the comma. Empty or blank
// text is refused too.
bool alsZahl(const std::string &text, double &x)
{
    std::size_t a = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    if (a == std::string::npos)
        return false;
    const char *anfang = text.data() + a;
    const char *ende = text.data() + e + 1;
    // std::from_chars does not accept a leading plus sign.
    if (*anfang == '+')
        ++anfang;
    auto [p, ec] = std::from_chars(anfang, ende, x);
    return ec == std::errc() && p == ende;
}

// The selected row when exactly one whole row is selected, else 0.
int ganzeZeile(int panel, int table, int &zeilen, int &spalten)
{
    TableRect sel;
    if (GetTableSelection(panel, table, &sel) < 0 || GetNumTableRows(panel, table, &zeilen) < 0 ||
        GetNumTableColumns(panel, table, &spalten) < 0)
        return 0;
    // 0 can stand for no row because positions start at 1.
    return sel.left == 1 && sel.height == 1 && sel.width == spalten && spalten > 0 ? sel.top : 0;
}

// Exchanges rows a and b through a spare row at the end.
void tauschen(int panel, int table, int a, int b, int zeilen, int spalten)
{
    InsertTableRows(panel, table, -1, 1);
    const int reserve = zeilen + 1;
    // The spare row first gets the cell types of row a, so the values pasted into it meet cells of
    // the same type. Cells are addressed as column then row, unlike TableRect, which starts with
    // the row.
    for (int s = 1; s <= spalten; ++s) {
        int typ = CELL_NUMERIC;
        GetTableCellAttribute(panel, table, {s, a}, TableAttr::CellType, &typ);
        SetTableCellAttribute(panel, table, {s, reserve}, TableAttr::CellType, typ);
    }
    const auto zeile = [spalten](int z) { return TableRect{z, 1, 1, spalten}; };
    // Moving row 3 to 2 in a table of 5 rows copies 3 to 6, 2 to 3 and 6 to 2. Without the spare
    // row the second copy would destroy row 3's values. The clipboard's previous table values are
    // replaced on the way.
    ClipboardPutTableVals(panel, table, zeile(a));
    ClipboardGetTableVals(panel, table, {1, reserve});
    ClipboardPutTableVals(panel, table, zeile(b));
    ClipboardGetTableVals(panel, table, {1, a});
    ClipboardPutTableVals(panel, table, zeile(reserve));
    ClipboardGetTableVals(panel, table, {1, b});
    DeleteTableRows(panel, table, reserve, 1);
    // The selection follows the moved row, so the operator can move it again straight away.
    SetTableSelection(panel, table, zeile(b));
    // Keeps SetTableValue on the right row: after moving row 3 up, {0, 1, 2, 3} becomes {0, 1, 3,
    // 2} and row 3 is written at position 2.
    if (a < int(tableRowMap.size()) && b < int(tableRowMap.size()))
        std::swap(tableRowMap[std::size_t(a)], tableRowMap[std::size_t(b)]);
}

// richtung is -1 for up and +1 for down. Nothing happens without one whole selected row, or when
// the target lies beyond the first or last row.
void verschieben(int panel, int table, int richtung)
{
    int zeilen = 0, spalten = 0;
    const int z = ganzeZeile(panel, table, zeilen, spalten);
    const int ziel = z + richtung;
    if (z == 0 || ziel < 1 || ziel > zeilen)
        return;
    tauschen(panel, table, z, ziel, zeilen, spalten);
}

} // namespace

int CreateTable(TableDef def)
{
    vorgaben(def);
    const int id = NewCtrl(def.panel, CTRL_TABLE, def.label, def.top, def.left);
    // Leaves before the map is touched, so a failed creation keeps both the row order and a
    // pending reset.
    if (id <= 0)
        return id;
    SetCtrlAttribute(def.panel, id, Attr::Height, def.height);
    SetCtrlAttribute(def.panel, id, Attr::Width, def.width);
    InsertTableRows(def.panel, id, -1, def.numRows);
    for (int s = 1; s <= def.numColumns; ++s) {
        // The cell type is fixed as the column is inserted: 0 gives numeric cells, 1 and 2 give
        // text, and columns without a description are numeric.
        const int typ = s <= int(def.columns.size()) ? def.columns[std::size_t(s - 1)].cellType : 0;
        InsertTableColumns(def.panel, id, -1, 1, typ == 0 ? CELL_NUMERIC : CELL_TEXT);
    }
    SetTableAttribute(def.panel, id, TableAttr::ColLabelHeight, def.colLabelHeight);
    SetTableAttribute(def.panel, id, TableAttr::RowLabelWidth, def.rowLabelWidth);
    SetTableAttribute(def.panel, id, TableAttr::ScrollBars, def.scrollBars);
    SetTableAttribute(def.panel, id, TableAttr::ColumnSizing, def.colSizing);
    // There is one grid attribute for both directions, so either flag turns the grid on.
    SetTableAttribute(def.panel, id, TableAttr::Grid, def.horzGrid != 0 || def.vertGrid != 0);
    SetCtrlAttribute(def.panel, id, Attr::Label, def.label);
    SetCtrlAttribute(def.panel, id, Attr::TextJustify, JUSTIFY_CENTRE);
    if (def.contextMenu != 0) {
        NewCtrlMenuItem(def.panel, id, "Nach Oben", RowUp, nullptr);
        NewCtrlMenuItem(def.panel, id, "Nach Unten", RowDown, nullptr);
    }
    zeilenEinrichten(def, id);
    spaltenEinrichten(def, id);
    zeilenKarte(def.numRows);
    return id;
}

int SetTableValue(int panel, int table, int row, int column, const std::string &text)
{
    int zeilen = 0, spalten = 0;
    // A table that cannot be queried is reported like a cell outside it.
    if (GetNumTableRows(panel, table, &zeilen) < 0 || GetNumTableColumns(panel, table, &spalten) < 0)
        return TABELLE_AUSSERHALB;
    if (column < 1 || column > spalten || row < 0 || row > zeilen)
        return TABELLE_AUSSERHALB;
    // The second range check is needed because the map may be longer than this table. Row 0 passes
    // the test above but ends here, as position searches from entry 1.
    const int p = position(row);
    if (p < 1 || p > zeilen)
        return TABELLE_AUSSERHALB;
    int typ = CELL_NUMERIC;
    GetTableCellAttribute(panel, table, {column, p}, TableAttr::CellType, &typ);
    if (typ == CELL_TEXT) {
        int j = JUSTIFY_CENTRE;
        GetTableCellAttribute(panel, table, {column, p}, TableAttr::CellJustify, &j);
        // "12" becomes " 12" in a left-justified cell and "12 " in a right-justified one; centred
        // text stays as it is.
        const std::string t = j == JUSTIFY_LEFT ? " " + text : j == JUSTIFY_RIGHT ? text + " " : text;
        return SetTableCellVal(panel, table, {column, p}, t);
    }
    double x = 0;
    // Text that is no number leaves the numeric cell unchanged.
    if (!alsZahl(text, x))
        return UI_ERR_VALUE;
    return SetTableCellVal(panel, table, {column, p}, x);
}

// Takes effect at the next CreateTable, which clears the flag again; the current map stays in use
// until then.
void SetResetFlag(int value)
{
    tableRowMapReset = value;
}

void RowUp(int panel, int table, int, void *)
{
    verschieben(panel, table, -1);
}

void RowDown(int panel, int table, int, void *)
{
    verschieben(panel, table, +1);
}
