// Size and place of the program's windows beyond the panel attributes: the
// smallest size of a sizable window, and the place of a window on the
// screens, to be kept between runs.
#pragma once

class QMargins;
class QWidget;

// Place of a top-level panel: the window's top-left corner on the desktop
// (its frame included), the size of its drawing area, and whether it is
// maximised (then left, top, width and height are those it returns to).
struct PanelPlace {
    int left = 0, top = 0, width = 0, height = 0;
    int maximised = 0;
};

// The smallest drawing area of a sizable panel. The window is never made
// narrower than its menu bar needs for all its menus in one row, whatever
// their captions; a smaller panel grows to it.
int SetPanelMinimumSize(int panel, int width, int height);
// The smallest drawing area in force, the menu bar's need included.
int GetPanelMinimumSize(int panel, int *width, int *height);

int GetPanelPlace(int panel, PanelPlace *place);
// Puts a panel where a PanelPlace says: 1 done; 0 when no screen shows the
// strip along its top edge (where its title bar is), and nothing changed.
// A size larger than that screen is made to fit it.
int SetPanelPlace(int panel, const PanelPlace &place);

// The frame the window manager puts around a top-level window that is no
// panel (the help window): its own once shown; before that, when it has
// none yet, that of the program's windows shown, so that it can be placed
// on the screen with its frame before its first showing.
QMargins WindowFrame(const QWidget &window);
