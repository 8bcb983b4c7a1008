// Panels: loading from the resources, showing, popups.
#include "platform/UiCore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QJsonArray>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace ui
{

// The window holds the menu bar and, below it, the canvas with the controls. Keeping them apart
// lets control coordinates start at 0 whether or not there is a bar.
PanelWindow::PanelWindow(int h, QWidget *parent) : QWidget(parent), handle(h), canvas(new QWidget(this))
{
    canvas->move(0, 0);
}

// Uses the size hint, so the height is known before the bar has ever been laid out or shown.
int PanelWindow::menuHeight() const
{
    return menuBar ? menuBar->sizeHint().height() : 0;
}

// width and height are those of the panel without the bar. With a bar 22 high, a 400 by 300 panel
// has its canvas or scroller at y 22, still 300 high.
void PanelWindow::placeCanvas(int width, int height)
{
    int mh = menuHeight();
    if (menuBar)
        menuBar->setGeometry(0, 0, width, mh);
    if (scroller) {
        scroller->setGeometry(0, mh, width, height);
        // Only resized, not moved: inside the scroller the canvas's position is the scroll offset.
        // It is never smaller than the view, so no gap shows beside the content.
        canvas->resize(std::max(width, contentWidth), std::max(height, contentHeight));
    } else {
        canvas->setGeometry(0, mh, width, height);
    }
}

void PanelWindow::setCanvasSize(int width, int height, int cw, int ch)
{
    // Makes resizeEvent return early for the resize below, which would otherwise write sizes back
    // into the panel while they are being set. For the same reason placeCanvas is called here
    // directly.
    sizing = true;
    contentWidth = cw;
    contentHeight = ch;
    placeCanvas(width, height);
    resize(width, height + menuHeight());
    sizing = false;
}

void PanelWindow::setScrollBars(int bars)
{
    if (bars == 0) {
        if (scroller) {
            // The scroller owns the canvas and would delete it along with itself, so it is taken
            // out first. Qt hides a widget when its parent changes, hence the show after it.
            scroller->takeWidget();
            canvas->setParent(this);
            canvas->show();
            delete scroller;
            scroller = nullptr;
        }
        return;
    }
    if (!scroller) {
        scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        // The canvas keeps the size placeCanvas gives it; a resizable one would be fitted to the
        // view by the scroll area.
        scroller->setWidgetResizable(false);
        scroller->setWidget(canvas);
        scroller->show();
    }
    // The policies are set on each call, so going from 1 to 3 adds the vertical bar without
    // building a new scroller.
    scroller->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Ignoring the event keeps the window open; what a press on the close button leads to is left to
// ClosePressed.
void PanelWindow::closeEvent(QCloseEvent *e)
{
    e->ignore();
    ClosePressed(handle);
}

void PanelWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The size was set by setCanvasSize, which has placed the canvas already.
    if (sizing)
        return;
    int mh = menuHeight();
    // During a resize by the user the canvas takes what the bar leaves: a window 322 high with a
    // bar of 22 gives a panel 300 high. The clamp covers windows lower than the bar.
    placeCanvas(width(), std::max(0, height() - mh));
    if (Panel *p = FindPanel(handle)) {
        p->width = width();
        p->height = std::max(0, height() - mh);
        // Only a resize from the window system is reported; one made by the program updates the
        // stored size silently.
        if (e->spontaneous())
            PanelResized(handle);
    }
}

// Takes Tab and Shift+Tab away from Qt, whose own order would be that of the widgets. Returning
// true, even with no panel found, keeps Qt from moving the focus as well.
bool PanelWindow::focusNextPrevChild(bool next)
{
    if (Panel *p = FindPanel(handle))
        MoveFocus(*p, next);
    return true;
}

void ApplyWindowFlags(Panel &p)
{
    // Qt::Window would tear a child panel out of its parent and make it a window of its own.
    if (p.parent)
        return;
    Qt::WindowFlags f = Qt::Window;
    if (!p.titleBar) {
        f |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint switches off the default set of buttons, so only the hints added
        // below appear.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (p.closeItem)
            f |= Qt::WindowCloseButtonHint;
        if (p.canMinimize)
            f |= Qt::WindowMinimizeButtonHint;
        if (p.canMaximize)
            f |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides the window, so its visibility is noted before and restored after.
    bool shown = p.window->isVisible();
    p.window->setWindowFlags(f);
    if (shown)
        p.window->show();
}

// Size and position; a window that cannot be resized keeps its size fixed.
void PlacePanel(Panel &p)
{
    PanelWindow &w = *p.window;
    int mh = w.menuHeight();
    if (p.sizable && !p.parent) {
        // Lifts the limits a former setFixedSize left behind, which would otherwise still hold a
        // panel that has just become sizable.
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ApplyMinimumSize(p);
    } else if (p.parent) {
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w.setFixedSize(p.width, p.height + mh);
    }
    // Must come before setCanvasSize: placeCanvas lays out differently depending on whether the
    // scroller exists.
    w.setScrollBars(p.scrollBars);
    w.setCanvasSize(p.width, p.height, p.contentWidth, p.contentHeight);
    if (p.parent) {
        // Each axis is handled by itself. A child has no centring and falls back to 0; a top-level
        // window keeps its present coordinate here and is then handed to PositionPanel.
        w.move(p.left == UI_CENTRE ? 0 : p.left, p.top == UI_CENTRE ? 0 : p.top);
        return;
    }
    w.move(p.left == UI_CENTRE ? w.x() : p.left, p.top == UI_CENTRE ? w.y() : p.top);
    PositionPanel(p);
}

// Accepts a number or the word "centre"; anything else, a missing value included, gives the
// default.
static int PositionFrom(const QJsonValue &v, int dflt)
{
    if (v.isString() && v.toString() == "centre")
        return UI_CENTRE;
    return v.isDouble() ? v.toInt() : dflt;
}

static int NewHandle()
{
    return S().nextHandle++;
}

// Creates and registers a panel that is not yet shown or placed; the caller fills in the fields
// and then calls ApplyWindowFlags and PlacePanel.
static Panel &MakePanel(int parent, QWidget *parentWidget)
{
    auto p = std::make_unique<Panel>();
    p->handle = NewHandle();
    p->parent = parent;
    p->window = new PanelWindow(p->handle, parentWidget);
    p->canvas = p->window->canvas;
    // Closing must not delete the window, because the panel still points to it; DiscardPanel
    // passes it to Bury instead.
    p->window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (parent) {
        p->window->setAutoFillBackground(true);
        // A child shows only when displayed, not with its parent.
        p->window->hide();
    }
    // Taken before the move, after which p is empty. It stays valid as long as the panel is
    // registered, since the panel itself lives on the heap.
    Panel &ref = *p;
    S().panels[ref.handle] = std::move(p);
    return ref;
}

// Parent 0 is no error and gives a null widget, that is a top-level window. Children go into the
// parent's canvas, so their coordinates start below its menu bar.
static int ParentWidget(int parent, QWidget **out)
{
    *out = nullptr;
    if (parent == 0)
        return UI_OK;
    Panel *pp = FindPanel(parent);
    if (!pp)
        return UI_ERR_PANEL;
    *out = pp->canvas;
    return UI_OK;
}

void ApplyPanelColour(Panel &p)
{
    // Negative means that no colour was set and the palette stays as it is. Otherwise the value is
    // read as red, green and blue bytes: 0x0000FF is blue.
    if (p.backColour < 0)
        return;
    QPalette pal = p.canvas->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(QRgb(p.backColour)));
    p.canvas->setPalette(pal);
    p.canvas->setAutoFillBackground(true);
}

static void RemoveFromPopups(int handle)
{
    auto &v = S().popups;
    v.erase(std::remove(v.begin(), v.end(), handle), v.end());
}

// Whether a window was painted while it was watched.
class Malwache : public QObject
{
  public:
    explicit Malwache(QWidget *w) : fenster_(w) { w->installEventFilter(this); }
    ~Malwache() override
    {
        // The window can be destroyed while it is watched; the QPointer is then null and there is
        // no filter left to remove.
        if (fenster_)
            fenster_->removeEventFilter(this);
    }
    Malwache(const Malwache &) = delete;
    Malwache &operator=(const Malwache &) = delete;
    bool gemalt = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == fenster_ && e->type() == QEvent::Paint)
            gemalt = true;
        // False lets the event go on to the window; the watcher only looks.
        return false;
    }

  private:
    QPointer<QWidget> fenster_;
};

// Repaint a panel that was just shown, without letting timers or the
// user's input run: a status note must be seen while the caller works.
// A window the serving painted already is not painted twice.
static void ShowNow(Panel &p)
{
    bool gemalt = false;
    {
        Malwache wache(p.window);
        ServeWindowsBriefly();
        gemalt = wache.gemalt;
    }
    if (!gemalt && FindPanel(p.handle))
        p.window->repaint();
}

static bool Offscreen()
{
    return QGuiApplication::platformName() == "offscreen";
}

// Moves the handle to the end of stapel, which lists top-level panels from back to front, each at
// most once. The list is kept offscreen as well, where the window itself is not raised.
static void Heben(Panel &p)
{
    auto &st = S().stapel;
    st.erase(std::remove(st.begin(), st.end(), p.handle), st.end());
    st.push_back(p.handle);
    if (!Offscreen())
        p.window->raise();
}

// A panel brought forward stays under the installed popups, the newest
// on top (a status line redrawn during a popup must not cover it).
static void NachVorn(Panel &p)
{
    // A child is raised only among its siblings and has no place in stapel.
    if (p.parent) {
        if (!Offscreen())
            p.window->raise();
        return;
    }
    Heben(p);
    // Popups are lifted from oldest to newest, so the newest ends on top. With stapel 3, 7, 9 and
    // popups 7, 9, bringing 3 forward gives 7, 9, 3, then 9, 3, 7, then 3, 7, 9 again.
    for (int h : S().popups)
        if (Panel *q = FindPanel(h); q && q->window->isVisible())
            Heben(*q);
}

static void Absenken(int handle)
{
    auto &st = S().stapel;
    st.erase(std::remove(st.begin(), st.end(), handle), st.end());
}

static void ShowWindow(Panel &p)
{
    // A centred window is centred over the windows as they are now.
    if (!p.parent && !p.window->isVisible())
        PositionPanel(p);
    p.window->show();
    NachVorn(p);
    if (!p.parent)
        p.window->activateWindow();
    EnsureFocus(p);
    ProgressMade();
}

} // namespace ui

namespace uipanels
{
namespace
{

// A tab order of the resource's own: the controls it names in that order,
// the others after them as they come; an unknown or repeated name is damage.
int TabOrderFrom(ui::Panel &p, const QJsonArray &names)
{
    // Built apart from p.tabOrder, so a damaged list leaves the old order intact. With controls 1,
    // 2, 3 and names that stand for 3 and 1, the result is 3, 1, 2.
    std::vector<int> order;
    for (const auto &n : names) {
        const int id = FindCtrlByNameIn(p, n.toString().toStdString());
        if (id < 0 || std::find(order.begin(), order.end(), id) != order.end())
            return UI_ERR_DAMAGED;
        order.push_back(id);
    }
    for (int id : p.tabOrder)
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    p.tabOrder = std::move(order);
    return UI_OK;
}

} // namespace
} // namespace uipanels

// Builds the panel from its definition but does not show it; DisplayPanel or InstallPopup does
// that. The definition is found before anything is made, and any failure after MakePanel discards
// the panel again, so an error leaves no half-built one registered.
int LoadPanel(int parent, std::string_view file, int panelId)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    ui::FlushGraveyard();
    QWidget *pw;
    if (int err = ui::ParentWidget(parent, &pw); err < 0)
        return err;
    QJsonObject def;
    if (int err = ui::FindPanelDef(file, panelId, &def); err < 0)
        return err;
    ui::Panel &p = ui::MakePanel(parent, pw);
    p.file = ui::FileBaseName(file) + ".uir";
    p.name = def.value("name").toString().toStdString();
    p.title = def.value("title").toString().toStdString();
    p.top = ui::PositionFrom(def.value("top"), parent ? 0 : 100);
    p.left = ui::PositionFrom(def.value("left"), parent ? 0 : 100);
    p.width = def.value("width").toInt(400);
    p.height = def.value("height").toInt(300);
    p.sizable = def.value("sizable").toBool(false);
    // Both default to sizable, so that has to be read first.
    p.canMinimize = def.value("canMinimize").toBool(p.sizable);
    p.canMaximize = def.value("canMaximize").toBool(p.sizable);
    p.titleBar = def.value("titleBar").toBool(true);
    p.closeItem = def.value("closeItem").toBool(true);
    p.backColour = ui::ColourFrom(def.value("backColour"), -1);
    p.window->setWindowTitle(QString::fromStdString(p.title));
    int handle = p.handle;
    for (const auto &c : def.value("controls").toArray()) {
        int id = ui::CreateControl(p, c.toObject());
        if (id < 0) {
            DiscardPanel(handle);
            return UI_ERR_DAMAGED;
        }
    }
    // Names can only be resolved once the controls exist, so this and closeCtrl come after the
    // loop above.
    if (def.contains("tabOrder") && uipanels::TabOrderFrom(p, def.value("tabOrder").toArray()) < 0) {
        DiscardPanel(handle);
        return UI_ERR_DAMAGED;
    }
    // Unlike in the tab order, an unknown name is not damage here: the negative result becomes 0,
    // no close control.
    if (def.contains("closeCtrl"))
        p.closeCtrl = std::max(0, ui::FindCtrlByNameIn(p, def.value("closeCtrl").toString().toStdString()));
    if (def.contains("callback")) {
        auto it = ui::S().panelCallbacks.find(def.value("callback").toString().toStdString());
        if (it != ui::S().panelCallbacks.end())
            p.callback = it->second;
    }
    if (def.contains("menubar")) {
        QJsonObject bar;
        std::string barName = def.value("menubar").toString().toStdString();
        if (ui::FindMenuBarDefByName(file, barName, &bar) < 0 || ui::BuildMenuBar(p, bar) < 0) {
            DiscardPanel(handle);
            return UI_ERR_DAMAGED;
        }
    }
    ui::ApplyPanelColour(p);
    ui::ApplyWindowFlags(p);
    ui::PlacePanel(p);
    return handle;
}

// Loads only if the handle does not name a living panel, so it can be called before every use. A
// failed load leaves the error code in handle, and the next call tries again.
int KeepPanelLoaded(int &handle, std::string_view file, int panelId)
{
    if (handle <= 0 || !ui::FindPanel(handle))
        handle = LoadPanel(0, file, panelId);
    return handle;
}

// Note the order of the arguments: top before left, height before width. The panel stays hidden
// until it is displayed.
int NewPanel(int parent, std::string_view title, int top, int left, int height, int width)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    QWidget *pw;
    if (int err = ui::ParentWidget(parent, &pw); err < 0)
        return err;
    ui::Panel &p = ui::MakePanel(parent, pw);
    p.title = std::string(title);
    p.top = top;
    p.left = left;
    p.height = height;
    p.width = width;
    p.window->setWindowTitle(QString::fromStdString(p.title));
    ui::ApplyWindowFlags(p);
    ui::PlacePanel(p);
    return p.handle;
}

int DisplayPanel(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    ui::ShowWindow(*p);
    // While popups are open the active panel stays as it was, so that closing the last popup
    // brings GetActivePanel back to it.
    if (!p->parent && ui::S().popups.empty())
        ui::S().activePanel = panel;
    ui::ShowNow(*p);
    return UI_OK;
}

// Also the way a popup ends: it leaves the popup list and the stacking order but stays loaded.
int HidePanel(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    ui::RemoveFromPopups(panel);
    ui::Absenken(panel);
    p->window->hide();
    // Without this a former popup would block the other windows again when shown later by
    // DisplayPanel.
    p->window->setWindowModality(Qt::NonModal);
    ui::ProgressMade();
    return UI_OK;
}

int DiscardPanel(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    // Child panels go with their parent.
    std::vector<int> children;
    // The handles are collected first because each recursive call erases from the panels map,
    // which must not happen during this loop.
    for (auto &[h, other] : ui::S().panels)
        if (other->parent == panel || other->owner == panel)
            children.push_back(h);
    for (int h : children)
        DiscardPanel(h);
    ui::RemoveFromPopups(panel);
    ui::Absenken(panel);
    if (p->menuBar)
        ui::S().menuBars.erase(p->menuBar);
    if (ui::S().activePanel == panel)
        ui::S().activePanel = 0;
    // Events still waiting for this panel would otherwise be delivered with a handle that no
    // longer exists.
    ui::S().queue.erase(std::remove_if(ui::S().queue.begin(), ui::S().queue.end(),
                                       [panel](const ui::Event &e) { return e.panel == panel; }),
                        ui::S().queue.end());
    // Out of the map before its controls are destroyed: code that runs during the teardown finds
    // no panel under this handle. The record itself lives until the function returns.
    std::unique_ptr<ui::Panel> dead = std::move(ui::S().panels[panel]);
    ui::S().panels.erase(panel);
    dead->controls.clear();
    ui::Bury(dead->window);
    ui::ProgressMade();
    return UI_OK;
}

int InstallPopup(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    if (p->parent)
        ui::LiftOverParent(*p);
    // Installing a popup a second time moves it to the top instead of listing it twice.
    ui::RemoveFromPopups(panel);
    ui::S().popups.push_back(panel);
    // Set before showing, since Qt applies the modality when a window is shown.
    p->window->setWindowModality(Qt::ApplicationModal);
    ui::ShowWindow(*p);
    if (ui::S().popupObserver)
        ui::S().popupObserver(panel);
    // The observer may have discarded the panel, so it is looked up again by handle before p is
    // used.
    if (ui::FindPanel(panel))
        ui::ShowNow(*p);
    return UI_OK;
}

// Panel 0 stands for the newest popup. Popups may be removed in any order, and the panel is
// hidden, not discarded.
int RemovePopup(int panel)
{
    auto &v = ui::S().popups;
    if (v.empty())
        return UI_ERR_NOT_POPUP;
    if (panel == 0)
        panel = v.back();
    if (std::find(v.begin(), v.end(), panel) == v.end())
        return UI_ERR_NOT_POPUP;
    return HidePanel(panel);
}

int SetActivePanel(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    ui::S().activePanel = panel;
    // A minimised window comes back as it was before (maximised stays so).
    if (p->window->isVisible() && p->window->isMinimized())
        p->window->setWindowState((p->window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (p->window->isVisible()) {
        ui::NachVorn(*p);
        if (!ui::Offscreen())
            p->window->activateWindow();
    }
    return UI_OK;
}

// The newest popup counts before whatever SetActivePanel stored; 0 means that no panel is active.
int GetActivePanel()
{
    if (!ui::S().popups.empty())
        return ui::S().popups.back();
    return ui::S().activePanel;
}

int DefaultPanel(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    for (auto &[id, c] : p->controls)
        ui::ResetToDefault(*c);
    return UI_OK;
}

int InstallPanelCallback(int panel, PanelCallback fn, void *callbackData)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    p->callback = fn;
    p->callbackData = callbackData;
    return UI_OK;
}

int TopPopup()
{
    return ui::S().popups.empty() ? 0 : ui::S().popups.back();
}

// A copy, so the caller may show or hide panels while walking through it. It holds top-level
// panels only, the frontmost last.
std::vector<int> PanelsBackToFront()
{
    return ui::S().stapel;
}

std::vector<int> OpenPanels()
{
    std::vector<int> v;
    for (auto &[h, p] : ui::S().panels)
        v.push_back(h);
    return v;
}

QWidget *PanelWidget(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    ui::PlaceWaitingRows(); // what the caller looks at holds every row
    return p ? p->canvas : nullptr;
}

// The whole primary screen in Qt's logical pixels, taskbars included. 0 by 0 means that there is
// no application or no screen.
ScreenSize GetScreenSize()
{
    if (!ui::EnsureApp())
        return {0, 0};
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return {0, 0};
    QRect g = s->geometry();
    return {g.width(), g.height()};
}
