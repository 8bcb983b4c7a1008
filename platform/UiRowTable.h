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

// The rows' header, which measures each row's label once. The view asks
// for its size after every change of the rows, and a header measures the
// labels of its first and last hundred rows again each time: a table
// filled row by row would pay two hundred labels a row. Here a row's label
// is measured when the row comes or its label changes, and the header is
// as wide as the widest label of all its rows (the layer hides none).
class RowHeader : public QHeaderView
{
  public:
    explicit RowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the view's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    void setModel(QAbstractItemModel *m) override
    {
        for (const QMetaObject::Connection &c : std::exchange(links, {}))
            disconnect(c);
        QHeaderView::setModel(m);
        forgetAll();
        if (!m)
            return;
        links = {
            connect(m, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid())
                            came(first, last);
                    }),
            connect(m, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid())
                            went(first, last);
                    }),
            connect(m, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation o, int first, int last) {
                        if (o == Qt::Vertical)
                            relabelled(first, last);
                    }),
            connect(m, &QAbstractItemModel::rowsMoved, this, [this] { forgetAll(); }),
            connect(m, &QAbstractItemModel::modelReset, this, [this] { forgetAll(); }),
            connect(m, &QAbstractItemModel::layoutChanged, this, [this] { forgetAll(); }),
        };
    }
    QSize sizeHint() const override
    {
        const int n = count();
        if (int(sizes.size()) != n) { // forgotten, or rows the model did not announce
            sizes.assign(std::size_t(n), QSize());
            widestValid = false;
        }
        if (!widestValid) {
            widest = QSize(0, 0);
            for (int i = 0; i < n; ++i)
                widest = widest.expandedTo(measured(i));
            widestValid = true;
            unmeasuredFrom = unmeasuredTo = 0;
        }
        for (int i = unmeasuredFrom; i < unmeasuredTo; ++i)
            widest = widest.expandedTo(measured(i));
        unmeasuredFrom = unmeasuredTo = 0;
        return widest;
    }

  protected:
    // A new font or style reaches the labels' area first, which tells the
    // view that the header's size changed.
    bool viewportEvent(QEvent *e) override
    {
        forgetOn(e);
        return QHeaderView::viewportEvent(e);
    }
    bool event(QEvent *e) override
    {
        forgetOn(e);
        return QHeaderView::event(e);
    }

  private:
    void forgetOn(const QEvent *e)
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            forgetAll();
    }
    QSize measured(int i) const
    {
        QSize &s = sizes[std::size_t(i)];
        if (!s.isValid())
            s = sectionSizeFromContents(i);
        return s;
    }
    void came(int first, int last)
    {
        const int k = last - first + 1;
        if (first > int(sizes.size()) || k <= 0) {
            forgetAll();
            return;
        }
        sizes.insert(sizes.begin() + first, std::size_t(k), QSize());
        if (!widestValid)
            return;
        // Rows added next to the ones not measured yet are measured with
        // them; any others make the widest label be looked for again.
        if (unmeasuredFrom == unmeasuredTo)
            unmeasuredFrom = unmeasuredTo = first;
        if (first < unmeasuredFrom || first > unmeasuredTo)
            widestValid = false;
        else
            unmeasuredTo += k;
    }
    void went(int first, int last)
    {
        if (first < 0 || last >= int(sizes.size()) || first > last) {
            forgetAll();
            return;
        }
        const auto from = sizes.begin() + first, to = sizes.begin() + last + 1;
        // Only the widest row's going makes the header narrower.
        if (widestValid && unmeasuredFrom == unmeasuredTo && std::none_of(from, to, [this](QSize s) {
                return !s.isValid() || s.width() >= widest.width() || s.height() >= widest.height();
            })) {
            sizes.erase(from, to);
            return;
        }
        sizes.erase(from, to);
        widestValid = false;
    }
    void relabelled(int first, int last)
    {
        first = std::max(first, 0);
        last = std::min(last, int(sizes.size()) - 1);
        for (int i = first; i <= last; ++i)
            sizes[std::size_t(i)] = QSize();
        widestValid = false;
    }
    // Every label measured again. (The header's count is not asked here:
    // that lays the header out, also while the model goes.)
    void forgetAll()
    {
        sizes.clear();
        widestValid = false;
    }

    std::vector<QMetaObject::Connection> links;
    // Each row's label measured (invalid: not yet), the widest of them,
    // and rows added since that are not in it yet.
    mutable std::vector<QSize> sizes;
    mutable QSize widest;
    mutable bool widestValid = false;
    mutable int unmeasuredFrom = 0, unmeasuredTo = 0;
};

class RowTable : public QTableWidget
{
  public:
    explicit RowTable(QWidget *parent) : RowTable(0, 0, parent) {}
    RowTable(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent)
    {
        setVerticalHeader(new RowHeader(this));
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
    // n new rows at row. The rows' header paints itself whole for them; it
    // is painted from the first new row down with the view instead, so
    // rows added below what the table shows paint nothing.
    void addRows(int row, int n)
    {
        QWidget *labels = verticalHeader()->viewport();
        const bool still = labels->testAttribute(Qt::WA_UpdatesDisabled);
        labels->setAttribute(Qt::WA_UpdatesDisabled);
        model()->insertRows(row, n);
        labels->setAttribute(Qt::WA_UpdatesDisabled, still);
        rowsChangedFrom(row);
    }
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
    // Paints the viewport and the rows' labels beside it from top
    // (viewport coordinates) down.
    void paintFrom(int top)
    {
        top = std::max(top, 0);
        for (QWidget *w : {viewport(), verticalHeader()->viewport()})
            if (const int h = w->height(); top < h)
                w->update(0, top, w->width(), h - top);
    }

  private:
    static constexpr int NOTHING = std::numeric_limits<int>::max();
    int changedFrom = NOTHING;
};

} // namespace ui
