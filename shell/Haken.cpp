// The hook tables of the model and the link, filled with the windows and
// the shell's services.
#include "shell/Vexo.h"

#include "analysis/Aufzeichnung.h"
#include "communication/Achswechsel.h"
#include "communication/Fortschritt.h"
#include "communication/Linkhaken.h"
#include "communication/Modem.h"
#include "communication/Profiluebertragung.h"
#include "dialogs/Dialoghaken.h"
#include "parameter/Meldfenster.h"
#include "parameter/Modellhaken.h"
#include "parameter/Parfile.h"
#include "platform/Ui.h"
#include "shell/Kartenlink.h"
#include "shell/Kartenprogramm.h"
#include "shell/Konini.h"
#include "shell/Parameterspeichern.h"
#include "shell/Shelldienste.h"
#include "shell/Statuszeile.h"

// Fills the function pointers through which the model, the link, the modem and the dialogs call up
// windows and shell services without naming them. It only assigns and calls none of the functions,
// so a repeated call leaves the same state. It has to run before any code that relies on one of
// these hooks.
void HAKEN_SETZEN()
{
    modellHaken.meldung = MELDUNGS_FENSTER_ANZEIGEN;
    modellHaken.sanduhrSetzen = SetWaitCursor;
    modellHaken.sanduhrZustand = GetWaitCursorState;
    modellHaken.achsWechsel = ACHS_WECHSEL;
    werteSpeichernHaken = PARDATEI_SPEICHERN;
    linkHaken.fortschritt = STATUS_UEBERTRAGUNG_ANZEIGEN;
    linkHaken.statusAnzeige = VEXO_STATUS_ANZEIGE;
    linkHaken.menuepunkteFreigeben = MENUPUNKTE_FREIGEBEN;
    // A lambda without captures converts to a plain function pointer; it passes the flag on and
    // drops whatever DIAGNOSE may return.
    linkHaken.diagnose = [](int ausNetzFehler) { DIAGNOSE(ausNetzFehler); };
    linkHaken.konfigurationLaden = KONFIGURATION_LADEN;
    linkHaken.konfigurationSpeichern = KONFIGURATION_SPEICHERN;
    linkHaken.profilFenster = PROFIL_FENSTER_ANZEIGEN;
    // This hook, like werteSpeichernHaken, is a variable of its own and not a member of a table.
    modemStatuszeile = writeStatusLine;
    dialogHaken.aufzeichnungInit = AUFZEICHNUNG_INIT;
    dialogHaken.karteNeuLesen = QM4_PARAMETER_LESEN;
    dialogHaken.karteNeuSchreiben = ACHSREGLER_PARAMETRIEREN;
    dialogHaken.verbinden = VERBINDUNG_HERSTELLEN;
}
