// Menu bars of panels: loaded from the resources, items added and removed
// at run time, captions and dimming.
#include "platform/UiCore.h"

#include <QAction>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>

namespace ui
{

namespace
{

// Gives null for an unknown handle, so a handle kept after its bar was replaced or its panel
// discarded is caught by a null test. The pointer stays owned by the menuBars table.
MenuBar *FindBar(int handle)
{
    auto it = S().menuBars.find(handle);
    return it == S().menuBars.end() ? nullptr : it->second.get();
}

QString Caption(const std::string &label)
{
    return QString::fromStdString(QtCaption(label));
}

// The lambda captures the two numbers rather than the bar or the entry, so nothing dangles when
// either is removed; MenuChosen looks both up again. The connection ends with the action.
void Connect(MenuBar &bar, MenuEntry &e)
{
    int handle = bar.handle, id = e.id;
    QObject::connect(e.action, &QAction::triggered, [handle, id] { MenuChosen(handle, id); });
}

// A name that was not registered gives null and not an error: the item still loads, and choosing
// it then runs no callback.
MenuCallback CallbackNamed(const QJsonObject &def)
{
    auto it = S().menuCallbacks.find(def.value("callback").toString().toStdString());
    return it == S().menuCallbacks.end() ? nullptr : it->second;
}

// Adds the entries of one menu (or the bar when menu is null) in order.
void AddEntries(MenuBar &bar, QMenu *menu, int parentId, const QJsonArray &entries)
{
    for (const auto &v : entries) {
        QJsonObject d = v.toObject();
        MenuEntry e;
        // Ids come from one counter per bar, in the order the entries are read. If the counter
        // stands at n, a menu with two plain items takes n, n+1 and n+2.
        e.id = bar.nextId++;
        e.parent = parentId;
        e.name = d.value("name").toString().toStdString();
        e.label = d.value("label").toString().toStdString();
        // A separator takes an id and an entry like an item, so it can serve as beforeId in
        // NewMenuItem or be discarded, but it is not connected to MenuChosen.
        if (d.value("separator").toBool()) {
            e.action = menu->addSeparator();
            bar.entries[e.id] = e;
            continue;
        }
        if (!menu) { // a menu of the bar
            e.menu = bar.bar->addMenu(Caption(e.label));
            // A menu's own action stands for its title, which lets the attribute functions dim,
            // hide or rename a menu through the same field as an item.
            e.action = e.menu->menuAction();
            bar.entries[e.id] = e;
            AddEntries(bar, e.menu, e.id, d.value("items").toArray());
            continue;
        }
        if (d.contains("submenu")) { // an item that opens a submenu, then the submenu
            QMenu *sub = menu->addMenu(Caption(e.label));
            e.action = sub->menuAction();
            bar.entries[e.id] = e;
            // The submenu gets a second entry below the item that opens it. If the item has id 5,
            // the submenu has 6 and its first entry 7, with parent 6. Only entry 6 has the menu
            // pointer set, so new items must be added under 6 and not under 5.
            MenuEntry s;
            s.id = bar.nextId++;
            s.parent = e.id;
            s.menu = sub;
            s.action = sub->menuAction();
            bar.entries[s.id] = s;
            AddEntries(bar, sub, s.id, d.value("submenu").toArray());
            continue;
        }
        e.action = menu->addAction(Caption(e.label));
        e.callback = CallbackNamed(d);
        bar.entries[e.id] = e;
        // Connected after the entry is stored; only plain items come this far, as separators and
        // menus have left the loop by continue.
        Connect(bar, bar.entries[e.id]);
    }
}

// Shared lookup of the public functions below: null with *err set when either the bar or the item
// is unknown, otherwise the entry with *err at UI_OK. The entry belongs to the bar, so the pointer
// must not be used once the item is erased.
MenuEntry *Entry(int menuBar, int item, int *err)
{
    MenuBar *bar = FindBar(menuBar);
    if (!bar) {
        *err = UI_ERR_MENU;
        return nullptr;
    }
    auto it = bar->entries.find(item);
    if (it == bar->entries.end()) {
        *err = UI_ERR_MENU;
        return nullptr;
    }
    *err = UI_OK;
    return &it->second;
}

} // namespace

// Replaces the bar a panel already has, both the record and the widget, and gives the new one a
// fresh handle, so item ids and handles of the old bar no longer apply. Bar handles come from the
// same counter as panel handles.
int BuildMenuBar(Panel &p, const QJsonObject &def)
{
    if (p.menuBar)
        S().menuBars.erase(p.menuBar);
    delete p.window->menuBar;
    auto bar = std::make_unique<MenuBar>();
    bar->handle = S().nextHandle++;
    bar->panel = p.handle;
    bar->bar = new QMenuBar(p.window);
    // Keeps the bar inside the panel's window even on platforms with a global menu bar; menuHeight
    // and placeCanvas count on it taking room there.
    bar->bar->setNativeMenuBar(false);
    p.window->menuBar = bar->bar;
    AddEntries(*bar, nullptr, 0, def.value("menus").toArray());
    bar->bar->show();
    p.menuBar = bar->handle;
    int handle = bar->handle;
    S().menuBars[handle] = std::move(bar);
    // The window must grow by the height of the bar so that the canvas keeps the panel's size:
    // with a bar 22 high, a 400 by 300 panel needs a window of 400 by 322.
    PlacePanel(p);
    return handle;
}

// Where a triggered item arrives, whether from the user or from UserChooseMenuItem. The callback
// runs first, the event is queued after it. If the bar or panel is gone, or the panel takes no
// input, the choice is dropped without either.
void MenuChosen(int barHandle, int item)
{
    DispatchScope scope;
    MenuBar *bar = FindBar(barHandle);
    Panel *p = bar ? FindPanel(bar->panel) : nullptr;
    if (!p || !TakesInput(*p))
        return;
    // The repeat is given handles only, so the bar, the panel and TakesInput are looked at afresh
    // when it runs.
    if (DeferWhileWaiting(p->handle, [barHandle, item] { MenuChosen(barHandle, item); }))
        return;
    MenuEntry &e = bar->entries.at(item);
    ProgressMade();
    // Copied beforehand because the callback may discard the item or the whole panel. After the
    // call only the plain numbers may be used, not e, bar or p.
    int panel = p->handle;
    if (e.callback)
        e.callback(barHandle, item, e.callbackData, panel);
    if (QueueTakesEvents())
        S().queue.push_back({EV_MENU_COMMIT, barHandle, item});
}

} // namespace ui

// Gives 0 for a panel without a menu bar, which is distinct from the error for an unknown panel.
int GetPanelMenuBar(int panel)
{
    ui::Panel *p = ui::FindPanel(panel);
    return p ? p->menuBar : UI_ERR_PANEL;
}

// menuId must name an entry that holds a menu: a menu of the bar, or the second entry of a
// submenu. With beforeId -1 the item goes to the end. The new item has a label but no name, and
// its id is the return value.
int NewMenuItem(int menuBar, int menuId, std::string_view label, int beforeId, MenuCallback fn,
                void *callbackData)
{
    int err;
    ui::MenuEntry *menu = ui::Entry(menuBar, menuId, &err);
    if (!menu)
        return err;
    if (!menu->menu)
        return UI_ERR_MENU;
    QAction *before = nullptr;
    if (beforeId != -1) {
        ui::MenuEntry *b = ui::Entry(menuBar, beforeId, &err);
        // The item to insert before must lie directly in this menu; one from another menu or a
        // nested submenu is refused.
        if (!b || b->parent != menuId)
            return UI_ERR_MENU;
        before = b->action;
    }
    ui::MenuBar &bar = *ui::FindBar(menuBar);
    QMenu *qmenu = menu->menu;
    ui::MenuEntry e;
    e.id = bar.nextId++;
    e.parent = menuId;
    e.label = std::string(label);
    e.action = new QAction(ui::Caption(e.label), qmenu);
    // With a null before, Qt appends the action, which is how -1 comes to mean the end.
    qmenu->insertAction(before, e.action);
    e.callback = fn;
    e.callbackData = callbackData;
    bar.entries[e.id] = e;
    ui::Connect(bar, bar.entries[e.id]);
    return e.id;
}

int DiscardMenuItem(int menuBar, int itemId)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    if (e->menu || e->parent == 0)
        return UI_ERR_MENU; // menus stay; only items go
    QAction *action = e->action;
    // The entry goes first, so e is dead from here on; that is why the action was copied out of
    // it.
    ui::FindBar(menuBar)->entries.erase(itemId);
    if (auto *m = qobject_cast<QMenu *>(action->parent()))
        m->removeAction(action);
    // An item may be discarded from its own callback while Qt is still emitting triggered on this
    // action, so the deletion waits for the event loop.
    action->deleteLater();
    return UI_OK;
}

// Replaces the function and its data together. A null fn turns the callback off, while MenuChosen
// still queues the event.
int InstallMenuCallback(int menuBar, int itemId, MenuCallback fn, void *callbackData)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    e->callback = fn;
    e->callbackData = callbackData;
    return UI_OK;
}

int SetMenuBarAttribute(int menuBar, int itemId, Attr attr, int value)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    switch (attr) {
    case Attr::Dimmed:
        e->action->setEnabled(!value);
        return UI_OK;
    case Attr::Visible:
        e->action->setVisible(value != 0);
        return UI_OK;
    case Attr::Checked:
        // Qt ignores setChecked on an action that is not checkable, so this must come first. From
        // then on each choice of the item toggles the mark before triggered is sent, and a
        // callback that reads Checked sees the new state.
        e->action->setCheckable(true);
        e->action->setChecked(value != 0);
        return UI_OK;
    default:
        return UI_ERR_ATTRIBUTE;
    }
}

int SetMenuBarAttribute(int menuBar, int itemId, Attr attr, std::string_view value)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    if (attr != Attr::Label)
        return UI_ERR_ATTRIBUTE;
    // The label is kept as the caller wrote it and only the converted caption goes to Qt, so
    // reading the label back gives the caller's text.
    e->label = std::string(value);
    e->action->setText(ui::Caption(e->label));
    return UI_OK;
}

// On an error *value is left untouched.
int GetMenuBarAttribute(int menuBar, int itemId, Attr attr, int *value)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    switch (attr) {
    case Attr::Dimmed:
        *value = e->action->isEnabled() ? 0 : 1;
        return UI_OK;
    case Attr::Visible:
        *value = e->action->isVisible() ? 1 : 0;
        return UI_OK;
    case Attr::Checked:
        *value = e->action->isChecked() ? 1 : 0;
        return UI_OK;
    default:
        return UI_ERR_ATTRIBUTE;
    }
}

int GetMenuBarAttribute(int menuBar, int itemId, Attr attr, std::string *value)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, itemId, &err);
    if (!e)
        return err;
    // The name comes from the resource alone: it is empty for items made by NewMenuItem and for
    // the entry that holds a submenu.
    if (attr == Attr::Label)
        *value = e->label;
    else if (attr == Attr::ConstantName)
        *value = e->name;
    else
        return UI_ERR_ATTRIBUTE;
    return UI_OK;
}

// Acts as if the user had picked the item: 1 when it was triggered, 0 when the user could not have
// picked it, an error code when it does not exist. MenuChosen is called within trigger, but it may
// put the choice off, so 1 does not promise that the callback has run.
int UserChooseMenuItem(int menuBar, int item)
{
    int err;
    ui::MenuEntry *e = ui::Entry(menuBar, item, &err);
    if (!e)
        return err;
    if (e->menu || !e->action->isEnabled() || !e->action->isVisible())
        return 0;
    ui::MenuBar *bar = ui::FindBar(menuBar);
    ui::Panel *p = ui::FindPanel(bar->panel);
    if (!p || !ui::TakesInput(*p))
        return 0;
    e->action->trigger();
    return 1;
}
