// Setting the captions of a dialog from its three-language table.
#include "dialogs/Dialogtexte.h"

#include "platform/Ui.h"

void BESCHRIFTEN(int panel, std::span<const Beschriftung> texte)
{
    for (const Beschriftung &b : texte)
        SetCtrlAttribute(panel, b.ctrl, Attr::Label, TXT(b.text));
}
