// Stand-in until the window layer shows the popup: every choice is
// cancelled.
#include "parameter/Dateipopup.h"

int DATEI_POPUP(std::string &pfad, std::string_view, std::string_view, std::string_view, std::string_view,
                int)
{
    pfad.clear();
    return 0;
}
