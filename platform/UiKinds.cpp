// The table that makes a control kind from its resource type; the kinds
// themselves live in one file per family (UiKinds*.cpp, UiGraph*.cpp,
// UiKindsTable.cpp, UiKindsTab.cpp).
#include "platform/UiKinds.h"

namespace ui
{

void Kind::userCommit()
{
    Committed(ctrl.panel, ctrl.id);
}

namespace
{

struct KindRow {
    const char *type;
    KindMaker make;
};

// Resource type names, in the order of UiCtrlType; a new kind of control
// adds its row here.
const KindRow kindTable[] = {
    {"command", NewCommandKind},
    {"numeric", NewNumericKind},
    {"string", NewStringKind},
    {"textmsg", NewTextMsgKind},
    {"textbox", NewTextBoxKind},
    {"ring", NewRingKind},
    {"list", NewListKind},
    {"checkbox", NewCheckBoxKind},
    {"radio", NewRadioKind},
    {"picture", NewPictureKind},
    {"decoration", NewDecorationKind},
    {"timer", NewTimerKind},
    {"slide", NewSlideKind},
    {"graph", NewGraphKind},
    {"stripchart", NewStripChartKind},
    {"table", NewTableKind},
    {"tab", NewTabKind},
    {"led", NewLedKind},
    {"toggle", NewToggleKind},
    {"slider", NewSliderKind},
};

} // namespace

std::unique_ptr<Kind> MakeKind(Control &c, const std::string &type, QWidget *canvas)
{
    for (const auto &row : kindTable)
        if (type == row.type && row.make)
            return row.make(c, canvas);
    return nullptr;
}

const char *KindTypeName(UiCtrlType t)
{
    constexpr int rows = int(std::size(kindTable));
    return (t >= CTRL_COMMAND && t < CTRL_COMMAND + rows) ? kindTable[t - CTRL_COMMAND].type : nullptr;
}

} // namespace ui
