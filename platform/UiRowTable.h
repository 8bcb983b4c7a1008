// The table widget of lists and tables inside the layer: after rows came
// or went it paints only them and the rows below them, not every row.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace ui
{

// A scroll bar that is painted again only when it looks otherwise: a row
// added to a long list moves its slider by less than a pixel. Its size
// hint is asked for many times each time rows change, and only the style
// changes it.
class QuietScrollBar : public QScrollBar
{
  public:
    using QScrollBar::QScrollBar;
    QSize sizeHint() const override
    {
        if (!hint.isValid())
            hint = QScrollBar::sizeHint();
        return hint;
    }

  protected:
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            hint = QSize();
        QScrollBar::changeEvent(e);
    }
    void paintEvent(QPaintEvent *e) override
    {
        QScrollBar::paintEvent(e);
        painted = look();
    }
    void sliderChange(SliderChange change) override
    {
        if ((change == SliderRangeChange || change == SliderValueChange) && look() == painted)
            return;
        QScrollBar::sliderChange(change);
    }

  private:
    struct Look {
        QRect slider;
        bool atMin = false, atMax = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const
    {
        QStyleOptionSlider o;
        initStyleOption(&o);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }
    Look painted{QRect(-1, -1, 0, 0)};
    mutable QSize hint;
};

class RowTable : public QTableWidget
{
  public:
    explicit RowTable(QWidget *parent) : RowTable(0, 0, parent) {}
    RowTable(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent)
    {
        setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, this));
        setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal, this));
        // The headers lay themselves out with every change of the rows
        // too, asking their own (never shown) bars for their size.
        for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
            h->setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, h));
            h->setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal, h));
        }
    }
    // Rows from row on were added or taken away (0: the columns changed).
    void rowsChangedFrom(int row) { changedFrom = std::min(changedFrom, row); }
    // The view lays itself out again after each change of the row count
    // and then paints its whole area; rows added below what it shows need
    // no painting, so a table filled row by row costs its rows only.
    void doItemsLayout() override
    {
        if (changedFrom == NOTHING) {
            QTableWidget::doItemsLayout();
            return;
        }
        const int row = std::exchange(changedFrom, NOTHING);
        updateGeometries();
        verticalHeader()->setUpdatesEnabled(true);
        const int n = rowCount();
        paintFrom(row < n ? rowViewportPosition(row)
                  : n > 0 ? rowViewportPosition(n - 1) + rowHeight(n - 1)
                          : 0);
    }

  protected:
    // What the view and its headers leave for the windows' next turn after
    // rows came (zero timers: each header looks at its sections' sizes once
    // more, the view asks its model for more rows), done now: a loop that
    // appends rows between the card's answer and its next question has it
    // done while the card answers.
    void takeNextTurn()
    {
        auto *events = QAbstractEventDispatcher::instance();
        if (!events)
            return;
        for (QObject *o : {static_cast<QObject *>(this), static_cast<QObject *>(horizontalHeader()),
                           static_cast<QObject *>(verticalHeader())})
            for (const QAbstractEventDispatcher::TimerInfo &t : events->registeredTimers(o))
                if (t.interval == 0) {
                    QTimerEvent due(t.timerId);
                    QCoreApplication::sendEvent(o, &due);
                }
    }
    // The rows' changes were laid out otherwise.
    void changesLaidOut() { changedFrom = NOTHING; }
    // Paints the viewport from top (viewport coordinates) down.
    void paintFrom(int top)
    {
        top = std::max(top, 0);
        const int h = viewport()->height();
        if (top < h)
            viewport()->update(0, top, viewport()->width(), h - top);
    }

  private:
    static constexpr int NOTHING = std::numeric_limits<int>::max();
    int changedFrom = NOTHING;
};

} // namespace ui
