// The key of a key-press event as its callback is given it.
#include "platform/UiCore.h"
#include "platform/UiKeys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace ui
{

namespace
{

// Packs a Qt key press into one int: a Latin-1 character in the low byte, or a virtual key above
// it, with the modifier bits ORed in higher up. KeyPressData tries bare modifiers, this table, F1
// to F12, printable text and the raw key in turn, and the first match decides.
constexpr std::array<std::pair<int, int>, 16> kVirtualKeys = {{
    {Qt::Key_Delete, VKEY_DELETE},
    {Qt::Key_Backspace, VKEY_BACKSPACE},
    {Qt::Key_Escape, VKEY_ESCAPE},
    {Qt::Key_Tab, VKEY_TAB},
    {Qt::Key_Backtab, VKEY_TAB},
    {Qt::Key_Return, VKEY_ENTER},
    {Qt::Key_Enter, VKEY_ENTER},
    {Qt::Key_Up, VKEY_UP},
    {Qt::Key_Down, VKEY_DOWN},
    {Qt::Key_Left, VKEY_LEFT},
    {Qt::Key_Right, VKEY_RIGHT},
    {Qt::Key_PageUp, VKEY_PAGE_UP},
    {Qt::Key_PageDown, VKEY_PAGE_DOWN},
    {Qt::Key_Home, VKEY_HOME},
    {Qt::Key_End, VKEY_END},
    {Qt::Key_Insert, VKEY_INSERT},
}};

bool ModifierKeyOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

int ModifierBits(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? KEY_MOD_SHIFT : 0) | (m & Qt::ControlModifier ? KEY_MOD_CTRL : 0) |
           (m & Qt::AltModifier ? KEY_MOD_ALT : 0);
}

} // namespace

int KeyPressData(const QKeyEvent &k)
{
    const int key = k.key();
    // A modifier pressed alone gives -1, which no packed key can equal, as those are never
    // negative.
    if (ModifierKeyOnly(key))
        return -1;
    const int mods = ModifierBits(k.modifiers());
    for (auto [qtKey, vkey] : kVirtualKeys)
        if (key == qtKey)
            return vkey << KEY_VKEY_SHIFT | mods;
    // Relies on both sets of F keys being consecutive: F5 gives VKEY_F1 + 4, that is 19, in bits
    // 8..15.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return (VKEY_F1 + key - Qt::Key_F1) << KEY_VKEY_SHIFT | mods;
    const QString text = k.text();
    const char16_t ch = text.isEmpty() ? 0 : text.at(0).unicode();
    // A printable character beyond Latin-1, such as U+20AC, leaves the low byte 0 and does not
    // become VKEY_OTHER.
    if (ch >= 0x20 && ch != 0x7F && text.at(0).isPrint())
        return (ch <= 0xFF ? ch : 0) | mods;
    // A letter with Ctrl: its key, as the character.
    if (key >= 0x20 && key <= 0xFF)
        return key | mods;
    return VKEY_OTHER << KEY_VKEY_SHIFT | mods;
}

} // namespace ui
