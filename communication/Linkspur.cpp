// The link's own trace.
#include "communication/Linkspur.h"

#include "parameter/Texte.h"
#include "platform/Trace.h"

void linkSpur(std::string_view text)
{
    if (!testAusgabe)
        return;
    TracePrint(text);
}
