// The chart widget behind graphs and strip charts: its data (axes, plots,
// traces, cursors) and its drawing. Inside the layer (and its benchmark).
//
// Drawing is layered in pixmaps at the painter's device pixel ratio: the
// base (background, grid, numbers, plots) and the traces. A strip append
// draws only the new segment into the trace layer and repaints its
// rectangle; cursors are drawn on every paint.
#pragma once

#include "platform/UiGraph.h"

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ui
{

struct ChartAxis {
    double min = 0, max = 100;
    int divisions = 10;
    std::string name;
    bool labels = true;
};

struct ChartPlot {
    enum Shape { Curve, Point, Line, Text, Oval } shape = Curve;
    int handle = 0;
    std::vector<QPointF> points;
    std::string text;
    PlotLook look;
    bool visible = true;
};

struct ChartTrace {
    PlotLook look;
    bool visible = true;
    std::vector<double> values;
};

struct ChartCursor {
    double x = 0, y = 0;
    int colour = 0xFFFF00;
};

// Values to pixels for one drawing: the plot area and the ranges taken
// once, not per point (the ranges scan every plot under AutoScale).
struct ChartMapping {
    QRectF area;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    QPointF at(double x, double y) const
    {
        double fx = x1 != x0 ? (x - x0) / (x1 - x0) : 0;
        double fy = y1 != y0 ? (y - y0) / (y1 - y0) : 0;
        return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
    }
};

class ChartWidget : public QWidget
{
  public:
    explicit ChartWidget(QWidget *parent);

    ChartAxis xAxis, yAxis;
    bool rightLabels = false, autoScale = false;
    int gridColour = 0xC0C0C0, backColour = 0xFFFFFF; // plot area; -1 transparent
    int numCursors = 0;
    std::array<ChartCursor, 2> cursors;
    std::vector<ChartPlot> plots;
    int nextHandle = 1;
    int traceCount = 0; // 0: a graph without traces
    int pointsPerScreen = 100;
    std::array<ChartTrace, 6> traces;

    // Something drawn changed: the base layer (plots, axes) or the traces.
    void baseChanged();
    void tracesChanged();
    void setHeld(bool on);
    bool held() const { return holding; }
    // Appends rows of traceCount values; returns the rectangle repainted.
    QRect appendRows(const double *values, int rows, int stride);
    // Renders every layer afresh (what a resize or a new ratio costs).
    void redrawAll();

    QRectF plotArea() const;
    ChartMapping mapping() const;
    QPointF toPixel(double x, double y) const;
    QPointF toValue(QPointF pixel) const;
    // The ranges drawn (the data's extent under AutoScale).
    void ranges(double *x0, double *x1, double *y0, double *y1) const;
    ChartPlot *plot(int handle);
    int plotAt(QPointF pixel, int pixels) const;
    void clampCursor(ChartCursor &c) const;

    // Mouse events, already in plot units: (event code, pixel position).
    std::function<void(int event, QPoint at, Qt::KeyboardModifiers keys)> mouse;

  protected:
    void paintEvent(class QPaintEvent *e) override;
    void resizeEvent(class QResizeEvent *e) override;
    void changeEvent(class QEvent *e) override;
    void mousePressEvent(class QMouseEvent *e) override;
    void mouseMoveEvent(class QMouseEvent *e) override;
    void mouseReleaseEvent(class QMouseEvent *e) override;
    void mouseDoubleClickEvent(class QMouseEvent *e) override;

  private:
    void ensureLayers(qreal ratio);
    void drawBase(class QPainter &p) const;
    void drawGrid(class QPainter &p, const QRectF &area) const;
    void drawNumbers(class QPainter &p, const QRectF &area) const;
    void drawPlot(class QPainter &p, const ChartPlot &plot, const ChartMapping &m) const;
    void drawTraces(class QPainter &p, int fromRow) const;
    void drawCursors(class QPainter &p) const;
    // Rows of the traces: x by row over pointsPerScreen, y over the y axis.
    ChartMapping rowMapping(const QRectF &area) const;
    QPixmap base, traceLayer;
    bool baseDirty = true, tracesDirty = true, holding = false, dragging = false;
};

} // namespace ui
