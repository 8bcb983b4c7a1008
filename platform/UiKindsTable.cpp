// Table controls: the kind (cells with their types, rows and columns with
// labels and sizes, selection, context menu) and the table calls.
#include "platform/UiKinds.h"
#include "platform/UiRowTable.h"
#include "platform/UiTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace ui
{

namespace
{

// Holds what one table cell knows; the widget's items are only a picture of it. TableKind keeps
// these cells by row and column, and each change is made here first and then drawn by show(). The
// public calls find the table through WithTable and count rows and columns from 1, while Qt counts
// from 0. For a numeric cell, data decides only how the number is written out, not what is stored.
struct Cell {
    TableCellType type = CELL_NUMERIC;
    UiDataType data = DATA_DOUBLE;
    Value value = 0.0;
    int justify = JUSTIFY_LEFT;
    int mode = MODE_HOT;
};

// The values last copied from a table, row by row.
std::vector<std::vector<Value>> tableClipboard;

// A value that is neither right nor centre falls back to left.
Qt::Alignment AlignOf(int justify)
{
    const Qt::Alignment h = justify == JUSTIFY_RIGHT    ? Qt::AlignRight
                            : justify == JUSTIFY_CENTRE ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

QString TextOf(const Cell &c)
{
    if (const auto *s = std::get_if<std::string>(&c.value))
        return Q(*s);
    double d = 0;
    ToDouble(c.value, &d);
    // Only the text is rounded, the cell keeps its value: 2.5 reads "3" as DATA_INT, since lround
    // rounds halves away from zero, and "2.5" as DATA_DOUBLE. Twelve significant digits hide
    // binary remainders, so 0.1 + 0.2 reads "0.3".
    return c.data == DATA_INT ? QString::number(std::lround(d)) : QString::number(d, 'g', 12);
}

} // namespace

// Keeps three things in step: cells, columnTypes and the rows and columns of the widget. Every row
// in cells has as many entries as columnTypes, which lets at() test the column once for all rows.
class TableKind : public Kind
{
  public:
    TableKind(Control &c, QWidget *canvas) : Kind(c), table(Tagged(new RowTable(canvas), c))
    {
        table->setSelectionMode(QAbstractItemView::ContiguousSelection);
        // With this policy Qt builds the context menu from the actions added to the widget, so
        // NewCtrlMenuItem needs no menu of its own.
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Qt holds sections to a minimum size taken from the style. Lowered to 1 so that the small
        // sizes setLine accepts really take effect.
        table->horizontalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setMinimumSectionSize(1);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    UiCtrlType type() const override { return CTRL_TABLE; }
    QWidget *body() const override { return table; }
    bool labelAbove() const override { return true; }

    // The one place where positions counted from 1 become indexes from 0; null outside the table.
    // The pointer holds only until rows or columns are inserted or deleted.
    Cell *at(TablePoint p)
    {
        if (p.row < 1 || p.row > rows() || p.column < 1 || p.column > columns())
            return nullptr;
        return &cells[std::size_t(p.row - 1)][std::size_t(p.column - 1)];
    }
    int rows() const { return int(cells.size()); }
    // Taken from columnTypes and not from a row, so a table without rows still knows its columns.
    int columns() const { return int(columnTypes.size()); }
    void show(TablePoint p)
    {
        // p must lie inside the table: the result of at() is used without a test.
        Cell &c = *at(p);
        QTableWidgetItem *item = table->item(p.row - 1, p.column - 1);
        // Items are made when a cell is first shown and belong to the table from then on; later
        // calls reuse them.
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(p.row - 1, p.column - 1, item);
        }
        item->setText(TextOf(c));
        item->setTextAlignment(AlignOf(c.justify));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The cells of rows r0..r1 and columns k0..k1 (from 1) shown.
    void showRange(int r0, int r1, int k0, int k1)
    {
        // An end below its start shows nothing. That happens when columns go into a table without
        // rows, where the range of rows is 1..0.
        for (int r = r0; r <= r1; ++r)
            for (int k = k0; k <= k1; ++k)
                show({k, r});
    }
    // A fresh cell whose value fits its type: a string for text, a double for numbers. setValue
    // relies on this match and keeps it.
    static Cell cellOf(TableCellType t)
    {
        Cell c;
        c.type = t;
        c.data = t == CELL_TEXT ? DATA_STRING : DATA_DOUBLE;
        c.value = t == CELL_TEXT ? Value(std::string()) : Value(0.0);
        return c;
    }
    // Inserts before row index; a negative index, or one past the last row, appends.
    int insertRows(int index, int count)
    {
        if (count < 0 || index == 0 || index > rows() + 1)
            return UI_ERR_INDEX;
        // With 3 rows, index 2 and count 2, at is 1: the new rows are 2 and 3, and the old row 2
        // becomes row 4.
        const int at = index < 0 ? rows() : index - 1;
        std::vector<Cell> row;
        // New cells follow the type of their column, even where single cells of that column were
        // given another type.
        for (TableCellType t : columnTypes)
            row.push_back(cellOf(t));
        cells.insert(cells.begin() + at, std::size_t(count), row);
        if (count == 0)
            return UI_OK;
        // The rows after them move down with their cells: only the new ones are shown.
        table->addRows(at, count);
        showRange(at + 1, at + count, 1, columns());
        return UI_OK;
    }
    int insertColumns(int index, int count, TableCellType t)
    {
        // The same rules for index and count as in insertRows, and the type must be one that
        // cellOf can fill.
        if (count < 0 || index == 0 || index > columns() + 1 || (t != CELL_NUMERIC && t != CELL_TEXT))
            return UI_ERR_INDEX;
        const int at = index < 0 ? columns() : index - 1;
        columnTypes.insert(columnTypes.begin() + at, std::size_t(count), t);
        // Each row is widened at the same place as columnTypes, or at() would reach past the end
        // of a row.
        for (auto &row : cells)
            row.insert(row.begin() + at, std::size_t(count), cellOf(t));
        if (count == 0)
            return UI_OK;
        table->model()->insertColumns(at, count);
        // New columns touch every row, so the mark starts at the first.
        table->rowsChangedFrom(0);
        showRange(1, rows(), at + 1, at + count);
        return UI_OK;
    }
    int deleteRows(int index, int count)
    {
        if (index < 1 || index > rows())
            return UI_ERR_INDEX;
        // A negative count means down to the last row, and a larger one than is left is cut. With
        // 5 rows and index 4, both -1 and 10 delete 2 rows.
        const int n = count < 0 ? rows() - index + 1 : std::min(count, rows() - index + 1);
        if (n == 0)
            return UI_OK; // no layout follows to take a mark of changed rows
        cells.erase(cells.begin() + (index - 1), cells.begin() + (index - 1 + n));
        table->model()->removeRows(index - 1, n);
        table->rowsChangedFrom(index - 1);
        return UI_OK;
    }
    int setValue(TablePoint p, const Value &v)
    {
        Cell *c = at(p);
        if (!c)
            return UI_ERR_INDEX;
        const bool text = std::holds_alternative<std::string>(v);
        // Text goes only into text cells and numbers only into numeric ones; a mismatch is refused
        // and not converted.
        if (text != (c->type == CELL_TEXT))
            return UI_ERR_TYPE;
        c->value = v;
        show(p);
        return UI_OK;
    }
    int setCellAttr(TablePoint p, TableAttr a, int v)
    {
        Cell *c = at(p);
        if (!c)
            return UI_ERR_INDEX;
        switch (a) {
        case TableAttr::CellType:
            if (v != CELL_NUMERIC && v != CELL_TEXT)
                return UI_ERR_VALUE;
            // A real change of type drops the old value and data type, as they would not fit, but
            // keeps justification and mode. Setting the type a cell already has leaves its value
            // alone.
            if (c->type != v)
                *c = Cell{cellOf(TableCellType(v)).type, cellOf(TableCellType(v)).data,
                          cellOf(TableCellType(v)).value, c->justify, c->mode};
            break;
        case TableAttr::CellData:
            // Text cells have no choice of data type, so the attribute is refused there whatever
            // the value.
            if (c->type != CELL_NUMERIC || (v != DATA_INT && v != DATA_DOUBLE))
                return UI_ERR_VALUE;
            c->data = UiDataType(v);
            break;
        case TableAttr::CellJustify:
            // Out-of-range values are moved to the nearest limit here and for the mode, where the
            // type attributes return UI_ERR_VALUE.
            c->justify = std::clamp(v, int(JUSTIFY_LEFT), int(JUSTIFY_RIGHT));
            break;
        case TableAttr::CellMode:
            c->mode = std::clamp(v, int(MODE_HOT), int(MODE_INDICATOR));
            break;
        default:
            return UI_ERR_ATTRIBUTE;
        }
        // Drawn again for each accepted attribute, as text or alignment may have changed.
        show(p);
        return UI_OK;
    }
    int getCellAttr(TablePoint p, TableAttr a, int *v)
    {
        Cell *c = at(p);
        if (!c)
            return UI_ERR_INDEX;
        switch (a) {
        case TableAttr::CellType:
            *v = c->type;
            return UI_OK;
        case TableAttr::CellData:
            *v = c->data;
            return UI_OK;
        case TableAttr::CellJustify:
            *v = c->justify;
            return UI_OK;
        case TableAttr::CellMode:
            *v = c->mode;
            return UI_OK;
        default:
            return UI_ERR_ATTRIBUTE;
        }
    }
    int setTableAttr(TableAttr a, int v)
    {
        switch (a) {
        case TableAttr::ColLabelHeight:
            // A size of 0 or less hides the labels; max keeps a negative size from reaching Qt.
            table->horizontalHeader()->setVisible(v > 0);
            table->horizontalHeader()->setFixedHeight(std::max(v, 0));
            break;
        case TableAttr::RowLabelWidth:
            table->verticalHeader()->setVisible(v > 0);
            table->verticalHeader()->setFixedWidth(std::max(v, 0));
            break;
        case TableAttr::ScrollBars:
            if (v < 0 || v > 3)
                return UI_ERR_VALUE;
            // v is a set of bits: 1 for the horizontal bar, 2 for the vertical one, so 3 shows
            // both and 0 neither.
            table->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            table->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            break;
        case TableAttr::ColumnSizing:
            table->horizontalHeader()->setSectionResizeMode(v ? QHeaderView::Interactive : QHeaderView::Fixed);
            break;
        case TableAttr::Grid:
            table->setShowGrid(v != 0);
            break;
        default:
            return UI_ERR_ATTRIBUTE;
        }
        // Reached only by accepted values, so a refused one leaves the remembered value as it was.
        // The value is kept as given, a negative height included.
        tableAttrs[int(a)] = v;
        return UI_OK;
    }
    int getTableAttr(TableAttr a, int *v) const
    {
        // Knows only attributes set earlier through setTableAttr; one never set gives
        // UI_ERR_ATTRIBUTE, not a default.
        auto it = tableAttrs.find(int(a));
        if (it == tableAttrs.end())
            return UI_ERR_ATTRIBUTE;
        *v = it->second;
        return UI_OK;
    }
    // Serves rows and columns alike: row picks the header, the map of lines and the limit for n.
    int setLine(bool row, int n, TableAttr a, const Value &v)
    {
        if (n < 1 || n > (row ? rows() : columns()))
            return UI_ERR_INDEX;
        // The first access makes the entry, with an empty label that counts as visible.
        Line &l = (row ? rowLines : columnLines)[n];
        int i = 0;
        switch (a) {
        case TableAttr::Size:
            if (!ToInt(v, &i) || i < 1 || i > 32767)
                return UI_ERR_VALUE;
            // Sizes live in the widget alone; there is no label to renew, so the call ends here.
            row ? table->setRowHeight(n - 1, i) : table->setColumnWidth(n - 1, i);
            return UI_OK;
        case TableAttr::Label:
            if (!ToText(v, &l.label))
                return UI_ERR_TYPE;
            break;
        case TableAttr::LabelVisible:
            if (!ToInt(v, &i))
                return UI_ERR_TYPE;
            // The text stays in l.label while hidden, so it comes back when the label is made
            // visible again.
            l.visible = i != 0;
            break;
        default:
            return UI_ERR_ATTRIBUTE;
        }
        // A hidden label still gets an item with empty text: without an item Qt would write the
        // section's number there.
        auto *item = new QTableWidgetItem(l.visible ? Q(l.label) : QString());
        // The table takes over the item and deletes the one it replaces, so a new one is made each
        // time.
        row ? table->setVerticalHeaderItem(n - 1, item) : table->setHorizontalHeaderItem(n - 1, item);
        return UI_OK;
    }

    // One entry of the context menu. fn may be null; the entry can then still be chosen, but calls
    // nothing.
    struct MenuItem {
        QAction *action;
        CtrlMenuCallback fn;
        void *data;
    };
    // An entry's number is its position here plus 1, the number NewCtrlMenuItem returns and the
    // callback receives.
    std::vector<MenuItem> menu;
    RowTable *table;

  private:
    struct Line {
        std::string label;
        bool visible = true;
    };
    std::vector<std::vector<Cell>> cells; // [row][column]
    // The type given to each column when it was inserted; changing the type of a cell does not
    // touch it.
    std::vector<TableCellType> columnTypes;
    // Keyed by the row or column number from 1, with entries only for lines that setLine was asked
    // about.
    std::map<int, Line> rowLines, columnLines;
    std::map<int, int> tableAttrs;
};

const KindMaker NewTableKind = KindOf<TableKind>;

// Null comes with the reason in *err: the lookup failed, or the control is no table.
TableKind *TableOf(int panel, int ctrl, int *err)
{
    Control *c = FindCtrl(panel, ctrl, err);
    if (!c)
        return nullptr;
    auto *k = dynamic_cast<TableKind *>(c->kind.get());
    if (!k)
        *err = UI_ERR_CONTROL;
    return k;
}

} // namespace ui

namespace uikindstable
{
namespace
{

// Runs f on the table and passes its result on. The change is counted before f runs, for calls
// that only read as well as for those that write.
template <class F> int WithTable(int panel, int ctrl, F f)
{
    int err;
    ui::TableKind *k = ui::TableOf(panel, ctrl, &err);
    if (!k)
        return err;
    ++ui::S().changes;
    return f(*k);
}

} // namespace
} // namespace uikindstable

int InsertTableRows(int panel, int ctrl, int index, int count)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) { return k.insertRows(index, count); });
}

int InsertTableColumns(int panel, int ctrl, int index, int count, TableCellType type)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.insertColumns(index, count, type); });
}

int DeleteTableRows(int panel, int ctrl, int index, int count)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) { return k.deleteRows(index, count); });
}

int GetNumTableRows(int panel, int ctrl, int *rows)
{
    // The comma expression stores the number of rows and then yields UI_OK.
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) { return *rows = k.rows(), UI_OK; });
}

int GetNumTableColumns(int panel, int ctrl, int *columns)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return *columns = k.columns(), UI_OK; });
}

int SetTableCellVal(int panel, int ctrl, TablePoint cell, double value)
{
    // Infinities and NaN are refused before the control is looked up, so this call puts no such
    // value into a cell.
    if (!std::isfinite(value))
        return UI_ERR_VALUE;
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) { return k.setValue(cell, value); });
}

int SetTableCellVal(int panel, int ctrl, TablePoint cell, int value)
{
    // Numeric cells hold doubles whatever their data type, so whole numbers take the same path.
    return SetTableCellVal(panel, ctrl, cell, double(value));
}

int SetTableCellVal(int panel, int ctrl, TablePoint cell, std::string_view value)
{
    // Copied into a string because the cell outlives the caller's view.
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.setValue(cell, std::string(value)); });
}

int GetTableCellVal(int panel, int ctrl, TablePoint cell, double *value)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        ui::Cell *c = k.at(cell);
        if (!c)
            return int(UI_ERR_INDEX);
        // A text cell gives UI_ERR_TYPE even if its text reads like a number.
        return c->type == CELL_NUMERIC && ui::ToDouble(c->value, value) ? int(UI_OK) : int(UI_ERR_TYPE);
    });
}

// Works for numeric cells too and gives the text as displayed: a stored 2.5 with DATA_INT comes
// back as "3".
int GetTableCellVal(int panel, int ctrl, TablePoint cell, std::string *value)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        ui::Cell *c = k.at(cell);
        if (!c)
            return int(UI_ERR_INDEX);
        *value = ui::TextOf(*c).toStdString();
        return int(UI_OK);
    });
}

int ResetTableCells(int panel, int ctrl)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        for (int r = 1; r <= k.rows(); ++r)
            for (int c = 1; c <= k.columns(); ++c) {
                ui::Cell &cell = *k.at({c, r});
                // Only the value goes back to empty or 0; type, data type, justification and mode
                // stay.
                cell.value = cell.type == CELL_TEXT ? ui::Value(std::string()) : ui::Value(0.0);
            }
        // Drawn after all values are reset; in a table without cells both this and the loops do
        // nothing.
        k.showRange(1, k.rows(), 1, k.columns());
        return int(UI_OK);
    });
}

int SetTableCellAttribute(int panel, int ctrl, TablePoint cell, TableAttr attr, int value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.setCellAttr(cell, attr, value); });
}

int GetTableCellAttribute(int panel, int ctrl, TablePoint cell, TableAttr attr, int *value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.getCellAttr(cell, attr, value); });
}

int SetTableCellRangeAttribute(int panel, int ctrl, TableRect cells, TableAttr attr, int value)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        // top 2 with height 3 covers rows 2, 3 and 4; a height or width of 0 or less covers
        // nothing and succeeds.
        for (int r = cells.top; r < cells.top + cells.height; ++r)
            for (int c = cells.left; c < cells.left + cells.width; ++c)
                if (int err = k.setCellAttr({c, r}, attr, value); err < 0)
                    return err;
        return int(UI_OK);
    });
}

int SetTableRowAttribute(int panel, int ctrl, int row, TableAttr attr, int value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.setLine(true, row, attr, value); });
}

int SetTableRowAttribute(int panel, int ctrl, int row, TableAttr attr, std::string_view value)
{
    return uikindstable::WithTable(
        panel, ctrl, [&](ui::TableKind &k) { return k.setLine(true, row, attr, std::string(value)); });
}

int SetTableColumnAttribute(int panel, int ctrl, int column, TableAttr attr, int value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.setLine(false, column, attr, value); });
}

int SetTableColumnAttribute(int panel, int ctrl, int column, TableAttr attr, std::string_view value)
{
    return uikindstable::WithTable(
        panel, ctrl, [&](ui::TableKind &k) { return k.setLine(false, column, attr, std::string(value)); });
}

int SetTableAttribute(int panel, int ctrl, TableAttr attr, int value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.setTableAttr(attr, value); });
}

int GetTableAttribute(int panel, int ctrl, TableAttr attr, int *value)
{
    return uikindstable::WithTable(panel, ctrl,
                                   [&](ui::TableKind &k) { return k.getTableAttr(attr, value); });
}

int GetTableSelection(int panel, int ctrl, TableRect *cells)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        // Only the first range is reported, which fits the contiguous selection chosen in the
        // constructor. With nothing selected the caller gets an empty rectangle and UI_OK.
        const auto ranges = k.table->selectedRanges();
        *cells = {};
        if (!ranges.isEmpty()) {
            const QTableWidgetSelectionRange &r = ranges.front();
            *cells = {r.topRow() + 1, r.leftColumn() + 1, r.rowCount(), r.columnCount()};
        }
        return int(UI_OK);
    });
}

int SetTableSelection(int panel, int ctrl, TableRect cells)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        // The old selection goes first in every case: an empty rectangle thus serves to deselect,
        // and after UI_ERR_INDEX nothing is selected.
        k.table->clearSelection();
        if (cells.height <= 0 || cells.width <= 0)
            return int(UI_OK);
        // Testing two opposite corners is enough, as all other cells of the rectangle lie between
        // them.
        if (!k.at({cells.left, cells.top}) || !k.at({cells.left + cells.width - 1, cells.top + cells.height - 1}))
            return int(UI_ERR_INDEX);
        // Qt wants the last row and column, counted from 0. top 2 with height 3 ends at row 4,
        // which is 2 + 3 - 2 = 3 for Qt.
        k.table->setRangeSelected(QTableWidgetSelectionRange(cells.top - 1, cells.left - 1,
                                                             cells.top + cells.height - 2,
                                                             cells.left + cells.width - 2),
                                  true);
        return int(UI_OK);
    });
}

// Copies twice: the values themselves for ClipboardGetTableVals, and for other programs the
// displayed text, with tabs between cells and a line break between rows.
int ClipboardPutTableVals(int panel, int ctrl, TableRect cells)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        std::vector<std::vector<ui::Value>> copy;
        QStringList lines;
        for (int r = cells.top; r < cells.top + cells.height; ++r) {
            std::vector<ui::Value> row;
            QStringList texts;
            for (int c = cells.left; c < cells.left + cells.width; ++c) {
                ui::Cell *cell = k.at({c, r});
                // Leaves before either clipboard is written, so a range reaching outside the table
                // keeps the earlier contents of both.
                if (!cell)
                    return int(UI_ERR_INDEX);
                row.push_back(cell->value);
                texts << ui::TextOf(*cell);
            }
            copy.push_back(std::move(row));
            lines << texts.join('\t');
        }
        ui::tableClipboard = std::move(copy);
        QGuiApplication::clipboard()->setText(lines.join('\n'));
        return int(UI_OK);
    });
}

// Pastes the values last copied by ClipboardPutTableVals, with at as the top left cell. The system
// clipboard is not read, so text copied in another program does not arrive here.
int ClipboardGetTableVals(int panel, int ctrl, TablePoint at)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        for (std::size_t r = 0; r < ui::tableClipboard.size(); ++r)
            for (std::size_t c = 0; c < ui::tableClipboard[r].size(); ++c) {
                const TablePoint p{at.column + int(c), at.row + int(r)};
                ui::Cell *cell = k.at(p);
                // What falls outside the table is dropped without an error: two rows pasted at the
                // last row write only the first of them.
                if (!cell)
                    continue;
                const ui::Value &v = ui::tableClipboard[r][c];
                std::string text;
                double d = 0;
                // The target cell keeps its type and the value is converted to it; where that
                // fails, the cell keeps its old value.
                if (cell->type == CELL_TEXT && ui::ToText(v, &text))
                    cell->value = text;
                else if (cell->type == CELL_NUMERIC && ui::ToDouble(v, &d))
                    cell->value = d;
                k.show(p);
            }
        return int(UI_OK);
    });
}

int NewCtrlMenuItem(int panel, int ctrl, std::string_view label, CtrlMenuCallback fn, void *callbackData)
{
    return uikindstable::WithTable(panel, ctrl, [&](ui::TableKind &k) {
        auto *a = new QAction(ui::Q(std::string(label)), k.table);
        // Fixed before the entry is added: the first entry gets 1, the second 2.
        const int item = int(k.menu.size()) + 1;
        // The action holds numbers and not the table's address; the choice then takes the same
        // path as a direct call of UserChooseCtrlMenuItem, with its tests.
        QObject::connect(a, &QAction::triggered, k.table, [panel, ctrl, item] {
            UserChooseCtrlMenuItem(panel, ctrl, item);
        });
        k.table->addAction(a);
        k.menu.push_back({a, fn, callbackData});
        return item;
    });
}

// Carries out the choice of a menu entry, from the menu itself or from a call. Gives 1 when chosen
// and 0 when panel or control takes no input; a wrong entry number is an error even then.
int UserChooseCtrlMenuItem(int panel, int ctrl, int item)
{
    ui::DispatchScope scope;
    int err;
    ui::TableKind *k = ui::TableOf(panel, ctrl, &err);
    if (!k)
        return err;
    ui::Panel *p = ui::FindPanel(panel);
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (item < 1 || item > int(k->menu.size()))
        return UI_ERR_INDEX;
    if (!ui::TakesInput(*p) || c->dimmed || !c->visible)
        return 0;
    // A copy, because the callback may add entries and so move the vector, or do away with the
    // table altogether. Nothing of k is used after the call.
    const ui::TableKind::MenuItem m = k->menu[std::size_t(item - 1)];
    ui::ProgressMade();
    if (m.fn)
        m.fn(panel, ctrl, item, m.data);
    return 1;
}
