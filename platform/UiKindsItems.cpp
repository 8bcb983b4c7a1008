// Rings and list boxes: their widgets and the item storage they share.
#include "platform/UiKinds.h"
#include "platform/UiRowTable.h"

#include <QBasicTimer>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QJsonArray>
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ui
{

namespace
{

// ---- rings and lists ----------------------------------------------------------

class RingKind : public ItemsKind
{
  public:
    RingKind(Control &c, QWidget *canvas) : ItemsKind(c), box(Tagged(new QComboBox(canvas), c))
    {
        QObject::connect(box, &QComboBox::activated, &links, [&c] { Committed(c.panel, c.id); });
        loadDef();
    }
    UiCtrlType type() const override { return CTRL_RING; }
    QWidget *body() const override { return box; }
    void userCommit() override { Committed(ctrl.panel, ctrl.id); }

  protected:
    void rebuild() override
    {
        QSignalBlocker block(box);
        int at = box->currentIndex();
        box->clear();
        for (auto &it : items)
            box->addItem(text(it));
        box->setCurrentIndex(items.empty() ? -1 : std::clamp(at, 0, int(items.size()) - 1));
    }
    void insertRow(int index) override
    {
        QSignalBlocker block(box);
        box->insertItem(index, text(items[std::size_t(index)]));
    }
    void showRow(int index) override
    {
        QSignalBlocker block(box);
        box->setItemText(index, text(items[std::size_t(index)]));
    }
    void removeRows(int index, int n) override
    {
        QSignalBlocker block(box);
        if (n == box->count())
            box->clear();
        else
            box->model()->removeRows(index, n);
    }
    int currentIndex() const override { return box->currentIndex(); }
    void setCurrentIndex(int index) override
    {
        QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }

  private:
    // A ring shows one line: a line break in an item is a blank.
    static QString text(const Item &it) { return Q(it.label).replace(QLatin1Char('\n'), QLatin1Char(' ')); }
    QComboBox *box;
};

// A list box: the one column of a table without headers. A list view
// lays every row out again for each row added, so a list filled item by
// item would cost the square of its length; here a row costs its own
// measuring once, and the column is kept as wide as the widest row.
class ListBox : public RowTable
{
  public:
    explicit ListBox(QWidget *parent) : RowTable(0, 1, parent)
    {
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        setShowGrid(false);
        setWordWrap(false);
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setEditTriggers(NoEditTriggers);
        setHorizontalScrollMode(ScrollPerPixel);
    }
    ~ListBox() override
    {
        std::erase(wartende, this);
        qDeleteAll(warten);
    }
    // A row appended waits until the list is used, the thread next waits
    // or the windows' next turn, whichever comes first: a loop that appends
    // between an answer of the card and its next question then pays only
    // for keeping the row, and the view takes it while the card answers.
    void insert(int row, QTableWidgetItem *item)
    {
        if (row == rowCount() + int(warten.size())) {
            if (warten.empty()) {
                wartende.push_back(this);
                nachreichen.start(0, this);
            }
            warten.push_back(item);
            return;
        }
        einreihen();
        angehaengt.nurAmEnde = false;
        insertRow(row);
        setItem(row, 0, item);
        rowsChangedFrom(row);
        widths.insert(widths.begin() + row, 0);
        fit(row);
    }
    // The waiting rows into the view; it lays them out in its next turn.
    void einreihen()
    {
        if (warten.empty())
            return;
        nachreichen.stop();
        std::erase(wartende, this);
        const int row = rowCount(), n = int(warten.size());
        if (angehaengt.ab < 0)
            angehaengt.ab = row;
        model()->insertRows(row, n);
        for (int i = 0; i < n; ++i)
            setItem(row + i, 0, warten[std::size_t(i)]);
        warten.clear();
        rowsChangedFrom(row);
        widths.resize(widths.size() + std::size_t(n), 0);
        for (int r = row; r < row + n; ++r)
            fit(r);
    }
    // The waiting rows in the view and laid out, the bars shown as they
    // need, in this turn as when each row came on its own.
    void auslegen()
    {
        einreihen();
        executeDelayedItemsLayout();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        takeNextTurn();
    }
    // Every list's waiting rows, laid out now (true when there were any):
    // the thread is about to wait, and the layout is done by then.
    static bool alleEinreihen()
    {
        if (wartende.empty())
            return false;
        while (!wartende.empty())
            wartende.back()->auslegen();
        return true;
    }
    // The row's height and the column's width after its item changed.
    // New rows come at the height of the list's first: rows of one line
    // then need no resizing, which would lay the view out once more.
    void fit(int row)
    {
        const QSize size = measure(row);
        if (rowCount() == 1)
            verticalHeader()->setDefaultSectionSize(size.height());
        verticalHeader()->resizeSection(row, size.height());
        const int before = std::exchange(widths[std::size_t(row)], size.width());
        if (size.width() >= widest)
            widest = size.width();
        else if (before == widest) // the widest row got shorter: which is widest now
            widest = *std::max_element(widths.begin(), widths.end());
        fitColumn();
    }
    void take(int row, int n)
    {
        einreihen();
        angehaengt.nurAmEnde = false;
        if (n == rowCount())
            setRowCount(0);
        else
            model()->removeRows(row, n);
        rowsChangedFrom(row);
        widths.erase(widths.begin() + row, widths.begin() + row + n);
        widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        fitColumn();
    }

  protected:
    // Rows added at the end of a list longer than its view, not scrolled
    // to its end (there the view aligns the last row with its foot), change
    // only the vertical bar's range and page, set here as the view's own
    // layout sets them; that layout would also look every row's place up
    // again, so a list filled while it is shown would cost the square of
    // its length.
    void doItemsLayout() override
    {
        const Anhang a = std::exchange(angehaengt, Anhang{});
        int oben = 0; // where the added rows begin in the list
        if (a.ab >= 0 && a.nurAmEnde && verticalScrollMode() == ScrollPerItem &&
            verticalHeader()->hiddenSectionCount() == 0 &&
            verticalScrollBar()->value() < verticalScrollBar()->maximum()) {
            oben = verticalHeader()->length();
            for (int r = a.ab; r < rowCount(); ++r)
                oben -= rowHeight(r);
        }
        if (a.ab < 0 || !a.nurAmEnde || oben <= maximumViewportSize().height()) {
            RowTable::doItemsLayout();
            return;
        }
        const int n = rowCount(), hoch = viewport()->height();
        int zeilen = 0; // rows that fit in the view at the list's end
        for (int r = n - 1, h = 0; r >= 0 && (h += rowHeight(r)) <= hoch; --r)
            ++zeilen;
        zeilen = std::max(zeilen, 1);
        {
            // The bar stays as it is shown: the area need not place its
            // children again, which it would do on the range's signal.
            const QSignalBlocker still(verticalScrollBar());
            verticalScrollBar()->setRange(0, n - zeilen);
            verticalScrollBar()->setPageStep(zeilen);
        }
        verticalHeader()->setUpdatesEnabled(true);
        changesLaidOut();
        paintFrom(oben - verticalOffset());
    }
    void resizeEvent(QResizeEvent *e) override
    {
        RowTable::resizeEvent(e);
        fitColumn();
    }
    void timerEvent(QTimerEvent *e) override
    {
        if (e->timerId() == nachreichen.timerId())
            auslegen();
        else
            RowTable::timerEvent(e);
    }
    // The user's key or click finds every row the list holds.
    void keyPressEvent(QKeyEvent *e) override
    {
        einreihen();
        RowTable::keyPressEvent(e);
    }
    bool viewportEvent(QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            einreihen();
        return RowTable::viewportEvent(e);
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            sizes.clear();
        RowTable::changeEvent(e);
    }
    // Home and End go to the first and last row, as in a list.
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override
    {
        if (a == MoveHome || a == MoveEnd)
            m |= Qt::ControlModifier;
        return RowTable::moveCursor(a, m);
    }

  private:
    // Rows of one text (and check mark) measure alike: each is measured
    // once, until the font or the style changes. A list that repeats its
    // lines, as the diagnosis does, costs a lookup per row.
    QSize measure(int row)
    {
        const QModelIndex i = model()->index(row, 0);
        const QVariant mark = i.data(Qt::CheckStateRole);
        const QString key = (mark.isValid() ? QString::number(mark.toInt()) : QStringLiteral("-")) +
                            QLatin1Char('|') + i.data().toString();
        if (const auto found = sizes.constFind(key); found != sizes.cend())
            return *found;
        if (sizes.size() >= SIZES_MAX)
            sizes.clear();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return sizes[key] = itemDelegate()->sizeHint(option, i);
    }
    void fitColumn()
    {
        const int w = std::max(widest, viewport()->width());
        if (horizontalHeader()->sectionSize(0) != w)
            horizontalHeader()->resizeSection(0, w);
    }
    // Rows added since the view was last laid out: from row ab on, all at
    // the end or not.
    struct Anhang {
        int ab = -1;
        bool nurAmEnde = true;
    };
    Anhang angehaengt;
    std::vector<QTableWidgetItem *> warten; // appended, not yet in the view
    QBasicTimer nachreichen;
    static inline std::vector<ListBox *> wartende; // lists with rows waiting
    static constexpr qsizetype SIZES_MAX = 4096;
    std::vector<int> widths; // of each row's item
    int widest = 0;
    QHash<QString, QSize> sizes;
};

class ListKind : public ItemsKind
{
  public:
    ListKind(Control &c, QWidget *canvas) : ItemsKind(c), list(Tagged(new ListBox(canvas), c))
    {
        checkable = c.def.value("checkMode").toBool(false);
        QObject::connect(list, &QTableWidget::itemClicked, &links, [&c] { Committed(c.panel, c.id); });
        QObject::connect(list, &QTableWidget::itemActivated, &links, [&c] { Committed(c.panel, c.id); });
        loadDef();
    }
    UiCtrlType type() const override { return CTRL_LIST; }
    QWidget *body() const override { return list; }

  protected:
    void rebuild() override
    {
        QSignalBlocker block(list);
        list->einreihen();
        int at = list->currentRow();
        if (list->rowCount() > 0)
            list->take(0, list->rowCount());
        for (int i = 0; i < count(); ++i)
            insertRow(i);
        setCurrentIndex(items.empty() ? -1 : std::clamp(at, 0, count() - 1));
    }
    void insertRow(int index) override
    {
        QSignalBlocker block(list);
        auto *row = new QTableWidgetItem;
        row->setFlags(checkable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        show(row, items[std::size_t(index)]);
        list->insert(index, row);
    }
    void showRow(int index) override
    {
        QSignalBlocker block(list);
        list->einreihen();
        show(list->item(index, 0), items[std::size_t(index)]);
        list->fit(index);
    }
    void removeRows(int index, int n) override
    {
        QSignalBlocker block(list);
        list->take(index, n);
    }
    int currentIndex() const override { return list->currentRow(); }
    void setCurrentIndex(int index) override
    {
        QSignalBlocker block(list);
        list->einreihen();
        list->setCurrentCell(index, 0);
    }

  private:
    void show(QTableWidgetItem *row, const Item &it) const
    {
        row->setText(Q(it.label));
        if (checkable)
            row->setCheckState(it.checked ? Qt::Checked : Qt::Unchecked);
    }
    ListBox *list;
    bool checkable;
};

} // namespace

const KindMaker NewRingKind = KindOf<RingKind>;
const KindMaker NewListKind = KindOf<ListKind>;

bool PlaceWaitingRows()
{
    return ListBox::alleEinreihen();
}

// ---- item storage ---------------------------------------------------------------

static Value AsData(UiDataType data, const Value &v)
{
    double d = 0;
    if (data == DATA_STRING)
        return v;
    ToDouble(v, &d);
    return data == DATA_INT ? Value(int(std::lround(d))) : Value(d);
}

void ItemsKind::loadDef()
{
    const QJsonObject &d = ctrl.def;
    QString t = d.value("data").toString("int");
    data = t == "string" ? DATA_STRING : t == "double" ? DATA_DOUBLE : DATA_INT;
    for (const auto &v : d.value("items").toArray()) {
        QJsonObject it = v.toObject();
        QJsonValue val = it.value("value");
        Value value = data == DATA_STRING ? Value(val.toString().toStdString()) : Value(val.toDouble());
        items.push_back(Item{it.value("label").toString().toStdString(), AsData(data, value)});
    }
    rebuild();
    setCurrentIndex(items.empty() ? -1 : std::clamp(d.value("index").toInt(0), 0, count() - 1));
}

bool ItemsKind::sameType(const Value &v) const
{
    return data == DATA_STRING ? std::holds_alternative<std::string>(v)
                               : !std::holds_alternative<std::string>(v);
}

int ItemsKind::insert(int index, const std::string &label, const Value &value)
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    if (index < -1 || index > count())
        return UI_ERR_INDEX;
    const int row = index == -1 ? count() : index;
    items.insert(items.begin() + row, Item{label, AsData(data, value)});
    const int at = currentIndex();
    insertRow(row);
    // The current index stays where it was (the first item in a list that had none).
    keepCurrent(std::max(at, 0));
    return UI_OK;
}

int ItemsKind::replace(int index, const std::string &label, const Value &value)
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    items[std::size_t(index)].label = label;
    items[std::size_t(index)].value = AsData(data, value);
    showRow(index);
    return UI_OK;
}

int ItemsKind::remove(int index, int n)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    int end = n < 0 ? count() : std::min(count(), index + n);
    const int at = currentIndex();
    items.erase(items.begin() + index, items.begin() + end);
    if (end > index)
        removeRows(index, end - index);
    keepCurrent(items.empty() ? -1 : std::clamp(at, 0, count() - 1));
    return UI_OK;
}

int ItemsKind::indexOf(const Value &value) const
{
    if (!sameType(value))
        return UI_ERR_TYPE;
    Value want = AsData(data, value);
    for (int i = 0; i < count(); ++i)
        if (items[i].value == want)
            return i;
    return UI_ERR_INDEX;
}

const ItemsKind::Item *ItemsKind::at(int index) const
{
    return (index >= 0 && index < count()) ? &items[index] : nullptr;
}

int ItemsKind::check(int index, bool on)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    items[std::size_t(index)].checked = on;
    showRow(index);
    return UI_OK;
}

void ItemsKind::keepCurrent(int index)
{
    if (currentIndex() != index)
        setCurrentIndex(index);
}

int ItemsKind::select(int index)
{
    if (index < 0 || index >= count())
        return UI_ERR_INDEX;
    setCurrentIndex(index);
    return UI_OK;
}

int ItemsKind::setValue(const Value &v)
{
    int i = indexOf(v);
    return i < 0 ? i : select(i);
}

int ItemsKind::getValue(Value &v) const
{
    const Item *it = at(currentIndex());
    if (!it)
        return UI_ERR_INDEX;
    v = it->value;
    return UI_OK;
}

void ItemsKind::copyFrom(const Kind &other)
{
    auto &o = static_cast<const ItemsKind &>(other);
    data = o.data;
    items = o.items;
    rebuild();
    setCurrentIndex(o.currentIndex());
}

} // namespace ui
