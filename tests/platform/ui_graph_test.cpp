// Graphs and strip charts on a test panel: resource settings, plots and
// their handles, strip rows in batches, cursors, the mouse through the
// panel callback, the plot hit test, and a look at the drawing.
#include "platform/UiGraph.h"
#include "platform/UiGraphWidget.h"
#include "tests/support/UiHarness.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <vector>

using namespace uitest;

namespace
{

// The strip chart lies over the graph with a transparent plot area and no
// grid of its own, so the graph's grid and cursors show through; each
// shows one axis's numbers.
const char *const graphUir = R"({
  "panels": [
    { "name": "P_KURVE", "title": "Kurven", "width": 640, "height": 420, "controls": [
        { "name": "GRAPH", "type": "graph", "top": 20, "left": 10, "width": 600, "height": 330,
          "xMin": 0, "xMax": 1000, "yMin": -3, "yMax": 3, "xDivisions": 10, "yDivisions": 6,
          "cursors": 2, "cursorColour": "#00A0A0", "plotBackColour": "#FFFFFF", "callback": "MausRekorder",
          "xLabels": false },
        { "name": "STRIP", "type": "stripchart", "top": 20, "left": 10, "width": 600, "height": 330,
          "traces": 6, "pointsPerScreen": 1001, "yMin": -3, "yMax": 3, "xMin": 0, "xMax": 10,
          "xDivisions": 10, "yDivisions": 6, "plotBackColour": -1, "gridColour": -1, "xName": "Zeit [s]",
          "yLabels": false },
        { "name": "PROFIL", "type": "graph", "top": 360, "left": 10, "width": 200, "height": 50,
          "autoScale": true, "visible": false },
        { "name": "OK", "type": "command", "label": "OK", "top": 380, "left": 520 } ] }
  ]
})";

// One call of the callback: the event and its two data values, stored as row first and then
// column, the order in which the mouse test compares them with GraphLastMouse.
struct MouseRecord {
    int event, row, column;
};
// Kept outside the fixture because the callback is a plain function and has no fixture to write
// to. SetUp empties it for each test, and the mouse test empties it between steps so that index 0
// is the first event of the step.
std::vector<MouseRecord> mouseEvents;

// The resource names this function as the callback of GRAPH, so only that control's events are
// recorded.
int MausRekorder(int, int, int event, void *, int d1, int d2)
{
    mouseEvents.push_back({event, d1, d2});
    return 0;
}

class UiGraph : public UiTest
{
  protected:
    // The resource is registered before LoadPanel, which finds it by name; 1 is the number of its
    // only panel. The controls' numbers are looked up afterwards, as they need the loaded panel.
    void SetUp() override
    {
        UiTest::SetUp();
        mouseEvents.clear();
        RegisterCallback("MausRekorder", MausRekorder);
        RegisterTestResource("kurve.uir", graphUir);
        panel = LoadPanel(0, "kurve.uir", 1);
        ASSERT_GT(panel, 0);
        graph = Ctrl(panel, "GRAPH");
        strip = Ctrl(panel, "STRIP");
        DisplayPanel(panel);
    }
    // Rows of six traces, each a sine of its own phase, k rows from `from`.
    static std::vector<double> Rows(int from, int k)
    {
        // The values lie row after row: trace t of row r is at (r - from) * 6 + t. The sine takes
        // the absolute row, so Rows(500, 11) continues Rows(0, 500) without a jump. The largest
        // amplitude is 2.5 * 0.9 = 2.25, which stays inside the range of -3 to 3.
        std::vector<double> v;
        for (int r = from; r < from + k; ++r)
            for (int t = 0; t < 6; ++t)
                v.push_back(2.5 * std::sin(r * 0.02 + t * 0.9) * (0.4 + 0.1 * t));
        return v;
    }
    // Finds the drawing widget by the control number it carries as a property. The result is null
    // when no widget has the number and also when the one that has it is not a chart.
    ui::ChartWidget *Widget(int ctrl)
    {
        for (QWidget *w : PanelWidget(panel)->findChildren<QWidget *>())
            if (w->property("vexoCtrl").toInt() == ctrl)
                return dynamic_cast<ui::ChartWidget *>(w);
        return nullptr;
    }
    int panel = 0, graph = 0, strip = 0;
};

TEST_F(UiGraph, TakesItsSettingsFromTheResourceAndTheAttributeCalls)
{
    EXPECT_EQ(CtrlInt(panel, graph, Attr::CtrlType), CTRL_GRAPH);
    EXPECT_EQ(CtrlInt(panel, strip, Attr::CtrlType), CTRL_STRIPCHART);
    double d = 0;
    EXPECT_EQ(GetCtrlAttribute(panel, graph, Attr::XMax, &d), UI_OK);
    EXPECT_EQ(d, 1000);
    EXPECT_EQ(GetCtrlAttribute(panel, graph, Attr::YMin, &d), UI_OK);
    EXPECT_EQ(d, -3);
    EXPECT_EQ(CtrlInt(panel, graph, Attr::YDivisions), 6);
    EXPECT_EQ(CtrlInt(panel, graph, Attr::NumCursors), 2);
    EXPECT_EQ(CtrlInt(panel, strip, Attr::NumTraces), 6);
    EXPECT_EQ(CtrlInt(panel, strip, Attr::PointsPerScreen), 1001);
    EXPECT_EQ(CtrlInt(panel, strip, Attr::PlotBackColour), -1);
    // Both reserve the same margins, so the overlay shares the plot area.
    EXPECT_EQ(CtrlInt(panel, graph, Attr::PlotAreaWidth), CtrlInt(panel, strip, Attr::PlotAreaWidth));
    EXPECT_EQ(CtrlInt(panel, graph, Attr::PlotAreaHeight), CtrlInt(panel, strip, Attr::PlotAreaHeight));

    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::YName, "Stellgrösse [%]"), UI_OK);
    std::string name;
    EXPECT_EQ(GetCtrlAttribute(panel, graph, Attr::YName, &name), UI_OK);
    EXPECT_EQ(name, "Stellgrösse [%]");
    // Three kinds of refusal with a code each: a value outside what the attribute allows, an
    // attribute that cannot be set on this control, and a value of the wrong type. PlotAreaWidth
    // can be read, as above, but not set.
    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::XDivisions, 0), UI_ERR_VALUE);
    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::NumCursors, 3), UI_ERR_VALUE);
    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::NumTraces, 2), UI_ERR_ATTRIBUTE);
    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::PlotAreaWidth, 10), UI_ERR_ATTRIBUTE);
    EXPECT_EQ(SetCtrlAttribute(panel, graph, Attr::XMin, "null"), UI_ERR_TYPE);
    // Other kinds have no plots.
    EXPECT_EQ(GraphPlotPoint(panel, Ctrl(panel, "OK"), 1, 1, {}), UI_ERR_CONTROL);
    // A graph has plots but no strip rows, so it is refused here just as the button is above.
    EXPECT_EQ(StripClear(panel, graph), UI_ERR_CONTROL);
}

// Handles grow with each new plot whatever its kind, and 0 is not among them, which lets the hit
// test use 0 for "no plot".
TEST_F(UiGraph, PlotsHaveHandlesUntilTheyAreDeleted)
{
    const double x[] = {0, 500, 1000}, y[] = {-1, 2, 0};
    int a = GraphPlotCurve(panel, graph, x, y, {.colour = 0x0000FF, .width = 2});
    int b = GraphPlotPoint(panel, graph, 500, 0, {.colour = 0xFF0000, .marker = Marker::Cross});
    int c = GraphPlotText(panel, graph, 100, 1, "Text", {});
    ASSERT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    int n = 0;
    GraphNumPlots(panel, graph, &n);
    EXPECT_EQ(n, 3);

    int v = 0;
    EXPECT_EQ(GraphSetPlotAttribute(panel, graph, a, PlotAttr::Colour, 0xFF00FF), UI_OK);
    EXPECT_EQ(GraphGetPlotAttribute(panel, graph, a, PlotAttr::Colour, &v), UI_OK);
    EXPECT_EQ(v, 0xFF00FF);
    // The handle is valid in both calls, so UI_ERR_VALUE speaks of the value; an unknown handle
    // gives UI_ERR_INDEX, as the deleted one does below.
    EXPECT_EQ(GraphSetPlotAttribute(panel, graph, a, PlotAttr::Width, 0), UI_ERR_VALUE);
    EXPECT_EQ(GraphSetPlotAttribute(panel, graph, a, PlotAttr::Marker, 99), UI_ERR_VALUE);

    EXPECT_EQ(GraphDeletePlot(panel, graph, b), UI_OK);
    EXPECT_EQ(GraphDeletePlot(panel, graph, b), UI_ERR_INDEX);
    EXPECT_EQ(GraphGetPlotAttribute(panel, graph, b, PlotAttr::Colour, &v), UI_ERR_INDEX);
    GraphNumPlots(panel, graph, &n);
    EXPECT_EQ(n, 2);
    // -1 stands for all plots: the two that are left go in one call.
    EXPECT_EQ(GraphDeletePlot(panel, graph, -1), UI_OK);
    GraphNumPlots(panel, graph, &n);
    EXPECT_EQ(n, 0);
    // A handle is never given twice.
    EXPECT_GT(GraphPlotPoint(panel, graph, 1, 1, {}), c);

    // Three x values against two y values: the lengths must agree. An empty curve and a coordinate
    // that is not a number are refused too.
    const double shortY[] = {1, 2};
    EXPECT_EQ(GraphPlotCurve(panel, graph, x, shortY, {}), UI_ERR_VALUE);
    EXPECT_EQ(GraphPlotCurve(panel, graph, {}, {}, {}), UI_ERR_VALUE);
    EXPECT_EQ(GraphPlotPoint(panel, graph, NAN, 1, {}), UI_ERR_VALUE);
}

// The control is invisible in the resource, so the range has to be right without the graph being
// shown. It is the exact extent, without a margin: -20 is the smallest x and 1.5 the largest y of
// the two points.
TEST_F(UiGraph, AutomaticScalingTakesTheExtentOfThePlots)
{
    int profil = Ctrl(panel, "PROFIL");
    GraphPlotPoint(panel, profil, -20, -0.5, {});
    GraphPlotPoint(panel, profil, 180, 1.5, {});
    double d = 0;
    GetCtrlAttribute(panel, profil, Attr::XMin, &d);
    EXPECT_EQ(d, -20);
    GetCtrlAttribute(panel, profil, Attr::YMax, &d);
    EXPECT_EQ(d, 1.5);
}

TEST_F(UiGraph, StripRowsArriveInBatchesAndScrollWhenTheScreenIsFull)
{
    // Recording memory holds six values a row; four channels are shown.
    SetCtrlAttribute(panel, strip, Attr::NumTraces, 4);
    // Each value is its own index, so channel t of row r holds 6 * r + t and a wrong offset shows
    // at once in the numbers.
    std::vector<double> memory(6 * 20);
    for (int i = 0; i < int(memory.size()); ++i)
        memory[i] = i;
    // The count is of values taken, 3 rows of 4, and the last argument is the number of values
    // skipped after each row. Starting at row 2, the first trace gets 12, 18, 24 and the fourth
    // 15, 21, 27.
    EXPECT_EQ(StripAppend(panel, strip, std::span(memory).subspan(6 * 2), 3 * 4, 2), UI_OK);
    int rows = 0;
    StripNumRows(panel, strip, &rows);
    EXPECT_EQ(rows, 3);
    auto *w = Widget(strip);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->traces[0].values, (std::vector<double>{12, 18, 24}));
    EXPECT_EQ(w->traces[3].values, (std::vector<double>{15, 21, 27}));

    EXPECT_EQ(StripAppend(panel, strip, memory, 5, 2), UI_ERR_VALUE);          // not whole rows
    // Row 21 would end at 20 * 6 + 4 = 124, past the 120 values there are. Twenty rows end at 19 *
    // 6 + 4 = 118, so the two values skipped after the last row need not exist.
    EXPECT_EQ(StripAppend(panel, strip, memory, 4 * 21, 2), UI_ERR_VALUE);     // beyond the memory
    EXPECT_EQ(StripAppend(panel, strip, memory, 4 * 20, 2), UI_OK);            // the last row ends in time
    StripNumRows(panel, strip, &rows);
    // 3 rows from the first call and 20 from the last; the refused calls have added nothing.
    EXPECT_EQ(rows, 23);

    SetCtrlAttribute(panel, strip, Attr::PointsPerScreen, 10);
    StripAppend(panel, strip, memory, 4 * 20, 2);
    StripNumRows(panel, strip, &rows);
    EXPECT_EQ(rows, 10);
    // Only the newest ten rows are kept, and row 10 begins with 10 * 6 = 60.
    EXPECT_EQ(w->traces[0].values.front(), 60); // rows 10..19 remain
    EXPECT_EQ(StripClear(panel, strip), UI_OK);
    StripNumRows(panel, strip, &rows);
    EXPECT_EQ(rows, 0);

    EXPECT_EQ(StripSetTraceAttribute(panel, strip, 2, PlotAttr::Visible, 0), UI_OK);
    int v = 1;
    StripGetTraceAttribute(panel, strip, 2, PlotAttr::Visible, &v);
    EXPECT_EQ(v, 0);
    // The strip was cut from six traces to four above, so 5 no longer names one.
    EXPECT_EQ(StripSetTraceAttribute(panel, strip, 5, PlotAttr::Visible, 0), UI_ERR_INDEX);
}

// The 500 rows fill about half of the 1001 points of a screen, so the new segment begins near the
// middle. Eleven rows are about a hundredth of the width, well under the twentieth allowed; a
// repaint of the whole plot would fail both limits.
TEST_F(UiGraph, AnAppendRepaintsOnlyTheNewSegment)
{
    auto *w = Widget(strip);
    ASSERT_NE(w, nullptr);
    std::vector<double> first = Rows(0, 500);
    StripAppend(panel, strip, first, int(first.size()), 0);
    w->redrawAll();
    std::vector<double> next = Rows(500, 11);
    QRect dirty = w->appendRows(next.data(), 11, 6);
    EXPECT_LT(dirty.width(), w->width() / 20);
    EXPECT_GT(dirty.left(), w->width() / 3);
}

// A position on the limit is kept, one beyond it is moved to the limit: 2000 becomes 1000 and -9
// becomes -3. Cursors count from 1, and lowering their number makes the higher ones unreachable.
TEST_F(UiGraph, CursorsStayInsideTheRanges)
{
    EXPECT_EQ(GraphSetCursor(panel, graph, 1, 400, 3.0), UI_OK);
    double x = 0, y = 0;
    GraphGetCursor(panel, graph, 1, &x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 3.0);
    GraphSetCursor(panel, graph, 2, 2000, -9);
    GraphGetCursor(panel, graph, 2, &x, &y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, -3);
    EXPECT_EQ(GraphSetCursor(panel, graph, 3, 1, 1), UI_ERR_INDEX);
    SetCtrlAttribute(panel, graph, Attr::NumCursors, 1);
    EXPECT_EQ(GraphGetCursor(panel, graph, 2, &x, &y), UI_ERR_INDEX);
}

TEST_F(UiGraph, MouseEventsReachTheCallbackAndMoveCursorOne)
{
    EXPECT_EQ(UserMouse(panel, graph, EV_LEFT_CLICK, 250, 1.5, KEYS_CTRL), 1);
    // Reads the record at the time of the call, so it gives the events since the last clear.
    auto codes = [] {
        std::vector<int> v;
        for (auto &e : mouseEvents)
            v.push_back(e.event);
        return v;
    };
    EXPECT_EQ(codes(), (std::vector<int>{EV_LEFT_CLICK, EV_COMMIT})); // the release commits
    double x = 0, y = 0;
    GraphGetCursor(panel, graph, 1, &x, &y);
    // The position passes through whole pixels on its way. 1000 units over less than 600 pixels
    // make more than 1.6 units a pixel, so an exact comparison would fail.
    EXPECT_NEAR(x, 250, 2);
    EXPECT_NEAR(y, 1.5, 0.05);
    GraphMouse m;
    GraphLastMouse(panel, graph, &m);
    EXPECT_EQ(m.keys, KEYS_CTRL);
    EXPECT_NEAR(m.x, 250, 2);
    EXPECT_EQ(mouseEvents[0].row, m.row);
    EXPECT_EQ(mouseEvents[0].column, m.column);
    EXPECT_GT(m.column, 10); // panel coordinates: the graph's left edge is at 10
    int p = 0, c = 0;
    // This also takes the left click's commit out of the queue; otherwise the EV_NONE expected
    // after the right click would find it.
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_COMMIT);
    EXPECT_EQ(c, graph);

    mouseEvents.clear();
    UserMouse(panel, graph, EV_RIGHT_CLICK, 800, -2);
    GraphGetCursor(panel, graph, 1, &x, &y);
    EXPECT_NEAR(x, 250, 2); // the right button leaves the cursor
    EXPECT_EQ(GetUserEvent(0, &p, &c), EV_NONE);
    EXPECT_EQ(codes(), (std::vector<int>{EV_RIGHT_CLICK}));

    mouseEvents.clear();
    UserMouse(panel, graph, EV_LEFT_DOUBLE_CLICK, 500, 0);
    EXPECT_EQ(codes(), (std::vector<int>{EV_LEFT_CLICK, EV_COMMIT, EV_LEFT_DOUBLE_CLICK, EV_COMMIT}));

    mouseEvents.clear();
    EXPECT_EQ(UserDrag(panel, graph, 100, 0, 900, -1), 1);
    // Guards the access to the second event below. How many EV_VAL_CHANGED a drag brings is left
    // open; only the first, second and last events are fixed.
    ASSERT_GE(mouseEvents.size(), 2u);
    EXPECT_EQ(mouseEvents.front().event, EV_LEFT_CLICK);
    EXPECT_EQ(mouseEvents[1].event, EV_VAL_CHANGED);
    EXPECT_EQ(mouseEvents.back().event, EV_COMMIT);
    GraphGetCursor(panel, graph, 1, &x, &y);
    EXPECT_NEAR(x, 900, 2);
    EXPECT_NEAR(y, -1, 0.05);

    // A dimmed graph takes nothing.
    mouseEvents.clear();
    SetCtrlAttribute(panel, graph, Attr::Dimmed, 1);
    EXPECT_EQ(UserMouse(panel, graph, EV_LEFT_CLICK, 10, 0), 0);
    EXPECT_TRUE(mouseEvents.empty());
}

TEST_F(UiGraph, HitTestFindsTheTopmostVisiblePlotNearAPoint)
{
    // Two diagonals that meet at (500, 0). The later plot lies on top, so the falling one is found
    // until the rising one is brought to the front, and again once the rising one is hidden.
    const double x1[] = {0, 1000}, y1[] = {-3, 3};
    const double x2[] = {0, 1000}, y2[] = {3, -3};
    int rising = GraphPlotCurve(panel, graph, x1, y1, {});
    int falling = GraphPlotCurve(panel, graph, x2, y2, {});
    int cross = GraphPlotPoint(panel, graph, 200, 2, {.marker = Marker::XCross});
    int hit = -1;
    GraphPlotAt(panel, graph, 500, 0, 3, &hit); // where both curves cross
    EXPECT_EQ(hit, falling);
    GraphPlotToFront(panel, graph, rising);
    GraphPlotAt(panel, graph, 500, 0, 3, &hit);
    EXPECT_EQ(hit, rising);
    GraphSetPlotAttribute(panel, graph, rising, PlotAttr::Visible, 0);
    GraphPlotAt(panel, graph, 500, 0, 3, &hit);
    EXPECT_EQ(hit, falling);
    // At x = 200 the curves are at -1.8 and 1.8, out of reach of this point, while the cross at
    // (200, 2) is about a pixel away.
    GraphPlotAt(panel, graph, 202, 2.01, 3, &hit);
    EXPECT_EQ(hit, cross);
    GraphPlotAt(panel, graph, 100, 0, 3, &hit); // far from all
    EXPECT_EQ(hit, 0);
}

// Six traces over the graph, with a cursor and the tick marks across the
// centre; saved at ratios 1 and 2 to be looked at.
TEST_F(UiGraph, SixTracesAndACursorAsTheyAreDrawn)
{
    // 29 short lines centred on x = 500, from y = -2.8 to 2.8 in steps of 0.2; the edges at -3 and
    // 3 are left out.
    for (int i = 1; i <= 29; ++i)
        GraphPlotLine(panel, graph, 490.9, -3 + i * 0.2, 509.1, -3 + i * 0.2, {.colour = 0xC0C0C0});
    EXPECT_EQ(GraphSetCursor(panel, graph, 1, 333, 1.3), UI_OK);
    std::vector<double> rows = Rows(0, 1000);
    for (int from = 0; from < 1000; from += 11) {
        // 1000 is 90 * 11 + 10, so the last batch has only ten rows.
        int k = std::min(11, 1000 - from);
        StripAppend(panel, strip, std::span(rows).subspan(from * 6), k * 6, 0);
    }
    Pump();
    ASSERT_TRUE(SaveScreenshot(panel, "ui_graph_strip.png"));
    QImage shot("ui_graph_strip.png");
    auto count = [&](QRgb c) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                QColor p = shot.pixelColor(x, y), want = QColor::fromRgb(c);
                // Counts a pixel when its three channel differences sum to less than 90, so that
                // slightly blended pixels of a line count while the other colours do not.
                n += std::abs(p.red() - want.red()) + std::abs(p.green() - want.green()) +
                         std::abs(p.blue() - want.blue()) < 90;
            }
        return n;
    };
    for (QRgb c : {0x0033CC, 0xFF0000, 0x009900, 0x9900CC, 0xFF33FF, 0xFF9900})
        EXPECT_GT(count(c), 50) << std::hex << c;
    EXPECT_GT(count(0x00A0A0), 300); // the cursor's lines

    // At ratio 2 the grid is drawn sharp: no blurred columns beside it.
    QWidget *canvas = PanelWidget(panel);
    // Twice the size with a pixel ratio of 2: painting uses the panel's coordinates, but pixel()
    // takes device pixels, hence the factor 2 on the positions below.
    QImage big(canvas->size() * 2, QImage::Format_ARGB32);
    big.setDevicePixelRatio(2);
    big.fill(Qt::white);
    canvas->render(&big);
    ASSERT_TRUE(big.save("ui_graph_strip_2x.png"));
    auto *w = Widget(graph);
    // The plot area is in the chart's own coordinates; adding the chart's position turns it into
    // those of the panel that was rendered.
    QRectF area = w->plotArea().translated(w->pos());
    // Three units below the top edge the row is clear of the frame and of the traces, which reach
    // 2.25 at most. The column is the first grid line inside the area, one of ten divisions from
    // the left.
    int y = int((area.top() + 3) * 2);
    int gx = int(std::floor((area.left() + area.width() / 10) * 2));
    int grey = 0, white = 0;
    for (int x = gx - 3; x <= gx + 3; ++x) {
        QRgb p = big.pixel(x, y) & 0xFFFFFF;
        grey += p == 0xC0C0C0;
        white += p == 0xFFFFFF;
    }
    EXPECT_GE(grey, 1); // the line, sharp: nothing between grey and white
    EXPECT_EQ(grey + white, 7);
}

} // namespace
