// The progress pop-up of the profile transfer: the bar, the profile and
// sequence numbers, and Cancel.
#include "communication/Profiluebertragung.h"

#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"

namespace
{

constexpr Text3 txtSendenProfile = {"Senden Profile", "Transmitting Profiles", "Transmettre Profils"};
constexpr Text3 txtLesenProfile = {"Lesen Profile", "Reading Profiles", "Lecture des Profils"};
constexpr Text3 txtProfilNr = {"Profil Nr.", "Profile Nr.", "No. Profil"};
constexpr Text3 txtSequenzNr = {"Sequenz Nr.", "Sequence Nr.", "No. Séquence"};

constexpr int FARBE_NORMAL = UiRgb(0, 0, 0);
constexpr int FARBE_GEDIMMT = UiRgb(128, 128, 128);

// LoadPanel runs only while the handle is 0 or less, so a panel already loaded is reused. When
// loading fails the handle stays at 0 or below, and the later steps then skip their panel calls.
void zeigen(int &panel, bool senden)
{
    if (panel <= 0)
        panel = LoadPanel(0, "hilfe.uir", P_UEB_PROF);
    if (panel <= 0)
        return;
    SetPanelAttribute(panel, Attr::Title, TXT(txtMeldungsTitel));
    SetCtrlAttribute(panel, P_UEB_PROF_PROZENT, Attr::Label,
                     TXT(senden ? txtSendenProfile : txtLesenProfile));
    SetCtrlAttribute(panel, P_UEB_PROF_PROFIL_NR, Attr::Label, TXT(txtProfilNr));
    SetCtrlAttribute(panel, P_UEB_PROF_SEQUENZ_NR, Attr::Label, TXT(txtSequenzNr));
    SetCtrlAttribute(panel, P_UEB_PROF_ABBR, Attr::Label, TXT(txtAbbrechen));
    // Set before InstallPopup so that a reused panel does not open with the last bar value.
    SetCtrlVal(panel, P_UEB_PROF_PROZENT, 0);
    InstallPopup(panel);
    SetWaitCursor(0);
}

// Takes the handle by reference and zeroes it, so a second close, or a number sent after closing,
// does nothing.
void schliessen(int &panel)
{
    if (panel <= 0)
        return;
    RemovePopup(panel);
    DiscardPanel(panel);
    panel = 0;
}

void profil(int panel, int nummer)
{
    if (panel > 0)
        SetCtrlVal(panel, P_UEB_PROF_PROFIL_NR, nummer);
}

void sequenz(int panel, int nummer)
{
    if (panel <= 0)
        return;
    SetCtrlVal(panel, P_UEB_PROF_SEQUENZ_NR, nummer);
    // Undoes the grey that sequenzDimmen may have left from a profile without sequences.
    SetCtrlAttribute(panel, P_UEB_PROF_SEQUENZ_NR, Attr::TextColour, FARBE_NORMAL);
}

void sequenzDimmen(int panel)
{
    if (panel > 0)
        SetCtrlAttribute(panel, P_UEB_PROF_SEQUENZ_NR, Attr::TextColour, FARBE_GEDIMMT);
}

void balken(int panel, int prozent)
{
    if (panel > 0)
        SetCtrlVal(panel, P_UEB_PROF_PROZENT, prozent);
}

// Empties the event queue without waiting: several presses of Cancel count as one, and events of
// other controls or panels are dropped. With no panel loaded the queue is still emptied, but the
// result is false.
bool abbruch(int panel)
{
    int p = 0, c = 0;
    bool gedrueckt = false;
    while (GetUserEvent(0, &p, &c) != EV_NONE)
        if (panel > 0 && p == panel && c == P_UEB_PROF_ABBR)
            gedrueckt = true;
    return gedrueckt;
}

} // namespace

// Works on the caller's handle, which only the show and close steps change, so panel must point to
// a valid int. Only the Cancel query can return anything but 0; an unknown step does nothing.
int PROFIL_FENSTER_ANZEIGEN(int *panel, int schritt, int wert)
{
    switch (schritt) {
    case PROFIL_FENSTER_ZEIGEN_SENDEN:
    case PROFIL_FENSTER_ZEIGEN_LESEN:
        zeigen(*panel, schritt == PROFIL_FENSTER_ZEIGEN_SENDEN);
        break;
    case PROFIL_FENSTER_SCHLIESSEN:
        schliessen(*panel);
        break;
    case PROFIL_FENSTER_PROFIL:
        profil(*panel, wert);
        break;
    case PROFIL_FENSTER_SEQUENZ:
        sequenz(*panel, wert);
        break;
    case PROFIL_FENSTER_SEQUENZ_DIMMEN:
        sequenzDimmen(*panel);
        break;
    case PROFIL_FENSTER_BALKEN:
        balken(*panel, wert);
        break;
    case PROFIL_FENSTER_ABBRUCH:
        return abbruch(*panel) ? 1 : 0;
    default:
        break;
    }
    return 0;
}
