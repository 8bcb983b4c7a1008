// The program information window on the global panel P_INFO.
#include "shell/Programminfo.h"

#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "shell/Globalpanels.h"

#include <fmt/format.h>

namespace programminfofenster
{
namespace
{

constexpr const char *txtProgramm = "VEXO QM4/QM5";
constexpr Text3 txtSoftwareDer = {"Die Parametriersoftware der Firma", "Parameterisation Software from",
                                  "Logiciel de réglage de paramètres de"};
constexpr Text3 txtVersion = {"VEXO Version ", "VEXO Version ", "Version VEXO "};
// The maker's lines: its name, and where service is to be found.
constexpr const char *txtHersteller = "VEXO Antriebstechnik";
constexpr Text3 txtKontakt = {"Service und Beratung: siehe Lieferpapiere der Karte",
                              "Service and advice: see the papers delivered with the card",
                              "Service et conseil : voir les documents livrés avec la carte"};

// Writes all texts anew on each call, so the one panel can serve as start-up notice and as menu
// window. OK is visible in INFO_MENUE alone, because in the other modes nobody waits for it.
void fuellen(int panel, int modus)
{
    SetPanelAttribute(panel, Attr::Title, "Info");
    SetCtrlVal(panel, P_INFO_TEXT1, txtProgramm);
    SetCtrlVal(panel, P_INFO_TEXT2, TXT(txtSoftwareDer));
    SetCtrlVal(panel, P_INFO_TEXT3, txtHersteller);
    SetCtrlVal(panel, P_INFO_TEXT4, TXT(txtKontakt));
    SetCtrlVal(panel, P_INFO_TEXT6, fmt::format("{} {}", TXT(txtVersion), VEXO_VERSION));
    SetCtrlAttribute(panel, P_INFO_OK_TASTE, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, P_INFO_OK_TASTE, Attr::Visible, modus == INFO_MENUE ? 1 : 0);
}

} // namespace
} // namespace programminfofenster

// A start-up notice takes two calls: INFO_START puts the panel up and INFO_ENTFERNEN takes it
// down. INFO_MENUE does both in one call.
int SOFTWARE_INFO(int modus)
{
    const int panel = panel_P_INFO;
    if (modus == INFO_ENTFERNEN)
        return RemovePopup(panel);
    programminfofenster::fuellen(panel, modus);
    // Returns with the popup still standing, so the caller can go on working behind it.
    if (modus == INFO_START)
        return InstallPopup(panel);
    if (modus != INFO_MENUE)
        return modus;
    int r = InstallPopup(panel);
    // With no popup on screen there is nothing to wait for, and the loop below could block.
    if (r < 0)
        return r;
    SetActiveCtrl(panel, P_INFO_OK_TASTE);
    int p = 0, c = 0;
    // Panel and control are not looked at: any event ends the wait, not just a click on OK.
    while (GetUserEvent(0, &p, &c) == EV_NONE) {
    }
    return RemovePopup(panel);
}
