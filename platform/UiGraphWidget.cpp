// Drawing of the chart widget: layers, grid and numbers, plots, traces,
// cursors, the hit test and the mouse.
#include "platform/UiGraphWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui
{

namespace
{

// Draws a chart from two cached pixmap layers and turns mouse events into cursor moves and
// callbacks. The base layer holds background, grid, numbers and plots, the trace layer the strip
// rows, and the cursors are painted over both on each paint. Changes only set the dirty flags and
// ask for a repaint; ensureLayers then redraws what is dirty. An append that needs no scrolling
// skips this and draws its segment straight into the trace layer. Drawing, hit test and mouse
// share plotArea and ranges, so pixels and plot units agree among them.
QColor Colour(int rgb)
{
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
}

Qt::PenStyle PenStyleOf(LineStyle s)
{
    switch (s) {
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    case LineStyle::None:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// A look passed along with a plot call has not been through SetLook's checks, so the width is
// brought into 1..20 here.
QPen PenOf(const PlotLook &look)
{
    QPen pen(Colour(look.colour), std::clamp(look.width, 1, 20), PenStyleOf(look.line), Qt::RoundCap,
             Qt::RoundJoin);
    return pen;
}

// A coordinate of a line one device pixel-column wide, on a device pixel.
double Snap(double v, qreal ratio)
{
    // The half puts the line on the centre of a device pixel, so it stays sharp. At ratio 2, 10.3
    // becomes floor(20.6) + 0.5 = 20.5, which is 10.25 in widget units.
    return (std::floor(v * ratio) + 0.5) / ratio;
}

// Projects p onto the segment and clamps to its ends. For the segment (0,0)-(10,0), the point
// (5,3) gives t 0.5 and distance 3, while (14,3) clamps to t 1 and gives 5.
double SegmentDistance(QPointF p, QPointF a, QPointF b)
{
    QPointF d = b - a;
    double len2 = d.x() * d.x() + d.y() * d.y();
    // A segment without length would divide by zero; t 0 makes it the distance to a.
    double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// Its width sets the room kept for axis numbers. plotArea and drawNumbers must measure the same
// text, or the numbers no longer line up with the margin.
const char *const numberSample = "-8888.88";

// A transparent layer of that size and ratio; the pixmap is kept when it fits.
void Clear(QPixmap &layer, QSize size, qreal ratio)
{
    if (layer.size() != size)
        layer = QPixmap(size);
    layer.setDevicePixelRatio(ratio);
    // Needed for both cases: a kept pixmap still shows the old drawing and a new one has undefined
    // content.
    layer.fill(Qt::transparent);
}

} // namespace

ChartWidget::ChartWidget(QWidget *parent) : QWidget(parent)
{
    // The widget does not fill its whole area, so Qt must paint what lies behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(false);
}

// For changes to plots, axes, font or colours. Nothing is drawn until the next paint, so many
// changes in a row cost one redraw.
void ChartWidget::baseChanged()
{
    baseDirty = true;
    tracesDirty = true; // the ranges may have moved
    if (!holding)
        update();
}

void ChartWidget::tracesChanged()
{
    tracesDirty = true;
    if (!holding)
        update();
}

// While held, changes only set the dirty flags and a paint shows the layers as they were; letting
// go asks for one repaint that catches up.
void ChartWidget::setHeld(bool on)
{
    holding = on;
    if (!on)
        update();
}

// Rebuilds both layers at once, held or not, without asking for a repaint.
void ChartWidget::redrawAll()
{
    baseDirty = tracesDirty = true;
    ensureLayers(devicePixelRatioF());
}

// The margins depend only on the font and rightLabels, not on the ranges or on whether numbers are
// shown, so the area stays put when those change. With a line height of 16 and a sample 50 wide,
// numbers is 56 and the margins are left 74, right 16 (56 with right labels), top 10 and bottom
// 38.
QRectF ChartWidget::plotArea() const
{
    QFontMetricsF fm(font());
    double line = fm.height();
    double numbers = fm.horizontalAdvance(numberSample) + 6;
    double left = numbers + line + 2;
    double right = rightLabels ? numbers : line;
    double top = line / 2 + 2;
    double bottom = 2 * line + 6;
    // At least 1 pixel each way, because toValue divides by the width and height.
    return QRectF(left, top, std::max(1.0, width() - left - right), std::max(1.0, height() - top - bottom));
}

// Gives the axis limits, or with autoScale the extent of the points of the visible plots. Without
// any visible plot the axis limits stand. Traces play no part.
void ChartWidget::ranges(double *x0, double *x1, double *y0, double *y1) const
{
    *x0 = xAxis.min, *x1 = xAxis.max, *y0 = yAxis.min, *y1 = yAxis.max;
    if (!autoScale)
        return;
    bool any = false;
    double a = 0, b = 0, c = 0, d = 0;
    for (const auto &pl : plots)
        for (QPointF p : pl.points) {
            if (!pl.visible)
                break;
            if (!any)
                a = b = p.x(), c = d = p.y(), any = true;
            a = std::min(a, p.x()), b = std::max(b, p.x()), c = std::min(c, p.y()), d = std::max(d, p.y());
        }
    if (!any)
        return;
    // A plot without extent still gets a range around it.
    if (a == b)
        a -= 1, b += 1;
    // With every point at y = 5 the range becomes 4..6, so the mapping does not divide by zero.
    if (c == d)
        c -= 1, d += 1;
    *x0 = a, *x1 = b, *y0 = c, *y1 = d;
}

ChartMapping ChartWidget::mapping() const
{
    ChartMapping m;
    m.area = plotArea();
    ranges(&m.x0, &m.x1, &m.y0, &m.y1);
    return m;
}

QPointF ChartWidget::toPixel(double x, double y) const
{
    return mapping().at(x, y);
}

QPointF ChartWidget::toValue(QPointF px) const
{
    const ChartMapping m = mapping();
    const QRectF &r = m.area;
    // Pixel rows grow downward and values upward, so y is measured from the bottom edge.
    return {m.x0 + (px.x() - r.left()) / r.width() * (m.x1 - m.x0),
            m.y0 + (r.bottom() - px.y()) / r.height() * (m.y1 - m.y0)};
}

// Strip rows use the row number as x: with 101 points per screen x runs from 0 to 100. The y range
// comes straight from the axis, even when the plots are autoscaled.
ChartMapping ChartWidget::rowMapping(const QRectF &area) const
{
    ChartMapping m;
    m.area = area;
    m.x0 = 0;
    m.x1 = pointsPerScreen > 1 ? pointsPerScreen - 1 : 0;
    m.y0 = yAxis.min;
    m.y1 = yAxis.max;
    return m;
}

// The pointer goes into the plots vector, so it holds only until a plot is added, erased or moved.
ChartPlot *ChartWidget::plot(int handle)
{
    for (auto &p : plots)
        if (p.handle == handle)
            return &p;
    return nullptr;
}

// An axis may run backwards (min above max), while std::clamp requires its bounds in order.
void ChartWidget::clampCursor(ChartCursor &c) const
{
    double x0, x1, y0, y1;
    ranges(&x0, &x1, &y0, &y1);
    c.x = std::clamp(c.x, std::min(x0, x1), std::max(x0, x1));
    c.y = std::clamp(c.y, std::min(y0, y1), std::max(y0, y1));
}

// ---- layers ---------------------------------------------------------------------

void ChartWidget::ensureLayers(qreal ratio)
{
    // Layers are sized in device pixels: 400 x 300 at ratio 1.5 needs 600 x 450. A new size or
    // ratio, such as after a move to another screen, makes both layers stale.
    QSize size = this->size() * ratio;
    if (base.size() != size || base.devicePixelRatio() != ratio)
        baseDirty = tracesDirty = true;
    if (baseDirty) {
        Clear(base, size, ratio);
        QPainter p(&base);
        drawBase(p);
        baseDirty = false;
    }
    if (tracesDirty) {
        Clear(traceLayer, size, ratio);
        QPainter p(&traceLayer);
        drawTraces(p, 0);
        tracesDirty = false;
    }
}

void ChartWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    qreal ratio = p.device()->devicePixelRatioF();
    // Even a held chart needs its layers for the first paint.
    if (!holding || base.isNull())
        ensureLayers(ratio);
    p.drawPixmap(0, 0, base);
    if (traceCount > 0)
        p.drawPixmap(0, 0, traceLayer);
    // Painted on the widget and not into a layer, so moving a cursor leaves the layers alone.
    drawCursors(p);
}

void ChartWidget::resizeEvent(QResizeEvent *)
{
    baseDirty = tracesDirty = true;
}

void ChartWidget::changeEvent(QEvent *e)
{
    // The layers hold text and palette colours, and the font also sets the margins, so both must
    // be redrawn.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        baseChanged();
    QWidget::changeEvent(e);
}

void ChartWidget::drawBase(QPainter &p) const
{
    QRectF area = plotArea();
    // A negative colour leaves the plot area transparent, and whatever lies behind shows through.
    if (backColour >= 0)
        p.fillRect(area, Colour(backColour));
    drawGrid(p, area);
    drawNumbers(p, area);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Set only after the numbers, which lie outside the area. The extra pixel keeps lines along
    // the edge from being cut in half.
    p.setClipRect(area.adjusted(-1, -1, 1, 1));
    const ChartMapping m = mapping();
    for (const auto &pl : plots)
        if (pl.visible)
            drawPlot(p, pl, m);
}

void ChartWidget::drawGrid(QPainter &p, const QRectF &area) const
{
    if (gridColour < 0)
        return;
    qreal r = p.device()->devicePixelRatioF();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Colour(gridColour), 1.0 / r));
    int nx = std::max(1, xAxis.divisions), ny = std::max(1, yAxis.divisions);
    for (int i = 0; i <= nx; ++i) {
        // The last line is pulled in by one device pixel; otherwise it would snap to the pixel
        // just outside. For an area from 0 to 100 at ratio 1 it lands on 99.5 instead of 100.5.
        double x = Snap(area.left() + area.width() * i / nx - (i == nx ? 1.0 / r : 0), r);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int i = 0; i <= ny; ++i) {
        double y = Snap(area.top() + area.height() * i / ny - (i == ny ? 1.0 / r : 0), r);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

void ChartWidget::drawNumbers(QPainter &p, const QRectF &area) const
{
    QFontMetricsF fm(font());
    double line = fm.height();
    double numbers = fm.horizontalAdvance(numberSample) + 6;
    double x0, x1, y0, y1;
    ranges(&x0, &x1, &y0, &y1);
    p.setPen(palette().color(QPalette::WindowText));
    int nx = std::max(1, xAxis.divisions), ny = std::max(1, yAxis.divisions);
    if (xAxis.labels)
        for (int i = 0; i <= nx; ++i) {
            // Each number is centred on its grid line, so the outer two reach half their box into
            // the side margins.
            double x = area.left() + area.width() * i / nx;
            QString t = QString::number(x0 + (x1 - x0) * i / nx, 'g', 6);
            p.drawText(QRectF(x - numbers / 2, area.bottom() + 2, numbers, line), Qt::AlignHCenter | Qt::AlignTop, t);
        }
    if (yAxis.labels)
        for (int i = 0; i <= ny; ++i) {
            // Counts up from the bottom edge, so i = 0 is the lower end of the range. A range of
            // 0..10 in 5 divisions gives 0, 2, 4, 6, 8, 10.
            double y = area.bottom() - area.height() * i / ny;
            QString t = QString::number(y0 + (y1 - y0) * i / ny, 'g', 6);
            p.drawText(QRectF(area.left() - numbers, y - line / 2, numbers - 4, line), Qt::AlignRight | Qt::AlignVCenter, t);
            if (rightLabels)
                p.drawText(QRectF(area.right() + 4, y - line / 2, numbers - 4, line), Qt::AlignLeft | Qt::AlignVCenter, t);
        }
    p.drawText(QRectF(area.left(), area.bottom() + line + 4, area.width(), line), Qt::AlignHCenter | Qt::AlignTop,
               QString::fromStdString(xAxis.name));
    // The rotation turns the name to read upward along the left edge. It must be undone, since
    // drawBase goes on to draw the plots with this painter.
    p.save();
    p.translate(2, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, 0, area.height(), line), Qt::AlignHCenter | Qt::AlignTop,
               QString::fromStdString(yAxis.name));
    p.restore();
}

// ---- plots, traces, cursors ---------------------------------------------------

static void DrawMarker(QPainter &p, QPointF c, const PlotLook &look)
{
    // Crosses reach h to each side, while squares and circles are h across: at width 1 a cross
    // spans 8 pixels and a square 4.
    double h = 3 + look.width;
    QColor col = Colour(look.colour);
    p.setPen(QPen(col, std::clamp(look.width, 1, 20)));
    p.setBrush(Qt::NoBrush);
    switch (look.marker) {
    case Marker::Cross:
        p.drawLine(c + QPointF(-h, 0), c + QPointF(h, 0));
        p.drawLine(c + QPointF(0, -h), c + QPointF(0, h));
        break;
    case Marker::XCross:
        p.drawLine(c + QPointF(-h, -h), c + QPointF(h, h));
        p.drawLine(c + QPointF(-h, h), c + QPointF(h, -h));
        break;
    case Marker::SolidSquare:
        p.fillRect(QRectF(c.x() - h / 2, c.y() - h / 2, h, h), col);
        break;
    case Marker::EmptyCircle:
        p.drawEllipse(c, h / 2, h / 2);
        break;
    case Marker::SolidCircle:
        p.setBrush(col);
        p.drawEllipse(c, h / 2, h / 2);
        break;
    default: // a dot of the line width
        p.setBrush(col);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, std::max(1.0, look.width / 2.0), std::max(1.0, look.width / 2.0));
        break;
    }
}

// Maps the points to pixels and draws the shape; it relies on at least one point, and on two for
// an oval.
void ChartWidget::drawPlot(QPainter &p, const ChartPlot &pl, const ChartMapping &m) const
{
    std::vector<QPointF> px;
    px.reserve(pl.points.size());
    for (QPointF v : pl.points)
        px.push_back(m.at(v.x(), v.y()));
    p.setBrush(Qt::NoBrush);
    p.setPen(PenOf(pl.look));
    switch (pl.shape) {
    case ChartPlot::Curve:
    case ChartPlot::Line:
        if (px.size() > 1 && pl.look.line != LineStyle::None)
            p.drawPolyline(px.data(), int(px.size()));
        // A curve of a single point has no segment to show, so it gets a marker, or a dot for
        // Marker::None.
        if (pl.look.marker != Marker::None || px.size() == 1)
            for (QPointF c : px)
                DrawMarker(p, c, pl.look);
        break;
    case ChartPlot::Point:
        DrawMarker(p, px[0], pl.look);
        break;
    case ChartPlot::Text:
        p.setPen(Colour(pl.look.colour));
        p.drawText(px[0], QString::fromStdString(pl.text));
        break;
    case ChartPlot::Oval:
        if (pl.look.fill >= 0)
            p.setBrush(Colour(pl.look.fill));
        p.drawEllipse(QRectF(px[0], px[1]).normalized());
        break;
    }
}

// Draws the traces from fromRow on, or whole with 0. appendRows passes the row count before the
// append to add only what is new.
void ChartWidget::drawTraces(QPainter &p, int fromRow) const
{
    QRectF area = plotArea();
    const ChartMapping m = rowMapping(area);
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing, true);
    std::vector<QPointF> px;
    for (int t = 0; t < traceCount; ++t) {
        const ChartTrace &tr = traces[t];
        int n = int(tr.values.size());
        if (!tr.visible || n == 0)
            continue;
        // With 10 rows held and fromRow 10 this starts at row 9.
        int from = std::max(0, fromRow - 1); // joins the new segment to the last point
        px.clear();
        for (int i = from; i < n; ++i)
            px.push_back(m.at(i, tr.values[i]));
        // Dense rows meet at shallow angles, where a bevel looks as a round
        // join does; it strokes in half the time once a line is wider than
        // one device pixel (a ratio above 1).
        QPen pen = PenOf(tr.look);
        pen.setJoinStyle(Qt::BevelJoin);
        p.setPen(pen);
        if (px.size() > 1)
            p.drawPolyline(px.data(), int(px.size()));
        else
            p.drawPoint(px[0]);
    }
}

// Adds the rows and returns the rectangle to be repainted. If the rows still fit and the trace
// layer is current, only the new segment is drawn into it; otherwise the whole layer is marked for
// redrawing.
QRect ChartWidget::appendRows(const double *values, int rows, int stride)
{
    int before = traceCount > 0 ? int(traces[0].values.size()) : 0;
    for (int r = 0; r < rows; ++r)
        for (int t = 0; t < traceCount; ++t)
            traces[t].values.push_back(values[r * stride + t]);
    int n = before + rows;
    if (n > pointsPerScreen) {
        // Scrolling moves every point: the layer is drawn anew.
        for (int t = 0; t < traceCount; ++t) {
            auto &v = traces[t].values;
            // With 100 points per screen, 98 held and 5 added, n is 103 and the oldest 3 go. An
            // append longer than the screen keeps its last rows.
            v.erase(v.begin(), v.begin() + (n - pointsPerScreen));
        }
        tracesChanged();
        return rect();
    }
    // A segment can only be added to a layer that is up to date; a stale one is redrawn in full
    // from the stored values, which already include the new rows.
    if (tracesDirty || traceLayer.isNull() || holding) {
        tracesChanged();
        return rect();
    }
    QPainter p(&traceLayer);
    drawTraces(p, before);
    QRectF area = plotArea();
    const ChartMapping m = rowMapping(area);
    // The repaint starts at the last old row, where the joining line begins.
    double x0 = m.at(std::max(0, before - 1), 0).x(), x1 = m.at(n - 1, 0).x();
    int margin = 1;
    for (int t = 0; t < traceCount; ++t)
        margin = std::max(margin, traces[t].look.width);
    // Thick lines and antialiasing reach beyond the points, so the rectangle grows by the widest
    // trace and one pixel more.
    QRect dirty = QRectF(x0, area.top(), x1 - x0, area.height()).toAlignedRect().adjusted(-margin - 1, -margin - 1,
                                                                                         margin + 1, margin + 1);
    update(dirty);
    return dirty;
}

void ChartWidget::drawCursors(QPainter &p) const
{
    QRectF area = plotArea();
    qreal r = p.device()->devicePixelRatioF();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < std::clamp(numCursors, 0, 2); ++i) {
        QPointF c = toPixel(cursors[i].x, cursors[i].y);
        // Sets a whole number of device pixels, about one widget pixel: 1 at ratio 1.25, 2 at
        // ratio 1.5.
        p.setPen(QPen(Colour(cursors[i].colour), 1.0 / r * std::max(1, int(std::lround(r))), Qt::DashLine));
        double x = Snap(c.x(), r), y = Snap(c.y(), r);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

// ---- hit test and mouse -----------------------------------------------------------

static double DistanceTo(const ChartWidget &w, const ChartPlot &pl, QPointF at)
{
    const ChartMapping m = w.mapping();
    std::vector<QPointF> px;
    for (QPointF v : pl.points)
        px.push_back(m.at(v.x(), v.y()));
    double best = 1e300;
    switch (pl.shape) {
    case ChartPlot::Text: {
        QFontMetricsF fm(w.font());
        // Text is drawn with its baseline at the point, so the box begins one ascent above it.
        QRectF box(px[0].x(), px[0].y() - fm.ascent(), fm.horizontalAdvance(QString::fromStdString(pl.text)),
                   fm.height());
        return box.contains(at) ? 0 : SegmentDistance(at, box.center(), box.center());
    }
    case ChartPlot::Oval: {
        QRectF box = QRectF(px[0], px[1]).normalized();
        QPainterPath path;
        path.addEllipse(box);
        // Only a filled oval is hit inside; an empty one is hit near its outline, taken as 64
        // short chords.
        if (pl.look.fill >= 0 && path.contains(at))
            return 0;
        for (int k = 0; k < 64; ++k)
            best = std::min(best, SegmentDistance(at, path.pointAtPercent(k / 64.0), path.pointAtPercent((k + 1) / 64.0)));
        return best;
    }
    default:
        if (px.size() == 1)
            return SegmentDistance(at, px[0], px[0]);
        for (std::size_t i = 0; i + 1 < px.size(); ++i)
            best = std::min(best, SegmentDistance(at, px[i], px[i + 1]));
        return best;
    }
}

int ChartWidget::plotAt(QPointF at, int pixels) const
{
    // Goes backwards because later plots lie on top. Half the line width is added to the
    // tolerance: 3 pixels and width 4 reach 5 pixels from the centre line.
    for (auto it = plots.rbegin(); it != plots.rend(); ++it)
        if (it->visible && !it->points.empty() && DistanceTo(*this, *it, at) <= pixels + it->look.width / 2.0)
            return it->handle;
    return 0;
}

void ChartWidget::mousePressEvent(QMouseEvent *e)
{
    bool left = e->button() == Qt::LeftButton;
    // The cursor moves before the callback runs, so a handler that asks for cursor 1 gets the new
    // place.
    if (left && numCursors > 0) {
        QPointF v = toValue(e->position());
        cursors[0].x = v.x(), cursors[0].y = v.y();
        clampCursor(cursors[0]);
        update();
    }
    dragging = left;
    // Stays the last step, since the callback may destroy the widget.
    if (mouse)
        mouse(left ? EV_LEFT_CLICK : EV_RIGHT_CLICK, e->position().toPoint(), e->modifiers());
}

void ChartWidget::mouseMoveEvent(QMouseEvent *e)
{
    // Moves count only after a left press or left double click; dragging with the right button
    // reports nothing.
    if (!dragging)
        return;
    if (numCursors > 0) {
        QPointF v = toValue(e->position());
        cursors[0].x = v.x(), cursors[0].y = v.y();
        clampCursor(cursors[0]);
        update();
    }
    if (mouse)
        mouse(EV_VAL_CHANGED, e->position().toPoint(), e->modifiers());
}

void ChartWidget::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !dragging)
        return;
    // Cleared before the callback, so the drag is already over when the handler runs.
    dragging = false;
    if (mouse)
        mouse(EV_COMMIT, e->position().toPoint(), e->modifiers());
}

// Replaces Qt's default, which would treat the double click as another press. The cursor is
// already in place from the first press.
void ChartWidget::mouseDoubleClickEvent(QMouseEvent *e)
{
    bool left = e->button() == Qt::LeftButton;
    // Makes the release that follows a left double click report EV_COMMIT as well.
    dragging = left;
    if (mouse)
        mouse(left ? EV_LEFT_DOUBLE_CLICK : EV_RIGHT_DOUBLE_CLICK, e->position().toPoint(), e->modifiers());
}

} // namespace ui
