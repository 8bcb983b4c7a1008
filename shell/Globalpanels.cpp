// Loading the panels that live for the whole run.
#include "shell/Globalpanels.h"

#include "analysis/Gleichlauf.h"
#include "analysis/Handbetrieb.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "parameter/Meldfenster.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "resources/konfig.h"
#include "resources/live.h"
#include "resources/main.h"
#include "resources/meldung.h"
#include "resources/paramet.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

namespace
{

struct GlobalesPanel {
    std::string_view datei;
    int id;
    int *handle;               // nullptr: loaded only to check the file, then discarded
    void (*farben)(int panel); // colour set-up after loading, or nullptr
};

// The message window's panels first, so that a damaged message file stops
// the start before any message is needed. Every panel a dialog keeps for
// the whole run is loaded here, so that a damaged file is reported before
// the user works, not when the dialog opens.
const std::array<GlobalesPanel, 15> globalePanels = {{
    {"meldung.uir", P_FRAGE, nullptr, nullptr},
    {"meldung.uir", P_FRAGE_I, nullptr, nullptr},
    {"meldung.uir", P_WARNUNG, nullptr, nullptr},
    {"meldung.uir", P_FEHLER, nullptr, nullptr},
    {"meldung.uir", P_NEUTRAL, nullptr, nullptr},
    {"main.uir", MAINPANEL, &panel_MAINPANEL, nullptr},
    {"paramet.uir", P_ANTRIEB1, &panel_P_ANTRIEB1, nullptr},
    {"konfig.uir", P_VENTYP, &panel_P_VENTYP, nullptr},
    {"konfig.uir", P_SCHNITT, &panel_P_SCHNITT, nullptr},
    {"konfig.uir", P_ACHSWAHL, &panel_P_ACHSWAHL, nullptr},
    {"konfig.uir", P_SPRACHE, &panel_P_SPRACHE, nullptr},
    {"live.uir", P_HANDB, &panel_P_HANDB, nullptr},
    {"live.uir", P_GLDATEN, &panel_P_GLDATEN, nullptr},
    {"hilfe.uir", P_INFO, &panel_P_INFO, nullptr},
    {"hilfe.uir", P_STATUS, &panel_P_STATUS, SYSTEM_FARBEN_UEB_STATUS},
}};

constexpr Text3 txtDieDatei = {"Die Datei", "The file", "Le fichier"};
constexpr Text3 txtNichtGefunden = {"wurde nicht gefunden\noder sie ist fehlerhaft !",
                                    "was not found\nor is damaged !",
                                    "n'a pas été trouvé\nou il est défectueux !"};

void fehlerMelden(std::string_view datei)
{
    const std::string text = fmt::format("{} '{}' {}", TXT(txtDieDatei), datei, TXT(txtNichtGefunden));
    if (datei == "meldung.uir") {
        MessagePopup(TXT(txtFehlerTitel), text);
        return;
    }
    MELDUNGS_FENSTER(-3, 0, 0, "", "", sprache);
    MELDUNGS_FENSTER(0, 5, 1, TXT(txtFehlerTitel), text, sprache);
}

} // namespace

void SYSTEM_FARBEN_UEB_STATUS(int)
{
    const int p = panel_P_STATUS;
    constexpr std::array<Attr, 3> balken = {Attr::FillColour, Attr::FrameColour, Attr::TextColour};
    std::array<int, 3> farbe{};
    std::array<bool, 3> gelesen{};
    std::string titel;
    GetPanelAttribute(p, Attr::Title, &titel);
    for (std::size_t i = 0; i < balken.size(); ++i)
        gelesen[i] = GetCtrlAttribute(p, P_STATUS_PROZENT, balken[i], &farbe[i]) >= 0;
    SetPanelAttribute(p, Attr::BackColour, SYSTEMFARBE);
    SetPanelAttribute(p, Attr::Title, titel);
    // Only what the bar reports is put back: it has no colour it cannot say.
    for (std::size_t i = 0; i < balken.size(); ++i)
        if (gelesen[i])
            SetCtrlAttribute(p, P_STATUS_PROZENT, balken[i], farbe[i]);
}

int LOAD_GLOBAL_PANELS()
{
    for (const auto &g : globalePanels) {
        int panel = LoadPanel(0, g.datei, g.id);
        if (panel < 0) {
            fehlerMelden(g.datei);
            return -1;
        }
        if (!g.handle) {
            DiscardPanel(panel);
            continue;
        }
        *g.handle = panel;
        if (g.farben)
            g.farben(panel);
    }
    MELDUNGS_FENSTER(-3, 0, 0, "", "", sprache);
    menuBar_MAINPANEL = GetPanelMenuBar(panel_MAINPANEL);
    SetCtrlAttribute(panel_MAINPANEL, MAINPANEL_TIMER, Attr::Interval, 2.0);
    return 0;
}
