// Control attributes: setting and reading what every kind of control shares
// and what its kind adds.
#include "platform/UiKinds.h"

#include <QWidget>

namespace uicontrolattributes
{
namespace
{

// A shared attribute is first stored in the Control, then an apply step carries it to the widgets,
// so the stored field and the screen stay in step. In the shared cases the type check comes before
// the store, and a value of the wrong type leaves the control as it was. Whatever is not named
// here goes to the kind unconverted, and the kind's answer becomes the result.
int SetAttr(ui::Control &c, Attr attr, const ui::Value &v)
{
    int n = 0;
    std::string text;
    // Both conversions run once up front and each case checks the one it needs. A double counts as
    // an integer after rounding, so 2.6 for Width is stored as 3.
    bool isInt = ui::ToInt(v, &n);
    bool isText = ui::ToText(v, &text);
    auto needInt = [&]() { return isInt ? UI_OK : UI_ERR_TYPE; };
    switch (attr) {
    case Attr::ToolTip:
        if (!isText)
            return UI_ERR_TYPE;
        // The tooltip has no field in the Control; the widget is its only store. On a kind without
        // a body the text is dropped, the call still succeeds, and GetAttr reads back an empty
        // string.
        if (QWidget *body = c.kind->body())
            body->setToolTip(QString::fromStdString(text));
        return UI_OK;
    case Attr::Label:
    case Attr::Shortcut:
    case Attr::ConstantName:
        if (!isText)
            return UI_ERR_TYPE;
        if (attr == Attr::Label) {
            c.label = text;
            ApplyLabel(c);
        } else if (attr == Attr::Shortcut) {
            // The text is kept for reading back and the parsed keys beside it, so the two must
            // change together.
            c.shortcut = text;
            c.keys = ui::KeysOf(text);
        } else {
            c.name = text;
        }
        return UI_OK;
    case Attr::Dimmed:
    case Attr::Visible:
        if (!isInt)
            return UI_ERR_TYPE;
        (attr == Attr::Dimmed ? c.dimmed : c.visible) = n != 0;
        // Shared by both flags, because ApplyVisibility sets shown and enabled state from the
        // fields in one go.
        ApplyVisibility(c);
        return UI_OK;
    case Attr::Top:
    case Attr::Left:
    case Attr::Width:
    case Attr::Height:
        if (!isInt)
            return UI_ERR_TYPE;
        (attr == Attr::Top     ? c.top
         : attr == Attr::Left  ? c.left
         : attr == Attr::Width ? c.width
                               : c.height) = n;
        // Place moves the caption along with the body, so setting Top or Left needs no separate
        // step for the label.
        Place(c);
        return UI_OK;
    case Attr::TextColour:
    case Attr::BackColour:
    case Attr::FrameColour:
        if (!isInt)
            return UI_ERR_TYPE;
        (attr == Attr::TextColour   ? c.textColour
         : attr == Attr::BackColour ? c.backColour
                                    : c.frameColour) = n;
        ApplyColours(c);
        return UI_OK;
    case Attr::FillColour:
        if (!isInt)
            return UI_ERR_TYPE;
        c.fillColour = n;
        return c.kind->setAttr(attr, n);
    case Attr::TextJustify:
        if (needInt() < 0)
            return UI_ERR_TYPE;
        c.justify = n;
        // The kind's answer is ignored: the field is stored and the call succeeds even for a kind
        // that refuses the attribute.
        c.kind->setAttr(attr, n);
        return UI_OK;
    case Attr::SizeToText:
        if (needInt() < 0)
            return UI_ERR_TYPE;
        c.sizeToText = n != 0;
        // Switching this on resizes the control at once. Switching it off makes FitToText return
        // early, so the last fitted width and height remain.
        FitToText(c);
        return UI_OK;
    case Attr::CtrlMode:
        if (needInt() < 0)
            return UI_ERR_TYPE;
        c.mode = n;
        ApplyMode(c);
        return UI_OK;
    case Attr::BreaksWaits:
        if (needInt() < 0)
            return UI_ERR_TYPE;
        c.breaksWaits = n != 0;
        return UI_OK;
    // These are worked out from the kind, the label or the items when read, so there is nothing to
    // store.
    case Attr::CtrlType:
    case Attr::DataType:
    case Attr::LabelLeft:
    case Attr::LabelWidth:
    case Attr::NumItems:
        return UI_ERR_ATTRIBUTE;
    default:
        return c.kind->setAttr(attr, v);
    }
}

// Reads come from the Control's fields, not from the widgets, apart from the tooltip and what the
// kind works out. Flags are handed out as the integers 1 and 0.
int GetAttr(const ui::Control &c, Attr attr, ui::Value &v)
{
    switch (attr) {
    case Attr::Label:
        v = c.label;
        return UI_OK;
    case Attr::Shortcut:
        v = c.shortcut;
        return UI_OK;
    case Attr::ToolTip:
        v = c.kind->body() ? c.kind->body()->toolTip().toStdString() : std::string();
        return UI_OK;
    case Attr::ConstantName:
        v = c.name;
        return UI_OK;
    case Attr::Dimmed:
        v = c.dimmed ? 1 : 0;
        return UI_OK;
    case Attr::Visible:
        v = c.visible ? 1 : 0;
        return UI_OK;
    case Attr::Top:
        v = c.top;
        return UI_OK;
    case Attr::Left:
        v = c.left;
        return UI_OK;
    case Attr::Width:
        v = c.width;
        return UI_OK;
    case Attr::Height:
        v = c.height;
        return UI_OK;
    case Attr::TextColour:
        v = c.textColour;
        return UI_OK;
    case Attr::BackColour:
        v = c.backColour;
        return UI_OK;
    case Attr::FrameColour:
        v = c.frameColour;
        return UI_OK;
    case Attr::FillColour:
        v = c.fillColour;
        return UI_OK;
    case Attr::TextJustify:
        v = c.justify;
        return UI_OK;
    case Attr::SizeToText:
        v = c.sizeToText ? 1 : 0;
        return UI_OK;
    case Attr::CtrlMode:
        v = c.mode;
        return UI_OK;
    case Attr::BreaksWaits:
        v = c.breaksWaits ? 1 : 0;
        return UI_OK;
    case Attr::CtrlType:
        v = int(c.kind->type());
        return UI_OK;
    case Attr::DataType:
        v = int(c.kind->dataType());
        return UI_OK;
    case Attr::LabelLeft:
        v = c.left + (c.labelWidget ? 0 : c.kind->captionOffset());
        return UI_OK;
    case Attr::LabelWidth:
        // Measured afresh at each read, without the accelerator marks: "__Open" gives the width of
        // "Open".
        v = MeasureText(ui::PlainCaption(c.label)).width;
        return UI_OK;
    case Attr::NumItems:
        // Only a kind that derives from ItemsKind can count; for others the attribute counts as
        // unknown.
        if (auto *items = dynamic_cast<const ui::ItemsKind *>(c.kind.get())) {
            v = items->count();
            return UI_OK;
        }
        return UI_ERR_ATTRIBUTE;
    default:
        return c.kind->getAttr(attr, v);
    }
}

int SetAttrOf(int panel, int ctrl, Attr attr, const ui::Value &v)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    ++ui::S().changes;
    return c ? SetAttr(*c, attr, v) : err;
}

// The value passes through a ui::Value, so one reader serves int, double and string. The caller's
// variable is handed on only after both the lookup and the read have succeeded; an earlier error
// leaves it untouched.
template <class T> int GetAttrOf(int panel, int ctrl, Attr attr, T *out)
{
    int err;
    ui::Control *c = ui::FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    ui::Value v;
    if (int r = GetAttr(*c, attr, v); r < 0)
        return r;
    bool ok = ui::FromValue(v, out);
    return ok ? UI_OK : UI_ERR_TYPE;
}

} // namespace
} // namespace uicontrolattributes

int SetCtrlAttribute(int panel, int ctrl, Attr attr, int value)
{
    return uicontrolattributes::SetAttrOf(panel, ctrl, attr, value);
}
int SetCtrlAttribute(int panel, int ctrl, Attr attr, double value)
{
    return uicontrolattributes::SetAttrOf(panel, ctrl, attr, value);
}
// The view is copied into a std::string, the text type that a Value holds.
int SetCtrlAttribute(int panel, int ctrl, Attr attr, std::string_view value)
{
    return uicontrolattributes::SetAttrOf(panel, ctrl, attr, std::string(value));
}

int GetCtrlAttribute(int panel, int ctrl, Attr attr, int *value)
{
    return uicontrolattributes::GetAttrOf(panel, ctrl, attr, value);
}
int GetCtrlAttribute(int panel, int ctrl, Attr attr, double *value)
{
    return uicontrolattributes::GetAttrOf(panel, ctrl, attr, value);
}
int GetCtrlAttribute(int panel, int ctrl, Attr attr, std::string *value)
{
    return uicontrolattributes::GetAttrOf(panel, ctrl, attr, value);
}
