// Graph and strip-chart controls: the kind (resource settings and
// attributes), the plot, cursor and strip calls, and the mouse.
#include "platform/UiGraph.h"
#include "platform/UiGraphWidget.h"
#include "platform/UiKinds.h"
#include "platform/UiProbe.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>

#include <cmath>

namespace ui
{

namespace
{

// Trace colours of a new strip chart, trace 1 first.
constexpr int traceColours[6] = {0x0033CC, 0xFF0000, 0x009900, 0x9900CC, 0xFF33FF, 0xFF9900};

int KeysOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? KEYS_SHIFT : 0) | (m & Qt::ControlModifier ? KEYS_CTRL : 0) |
           (m & Qt::AltModifier ? KEYS_ALT : 0);
}

} // namespace

// Serves both control types; strip, given at construction, decides type(), some defaults and
// whether NumTraces and PointsPerScreen can be used. The settings live in the ChartWidget; this
// class translates definitions and attributes for it and turns its mouse events into callbacks.
class GraphKind : public Kind
{
  public:
    GraphKind(Control &c, QWidget *canvas, bool isStrip)
        : Kind(c), chart(Tagged(new ChartWidget(canvas), c)), strip(isStrip)
    {
        loadDef(c.def);
        chart->mouse = [this](int ev, QPoint at, Qt::KeyboardModifiers keys) { mouseArrived(ev, at, keys); };
    }
    // The handler holds this, so it is taken away before the kind goes and a later mouse event of
    // the widget cannot reach it.
    ~GraphKind() override { chart->mouse = nullptr; }
    UiCtrlType type() const override { return strip ? CTRL_STRIPCHART : CTRL_GRAPH; }
    QWidget *body() const override { return chart; }
    bool takesFocus() const override { return false; }
    bool labelAbove() const override { return true; }
    int setAttr(Attr a, const Value &v) override;
    int getAttr(Attr a, Value &v) const override;
    void copyFrom(const Kind &other) override;

    ChartWidget *chart;
    bool strip;
    GraphMouse last;

  private:
    void loadDef(const QJsonObject &d);
    int setNumber(Attr a, double d);
    int setText(Attr a, const std::string &s);
    int setInt(Attr a, int n);
    void mouseArrived(int event, QPoint at, Qt::KeyboardModifiers keys);
};

// Missing numbers and flags get defaults, and counts out of range are pulled in rather than
// refused: 5 cursors become 2. setInt refuses such a value instead.
void GraphKind::loadDef(const QJsonObject &d)
{
    ChartWidget &w = *chart;
    w.xAxis.min = d.value("xMin").toDouble(0);
    // A strip's x axis counts points from 0, so the default of 100 points per screen gives 0 to
    // 99.
    w.xAxis.max = d.value("xMax").toDouble(strip ? d.value("pointsPerScreen").toInt(100) - 1 : 100);
    w.yAxis.min = d.value("yMin").toDouble(0);
    w.yAxis.max = d.value("yMax").toDouble(100);
    w.xAxis.divisions = std::max(1, d.value("xDivisions").toInt(10));
    w.yAxis.divisions = std::max(1, d.value("yDivisions").toInt(10));
    w.xAxis.name = d.value("xName").toString().toStdString();
    w.yAxis.name = d.value("yName").toString().toStdString();
    w.xAxis.labels = d.value("xLabels").toBool(true);
    w.yAxis.labels = d.value("yLabels").toBool(true);
    w.rightLabels = d.value("rightYLabels").toBool(false);
    w.autoScale = d.value("autoScale").toBool(false);
    w.gridColour = ColourFrom(d.value("gridColour"), w.gridColour);
    w.backColour = ColourFrom(d.value("plotBackColour"), w.backColour);
    w.numCursors = std::clamp(d.value("cursors").toInt(0), 0, 2);
    for (auto &cur : w.cursors)
        cur.colour = ColourFrom(d.value("cursorColour"), cur.colour);
    QJsonArray colours = d.value("traceColours").toArray();
    // All six traces get a colour, also those beyond a strip's trace count, so raising NumTraces
    // later finds them set.
    for (int t = 0; t < 6; ++t)
        w.traces[t].look.colour = ColourFrom(colours.at(t), traceColours[t]);
    if (strip) {
        w.traceCount = std::clamp(d.value("traces").toInt(1), 1, 6);
        w.pointsPerScreen = std::max(2, d.value("pointsPerScreen").toInt(100));
    }
    // A transparent chart laid over a graph lets the graph have the mouse.
    chart->setAttribute(Qt::WA_TransparentForMouseEvents, strip && w.backColour < 0);
}

int GraphKind::setNumber(Attr a, double d)
{
    ChartWidget &w = *chart;
    switch (a) {
    case Attr::XMin:
        w.xAxis.min = d;
        break;
    case Attr::XMax:
        w.xAxis.max = d;
        break;
    case Attr::YMin:
        w.yAxis.min = d;
        break;
    case Attr::YMax:
        w.yAxis.max = d;
        break;
    default:
        return UI_ERR_ATTRIBUTE;
    }
    w.baseChanged();
    return UI_OK;
}

int GraphKind::setText(Attr a, const std::string &s)
{
    if (a != Attr::XName && a != Attr::YName)
        return UI_ERR_ATTRIBUTE;
    (a == Attr::XName ? chart->xAxis : chart->yAxis).name = s;
    chart->baseChanged();
    return UI_OK;
}

// A refused value leaves the chart as it was; baseChanged at the end runs only after a setting has
// been stored.
int GraphKind::setInt(Attr a, int n)
{
    ChartWidget &w = *chart;
    switch (a) {
    case Attr::XDivisions:
    case Attr::YDivisions:
        if (n < 1 || n > 100)
            return UI_ERR_VALUE;
        (a == Attr::XDivisions ? w.xAxis : w.yAxis).divisions = n;
        break;
    case Attr::XLabels:
        w.xAxis.labels = n != 0;
        break;
    case Attr::YLabels:
        w.yAxis.labels = n != 0;
        break;
    case Attr::RightYLabels:
        w.rightLabels = n != 0;
        break;
    case Attr::AutoScale:
        w.autoScale = n != 0;
        break;
    case Attr::GridColour:
        w.gridColour = n;
        break;
    case Attr::PlotBackColour:
        w.backColour = n;
        // A negative colour means transparent: on a strip it lets the mouse through to what lies
        // beneath, as in loadDef, and setting a colour takes the mouse back.
        w.setAttribute(Qt::WA_TransparentForMouseEvents, strip && n < 0);
        break;
    case Attr::NumCursors:
        if (n < 0 || n > 2)
            return UI_ERR_VALUE;
        w.numCursors = n;
        break;
    case Attr::HoldRedraw:
        w.setHeld(n != 0);
        return UI_OK;
    case Attr::NumTraces:
    case Attr::PointsPerScreen:
        if (!strip)
            return UI_ERR_ATTRIBUTE;
        if (a == Attr::NumTraces ? (n < 1 || n > 6) : n < 2)
            return UI_ERR_VALUE;
        (a == Attr::NumTraces ? w.traceCount : w.pointsPerScreen) = n;
        // Either change empties every trace, even when the new number equals the old one, so
        // points gathered before are gone.
        for (auto &t : w.traces)
            t.values.clear();
        break;
    default:
        return UI_ERR_ATTRIBUTE;
    }
    w.baseChanged();
    return UI_OK;
}

// The attribute decides the type wanted: names need text, axis limits a double, the rest an
// integer. A value that cannot be converted gives UI_ERR_TYPE and changes nothing.
int GraphKind::setAttr(Attr a, const Value &v)
{
    if (a == Attr::TextJustify)
        return UI_OK; // set on every control when it is made
    if (a == Attr::XName || a == Attr::YName) {
        std::string s;
        return ToText(v, &s) ? setText(a, s) : UI_ERR_TYPE;
    }
    if (a == Attr::XMin || a == Attr::XMax || a == Attr::YMin || a == Attr::YMax) {
        double d;
        return ToDouble(v, &d) ? setNumber(a, d) : UI_ERR_TYPE;
    }
    // The plot area's size can only be read. It is refused before the conversion, so the error is
    // the same whatever value comes.
    if (a == Attr::PlotAreaWidth || a == Attr::PlotAreaHeight)
        return UI_ERR_ATTRIBUTE;
    int n;
    return ToInt(v, &n) ? setInt(a, n) : UI_ERR_TYPE;
}

int GraphKind::getAttr(Attr a, Value &v) const
{
    const ChartWidget &w = *chart;
    double x0, x1, y0, y1;
    w.ranges(&x0, &x1, &y0, &y1);
    switch (a) {
    case Attr::XMin: v = x0; break;
    case Attr::XMax: v = x1; break;
    case Attr::YMin: v = y0; break;
    case Attr::YMax: v = y1; break;
    case Attr::XDivisions: v = w.xAxis.divisions; break;
    case Attr::YDivisions: v = w.yAxis.divisions; break;
    case Attr::XName: v = w.xAxis.name; break;
    case Attr::YName: v = w.yAxis.name; break;
    case Attr::XLabels: v = w.xAxis.labels ? 1 : 0; break;
    case Attr::YLabels: v = w.yAxis.labels ? 1 : 0; break;
    case Attr::RightYLabels: v = w.rightLabels ? 1 : 0; break;
    case Attr::AutoScale: v = w.autoScale ? 1 : 0; break;
    case Attr::GridColour: v = w.gridColour; break;
    case Attr::PlotBackColour: v = w.backColour; break;
    case Attr::NumCursors: v = w.numCursors; break;
    case Attr::HoldRedraw: v = w.held() ? 1 : 0; break;
    case Attr::PlotAreaWidth: v = int(std::lround(w.plotArea().width())); break;
    case Attr::PlotAreaHeight: v = int(std::lround(w.plotArea().height())); break;
    case Attr::NumTraces:
    case Attr::PointsPerScreen:
        if (!strip)
            return UI_ERR_ATTRIBUTE;
        v = a == Attr::NumTraces ? w.traceCount : w.pointsPerScreen;
        break;
    default:
        return UI_ERR_ATTRIBUTE;
    }
    return UI_OK;
}

// other must be a GraphKind too, as the cast is not checked. Settings, cursors and the look and
// visibility of the traces are copied; trace values, the hold and the last mouse position are not.
void GraphKind::copyFrom(const Kind &other)
{
    const ChartWidget &o = *static_cast<const GraphKind &>(other).chart;
    ChartWidget &w = *chart;
    w.xAxis = o.xAxis, w.yAxis = o.yAxis;
    w.rightLabels = o.rightLabels, w.autoScale = o.autoScale;
    w.gridColour = o.gridColour, w.backColour = o.backColour, w.numCursors = o.numCursors;
    w.cursors = o.cursors;
    w.traceCount = o.traceCount, w.pointsPerScreen = o.pointsPerScreen;
    for (int t = 0; t < 6; ++t)
        w.traces[t].look = o.traces[t].look, w.traces[t].visible = o.traces[t].visible;
    w.baseChanged();
}

// A mouse event of the graph to its callback, now or after the thread's wait.
static void GraphMouseToCallback(int panel, int id, int event, GraphMouse at)
{
    DispatchScope scope;
    int err;
    // Looked up by number on each run, because a deferred run may come when the panel or the
    // control is gone. p is read only once g is known to exist.
    Control *c = FindCtrl(panel, id, &err);
    auto *g = c ? dynamic_cast<GraphKind *>(c->kind.get()) : nullptr;
    Panel *p = FindPanel(panel);
    if (!g || !TakesInput(*p) || c->mode == MODE_INDICATOR || !c->callback)
        return;
    // When the call is put off, the whole function runs again later and repeats its checks on the
    // state of that time. at is captured by value, so the callback still gets the position of the
    // event itself.
    if (DeferWhileWaiting(panel, [=] { GraphMouseToCallback(panel, id, event, at); }))
        return;
    // Set again because a deferred event may run after newer ones have overwritten last in
    // mouseArrived; the callback then finds the position that belongs to it.
    g->last = at;
    ProgressMade();
    c->callback(panel, id, event, c->callbackData, at.row, at.column);
}

void GraphKind::mouseArrived(int event, QPoint at, Qt::KeyboardModifiers keys)
{
    QPointF v = chart->toValue(at);
    // The panel position is the control's corner plus the point in the chart: left 40 and x 15
    // make 55. It is stored before the event goes out, so it is already there when Committed runs.
    last = GraphMouse{v.x(), v.y(), ctrl.left + at.x(), ctrl.top + at.y(), KeysOf(keys)};
    if (event == EV_COMMIT) {
        Committed(ctrl.panel, ctrl.id);
        return;
    }
    GraphMouseToCallback(ctrl.panel, ctrl.id, event, last);
}

const KindMaker NewGraphKind = KindOf<GraphKind, false>;
const KindMaker NewStripChartKind = KindOf<GraphKind, true>;

// Null comes with the error of FindCtrl when the control is not found, or with UI_ERR_CONTROL when
// it is of another kind.
GraphKind *GraphOf(int panel, int ctrl, int *err)
{
    Control *c = FindCtrl(panel, ctrl, err);
    if (!c)
        return nullptr;
    auto *k = dynamic_cast<GraphKind *>(c->kind.get());
    if (!k)
        *err = UI_ERR_CONTROL;
    return k;
}

// GraphKind is defined in this source file, not in a header, so code elsewhere that holds one gets
// at its chart through this function.
ChartWidget *ChartOf(GraphKind &k)
{
    return k.chart;
}

// A reference into the kind, valid only as long as the kind lives; the next mouse event overwrites
// what it refers to.
GraphMouse &LastMouseOf(GraphKind &k)
{
    return k.last;
}

} // namespace ui
