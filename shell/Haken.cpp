// The hook tables of the model and the link, filled with the windows and
// the shell's services.
#include "shell/Vexo.h"

#include "communication/Achswechsel.h"
#include "communication/Fortschritt.h"
#include "communication/Linkhaken.h"
#include "parameter/Meldfenster.h"
#include "parameter/Modellhaken.h"
#include "platform/Ui.h"
#include "shell/Konini.h"
#include "shell/Shelldienste.h"

void HAKEN_SETZEN()
{
    modellHaken.meldung = MELDUNGS_FENSTER_ANZEIGEN;
    modellHaken.sanduhrSetzen = SetWaitCursor;
    modellHaken.sanduhrZustand = GetWaitCursorState;
    modellHaken.achsWechsel = ACHS_WECHSEL;
    linkHaken.fortschritt = STATUS_UEBERTRAGUNG_ANZEIGEN;
    linkHaken.modusWechsel = MODUS_WECHSEL;
    linkHaken.statusAnzeige = VEXO_STATUS_ANZEIGE;
    linkHaken.menuepunkteFreigeben = MENUPUNKTE_FREIGEBEN;
    linkHaken.diagnose = DIAGNOSE;
    linkHaken.konfigurationLaden = KONFIGURATION_LADEN;
    linkHaken.konfigurationSpeichern = KONFIGURATION_SPEICHERN;
}
