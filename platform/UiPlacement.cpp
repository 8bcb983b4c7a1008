// Where top-level windows appear and how small they may get: centred
// windows over the main window, on a screen; the smallest size of a
// sizable window; a kept place restored only where a screen shows it;
// the width a window's title bar needs for its title.
#include "platform/UiPlacement.h"

#include "platform/UiCore.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace ui
{

namespace
{

// The strip along a window's top edge that must lie on a screen for the
// user to reach its title bar.
constexpr int kTitelStreifen = 24;
constexpr int kTitelSichtbar = 100;

// The width the menu bar needs for all its menus in one row, as the bar
// lays them out.
int MenuRowWidth(const QMenuBar &bar)
{
    const QStyle *style = bar.style();
    const int rahmen = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar);
    const int rand = style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar);
    const int abstand = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar);
    int breite = 0, menues = 0;
    for (QAction *a : bar.actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        QStyleOptionMenuItem opt;
        opt.initFrom(&bar);
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.text = a->text();
        opt.menuRect = bar.rect();
        const QSize text = bar.fontMetrics().size(Qt::TextShowMnemonic, a->text());
        breite += style->sizeFromContents(QStyle::CT_MenuBarItem, &opt, text, &bar).width();
        ++menues;
    }
    // A few pixels spare, so that rounding never brings the overflow button.
    return breite + std::max(0, menues - 1) * abstand + 2 * (rahmen + rand) + 4;
}

// The frame the window manager puts around a window: the window's own once
// it has one, else that of the other windows (known only once shown).
QMargins FrameOf(const QWidget &w)
{
    const QWidget *x = &w;
    if (!w.isVisible()) {
        x = nullptr;
        for (int h : S().stapel)
            if (Panel *m = FindPanel(h); m && m->window->isVisible())
                x = m->window;
    }
    if (!x)
        return {};
    const QRect aussen = x->frameGeometry(), innen = x->geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
            aussen.bottom() - innen.bottom()};
}

QScreen *ScreenOfWindow(const QWidget &w)
{
    QScreen *s = w.isVisible() ? w.screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// The menu bar's row and the program's minimum, but never more than the
// screen holds (the window must fit it; a text cut then has its tooltip).
QSize MinimumClient(const Panel &p)
{
    int breite = p.minWidth;
    if (p.window->menuBar)
        breite = std::max(breite, MenuRowWidth(*p.window->menuBar));
    QSize m(breite, p.minHeight);
    if (QScreen *s = ScreenOfWindow(*p.window)) {
        const QMargins rahmen = FrameOf(*p.window);
        const QSize platz = s->availableSize() - QSize(rahmen.left() + rahmen.right(),
                                                       rahmen.top() + rahmen.bottom() + p.window->menuHeight());
        m = m.boundedTo(platz.expandedTo(QSize(0, 0)));
    }
    return m;
}

// The main window: the first shown of the top-level windows on screen.
Panel *MainWindowBeside(const Panel &p)
{
    for (int h : S().stapel) {
        Panel *m = FindPanel(h);
        if (m && m != &p && !m->parent && m->window->isVisible() && !m->window->isMinimized())
            return m;
    }
    return nullptr;
}

QScreen *ScreenOf(const QRect &strip)
{
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect gemeinsam = s->availableGeometry().intersected(strip);
        if (gemeinsam.width() >= std::min(kTitelSichtbar, strip.width()) && gemeinsam.height() >= kTitelStreifen / 2)
            return s;
    }
    return nullptr;
}

// Keeps one side of a window on the screen's area: from its start, and
// not beyond its end unless the window is larger.
int OnScreen(int pos, int size, int start, int length)
{
    return std::max(start, std::min(pos, start + length - size));
}

} // namespace

bool ApplyMinimumSize(Panel &p)
{
    if (p.parent || !p.sizable)
        return false;
    PanelWindow &w = *p.window;
    if (w.menuBar)
        w.menuBar->installEventFilter(&w); // again: it stays installed once
    const QSize m = MinimumClient(p);
    w.setMinimumSize(m.width(), m.height() + w.menuHeight());
    if (p.width >= m.width() && p.height >= m.height())
        return false;
    p.width = std::max(p.width, m.width());
    p.height = std::max(p.height, m.height());
    w.setCanvasSize(p.width, p.height, p.contentWidth, p.contentHeight);
    return true;
}

void PositionPanel(Panel &p)
{
    if (p.parent || (p.left != UI_CENTRE && p.top != UI_CENTRE))
        return;
    PanelWindow &w = *p.window;
    const QSize groesse(p.width, p.height + w.menuHeight());
    QRect ueber;
    QScreen *screen = nullptr;
    if (Panel *m = MainWindowBeside(p)) {
        ueber = QRect(m->window->mapToGlobal(QPoint(0, m->window->menuHeight())), QSize(m->width, m->height));
        screen = m->window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect flaeche = screen->availableGeometry();
    if (ueber.isEmpty())
        ueber = flaeche;
    // The drawing area is centred; the window's position is its frame's.
    const QMargins rahmen = FrameOf(w);
    const int rahmenLinks = rahmen.left(), rahmenOben = rahmen.top();
    const int gesamtBreite = groesse.width() + rahmen.left() + rahmen.right();
    const int gesamtHoehe = groesse.height() + rahmen.top() + rahmen.bottom();
    int left = w.x(), top = w.y();
    if (p.left == UI_CENTRE)
        left = OnScreen(ueber.x() + (ueber.width() - groesse.width()) / 2 - rahmenLinks, gesamtBreite, flaeche.x(),
                        flaeche.width());
    if (p.top == UI_CENTRE)
        top = OnScreen(ueber.y() + (ueber.height() - groesse.height()) / 2 - rahmenOben, gesamtHoehe, flaeche.y(),
                       flaeche.height());
    w.move(left, top);
}

void LiftOverParent(Panel &p)
{
    Panel *eltern = FindPanel(p.parent);
    if (!eltern)
        return;
    const QPoint ort =
        eltern->canvas->mapToGlobal(QPoint(p.left == UI_CENTRE ? 0 : p.left, p.top == UI_CENTRE ? 0 : p.top));
    // The window's place is its frame's.
    const QMargins rahmen = FrameOf(*p.window);
    p.owner = p.parent;
    p.parent = 0;
    p.window->setParent(nullptr);
    p.left = ort.x() - rahmen.left();
    p.top = ort.y() - rahmen.top();
    ApplyWindowFlags(p);
    PlacePanel(p);
}

bool PanelWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == menuBar && (e->type() == QEvent::ActionChanged || e->type() == QEvent::ActionAdded ||
                               e->type() == QEvent::ActionRemoved || e->type() == QEvent::FontChange)) {
        // A window that grew by it is laid out again by the program.
        if (Panel *p = FindPanel(handle); p && ApplyMinimumSize(*p) && isVisible())
            PanelResized(handle);
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace ui

QMargins WindowFrame(const QWidget &window)
{
    return ui::FrameOf(window);
}

int SetPanelMinimumSize(int panel, int width, int height)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    p->minWidth = std::max(0, width);
    p->minHeight = std::max(0, height);
    ui::ApplyMinimumSize(*p);
    return UI_OK;
}

int GetPanelMinimumSize(int panel, int *width, int *height)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    const QSize m = p->sizable && !p->parent ? ui::MinimumClient(*p) : QSize(0, 0);
    *width = m.width();
    *height = m.height();
    return UI_OK;
}

int TitleWidth(std::string_view title)
{
    // Title bars draw a bold face, often a size larger, beside the
    // window's icon and up to three buttons.
    constexpr int kLeiste = 4 * 28 + 16;
    if (ui::S().measurer || !ui::EnsureApp())
        return MeasureText(title).width * 6 / 5 + kLeiste;
    QFont fett = QApplication::font();
    fett.setBold(true);
    if (fett.pointSizeF() > 0)
        fett.setPointSizeF(fett.pointSizeF() * 1.2);
    return QFontMetrics(fett).horizontalAdvance(QString::fromUtf8(title.data(), int(title.size()))) + kLeiste;
}

int GetPanelPlace(int panel, PanelPlace *place)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p || p->parent)
        return UI_ERR_PANEL;
    const ui::PanelWindow &w = *p->window;
    *place = PanelPlace{w.x(), w.y(), p->width, p->height, w.isMaximized() ? 1 : 0};
    if (place->maximised) {
        // Where it returns to: its normal drawing area, moved by the frame.
        const QRect normal = w.normalGeometry();
        const QPoint rahmen = w.geometry().topLeft() - w.pos();
        if (normal.isValid()) {
            place->left = normal.x() - rahmen.x();
            place->top = normal.y() - rahmen.y();
            place->width = normal.width();
            place->height = std::max(0, normal.height() - w.menuHeight());
        }
    }
    return UI_OK;
}

int SetPanelPlace(int panel, const PanelPlace &place)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p || p->parent)
        return UI_ERR_PANEL;
    if (place.width <= 0 || place.height <= 0)
        return 0;
    const int mh = p->window->menuHeight();
    QScreen *screen = ui::ScreenOf(QRect(place.left, place.top, place.width, ui::kTitelStreifen));
    if (!screen)
        return 0;
    const QRect flaeche = screen->availableGeometry();
    p->left = place.left;
    p->top = place.top;
    if (p->sizable) {
        p->width = std::min(place.width, flaeche.width());
        p->height = std::min(place.height, std::max(0, flaeche.height() - mh - ui::kTitelStreifen));
    }
    ui::PlacePanel(*p);
    Qt::WindowStates zustand = p->window->windowState() & ~Qt::WindowMaximized;
    if (place.maximised && p->sizable)
        zustand |= Qt::WindowMaximized;
    p->window->setWindowState(zustand);
    return 1;
}
