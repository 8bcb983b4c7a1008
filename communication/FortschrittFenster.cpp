/*
 * Draws the transfer-progress pop-up and polls its Cancel button. A transfer calls
 * STATUS_UEBERTRAGUNG_ANZEIGEN with an opening step, then progress steps, then the closing step;
 * they share the handle panel_P_STATUS, which panel() renews when needed. Without a panel the
 * drawing is skipped and the step still returns.
 */
#include "communication/Fortschritt.h"

#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"

namespace
{

constexpr int HOEHE_MIT_ABBRUCH = 162;
constexpr int HOEHE_OHNE_ABBRUCH = 130;

// The panel, loaded again when it was discarded since.
int panel()
{
    int sichtbar = 0;
    if (panel_P_STATUS <= 0 || GetPanelAttribute(panel_P_STATUS, Attr::Visible, &sichtbar) < 0)
        panel_P_STATUS = LoadPanel(0, "hilfe.uir", P_STATUS);
    return panel_P_STATUS;
}

void zeigen(std::string_view label, bool mitAbbruch)
{
    const int p = panel();
    if (p <= 0)
        return;
    SetPanelAttribute(p, Attr::Title, TXT(txtMeldungsTitel));
    SetCtrlAttribute(p, P_STATUS_ABBR, Attr::Label, TXT(txtAbbrechen));
    SetCtrlAttribute(p, P_STATUS_ABBR, Attr::Visible, mitAbbruch ? 1 : 0);
    SetCtrlAttribute(p, P_STATUS_ABBR, Attr::Dimmed, 0);
    SetPanelAttribute(p, Attr::Height, mitAbbruch ? HOEHE_MIT_ABBRUCH : HOEHE_OHNE_ABBRUCH);
    SetCtrlAttribute(p, P_STATUS_PROZENT, Attr::Label, label);
    SetCtrlVal(p, P_STATUS_PROZENT, 0);
    InstallPopup(p);
}

// A press of Cancel since the last look.
bool abbruchGedrueckt()
{
    int p = 0, c = 0;
    // Events ahead of the Cancel press are taken off the queue and dropped; those behind it stay
    // for the next look.
    while (GetUserEvent(0, &p, &c) != EV_NONE)
        if (p == panel_P_STATUS && c == P_STATUS_ABBR)
            return true;
    return false;
}

} // namespace

int STATUS_UEBERTRAGUNG_ANZEIGEN(std::string_view label, int done, int total, int step)
{
    switch (step) {
    case FORTSCHRITT_OEFFNEN:
    case FORTSCHRITT_OHNE_ABBRUCH:
        zeigen(label, step == FORTSCHRITT_OEFFNEN);
        return 0;
    case FORTSCHRITT_STAND:
        if (abbruchGedrueckt())
            return 1;
        // A total of 0 leaves the bar alone, as it cannot be divided by. The division cuts off: 1
        // of 3 shows 33.
        if (total != 0 && panel() > 0)
            SetCtrlVal(panel_P_STATUS, P_STATUS_PROZENT, done * 100 / total);
        return 0;
    case FORTSCHRITT_VOLL:
        if (panel() > 0)
            SetCtrlVal(panel_P_STATUS, P_STATUS_PROZENT, 100);
        return 0;
    case FORTSCHRITT_SCHLIESSEN:
        if (panel() > 0) {
            RemovePopup(panel_P_STATUS);
            // Takes back what an opening without Cancel changed, so the loaded panel keeps its
            // full layout.
            SetPanelAttribute(panel_P_STATUS, Attr::Height, HOEHE_MIT_ABBRUCH);
            SetCtrlAttribute(panel_P_STATUS, P_STATUS_ABBR, Attr::Visible, 1);
        }
        return 0;
    default:
        return 0;
    }
}
