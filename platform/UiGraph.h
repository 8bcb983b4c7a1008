// Graphs and strip charts of the window-and-event layer.
//
// A graph ("graph" in the resource) draws plots in plot units: curves
// through points, single points with a marker, lines, texts and ovals.
// Each plot call returns a plot handle (> 0) or a negative UiError; the
// handle stays valid until the plot is deleted. Later plots lie on top.
// Axes, ranges, divisions, captions, grid and cursors are attributes of
// the control (Attr::XMin .. Attr::NumCursors, through SetCtrlAttribute).
//
// A strip chart ("stripchart") shows up to six traces of appended values
// side by side, one point per row, PointsPerScreen rows across; rows beyond
// scroll the oldest out. Appends draw only the new segment. A strip chart
// can carry plots too (an overlay), and is laid over a graph by giving it a
// transparent plot area (PlotBackColour -1): it then lets the mouse through.
// Both kinds reserve the same margins, so a chart laid over a graph of the
// same size shares its plot area.
//
// Mouse (graph and strip chart): a left press in the plot area moves
// cursor 1 (when NumCursors > 0) and reaches the control callback as
// EV_LEFT_CLICK, dragging as EV_VAL_CHANGED, the release as EV_COMMIT;
// double clicks and the right button as EV_LEFT_DOUBLE_CLICK,
// EV_RIGHT_CLICK, EV_RIGHT_DOUBLE_CLICK. eventData1 and eventData2 are the
// pixel row and column within the panel; GraphLastMouse gives the position
// in plot units and the keys held.
#pragma once

#include "platform/Ui.h"

#include <span>
#include <string_view>

enum class LineStyle : int { Solid = 0, Dash, Dot, DashDot, None };
enum class Marker : int { None = 0, Cross, XCross, Dot, SolidSquare, EmptyCircle, SolidCircle };

// How a plot or trace is drawn. fill: the inside of an oval (-1 none).
struct PlotLook {
    int colour = 0x000000;
    int width = 1;
    LineStyle line = LineStyle::Solid;
    Marker marker = Marker::None;
    int fill = -1;
};

enum class PlotAttr : int {
    Colour,  // int 0xRRGGBB
    Width,   // int line width in pixels (1..20)
    Line,    // int LineStyle
    Marker,  // int Marker
    Fill,    // int oval fill colour, -1 none
    Visible, // int
};

// ---- plots ------------------------------------------------------------------

// A curve through the points (x[i], y[i]); x and y of one length, at least 1.
int GraphPlotCurve(int panel, int ctrl, std::span<const double> x, std::span<const double> y,
                   const PlotLook &look);
// A single point; its marker (Marker::None draws a dot of the line width).
int GraphPlotPoint(int panel, int ctrl, double x, double y, const PlotLook &look);
int GraphPlotLine(int panel, int ctrl, double x1, double y1, double x2, double y2, const PlotLook &look);
// Text with its left bottom corner at (x, y).
int GraphPlotText(int panel, int ctrl, double x, double y, std::string_view text, const PlotLook &look);
// The oval inside the rectangle of the two corners.
int GraphPlotOval(int panel, int ctrl, double x1, double y1, double x2, double y2, const PlotLook &look);
// Deletes one plot, or every plot with plot -1; UI_ERR_INDEX for an unknown handle.
int GraphDeletePlot(int panel, int ctrl, int plot);
int GraphSetPlotAttribute(int panel, int ctrl, int plot, PlotAttr attr, int value);
int GraphGetPlotAttribute(int panel, int ctrl, int plot, PlotAttr attr, int *value);
// Puts the plot on top of all others.
int GraphPlotToFront(int panel, int ctrl, int plot);
// The topmost visible plot drawn within `pixels` of (x, y) in plot units:
// its handle in *plot, 0 when none; UI_OK or an error.
int GraphPlotAt(int panel, int ctrl, double x, double y, int pixels, int *plot);
// Number of plots on the control.
int GraphNumPlots(int panel, int ctrl, int *count);

// ---- cursors and the mouse ----------------------------------------------------

// Cursor 1 or 2, in plot units; kept inside the ranges.
int GraphSetCursor(int panel, int ctrl, int cursor, double x, double y);
int GraphGetCursor(int panel, int ctrl, int cursor, double *x, double *y);

enum GraphKeys : int { KEYS_SHIFT = 1, KEYS_CTRL = 2, KEYS_ALT = 4 };
struct GraphMouse {
    double x = 0, y = 0; // plot units
    int column = 0, row = 0; // pixels within the panel
    int keys = 0;            // GraphKeys held
};
// The last mouse event on the control.
int GraphLastMouse(int panel, int ctrl, GraphMouse *mouse);

// ---- strip charts -------------------------------------------------------------

// Appends rows: `count` values from `values`, trace by trace, skipping
// `skip` values after each row of NumTraces. count must be a multiple of
// NumTraces and the values must lie within the span (else UI_ERR_VALUE).
int StripAppend(int panel, int ctrl, std::span<const double> values, int count, int skip);
// Drops every row.
int StripClear(int panel, int ctrl);
// Trace 1..NumTraces.
int StripSetTraceAttribute(int panel, int ctrl, int trace, PlotAttr attr, int value);
int StripGetTraceAttribute(int panel, int ctrl, int trace, PlotAttr attr, int *value);
// Rows held (at most PointsPerScreen).
int StripNumRows(int panel, int ctrl, int *rows);
