// The input helpers of the editing dialogs: reading a numeric control once
// the user has stopped changing it (with increments that speed up while an
// arrow is held, and the range message), the accelerated integer control,
// the dither-frequency grid, saving and restoring a dialog's fields for
// Cancel, which control is active, fitting a panel to the screen, and the
// wait cursor.
#pragma once

#include "parameter/Einlesemodus.h"
#include "parameter/Parwert.h"
#include "platform/Ui.h"

#include <deque>
#include <span>
#include <string_view>

// The value of a double control once it has rested 0.1 s, written back
// into the control. While it keeps changing (an arrow held), the control's
// increment is multiplied by 10 every 51 changes; the increment on entry
// is back when the call returns. A value below min - 1e-10 or above
// max + 1e-10 is reported with the setting range (and, when min equals max,
// a hint to set the limits), clamped, and the control becomes active
// again; *outOfRange is then 1, else 0. mode 1 rounds to step, mode 2 snaps
// to the dither grid and sets the control's increment to the grid's there;
// a rounded value that left the limits is brought back to the limit it
// crossed (without a message). A name given (the field's parameter and its
// axis) stands below the setting range.
double PARAMETER_EINLESEN(int panel, int ctrl, int *outOfRange, double min, double max, int mode, double step,
                          std::string_view name = {});

// While ereignisseHalten is above 0 (an editing dialog is open) the waits
// of PARAMETER_EINLESEN and INTEGER_EINLESEN keep the events of other
// controls they meet (a click on OK while the field rests) instead of
// dropping them; the dialog takes them with GEHALTENES_EREIGNIS before it
// asks GetUserEvent. The control's own commits are dropped as ever.
inline int ereignisseHalten = 0;
struct GehaltenesEreignis {
    int typ, panel, ctrl;
};
std::deque<GehaltenesEreignis> &gehalteneEreignisse();
// The oldest kept event (its panel and control), EV_NONE when none is kept.
int GEHALTENES_EREIGNIS(int *panel, int *ctrl);
// Drops the kept events but those of control `ausser` of `panel`: a value
// out of range keeps the user on its field, so the click that left it is
// not carried out (only Cancel's is).
void GEHALTENE_VERWERFEN(int panel, int ausser);

// The same for an integer control: rest 0.05 s, or 0.5 s with slow
// non-zero; out of range is below min or above max, reported only with
// showMessage non-zero but clamped either way; no rounding.
int INTEGER_EINLESEN(int panel, int ctrl, int *outOfRange, int min, int max, int showMessage, int slow);

// Increment state of INT_FELD_EINLESEN (one accelerated control at a time).
inline int intFeldInkrement = 0;
inline double intFeldLetzterAufruf = 0.0; // platform timer, seconds
inline double intFeldPhasenStart = 0.0;   // when the increment came into force

// Called on every change of an integer control: after a pause of more than
// 1 s the increment goes back to baseIncrement; every 2 s of steady use it
// is multiplied by 10 while it stays within maxIncrement. The control's
// increment follows. reset non-zero only starts the state (panel and ctrl
// are not used). Always 1.
int INT_FELD_EINLESEN(int panel, int ctrl, int baseIncrement, int maxIncrement, int reset);

// The dither grid value of f (20 ... 250 Hz); *increment (if given) gets
// the increment that leads from that cell into the next.
double FREQUENZ_RUNDEN(double f, double *increment);
// The increment of the dither grid at f.
double FREQUENZ_SCHRITT(double f);

// Saves the fields ctrlIds[0..count-1] (only the row of ctrl, or every row
// for ctrl -1) by their kinds into store; any other kind saves 0. The
// first failing platform call ends it with its status; 0 when all worked.
// Rows beyond the shortest of the three tables are not touched.
int BACKUP_EINGABE(int panel, int ctrl, std::span<ParWert> store, std::span<const int> ctrlIds,
                   std::span<const int> kinds, int count);
// Writes the saved values back into the same fields (other kinds are left
// alone); status as BACKUP_EINGABE.
int FELD_RUECKSETZEN(int panel, int ctrl, std::span<const ParWert> store, std::span<const int> ctrlIds,
                     std::span<const int> kinds, int count);
// The row of ctrl in ctrlIds[0..count-1], -1 when absent.
int FELD_INDEX(int panel, int ctrl, std::span<const int> ctrlIds, int count);
// *active gets the panel's active control: 1 when it is ctrl, -1 when it
// is one of ctrlList[0..count-1], else 0.
int TEST_ACTIVE_CTRL(int panel, std::span<const int> ctrlList, int ctrl, int *active, int count);

// The size a panel gets to fit the screen: after the first pass (contents
// scaled along when skaliert) and at the end (contents not scaled, the
// scroll bars: 0 none, 1 horizontal, 2 vertical, 3 both).
struct FensterMass {
    bool skaliert = false;
    int skaliertHoehe = 0, skaliertBreite = 0;
    int hoehe = 0, breite = 0;
    int rollbalken = 0;
};
FensterMass FENSTER_MASS(ScreenSize bildschirm, int hoehe, int breite, int minPercent, int keepAspect);
// Fits the panel to the screen by FENSTER_MASS (height and width -1: the
// panel's own) and centres it; 0, or -1 when the screen or panel size
// cannot be read.
int FENSTER_GROESSE(int panel, int minPercent, int height, int width, int keepAspect);

// The wait cursor on (1) or off (0); the platform is called only when its
// state differs. 0.
int SANDUHR(int on);
