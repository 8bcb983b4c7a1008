// Tables and tab pages of the window-and-event layer.
//
// A table ("table" in the resource, or NewCtrl with CTRL_TABLE) is a grid
// of cells, addressed from 1 (column, row). Each cell is numeric (a
// double or an int) or text, with its own justification and mode; rows and
// columns have a label and a size. Right-clicking a table opens its
// context menu of items added with NewCtrlMenuItem. The clipboard of
// table values is the layer's own (also put on the desktop's clipboard as
// tab-separated text).
//
// Tab pages ("tab") show one child panel per page; the user's change of
// page reaches the control callback as EV_TAB_CHANGED with the page
// panel shown in eventData1 and the one left in eventData2. A change made
// by TabSetActivePage calls nothing.
#pragma once

#include "platform/Ui.h"

#include <string>
#include <string_view>

enum TableCellType : int { CELL_NUMERIC = 0, CELL_TEXT = 1 };

struct TablePoint {
    int column = 1, row = 1;
};
struct TableRect {
    int top = 1, left = 1, height = 0, width = 0; // height or width 0: empty
};

enum class TableAttr : int {
    // cells
    CellType,    // int TableCellType
    CellData,    // int UiDataType of a numeric cell (DATA_DOUBLE or DATA_INT)
    CellJustify, // int UiJustify
    CellMode,    // int UiCtrlMode
    // rows and columns
    Size,         // int height of a row, width of a column (1..32767)
    Label,        // text
    LabelVisible, // int
    // the table
    ColLabelHeight, // int 0 hides the column labels
    RowLabelWidth,  // int 0 hides the row labels
    ScrollBars,     // int 0 none, 1 horizontal, 2 vertical, 3 both
    ColumnSizing,   // int 1 the user may resize columns
    Grid,           // int 1 grid lines between the cells
};

// Rows before row `index` (-1: at the end); columns likewise, of one cell type.
int InsertTableRows(int panel, int ctrl, int index, int count);
int InsertTableColumns(int panel, int ctrl, int index, int count, TableCellType type);
// count -1: every row from index on.
int DeleteTableRows(int panel, int ctrl, int index, int count);
int GetNumTableRows(int panel, int ctrl, int *rows);
int GetNumTableColumns(int panel, int ctrl, int *columns);

// A value of the cell's kind: numbers for numeric cells, text for text cells (else UI_ERR_TYPE).
int SetTableCellVal(int panel, int ctrl, TablePoint cell, double value);
int SetTableCellVal(int panel, int ctrl, TablePoint cell, int value);
int SetTableCellVal(int panel, int ctrl, TablePoint cell, std::string_view value);
int GetTableCellVal(int panel, int ctrl, TablePoint cell, double *value);
int GetTableCellVal(int panel, int ctrl, TablePoint cell, std::string *value);
// Empties every cell (0 or "").
int ResetTableCells(int panel, int ctrl);

int SetTableCellAttribute(int panel, int ctrl, TablePoint cell, TableAttr attr, int value);
int GetTableCellAttribute(int panel, int ctrl, TablePoint cell, TableAttr attr, int *value);
int SetTableCellRangeAttribute(int panel, int ctrl, TableRect cells, TableAttr attr, int value);
int SetTableRowAttribute(int panel, int ctrl, int row, TableAttr attr, int value);
int SetTableRowAttribute(int panel, int ctrl, int row, TableAttr attr, std::string_view value);
int SetTableColumnAttribute(int panel, int ctrl, int column, TableAttr attr, int value);
int SetTableColumnAttribute(int panel, int ctrl, int column, TableAttr attr, std::string_view value);
int SetTableAttribute(int panel, int ctrl, TableAttr attr, int value);
int GetTableAttribute(int panel, int ctrl, TableAttr attr, int *value);

// The selected cells (an empty rectangle when none) and selecting them.
int GetTableSelection(int panel, int ctrl, TableRect *cells);
int SetTableSelection(int panel, int ctrl, TableRect cells);
// Copies the values of the cells; pastes them with their top left at `at`
// (cells beyond the table are left out).
int ClipboardPutTableVals(int panel, int ctrl, TableRect cells);
int ClipboardGetTableVals(int panel, int ctrl, TablePoint at);

// Context-menu items of a table: the item's id (from 1), or an error.
using CtrlMenuCallback = void (*)(int panel, int ctrl, int item, void *callbackData);
int NewCtrlMenuItem(int panel, int ctrl, std::string_view label, CtrlMenuCallback fn, void *callbackData);
// The user chooses the item from the context menu (tests): 1 done, 0 not taken.
int UserChooseCtrlMenuItem(int panel, int ctrl, int item);

// ---- tab pages ----------------------------------------------------------------

// Loads panel panelId of file as a new last page; the page panel's handle.
int TabAddPage(int panel, int tab, std::string_view file, int panelId);
int TabNumPages(int panel, int tab, int *pages);
int TabSetActivePage(int panel, int tab, int page);
int TabGetActivePage(int panel, int tab, int *page);
// Attr::Label (text) and Attr::Dimmed (int) of a page, given by its panel.
int TabSetPageAttribute(int panel, int tab, int page, Attr attr, int value);
int TabSetPageAttribute(int panel, int tab, int page, Attr attr, std::string_view value);
int TabGetPageAttribute(int panel, int tab, int page, Attr attr, int *value);
int TabGetPageAttribute(int panel, int tab, int page, Attr attr, std::string *value);
// The user picks the page's tab (tests): 1 taken, 0 dimmed or under a popup.
int UserSelectTab(int panel, int tab, int page);
