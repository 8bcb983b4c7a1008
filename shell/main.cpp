// Program entry: one instance per user, the command line, the start-up and
// the event loop until the user quits.
#include "platform/Ui.h"
#include "parameter/Texte.h"
#include "shell/Einzelinstanz.h"
#include "shell/Konini.h"
#include "shell/Vexo.h"

int main(int argc, char **argv)
{
    if (InitUserInterface(argc, argv) < 0)
        return -1;
    switch (EINZELINSTANZ(HAUPTFENSTER_NACH_VORN)) {
    case 1:
        return 0;
    case 0:
        break;
    default:
        // Said in the user's language before the program ends.
        KONFIGURATION_LADEN(nullptr, nullptr, 0);
        EINZELINSTANZ_FEHLERMELDUNG(sprache);
        return -1;
    }
    KOMMANDOZEILE_LESEN(argc, argv);
    if (VEXO_HOCHFAHREN() != 0)
        return -1;
    RunUserInterface();
    return 0;
}
