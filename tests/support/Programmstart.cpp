/*
 * Points the device variables of ports 1 to 8 at a path that does not exist before a test, and
 * removes them afterwards, so that the start-up finds no card.
 */
#include "tests/support/Programmstart.h"

#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"

#include <cstdlib>

std::vector<uitest::Answer> ohneKarte(std::vector<uitest::Answer> davor)
{
    for (const char *a : {"TASTE_NEIN", "TASTE_NEIN", "TASTE_NEIN"})
        davor.emplace_back(a);
    return davor;
}

void Programmstart::SetUp()
{
    UiTest::SetUp();
    for (int n = 1; n <= 8; ++n)
        ::setenv(("VEXO_COM" + std::to_string(n)).c_str(), "/nonexistent/vexo-com", 1);
}

void Programmstart::TearDown()
{
    // A confirmed exit asked the (not running) event loop to end.
    if (vexoBeendet)
        RunUserInterface();
    // Cleared after the event loop has taken the pending end, so that the next test does not begin
    // as already ended.
    vexoBeendet = 0;
    for (int n = 1; n <= 8; ++n)
        ::unsetenv(("VEXO_COM" + std::to_string(n)).c_str());
    UiTest::TearDown();
}

std::string Programmstart::feld(int i) const
{
    return uitest::CtrlText(panel_MAINPANEL, STATUSZEILE_FELD(i));
}
