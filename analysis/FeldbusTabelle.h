// Table-control helpers: a table made from one description, text written
// into its cells with the blank its justification asks for, and rows the
// operator moves up or down from the table's context menu, with a map
// from the caller's row numbers to the rows as they now stand.
#pragma once

#include <span>
#include <string>
#include <vector>

// Justifications of a column.
inline constexpr int TAB_LINKS = 128;
inline constexpr int TAB_RECHTS = 144;
inline constexpr int TAB_MITTE = 160;

// Out-of-range fields are replaced by the defaults (written back).
struct RowDef {
    std::string label; // "" none
    int height = 19;   // 1..32767
};
struct ColumnDef {
    std::string label;
    int width = 50;               // 1..32767
    int cellType = 0;             // 0 numeric, 1 text (2 picture is kept as text)
    int cellMode = 2;             // 1 hot, 2 indicator, 3 normal
    int justification = TAB_MITTE; // TAB_LINKS, TAB_RECHTS, TAB_MITTE
};
struct TableDef {
    int panel = 0;
    std::string label; // "" none
    int top = 0, left = 0;
    int height = 100, width = 200;
    int numColumns = 5, numRows = 10;
    int horzGrid = 1, vertGrid = 1;
    int rowLabelWidth = 19, colLabelHeight = 20;
    int scrollBars = 0; // 0 none, 1 horizontal, 2 vertical, 3 both
    int colSizing = 1;
    int contextMenu = 0; // non-zero: "Nach Oben" and "Nach Unten"
    std::span<RowDef> rows;       // numRows of them (missing ones take the defaults)
    std::span<ColumnDef> columns; // numColumns of them
};

// The caller's row number shown at each row position 1..rows (entry 0 unused).
inline std::vector<int> tableRowMap;
// 1: the next CreateTable starts the map as the identity.
inline int tableRowMapReset = 1;

// Result of SetTableValue outside the table.
inline constexpr int TABELLE_AUSSERHALB = -55;

// The new table's id, or the layer's error (nothing more is set up then).
int CreateTable(TableDef def);
// Writes text into the cell of the caller's row (through the map) and
// column: a text cell padded by its justification, a numeric cell the
// number the text holds. TABELLE_AUSSERHALB outside the table or for a
// row no position carries.
int SetTableValue(int panel, int table, int row, int column, const std::string &text);
void SetResetFlag(int value);
// The context-menu items; act only on one whole selected row.
void RowUp(int panel, int table, int menuItem, void *callbackData);
void RowDown(int panel, int table, int menuItem, void *callbackData);
