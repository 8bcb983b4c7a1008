// The progress pop-up of the profile transfer: the bar, the profile and
// sequence numbers, and Cancel.
#include "communication/ProfiluebertragungIntern.h"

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

} // namespace

void ProfilFenster::zeigen()
{
    if (panel_ <= 0)
        panel_ = LoadPanel(0, "hilfe.uir", P_UEB_PROF);
    if (panel_ <= 0)
        return;
    SetPanelAttribute(panel_, Attr::Title, TXT(txtMeldungsTitel));
    SetCtrlAttribute(panel_, P_UEB_PROF_PROZENT, Attr::Label,
                     TXT(senden_ ? txtSendenProfile : txtLesenProfile));
    SetCtrlAttribute(panel_, P_UEB_PROF_PROFIL_NR, Attr::Label, TXT(txtProfilNr));
    SetCtrlAttribute(panel_, P_UEB_PROF_SEQUENZ_NR, Attr::Label, TXT(txtSequenzNr));
    SetCtrlAttribute(panel_, P_UEB_PROF_ABBR, Attr::Label, TXT(txtAbbrechen));
    SetCtrlVal(panel_, P_UEB_PROF_PROZENT, 0);
    InstallPopup(panel_);
    SetWaitCursor(0);
}

void ProfilFenster::schliessen()
{
    if (panel_ <= 0)
        return;
    RemovePopup(panel_);
    DiscardPanel(panel_);
    panel_ = 0;
}

void ProfilFenster::profil(int nummer)
{
    if (panel_ > 0)
        SetCtrlVal(panel_, P_UEB_PROF_PROFIL_NR, nummer);
}

void ProfilFenster::sequenz(int nummer)
{
    if (panel_ <= 0)
        return;
    SetCtrlVal(panel_, P_UEB_PROF_SEQUENZ_NR, nummer);
    SetCtrlAttribute(panel_, P_UEB_PROF_SEQUENZ_NR, Attr::TextColour, FARBE_NORMAL);
}

void ProfilFenster::sequenzDimmen()
{
    if (panel_ > 0)
        SetCtrlAttribute(panel_, P_UEB_PROF_SEQUENZ_NR, Attr::TextColour, FARBE_GEDIMMT);
}

void ProfilFenster::balken(int prozent)
{
    if (panel_ > 0)
        SetCtrlVal(panel_, P_UEB_PROF_PROZENT, prozent);
}

bool ProfilFenster::abbruch()
{
    int p = 0, c = 0;
    bool gedrueckt = false;
    while (GetUserEvent(0, &p, &c) != EV_NONE)
        if (panel_ > 0 && p == panel_ && c == P_UEB_PROF_ABBR)
            gedrueckt = true;
    return gedrueckt;
}
