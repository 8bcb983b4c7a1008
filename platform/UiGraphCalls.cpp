// The calls of graphs and strip charts: plots, cursors, strip rows, and the
// mouse as tests drive it.
#include "platform/UiGraph.h"
#include "platform/UiGraphWidget.h"
#include "platform/UiKinds.h"
#include "platform/UiProbe.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace ui
{

// Carries out the public graph and strip chart calls on the ChartWidget behind a control. A call
// finds the widget through WithChart or WithStrip, changes its plots, cursors or traces, and then
// marks what must be drawn again: baseChanged for plots, tracesChanged for the look or clearing of
// traces, a plain update for cursors. Appended rows go to appendRows, which picks the cheapest
// redraw itself. UserMouse and UserDrag send Qt mouse events to the widget instead, so tests run
// through the same handlers as a real mouse.
class GraphKind;
// Gives null when there is no such graph or strip chart; *err then holds the code that the calls
// below hand back.
GraphKind *GraphOf(int panel, int ctrl, int *err);
ChartWidget *ChartOf(GraphKind &k);
GraphMouse &LastMouseOf(GraphKind &k);

} // namespace ui

namespace uigraphcalls
{
namespace
{

// Runs f on the widget, or returns the lookup error without calling f. The lambdas cast their
// codes to int because all return statements of a lambda must deduce one type.
template <class F> int WithChart(int panel, int ctrl, F f)
{
    int err;
    ui::GraphKind *k = ui::GraphOf(panel, ctrl, &err);
    return k ? f(*ui::ChartOf(*k)) : err;
}

bool Finite(double v)
{
    return std::isfinite(v);
}

// Stores the plot on top of the others and returns its new handle. The points are checked before
// the control is looked up, so a bad point gives UI_ERR_VALUE even for an unknown panel.
int AddPlot(int panel, int ctrl, ui::ChartPlot plot)
{
    // An infinite or NaN coordinate would spoil the autoscaled range, and with it the pixel
    // position of every other plot.
    for (QPointF p : plot.points)
        if (!Finite(p.x()) || !Finite(p.y()))
            return UI_ERR_VALUE;
    return WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        // The counter only moves forward here and a delete gives nothing back, so a deleted plot's
        // handle does not come to mean a newer plot.
        plot.handle = w.nextHandle++;
        w.plots.push_back(std::move(plot));
        w.baseChanged();
        return w.plots.back().handle;
    });
}

ui::ChartPlot Shape(ui::ChartPlot::Shape shape, std::vector<QPointF> points, const PlotLook &look)
{
    ui::ChartPlot p;
    p.shape = shape;
    p.points = std::move(points);
    p.look = look;
    return p;
}

// Shared by plots and traces. A refused value leaves look and visible as they were, so callers
// redraw only on UI_OK.
int SetLook(PlotLook &look, bool &visible, PlotAttr attr, int value)
{
    switch (attr) {
    case PlotAttr::Colour:
        look.colour = value;
        return UI_OK;
    case PlotAttr::Width:
        if (value < 1 || value > 20)
            return UI_ERR_VALUE;
        look.width = value;
        return UI_OK;
    case PlotAttr::Line:
        // The bound is the last enumerator; a line style added after None would be refused until
        // this changes. The marker check below works the same way.
        if (value < 0 || value > int(LineStyle::None))
            return UI_ERR_VALUE;
        look.line = LineStyle(value);
        return UI_OK;
    case PlotAttr::Marker:
        if (value < 0 || value > int(Marker::SolidCircle))
            return UI_ERR_VALUE;
        look.marker = Marker(value);
        return UI_OK;
    case PlotAttr::Fill:
        // Any int is taken: a negative one means no fill, and of the others Colour keeps the low
        // 24 bits when drawing.
        look.fill = value;
        return UI_OK;
    case PlotAttr::Visible:
        visible = value != 0;
        return UI_OK;
    }
    return UI_ERR_ATTRIBUTE;
}

// The counterpart of SetLook; an unknown attribute leaves *value untouched.
int GetLook(const PlotLook &look, bool visible, PlotAttr attr, int *value)
{
    switch (attr) {
    case PlotAttr::Colour:
        *value = look.colour;
        return UI_OK;
    case PlotAttr::Width:
        *value = look.width;
        return UI_OK;
    case PlotAttr::Line:
        *value = int(look.line);
        return UI_OK;
    case PlotAttr::Marker:
        *value = int(look.marker);
        return UI_OK;
    case PlotAttr::Fill:
        *value = look.fill;
        return UI_OK;
    case PlotAttr::Visible:
        *value = visible ? 1 : 0;
        return UI_OK;
    }
    return UI_ERR_ATTRIBUTE;
}

} // namespace
} // namespace uigraphcalls

// ---- plots --------------------------------------------------------------------

int GraphPlotCurve(int panel, int ctrl, std::span<const double> x, std::span<const double> y,
                   const PlotLook &look)
{
    // The loop below indexes both spans by the length of x, so a shorter y would be read past its
    // end.
    if (x.size() != y.size() || x.empty())
        return UI_ERR_VALUE;
    std::vector<QPointF> pts(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        pts[i] = QPointF(x[i], y[i]);
    return uigraphcalls::AddPlot(panel, ctrl,
                                 uigraphcalls::Shape(ui::ChartPlot::Curve, std::move(pts), look));
}

int GraphPlotPoint(int panel, int ctrl, double x, double y, const PlotLook &look)
{
    return uigraphcalls::AddPlot(panel, ctrl,
                                 uigraphcalls::Shape(ui::ChartPlot::Point, {QPointF(x, y)}, look));
}

int GraphPlotLine(int panel, int ctrl, double x1, double y1, double x2, double y2, const PlotLook &look)
{
    return uigraphcalls::AddPlot(
        panel, ctrl, uigraphcalls::Shape(ui::ChartPlot::Line, {QPointF(x1, y1), QPointF(x2, y2)}, look));
}

int GraphPlotText(int panel, int ctrl, double x, double y, std::string_view text, const PlotLook &look)
{
    ui::ChartPlot p = uigraphcalls::Shape(ui::ChartPlot::Text, {QPointF(x, y)}, look);
    // Copies the characters, so the caller's text need not outlive the call.
    p.text = std::string(text);
    return uigraphcalls::AddPlot(panel, ctrl, std::move(p));
}

// The corners may come in any order; drawing and hit test normalize the rectangle.
int GraphPlotOval(int panel, int ctrl, double x1, double y1, double x2, double y2, const PlotLook &look)
{
    return uigraphcalls::AddPlot(
        panel, ctrl, uigraphcalls::Shape(ui::ChartPlot::Oval, {QPointF(x1, y1), QPointF(x2, y2)}, look));
}

int GraphDeletePlot(int panel, int ctrl, int plot)
{
    // Erasing shifts the later plots down by one and keeps their stacking order. Plot -1 succeeds
    // on an empty chart too.
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        if (plot == -1)
            w.plots.clear();
        else if (ui::ChartPlot *p = w.plot(plot))
            w.plots.erase(w.plots.begin() + (p - w.plots.data()));
        else
            return int(UI_ERR_INDEX);
        w.baseChanged();
        return int(UI_OK);
    });
}

int GraphSetPlotAttribute(int panel, int ctrl, int plot, PlotAttr attr, int value)
{
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        ui::ChartPlot *p = w.plot(plot);
        if (!p)
            return int(UI_ERR_INDEX);
        int r = uigraphcalls::SetLook(p->look, p->visible, attr, value);
        if (r == UI_OK)
            w.baseChanged();
        return r;
    });
}

int GraphGetPlotAttribute(int panel, int ctrl, int plot, PlotAttr attr, int *value)
{
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        ui::ChartPlot *p = w.plot(plot);
        return p ? uigraphcalls::GetLook(p->look, p->visible, attr, value) : int(UI_ERR_INDEX);
    });
}

int GraphPlotToFront(int panel, int ctrl, int plot)
{
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        ui::ChartPlot *p = w.plot(plot);
        if (!p)
            return int(UI_ERR_INDEX);
        // The plot is taken out before the erase, because afterwards p points at the plot that
        // moved into its place. Handles 1, 2, 3 with 1 brought to front become 2, 3, 1; the handle
        // travels with the plot.
        ui::ChartPlot moved = std::move(*p);
        w.plots.erase(w.plots.begin() + (p - w.plots.data()));
        w.plots.push_back(std::move(moved));
        w.baseChanged();
        return int(UI_OK);
    });
}

int GraphPlotAt(int panel, int ctrl, double x, double y, int pixels, int *plot)
{
    // The distance is measured in pixels, so the point is mapped first; a negative tolerance
    // counts as 0.
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        *plot = w.plotAt(w.toPixel(x, y), std::max(0, pixels));
        return int(UI_OK);
    });
}

int GraphNumPlots(int panel, int ctrl, int *count)
{
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        *count = int(w.plots.size());
        return int(UI_OK);
    });
}

// ---- cursors and the mouse ---------------------------------------------------------

int GraphSetCursor(int panel, int ctrl, int cursor, double x, double y)
{
    if (!uigraphcalls::Finite(x) || !uigraphcalls::Finite(y))
        return UI_ERR_VALUE;
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        if (cursor < 1 || cursor > w.numCursors)
            return int(UI_ERR_INDEX);
        ui::ChartCursor &c = w.cursors[cursor - 1];
        c.x = x, c.y = y;
        // Clamping uses the ranges in force now, autoscaled ones included. Cursors are painted
        // over the layers, so update is enough and neither layer is rebuilt.
        w.clampCursor(c);
        w.update();
        return int(UI_OK);
    });
}

int GraphGetCursor(int panel, int ctrl, int cursor, double *x, double *y)
{
    return uigraphcalls::WithChart(panel, ctrl, [&](ui::ChartWidget &w) {
        if (cursor < 1 || cursor > w.numCursors)
            return int(UI_ERR_INDEX);
        *x = w.cursors[cursor - 1].x;
        *y = w.cursors[cursor - 1].y;
        return int(UI_OK);
    });
}

int GraphLastMouse(int panel, int ctrl, GraphMouse *mouse)
{
    int err;
    ui::GraphKind *k = ui::GraphOf(panel, ctrl, &err);
    if (!k)
        return err;
    *mouse = ui::LastMouseOf(*k);
    return UI_OK;
}

// ---- strip charts ---------------------------------------------------------------------

namespace uigraphcalls
{
namespace
{

// A traceCount of 0 marks a plain graph, which gets UI_ERR_CONTROL. Past this test f may divide by
// traceCount and read traces[0].
template <class F> int WithStrip(int panel, int ctrl, F f)
{
    return WithChart(panel, ctrl,
                     [&](ui::ChartWidget &w) { return w.traceCount > 0 ? f(w) : int(UI_ERR_CONTROL); });
}

} // namespace
} // namespace uigraphcalls

int StripAppend(int panel, int ctrl, std::span<const double> values, int count, int skip)
{
    return uigraphcalls::WithStrip(panel, ctrl, [&](ui::ChartWidget &w) {
        int n = w.traceCount;
        // n is at least 1 here thanks to WithStrip, so the remainder is defined.
        if (count < 0 || skip < 0 || count % n != 0)
            return int(UI_ERR_VALUE);
        // With 3 traces, skip 2 and count 6 there are 2 rows with a stride of 5: row 0 starts at
        // value 0 and row 1 at value 5.
        int rows = count / n, stride = n + skip;
        // Must come before the size check, where rows - 1 would turn into a huge unsigned number.
        if (rows == 0)
            return int(UI_OK);
        // The skip after the last row need not be present: the example above needs 1 * 5 + 3 = 8
        // values, not 10.
        if (std::size_t(rows - 1) * stride + n > values.size())
            return int(UI_ERR_VALUE);
        w.appendRows(values.data(), rows, stride);
        return int(UI_OK);
    });
}

int StripClear(int panel, int ctrl)
{
    return uigraphcalls::WithStrip(panel, ctrl, [&](ui::ChartWidget &w) {
        // All traces are emptied together, since they must keep equal lengths; the next append
        // starts again at row 0.
        for (auto &t : w.traces)
            t.values.clear();
        w.tracesChanged();
        return int(UI_OK);
    });
}

int StripSetTraceAttribute(int panel, int ctrl, int trace, PlotAttr attr, int value)
{
    return uigraphcalls::WithStrip(panel, ctrl, [&](ui::ChartWidget &w) {
        if (trace < 1 || trace > w.traceCount)
            return int(UI_ERR_INDEX);
        ui::ChartTrace &t = w.traces[trace - 1];
        int r = uigraphcalls::SetLook(t.look, t.visible, attr, value);
        if (r == UI_OK)
            w.tracesChanged();
        return r;
    });
}

int StripGetTraceAttribute(int panel, int ctrl, int trace, PlotAttr attr, int *value)
{
    return uigraphcalls::WithStrip(panel, ctrl, [&](ui::ChartWidget &w) {
        if (trace < 1 || trace > w.traceCount)
            return int(UI_ERR_INDEX);
        return uigraphcalls::GetLook(w.traces[trace - 1].look, w.traces[trace - 1].visible, attr, value);
    });
}

int StripNumRows(int panel, int ctrl, int *rows)
{
    // The first trace stands for all, as each appended row adds one value to every trace.
    return uigraphcalls::WithStrip(panel, ctrl, [&](ui::ChartWidget &w) {
        *rows = int(w.traces[0].values.size());
        return int(UI_OK);
    });
}

// ---- the mouse, for tests ----------------------------------------------------------------

namespace uigraphcalls
{
namespace
{

// Delivers one event synchronously: the widget's handler and the control callback have run by the
// time this returns, so the widget may be gone.
void SendMouse(ui::ChartWidget &w, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::KeyboardModifiers keys)
{
    // Qt reports the buttons held after the event, hence none on a release, and names no changed
    // button for a move.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, at, w.mapToGlobal(at), changed, held, keys);
    QApplication::sendEvent(&w, &e);
}

} // namespace
} // namespace uigraphcalls

// Returns 1 when the events were sent, 0 when the panel or widget takes no input now, or the
// lookup error. The position is in plot units.
int UserMouse(int panel, int ctrl, int event, double x, double y, int keys)
{
    ui::Panel *p = ui::FindPanel(panel);
    int err;
    ui::GraphKind *k = ui::GraphOf(panel, ctrl, &err);
    if (!k)
        return err;
    ui::ChartWidget &w = *ui::ChartOf(*k);
    if (!ui::TakesInput(*p) || !w.isEnabled() || !w.isVisible())
        return 0;
    Qt::KeyboardModifiers mods = (keys & KEYS_SHIFT ? Qt::ShiftModifier : Qt::NoModifier) |
                                 (keys & KEYS_CTRL ? Qt::ControlModifier : Qt::NoModifier) |
                                 (keys & KEYS_ALT ? Qt::AltModifier : Qt::NoModifier);
    // Any event code other than the two right-button ones is played with the left button.
    bool right = event == EV_RIGHT_CLICK || event == EV_RIGHT_DOUBLE_CLICK;
    Qt::MouseButton b = right ? Qt::RightButton : Qt::LeftButton;
    QPointF at = w.toPixel(x, y);
    // A callback may destroy the widget, so the guard is tested before each further event.
    QPointer<ui::ChartWidget> alive(&w);
    uigraphcalls::SendMouse(w, QEvent::MouseButtonPress, at, b, mods);
    if (alive)
        uigraphcalls::SendMouse(w, QEvent::MouseButtonRelease, at, b, mods);
    // Qt's order for a double click is press, release, double click, release. With the left button
    // the callback thus sees EV_LEFT_CLICK, EV_COMMIT, EV_LEFT_DOUBLE_CLICK, EV_COMMIT.
    if (alive && (event == EV_LEFT_DOUBLE_CLICK || event == EV_RIGHT_DOUBLE_CLICK)) {
        uigraphcalls::SendMouse(w, QEvent::MouseButtonDblClick, at, b, mods);
        if (alive)
            uigraphcalls::SendMouse(w, QEvent::MouseButtonRelease, at, b, mods);
    }
    return 1;
}

// Plays a left-button drag with the same results as UserMouse: 1 sent, 0 no input taken, or an
// error.
int UserDrag(int panel, int ctrl, double x0, double y0, double x1, double y1)
{
    int err;
    ui::GraphKind *k = ui::GraphOf(panel, ctrl, &err);
    if (!k)
        return err;
    ui::ChartWidget &w = *ui::ChartOf(*k);
    if (!ui::TakesInput(*ui::FindPanel(panel)) || !w.isEnabled() || !w.isVisible())
        return 0;
    QPointer<ui::ChartWidget> alive(&w);
    uigraphcalls::SendMouse(w, QEvent::MouseButtonPress, w.toPixel(x0, y0), Qt::LeftButton, Qt::NoModifier);
    // Four equal moves, the last on the end point: from 0 to 8 they go to 2, 4, 6 and 8. Each is
    // mapped to pixels afresh, since a callback may have changed the ranges.
    for (int step = 1; alive && step <= 4; ++step)
        uigraphcalls::SendMouse(w, QEvent::MouseMove,
                                w.toPixel(x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4),
                                Qt::LeftButton, Qt::NoModifier);
    if (alive)
        uigraphcalls::SendMouse(w, QEvent::MouseButtonRelease, w.toPixel(x1, y1), Qt::LeftButton,
                                Qt::NoModifier);
    return 1;
}
