// Item calls of rings and list boxes, and the lines of text boxes.
#include "platform/UiKinds.h"

namespace uilists
{
namespace
{

// Finds the control behind panel and ctrl and hands it out as a list of items, or gives null with
// the reason in *err. The item calls below go through it by way of WithItems, and their overloads
// for int, double and string meet in Insert, Replace, IndexOf and ValueAt, where the value is a
// ui::Value. The text box calls use KindOf instead and leave the work to the TextBox functions.
ui::ItemsKind *Items(int panel, int ctrl, int *err)
{
    ui::Control *c = ui::FindCtrl(panel, ctrl, err);
    if (!c)
        return nullptr;
    auto *k = dynamic_cast<ui::ItemsKind *>(c->kind.get());
    if (!k)
        *err = UI_ERR_CONTROL;
    return k;
}

// f runs only on a control that holds items; otherwise the error from Items is the result.
template <class F> int WithItems(int panel, int ctrl, F f)
{
    int err;
    ui::ItemsKind *k = Items(panel, ctrl, &err);
    return k ? f(*k) : err;
}

// Does no cast, unlike Items: the kind goes on as it is to the TextBox functions, whose result the
// callers return.
ui::Kind *KindOf(int panel, int ctrl, int *err)
{
    ui::Control *c = ui::FindCtrl(panel, ctrl, err);
    return c ? c->kind.get() : nullptr;
}

// The one way in for all InsertListItem overloads. The label is copied into a string, so the
// caller's view need not outlive the call.
int Insert(int panel, int ctrl, int index, std::string_view label, const ui::Value &v)
{
    return WithItems(panel, ctrl, [&](ui::ItemsKind &k) { return k.insert(index, std::string(label), v); });
}

int Replace(int panel, int ctrl, int index, std::string_view label, const ui::Value &v)
{
    return WithItems(panel, ctrl, [&](ui::ItemsKind &k) { return k.replace(index, std::string(label), v); });
}

int IndexOf(int panel, int ctrl, int *index, const ui::Value &v)
{
    return WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        int i = k.indexOf(v);
        // A negative result doubles as the error code and is passed on; *index is then left
        // untouched.
        if (i < 0)
            return i;
        *index = i;
        return int(UI_OK);
    });
}

// T, taken from the caller's pointer, decides what FromValue converts to. A wrong index and a
// value that does not convert give different errors.
template <class T> int ValueAt(int panel, int ctrl, int index, T *out)
{
    return WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        const ui::ItemsKind::Item *it = k.at(index);
        if (!it)
            return int(UI_ERR_INDEX);
        bool ok = ui::FromValue(it->value, out);
        return ok ? int(UI_OK) : int(UI_ERR_TYPE);
    });
}

} // namespace
} // namespace uilists

int InsertListItem(int panel, int ctrl, int index, std::string_view label, int value)
{
    return uilists::Insert(panel, ctrl, index, label, value);
}
int InsertListItem(int panel, int ctrl, int index, std::string_view label, double value)
{
    return uilists::Insert(panel, ctrl, index, label, value);
}
int InsertListItem(int panel, int ctrl, int index, std::string_view label, std::string_view value)
{
    // Made a string here, as ui::Value holds owned text and not a view. The other string overloads
    // do the same.
    return uilists::Insert(panel, ctrl, index, label, std::string(value));
}
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, int value)
{
    return uilists::Replace(panel, ctrl, index, label, value);
}
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, double value)
{
    return uilists::Replace(panel, ctrl, index, label, value);
}
int ReplaceListItem(int panel, int ctrl, int index, std::string_view label, std::string_view value)
{
    return uilists::Replace(panel, ctrl, index, label, std::string(value));
}

int DeleteListItem(int panel, int ctrl, int index, int count)
{
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) { return k.remove(index, count); });
}

int ClearListCtrl(int panel, int ctrl)
{
    // Removes from index 0 with count -1, for all items. An empty list has no item 0 to start
    // from, so it is answered with UI_OK without calling remove().
    return uilists::WithItems(panel, ctrl,
                              [&](ui::ItemsKind &k) { return k.count() ? k.remove(0, -1) : int(UI_OK); });
}

int GetNumListItems(int panel, int ctrl, int *count)
{
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        *count = k.count();
        return int(UI_OK);
    });
}

int SetCtrlIndex(int panel, int ctrl, int index)
{
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) { return k.select(index); });
}

int GetCtrlIndex(int panel, int ctrl, int *index)
{
    // Succeeds for any list control; what *index holds when nothing is selected is up to
    // current().
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        *index = k.current();
        return int(UI_OK);
    });
}

int GetIndexFromValue(int panel, int ctrl, int *index, int value)
{
    return uilists::IndexOf(panel, ctrl, index, value);
}
int GetIndexFromValue(int panel, int ctrl, int *index, double value)
{
    return uilists::IndexOf(panel, ctrl, index, value);
}
int GetIndexFromValue(int panel, int ctrl, int *index, std::string_view value)
{
    return uilists::IndexOf(panel, ctrl, index, std::string(value));
}

int GetLabelFromIndex(int panel, int ctrl, int index, std::string *label)
{
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        const ui::ItemsKind::Item *it = k.at(index);
        // For an index without an item, *label keeps what the caller had in it.
        if (!it)
            return int(UI_ERR_INDEX);
        *label = it->label;
        return int(UI_OK);
    });
}

int GetValueFromIndex(int panel, int ctrl, int index, int *value)
{
    return uilists::ValueAt(panel, ctrl, index, value);
}
int GetValueFromIndex(int panel, int ctrl, int index, double *value)
{
    return uilists::ValueAt(panel, ctrl, index, value);
}
int GetValueFromIndex(int panel, int ctrl, int index, std::string *value)
{
    return uilists::ValueAt(panel, ctrl, index, value);
}

int CheckListItem(int panel, int ctrl, int index, int checked)
{
    // Any checked value other than 0 sets the mark.
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) { return k.check(index, checked != 0); });
}

int IsListItemChecked(int panel, int ctrl, int index, int *checked)
{
    return uilists::WithItems(panel, ctrl, [&](ui::ItemsKind &k) {
        const ui::ItemsKind::Item *it = k.at(index);
        if (!it)
            return int(UI_ERR_INDEX);
        *checked = it->checked ? 1 : 0;
        return int(UI_OK);
    });
}

int ResetTextBox(int panel, int ctrl, std::string_view text)
{
    int err;
    ui::Kind *k = uilists::KindOf(panel, ctrl, &err);
    // Without a control the lookup's error is returned; otherwise the result of TextBoxReset is
    // the result of the call.
    return k ? ui::TextBoxReset(*k, std::string(text)) : err;
}

int InsertTextBoxLine(int panel, int ctrl, int index, std::string_view text)
{
    int err;
    ui::Kind *k = uilists::KindOf(panel, ctrl, &err);
    return k ? ui::TextBoxInsertLine(*k, index, std::string(text)) : err;
}

int GetNumTextBoxLines(int panel, int ctrl, int *count)
{
    int err;
    ui::Kind *k = uilists::KindOf(panel, ctrl, &err);
    if (!k)
        return err;
    int n = ui::TextBoxLineCount(*k);
    // A negative count is an error code, not a number of lines: it becomes the result, and *count
    // is written only on success.
    if (n < 0)
        return n;
    *count = n;
    return UI_OK;
}
