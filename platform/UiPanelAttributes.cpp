// Panel attributes: setting and reading them, and the scaling of the controls
// with the panel's size.
#include "platform/UiCore.h"

#include <QWidget>

#include <algorithm>

namespace uipanelattributes
{
namespace
{

// Moves and sizes every control by the change of the panel's size.
void ScaleControls(ui::Panel &p, int width, int height)
{
    // The factor is measured against the size still stored in p, so callers must scale before they
    // store the new one. Going from 400 to 600 wide gives 1.5: a control at left 10 with width 75
    // moves to 15 and becomes 112, as fractions are cut off. A stored size of 0 gives factor 1
    // instead of a division by zero.
    double fx = p.width > 0 ? double(width) / p.width : 1.0;
    double fy = p.height > 0 ? double(height) / p.height : 1.0;
    for (auto &[id, c] : p.controls) {
        c->left = int(c->left * fx);
        c->width = int(c->width * fx);
        c->top = int(c->top * fy);
        c->height = int(c->height * fy);
        Place(*c);
    }
}

// Cases that alter the geometry leave by break and reach PlacePanel at the end; the others do
// their own work and return at once. A new case has to choose between the two.
int SetPanelInt(ui::Panel &p, Attr attr, int value)
{
    switch (attr) {
    case Attr::Top:
        p.top = value;
        break;
    case Attr::Left:
        p.left = value;
        break;
    case Attr::Width:
        // Only the width changes here: passing the present height makes the vertical factor 1. A
        // negative width counts as 0, both for the scaling and for the stored value.
        if (p.scaleContents)
            ScaleControls(p, std::max(0, value), p.height);
        p.width = std::max(0, value);
        break;
    case Attr::Height:
        if (p.scaleContents)
            ScaleControls(p, p.width, std::max(0, value));
        p.height = std::max(0, value);
        break;
    case Attr::ScaleCtrls:
        p.scaleContents = value != 0;
        return UI_OK;
    case Attr::ScrollBars:
        // Two bits: 1 is the horizontal bar, 2 the vertical one, 3 both.
        if (value < 0 || value > 3)
            return UI_ERR_VALUE;
        // When bars come on for the first time, the size at that moment becomes the size of the
        // content. An 800 by 600 panel later set to 400 wide then scrolls over a canvas still 800
        // wide. Going from one bar to two keeps the content size already taken.
        if (p.scrollBars == 0) {
            p.contentWidth = p.width;
            p.contentHeight = p.height;
        }
        p.scrollBars = value;
        break;
    case Attr::Visible:
        // Goes through the public functions so that the popup list, the stacking order and the
        // focus follow, and hands on their result.
        return value ? DisplayPanel(p.handle) : HidePanel(p.handle);
    case Attr::Dimmed:
        // Disabling the canvas reaches the controls and the child panels made inside it. The menu
        // bar is a child of the window and stays usable.
        p.canvas->setEnabled(!value);
        return UI_OK;
    case Attr::BackColour:
        // A negative value means no colour of its own; ApplyPanelColour then changes nothing, so
        // the colour already shown remains.
        p.backColour = value;
        ApplyPanelColour(p);
        return UI_OK;
    case Attr::CloseCtrl:
        // 0 means no close control; any other id must belong to this panel.
        if (value != 0 && !p.controls.count(value))
            return UI_ERR_CONTROL;
        p.closeCtrl = value;
        return UI_OK;
    case Attr::TitleBar:
        // Stored for child panels too, but ApplyWindowFlags acts on top-level windows only.
        p.titleBar = value != 0;
        ApplyWindowFlags(p);
        return UI_OK;
    case Attr::CloseItem:
        p.closeItem = value != 0;
        ApplyWindowFlags(p);
        return UI_OK;
    case Attr::CanMinimize:
        p.canMinimize = value != 0;
        ApplyWindowFlags(p);
        return UI_OK;
    case Attr::CanMaximize:
        p.canMaximize = value != 0;
        ApplyWindowFlags(p);
        return UI_OK;
    case Attr::Sizable:
        // Needs PlacePanel, since that is where the window's size limits are fixed or lifted.
        p.sizable = value != 0;
        break;
    default:
        return UI_ERR_ATTRIBUTE;
    }
    PlacePanel(p);
    return UI_OK;
}

} // namespace
} // namespace uipanelattributes

int SetPanelAttribute(int panel, Attr attr, int value)
{
    ui::Panel *p = ui::FindPanel(panel);
    return p ? uipanelattributes::SetPanelInt(*p, attr, value) : UI_ERR_PANEL;
}

// The title is held both in the panel and in the window, so the two are set together. The name is
// only stored and is not checked for being unique.
int SetPanelAttribute(int panel, Attr attr, std::string_view value)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    switch (attr) {
    case Attr::Title:
        p->title = std::string(value);
        p->window->setWindowTitle(QString::fromStdString(p->title));
        return UI_OK;
    case Attr::ConstantName:
        p->name = std::string(value);
        return UI_OK;
    default:
        return UI_ERR_ATTRIBUTE;
    }
}

// Mixes two sources: position, visibility and dimming are asked of the widgets, the rest comes
// from the stored panel. On an error *value is left untouched.
int GetPanelAttribute(int panel, Attr attr, int *value)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    switch (attr) {
    // Taken from the window because the stored position can be UI_CENTRE, or out of date once the
    // user has moved the window.
    case Attr::Top:
        *value = p->window->y();
        return UI_OK;
    case Attr::Left:
        *value = p->window->x();
        return UI_OK;
    // The stored size leaves out the menu bar; resizeEvent keeps it in step when the user resizes
    // the window.
    case Attr::Width:
        *value = p->width;
        return UI_OK;
    case Attr::Height:
        *value = p->height;
        return UI_OK;
    // Qt counts a child as visible only while its parents are shown, so a displayed child in a
    // hidden panel reads 0.
    case Attr::Visible:
        *value = p->window->isVisible() ? 1 : 0;
        return UI_OK;
    case Attr::Dimmed:
        *value = p->canvas->isEnabled() ? 0 : 1;
        return UI_OK;
    case Attr::BackColour:
        *value = p->backColour;
        return UI_OK;
    case Attr::CloseCtrl:
        *value = p->closeCtrl;
        return UI_OK;
    case Attr::TitleBar:
        *value = p->titleBar;
        return UI_OK;
    case Attr::CloseItem:
        *value = p->closeItem;
        return UI_OK;
    case Attr::Sizable:
        *value = p->sizable;
        return UI_OK;
    case Attr::CanMinimize:
        *value = p->canMinimize;
        return UI_OK;
    case Attr::CanMaximize:
        *value = p->canMaximize;
        return UI_OK;
    // Read from the popup list, which InstallPopup and HidePanel maintain; SetPanelAttribute does
    // not accept this attribute.
    case Attr::IsPopup:
        *value = std::count(ui::S().popups.begin(), ui::S().popups.end(), panel) ? 1 : 0;
        return UI_OK;
    case Attr::ScaleCtrls:
        *value = p->scaleContents;
        return UI_OK;
    case Attr::ScrollBars:
        *value = p->scrollBars;
        return UI_OK;
    default:
        return UI_ERR_ATTRIBUTE;
    }
}

int GetPanelAttribute(int panel, Attr attr, std::string *value)
{
    ui::Panel *p = ui::FindPanel(panel);
    if (!p)
        return UI_ERR_PANEL;
    switch (attr) {
    case Attr::Title:
        *value = p->title;
        return UI_OK;
    case Attr::ConstantName:
        *value = p->name;
        return UI_OK;
    // Read only, and empty for a panel made by NewPanel, since only LoadPanel fills it in.
    case Attr::ResourceFile:
        *value = p->file;
        return UI_OK;
    default:
        return UI_ERR_ATTRIBUTE;
    }
}
