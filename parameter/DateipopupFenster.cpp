// The platform's file-selection popup with the settings the file dialogs
// want; the wait cursor is off while the user chooses.
#include "parameter/Dateipopup.h"

#include "platform/Ui.h"

int DATEI_POPUP(std::string &pfad, std::string_view verzeichnis, std::string_view vorgabe,
                std::string_view typListe, std::string_view titel, int speichern)
{
    const int cursor = GetWaitCursorState();
    if (cursor) {
        SetWaitCursor(0);
    }
    std::string gewaehlt;
    const int ergebnis = FileSelectPopup(verzeichnis, vorgabe, typListe, titel, speichern, &gewaehlt);
    if (cursor) {
        SetWaitCursor(1);
    }
    pfad = ergebnis > 0 ? gewaehlt : std::string();
    return ergebnis;
}
