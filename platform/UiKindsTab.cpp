// Tab-page controls: one child panel per page, the user's change of page
// reported to the control callback.
#include "platform/UiKinds.h"
#include "platform/UiTable.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace ui
{

// Pairs the tabs of a QTabWidget with the handles of the panels shown in them: pages[i] is the
// panel behind tab i. Calls from the program reach it through WithTabs or WithPage and run with
// quiet set, so Qt's change signal updates shown but goes no further. A change by the user, or one
// made through UserSelectTab, leaves quiet unset and runs from changed() to toCallback() and the
// control's callback.
class TabKind : public Kind
{
  public:
    TabKind(Control &c, QWidget *canvas) : Kind(c), tabs(Tagged(new QTabWidget(canvas), c))
    {
        // links is the context object of the connection, so the lambda with its bare this is cut
        // off once links is destroyed.
        QObject::connect(tabs, &QTabWidget::currentChanged, &links, [this](int index) { changed(index); });
    }
    UiCtrlType type() const override { return CTRL_TAB; }
    QWidget *body() const override { return tabs; }
    bool takesFocus() const override { return false; }

    // Gives the tab index of a page handle, or -1 when the panel is no page of this control.
    int indexOf(int page) const
    {
        auto it = std::find(pages.begin(), pages.end(), page);
        return it == pages.end() ? -1 : int(it - pages.begin());
    }
    int current() const { return shown; }
    void select(int index)
    {
        // setCurrentIndex emits currentChanged before it returns, so quiet must be set around it
        // or the program's own choice would reach the callback.
        quiet = true;
        tabs->setCurrentIndex(index);
        shown = index;
        quiet = false;
    }

    // Dimming the page shown does not move to another one.
    void dimmen(int index, bool an)
    {
        quiet = true;
        // Qt moves to another tab when the current one is disabled. With tabs 0 and 1 and 0 shown,
        // dimming 0 would bring up 1, so the index is saved first and put back after.
        const int bleibt = shown;
        tabs->setTabEnabled(index, !an);
        tabs->setCurrentIndex(bleibt);
        shown = bleibt;
        quiet = false;
    }
    void add(int page, QWidget *w, const QString &label)
    {
        quiet = true;
        // Both lists grow at the end, which keeps handle and tab at the same index.
        pages.push_back(page);
        tabs->addTab(w, label);
        // The first tab added becomes current by itself, so shown goes from -1 to 0 here; later
        // tabs leave it as it was.
        shown = tabs->currentIndex();
        quiet = false;
    }

    QTabWidget *tabs;
    std::vector<int> pages;
    // Index of the tab last known as current, -1 while there is none. By the time the signal
    // arrives Qt has already moved on, so this is the only record of the page being left.
    int shown = -1;

  private:
    void changed(int index)
    {
        const int left = shown;
        // Taken over before the tests below, so that quiet changes also keep it right for the next
        // change by the user.
        shown = index;
        Panel *p = FindPanel(ctrl.panel);
        // Pages going with a hidden window are no user's choice.
        if (quiet || index == left || !p || !p->window->isVisible())
            return;
        // Indexes become panel handles, 0 standing for no page. With pages {7, 9} and a click from
        // the first tab to the second, now is 9 and before is 7.
        const int now = index >= 0 && index < int(pages.size()) ? pages[std::size_t(index)] : 0;
        const int before = left >= 0 && left < int(pages.size()) ? pages[std::size_t(left)] : 0;
        toCallback(ctrl.panel, ctrl.id, now, before);
    }
    // Static and given only numbers, because a deferred call may run after the control is gone.
    // The lambda enters here again and looks the control up afresh.
    static void toCallback(int panel, int id, int now, int before)
    {
        DispatchScope scope;
        int err;
        Control *c = FindCtrl(panel, id, &err);
        if (!c || !c->callback ||
            DeferWhileWaiting(panel, [=] { toCallback(panel, id, now, before); }))
            return;
        ProgressMade();
        c->callback(panel, id, EV_TAB_CHANGED, c->callbackData, now, before);
    }
    bool quiet = false;
};

const KindMaker NewTabKind = KindOf<TabKind>;

} // namespace ui

namespace uikindstab
{
namespace
{

// Only what changes the tabs counts as a change: a loop that merely looks
// at them between its polls has nothing to do and is paced.
enum class Zugriff { Lesen, Aendern };

// Finds the control, checks that it is a tab control and hands it to f, whose result becomes the
// result of the call.
template <class F> int WithTabs(int panel, int tab, F f, Zugriff z = Zugriff::Aendern)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, tab, &err);
    if (!c)
        return err;
    auto *k = dynamic_cast<ui::TabKind *>(c->kind.get());
    if (!k)
        return UI_ERR_CONTROL;
    // Counted before f runs, so a changing call that f then refuses is counted too.
    if (z == Zugriff::Aendern)
        ++ui::S().changes;
    return f(*k, *c);
}

// Adds the step from page handle to tab index; f is not run for a panel that is no page here.
template <class F> int WithPage(int panel, int tab, int page, F f, Zugriff z = Zugriff::Aendern)
{
    return WithTabs(
        panel, tab,
        [&](ui::TabKind &k, ui::Control &c) {
            const int i = k.indexOf(page);
            return i < 0 ? int(UI_ERR_PANEL) : f(k, i, c);
        },
        z);
}

} // namespace
} // namespace uikindstab

int TabAddPage(int panel, int tab, std::string_view file, int panelId)
{
    return uikindstab::WithTabs(panel, tab, [&](ui::TabKind &k, ui::Control &) {
        const int page = LoadPanel(panel, file, panelId);
        // A negative result is LoadPanel's error and goes back to the caller with no tab added.
        if (page < 0)
            return page;
        ui::Panel *p = ui::FindPanel(page);
        k.add(page, p->window, ui::Q(p->title));
        p->window->show();
        return page;
    });
}

int TabNumPages(int panel, int tab, int *pages)
{
    // The comma expression stores the count and then yields UI_OK.
    return uikindstab::WithTabs(
        panel, tab, [&](ui::TabKind &k, ui::Control &) { return *pages = int(k.pages.size()), int(UI_OK); },
        uikindstab::Zugriff::Lesen);
}

int TabSetActivePage(int panel, int tab, int page)
{
    return uikindstab::WithPage(panel, tab, page, [](ui::TabKind &k, int i, ui::Control &) {
        k.select(i);
        return int(UI_OK);
    });
}

int TabGetActivePage(int panel, int tab, int *page)
{
    return uikindstab::WithTabs(
        panel, tab,
        [&](ui::TabKind &k, ui::Control &) {
            // Without a current tab the page handed out is 0, and the call still succeeds.
            const int i = k.current();
            *page = i >= 0 && i < int(k.pages.size()) ? k.pages[std::size_t(i)] : 0;
            return int(UI_OK);
        },
        uikindstab::Zugriff::Lesen);
}

int TabSetPageAttribute(int panel, int tab, int page, Attr attr, int value)
{
    // The attribute is tested before the control is looked up, so a wrong attribute is reported
    // even when the panel is unknown as well.
    if (attr != Attr::Dimmed)
        return UI_ERR_ATTRIBUTE;
    return uikindstab::WithPage(panel, tab, page, [&](ui::TabKind &k, int i, ui::Control &) {
        k.dimmen(i, value != 0);
        return int(UI_OK);
    });
}

int TabSetPageAttribute(int panel, int tab, int page, Attr attr, std::string_view value)
{
    if (attr != Attr::Label)
        return UI_ERR_ATTRIBUTE;
    return uikindstab::WithPage(panel, tab, page, [&](ui::TabKind &k, int i, ui::Control &) {
        k.tabs->setTabText(i, ui::Q(std::string(value)));
        return int(UI_OK);
    });
}

int TabGetPageAttribute(int panel, int tab, int page, Attr attr, int *value)
{
    if (attr != Attr::Dimmed)
        return UI_ERR_ATTRIBUTE;
    return uikindstab::WithPage(
        panel, tab, page,
        [&](ui::TabKind &k, int i, ui::Control &) {
            *value = k.tabs->isTabEnabled(i) ? 0 : 1;
            return int(UI_OK);
        },
        uikindstab::Zugriff::Lesen);
}

int TabGetPageAttribute(int panel, int tab, int page, Attr attr, std::string *value)
{
    if (attr != Attr::Label)
        return UI_ERR_ATTRIBUTE;
    return uikindstab::WithPage(
        panel, tab, page,
        [&](ui::TabKind &k, int i, ui::Control &) {
            *value = k.tabs->tabText(i).toStdString();
            return int(UI_OK);
        },
        uikindstab::Zugriff::Lesen);
}

// Acts as a click on the tab would: gives 1 when the choice was carried out and 0 when the panel,
// the control or the page takes no input.
int UserSelectTab(int panel, int tab, int page)
{
    return uikindstab::WithPage(panel, tab, page, [&](ui::TabKind &k, int i, ui::Control &c) {
        ui::Panel *p = ui::FindPanel(panel);
        if (!ui::TakesInput(*p) || c.dimmed || !c.visible || !k.tabs->isTabEnabled(i))
            return 0;
        // Goes to the widget directly and not through select(), so quiet stays unset and the
        // callback hears of it. Choosing the page already shown emits no signal, yet gives 1.
        k.tabs->setCurrentIndex(i);
        return 1;
    });
}
