// The registry of the layer, the start of the Qt application, focus
// handling and the routing of the user's actions to callbacks and the
// event queue.
#include "platform/UiCore.h"

#include "platform/Zeit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace ui
{

State &S()
{
    static State state;
    return state;
}

namespace
{

// Tab keys and panel shortcuts, for every widget of every panel.
class KeyFilter : public QObject
{
  protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
};

// The focused control always shows its focus frame: styles otherwise draw
// it only after a Tab, and the program moves the focus itself.
class FocusFrameStyle : public QProxyStyle
{
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        std::shared_ptr<QStyleOption> o = marked(opt);
        QProxyStyle::drawPrimitive(pe, o ? o.get() : opt, p, w);
    }
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        std::shared_ptr<QStyleOption> o = marked(opt);
        QProxyStyle::drawControl(ce, o ? o.get() : opt, p, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        std::shared_ptr<QStyleOption> o = marked(opt);
        QProxyStyle::drawComplexControl(cc, o ? static_cast<const QStyleOptionComplex *>(o.get()) : opt, p, w);
    }

  private:
    template <class T> static std::shared_ptr<QStyleOption> copy(const QStyleOption *opt)
    {
        if (auto *t = qstyleoption_cast<const T *>(opt))
            return std::make_shared<T>(*t);
        return nullptr;
    }
    // A copy of a focused control's option, of its own type, with the
    // keyboard-focus state set; null when opt is to be drawn as it is.
    // Shared, not unique: QStyleOption has no virtual destructor, and a
    // shared pointer destroys the copy as the type it was made.
    static std::shared_ptr<QStyleOption> marked(const QStyleOption *opt)
    {
        if (!opt || !(opt->state & State_HasFocus) || (opt->state & State_KeyboardFocusChange))
            return nullptr;
        std::shared_ptr<QStyleOption> o;
        for (auto f : {copy<QStyleOptionButton>, copy<QStyleOptionSpinBox>, copy<QStyleOptionComboBox>,
                       copy<QStyleOptionSlider>, copy<QStyleOptionFrame>, copy<QStyleOptionFocusRect>,
                       copy<QStyleOptionTab>, copy<QStyleOptionToolButton>, copy<QStyleOptionViewItem>})
            if (!o)
                o = f(opt);
        if (!o && opt->type == QStyleOption::SO_Default)
            o = std::make_shared<QStyleOption>(*opt);
        if (o)
            o->state |= State_KeyboardFocusChange;
        return o;
    }
};

PanelWindow *WindowOf(QObject *obj)
{
    for (QObject *o = obj; o; o = o->parent())
        if (auto *w = dynamic_cast<PanelWindow *>(o))
            return w;
    return nullptr;
}

// The control whose widget is w or holds it.
Control *ControlOfWidget(QWidget *w, Panel **panelOut)
{
    PanelWindow *win = WindowOf(w);
    if (!win)
        return nullptr;
    Panel *p = FindPanel(win->handle);
    if (!p)
        return nullptr;
    for (QWidget *x = w; x && x != win; x = x->parentWidget()) {
        QVariant id = x->property("vexoCtrl");
        if (id.isValid()) {
            auto it = p->controls.find(id.toInt());
            if (it == p->controls.end())
                return nullptr;
            *panelOut = p;
            return it->second.get();
        }
    }
    return nullptr;
}

QKeyCombination Normalised(const QKeyEvent *k)
{
    int key = k->key() == Qt::Key_Enter ? Qt::Key_Return : k->key();
    Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Backtab)
        mods &= ~Qt::ShiftModifier;
    return QKeyCombination(mods, Qt::Key(key));
}

// The control of p or its parents whose shortcut is the key, with its panel.
Control *ShortcutControl(Panel *p, QKeyCombination key, Panel **owner)
{
    for (; p; p = p->parent ? FindPanel(p->parent) : nullptr) {
        for (int id : p->tabOrder) {
            Control &c = *p->controls.at(id);
            if (c.keys.isEmpty() || c.keys[0] != key)
                continue;
            *owner = p;
            return &c;
        }
    }
    return nullptr;
}

bool DispatchShortcut(Panel *p, QKeyCombination key)
{
    Panel *owner = nullptr;
    Control *c = ShortcutControl(p, key, &owner);
    if (!c)
        return false;
    if (!c->dimmed && c->visible && TakesInput(*owner))
        Committed(owner->handle, c->id);
    return true;
}

// The focused control's callback sees the key before it acts; a non-zero
// result swallows it.
bool KeyPressSwallowed(QObject *obj, const QKeyEvent &k)
{
    auto *w = qobject_cast<QWidget *>(obj);
    Panel *p = nullptr;
    Control *c = w ? ControlOfWidget(w, &p) : nullptr;
    // Once, where the key arrives: not again as it travels up to the parents.
    if (!c || !c->callback || !TakesInput(*p) || (w != c->kind->body() && w != c->kind->body()->focusProxy()))
        return false;
    const int data = KeyPressData(k);
    return data >= 0 && c->callback(p->handle, c->id, EV_KEYPRESS, c->callbackData, data, 0) != 0;
}

bool KeyFilter::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease)
        return false;
    // A key for an open menu or drop-down list is its own: Escape closes
    // only it, and no key of the window under it acts meanwhile. (A list
    // may have closed itself on the key before the key comes here.)
    auto *target = qobject_cast<QWidget *>(obj);
    if (QApplication::activePopupWidget() || (target && target->window()->windowType() == Qt::Popup))
        return false;
    PanelWindow *win = WindowOf(obj);
    if (!win)
        return false;
    Panel *p = FindPanel(win->handle);
    if (!p)
        return false;
    // Where the key arrived it waits, with its release, for the program.
    if (HoldKeyWhileWaiting(obj, static_cast<QKeyEvent *>(ev), p))
        return true;
    if (ev->type() != QEvent::KeyPress)
        return false;
    DispatchScope scope;
    auto *k = static_cast<QKeyEvent *>(ev);
    const int handle = p->handle;
    if (KeyPressSwallowed(obj, *k) || !(p = FindPanel(handle)))
        return true;
    QKeyCombination key = Normalised(k);
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        if (TakesInput(*p))
            MoveFocus(*p, key.key() == Qt::Key_Tab);
        return true;
    }
    if (DispatchShortcut(p, key))
        return true;
    // Qt has given the buttons', check boxes' and menus' letters before the
    // key came here: a caption's letter never takes theirs.
    if (FocusByCaptionLetter(*p, key))
        return true;
    // Enter on a focused button presses it, as Space does.
    if (key.key() == Qt::Key_Return && key.keyboardModifiers() == Qt::NoModifier && p->activeCtrl) {
        Control *c = p->controls.count(p->activeCtrl) ? p->controls.at(p->activeCtrl).get() : nullptr;
        if (c && c->kind->type() == CTRL_COMMAND && TakesInput(*p)) {
            Committed(p->handle, c->id);
            return true;
        }
    }
    return false;
}

} // namespace

bool KeyBreaksWaits(Panel *p, const QKeyEvent &k)
{
    if (!p)
        return false;
    const QKeyCombination key = Normalised(&k);
    Panel *owner = nullptr;
    if (Control *c = ShortcutControl(p, key, &owner))
        return c->breaksWaits;
    const bool press = key.keyboardModifiers() == Qt::NoModifier &&
                       (key.key() == Qt::Key_Return || key.key() == Qt::Key_Space);
    auto it = p->controls.find(p->activeCtrl);
    return press && it != p->controls.end() && it->second->breaksWaits;
}

bool EnsureApp()
{
    return qApp || InitUserInterface(0, nullptr) == UI_OK;
}

DispatchScope::DispatchScope()
{
    ++S().dispatchDepth;
}

DispatchScope::~DispatchScope()
{
    if (--S().dispatchDepth == 0 && !S().graveyard.empty())
        QTimer::singleShot(0, qApp, [] { FlushGraveyard(); });
}

void Bury(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    if (S().dispatchDepth == 0)
        delete w;
    else
        S().graveyard.emplace_back(w);
}

void FlushGraveyard()
{
    if (S().dispatchDepth != 0)
        return;
    auto dead = std::move(S().graveyard);
    S().graveyard.clear();
    for (auto &w : dead)
        delete w.data();
}

Panel *FindPanel(int handle)
{
    auto it = S().panels.find(handle);
    return it == S().panels.end() ? nullptr : it->second.get();
}

Control *FindCtrl(int panel, int ctrl, int *err)
{
    Panel *p = FindPanel(panel);
    if (!p) {
        *err = UI_ERR_PANEL;
        return nullptr;
    }
    auto it = p->controls.find(ctrl);
    if (it == p->controls.end()) {
        *err = UI_ERR_CONTROL;
        return nullptr;
    }
    *err = UI_OK;
    return it->second.get();
}

Panel &TopLevelOf(Panel &p)
{
    Panel *t = &p;
    while (t->parent) {
        Panel *up = FindPanel(t->parent);
        if (!up)
            break;
        t = up;
    }
    return *t;
}

bool TakesInput(Panel &p)
{
    Panel &top = TopLevelOf(p);
    if (!S().popups.empty())
        return top.handle == S().popups.back();
    return top.window->isVisible();
}

// A control moved out of its panel's area (a focus stop put out of sight)
// is out of the user's reach.
bool InSight(const Control &c)
{
    const Panel *p = FindPanel(c.panel);
    if (!p)
        return true;
    const int w = p->scrollBars ? std::max(p->width, p->contentWidth) : p->width;
    const int h = p->scrollBars ? std::max(p->height, p->contentHeight) : p->height;
    return c.left < w && c.top < h && c.left + c.width > 0 && c.top + c.height > 0;
}

bool Focusable(const Control &c)
{
    return c.kind->body() && c.kind->takesFocus() && c.visible && !c.keyOnly && !c.dimmed &&
           c.mode != MODE_INDICATOR && InSight(c);
}

static void SendFocusEvent(int panel, int ctrl, int event)
{
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    if (c && c->callback)
        c->callback(panel, ctrl, event, c->callbackData, 0, 0);
}

// Our record of the focus, with the callbacks; Qt's focus follows.
static void SetFocusRecord(Panel &p, int ctrl)
{
    int old = p.activeCtrl;
    if (old == ctrl)
        return;
    p.activeCtrl = ctrl;
    int handle = p.handle;
    if (old)
        SendFocusEvent(handle, old, EV_LOST_FOCUS);
    if (ctrl)
        SendFocusEvent(handle, ctrl, EV_GOT_FOCUS);
}

void FocusCtrl(Panel &p, int ctrl)
{
    DispatchScope scope;
    int handle = p.handle;
    SetFocusRecord(p, ctrl);
    Panel *again = FindPanel(handle);
    if (!again || again->activeCtrl != ctrl)
        return;
    auto it = again->controls.find(ctrl);
    if (it != again->controls.end() && it->second->kind->body())
        it->second->kind->body()->setFocus(Qt::OtherFocusReason);
}

void MoveFocus(Panel &p, bool forward)
{
    auto &order = p.tabOrder;
    int n = int(order.size());
    if (n == 0)
        return;
    int at = int(std::find(order.begin(), order.end(), p.activeCtrl) - order.begin());
    if (at >= n)
        at = forward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        int i = ((at + (forward ? step : -step)) % n + n) % n;
        if (Focusable(*p.controls.at(order[i]))) {
            FocusCtrl(p, order[i]);
            return;
        }
    }
}

void EnsureFocus(Panel &p)
{
    auto it = p.controls.find(p.activeCtrl);
    if (it != p.controls.end() && Focusable(*it->second)) {
        FocusCtrl(p, p.activeCtrl);
        return;
    }
    for (int id : p.tabOrder)
        if (Focusable(*p.controls.at(id))) {
            FocusCtrl(p, id);
            return;
        }
}

void ProgressMade()
{
    S().lastProgress = SteadySeconds();
}

bool QueueTakesEvents()
{
    return S().frames.empty() || S().frames.back() != 'R';
}

namespace
{

// A commit taken after the wait. A button that stays pressed, a box or an
// option is handed on in the state the user's click gave it, whatever the
// program set meanwhile: a stop clicked stays a stop.
std::function<void()> Replay(const Control &c)
{
    const int panel = c.panel, ctrl = c.id;
    const UiCtrlType t = c.kind->type();
    Value v;
    if ((t != CTRL_TOGGLE && t != CTRL_CHECKBOX && t != CTRL_RADIO) || c.kind->getValue(v) != UI_OK)
        return [panel, ctrl] { Committed(panel, ctrl); };
    return [panel, ctrl, v] {
        int err;
        if (Control *now = FindCtrl(panel, ctrl, &err))
            now->kind->setValue(v);
        Committed(panel, ctrl);
    };
}

} // namespace

void Committed(int panel, int ctrl)
{
    DispatchScope scope;
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    Panel *p = FindPanel(panel);
    if (!c || !TakesInput(*p) || c->mode != MODE_HOT)
        return;
    if (DeferWhileWaiting(panel, Replay(*c), c->breaksWaits))
        return;
    ProgressMade();
    if (c->callback && c->callback(panel, ctrl, EV_COMMIT, c->callbackData, 0, 0) != 0)
        return;
    if (QueueTakesEvents())
        S().queue.push_back({EV_COMMIT, panel, ctrl});
}

void ValueChanged(int panel, int ctrl)
{
    DispatchScope scope;
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    if (!c || !c->callback || DeferWhileWaiting(panel, [panel, ctrl] { ValueChanged(panel, ctrl); }))
        return;
    c->callback(panel, ctrl, EV_VAL_CHANGED, c->callbackData, 0, 0);
}

void TimerTicked(int panel, int ctrl)
{
    DispatchScope scope;
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    // A tick never re-enters its own callback, and none run while the
    // thread waits: the next tick comes soon enough.
    if (!c || !c->callback || c->busy || S().waiting > 0)
        return;
    c->busy = true;
    c->callback(panel, ctrl, EV_TIMER_TICK, c->callbackData, 0, 0);
    if (Control *again = FindCtrl(panel, ctrl, &err))
        again->busy = false;
}

void ClosePressed(int panel)
{
    DispatchScope scope;
    Panel *p = FindPanel(panel);
    if (!p || !TakesInput(*p))
        return;
    int err;
    const Control *close = p->closeCtrl ? FindCtrl(panel, p->closeCtrl, &err) : nullptr;
    if (DeferWhileWaiting(panel, [panel] { ClosePressed(panel); }, close && close->breaksWaits))
        return;
    if (p->closeCtrl) {
        Committed(panel, p->closeCtrl);
        return;
    }
    if (p->callback)
        p->callback(panel, EV_CLOSE, p->callbackData, 0, 0);
}

void PanelResized(int panel)
{
    DispatchScope scope;
    Panel *p = FindPanel(panel);
    if (!p || !p->callback || DeferWhileWaiting(panel, [panel] { PanelResized(panel); }))
        return;
    p->callback(panel, EV_PANEL_SIZE, p->callbackData, 0, 0);
}

void FocusArrived(QWidget *now)
{
    if (!now)
        return;
    Panel *p = nullptr;
    Control *c = ControlOfWidget(now, &p);
    // After the wait the focus is where it is then (the program may have
    // moved it meanwhile).
    if (c && DeferWhileWaiting(p->handle, [] { FocusArrived(QApplication::focusWidget()); }))
        return;
    if (c && p->activeCtrl != c->id) {
        DispatchScope scope;
        SetFocusRecord(*p, c->id);
    }
}

} // namespace ui

int InitUserInterface(int argc, char **argv)
{
    if (qApp)
        return UI_OK;
    // Qt keeps references to both.
    static int keptArgc;
    static char name[] = "vexo";
    static char *defaultArgv[] = {name, nullptr};
    keptArgc = argc > 0 && argv ? argc : 1;
    auto *app = new QApplication(keptArgc, argc > 0 && argv ? argv : defaultArgv);
    app->setQuitOnLastWindowClosed(false);
    app->setStyle(new ui::FocusFrameStyle(app->style()->name()));
    app->installEventFilter(new ui::KeyFilter);
    ui::CaretRestInstall(app);
    QObject::connect(app, &QApplication::focusChanged,
                     [](QWidget *, QWidget *now) { ui::FocusArrived(now); });
    ui::S().lastProgress = SteadySeconds();
    SetWaitHook(ui::WaitServingWindows);
    SetPaintHook(ui::PaintChanged);
    return UI_OK;
}

void RegisterCallback(std::string_view name, CtrlCallback fn)
{
    ui::S().ctrlCallbacks[std::string(name)] = fn;
}
void RegisterPanelCallback(std::string_view name, PanelCallback fn)
{
    ui::S().panelCallbacks[std::string(name)] = fn;
}
void RegisterMenuCallback(std::string_view name, MenuCallback fn)
{
    ui::S().menuCallbacks[std::string(name)] = fn;
}
