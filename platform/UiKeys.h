// The key of an EV_KEYPRESS event. The control that holds the focus gets
// the event before the key acts; a non-zero result of its callback
// swallows the key (no editing, no Tab, no shortcut). eventData1 holds
// the character of a plain key in bits 0..7 (Latin-1; 0 where it has
// none), the virtual key of any other key in bits 8..15, and the held
// modifiers above.
#pragma once

enum UiVirtualKey : int {
    VKEY_NONE = 0, // a plain character
    VKEY_DELETE = 1,
    VKEY_BACKSPACE = 2,
    VKEY_ESCAPE = 3,
    VKEY_TAB = 4,
    VKEY_ENTER = 5,
    VKEY_UP,
    VKEY_DOWN,
    VKEY_LEFT,
    VKEY_RIGHT,
    VKEY_PAGE_UP,
    VKEY_PAGE_DOWN,
    VKEY_HOME,
    VKEY_END,
    VKEY_INSERT,
    VKEY_F1,           // F2 to F12 follow
    VKEY_OTHER = 0xFF, // any other key without a character
};

inline constexpr int KEY_VKEY_SHIFT = 8;
inline constexpr int KEY_MOD_SHIFT = 1 << 16;
inline constexpr int KEY_MOD_CTRL = 1 << 17;
inline constexpr int KEY_MOD_ALT = 1 << 18;

// The virtual key of eventData1.
constexpr int KeyVirtual(int eventData1)
{
    return (eventData1 >> KEY_VKEY_SHIFT) & 0xFF;
}
