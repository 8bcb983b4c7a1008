// Rings and lists changed item by item: what their widgets show after a
// fill of hundreds of items, inserts, replacements, check marks and
// deletions - the rows in order, the current item where it was - that a
// list's rows are as wide and as tall as their texts, and that a list
// filled while it is shown scrolls and paints as its whole layout would.
#include "platform/Ui.h"
#include "platform/UiProbe.h"
#include "platform/Zeit.h"
#include "tests/support/Malbereich.h"
#include "tests/support/UiHarness.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace uitest;

namespace ui_listen_test
{

const char *const uir = R"({"panels": [
    { "name": "P", "title": "Listen", "width": 400, "height": 300, "controls": [
        { "name": "RING", "type": "ring", "top": 10, "left": 10, "width": 200 },
        { "name": "LISTE", "type": "list", "top": 50, "left": 10, "width": 300, "height": 200, "checkMode": true },
        { "name": "ENDE", "type": "command", "label": "Ende", "top": 260, "left": 10 } ] }
  ]})";

class Listen : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterTestResource("listen.uir", uir);
        panel = LoadPanel(0, "listen.uir", 1);
        ASSERT_GT(panel, 0);
        InstallPopup(panel);
    }
    QWidget *widget(int ctrl) const
    {
        for (QWidget *w : PanelWidget(panel)->findChildren<QWidget *>())
            if (w->property("vexoCtrl").toInt() == ctrl &&
                (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)))
                return w;
        return nullptr;
    }
    QAbstractItemModel *model(int ctrl) const
    {
        QWidget *w = widget(ctrl);
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->model();
        return qobject_cast<QAbstractItemView *>(w)->model();
    }
    // The rows as the widget shows them.
    std::vector<std::string> shown(int ctrl) const
    {
        std::vector<std::string> rows;
        QAbstractItemModel *m = model(ctrl);
        for (int r = 0; r < m->rowCount(); ++r)
            rows.push_back(m->index(r, 0).data().toString().toStdString());
        return rows;
    }
    // The current row the widget shows, and for a list the selected one.
    int shownCurrent(int ctrl) const
    {
        QWidget *w = widget(ctrl);
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->currentIndex();
        auto *view = qobject_cast<QAbstractItemView *>(w);
        const auto sel = view->selectionModel()->selectedIndexes();
        const int selected = sel.size() == 1 ? sel.front().row() : -2 - int(sel.size());
        return view->currentIndex().row() == selected || (selected == -2 && !view->currentIndex().isValid())
                   ? view->currentIndex().row()
                   : -100;
    }
    int current(int ctrl) const
    {
        int i = -9;
        GetCtrlIndex(panel, ctrl, &i);
        return i;
    }
    int panel = 0;
};

// The zero timers of o: what it does in the windows' next turn.
int faellig(QObject *o)
{
    int n = 0;
    for (const QAbstractEventDispatcher::TimerInfo &t :
         QAbstractEventDispatcher::instance()->registeredTimers(o))
        n += t.interval == 0;
    return n;
}

std::string label(int i)
{
    return "Eintrag " + std::to_string(i);
}

TEST_F(Listen, ItemsStayInOrderAndTheCurrentOneWhereItWasThroughEveryChange)
{
    for (const char *name : {"RING", "LISTE"}) {
        SCOPED_TRACE(name);
        const int c = Ctrl(panel, name);
        constexpr int N = 600;
        std::vector<std::string> erwartet;
        for (int i = 0; i < N; ++i) {
            ASSERT_EQ(InsertListItem(panel, c, -1, label(i), i), UI_OK);
            erwartet.push_back(label(i));
        }
        Pump();
        EXPECT_EQ(shown(c), erwartet);
        EXPECT_EQ(current(c), 0) << "the first item became current and stayed";
        EXPECT_EQ(shownCurrent(c), 0);

        // An insert before the current item keeps the current index.
        SetCtrlIndex(panel, c, 300);
        InsertListItem(panel, c, 0, "vorne", -1);
        InsertListItem(panel, c, 150, "mitten", -2);
        erwartet.insert(erwartet.begin(), "vorne");
        erwartet.insert(erwartet.begin() + 150, "mitten");
        EXPECT_EQ(shown(c), erwartet);
        EXPECT_EQ(current(c), 300);
        EXPECT_EQ(shownCurrent(c), 300);
        int v = 0;
        GetValueFromIndex(panel, c, 150, &v);
        EXPECT_EQ(v, -2);

        ReplaceListItem(panel, c, 301, "ersetzt", 7);
        erwartet[301] = "ersetzt";
        CheckListItem(panel, c, 301, 1);
        EXPECT_EQ(shown(c), erwartet);
        EXPECT_EQ(current(c), 300);
        EXPECT_EQ(shownCurrent(c), 300);

        // Deleting from before the current item to beyond the end puts it on the last left.
        DeleteListItem(panel, c, 200, -1);
        erwartet.resize(200);
        EXPECT_EQ(shown(c), erwartet);
        EXPECT_EQ(current(c), 199);
        EXPECT_EQ(shownCurrent(c), 199);
        DeleteListItem(panel, c, 0, 10);
        erwartet.erase(erwartet.begin(), erwartet.begin() + 10);
        EXPECT_EQ(shown(c), erwartet);
        EXPECT_EQ(current(c), 189);

        ClearListCtrl(panel, c);
        EXPECT_TRUE(shown(c).empty());
        EXPECT_EQ(current(c), -1);
        EXPECT_EQ(shownCurrent(c), -1);
        InsertListItem(panel, c, -1, "wieder", 1);
        EXPECT_EQ(current(c), 0);
        EXPECT_EQ(shownCurrent(c), 0);
    }
}

TEST_F(Listen, AListShowsTheCheckMarksAndRowsAsWideAndTallAsTheirTexts)
{
    const int c = Ctrl(panel, "LISTE");
    auto *view = qobject_cast<QAbstractItemView *>(widget(c));
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 50; ++i)
        InsertListItem(panel, c, -1, label(i), i);
    CheckListItem(panel, c, 3, 1);
    EXPECT_EQ(model(c)->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model(c)->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    Pump();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "short rows need no scrolling";

    // A long row can be scrolled to its end, and no more once it is gone
    // or shorter.
    const std::pair<const char *, std::function<void()>> kuerzer[] = {
        {"deleted", [&] { DeleteListItem(panel, c, 20, 1); }},
        {"replaced", [&] { ReplaceListItem(panel, c, 20, "kurz", 99); }},
    };
    for (const auto &[wie, kuerzen] : kuerzer) {
        SCOPED_TRACE(wie);
        InsertListItem(panel, c, 20, std::string(300, 'w'), 99);
        Pump();
        EXPECT_GT(view->horizontalScrollBar()->maximum(), 300);
        kuerzen();
        Pump();
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    }

    // Rows of one text measure alike until the font changes: then a row of
    // that text takes the new font's size.
    const int klein = view->visualRect(model(c)->index(5, 0)).height();
    QFont gross = view->font();
    gross.setPointSizeF(gross.pointSizeF() * 3);
    view->setFont(gross);
    InsertListItem(panel, c, 6, label(5), 5);
    EXPECT_GT(view->visualRect(model(c)->index(6, 0)).height(), klein * 2);
    view->setFont(QFont());
    ReplaceListItem(panel, c, 6, label(5), 5);
    EXPECT_EQ(view->visualRect(model(c)->index(6, 0)).height(), klein);
    DeleteListItem(panel, c, 6, 1);

    // A row of two lines is taller than one of one, also once replaced.
    ReplaceListItem(panel, c, 10, "zwei\nZeilen", 10);
    const int eine = view->visualRect(model(c)->index(9, 0)).height();
    EXPECT_GT(view->visualRect(model(c)->index(10, 0)).height(), eine * 3 / 2);
    ReplaceListItem(panel, c, 10, "eine", 10);
    EXPECT_EQ(view->visualRect(model(c)->index(10, 0)).height(), eine);

    // Rows come at the first row's height: after a first row of two lines
    // a row of one is still as tall as one line, and the other way round.
    for (const char *erste : {"zwei\nZeilen", "eine"}) {
        SCOPED_TRACE(erste);
        ClearListCtrl(panel, c);
        InsertListItem(panel, c, -1, erste, 0);
        InsertListItem(panel, c, -1, "eine", 1);
        InsertListItem(panel, c, -1, "zwei\nZeilen", 2);
        Pump();
        EXPECT_EQ(view->visualRect(model(c)->index(1, 0)).height(), eine);
        EXPECT_GT(view->visualRect(model(c)->index(2, 0)).height(), eine * 3 / 2);
    }
}

// A list filled item by item while it is shown, the view's loop turning
// after each item: its scroll bar is after every item what the view's
// whole layout makes of the rows, and a new row is painted where it shows,
// also at the foot of a list scrolled to its end.
TEST_F(Listen, AListFilledWhileShownScrollsAndPaintsAsItsWholeLayout)
{
    const int c = Ctrl(panel, "LISTE");
    auto *view = qobject_cast<QAbstractItemView *>(widget(c));
    ASSERT_NE(view, nullptr);
    QScrollBar *balken = view->verticalScrollBar();
    const QHeaderView *kopf = qobject_cast<QTableView *>(view)->verticalHeader();
    // A view of ten rows and a half: scrolled to its end it shows the top
    // of the row that comes next.
    InsertListItem(panel, c, -1, label(0), 0);
    Pump();
    const int zeile = view->visualRect(model(c)->index(0, 0)).height();
    view->resize(view->width(), view->height() - view->viewport()->height() + 10 * zeile + zeile / 2);
    struct Fall {
        const char *name;
        std::function<std::string(int)> text;
        bool ansEnde; // scrolled to the end before each item
    };
    const Fall faelle[] = {
        {"rows of one line", label, false},
        {"rows of one and two lines", [](int i) { return i % 3 ? label(i) : label(i) + "\nzwei"; }, false},
        {"rows of one line, at the end", label, true},
        {"rows of one and two lines, at the end",
         [](int i) { return i % 3 ? label(i) : label(i) + "\nzwei"; }, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ClearListCtrl(panel, c);
        Pump();
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            if (f.ansEnde)
                balken->setValue(balken->maximum());
            Pump();
            Malbereich maler;
            view->viewport()->installEventFilter(&maler);
            InsertListItem(panel, c, -1, f.text(i), i);
            // The layout the row asks for, then the paint it asks for.
            for (int runde = 0; runde < 3; ++runde)
                Pump();
            view->viewport()->removeEventFilter(&maler);
            const QRect neu = view->visualRect(model(c)->index(i, 0)) & view->viewport()->rect();
            EXPECT_TRUE(neu.isEmpty() || maler.gemalt.contains(neu)) << "the new row shows unpainted";
            const int max = balken->maximum(), seite = balken->pageStep(), wert = balken->value();
            const int versatz = kopf->offset();
            QMetaObject::invokeMethod(view, "updateGeometries");
            EXPECT_EQ(balken->maximum(), max);
            EXPECT_EQ(balken->pageStep(), seite);
            EXPECT_EQ(balken->value(), wert);
            EXPECT_EQ(kopf->offset(), versatz) << "the rows stand where the whole layout puts them";
        }
        EXPECT_GT(balken->maximum(), 10) << "the list grew beyond its view";
    }
}

// Rows appended with no turn of the windows after them, as a loop appends
// between two answers of the card: the program counts them at once, and
// they stand in the view, laid out and painted, as soon as the thread
// waits (for the card or a pause) or the user presses a key, and the view
// leaves nothing of them for the windows' next turn (which would come
// between the card's answer and the next question); a list discarded
// before that takes them with it.
TEST_F(Listen, RowsAppendedBetweenTwoWaitsAreInTheViewWhenTheThreadWaitsOrTheUserActs)
{
    const int c = Ctrl(panel, "LISTE");
    auto *view = qobject_cast<QAbstractItemView *>(widget(c));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *rows = view->model();
    QScrollBar *balken = view->verticalScrollBar();
    struct Fall {
        const char *name;
        int vorher;   // rows before
        bool ansEnde; // scrolled to the end
    };
    for (const Fall &f : {Fall{"a short list: the rows show", 2, false}, Fall{"a long list", 40, false},
                          Fall{"a long list scrolled to its end", 40, true}}) {
        SCOPED_TRACE(f.name);
        ClearListCtrl(panel, c);
        for (int i = 0; i < f.vorher; ++i)
            InsertListItem(panel, c, -1, label(i), i);
        Pump();
        if (f.ansEnde)
            balken->setValue(balken->maximum());
        Pump();
        Malbereich maler;
        view->viewport()->installEventFilter(&maler);
        for (int i = f.vorher; i < f.vorher + 2; ++i)
            InsertListItem(panel, c, -1, label(i), i);
        int n = 0;
        GetNumListItems(panel, c, &n);
        EXPECT_EQ(n, f.vorher + 2);
        Delay(0.001);
        view->viewport()->removeEventFilter(&maler);
        ASSERT_EQ(rows->rowCount(), f.vorher + 2) << "the rows came into the view while the thread waited";
        std::vector<QObject *> teile = {view, view->viewport()};
        for (QHeaderView *h : view->findChildren<QHeaderView *>())
            teile.push_back(h);
        ASSERT_EQ(teile.size(), 4u);
        for (QObject *o : teile)
            EXPECT_EQ(faellig(o), 0) << o->metaObject()->className()
                                     << ": left for the windows' next turn, after the card answered";
        EXPECT_EQ(rows->index(f.vorher + 1, 0).data().toString().toStdString(), label(f.vorher + 1));
        const int max = balken->maximum(), seite = balken->pageStep(), wert = balken->value();
        QMetaObject::invokeMethod(view, "updateGeometries");
        EXPECT_EQ(balken->maximum(), max) << "laid out while the thread waited";
        EXPECT_EQ(balken->pageStep(), seite);
        EXPECT_EQ(balken->value(), wert);
        const QRect neu = view->visualRect(rows->index(f.vorher + 1, 0)) & view->viewport()->rect();
        EXPECT_EQ(neu.isEmpty(), f.vorher > 10) << "the new row shows in a short list only";
        EXPECT_TRUE(neu.isEmpty() || maler.gemalt.contains(neu)) << "painted while the thread waited";
    }

    // The key End goes to the last row the list holds.
    SetActiveCtrl(panel, c);
    Pump();
    InsertListItem(panel, c, -1, "zuletzt", 99);
    UserKey(panel, "End");
    int zuletzt = 0;
    GetNumListItems(panel, c, &zuletzt);
    EXPECT_EQ(current(c), zuletzt - 1);

    InsertListItem(panel, c, -1, "bleibt nicht", 100);
    DiscardPanel(panel);
    panel = 0;
    Delay(0.001);
}

// A style whose scroll bars are wider than the default ones.
class BreiteBalken : public QProxyStyle
{
  public:
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        const int p = QProxyStyle::pixelMetric(m, o, w);
        return m == PM_ScrollBarExtent ? p + 20 : p;
    }
};

// The list's scroll bar takes the width a new style gives it, and the rows
// the rest.
TEST_F(Listen, AListsScrollBarFollowsItsStyle)
{
    const int c = Ctrl(panel, "LISTE");
    auto *view = qobject_cast<QAbstractItemView *>(widget(c));
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 100; ++i)
        InsertListItem(panel, c, -1, label(i), i);
    Pump();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    const int balken = view->verticalScrollBar()->width(), zeilen = view->viewport()->width();
    BreiteBalken stil;
    view->verticalScrollBar()->setStyle(&stil);
    view->setStyle(&stil);
    Pump();
    EXPECT_EQ(view->verticalScrollBar()->sizeHint().width(), balken + 20);
    EXPECT_EQ(view->verticalScrollBar()->width(), balken + 20);
    EXPECT_EQ(view->viewport()->width(), zeilen - 20);
    view->setStyle(nullptr);
    view->verticalScrollBar()->setStyle(nullptr);
}

// Tab leaves a list box for the next control and Shift+Tab for the one
// before, from whatever row, and the current row stays.
TEST_F(Listen, TabLeavesAListBoxFromAnyRow)
{
    const int c = Ctrl(panel, "LISTE");
    for (int i = 0; i < 5; ++i)
        InsertListItem(panel, c, -1, label(i), i);
    struct Fall {
        const char *taste;
        int zeile;
        const char *danach;
    };
    const Fall faelle[] = {
        {"Tab", 0, "ENDE"}, {"Tab", 2, "ENDE"}, {"Shift+Tab", 2, "RING"}, {"Shift+Tab", 4, "RING"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.taste) + " from row " + std::to_string(f.zeile));
        SetCtrlIndex(panel, c, f.zeile);
        ASSERT_EQ(SetActiveCtrl(panel, c), UI_OK);
        EXPECT_EQ(UserKey(panel, f.taste), 1);
        EXPECT_EQ(GetActiveCtrl(panel), Ctrl(panel, f.danach));
        EXPECT_EQ(current(c), f.zeile);
        EXPECT_EQ(shownCurrent(c), f.zeile);
    }
}

} // namespace ui_listen_test
