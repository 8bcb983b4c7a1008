// Program entry. The start-up proper grows with the shell; for now the
// program shows its main window and ends when it is closed.
#include "resources/main.h"
#include "platform/Ui.h"

namespace
{

// The product text, the first part of every main-window title.
constexpr const char *produktText = "VEXO QM4/QM5";

int MainPanelCallback(int, int event, void *, int, int)
{
    if (event == EV_CLOSE)
        QuitUserInterface(0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (InitUserInterface(argc, argv) < 0)
        return -1;
    int panel = LoadPanel(0, "main.uir", MAINPANEL);
    if (panel < 0) {
        MessagePopup("Error", "The file 'main.uir' was not found\nor is damaged !");
        return -1;
    }
    SetPanelAttribute(panel, Attr::Title, produktText);
    InstallPanelCallback(panel, MainPanelCallback, nullptr);
    DisplayPanel(panel);
    int code = RunUserInterface();
    DiscardPanel(panel);
    return code;
}
